/*
 * Runs short in-memory texts through DataLines and checks which lines come out, their numbers, and
 * why and where the reading stopped. The table test drains NextSignificant through
 * WalkSignificant; the raw test calls NextLine, which also hands out comment and empty lines,
 * marked not significant. Another walk starts from a reported position.
 */
#include "data/data_lines.h"

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// A walk as "number:text" for each significant line, then the reason it ended and where.
struct Walk {
  std::vector<std::string> lines;
  DataLinesEnd end = DataLinesEnd::kNotYet;
  int endLine = 0;
};

Walk WalkSignificant(std::string_view bytes) {
  Walk walk;
  DataLines lines(bytes);
  DataLine line;
  while (lines.NextSignificant(line))
    walk.lines.push_back(std::to_string(line.number) + ":" + std::string(line.text));
  walk.end = lines.end();
  // After a complete last line this is the number of the line that would follow, so a lone
  // "<GENE>" line ends at 2; otherwise it is the line that stopped the reading.
  walk.endLine = lines.position().number;
  return walk;
}

struct WalkCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
  DataLinesEnd end;
  int endLine;
};

TEST(DataLines, SignificantLinesWithTheirNumbersAndWhyReadingEnded) {
  // One character too many: 126 are still read. The CR of a CR LF does not count, or the
  // 126-character case would be 127 long as well.
  const std::string longLine(127, 'x');
  // The NUL case passes its length, 9, since a bare literal would stop at the first NUL. Its
  // second line begins with a NUL and so counts as empty: numbered, not delivered.
  const WalkCase cases[] = {
      {"empty", "", {}, DataLinesEnd::kEndOfFile, 1},
      {"comment and empty lines counted, not delivered",
       "<!-- c -->\n\n<GENUS>\n\r\nPisum\n",
       {"3:<GENUS>", "5:Pisum"},
       DataLinesEnd::kEndOfFile,
       6},
      {"blanks trimmed; a blank line is significant",
       "  a \t\n \n",
       {"1:a", "2:"},
       DataLinesEnd::kEndOfFile,
       3},
      {"byte-order mark is no line", "\xEF\xBB\xBF<GENE>\n", {"1:<GENE>"}, DataLinesEnd::kEndOfFile, 2},
      {"unterminated last line", "a\nb", {"1:a"}, DataLinesEnd::kUnterminatedLastLine, 2},
      {"long line ends the reading", "a\n" + longLine + "\nb\n", {"1:a"}, DataLinesEnd::kLongLine, 2},
      {"126 characters and CR LF read",
       std::string(126, 'y') + "\r\n",
       {"1:" + std::string(126, 'y')},
       DataLinesEnd::kEndOfFile,
       2},
      {"NUL ends the text", std::string("ab\0cd\n\0x\n", 9), {"1:ab"}, DataLinesEnd::kEndOfFile, 3},
  };
  for (const auto& c : cases) {
    const Walk walk = WalkSignificant(c.bytes);
    EXPECT_EQ(walk.lines, c.lines) << c.name;
    EXPECT_EQ(walk.end, c.end) << c.name;
    EXPECT_EQ(walk.endLine, c.endLine) << c.name;
  }
}

TEST(DataLines, EveryLineWithItsRawBytes) {
  const std::string bytes("<!-- x\n\n a\0b \r\n", 15);
  DataLines lines(bytes);
  DataLine line;
  ASSERT_TRUE(lines.NextLine(line));
  EXPECT_FALSE(line.significant);
  EXPECT_EQ(line.raw, "<!-- x");
  ASSERT_TRUE(lines.NextLine(line));
  EXPECT_FALSE(line.significant);
  EXPECT_EQ(line.raw, "");
  ASSERT_TRUE(lines.NextLine(line));
  EXPECT_TRUE(line.significant);
  EXPECT_EQ(line.number, 3);
  // raw loses only the line ending and keeps the NUL and both blanks; text is cut at the NUL, then
  // trimmed.
  EXPECT_EQ(line.raw, std::string_view(" a\0b ", 5));
  EXPECT_EQ(line.text, "a");
  EXPECT_FALSE(lines.NextLine(line));
  EXPECT_FALSE(lines.NextLine(line)) << "an ended walk stays ended";
  EXPECT_EQ(lines.end(), DataLinesEnd::kEndOfFile);
}

TEST(DataLines, AWalkGoesOnFromAReportedPosition) {
  const std::string bytes = "a\nb\nc\n";
  DataLines first(bytes);
  DataLine line;
  ASSERT_TRUE(first.NextLine(line));
  // The position carries the line number too, so the second walk counts on from 2.
  DataLines resumed(bytes, first.position());
  ASSERT_TRUE(resumed.NextSignificant(line));
  EXPECT_EQ(line.number, 2);
  EXPECT_EQ(line.text, "b");
}

// The data file's white space is what C's isspace takes in the C locale: the leading number skips it as
// atof does there.
TEST(DataLines, WhiteSpaceIsIsspacesInTheCLocale) {
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(IsDataWhiteSpace(static_cast<char>(c)), std::isspace(c) != 0) << "byte " << c;  // C locale
  }
}

}  // namespace
}  // namespace tolvane
