/*
 * Checks printf-style lines and number texts against literals or against snprintf's own output.
 * The snprintf comparisons run over chosen edge values, so a quick path inside FormatFixed must
 * agree with the general one.
 */
#include "base/line_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

namespace tolvane {
namespace {

using namespace std::string_literals;

TEST(FormatLine, FormatsCountsNamesAndSymbols) {
  EXPECT_EQ(FormatLine("     %d homozygous dominant (%s %c%c)", 24, "Black", 'B', 'B'),
            "     24 homozygous dominant (Black BB)");
  EXPECT_EQ(FormatLine("%s", ""), "");
}

TEST(FormatLine, NulSymbolStaysInTheText) {
  // The s suffix keeps the NUL inside the expected string; a plain literal would end at it.
  EXPECT_EQ(FormatLine("(%s %c%c)", "Mark", 'M', '\0'), "(Mark M\0)"s);
}

TEST(FormatLine, LinesLongerThanAnyBufferAreWhole) {
  // The second format adds one byte, so 255 gives a result of exactly 256.
  for (const std::size_t size : {254u, 255u, 256u, 1000u}) {
    const std::string name(size, 'n');
    EXPECT_EQ(FormatLine("Gene: %s", name.c_str()), "Gene: " + name) << size;
    EXPECT_EQ(FormatLine("%s%c", name.c_str(), '\0'), name + '\0') << size;
  }
}

TEST(FormatFixed, TwoDecimalsMatchPrintfInTheCLocale) {
  for (const double value :
       {0.0, -0.0, 2.5, 0.005, 0.015, 0.125, 2.675, 99.995, -1.0, 1e15 + 0.3,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    // The largest double has 309 digits before the point; with sign, point and decimals it still
    // fits.
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.2f", value);
    EXPECT_EQ(FormatFixed(value, 2), expected) << value;
  }
}

// Whole quarters (most crossover chances) take a quick path of their own: the same text as printf's for
// every number of decimals, near and beyond its limits too.
TEST(FormatFixed, QuartersAndTheirNeighboursMatchPrintf) {
  // Quarters are exact up to 2^51: between 2^50 and 2^51 neighbouring doubles lie 0.25 apart, and
  // from 2^51 on 0.5, so 0x1p51 - 0.25 is the last value with an odd quarter.
  const double values[] = {0.0,    0.25,          0.5,           0.75,   1.0,    2.5,   5.0,
                           12.75,  50.0,          99.75,         100.0,  0.125,  0.375, 0.1,
                           0.01,   12.345,        2.675,         1e-320, -0.25,  -0.0,  4294967295.75,
                           0x1p50, 0x1p50 + 0.25, 0x1p51 - 0.25, 0x1p51, 0x1p52, 1e16,  1e300};
  for (const double value : values) {
    for (const int decimals : {0, 1, 2, 3, 4, 20, 21}) {
      char expected[400];
      std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
      EXPECT_EQ(FormatFixed(value, decimals), expected) << value << " " << decimals;
    }
  }
}

TEST(FormatFixed, UsesAPointWhateverTheLocale) {
  EXPECT_EQ(FormatFixed(0.5, 2), "0.50");
  EXPECT_EQ(FormatFixed(1234.5678, 3), "1234.568");
}

TEST(ShortestNumber, ShortestTextThatReadsBack) {
  EXPECT_EQ(ShortestNumber(250), "250");
  EXPECT_EQ(ShortestNumber(0.1), "0.1");
  EXPECT_EQ(ShortestNumber(562.5), "562.5");
  // One third has no short decimal form, so the round trip is checked instead of the text.
  EXPECT_EQ(std::stod(ShortestNumber(1.0 / 3)), 1.0 / 3);
}

}  // namespace
}  // namespace tolvane
