#include "data/leading_number.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <limits>

#include "data/data_lines.h"

namespace tolvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsLetter(char c) { return Lower(c) >= 'a' && Lower(c) <= 'z'; }

bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Lower(text[i]) != word[i]) return false;
  }
  return true;
}

// The length of the digits of `isDigit` that start `text`.
template <class IsDigitOf>
std::size_t DigitsAt(std::string_view text, std::size_t at, IsDigitOf isDigit) {
  std::size_t end = at;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - at;
}

// The length of the number that starts `text`: digits with at most one '.', at least one digit, then an
// exponent (marker, sign, digits) where it is complete. 0 when no digit leads.
template <class IsDigitOf>
std::size_t NumberLength(std::string_view text, IsDigitOf isDigit, char exponentMarker) {
  std::size_t at = DigitsAt(text, 0, isDigit);
  std::size_t digits = at;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction = DigitsAt(text, at + 1, isDigit);
    digits += fraction;
    at += 1 + fraction;
  }
  if (digits == 0) return 0;
  if (at < text.size() && Lower(text[at]) == exponentMarker) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t exponentDigits = DigitsAt(text, exponent, IsDigit);
    if (exponentDigits > 0) at = exponent + exponentDigits;
  }
  return at;
}

// Whether a number that from_chars found out of range is too large rather than too small: where its
// first significant digit stands against the point (`digitPlaces` exponent steps per digit place: 4 for a
// hexadecimal form, whose exponent counts bits), moved by the exponent.
bool TooLarge(std::string_view number, char exponentMarker, long long digitPlaces) {
  const std::size_t marker = [&] {
    for (std::size_t i = 0; i < number.size(); ++i) {
      if (Lower(number[i]) == exponentMarker) return i;
    }
    return number.size();
  }();
  const std::string_view mantissa = number.substr(0, marker);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_not_of("0.");
  if (first == std::string_view::npos) return false;
  // Places before the point (positive) or after it (0 and less) of the first significant digit.
  const long long place =
      first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point - 1);
  long long exponent = 0;
  if (marker < number.size()) {
    const std::string_view digits = number.substr(marker + 1);
    for (char c : digits) {
      if (IsDigit(c) && exponent < LLONG_MAX / 100) exponent = exponent * 10 + (c - '0');
    }
    if (!digits.empty() && digits[0] == '-') exponent = -exponent;
  }
  return place * digitPlaces + exponent > 0;
}

double FromChars(std::string_view number, std::chars_format format, char exponentMarker,
                 long long digitPlaces) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value, format);
  if (error == std::errc::result_out_of_range) {
    return TooLarge(number, exponentMarker, digitPlaces) ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return error == std::errc() ? value : 0.0;
}

// The leading decimal number and the length of its text, white space and sign included.
struct LeadingRead {
  double value = 0.0;
  std::size_t length = 0;  // 0: no number leads
};

// The length of "nan" and of the "(chars)" of letters, digits and '_' that may follow it at once.
std::size_t NanLength(std::string_view text) {
  constexpr std::size_t kNan = 3;
  if (text.size() <= kNan || text[kNan] != '(') return kNan;
  std::size_t end = kNan + 1;
  while (end < text.size() && (IsDigit(text[end]) || IsLetter(text[end]) || text[end] == '_')) ++end;
  return end < text.size() && text[end] == ')' ? end + 1 : kNan;
}

LeadingRead ReadLeadingDecimal(std::string_view text) {
  std::size_t at = 0;
  // atof's white space, isspace's in the C locale, is the data file's.
  while (at < text.size() && IsDataWhiteSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const std::string_view rest = text.substr(at);
  const auto number = [negative, at](double value, std::size_t length) {
    return LeadingRead{negative ? -value : value, at + length};
  };

  if (StartsWithWord(rest, "inf")) {
    return number(std::numeric_limits<double>::infinity(), StartsWithWord(rest, "infinity") ? 8 : 3);
  }
  if (StartsWithWord(rest, "nan")) return number(std::numeric_limits<double>::quiet_NaN(), NanLength(rest));
  if (rest.size() > 2 && rest[0] == '0' && Lower(rest[1]) == 'x') {
    const std::string_view hex = rest.substr(2);
    if (const std::size_t length = NumberLength(hex, IsHexDigit, 'p')) {
      return number(FromChars(hex.substr(0, length), std::chars_format::hex, 'p', 4), 2 + length);
    }
  }
  const std::size_t length = NumberLength(rest, IsDigit, 'e');
  if (length == 0) return {};
  return number(FromChars(rest.substr(0, length), std::chars_format::general, 'e', 1), length);
}

}  // namespace

int LeadingInteger(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double LeadingDecimal(std::string_view text) { return ReadLeadingDecimal(text).value; }

std::size_t LeadingDecimalLength(std::string_view text) { return ReadLeadingDecimal(text).length; }

}  // namespace tolvane
