#include "results/line_format.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <system_error>

namespace tolvane {

std::string FormatLine(const char* format, ...) {
  // Every line of the system fits the first buffer; a longer one is measured and formatted again.
  char buffer[256];
  va_list args;
  va_start(args, format);
  va_list retryArgs;
  va_copy(retryArgs, args);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  std::string line;
  if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer) {
    line.assign(buffer, static_cast<std::size_t>(length));
  } else if (length > 0) {
    // vsnprintf writes the terminator too: the string's own one, at line[length], takes it.
    line.resize(static_cast<std::size_t>(length));
    std::vsnprintf(line.data(), line.size() + 1, format, retryArgs);
  }
  va_end(retryArgs);
  return line;
}

std::string FixedTwoDecimals(double value) {
  // Room for the largest double in fixed notation (309 digits), sign, point and two decimals.
  char digits[400];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
  if (error != std::errc{}) return FormatLine("%.2f", value);
  return std::string(digits, end);
}

}  // namespace tolvane
