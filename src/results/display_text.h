// The engine's texts are bytes as the data file holds them; front ends show them as Unicode.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The text itself when it is valid UTF-8; otherwise each byte as the code point of the same number
// (Latin-1), encoded in UTF-8.
std::string DisplayUtf8(std::string_view bytes);

// The text up to its first NUL character, as a list box line shows it.
std::string_view UpToNul(std::string_view text);

// An engine text as every front end shows it: up to its first NUL, in UTF-8 (DisplayUtf8).
std::string ShownText(std::string_view bytes);

}  // namespace tolvane
