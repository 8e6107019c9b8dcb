// Text fields of a fixed width: what the reader reads into and what the records keep are cut alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

// The text as a field of `width` characters (the terminating NUL included) holds it: cut after
// width - 1 characters.
inline std::string FitField(std::string_view text, std::size_t width) {
  const std::size_t room = width == 0 ? 0 : width - 1;
  return std::string(text.substr(0, room));
}

}  // namespace tolvane
