#include "experiment/front_end_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/data_snapshot.h"
#include "data/data_lines.h"

namespace tolvane {
namespace {

TEST(FrontEndTexts, ASeedIsDecimalDigitsUpToTheGeneratorsLargest) {
  const struct {
    const char* text;
    std::optional<std::uint32_t> seed;
  } cases[] = {
      {"0", 0U},
      {"007", 7U},
      {"4294967295", 4294967295U},
      {"4294967296", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-0", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"1,000", std::nullopt},
      {"1.5", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSeed(c.text), c.seed) << c.text;
}

TEST(FrontEndTexts, ASeedEntrySetsItsBlanksAsideAndTellsEmptyFromInvalid) {
  EXPECT_EQ(ReadSeedEntry("").kind, SeedEntry::Kind::Empty);
  EXPECT_EQ(ReadSeedEntry(" \t ").kind, SeedEntry::Kind::Empty);
  const SeedEntry seed = ReadSeedEntry("  42 ");
  EXPECT_EQ(seed.kind, SeedEntry::Kind::Seed);
  EXPECT_EQ(seed.seed, 42U);
  EXPECT_EQ(ReadSeedEntry("4 2").kind, SeedEntry::Kind::Invalid);
  EXPECT_EQ(SeedNote("4 2"), "no seed: a seed is a whole number from 0 to 4294967295");
  EXPECT_EQ(SeedNote(" 42 "), "");
  EXPECT_EQ(SeedNote(""), "");
}

// A count is read as the window reads it (its leading whole number); the note says so wherever that is
// not the number the entry shows.
TEST(FrontEndTexts, ACountReadAsAnotherNumberSaysSo) {
  const struct {
    const char* typed;
    int count;
    const char* note;
  } cases[] = {
      {"1000", 1000, ""},
      {" 12 ", 12, ""},
      {"", 0, ""},
      {"1,000", 1, "read as 1"},
      {"12 offspring", 12, "read as 12"},
      {"1e3", 1, "read as 1"},
      {"abc", 0, "read as 0"},
      {"0012", 12, "read as 12"},
      {"-3", -3, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TypedOffspringCount(c.typed), c.count) << c.typed;
    EXPECT_EQ(ReadAsNote(c.typed), c.note) << c.typed;
  }
}

TEST(FrontEndTexts, TheLimitsAreTheOnesTheMessagesName) {
  EXPECT_TRUE(kDialogOffspring.Holds(1));
  EXPECT_TRUE(kDialogOffspring.Holds(1000));
  EXPECT_FALSE(kDialogOffspring.Holds(0));
  EXPECT_FALSE(kDialogOffspring.Holds(1001));
  EXPECT_TRUE(kCommandLineOffspring.Holds(1000000));
  EXPECT_FALSE(kCommandLineOffspring.Holds(1000001));
  EXPECT_EQ(messages::OffspringCountInvalid().text, "You must enter the number of offspring (1-1000).");
  EXPECT_EQ(messages::SeedInvalid().text, "You must enter a seed from 0 to 4294967295, or leave it empty.");
  // The page's refusal of a file too large names the limit as the snapshot that refuses it does.
  EXPECT_EQ(messages::DataFileTooLarge(kMaxDataFileSize).text,
            "Failed to open data file: it is larger than 64 MiB, the most a data file may hold.");
  std::stringbuf tooLarge(std::string((std::size_t{1} << 20) + 1, '<'));
  EXPECT_EQ(messages::DataFileTooLarge(std::size_t{1} << 20).text,
            "Failed to open data file: " + ReadToEnd(tooLarge, std::size_t{1} << 20).failure + ".");
}

// The Statistics window's boxes (and the page's, for its Export CSV): each text with its caption and
// icon, the writer's reason on a line of its own below where there is one.
TEST(FrontEndTexts, TheStatisticsBoxesSayWhatFailedAndWhy) {
  const struct {
    Message message;
    std::string text;
    std::string caption;
    MessageKind kind;
  } cases[] = {
      {messages::CsvFailure(), "Failed to write the CSV file.", "Save Failure", MessageKind::Error},
      {messages::CsvFailure("The disk is full."), "Failed to write the CSV file.\nThe disk is full.",
       "Save Failure", MessageKind::Error},
      {messages::ChartFailure("Its folder does not exist."),
       "Failed to save the chart.\nIts folder does not exist.", "Save Failure", MessageKind::Error},
      {messages::ChartNameInvalid(), "End the file name with .png or .svg to save the chart.",
       "Invalid File Name", MessageKind::Warning},
      {messages::GenePositionsInvalid("Gene position 4 is not one of the 3 gene positions."),
       "Gene position 4 is not one of the 3 gene positions.", "Invalid Gene Positions", MessageKind::Warning},
      {messages::LevelInvalid(), "The significance level must be a number between 0 and 1, such as 0.05.",
       "Invalid Significance Level", MessageKind::Warning},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.message.text, c.text);
    EXPECT_EQ(c.message.caption, c.caption) << c.text;
    EXPECT_EQ(c.message.kind, c.kind) << c.text;
  }
  // The CSV file's box is not the results report's.
  EXPECT_NE(messages::CsvFailure().text, messages::SaveFailure().text);
}

TEST(FrontEndTexts, ARefusalListsEachProblemOnItsOwnLineAsShown) {
  const Message refusal = messages::CrossRefused({"gene 1 has no name", "caf\xE9 is too long"});
  EXPECT_EQ(refusal.text,
            "These parents cannot be written as a data file:\ngene 1 has no name.\ncaf\xC3\xA9 is too long.");
  EXPECT_EQ(refusal.caption, "Data File Refused");
  EXPECT_EQ(refusal.kind, MessageKind::Warning);
  EXPECT_EQ(messages::CrossUnwritable().kind, MessageKind::Error);
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The Check Data File dialog's rows, the window's and the page's: a finding's line (none for the whole
// file), severity and message in the check's order; one row that says so where there is no finding.
TEST(FrontEndTexts, TheChecksRowsListEachFindingOrSayThereIsNone) {
  EXPECT_EQ(FindingRows({}), (std::vector<std::vector<std::string>>{{"", "", "No findings"}}));
  const std::vector<Finding> findings = {{0, Severity::Warning, "header-missing", "no species"},
                                         {29, Severity::Error, "unknown-tag", "unknown tag <GENES>"}};
  EXPECT_EQ(FindingRows(findings),
            (std::vector<std::vector<std::string>>{{"", "warning", "no species"},
                                                   {"29", "error", "unknown tag <GENES>"}}));
}

// A download takes the typed name without its folders, whichever separator they use.
TEST(FrontEndTexts, ADownloadIsNamedByWhatFollowsTheLastFolder) {
  const struct {
    const char* typed;
    const char* name;
  } cases[] = {
      {"report.txt", "report.txt"},
      {"out/report.txt", "report.txt"},
      {"C:\\class\\f2.txt", "f2.txt"},
      {"a\\b/c d.txt", "c d.txt"},
      {"folder/", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DownloadName(c.typed), c.name) << c.typed;
}

// The page's status lines name the file as its messages show it (a name that is not UTF-8 read as
// Latin-1).
TEST(FrontEndTexts, ThePagesStatusLinesNameTheFileAsShown) {
  EXPECT_EQ(ChosenText("pea.txt"), "Chosen: pea.txt");
  EXPECT_EQ(LoadedText("caf\xE9.txt"), "Data file caf\xC3\xA9.txt loaded.");
  EXPECT_EQ(BredText(10), "Experimental Results: 10 offspring bred.");
  EXPECT_EQ(VersionLine(), "Version " TOLVANE_VERSION);
}

// Bytes that are plainly no data file hold none of its tags; a data file, however broken, holds some.
TEST(FrontEndTexts, BytesWithNoTagOfADataFileArePlainlyNoDataFile) {
  const struct {
    std::string bytes;
    bool dataFile;
  } cases[] = {
      {"", false},
      {"Dear class,\nthe peas are in the greenhouse.\n", false},
      {"#include <stdio.h>\nint main(void) { return 0; }\n", false},
      {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
      {"<!-- <GENE> in a comment only -->\n", false},
      {"<GENE\n", false},
      {"<GENE>\n", true},
      {"  <PARENT>  \r\n", true},
      {"<GENUS>\nPisum\n", true},
      {FileBytes(TOLVANE_EXAMPLES_DIR "/garden_pea.txt"), true},
  };
  for (const auto& c : cases) EXPECT_EQ(HoldsADataFileTag(c.bytes), c.dataFile) << c.bytes;
}

}  // namespace
}  // namespace tolvane
