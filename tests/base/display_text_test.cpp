#include "base/display_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

namespace tolvane {
namespace {

using namespace std::string_literals;

struct DisplayCase {
  const char* name;
  std::string bytes;
  std::string shown;
};

void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }

class DisplayUtf8Cases : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayUtf8Cases, KeepValidUtf8AndReadAnythingElseAsLatin1) {
  EXPECT_EQ(DisplayUtf8(GetParam().bytes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    DisplayText, DisplayUtf8Cases,
    ::testing::Values(
        DisplayCase{"Empty", "", ""}, DisplayCase{"Ascii", "Garden pea", "Garden pea"},
        DisplayCase{"NulKept", "a\0b"s, "a\0b"s},
        DisplayCase{"TwoByteUtf8", "Erbse \xC3\xA4", "Erbse \xC3\xA4"},
        DisplayCase{"ThreeAndFourByteUtf8", "\xE2\x82\xAC \xF0\x9F\x8C\xB1", "\xE2\x82\xAC \xF0\x9F\x8C\xB1"},
        DisplayCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        DisplayCase{"Latin1Letter", "Gr\xFCn", "Gr\xC3\xBCn"},
        DisplayCase{"Latin1ByteAtTheEnd", "Erbse\xE4", "Erbse\xC3\xA4"},
        // One invalid byte makes the whole text Latin-1: a valid sequence in it is read per byte too.
        DisplayCase{"MixedIsReadAsLatin1", "\xC3\xA4\xFC", "\xC3\x83\xC2\xA4\xC3\xBC"},
        DisplayCase{"TruncatedSequence", "\xE2\x82", "\xC3\xA2\xC2\x82"},
        DisplayCase{"LoneContinuationByte", "\x80", "\xC2\x80"},
        DisplayCase{"OverlongTwoBytes", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        DisplayCase{"OverlongThreeBytes", "\xE0\x80\xAF", "\xC3\xA0\xC2\x80\xC2\xAF"},
        DisplayCase{"Surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        DisplayCase{"AboveTheHighestCodePoint", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        DisplayCase{"FiveByteLead", "\xF8\x88\x80\x80\x80", "\xC3\xB8\xC2\x88\xC2\x80\xC2\x80\xC2\x80"},
        DisplayCase{"ByteFF", "\xFF", "\xC3\xBF"}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

TEST(DisplayText, UpToNulEndsAtTheFirstNul) {
  EXPECT_EQ(UpToNul("Bb - Heterozygous"), "Bb - Heterozygous");
  EXPECT_EQ(UpToNul("A\0 - rest"s), "A");
  EXPECT_EQ(UpToNul("\0\0"s), "");
  EXPECT_EQ(UpToNul(""), "");
}

struct ShownTextCase {
  const char* name;
  std::string engineText;
  std::string shown;
};

class ShownTextTest : public ::testing::TestWithParam<ShownTextCase> {};

TEST_P(ShownTextTest, ValidUtf8IsKeptAndAnyOtherTextIsReadAsLatin1) {
  EXPECT_EQ(ShownText(GetParam().engineText), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ShownTextTest,
    ::testing::Values(ShownTextCase{"Ascii", "Garden pea", "Garden pea"},
                      ShownTextCase{"Utf8", "Erbse gr\xC3\xBCn", "Erbse gr\xC3\xBCn"},
                      ShownTextCase{"Latin1", "Erbse gr\xFCn", "Erbse gr\xC3\xBCn"},
                      // One stray byte makes the whole text Latin-1, its UTF-8 pairs included.
                      ShownTextCase{"Mixed", "\xC3\xBC\xFC", "\xC3\x83\xC2\xBC\xC3\xBC"},
                      ShownTextCase{"EndsAtNul", std::string("Seed\0shape", 10), "Seed"},
                      ShownTextCase{"NulSymbol", std::string(1, '\0'), ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct TerminalCase {
  const char* name;
  std::string shown;
  std::string listing;  // KeptControls::kTab
  std::string message;  // KeptControls::kNone
};

void PrintTo(const TerminalCase& c, std::ostream* out) { *out << c.name; }

class TerminalTextTest : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(TerminalTextTest, EscapesEveryControlCharacter) {
  const TerminalCase& c = GetParam();
  EXPECT_EQ(TerminalText(c.shown), c.listing);
  EXPECT_EQ(TerminalText(c.shown, KeptControls::kNone), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TerminalTextTest,
    ::testing::Values(
        TerminalCase{"Plain", "Seed shape", "Seed shape", "Seed shape"},
        TerminalCase{"Utf8Kept", "Wei\xC3\x9F \xE2\x82\xAC", "Wei\xC3\x9F \xE2\x82\xAC",
                     "Wei\xC3\x9F \xE2\x82\xAC"},
        TerminalCase{"EscapeSequence", "a\x1B[2Jb", "a\\x1B[2Jb", "a\\x1B[2Jb"},
        TerminalCase{"TitleSequenceWithBell", "\x1B]0;t\x07", "\\x1B]0;t\\x07", "\\x1B]0;t\\x07"},
        TerminalCase{"LineBreaks", "a\nb\rc", "a\\x0Ab\\x0Dc", "a\\x0Ab\\x0Dc"},
        TerminalCase{"TabKeptInAListingOnly", "a\tb", "a\tb", "a\\x09b"},
        TerminalCase{"Nul", "a\0b"s, "a\\x00b", "a\\x00b"},
        TerminalCase{"Delete", "a\x7F", "a\\x7F", "a\\x7F"},
        // The C1 controls in UTF-8 (a Latin-1 byte 0x80 to 0x9F shows as one of them).
        TerminalCase{"C1ControlSequenceIntroducer",
                     "\xC2\x9B"
                     "2J",
                     "\\x9B"
                     "2J",
                     "\\x9B"
                     "2J"},
        TerminalCase{"FirstAndLastC1", "\xC2\x80\xC2\x9F", "\\x80\\x9F", "\\x80\\x9F"},
        TerminalCase{"NoBreakSpaceIsNoControl", "\xC2\xA0\xC2\xBC", "\xC2\xA0\xC2\xBC", "\xC2\xA0\xC2\xBC"},
        TerminalCase{"LeadByteAtTheEnd", "a\xC2", "a\xC2", "a\xC2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A control character is escaped wherever it stands in a longer text, which is read eight bytes at a
// time: at each place of the text, in the first eight bytes, in the middle and last.
TEST(TerminalText, EscapesAControlAtEveryPlaceOfALongText) {
  const std::string plain = "Dominant Name: Wei\xC3\x9F (A) and more";
  const std::pair<std::string, std::string> controls[] = {
      {"\x01", "\\x01"}, {"\x1F", "\\x1F"}, {"\x7F", "\\x7F"}, {"\xC2\x85", "\\x85"}, {"\0"s, "\\x00"}};
  for (const auto& [control, escaped] : controls) {
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      const std::string text = plain.substr(0, at) + control + plain.substr(at);
      EXPECT_EQ(TerminalText(text), plain.substr(0, at) + escaped + plain.substr(at)) << at;
    }
  }
  EXPECT_EQ(TerminalText(plain), plain);
}

// A value of plain ASCII is appended as it is; any other, whatever its length and wherever its NUL or
// byte above 0x7F stands (the quick test reads eight bytes at a time), is appended as ShownText gives it.
TEST(AppendShownText, AppendsWhatShownTextGivesAtEveryPlaceOfEveryLength) {
  const std::string odd[] = {"\0"s, "\x80", "\xFF", "\xE9", "\xC3\xA9", "\x7F", "\x01"};
  for (std::size_t length = 0; length <= 20; ++length) {
    const std::string plain = std::string("Dominant allele name").substr(0, length);
    std::string shown = "before ";
    AppendShownText(shown, plain);
    EXPECT_EQ(shown, "before " + plain) << length;
    for (const std::string& byte : odd) {
      for (std::size_t at = 0; at <= length; ++at) {
        const std::string value = plain.substr(0, at) + byte + plain.substr(at);
        shown = "before ";
        AppendShownText(shown, value);
        EXPECT_EQ(shown, "before " + ShownText(value)) << length << " " << at;
      }
    }
  }
}

// The count of the bytes that may begin a control character (a C0 control, DEL, 0xC2), counted by a
// model byte by byte, for texts longer than the runs the count takes them in, bytes of every value.
TEST(CountMayBeginControl, CountsEveryCandidateOfALongText) {
  const auto model = [](const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
      const auto code = static_cast<unsigned char>(c);
      if (code < 0x20 || code == 0x7F || code == 0xC2) ++count;
    }
    return count;
  };
  std::string everyByte;
  for (int code = 0; code < 256; ++code) everyByte += static_cast<char>(code);
  for (const std::string& text :
       {std::string(), std::string(1000, '\n'), std::string(1000, 'a'),
        std::string(257, '\xC2') + "x" + std::string(300, '\x7F'), everyByte + everyByte + everyByte}) {
    EXPECT_EQ(CountMayBeginControl(text), model(text)) << text.size();
  }
  EXPECT_EQ(CountMayBeginControl(std::string(1000, '\n')), 1000u);
}

// A symbol is shown as a text of its one byte: nothing for NUL, a Latin-1 byte in UTF-8.
TEST(ShownSymbol, OneByteAsATextOfItsOwn) {
  for (const auto& [symbol, shown] : {std::pair{'S', "S"}, std::pair{'\0', ""}, std::pair{'\xE9', "\xC3\xA9"},
                                      std::pair{'\x80', "\xC2\x80"}, std::pair{'\t', "\t"}}) {
    EXPECT_EQ(ShownSymbol(symbol), shown) << static_cast<int>(static_cast<unsigned char>(symbol));
  }
}

TEST(ShownScientificName, EachValueInItsOwnEncoding) {
  EXPECT_EQ(ShownScientificName("Pisum", "sativum"), "Pisum sativum");
  EXPECT_EQ(ShownScientificName("P\xC3\xADsum", "sat\xEDvum"), "P\xC3\xADsum sat\xC3\xADvum");
  EXPECT_EQ(ShownScientificName("", ""), " ");
}

}  // namespace
}  // namespace tolvane
