/*
 * Holds the hand-written JSON text functions to the output of the nlohmann library, which serves
 * as the reference for numbers, strings and indented objects. Each test builds the same value both
 * ways and compares the text byte for byte, so a change of format shows up even where the JSON
 * would still parse to the same value. Text that is not UTF-8 has to fail with the library's own
 * exception type.
 */
#include "cli/json_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

namespace tolvane::cli {
namespace {

using Json = nlohmann::ordered_json;

std::string NumberText(double value) {
  std::string text;
  AppendJsonNumber(value, text);
  return text;
}

std::string StringText(const std::string& value) {
  std::string text;
  AppendJsonString(value, text);
  return text;
}

TEST(JsonTextTest, DoublesReadAsTheLibraryWritesThem) {
  using Limits = std::numeric_limits<double>;
  // The values crowd around the places where the format changes. The library writes 0.0001 and
  // 123456789012345.0 plainly but turns to an exponent at 1e-05 and 1e+15. 9007199254740993 is
  // 2^53 + 1, which a double cannot hold, so it is rounded to an even neighbour first. The
  // infinities and NaN have no JSON number and are written as null.
  const std::vector<double> values = {0.0,
                                      -0.0,
                                      0.1,
                                      1e-05,
                                      0.0001,
                                      1e-4 * 0.999,
                                      150.0,
                                      -3.75,
                                      1.0 / 3.0,
                                      0.02666666666666667,
                                      0.30000000000000004,  // seventeen digits
                                      123456789012345.0,
                                      1e15,
                                      1e16,
                                      9007199254740993.0,
                                      2.5e+20,
                                      1e21,
                                      1e23,
                                      -1e-300,
                                      Limits::min(),
                                      Limits::denorm_min(),
                                      Limits::min() / 3.0,  // subnormal
                                      Limits::max(),
                                      Limits::lowest(),
                                      Limits::epsilon(),
                                      Limits::infinity(),
                                      -Limits::infinity(),
                                      Limits::quiet_NaN()};
  for (const double value : values) EXPECT_EQ(NumberText(value), Json(value).dump()) << value;
}

// Random bits reach exponents and digit lengths that a list by hand would miss, NaN patterns
// included. Comparing text rather than doubles matters there, since a NaN is unequal even to
// itself.
TEST(JsonTextTest, DoublesOfEveryBitPatternReadAsTheLibraryWritesThem) {
  std::mt19937_64 bits(20251226);  // the same patterns on every machine
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t pattern = bits();
    double value = 0.0;
    // Copying the bytes reinterprets the pattern without converting its integer value or breaking
    // the aliasing rules.
    std::memcpy(&value, &pattern, sizeof value);
    // Stops at the first mismatch and prints the pattern, from which the exact double can be
    // rebuilt.
    ASSERT_EQ(NumberText(value), Json(value).dump()) << pattern;
  }
}

TEST(JsonTextTest, IntegersAreWrittenPlainly) {
  // The int limits are widened so that the braced list has a single element type, which the loop
  // needs to deduce it.
  for (const long long value :
       {0LL, -1LL, 42LL, static_cast<long long>(std::numeric_limits<int>::min()),
        static_cast<long long>(std::numeric_limits<int>::max()), std::numeric_limits<long long>::min(),
        std::numeric_limits<long long>::max()}) {
    std::string text;
    AppendJsonNumber(value, text);
    EXPECT_EQ(text, Json(value).dump());
  }
}

TEST(JsonTextTest, StringsAreEscapedAsTheLibraryEscapesThem) {
  // The explicit lengths matter for the text with a NUL: its 17 bytes run past the NUL, where a
  // plain literal would end. The delete character and the UTF-8 characters are not escaped by the
  // library, unlike the control characters below 0x20.
  const std::vector<std::string> values = {"",
                                           "Seed color",
                                           "say \"wrinkled\"",
                                           "back\\slash",
                                           "/ and ~",
                                           std::string("\b\f\n\r\t", 5),
                                           std::string("nul \0 and \x01 and \x1f", 17),
                                           "delete \x7f",
                                           "gr\xc3\xbcn",
                                           "\xf0\x9f\x8c\xb1 sprout"};
  for (const std::string& value : values) EXPECT_EQ(StringText(value), Json(value).dump()) << value;
}

TEST(JsonTextTest, TextThatIsNotUtf8IsRefusedAsTheLibraryRefusesIt) {
  const std::string broken = "Seed \xff color";
  EXPECT_THROW((void)Json(broken).dump(), Json::type_error);
  EXPECT_THROW(StringText(broken), Json::type_error);
}

// The object {"trait", "pea", "dominant": {"name": ..., "observed": 3, "expected": 2.25}, "empty": {},
// "caution": false} written by JsonObjectText at `depth`.
std::string ObjectText(std::size_t depth) {
  std::string text;
  // The object writes into text as its members are added, so text has to outlive it and is
  // complete only after the last End.
  JsonObjectText object(text, depth);
  object.Member("trait", std::string("pea \"round\""));
  // The nested object is ended before the outer one gets its next member, because the members
  // stand in the text in the order of the calls.
  object.Object("dominant")
      .Member("name", std::string("Round"))
      .Member("observed", 3)
      .Member("expected", 2.25)
      .End();
  // An object ended without members has to come out as {} on one line, as the library writes it.
  object.Object("empty").End();
  object.Member("caution", false).Member("pValue", 0.1);
  object.End();
  return text;
}

TEST(JsonTextTest, ObjectsStandAsTheLibraryIndentsThemAtTheirDepth) {
  const Json object = {{"trait", "pea \"round\""},
                       {"dominant", {{"name", "Round"}, {"observed", 3}, {"expected", 2.25}}},
                       {"empty", Json::object()},
                       {"caution", false},
                       {"pValue", 0.1}};
  EXPECT_EQ(ObjectText(0), object.dump(2));
  // An item of an array that is a member of the top-level object.
  const std::string whole = Json{{"items", Json::array({object})}}.dump(2);
  // The caller supplies the four spaces before the opening brace; the depth governs only the lines
  // that follow it, up to the closing brace.
  EXPECT_EQ("{\n  \"items\": [\n    " + ObjectText(kMemberItemDepth) + "\n  ]\n}", whole);
  std::string empty;
  JsonObjectText(empty, kMemberItemDepth).End();
  EXPECT_EQ(empty, Json::object().dump(2));
}

}  // namespace
}  // namespace tolvane::cli
