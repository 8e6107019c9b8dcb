/*
 * Checks LeadingDecimal and LeadingDecimalLength in two ways: against tables of fixed results, and
 * against the C library's strtod called on the same text. SameAsGlibc does the second for single
 * texts, which come from a list of edge cases and from seeded generators. Preprocessor branches
 * narrow that comparison where the library is not glibc, so there the tables carry more of the
 * checking. LeadingInteger is held to a table alone.
 */
#include "data/leading_number.h"

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

#ifdef __EMSCRIPTEN__
// The browser build's strtod (musl's) reads "-nan" as a NaN without its sign, where glibc keeps it.
constexpr bool kReferenceKeepsNanSign = false;
#else
// When false, SameAsGlibc drops only the demand that two NaNs agree in sign; both must still be
// NaN.
constexpr bool kReferenceKeepsNanSign = true;
#endif

// The same double, a NaN's sign included where the C library's strtod keeps it; where the C library is
// glibc, the same length of the number too.
::testing::AssertionResult SameAsGlibc(const std::string& text) {
  const double ours = LeadingDecimal(text);
  char* end = nullptr;
  const double glibc = std::strtod(text.c_str(), &end);  // the suite runs in the C locale
  const bool sameSign = std::signbit(ours) == std::signbit(glibc);
  // A NaN equals nothing, itself included, so it needs isnan; and -0 == 0 holds, so the sign is
  // compared apart from the value.
  const bool same = std::isnan(glibc) ? std::isnan(ours) && (sameSign || !kReferenceKeepsNanSign)
                                      : ours == glibc && sameSign;
  if (!same)
    return ::testing::AssertionFailure() << "\"" << text << "\": ours " << ours << ", glibc " << glibc;
#ifdef __GLIBC__
  // strtod leaves end at the start of the text when it finds no number, so the length is then 0,
  // even after leading blanks.
  const auto glibcLength = static_cast<std::size_t>(end - text.c_str());
  if (LeadingDecimalLength(text) != glibcLength) {
    return ::testing::AssertionFailure() << "\"" << text << "\": our number is " << LeadingDecimalLength(text)
                                         << " characters long, glibc's " << glibcLength;
  }
#endif
  return ::testing::AssertionSuccess();
}

// Values glibc's atof gives, held on every platform: the reader is the engine's own.
TEST(LeadingNumber, ReadsGlibcsValuesOnEveryPlatform) {
  struct Case {
    const char* text;
    double value;
  };
  // An unfinished part is dropped and what precedes it stands: "1e" is 1. A sign with no number
  // after it gives +0, not -0. Hexadecimal exponents are powers of two: "0x1.8p1" is 1.5 * 2 = 3.
  const Case cases[] = {
      {"0x10", 16},
      {"+0.25", 0.25},
      {"  7.5", 7.5},
      {"2,5", 2},
      {"1e2", 100},
      {"0x1.8p1", 3},
      {"-0x.8", -0.5},
      {"1e", 1},
      {"5.", 5},
      {"inf", HUGE_VAL},
      {"-Infinity", -HUGE_VAL},
      {"-.", 0},
      {"--1", 0},
      {"  -  1", 0},
      {"0x", 0},
  };
  for (const Case& c : cases) {
    const double value = LeadingDecimal(c.text);
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text << ": the sign of zero";
  }
  EXPECT_TRUE(std::isnan(LeadingDecimal("nan(12)")));
}

// How much of a text the number takes, where glibc's strtod in the C locale ends it: the same on every
// platform, and checked against the C library's own strtod where that is glibc's.
TEST(LeadingNumber, LengthIsWhereGlibcsStrtodEndsTheNumber) {
  struct Case {
    const char* text;
    std::size_t length;
  };
  // Leading white space and the sign count towards the length, but only if a number follows: "
  // 7.5" is 5, "  -  1" is 0. The number ends at its last complete form: "0x" is just the zero,
  // "infinit" just "inf", and "nan(ab", lacking its bracket, just "nan".
  const Case cases[] = {
      {"2.5", 3},     {"2.5 %", 3},        {"10 percent", 2}, {"+0.25", 5}, {"-1", 2},
      {"  7.5", 5},   {"\t\n\v\f\r 3", 7}, {"00012.50", 8},   {"1.2.3", 3}, {"5.", 2},
      {".5", 2},      {"1e2", 3},          {"1E-5x", 4},      {"1e", 1},    {"1e+", 1},
      {"1e-x", 1},    {"-.5e", 3},         {"0e0", 3},        {"e5", 0},    {"0x10", 4},
      {"0X1P4", 5},   {"0x1.8p-1", 8},     {"-0x.8", 5},      {"0x1p", 3},  {"0x", 1},
      {"0xg", 1},     {"0x.", 1},          {"0x-1", 1},       {"inf", 3},   {"-INF", 4},
      {"infinit", 3}, {"Infinity", 8},     {"infinity5", 8},  {"in", 0},    {"nan", 3},
      {"-nan", 4},    {"nan(abc)", 8},     {"NaN(1_Z)", 8},   {"nan()", 5}, {"nan(", 3},
      {"nan(ab", 3},  {"nan(a-b)", 3},     {"nanx", 3},       {"na", 0},    {"2,5", 1},
      {"", 0},        {"abc", 0},          {".", 0},          {"-.", 0},    {"+", 0},
      {"  -  1", 0},  {"--1", 0},          {"+-1", 0},        {" ", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LeadingDecimalLength(c.text), c.length) << '"' << c.text << '"';
#ifdef __GLIBC__
    char* end = nullptr;
    (void)std::strtod(c.text, &end);  // the suite runs in the C locale
    EXPECT_EQ(static_cast<std::size_t>(end - c.text), c.length) << '"' << c.text << "\": glibc's strtod";
#endif
  }
}

