/*
 * Checks the path from offspring counts to a printed sentence: a ratio text is parsed into parts,
 * the parts share out a total as expected counts, those are set against the observed counts, and
 * the result is worded as a verdict, a p-value or a line of figures. The tests share no state, so
 * their order is free. Those on wording either fill in a ChiSquareResult by hand or take one from
 * PearsonChiSquare. Much of the rest is about edges: classes that expect nothing, values at a
 * limit, and numbers near the ends of the double range.
 */
#include "results/statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <vector>

namespace tolvane {
namespace {

TEST(PearsonChiSquare, SumsOverTheClassesWithAnExpectation) {
  // 315, 108, 101, 32 against 9:3:3:1 of 556: the textbook dihybrid cross.
  const std::vector<double> expected{312.75, 104.25, 104.25, 34.75};
  // A class adds (observed - expected)^2 / expected, here 0.0162 + 0.1349 + 0.1013 + 0.2176 =
  // 0.4700. Four classes leave 3 degrees of freedom.
  const ChiSquareResult result = PearsonChiSquare({315, 108, 101, 32}, expected);
  EXPECT_TRUE(result.tested);
  EXPECT_NEAR(result.chiSquare, 0.470024, 1e-6);
  EXPECT_EQ(result.degreesOfFreedom, 3);
  EXPECT_NEAR(result.pValue, 0.925426, 1e-6);
  EXPECT_FALSE(result.caution);
}

TEST(PearsonChiSquare, LeavesOutClassesThatExpectNothing) {
  // The first class would divide 0 by 0 and turn the sum into NaN. Without it the sum is 100/20 +
  // 100/20 = 10, and two remaining classes leave 1 degree of freedom.
  const ChiSquareResult result = PearsonChiSquare({0, 30, 10}, {0.0, 20.0, 20.0});
  EXPECT_EQ(result.degreesOfFreedom, 1);
  EXPECT_DOUBLE_EQ(result.chiSquare, 10.0);
  EXPECT_NEAR(result.pValue, 0.0015654, 1e-7);
}

TEST(PearsonChiSquare, CautionWhenAClassExpectsFewerThanFive) {
  EXPECT_TRUE(PearsonChiSquare({3, 1}, {3.0, 1.0}).caution);
  // One class just under the limit is enough to raise the caution; exactly 5, as in the next case,
  // is not.
  EXPECT_TRUE(PearsonChiSquare({16, 4}, {15.0, 4.999}).caution);
  EXPECT_FALSE(PearsonChiSquare({15, 5}, {15.0, 5.0}).caution);
}

TEST(PearsonChiSquare, NoTestWithFewerThanTwoClassesOfNonZeroExpectation) {
  // The first list leaves one class and so no freedom at all; the second leaves none, where
  // classes minus one would be negative.
  for (const std::vector<double>& expected : {std::vector<double>{0.0, 0.0, 4.0}, {0.0, 0.0, 0.0}}) {
    const ChiSquareResult result = PearsonChiSquare({1, 2, 1}, expected);
    EXPECT_FALSE(result.tested);
    EXPECT_EQ(result.degreesOfFreedom, 0);
    // An untested result still holds a p of 1.0, the same as a perfect fit, so callers must look
    // at tested to tell the two apart.
    EXPECT_EQ(result.pValue, 1.0);
  }
}

struct BadRatio {
  const char* text;
  // A fragment that the message must contain, not the whole message.
  const char* says;
};

class ParseRatioRefuses : public ::testing::TestWithParam<BadRatio> {};

TEST_P(ParseRatioRefuses, WithOneLineNamingTheProblem) {
  std::string error;
  EXPECT_FALSE(ParseRatio(GetParam().text, error));
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// 1e400 is well formed but overflows a double, so it has a message apart from text that is no
// number. The inf, nan and 0x10 forms are ones that strtod would accept. In the too-far-apart case
// the small share would be about 1e-328, while the smallest positive double is about 4.9e-324.
INSTANTIATE_TEST_SUITE_P(
    Ratios, ParseRatioRefuses,
    ::testing::Values(BadRatio{"", "not a number"}, BadRatio{"3", "one part"}, BadRatio{"3:", "not a number"},
                      BadRatio{":1", "not a number"}, BadRatio{"3:-1", "not a number"},
                      BadRatio{"3:1e", "not a number"}, BadRatio{"3:e2", "not a number"},
                      BadRatio{"3:1e2.5", "not a number"}, BadRatio{"3:x", "not a number"},
                      BadRatio{"3:inf", "not a number"}, BadRatio{"3:nan", "not a number"},
                      BadRatio{"3:0x10", "not a number"}, BadRatio{"3:1e400", "beyond"},
                      BadRatio{"3:1.2.1", "not a number"}, BadRatio{" 3:1", "not a number"},
                      BadRatio{"3,1", "not a number"}, BadRatio{"0:0", "no part above 0"},
                      // Shares that cannot be formed: the small part's share is below
                      // the smallest number.
                      BadRatio{"1e-320:1e308", "too far apart"}, BadRatio{"9:3:3:.", "not a number"}));

TEST(ParseRatio, ReadsDecimalPartsAndKeepsTheText) {
  std::string error;
  const auto ratio = ParseRatio("9:3:3:1", error);
  ASSERT_TRUE(ratio);
  EXPECT_EQ(ratio->text, "9:3:3:1");
  EXPECT_EQ(ratio->parts, (std::vector<double>{9, 3, 3, 1}));
  // These parts are exact in binary, so the vectors can be compared with ==.
  const auto decimals = ParseRatio("0.75:.25", error);
  ASSERT_TRUE(decimals);
  EXPECT_EQ(decimals->parts, (std::vector<double>{0.75, 0.25}));
}

TEST(ExpectedFromRatio, SharesTheTotalInProportion) {
  std::string error;
  const auto ratio = ParseRatio("1:2:1", error);
  ASSERT_TRUE(ratio);
  EXPECT_EQ(ExpectedFromRatio(*ratio, 100.0), (std::vector<double>{25.0, 50.0, 25.0}));
}

TEST(Verdict, SaysWhetherTheCountsFitAtTheLevel) {
  ChiSquareResult result;
  result.tested = true;
  result.degreesOfFreedom = 3;
  // Set by hand so that the rounding shows: 0.4129 is written as 0.413.
  result.pValue = 0.4129;
  EXPECT_EQ(Verdict(result, "9:3:3:1", 0.05), "consistent with 9:3:3:1 (p = 0.413)");
  // The same p now lies below the level, so the verdict turns while the figure shown stays as it
  // was.
  EXPECT_EQ(Verdict(result, "9:3:3:1", 0.5), "not consistent with 9:3:3:1 (p = 0.413)");
  result.pValue = 0.05;
  EXPECT_EQ(Consistent(result, 0.05), true);  // p at least alpha
  result.pValue = 0.0031;
  EXPECT_EQ(Verdict(result, "3:1", 0.05), "not consistent with 3:1 (p = 0.00310)");
  result.pValue = 1e-9;
  EXPECT_EQ(Verdict(result, "3:1", 0.05), "not consistent with 3:1 (p < 0.001)");
}

TEST(Verdict, CarriesTheSmallSampleCaution) {
  // The sum is 0.0625/0.75 + 0.0625/0.25 = 0.333, which at 1 degree of freedom gives p = 0.564.
  // The caution is added after the verdict and does not replace it.
  const ChiSquareResult result = PearsonChiSquare({1, 0}, {0.75, 0.25});
  EXPECT_EQ(Verdict(result, "3:1", 0.05),
            "consistent with 3:1 (p = 0.564); caution: an expected count is below 5, so the test is not "
            "reliable at this sample size");
}

TEST(Verdict, SaysWhenThereIsNoTest) {
  const ChiSquareResult result = PearsonChiSquare({4, 0}, {4.0, 0.0});
  // The answer is an optional bool, so testing it directly as a condition asks whether there was a
  // test, not whether the counts fit.
  EXPECT_EQ(Consistent(result, 0.05), std::nullopt);  // no test agrees with nothing
  EXPECT_EQ(Verdict(result, "the expected counts", 0.05),
            "no test against the expected counts: fewer than two classes have a non-zero expected count");
}

TEST(TestFigures, GiveChiSquareDegreesOfFreedomAndPValueOnlyForATest) {
  const ChiSquareResult tested = PearsonChiSquare({60, 40}, {75.0, 25.0});
  // 225/75 + 225/25 = 12. The p-value, about 0.00053, has four fixed decimals here, where
  // FormatPValue would write "p < 0.001". The closing colon and space let the text stand in front
  // of another, and the empty string does so without a trace.
  EXPECT_EQ(TestFigures(tested), "chi-square 12.000, df 1, p-value 0.0005: ");
  EXPECT_EQ(TestFigures(PearsonChiSquare({4, 0}, {4.0, 0.0})), "");
}

// Either side of a level must be readable from the p shown: seeds whose p lay at 0.0519 and 0.0471 both
// showed "p = 0.05" beside opposite verdicts.
TEST(FormatPValue, ShowsThreeSignificantDigitsOrBelowOneThousandth) {
  // The unrounded p picks the form. 0.000999 is below the limit although five decimals would round
  // it to 0.00100, and 0.09996 gets the four decimals of values under 0.1, so it rounds up to
  // 0.1000 with one digit more.
  const struct {
    double p;
    const char* shown;
  } cases[] = {{0.0519, "p = 0.0519"},  {0.0471, "p = 0.0471"},   {0.41, "p = 0.410"},
               {1.0, "p = 1.000"},      {0.00312, "p = 0.00312"}, {0.001, "p = 0.00100"},
               {0.000999, "p < 0.001"}, {0.09996, "p = 0.1000"},  {0.0, "p < 0.001"}};
  for (const auto& c : cases) EXPECT_EQ(FormatPValue(c.p), c.shown) << c.p;
}

TEST(ParseRatio, ReadsExponentFormsAndPartsOfZero) {
  std::string error;
  const auto ratio = ParseRatio("1e2:2.5E-1:0:3e+0", error);
  ASSERT_TRUE(ratio) << error;
  EXPECT_EQ(ratio->parts, (std::vector<double>{100.0, 0.25, 0.0, 3.0}));
  EXPECT_EQ(ParseAlpha("1e-3"), 0.001);
  EXPECT_EQ(ParseAlpha("5E-2"), 0.05);
  // A level must lie strictly between 0 and 1, which rules out 1e0 as well as 1. The others fail
  // as text: a trailing letter, a point without digits, a decimal comma.
  for (const char* refused : {"1e0", "0", "1", "-0.1", "1e-400x", ".", "1,5e-2"})
    EXPECT_FALSE(ParseAlpha(refused)) << refused;
}

// The largest double written out in its 309 digits.
std::string Largest() {
  std::array<char, 400> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(),
                                     std::numeric_limits<double>::max(), std::chars_format::fixed, 0);
  // to_chars writes no terminating NUL, so the length comes from the end pointer.
  return std::string(text.data(), written.ptr);
}

// Parts at the edge of the double range are scaled before they are summed: no sum overflows, no NaN
// reaches the distribution.
TEST(ExpectedFromRatio, PartsAtTheEdgeOfTheRangeShareOutWithoutOverflow) {
  std::string error;
  const std::string largest = Largest();
  // Adding the largest double to itself gives infinity. The third text is 1e-320 twice, at the
  // other end of the range. Equal parts must still give 100 each for two and 50 each for four.
  for (const std::string& text :
       {largest + ":" + largest, largest + ":" + largest + ":" + largest + ":" + largest,
        "0." + std::string(319, '0') + "1:0." + std::string(319, '0') + "1"}) {
    const auto ratio = ParseRatio(text, error);
    ASSERT_TRUE(ratio) << error;
    const std::vector<double> expected = ExpectedFromRatio(*ratio, 200.0);
    for (const double value : expected) EXPECT_DOUBLE_EQ(value, 200.0 / static_cast<double>(expected.size()));
  }
  // The part of 1 expects about 200 / 1.8e308 = 1.1e-306, which is tiny but not zero, so the class
  // still counts and the test is made.
  const auto lopsided = ParseRatio(largest + ":1", error);
  ASSERT_TRUE(lopsided) << error;
  const ChiSquareResult fit = PearsonChiSquare({150, 50}, ExpectedFromRatio(*lopsided, 200.0));
  EXPECT_TRUE(fit.tested);
  EXPECT_EQ(fit.pValue, 0.0);  // 50 offspring where next to none are expected
}

TEST(PearsonChiSquare, AnExpectationOfFiveComputedWithRoundingIsNoCaution) {
  // The shortfall of about 5.5e-13 is taken as rounding, while a shortfall of 0.01 is a real one.
  EXPECT_FALSE(PearsonChiSquare({5, 15}, {4.99999999999945, 15.0}).caution);
  EXPECT_TRUE(PearsonChiSquare({5, 15}, {4.99, 15.0}).caution);
}

TEST(FormatStatistic, AHugeChiSquareIsWrittenInExponentForm) {
  EXPECT_EQ(FormatStatistic(12.0), "12.000");
  EXPECT_EQ(FormatStatistic(999999.5), "999999.500");
  // With three fixed decimals this value would take 301 digits before the point.
  EXPECT_EQ(FormatStatistic(1.5e300), "1.50e+300");
}

TEST(QuotedInput, QuotesAtMostSixtyCharactersCutAtACharacter) {
  EXPECT_EQ(QuotedInput("3:1"), "\"3:1\"");
  EXPECT_EQ(QuotedInput(std::string(60, '9')), "\"" + std::string(60, '9') + "\"");
  // The dots come on top of the sixty characters and stand inside the quotes; a text of exactly
  // sixty gets none.
  EXPECT_EQ(QuotedInput(std::string(309, '9')), "\"" + std::string(60, '9') + "...\"");
  // Two-byte letters: sixty of them, never half of one.
  std::string letters;
  // Seventy letters take 140 bytes, and the cut falls after 120. A limit counted in bytes would
  // stop after thirty letters.
  for (int k = 0; k < 70; ++k) letters += "\u00e9";
  EXPECT_EQ(QuotedInput(letters), "\"" + letters.substr(0, 120) + "...\"");
}

}  // namespace
}  // namespace tolvane
