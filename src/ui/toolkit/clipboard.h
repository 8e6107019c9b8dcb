// The window system's clipboard, as plain text.
#pragma once

#include <string>

namespace tolvane::toolkit {

// Puts `text` (UTF-8) on the clipboard in place of what it held.
void SetClipboardText(const std::string& text);

// The clipboard's text, in UTF-8; empty when it holds none.
std::string ClipboardText();

}  // namespace tolvane::toolkit
