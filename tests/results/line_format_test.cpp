/*
 * Compares FormatLine and FixedTwoDecimals with exact strings, covering embedded NULs, long lines
 * and extreme doubles.
 */
#include "results/line_format.h"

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
  // The s suffix gives the expected string its full length; a plain literal would stop at the NUL
  // and lose the closing parenthesis.
  EXPECT_EQ(FormatLine("(%s %c%c)", "Mark", 'M', '\0'), "(Mark M\0)"s);
}

TEST(FormatLine, LinesLongerThanAnyBufferAreWhole) {
  for (const std::size_t size : {254u, 255u, 256u, 1000u}) {
    const std::string name(size, 'n');
    EXPECT_EQ(FormatLine("Gene: %s", name.c_str()), "Gene: " + name) << size;
    // The symbol adds one character, so sizes 254 and 255 give texts of 255 and 256.
    EXPECT_EQ(FormatLine("%s%c", name.c_str(), '\0'), name + '\0') << size;
  }
}

TEST(FixedTwoDecimals, MatchesPrintfInTheCLocale) {
  for (const double value :
       {0.0, -0.0, 2.5, 0.005, 0.015, 0.125, 2.675, 99.995, -1.0, 1e15 + 0.3,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    char expected[400];
    // The largest double has 309 digits; sign, point and decimals make 313 characters, which fit
    // in 400.
    std::snprintf(expected, sizeof expected, "%.2f", value);
    EXPECT_EQ(FixedTwoDecimals(value), expected) << value;
  }
}

}  // namespace
}  // namespace tolvane
