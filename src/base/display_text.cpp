#include "base/display_text.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "base/utf8_text.h"

namespace tolvane {

std::string DisplayUtf8(std::string_view bytes) {
  std::string text;
  AppendDisplayUtf8(text, bytes);
  return text;
}

void AppendDisplayUtf8(std::string& text, std::string_view bytes) {
  if (IsValidUtf8(bytes)) {
    text.append(bytes);
    return;
  }
  text.reserve(text.size() + bytes.size() * 2);
  for (const char c : bytes) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code < 0x80) {
      text.push_back(c);
    } else {
      text.push_back(static_cast<char>(0xC0 | (code >> 6)));
      text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
}

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string ShownText(std::string_view bytes) { return DisplayUtf8(UpToNul(bytes)); }

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Whether one of the eight bytes of `word` is zero.
constexpr bool HasZeroByte(std::uint64_t word) { return ((word - kOnes) & ~word & kHighBits) != 0; }

// Whether the eight bytes at `at` are all ASCII and none is NUL.
bool IsAsciiWordWithoutNul(const char* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, 8);
  return (word & kHighBits) == 0 && !HasZeroByte(word);
}

// Whether every byte of `bytes` is ASCII and none is NUL: such a text is shown as it is. Eight bytes at a
// time, the last eight overlapping the ones before; a text shorter than eight byte by byte.
bool IsAsciiWithoutNul(std::string_view bytes) {
  if (bytes.size() < 8) {
    for (const char c : bytes) {
      if (!IsPlainAscii(c)) return false;
    }
    return true;
  }
  for (std::size_t at = 0; at + 8 < bytes.size(); at += 8) {
    if (!IsAsciiWordWithoutNul(bytes.data() + at)) return false;
  }
  return IsAsciiWordWithoutNul(bytes.data() + bytes.size() - 8);
}

}  // namespace

void AppendShownText(std::string& text, std::string_view bytes) {
  // Most values are plain ASCII: they are found so at once and need neither the cut nor the decoding.
  if (IsAsciiWithoutNul(bytes)) {
    text.append(bytes);
    return;
  }
  AppendDisplayUtf8(text, UpToNul(bytes));
}

std::string ShownSymbol(char symbol) { return ShownText(std::string_view(&symbol, 1)); }

std::string ShownScientificName(std::string_view genus, std::string_view species) {
  return ShownText(genus) + ' ' + ShownText(species);
}

namespace {

// Whether a byte may begin a control character: one of the C0 controls, DEL, or the first byte of
// U+0080 to U+009F. Every other byte stands as it is.
constexpr bool MayBeginControl(std::uint8_t code) { return code < 0x20 || code == 0x7F || code == 0xC2; }

// MayBeginControl of every byte.
constexpr std::array<bool, 256> kMayBeginControl = [] {
  std::array<bool, 256> table{};
  for (std::size_t code = 0; code < table.size(); ++code)
    table[code] = MayBeginControl(static_cast<std::uint8_t>(code));
  return table;
}();

// Where the first byte that may begin a control character stands (kMayBeginControl); the end when
// none does. Eight bytes at a time where none of them can: below 0x20, 0x7F or 0xC2.
std::size_t FirstMayBeginControl(std::string_view text) {
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, 8);
    const bool below20 = ((word - 0x20 * kOnes) & ~word & kHighBits) != 0;
    if (below20 || HasZeroByte(word ^ (0x7F * kOnes)) || HasZeroByte(word ^ (0xC2 * kOnes))) break;
  }
  while (at < text.size() && !kMayBeginControl[static_cast<std::uint8_t>(text[at])]) ++at;
  return at;
}

}  // namespace

std::size_t CountMayBeginControl(std::string_view text) {
  // Counted in runs short enough for a one-byte count, so that the compiler can count many bytes at once
  // (sixteen at a time: a run is a multiple of sixteen bytes).
  constexpr std::size_t kRun = 240;
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += kRun) {
    const std::string_view run = text.substr(at, kRun);
    std::uint8_t inRun = 0;
    for (const char c : run) inRun += MayBeginControl(static_cast<std::uint8_t>(c)) ? 1 : 0;
    count += inRun;
  }
  return count;
}

std::string TerminalText(std::string_view shown, KeptControls kept) {
  std::string text;
  AppendTerminalText(text, shown, kept);
  return text;
}

void AppendTerminalText(std::string& text, std::string_view shown, KeptControls kept) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  const auto escape = [&text, kHex](std::uint8_t code) {
    text += "\\x";
    text += kHex[code >> 4];
    text += kHex[code & 0x0F];
  };
  // Most texts hold no byte that may begin a control: they are found in one quick pass.
  std::size_t plain = 0;  // where the bytes kept as they are begin
  for (std::size_t i = FirstMayBeginControl(shown); i < shown.size(); ++i) {
    const auto code = static_cast<std::uint8_t>(shown[i]);
    if (!kMayBeginControl[code]) continue;
    const auto next = i + 1 < shown.size() ? static_cast<std::uint8_t>(shown[i + 1]) : std::uint8_t{0};
    const bool c0 = (code < 0x20 && !(code == '\t' && kept == KeptControls::kTab)) || code == 0x7F;
    const bool c1 = code == 0xC2 && next >= 0x80 && next <= 0x9F;  // U+0080 to U+009F
    if (!c0 && !c1) continue;
    text.append(shown.substr(plain, i - plain));
    if (c1) {
      escape(next);
      ++i;
    } else {
      escape(code);
    }
    plain = i + 1;
  }
  text.append(shown.substr(plain));
}

}  // namespace tolvane

namespace tolvane {

std::string MessageText(std::string_view bytes) {
  return TerminalText(ShownText(bytes), KeptControls::kNone);
}

std::string InQuotes(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

}  // namespace tolvane
