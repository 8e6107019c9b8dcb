#include "base/line_format.h"

#include "base/display_text.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string_view>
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

ComposedLine& ComposedLine::Value(std::string_view value) {
  if (ended_) return *this;
  if (form_ == Form::kShown) {
    AppendShownText(line_, value);
  } else {
    line_ += UpToNul(value);
  }
  return *this;
}

ComposedLine& ComposedLine::Symbol(char symbol) {
  if (ended_) return *this;
  if (form_ == Form::kShown && symbol == '\0') {
    ended_ = true;
  } else if (form_ == Form::kShown && !IsPlainAscii(symbol)) {
    AppendShownText(line_, std::string_view(&symbol, 1));  // ShownSymbol: decoded unless plain ASCII
  } else {
    line_ += symbol;
  }
  return *this;
}

ComposedLine& ComposedLine::Number(int number) {
  if (!ended_) line_ += std::to_string(number);
  return *this;
}

namespace {

// Below this, a whole number of quarters fits the integer the fast path writes it from.
constexpr double kFewQuarters = 0x1p52;
// Quarters with more decimals than these take the general path.
constexpr int kQuarterDecimals = 20;

// Whether `value` is a whole number of quarters (k / 4: a percentage such as a crossover chance mostly
// is), not negative, and small: its decimal text then ends after two decimals, exactly.
bool IsSmallQuarter(double value) {
  const double quarters = value * 4;  // exact: a multiplication by a power of two
  return quarters >= 0 && quarters < kFewQuarters && quarters == std::floor(quarters) && !std::signbit(value);
}

// A small quarter's fixed text with 2 to kQuarterDecimals decimals: no rounding is needed, so the
// digits are written directly rather than through the general conversion.
std::string QuarterText(double value, int decimals) {
  constexpr std::string_view kQuarterDigits[] = {".00", ".25", ".50", ".75"};
  const auto quarters = static_cast<std::uint64_t>(value * 4);
  std::string text = std::to_string(quarters / 4);
  text += kQuarterDigits[quarters % 4];
  text.append(static_cast<std::size_t>(decimals - 2), '0');
  return text;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  if (decimals >= 2 && decimals <= kQuarterDecimals && IsSmallQuarter(value))
    return QuarterText(value, decimals);
  // Room for the largest double in fixed notation (309 digits), sign, point and the decimals.
  char digits[400];
  const auto [end, error] =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  if (error != std::errc{}) return "nan";
  return std::string(digits, end);
}

std::string ShortestNumber(double value) {
  char digits[64];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  if (error != std::errc{}) return "nan";
  return std::string(digits, end);
}

}  // namespace tolvane
