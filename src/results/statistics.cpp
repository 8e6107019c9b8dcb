#include "results/statistics.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace tolvane {

namespace {

// A decimal number in the C locale's notation, whatever the process's locale: digits with at most one
// point, no sign, no exponent.
std::optional<double> ParsePart(std::string_view text) {
  if (text.empty()) return std::nullopt;
  bool point = false;
  for (const char c : text) {
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
    } else if (c < '0' || c > '9') {
      return std::nullopt;
    }
  }
  if (text == ".") return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

ChiSquareResult PearsonChiSquare(const std::vector<double>& observed, const std::vector<double>& expected) {
  ChiSquareResult result;
  int classes = 0;
  for (std::size_t k = 0; k < expected.size() && k < observed.size(); ++k) {
    if (!(expected[k] > 0.0)) continue;
    const double difference = observed[k] - expected[k];
    result.chiSquare += difference * difference / expected[k];
    if (expected[k] < kReliableExpectedCount) result.caution = true;
    ++classes;
  }
  result.caution = result.caution && classes >= 2;
  if (classes < 2) return result;  // nothing can vary: 0 degrees of freedom, p-value 1
  result.tested = true;
  result.degreesOfFreedom = classes - 1;
  const boost::math::chi_squared distribution(result.degreesOfFreedom);
  result.pValue = boost::math::cdf(boost::math::complement(distribution, result.chiSquare));
  return result;
}

std::optional<double> ParseAlpha(std::string_view text) {
  const auto value = ParsePart(text);
  if (!value || !(*value > 0.0 && *value < 1.0)) return std::nullopt;
  return value;
}

std::optional<Ratio> ParseRatio(std::string_view text, std::string& error) {
  Ratio ratio;
  ratio.text = std::string(text);
  std::string_view rest = text;
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string_view part = rest.substr(0, colon);
    const std::optional<double> value = ParsePart(part);
    if (!value) {
      error = "the ratio \"" + std::string(text) + "\" has a part that is not a number: \"" +
              std::string(part) + "\" (write it as 9:3:3:1)";
      return std::nullopt;
    }
    if (!(*value > 0.0)) {
      error = "the ratio \"" + std::string(text) + "\" has a part of 0; every part must be above 0";
      return std::nullopt;
    }
    ratio.parts.push_back(*value);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  if (ratio.parts.size() < 2) {
    error = "the ratio \"" + std::string(text) + "\" has one part; it needs at least two, as in 3:1";
    return std::nullopt;
  }
  return ratio;
}

std::vector<double> ExpectedFromRatio(const Ratio& ratio, double total) {
  double sum = 0.0;
  for (const double part : ratio.parts) sum += part;
  std::vector<double> expected;
  expected.reserve(ratio.parts.size());
  for (const double part : ratio.parts) expected.push_back(total * part / sum);
  return expected;
}

bool Consistent(const ChiSquareResult& result, double alpha) {
  return !result.tested || result.pValue >= alpha;
}

std::string TestFigures(const ChiSquareResult& result) {
  if (!result.tested) return {};
  return "chi-square " + FormatFixed(result.chiSquare, 3) + ", df " +
         std::to_string(result.degreesOfFreedom) + ", p-value " + FormatFixed(result.pValue, 4) + ": ";
}

std::string FormatPValue(double pValue) {
  if (pValue < 0.001) return "p < 0.001";
  return "p = " + FormatFixed(pValue, pValue < 0.01 ? 3 : 2);
}

std::string Verdict(const ChiSquareResult& result, std::string_view against, double alpha) {
  const std::string name(against);
  if (!result.tested) {
    return "no test against " + name + ": fewer than two classes have a non-zero expected count";
  }
  std::string verdict = Consistent(result, alpha) ? "consistent with " : "not consistent with ";
  verdict += name + " (" + FormatPValue(result.pValue) + ")";
  if (result.caution) {
    verdict += "; caution: an expected count is below 5, so the test is not reliable at this sample size";
  }
  return verdict;
}

}  // namespace tolvane
