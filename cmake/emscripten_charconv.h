// Emscripten 3.1.6's libc++ declares no floating-point std::to_chars or std::from_chars. These
// stand-ins are given to every source of the browser build.
//
// to_chars reports that it wrote nothing, so that callers take their printf path (emscripten's printf
// writes a decimal point in every locale).
//
// from_chars reads what the standard's from_chars reads for chars_format general, fixed, scientific
// and hex (no leading blanks or '+', no "0x" before hexadecimal digits; infinity and NaN by name are
// left to the caller) through emscripten's strtod, which rounds correctly and takes '.' as the decimal
// point in every locale. Like the standard's, it leaves `value` alone and says result_out_of_range when
// the number rounds to an infinity or to zero from a non-zero mantissa.
#pragma once

#ifdef __cplusplus
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

inline to_chars_result to_chars(char* first, char*, double, chars_format, int) {
  return {first, errc::not_supported};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
  const bool hex = format == chars_format::hex;
  const auto isDigit = [hex](char c) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
  };
  const char marker = hex ? 'p' : 'e';
  const auto isMarker = [marker](char c) { return c == marker || c == marker - ('a' - 'A'); };

  // The longest prefix of the form: '-'? digits ('.' digits)? (marker sign? digits)?, with at least one
  // digit in the mantissa; the exponent as the format allows or needs it.
  const char* at = first;
  if (at != last && *at == '-') ++at;
  const char* mantissa = at;
  bool nonZero = false;
  std::size_t digits = 0;
  for (; at != last && isDigit(*at); ++at, ++digits) nonZero = nonZero || *at != '0';
  if (at != last && *at == '.') {
    const char* fraction = at + 1;
    std::size_t fractionDigits = 0;
    for (; fraction != last && isDigit(*fraction); ++fraction, ++fractionDigits) {
      nonZero = nonZero || *fraction != '0';
    }
    if (digits + fractionDigits > 0) at = fraction;
    digits += fractionDigits;
  }
  if (digits == 0) return {first, errc::invalid_argument};
  const char* end = at;
  if (format != chars_format::fixed && at != last && isMarker(*at)) {
    const char* exponent = at + 1;
    if (exponent != last && (*exponent == '+' || *exponent == '-')) ++exponent;
    const char* exponentDigits = exponent;
    while (exponent != last && *exponent >= '0' && *exponent <= '9') ++exponent;
    if (exponent != exponentDigits) end = exponent;
  }
  if (format == chars_format::scientific && end == at) return {first, errc::invalid_argument};

  std::string text(first, mantissa);
  if (hex) text += "0x";
  text.append(mantissa, end);
  const double read = std::strtod(text.c_str(), nullptr);
  if (std::isinf(read) || (read == 0.0 && nonZero)) return {end, errc::result_out_of_range};
  value = read;
  return {end, errc{}};
}

}  // namespace std
#endif
