/*
 * Turns engine bytes into UTF-8 for display, cutting at the first NUL before the encoding is
 * judged.
 */
#include "results/display_text.h"

#include <cstdint>

#include "data/utf8_text.h"

namespace tolvane {

std::string DisplayUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code < 0x80) {
      text.push_back(c);
    } else {
      // Two bytes carry the code's upper two and lower six bits: 0xE9 becomes 0xC3 0xA9.
      text.push_back(static_cast<char>(0xC0 | (code >> 6)));
      text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return text;
}

// Without a NUL, find gives npos and the whole text stays.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string ShownText(std::string_view bytes) { return DisplayUtf8(UpToNul(bytes)); }

}  // namespace tolvane
