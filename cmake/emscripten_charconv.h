// Emscripten 3.1.6's libc++ declares no floating-point std::to_chars or std::from_chars. These
// stand-ins are given to every source of the browser build. Emscripten's printf and strtod (musl's)
// round correctly and take '.' as the decimal point in every locale, so they serve:
//
// to_chars with a format and a precision writes what printf's %f, %e, %g or %a writes (without the
// "0x" of %a). to_chars without them writes the shortest text that reads back as the same double, in
// fixed or scientific notation, whichever is shorter (fixed when both are as long), as the standard's.
//
// from_chars reads what the standard's from_chars reads for chars_format general, fixed, scientific
// and hex (no leading blanks or '+', no "0x" before hexadecimal digits; infinity and NaN by name are
// left to the caller). Like the standard's, it leaves `value` alone and says result_out_of_range when
// the number rounds to an infinity or to zero from a non-zero mantissa.
#pragma once

#ifdef __cplusplus
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

// `text` copied to [first, last), or value_too_large when it does not fit.
inline to_chars_result tolvane_copied(char* first, char* last, const string& text) {
  if (text.size() > static_cast<size_t>(last - first)) return {last, errc::value_too_large};
  return {first + text.copy(first, text.size()), errc{}};
}

inline string tolvane_printed(const char* format, int precision, double value) {
  const int length = snprintf(nullptr, 0, format, precision, value);
  string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
  snprintf(text.data(), text.size() + 1, format, precision, value);
  return text;
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  if (format == chars_format::fixed)
    return tolvane_copied(first, last, tolvane_printed("%.*f", precision, value));
  if (format == chars_format::scientific) {
    return tolvane_copied(first, last, tolvane_printed("%.*e", precision, value));
  }
  if (format == chars_format::hex) {
    string text = tolvane_printed("%.*a", precision, value);
    const size_t prefix = text.find("0x");
    if (prefix != string::npos) text.erase(prefix, 2);
    return tolvane_copied(first, last, text);
  }
  return tolvane_copied(first, last, tolvane_printed("%.*g", precision, value));
}

inline to_chars_result to_chars(char* first, char* last, double value) {
  if (isinf(value) || isnan(value)) {
    return tolvane_copied(first, last, string(signbit(value) ? "-" : "") + (isinf(value) ? "inf" : "nan"));
  }
  if (value == 0.0) return tolvane_copied(first, last, signbit(value) ? "-0" : "0");
  // The fewest significant digits that read back as `value`, and the decimal exponent of the first.
  string scientific;
  for (int precision = 0; precision <= 16; ++precision) {
    scientific = tolvane_printed("%.*e", precision, value);
    if (strtod(scientific.c_str(), nullptr) == value) break;
  }
  const bool negative = scientific[0] == '-';
  const size_t marker = scientific.find('e');
  string digits;
  for (size_t i = negative ? 1 : 0; i < marker; ++i) {
    if (scientific[i] != '.') digits += scientific[i];
  }
  const int exponent = atoi(scientific.c_str() + marker + 1);
  // Scientific as the standard writes it: at least two exponent digits, no point after a lone digit.
  string shortScientific = digits.substr(0, 1);
  if (digits.size() > 1) shortScientific += "." + digits.substr(1);
  const int magnitude = exponent < 0 ? -exponent : exponent;
  shortScientific += string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + to_string(magnitude);
  string fixed;
  const int count = static_cast<int>(digits.size());
  if (exponent >= count - 1) {
    // An integer: all its digits, exactly, as printf writes it.
    fixed = tolvane_printed("%.*f", 0, negative ? -value : value);
  } else if (exponent >= 0) {
    fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
            digits.substr(static_cast<size_t>(exponent + 1));
  } else {
    fixed = "0." + string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  const string& shorter = shortScientific.size() < fixed.size() ? shortScientific : fixed;
  return tolvane_copied(first, last, (negative ? "-" : "") + shorter);
}

// With a format and no precision: the fewest digits in that format that read back as `value`.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  if (format == chars_format::general || isinf(value) || isnan(value)) return to_chars(first, last, value);
  if (format == chars_format::hex) {
    string text = tolvane_printed("%.*a", -1, value);
    const size_t prefix = text.find("0x");
    if (prefix != string::npos) text.erase(prefix, 2);
    return tolvane_copied(first, last, text);
  }
  const char* printf_format = format == chars_format::fixed ? "%.*f" : "%.*e";
  string text;
  for (int precision = 0; precision <= 1100; ++precision) {
    text = tolvane_printed(printf_format, precision, value);
    if (strtod(text.c_str(), nullptr) == value) break;
  }
  return tolvane_copied(first, last, text);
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
