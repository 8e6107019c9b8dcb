/*
 * Measures UTF-8 sequences, tells whether a text is valid and cuts texts to a byte width.
 * Validation and cutting both advance by the length the measuring function gives, so they agree on
 * where a character ends. A cut is a view into the caller's bytes and must not outlive them.
 */
#include "base/utf8_text.h"

#include <cstdint>
#include <cstring>

namespace tolvane {

// `at` must be below text.size(), as the lead byte is read unchecked; later bytes are
// bounds-checked, so a sequence cut off by the end gives 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const auto continuation = [&](std::size_t k) { return k < text.size() && (byte(k) & 0xC0) == 0x80; };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return 1;
  // Leads 0xC0 and 0xC1 could only start overlong forms, so they fall through to 0.
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(at + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(at + 1) || !continuation(at + 2)) return 0;
    const std::uint8_t second = byte(at + 1);
    if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
    if (lead == 0xED && second > 0x9F) return 0;  // surrogate
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(at + 1) || !continuation(at + 2) || !continuation(at + 3)) return 0;
    const std::uint8_t second = byte(at + 1);
    if (lead == 0xF0 && second < 0x90) return 0;  // overlong
    if (lead == 0xF4 && second > 0x8F) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

bool IsValidUtf8(std::string_view text) {
  // ASCII, most texts whole: eight bytes at a time, then one by one.
  std::size_t i = 0;
  // A high bit in any of the eight bytes stops the loop with i still at that word's start.
  for (std::uint64_t word = 0; i + 8 <= text.size(); i += 8) {
    std::memcpy(&word, text.data() + i, 8);
    if ((word & 0x8080808080808080) != 0) break;
  }
  while (i < text.size() && static_cast<std::uint8_t>(text[i]) < 0x80) ++i;
  while (i < text.size()) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string_view CutToWidth(std::string_view value, std::size_t width) {
  if (value.size() <= width) return value;
  if (!IsValidUtf8(value)) return value.substr(0, width);
  // The text is valid and longer than `width`, so no length is 0 and `end` stays inside it. "aéb"
  // (4 bytes) at width 2 gives "a", as 1 + 2 exceeds 2.
  std::size_t end = 0;
  while (end + Utf8SequenceLength(value, end) <= width) end += Utf8SequenceLength(value, end);
  return value.substr(0, end);
}

}  // namespace tolvane
