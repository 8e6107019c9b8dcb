// Pearson's chi-square goodness of fit, ratios a student states as hypotheses, and the verdict in plain
// words.
#pragma once

#include <cstddef>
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

// A ratio such as 9:3:3:1 or 1:0:0:1: finite decimal parts of at least 0 separated by colons, at least
// two, at least one of them above 0. A part of 0 rules its class out.
struct Ratio {
  std::string text;  // as given
  std::vector<double> parts;
};

// The ratio `text` stands for, or none with `error` saying in one line what is wrong with it. A part is
// written as digits with at most one point and may have an exponent ("1e2", "2.5E-3"); no sign, no
// other notation. A ratio whose shares cannot be formed (a part above 0 whose share of the whole is
// below the smallest number) is refused.
std::optional<Ratio> ParseRatio(std::string_view text, std::string& error);

// A significance level: a number written as a part is (an exponent allowed, as 1e-3), strictly between
// 0 and 1; none for anything else.
std::optional<double> ParseAlpha(std::string_view text);

// `total` offspring shared out over the classes in proportion to the ratio's parts. The parts are
// scaled by the largest before they are summed, so that no sum overflows.
std::vector<double> ExpectedFromRatio(const Ratio& ratio, double total);

// Whether the counts fit at significance level `alpha`: a p-value of at least alpha; none when there
// was no test, which agrees with nothing.
std::optional<bool> Consistent(const ChiSquareResult& result, double alpha);

// "consistent", "not consistent" or "no test", with " (small sample)" under the caution: a verdict in
// brief, for a table's cell.
std::string ShortVerdict(const ChiSquareResult& result, double alpha);

// "p = 0.410", "p = 0.0519", "p = 0.00312", "p < 0.001": three significant digits, so that the side of
// any level of at least 0.001 can be read.
std::string FormatPValue(double pValue);

// A chi-square as the tables and lines write it: three decimals, or in exponent form ("1.23e+15") from
// a million on, so that a huge one stays short.
std::string FormatStatistic(double value);

// At most kQuotedInputLength characters of what a user typed, as an error line quotes it: a longer
// text is cut at a character and ends in "...".
inline constexpr std::size_t kQuotedInputLength = 60;
std::string QuotedInput(std::string_view typed);

// The test's figures as every front end writes them before its verdict:
// "chi-square 0.048, df 2, p-value 0.9763: "; empty when nothing was tested.
std::string TestFigures(const ChiSquareResult& result);

// The verdict in one sentence, naming what was tested against: "consistent with 9:3:3:1 (p = 0.410)",
// "not consistent with 9:3:3:1 (p = 0.00312)", with a caution added when an expected count is below 5,
// or "no test against 9:3:3:1: fewer than two classes have a non-zero expected count".
std::string Verdict(const ChiSquareResult& result, std::string_view against, double alpha);

}  // namespace tolvane
