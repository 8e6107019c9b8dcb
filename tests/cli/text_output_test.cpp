/*
 * Compares the text that WriteText streams for an ExperimentSummary, and the lines that
 * OffspringLine and StatisticsLines return, with literal strings. A summary pairs a loaded
 * experiment with a bred one or std::nullopt, and Text turns it into a string. Expected output is
 * mostly built on kLoadedText and kResultsText, so a change of wording there shows in several
 * tests at once.
 */
#include "cli/text_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/statistics_output.h"
#include "cli_test_support.h"

namespace tolvane::cli {
namespace {

using testing::SmallBreeding;
using testing::SmallExpectation;
using testing::SmallLoad;
using testing::SmallOffspring;

std::string Text(const ExperimentSummary& summary) {
  std::ostringstream out;
  WriteText(summary, out);
  return out.str();
}

const std::string kLoadedText =
    "Genus-Species: Pisum sativum\n"
    "Common Name: Garden pea\n"
    "# Chromosomes: 1\n"
    "\n"
    "Genes/Chromosomes Included in Study\n"
    "Chromosome 1\n"
    "    Trait Name: Seed shape\n"
    "\n"
    "Parent 1 Genotype\n"
    "Ss - Heterozygous Dominant - Seed shape = Smooth\n"
    "\n"
    "Parent 2 Genotype\n"
    "ss - Homozygous Recessive - Seed shape = Wrinkled\n";

// Stops after the first gene's class lines because the line of expectations, where there is one,
// goes between them and the next gene.
const std::string kResultsText =
    "\n"
    "Experimental Results\n"
    "Gene: Seed shape\n"
    "     0 homozygous dominant (Smooth SS)\n"
    "     3 heterozygous dominant (Smooth Ss)\n"
    "     1 homozygous recessive (Wrinkled ss)\n";

TEST(TextOutputTest, ALoadIsItsHeadingsAndListings) {
  EXPECT_EQ(Text({SmallLoad(), std::nullopt}), kLoadedText);
}

// A listing's line goes out as a terminal may show it even where it holds a line feed of its own: the
// line stays one line, its controls escaped, a tab kept; a listing without a control goes out as it is.
TEST(TextOutputTest, AListingLineWithAControlIsEscapedAndStaysOneLine) {
  LoadedExperiment loaded = SmallLoad();
  loaded.geneListing = {"Chromosome 1", "a\nb", "", "c\x1B[2J\td"};
  // These two bytes are the UTF-8 form of U+0085, a C1 control: the output holds one escape for
  // the character, not one for each byte.
  loaded.parent1Listing = {"Ss - \xC2\x85"};
  const std::string text = Text({loaded, std::nullopt});
  EXPECT_NE(
      text.find("Study\nChromosome 1\na\\x0Ab\n\nc\\x1B[2J\td\n\nParent 1 Genotype\nSs - \\x85\n\nParent 2"),
      std::string::npos)
      << text;
  EXPECT_NE(text.find("Parent 2 Genotype\nss - Homozygous Recessive - Seed shape = Wrinkled\n"),
            std::string::npos);
}

TEST(TextOutputTest, BreedingAddsTheResultsListingUnderItsHeading) {
  const std::string text = Text({SmallLoad(), SmallBreeding()});
  EXPECT_EQ(text, kLoadedText + kResultsText +
                      "Gene: Seed color\n"
                      "     4 homozygous dominant (Yellow YY)\n"
                      "     0 heterozygous dominant (Yellow Yy)\n"
                      "     0 homozygous recessive (Green yy)\n"
                      "  \n"
                      "  \n"
                      "A total of 1 offspring had at least one crossover gene.\n");
}

TEST(TextOutputTest, ExpectationsFollowEachPositionsClassLinesAndTheTotal) {
  BredExperiment bred = SmallBreeding();
  bred.expected = SmallExpectation();
  const std::string text = Text({SmallLoad(), bred});
  // Seed shape has 0, 3 and 1 observed against 0, 2 and 2 expected: 1/2 + 1/2 = 1.000. The class
  // expected 0 times adds nothing, which leaves two classes and df 1. Seed color has one class
  // with an expectation, hence df 0.
  EXPECT_EQ(text, kLoadedText + kResultsText +
                      "     expected 0.00 / 2.00 / 2.00 - chi-square 1.000, df 1, p-value 0.3173\n"
                      "Gene: Seed color\n"
                      "     4 homozygous dominant (Yellow YY)\n"
                      "     0 heterozygous dominant (Yellow Yy)\n"
                      "     0 homozygous recessive (Green yy)\n"
                      "     expected 4.00 / 0.00 / 0.00 - chi-square 0.000, df 0, p-value 1.0000\n"
                      "  \n"
                      "  \n"
                      "A total of 1 offspring had at least one crossover gene.\n"
                      "Expected: 0.50 offspring with at least one crossover gene.\n");
}

TEST(TextOutputTest, GenotypesAreAnOffspringSectionOfOneNumberedLineEach) {
  const OffspringList offspring = SmallOffspring();
  BredExperiment bred = SmallBreeding();
  // Only a pointer is stored, so the list must outlive the call of Text.
  bred.offspring = &offspring;
  const std::string text = Text({SmallLoad(), bred});
  const std::string section = "\nOffspring\n1  Ss YY\n2  Ss YY  (crossover)\n3  ss YY\n4  Ss YY\n";
  // On a shorter text the subtraction below would wrap around and substr would throw.
  ASSERT_GE(text.size(), section.size());
  EXPECT_EQ(text.substr(text.size() - section.size()), section);
}

TEST(TextOutputTest, AnOffspringLineEndsAtAnEmbeddedNul) {
  // The length 5 keeps the NUL and the YY after it; built from the literal alone, the string would
  // already end at "Ss" and the test would prove nothing.
  EXPECT_EQ(OffspringLine({false, std::string("Ss\0YY", 5)}), "Ss");
}

// The joint table's title and classes are joined as the window, the page and the CSV join them: an
// allele name that shows empty (a value that begins with NUL) adds no separator before the next.
TEST(StatisticsLinesTest, JointClassesAreJoinedAsEveryFrontEndJoinsThem) {
  StatisticsReport report;
  report.phenotypes = true;
  JointStatistics joint;
  joint.positions = {0, 1};
  joint.traits = {"", "Seed color"};
  joint.classes = {{{"", "Yellow"}, 3, 3.0}, {{"", "Green"}, 1, 1.0}};
  report.statistics.joint = joint;
  const std::vector<std::string> lines = StatisticsLines(report);
  EXPECT_NE(std::find(lines.begin(), lines.end(), JointTitle(joint)), lines.end());
  // The line above would still pass if JointTitle and the listing changed together; this literal
  // pins the title itself, with no separator before its only visible trait.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Joint phenotypes: Seed color"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "     Yellow: 3 observed, 3.00 expected"), lines.end());
}

}  // namespace
}  // namespace tolvane::cli
