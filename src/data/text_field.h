// Text fields of a fixed width: what the reader reads into and what the records keep are cut alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/utf8_text.h"

namespace tolvane {

// The text as a field of `width` bytes (the terminating NUL included) holds it: at most width - 1
// bytes. A text that is valid UTF-8 is cut at the last whole character that fits, so that the field
// still shows as UTF-8; any other text after exactly width - 1 bytes.
inline std::string FitField(std::string_view text, std::size_t width) {
  const std::size_t room = width == 0 ? 0 : width - 1;
  return std::string(CutToWidth(text, room));
}

// A strand as a field of `width` bytes holds it: a strand is a row of one-byte allele symbols, not a
// text, so it is cut after exactly width - 1 bytes whatever they are.
inline std::string FitStrand(std::string_view strand, std::size_t width) {
  const std::size_t room = width == 0 ? 0 : width - 1;
  return std::string(strand.substr(0, room));
}

}  // namespace tolvane
