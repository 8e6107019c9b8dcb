// Emscripten 3.1.6's libc++ declares no floating-point std::to_chars. This stand-in, given to every
// source of the browser build, reports that it wrote nothing, so that callers take their printf path
// (emscripten's printf writes a decimal point in every locale).
#pragma once

#ifdef __cplusplus
#include <charconv>
#include <system_error>

namespace std {
inline to_chars_result to_chars(char* first, char*, double, chars_format, int) {
  return {first, errc::not_supported};
}
}  // namespace std
#endif
