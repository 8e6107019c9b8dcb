// Between the engine's bytes and the text a widget shows or a user types.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tolvane::toolkit {

// The bytes up to their first NUL, read as UTF-8 where they are valid UTF-8 and as Latin-1 otherwise.
QString ShownText(std::string_view bytes);

// What the user typed, up to its first NUL character, as UTF-8 bytes.
std::string TypedText(const QString& text);

// What the user typed, up to its first NUL character, in the platform's file name encoding.
std::string TypedFileName(const QString& text);

}  // namespace tolvane::toolkit
