#include "results/statistics.h"

#include <algorithm>
#include <array>
#include <boost/math/distributions/chi_squared.hpp>
#include <charconv>
#include <cmath>
#include <system_error>

#include "base/utf8_text.h"

namespace tolvane {

namespace {

// A class expects fewer than kReliableExpectedCount offspring only when it does by more than rounding:
// an exact 5 computed as 4.99999999999945 is 5.
constexpr double kCautionTolerance = 1e-9;
// From here on a chi-square is written in exponent form.
constexpr double kLargeStatistic = 1e6;

// Whether `text` is written as a part may be: digits with at most one point (and a digit somewhere
// before the exponent), then optionally e or E, an optional sign and digits.
bool IsPartNotation(std::string_view text) {
  const std::size_t exponent = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, exponent);
  const bool digit =
      std::any_of(mantissa.begin(), mantissa.end(), [](char c) { return c >= '0' && c <= '9'; });
  const bool onlyDigitsAndAPoint = std::all_of(mantissa.begin(), mantissa.end(),
                                               [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
  if (!digit || !onlyDigitsAndAPoint || std::count(mantissa.begin(), mantissa.end(), '.') > 1) return false;
  if (exponent == std::string_view::npos) return true;
  std::string_view power = text.substr(exponent + 1);
  if (!power.empty() && (power[0] == '+' || power[0] == '-')) power.remove_prefix(1);
  return !power.empty() &&
         std::all_of(power.begin(), power.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What reading a part gave: its value, or why there is none.
enum class PartReading { kValue, kNotANumber, kOutOfRange };

// A number in the C locale's notation whatever the process's locale (IsPartNotation), finite.
PartReading ReadPart(std::string_view text, double& value) {
  if (!IsPartNotation(text)) return PartReading::kNotANumber;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) return PartReading::kOutOfRange;
  if (error != std::errc() || end != text.data() + text.size()) return PartReading::kNotANumber;
  return std::isfinite(value) ? PartReading::kValue : PartReading::kOutOfRange;
}

double LargestPart(const std::vector<double>& parts) {
  double largest = 0.0;
  for (const double part : parts) largest = std::max(largest, part);
  return largest;
}

// The share of the whole of each part, the parts scaled by the largest first (which must be above 0).
std::vector<double> Shares(const std::vector<double>& parts) {
  const double largest = LargestPart(parts);
  double sum = 0.0;
  for (const double part : parts) sum += part / largest;
  std::vector<double> shares;
  shares.reserve(parts.size());
  for (const double part : parts) shares.push_back(part / largest / sum);
  return shares;
}

std::string RatioProblem(std::string_view text, const std::string& problem) {
  return "the ratio " + QuotedInput(text) + " " + problem;
}

// Why the parts make no ratio, or empty when they make one.
std::string PartsProblem(std::string_view text, const std::vector<double>& parts) {
  if (parts.size() < 2) return RatioProblem(text, "has one part; it needs at least two, as in 3:1");
  if (!(LargestPart(parts) > 0.0)) return RatioProblem(text, "has no part above 0; at least one must be");
  const std::vector<double> shares = Shares(parts);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (parts[k] > 0.0 && !(shares[k] > 0.0)) {
      return RatioProblem(text, "has parts too far apart to share offspring out by");
    }
  }
  return {};
}

}  // namespace

ChiSquareResult PearsonChiSquare(const std::vector<double>& observed, const std::vector<double>& expected) {
  ChiSquareResult result;
  int classes = 0;
  for (std::size_t k = 0; k < expected.size() && k < observed.size(); ++k) {
    if (!(expected[k] > 0.0)) continue;
    const double difference = observed[k] - expected[k];
    result.chiSquare += difference * difference / expected[k];
    if (expected[k] < kReliableExpectedCount * (1.0 - kCautionTolerance)) result.caution = true;
    ++classes;
  }
  result.caution = result.caution && classes >= 2;
  if (classes < 2) return result;  // nothing can vary: 0 degrees of freedom, p-value 1
  result.tested = true;
  result.degreesOfFreedom = classes - 1;
  if (!std::isfinite(result.chiSquare)) {
    result.pValue = 0.0;  // a class expecting next to nothing holds offspring: beyond every level
    return result;
  }
  const boost::math::chi_squared distribution(result.degreesOfFreedom);
  result.pValue = boost::math::cdf(boost::math::complement(distribution, result.chiSquare));
  return result;
}

std::optional<double> ParseAlpha(std::string_view text) {
  double value = 0.0;
  if (ReadPart(text, value) != PartReading::kValue || !(value > 0.0 && value < 1.0)) return std::nullopt;
  return value;
}

std::optional<Ratio> ParseRatio(std::string_view text, std::string& error) {
  Ratio ratio;
  ratio.text = std::string(text);
  std::string_view rest = text;
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string_view part = rest.substr(0, colon);
    double value = 0.0;
    const PartReading reading = ReadPart(part, value);
    if (reading != PartReading::kValue) {
      error = RatioProblem(
          text, reading == PartReading::kOutOfRange
                    ? "has a part beyond the numbers that can be computed with: " + QuotedInput(part)
                    : "has a part that is not a number: " + QuotedInput(part) + " (write it as 9:3:3:1)");
      return std::nullopt;
    }
    ratio.parts.push_back(value);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  error = PartsProblem(text, ratio.parts);
  if (!error.empty()) return std::nullopt;
  return ratio;
}

std::vector<double> ExpectedFromRatio(const Ratio& ratio, double total) {
  std::vector<double> expected = Shares(ratio.parts);
  for (double& share : expected) share *= total;
  return expected;
}

std::optional<bool> Consistent(const ChiSquareResult& result, double alpha) {
  if (!result.tested) return std::nullopt;
  return result.pValue >= alpha;
}

std::string TestFigures(const ChiSquareResult& result) {
  if (!result.tested) return {};
  return "chi-square " + FormatStatistic(result.chiSquare) + ", df " +
         std::to_string(result.degreesOfFreedom) + ", p-value " + FormatFixed(result.pValue, 4) + ": ";
}

std::string FormatPValue(double pValue) {
  if (pValue < 0.001) return "p < 0.001";
  // Three significant digits: three decimals from 0.1 on, four from 0.01, five from 0.001 (a value that
  // rounds up into the next decade still shows three).
  const int decimals = pValue >= 0.1 ? 3 : pValue >= 0.01 ? 4 : 5;
  return "p = " + FormatFixed(pValue, decimals);
}

std::string FormatStatistic(double value) {
  if (!(std::fabs(value) >= kLargeStatistic) || !std::isfinite(value)) return FormatFixed(value, 3);
  std::array<char, 32> text{};
  const auto [end, error] =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific, 2);
  return error == std::errc() ? std::string(text.data(), end) : FormatFixed(value, 3);
}

std::string QuotedInput(std::string_view typed) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < typed.size() && characters < kQuotedInputLength; ++characters) {
    end += std::max<std::size_t>(1, Utf8SequenceLength(typed, end));
  }
  end = std::min(end, typed.size());
  return "\"" + std::string(typed.substr(0, end)) + (end < typed.size() ? "...\"" : "\"");
}

std::string ShortVerdict(const ChiSquareResult& result, double alpha) {
  const std::optional<bool> consistent = Consistent(result, alpha);
  if (!consistent) return "no test";
  std::string verdict = *consistent ? "consistent" : "not consistent";
  if (result.caution) verdict += " (small sample)";
  return verdict;
}

std::string Verdict(const ChiSquareResult& result, std::string_view against, double alpha) {
  const std::string name(against);
  const std::optional<bool> consistent = Consistent(result, alpha);
  if (!consistent) {
    return "no test against " + name + ": fewer than two classes have a non-zero expected count";
  }
  std::string verdict = *consistent ? "consistent with " : "not consistent with ";
  verdict += name + " (" + FormatPValue(result.pValue) + ")";
  if (result.caution) {
    verdict += "; caution: an expected count is below 5, so the test is not reliable at this sample size";
  }
  return verdict;
}

}  // namespace tolvane
