/*
 * Checks the way from offspring to text: TallyResults counts them per gene position, and the tally
 * is then turned into lines for a listing or into pieces for the report file. ListResults fills a
 * sink with four lines per position and three closing ones. ReportPieces returns three header
 * pieces, four per position, an empty line and the total. The two treat bytes differently: the
 * listing converts values to UTF-8 and ends a line at a NUL, while the report keeps the original
 * bytes and writes NULs out.
 */
#include "results/result_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "base/line_sink.h"
#include "support/results_test_support.h"

namespace tolvane {
namespace {

using testing::Child;
using ::testing::ElementsAre;
using testing::MakeTable;
using namespace std::string_literals;

const std::string kAllele31 = "Abcdefghijklmnopqrstuvwxyzabcde";  // the longest allele name
const std::string kTrait63(63, 't');                              // the longest trait name

std::string Joined(const std::vector<std::string>& pieces) {
  return std::accumulate(pieces.begin(), pieces.end(), std::string());
}

TEST(PositionLines, FormatsTheNamingDefinitionAndCounts) {
  const GeneDefinition fur("Fur color", "Black", 'B', "brown", 'b', 0.0);
  // The counts stand in the order of the lines: homozygous dominant, heterozygous dominant,
  // homozygous recessive. The tally refers to the definition by address, so fur has to outlive it.
  const PositionTally position{&fur, 24, 51, 25};
  EXPECT_THAT(
      PositionLines(position),
      ElementsAre("Gene: Fur color", "     24 homozygous dominant (Black BB)",
                  "     51 heterozygous dominant (Black Bb)", "     25 homozygous recessive (brown bb)"));
}

TEST(PositionLines, LongestNamesAndLargeCountsAreNeverCut) {
  const GeneDefinition gene(kTrait63, kAllele31, 'A', kAllele31, 'a', 0.0);
  const PositionTally position{&gene, 1000, 1000, 1000};
  const std::vector<std::string> lines = PositionLines(position);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Gene: " + kTrait63);
  EXPECT_EQ(lines[1], "     1000 homozygous dominant (" + kAllele31 + " AA)");
  EXPECT_EQ(lines[2], "     1000 heterozygous dominant (" + kAllele31 + " Aa)");
  // Five spaces, four digits, 24 characters up to and including the parenthesis, 31 for the name
  // and 4 for " Aa)" make 68.
  EXPECT_EQ(lines[2].size(), 68u);  // one more than the 67 a line buffer of 68 holds
  EXPECT_EQ(lines[3], "     1000 homozygous recessive (" + kAllele31 + " aa)");
}

TEST(PositionLines, NegativeAndExtremeCountsAreWrittenWhole) {
  // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so the lowest value
  // cannot be written directly as an int literal.
  EXPECT_EQ(CrossoverTotalLine(-2147483647 - 1),
            "A total of -2147483648 offspring had at least one crossover gene.");
  EXPECT_EQ(CrossoverTotalLine(0), "A total of 0 offspring had at least one crossover gene.");
}

TEST(ListResults, EmptiesTheSinkThenFourLinesPerPositionAndTheTotal) {
  const auto table = MakeTable({testing::Letter("Fur", 'B', 'b'), testing::Letter("Eyes", 'E', 'e')});
  // The first child counts as Bb and Ee, the second as BB and ee, so each gene has two counts of 1
  // and one of 0. Just the first child has a crossover, which gives the total of 1.
  const Tally tally = TallyResults(table, {Child("Bb Ee", true), Child("BB ee")});
  LineList list;
  // The leftover line must be gone afterwards, as the exact comparison leaves no room for it.
  list.Append("left from an earlier experiment");
  ListResults(tally, list);
  EXPECT_THAT(list.lines, ElementsAre("Gene: Fur", "     1 homozygous dominant (Fur dominant BB)",
                                      "     1 heterozygous dominant (Fur dominant Bb)",
                                      "     0 homozygous recessive (Fur recessive bb)", "Gene: Eyes",
                                      "     0 homozygous dominant (Eyes dominant EE)",
                                      "     1 heterozygous dominant (Eyes dominant Ee)",
                                      "     1 homozygous recessive (Eyes recessive ee)", "  ", "  ",
                                      "A total of 1 offspring had at least one crossover gene."));
}

TEST(ListResults, EmptyGeneTableGivesThreeLinesWhateverTheCrossovers) {
  // Both children are marked with a crossover, yet the expected total is 0: without gene positions
  // none of them is counted.
  const Tally tally = TallyResults({}, {Child("Bb", true), Child("bb", true)});
  LineList list;
  ListResults(tally, list);
  EXPECT_THAT(list.lines, ElementsAre("  ", "  ", "A total of 0 offspring had at least one crossover gene."));
}

TEST(ListResults, NulSymbolEndsTheListingLineThere) {
  const GeneDefinition gene("Blank", "Mark", 'M', "None", '\0', 0.0);
  Tally tally;
  // Filled by hand without setting a crossover total, which therefore stays at its initial 0 in
  // the last line. The three counts differ so that a mix-up between the lines would show.
  tally.positions.push_back({&gene, 1, 2, 3});
  LineList list;
  ListResults(tally, list);
  // The cut falls at the first NUL. The heterozygous line still shows the M before it, while the
  // recessive line, whose two symbols are both NUL, ends with the space after "None".
  EXPECT_THAT(list.lines,
              ElementsAre("Gene: Blank", "     1 homozygous dominant (Mark MM)",
                          "     2 heterozygous dominant (Mark M", "     3 homozygous recessive (None ", "  ",
                          "  ", "A total of 0 offspring had at least one crossover gene."));
}

// The listing shows each value in its own encoding; the report keeps the data file's bytes.
TEST(ListResults, EachValueIsDecodedOnItsOwnWhileTheReportKeepsTheBytes) {
  // One line can mix encodings: the dominant name is valid UTF-8, but the symbol C4 beside it is a
  // lone Latin-1 byte. Decoding the line as a whole would find it invalid and spoil the name as
  // well, so the listing must convert value by value, turning C4 into C3 84.
  const GeneDefinition gene("Gr\xFCn", "Wei\xC3\x9F", '\xC4', "Rot", 'r', 0.0);
  Tally tally;
  tally.positions.push_back({&gene, 1, 2, 3});
  LineList list;
  ListResults(tally, list);
  EXPECT_THAT(list.lines,
              ElementsAre("Gene: Gr\xC3\xBCn", "     1 homozygous dominant (Wei\xC3\x9F \xC3\x84\xC3\x84)",
                          "     2 heterozygous dominant (Wei\xC3\x9F \xC3\x84r)",
                          "     3 homozygous recessive (Rot rr)", "  ", "  ",
                          "A total of 0 offspring had at least one crossover gene."));
  const std::vector<std::string> pieces = ReportPieces(tally);
  // Three header pieces, four for the gene, one empty line and the total make nine, so the gene's
  // block starts at index 3.
  ASSERT_EQ(pieces.size(), 9u);
  EXPECT_EQ(pieces[3], "Gene: Gr\xFCn\n");
  EXPECT_EQ(pieces[4], "     1 homozygous dominant (Wei\xC3\x9F \xC4\xC4)\n");
  EXPECT_EQ(pieces[5], "     2 heterozygous dominant (Wei\xC3\x9F \xC4r)\n");
}

TEST(ReportPieces, NulSymbolIsWrittenWithThePieceItsFullLength) {
  const GeneDefinition gene("Blank", "Mark", 'M', "None", '\0', 0.0);
  Tally tally;
  tally.positions.push_back({&gene, 1, 2, 3});
  const std::vector<std::string> pieces = ReportPieces(tally);
  ASSERT_EQ(pieces.size(), 9u);
  // The s suffix is needed here too: without it the expected text would end at the NUL, before the
  // parenthesis and the newline.
  EXPECT_EQ(pieces[5], "     2 heterozygous dominant (Mark M\0)\n"s);
  EXPECT_EQ(pieces[6], "     3 homozygous recessive (None \0\0)\n"s);
}

TEST(ReportPieces, EmptyGeneTableGivesHeaderEmptyLinesAndTotal) {
  const std::string report = Joined(ReportPieces(TallyResults({}, {Child("", true)})));
  EXPECT_EQ(report,
            "============================================================\n"
            "| EXPERIMENTAL RESULTS - DEMONSTRATION GENETICS SIMULATION |\n"
            "============================================================\n"
            "\n"
            "\n"
            "A total of 0 offspring had at least one crossover gene.\n");
  EXPECT_EQ(testing::SplitLines(report).size(), 6u);
}

TEST(ReportPieces, BeforeAnyExperimentEveryPositionIsNamedByItsEntryWithCountsZero) {
  const auto table = MakeTable({testing::Letter("Fur", 'B', 'b'), testing::Letter("Eyes", 'E', 'e')});
  const std::vector<std::string> pieces = ReportPieces(TallyResults(table, {}));
  // Skips the three header pieces. The counts of 0 show that a position appears even when there
  // are no offspring to count.
  EXPECT_THAT(std::vector<std::string>(pieces.begin() + 3, pieces.end()),
              ElementsAre("Gene: Fur\n", "     0 homozygous dominant (Fur dominant BB)\n",
                          "     0 heterozygous dominant (Fur dominant Bb)\n",
                          "     0 homozygous recessive (Fur recessive bb)\n", "Gene: Eyes\n",
                          "     0 homozygous dominant (Eyes dominant EE)\n",
                          "     0 heterozygous dominant (Eyes dominant Ee)\n",
                          "     0 homozygous recessive (Eyes recessive ee)\n", "\n",
                          "A total of 0 offspring had at least one crossover gene.\n"));
}

TEST(ReportPieces, LongestPieceIsWrittenWhole) {
  const GeneDefinition gene("Trait", kAllele31, 'A', "r", 'a', 0.0);
  Tally tally;
  tally.positions.push_back({&gene, 0, 1000, 0});
  const std::vector<std::string> pieces = ReportPieces(tally);
  EXPECT_EQ(pieces[5], "     1000 heterozygous dominant (" + kAllele31 + " Aa)\n");
  // The 68 characters of the longest heterozygous line in this file plus the newline.
  EXPECT_EQ(pieces[5].size(), 69u);
}

// The report's gene and total lines are the listing's lines with a newline each; the two differ only
// in the header and in what stands between the last gene block and the total.
TEST(ReportPieces, GeneAndTotalLinesEqualTheListingLines) {
  const auto table = MakeTable({testing::Letter("Fur", 'B', 'b'), testing::Letter("Eyes", 'E', 'e'),
                                testing::Letter("Tail", 'T', 't')});
  const std::vector<Offspring> offspring{Child("Bb Ee tt", true), Child("bB EE Tt"), Child("bb ?? TT", true)};
  const Tally tally = TallyResults(table, offspring);
  LineList list;
  ListResults(tally, list);
  const std::vector<std::string> report = testing::SplitLines(Joined(ReportPieces(tally)));

  // With three genes the listing has 4 * 3 + 3 = 15 lines and the report 4 * 3 + 6 = 18. Checking
  // both sizes first keeps the indexing below in range.
  ASSERT_EQ(list.lines.size(), 4 * table.size() + 3);
  ASSERT_EQ(report.size(), 4 * table.size() + 6);
  // The report has three header lines and an empty line ahead of the genes and the listing has
  // nothing there, hence the offset of 4.
  for (std::size_t i = 0; i < 4 * table.size(); ++i) EXPECT_EQ(report[4 + i], list.lines[i]);
  EXPECT_EQ(report.back(), list.lines.back());
  // A single empty line stands before the report's total, where the listing has two lines of two
  // spaces.
  EXPECT_EQ(report[report.size() - 2], "");
}

}  // namespace
}  // namespace tolvane
