#include "results/statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

TEST(PearsonChiSquare, SumsOverTheClassesWithAnExpectation) {
  // 315, 108, 101, 32 against 9:3:3:1 of 556: the textbook dihybrid cross.
  const std::vector<double> expected{312.75, 104.25, 104.25, 34.75};
  const ChiSquareResult result = PearsonChiSquare({315, 108, 101, 32}, expected);
  EXPECT_TRUE(result.tested);
  EXPECT_NEAR(result.chiSquare, 0.470024, 1e-6);
  EXPECT_EQ(result.degreesOfFreedom, 3);
  EXPECT_NEAR(result.pValue, 0.925426, 1e-6);
  EXPECT_FALSE(result.caution);
}

TEST(PearsonChiSquare, LeavesOutClassesThatExpectNothing) {
  const ChiSquareResult result = PearsonChiSquare({0, 30, 10}, {0.0, 20.0, 20.0});
  EXPECT_EQ(result.degreesOfFreedom, 1);
  EXPECT_DOUBLE_EQ(result.chiSquare, 10.0);
  EXPECT_NEAR(result.pValue, 0.0015654, 1e-7);
}

TEST(PearsonChiSquare, CautionWhenAClassExpectsFewerThanFive) {
  EXPECT_TRUE(PearsonChiSquare({3, 1}, {3.0, 1.0}).caution);
  EXPECT_TRUE(PearsonChiSquare({16, 4}, {15.0, 4.999}).caution);
  EXPECT_FALSE(PearsonChiSquare({15, 5}, {15.0, 5.0}).caution);
}

TEST(PearsonChiSquare, NoTestWithFewerThanTwoClassesOfNonZeroExpectation) {
  for (const std::vector<double>& expected : {std::vector<double>{0.0, 0.0, 4.0}, {0.0, 0.0, 0.0}}) {
    const ChiSquareResult result = PearsonChiSquare({1, 2, 1}, expected);
    EXPECT_FALSE(result.tested);
    EXPECT_EQ(result.degreesOfFreedom, 0);
    EXPECT_EQ(result.pValue, 1.0);
  }
}

struct BadRatio {
  const char* text;
  const char* says;
};

class ParseRatioRefuses : public ::testing::TestWithParam<BadRatio> {};

TEST_P(ParseRatioRefuses, WithOneLineNamingTheProblem) {
  std::string error;
  EXPECT_FALSE(ParseRatio(GetParam().text, error));
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ParseRatioRefuses,
                         ::testing::Values(BadRatio{"", "not a number"}, BadRatio{"3", "one part"},
                                           BadRatio{"3:", "not a number"}, BadRatio{":1", "not a number"},
                                           BadRatio{"3:0", "part of 0"}, BadRatio{"3:-1", "not a number"},
                                           BadRatio{"3:1e2", "not a number"}, BadRatio{"3:x", "not a number"},
                                           BadRatio{"3:1.2.1", "not a number"},
                                           BadRatio{" 3:1", "not a number"}, BadRatio{"3,1", "not a number"},
                                           BadRatio{"0:0", "part of 0"},
                                           BadRatio{"9:3:3:.", "not a number"}));

TEST(ParseRatio, ReadsDecimalPartsAndKeepsTheText) {
  std::string error;
  const auto ratio = ParseRatio("9:3:3:1", error);
  ASSERT_TRUE(ratio);
  EXPECT_EQ(ratio->text, "9:3:3:1");
  EXPECT_EQ(ratio->parts, (std::vector<double>{9, 3, 3, 1}));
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
  result.pValue = 0.4129;
  EXPECT_EQ(Verdict(result, "9:3:3:1", 0.05), "consistent with 9:3:3:1 (p = 0.41)");
  EXPECT_EQ(Verdict(result, "9:3:3:1", 0.5), "not consistent with 9:3:3:1 (p = 0.41)");
  result.pValue = 0.05;
  EXPECT_TRUE(Consistent(result, 0.05));  // p at least alpha
  result.pValue = 0.0031;
  EXPECT_EQ(Verdict(result, "3:1", 0.05), "not consistent with 3:1 (p = 0.003)");
  result.pValue = 1e-9;
  EXPECT_EQ(Verdict(result, "3:1", 0.05), "not consistent with 3:1 (p < 0.001)");
}

TEST(Verdict, CarriesTheSmallSampleCaution) {
  const ChiSquareResult result = PearsonChiSquare({1, 0}, {0.75, 0.25});
  EXPECT_EQ(Verdict(result, "3:1", 0.05),
            "consistent with 3:1 (p = 0.56); caution: an expected count is below 5, so the test is not "
            "reliable at this sample size");
}

TEST(Verdict, SaysWhenThereIsNoTest) {
  const ChiSquareResult result = PearsonChiSquare({4, 0}, {4.0, 0.0});
  EXPECT_TRUE(Consistent(result, 0.05));
  EXPECT_EQ(Verdict(result, "the expected counts", 0.05),
            "no test against the expected counts: fewer than two classes have a non-zero expected count");
}

TEST(TestFigures, GiveChiSquareDegreesOfFreedomAndPValueOnlyForATest) {
  const ChiSquareResult tested = PearsonChiSquare({60, 40}, {75.0, 25.0});
  EXPECT_EQ(TestFigures(tested), "chi-square 12.000, df 1, p-value 0.0005: ");
  EXPECT_EQ(TestFigures(PearsonChiSquare({4, 0}, {4.0, 0.0})), "");
}

}  // namespace
}  // namespace tolvane