#ifndef _WIN32
TEST(LeadingNumber, ReadsWhatGlibcsAtofReads) {
  // Several texts sit at the limits of a double. 9007199254740993 is 2^53 + 1, a tie that rounds
  // to the even 9007199254740992. 1.7976931348623158e308 still rounds to the largest double, while
  // ...159e308 becomes infinity. 2.4703282292062328e-324 is just over half the smallest subnormal
  // and rounds up to it.
  const char* cases[] = {
      "2.5",
      "10 percent",
      "-1",
      "+0.25",
      "  7.5",
      "0x10",
      "1e2",
      "",
      "abc",
      "2,5",
      ".5",
      "5.",
      ".",
      "-.",
      "+",
      "-",
      "1e",
      "1e+",
      "1e-x",
      "1E5",
      "1.5e-3x",
      "\t\n\v\f\r 3",
      "0x",
      "0xg",
      "0x.",
      "0x.8",
      "0X1P4",
      "0x1p",
      "0x1.8p-1",
      "-0x1fp+2",
      "0x1p-1074",
      "0x1p-1080",
      "0x1p1024",
      "inf",
      "-INF",
      "Infinity",
      "infinit",
      "in",
      "nan",
      "-nan",
      "NaN(123)",
      "nanx",
      "na",
      "1e308",
      "1e309",
      "-1e400",
      "1e-320",
      "1e-400",
      "-0",
      "-0.0e5",
      "00012.50",
      "0.000000000000000000000000000001",
      "123456789012345678901234567890",
      "2.2250738585072011e-308",
      "4.9406564584124654e-324",
      "2.4703282292062328e-324",
      "1.7976931348623158e308",
      "1.7976931348623159e308",
      "0.1",
      "0.30000000000000004",
      "9007199254740993",
      "1e-5 ",
      "  -  1",
      "--1",
      "+-1",
      "0x-1",
      "0e",
      "0e0",
      "e5",
      "1.2.3",
  };
  for (const char* text : cases) EXPECT_TRUE(SameAsGlibc(text));
}

TEST(LeadingNumber, RandomTextsReadAsGlibcReadsThem) {
  // Digits fill 40 of the 66 places, so that many texts hold a number; the rest can spell
  // exponents, hexadecimal, "inf" and "nan(...)", but not "infinity", which lacks its t and y.
  const std::string alphabet = "0123456789012345678901234567890123456789..eE+-xXpP  \tabcdfinAFN()_";
  std::mt19937 random(20261222);
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 24);
    for (int k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
    ASSERT_TRUE(SameAsGlibc(text));
  }
}
#else
// MinGW's strtod keeps the sign of a text with no digits ("-." reads as -0, glibc's as +0): no model.
TEST(LeadingNumber, ReadsWhatGlibcsAtofReads) {
  GTEST_SKIP() << "the C library's strtod here is not glibc's";
}
TEST(LeadingNumber, RandomTextsReadAsGlibcReadsThem) {
  GTEST_SKIP() << "the C library's strtod here is not glibc's";
}
#endif

// Each text here has a digit, so the MinGW difference over texts without digits does not arise and
// the test runs there too.
TEST(LeadingNumber, RandomNumbersOfManyDigitsAndExponentsRoundAsGlibcRoundsThem) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    if (random() % 2) text.push_back('-');
    const int digits = 1 + static_cast<int>(random() % 40);
    for (int k = 0; k < digits; ++k) text += static_cast<char>('0' + random() % 10);
    // Counting back from the end by 0 to digits - 1 keeps the point behind the first digit and the
    // sign: "-123" can become "-123.", "-12.3" or "-1.23". This must come before the exponent is
    // appended.
    if (random() % 2) text.insert(text.size() - random() % digits, 1, '.');
    text.push_back('e');
    text.append(std::to_string(static_cast<int>(random() % 700) - 350));
    ASSERT_TRUE(SameAsGlibc(text));
    char hex[64];
    // The shift of 0 to 63 varies the size of the integer part, which can exceed a double's 53
    // bits and force rounding. Exponents from -1100 to 1099 reach both underflow and overflow. The
    // longest text is 30 characters, well within the buffer.
    std::snprintf(
        hex, sizeof hex, "0x%llx.%llxp%d", static_cast<unsigned long long>(random() >> (random() % 64)),
        static_cast<unsigned long long>(random() % 0xfffff), static_cast<int>(random() % 2200) - 1100);
    ASSERT_TRUE(SameAsGlibc(hex));
  }
}

TEST(LeadingNumber, LeadingIntegerReadsLikeAtoiAndClamps) {
  struct Case {
    const char* text;
    int value;
  };
  // Out-of-range values are compared with fixed limits because atoi itself is undefined there. The
  // minimum is written as a subtraction since 2147483648 does not fit an int.
  const Case cases[] = {{"12 pairs", 12},
                        {"  -3", -3},
                        {"+4", 4},
                        {"two", 0},
                        {"", 0},
                        {"99999999999999", 2147483647},
                        {"-99999999999999", -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(LeadingInteger(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace tolvane
