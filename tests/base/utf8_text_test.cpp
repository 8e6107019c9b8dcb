#include "base/utf8_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tolvane {
namespace {

struct CutCase {
  const char* name;
  std::string value;
  std::size_t width;
  std::string cut;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class CutToWidthCases : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutToWidthCases, KeepWholeUtf8CharactersAndCutOtherBytesExactly) {
  const CutCase& c = GetParam();
  const std::string cut(CutToWidth(c.value, c.width));
  EXPECT_EQ(cut, c.cut);
  EXPECT_LE(cut.size(), c.width);
}

const std::string kFur = "\xD0\xA4\xD0\xBE\xD0\xBD";  // three Cyrillic letters, two bytes each

INSTANTIATE_TEST_SUITE_P(
    Utf8Text, CutToWidthCases,
    ::testing::Values(
        CutCase{"ShorterThanTheWidth", "Pisum", 31, "Pisum"},
        CutCase{"AsciiCutAfterWidthBytes", std::string(40, 'g'), 31, std::string(31, 'g')},
        CutCase{"Utf8ExactlyTheWidthIsWhole", std::string(29, 'g') + "\xC3\xA4", 31,
                std::string(29, 'g') + "\xC3\xA4"},
        CutCase{"TwoByteCharacterThatWouldBeSplitGoes", kFur, 5, "\xD0\xA4\xD0\xBE"},
        CutCase{"TwoByteCharactersOnTheirBoundary", kFur, 4, "\xD0\xA4\xD0\xBE"},
        CutCase{"ThreeByteCharacters", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 8, "\xE2\x82\xAC\xE2\x82\xAC"},
        CutCase{"FourByteCharacterLeftOutWhole", "ab\xF0\x9F\x8C\xB1", 5, "ab"},
        CutCase{"NoWholeCharacterFits", kFur, 1, ""}, CutCase{"WidthZero", "Pisum", 0, ""},
        // Bytes that are not UTF-8 anywhere in the value: cut as bytes.
        CutCase{"Latin1CutAfterWidthBytes", "Gr\xFC\xFC\xFCn", 4, "Gr\xFC\xFC"},
        CutCase{"InvalidAfterTheCutStillCutsAsBytes", kFur + "\xFF", 5, "\xD0\xA4\xD0\xBE\xD0"}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// A long text is read eight ASCII bytes at a time: a byte that is no UTF-8, or a whole character of
// more bytes, is told apart wherever it stands.
TEST(IsValidUtf8, ABadByteOrAWideCharacterAtEveryPlaceOfALongText) {
  const std::string plain = "Recessive Name: Wrinkled seeds";
  for (std::size_t at = 0; at <= plain.size(); ++at) {
    EXPECT_FALSE(IsValidUtf8(plain.substr(0, at) + "\xFF" + plain.substr(at))) << at;
    EXPECT_FALSE(IsValidUtf8(plain.substr(0, at) + "\xC3" + plain.substr(at))) << at;
    EXPECT_TRUE(IsValidUtf8(plain.substr(0, at) + "\xE2\x82\xAC" + plain.substr(at))) << at;
  }
  EXPECT_TRUE(IsValidUtf8(plain));
}

}  // namespace
}  // namespace tolvane
