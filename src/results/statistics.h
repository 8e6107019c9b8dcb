// Pearson's chi-square goodness of fit, ratios a student states as hypotheses, and the verdict in plain
// words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_format.h"  // FormatFixed, in which the figures below are written

namespace tolvane {

inline constexpr double kDefaultAlpha = 0.05;
// Below this expected count in a class the chi-square approximation is not to be trusted.
inline constexpr double kReliableExpectedCount = 5.0;

struct ChiSquareResult {
  bool tested = false;     // false: fewer than two classes have a non-zero expected count
  double chiSquare = 0.0;  // the sum over the classes with an expectation, tested or not
  int degreesOfFreedom = 0;
  double pValue = 1.0;   // 1 when not tested
  bool caution = false;  // a tested class expects fewer than kReliableExpectedCount offspring
};

// Pearson's chi-square of `observed` against `expected` (the same number of classes), over the classes
// whose expected count is above 0 only, with one degree of freedom fewer than there are such classes.
// The p-value is the upper tail of the chi-squared distribution. The one chi-square of the system: the
// statistics, the hypotheses and --expected all test through it.
ChiSquareResult PearsonChiSquare(const std::vector<double>& observed, const std::vector<double>& expected);

// A ratio such as 9:3:3:1: positive finite decimal parts separated by colons, at least two.
struct Ratio {
  std::string text;  // as given
  std::vector<double> parts;
};

// The ratio `text` stands for, or none with `error` saying in one line what is wrong with it.
std::optional<Ratio> ParseRatio(std::string_view text, std::string& error);

// A significance level: a decimal number with a point strictly between 0 and 1, such as 0.05; none for
// anything else.
std::optional<double> ParseAlpha(std::string_view text);

// `total` offspring shared out over the classes in proportion to the ratio's parts.
std::vector<double> ExpectedFromRatio(const Ratio& ratio, double total);

// Whether the counts fit at significance level `alpha`: tested with a p-value of at least alpha, or not
// testable at all (nothing then speaks against the expectation).
bool Consistent(const ChiSquareResult& result, double alpha);

// "p = 0.41", "p = 0.003", "p < 0.001".
std::string FormatPValue(double pValue);

// The test's figures as every front end writes them before its verdict:
// "chi-square 0.048, df 2, p-value 0.9763: "; empty when nothing was tested.
std::string TestFigures(const ChiSquareResult& result);

// The verdict in one sentence, naming what was tested against: "consistent with 9:3:3:1 (p = 0.41)",
// "not consistent with 9:3:3:1 (p = 0.003)", with a caution added when an expected count is below 5,
// or "no test against 9:3:3:1: fewer than two classes have a non-zero expected count".
std::string Verdict(const ChiSquareResult& result, std::string_view against, double alpha);

}  // namespace tolvane
