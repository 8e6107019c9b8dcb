/*
 * Drives the simulation dialog through its controls and compares what the controls, the message
 * boxes and the shared Simulation::Instance() hold afterwards. A typical test loads a data file,
 * enters an offspring count to breed, and may then save a report; each step builds on the one
 * before, so a run without a load is itself a case. Boxes are answered and recorded by the
 * fixture's messages object, which tests clear between rounds to tell one round's boxes from the
 * next. Loads that end the process run in a child process, where the evidence is its exit code and
 * error output.
 */
#include "ui/tolvane_dlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/line_sink.h"
#include "experiment/simulation.h"
#include "ui/tolvane_dlg_fixture.h"

namespace tolvane::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using toolkit::MessageAnswer;
using toolkit::MessageButtons;
using toolkit::MessageIcon;

const Lines kGardenPeaGenes = {
    "Chromosome 1",
    "    Trait Name: Seed shape",
    "        Dominant Name: Smooth (S)",
    "        Recessive Name: Wrinkled (s)",
    "        Chance of crossover: 2.50",
    "    Trait Name: Seed color",
    "        Dominant Name: Yellow (Y)",
    "        Recessive Name: Green (y)",
    "        Chance of crossover: 0.00",
    "Chromosome 2",
    "    Trait Name: Flower color",
    "        Dominant Name: Purple (P)",
    "        Recessive Name: White (p)",
    "        Chance of crossover: 10.00",
};
const Lines kGardenPeaParent1 = {
    "Ss - Heterozygous Dominant - Seed shape = Smooth",
    "Yy - Heterozygous Dominant - Seed color = Yellow",
    "Pp - Heterozygous Dominant - Flower color = Purple",
};
const Lines kGardenPeaParent2 = {
    "Ss - Heterozygous Dominant - Seed shape = Smooth",
    "Yy - Heterozygous Dominant - Seed color = Yellow",
    "pp - Homozygous Recessive - Flower color = White",
};

std::string Contents(const fs::path& file) {
  // Binary mode keeps the bytes as they stand, which the report comparisons need. A file that
  // cannot be opened gives an empty string, not an error.
  std::ifstream stream(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

void WriteFile(const fs::path& file, const std::string& contents) {
  std::ofstream(file, std::ios::binary) << contents;
}

// The counts of the results listing's class lines, in listing order.
std::vector<int> ClassCounts(const Lines& results) {
  std::vector<int> counts;
  for (const std::string& line : results) {
    // A class line is one that starts with five spaces: rfind with position 0 tests just the start
    // of the line. stoi skips those spaces and stops after the number, so "     0 homozygous
    // recessive (...)" gives 0. A line so indented but without a number would throw.
    if (line.rfind("     ", 0) == 0) {
      counts.push_back(std::stoi(line));
    }
  }
  return counts;
}

// --- Initialize Simulation -------------------------------------------------------------------------

TEST_F(TolvaneDlgTest, TheGardenPeaListsItsOrganismGenesAndBothParents) {
  Load(kGardenPea);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Text(kScientificNameEdit), "Pisum sativum");
  EXPECT_EQ(Text(kCommonNameEdit), "Garden pea");
  EXPECT_EQ(Text(kChromosomeCountEdit), "2");
  EXPECT_EQ(ListLines(kGeneList), kGardenPeaGenes);
  EXPECT_EQ(ListLines(kParent1List), kGardenPeaParent1);
  EXPECT_EQ(ListLines(kParent2List), kGardenPeaParent2);
  EXPECT_TRUE(ListLines(kResultsList).empty());
  EXPECT_EQ(Text(kOffspringCountEdit), "");
  EXPECT_EQ(Text(kOutputFileEdit), "");
}

TEST_F(TolvaneDlgTest, ASecondInitializeListsTheNewlyNamedFileAfresh) {
  Load(kGardenPea);
  // Fills the results before the second load, so that the empty list checked below means they were
  // removed and not that none were made.
  Run("20");
  const Lines earlierResults = ListLines(kResultsList);
  Load(Fixture("ui_fruit_fly.txt"));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Text(kScientificNameEdit), "Drosophila melanogaster");
  EXPECT_EQ(Text(kCommonNameEdit), "Fruit fly");
  EXPECT_EQ(Text(kChromosomeCountEdit), "1");
  EXPECT_EQ(ListLines(kGeneList), (Lines{
                                      "Chromosome 1",
                                      "    Trait Name: Wing shape",
                                      "        Dominant Name: Normal (W)",
                                      "        Recessive Name: Vestigial (w)",
                                      "        Chance of crossover: 5.00",
                                      "    Trait Name: Eye color",
                                      "        Dominant Name: Red (R)",
                                      "        Recessive Name: White (r)",
                                      "        Chance of crossover: 12.25",
                                  }));
  EXPECT_EQ(ListLines(kParent1List), (Lines{"WW - Homozygous Dominant - Wing shape = Normal",
                                            "RR - Homozygous Dominant - Eye color = Red"}));
  // Strand 1 carries r, strand 2 R: the upper-case allele stands first.
  EXPECT_EQ(ListLines(kParent2List), (Lines{"ww - Homozygous Recessive - Wing shape = Vestigial",
                                            "Rr - Heterozygous Dominant - Eye color = Red"}));
  EXPECT_FALSE(earlierResults.empty());
  EXPECT_TRUE(ListLines(kResultsList).empty());  // the results were the garden pea's

  Run("10");
  const Lines results = ListLines(kResultsList);
  // A listing takes four lines for each gene, its heading and three classes, and three more at the
  // end: 4 * 2 + 3 = 11. The second gene's heading is therefore at index 4.
  ASSERT_EQ(results.size(), 4u * 2 + 3);
  EXPECT_EQ(results[0], "Gene: Wing shape");
  EXPECT_EQ(results[4], "Gene: Eye color");
}

TEST_F(TolvaneDlgTest, ALoadEmptiesTheResultsAndKeepsTheCountAndReportName) {
  QTemporaryDir scratch;
  Load(kGardenPea);
  Run("20");
  ASSERT_EQ(ListLines(kResultsList).size(), 15u);
  const std::string reportName = scratch.path().toStdString() + "/fly report.txt";
  Type(kOutputFileEdit, reportName);
  // The same file comes first: even reloading the organism already shown drops its results. The
  // fruit fly comes last because the report saved below must be about it.
  for (const std::string& file : {kGardenPea, Fixture("ui_fruit_fly.txt")}) {
    Load(file);
    EXPECT_TRUE(ListLines(kResultsList).empty()) << file;
    EXPECT_EQ(Text(kOffspringCountEdit), "20") << file;
    EXPECT_EQ(Text(kOutputFileEdit), reportName) << file;
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(fs::exists(reportName));

  // What Save Results writes belongs to the organism shown, not to the earlier offspring.
  Press(kSaveResultsButton);
  ASSERT_TRUE(messages.shown.empty());
  const std::string report = Contents(reportName);
  EXPECT_NE(report.find("Gene: Wing shape"), std::string::npos);
  EXPECT_EQ(report.find("Seed shape"), std::string::npos);
}

TEST_F(TolvaneDlgTest, EngineTextsShowAsUtf8WhereValidAndAsLatin1Otherwise) {
  Load(Fixture("ui_mixed_encodings.txt"));
  // A hex escape takes in every hex digit after it, so the letter that follows one here must not
  // be a to f. A name where it is needs its literal split after the escape.
  EXPECT_EQ(Text(kCommonNameEdit), "Erbse gr\xC3\xBCn");                     // Latin-1 in the file
  EXPECT_EQ(ListLines(kGeneList)[1], "    Trait Name: Bl\xC3\xBCtenfarbe");  // UTF-8 in the file
  EXPECT_EQ(ListLines(kGeneList)[3], "        Recessive Name: Wei\xC3\x9F (p)");
  EXPECT_EQ(ListLines(kParent1List), (Lines{"pp - Homozygous Recessive - Bl\xC3\xBCtenfarbe = Wei\xC3\x9F"}));
}

// A UTF-8 trait name longer than its field keeps its whole letters; a Latin-1 allele name on the same
// line leaves it UTF-8.
TEST_F(TolvaneDlgTest, ALongUtf8NameIsCutAtALetterAndEachValueKeepsItsEncoding) {
  // Fourteen letters of two bytes and two spaces make 30 bytes, and the text ends on a letter's
  // second byte. One byte less would leave half a letter.
  const std::string trait =
      "\xD0\xA4\xD0\xBE\xD1\x80\xD0\xBC\xD0\xB0 \xD1\x81\xD0\xB5\xD0\xBC\xD0\xB5"
      "\xD0\xBD\xD0\xB8 \xD0\xB3\xD0\xBE\xD1\x80";
  Load(Fixture("cli_long_utf8_names.txt"));
  EXPECT_EQ(Text(kScientificNameEdit), "P\xC3\xADsum sat\xC3\xADvum");  // a UTF-8 genus, a Latin-1 species
  EXPECT_EQ(ListLines(kGeneList)[1], "    Trait Name: " + trait);
  EXPECT_EQ(ListLines(kParent1List), (Lines{"Gg - Heterozygous Dominant - " + trait + " = Gr\xC3\xBCn"}));
  Run("8");
  const Lines results = ListLines(kResultsList);
  ASSERT_EQ(results.size(), 7u);
  EXPECT_EQ(results[0], "Gene: " + trait);
  // The count is compared too, so the fixture's cross must give no gg among the eight offspring.
  EXPECT_EQ(results[3], "     0 homozygous recessive (Wei\xC3\x9F gg)");
}

TEST_F(TolvaneDlgTest, ADataFileNameIsTakenWholeHoweverLong) {
  QTemporaryDir scratch;
  const fs::path longName = fs::path(scratch.path().toStdString()) / (std::string(120, 'p') + ".txt");
  fs::copy_file(Fixture("ui_fruit_fly.txt"), longName);
  // A decoy under a shorter name in the same folder: a name cut to it would open text that is no
  // data file, and the fruit fly would not be listed.
  WriteFile(fs::path(scratch.path().toStdString()) / std::string(62, 'p'), "not a data file\n");
  Load(longName.string());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Text(kScientificNameEdit), "Drosophila melanogaster");
}

TEST_F(TolvaneDlgTest, ADataFileNameReachesTheFileSystemInItsEncoding) {
  QTemporaryDir scratch;
  const QString name = scratch.path() + QStringLiteral("/Erbsen gr\u00FCn.txt");
  // encodeName gives the bytes Qt uses for this name on disk, so the copy lies where the dialog
  // should look whatever the locale's encoding is.
  fs::copy_file(kGardenPea, QFile::encodeName(name).toStdString());
  Edit(kDataFileEdit)->setText(name);
  Press(kInitializeSimulationButton);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Text(kScientificNameEdit), "Pisum sativum");
}

// Runs inside the child process of EXPECT_EXIT, so what it observes must leave by the error
// stream, the output the death test matches. The presenter is replaced by one that prints the box
// and answers Ok at once, without a window to wait for. "still running" is printed when the click
// returns, that is, when the load did not end the process.
void FailToLoad(CTolvaneDlg& dialog, const std::string& name) {
  toolkit::SetMessagePresenter([](QWidget*, const toolkit::Message& message) {
    // kDataFileFailure spells out this format; a change to the separator or the words must be made
    // in both. The icon reads as "warning" for whatever is not Error, the buttons as "yes-no" for
    // whatever is not Ok.
    std::cerr << message.caption << " :: " << message.text
              << " :: " << (message.icon == MessageIcon::Error ? "error" : "warning")
              << " :: " << (message.buttons == MessageButtons::Ok ? "ok" : "yes-no") << std::endl;
    return MessageAnswer::Ok;
  });
  qobject_cast<QLineEdit*>(dialog.Control(kDataFileEdit))->setText(QString::fromStdString(name));
  qobject_cast<QPushButton*>(dialog.Control(kInitializeSimulationButton))->click();
  std::cerr << "still running" << std::endl;
}

const char kDataFileFailure[] =
    "Data File Failure :: Failed to open data file.  Application terminating. :: error :: ok\n";

TEST_F(TolvaneDlgTest, ADataFileThatCannotBeOpenedEndsTheProcessWithExitCodeZero) {
  using ::testing::AllOf;
  using ::testing::HasSubstr;
  using ::testing::Not;
  // Both halves are needed: the box was shown with these exact words, and the click did not come
  // back. Exit code 0 alone would say neither.
  const auto boxThenEnd = AllOf(HasSubstr(kDataFileFailure), Not(HasSubstr("still running")));
  EXPECT_EXIT(FailToLoad(dialog, "no such folder/no such file.txt"), ::testing::ExitedWithCode(0),
              boxThenEnd);
  // An empty name takes the same way out as a file that is not there; Save Results, by contrast,
  // answers an empty name with a warning.
  EXPECT_EXIT(FailToLoad(dialog, ""), ::testing::ExitedWithCode(0), boxThenEnd);
}

// A file beyond the reader's size limit counts as one that cannot be opened: the same box, the same end.
TEST_F(TolvaneDlgTest, ADataFileBeyondTheSizeLimitShowsTheFailureBox) {
  QTemporaryDir scratch;
  const std::string big = scratch.path().toStdString() + "/big.txt";
  { std::ofstream create(big); }
  // 64 << 20 is 67,108,864 bytes, and one more puts the file just over. resize_file needs a file
  // to work on, hence the empty one created first; it then sets the length without the test
  // writing that much.
  std::filesystem::resize_file(big, (std::uintmax_t{64} << 20) + 1);
  EXPECT_EXIT(FailToLoad(dialog, big), ::testing::ExitedWithCode(0),
              ::testing::AllOf(::testing::HasSubstr(kDataFileFailure),
                               ::testing::Not(::testing::HasSubstr("still running"))));
}

// A FIFO is read once, until its writer closes it, and lists as the regular file does.
TEST_F(TolvaneDlgTest, AFifoDataFileLoadsWholeOnceItsWriterCloses) {
  QTemporaryDir scratch;
  const std::string fifo = scratch.path().toStdString() + "/pea.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ifstream example(kGardenPea, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(example), {}};
  // Opening a FIFO waits for the other end, so the writer needs a thread of its own while the
  // dialog reads on this one. The stream is closed at the end of the statement, which gives the
  // reader its end of file. A second opening by the reader would wait for a writer that is gone.
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << bytes; });
  Load(fifo);
  // Joined before the checks: a std::thread destroyed while still joinable ends the whole test
  // program.
  writer.join();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Text(kScientificNameEdit), "Pisum sativum");
  EXPECT_EQ(ListLines(kGeneList), kGardenPeaGenes);
  EXPECT_EQ(ListLines(kParent1List), kGardenPeaParent1);
  EXPECT_EQ(ListLines(kParent2List), kGardenPeaParent2);
}

TEST_F(TolvaneDlgTest, AFolderNamedAsTheDataFileDoesNotBringTheProgramDown) {
  // Whether a folder counts as a file that cannot be opened or as one that holds nothing is the
  // reader's to say; either way the program goes on or ends as it should, with exit code 0.
  EXPECT_EXIT(
      {
        FailToLoad(dialog, TOLVANE_FIXTURES_DIR);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      ::testing::AnyOf(::testing::HasSubstr(kDataFileFailure), ::testing::HasSubstr("still running")));
}

// --- Run Experiment --------------------------------------------------------------------------------

TEST_F(TolvaneDlgTest, OffspringCountsOutsideOneToAThousandAreRefused) {
  Load(kGardenPea);
  // Two offspring and 15 lines (4 * 3 + 3) are the state that each refused count must leave as it
  // was.
  Run("2");
  const Lines earlierResults = ListLines(kResultsList);
  ASSERT_EQ(earlierResults.size(), 15u);
  const char* refused[] = {
      "0",
      "-5",
      "",
      "abc",
      "1001",
      "-0",
      "99999999999999999999",  // beyond any integer type
      "2147483648",            // one more than the largest int
      "4294967297",            // 2^32 + 1: a number cut to 32 bits would read as 1
      "-2147483649",
  };
  for (const char* text : refused) {
    messages.shown.clear();
    Run(text);
    ASSERT_EQ(messages.shown.size(), 1u) << '"' << text << '"';
    EXPECT_EQ(messages.shown[0].text, "You must enter the number of offspring (1-1000).");
    EXPECT_EQ(messages.shown[0].caption, "Invalid Offspring Count");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    // The offspring are checked apart from the list: a refusal that came after breeding would
    // leave the list right and the simulation changed.
    EXPECT_EQ(Simulation::Instance().offspring.size(), 2u) << '"' << text << '"';
    EXPECT_EQ(ListLines(kResultsList), earlierResults) << '"' << text << '"';
  }
}

TEST_F(TolvaneDlgTest, OffspringCountsReadLikeAtoi) {
  Load(kGardenPea);
  // Leading blanks and a plus sign are skipped, and reading stops at the first character that is
  // no digit: "12abc" gives 12 and "\t5 offspring" gives 5. A leading zero does not mean octal, so
  // "0030" is 30 and not 24. 1 and 1000 are the ends of the range.
  const std::pair<const char*, std::size_t> accepted[] = {
      {"1", 1}, {"1000", 1000}, {"  12", 12}, {"12abc", 12}, {"+7", 7}, {"0030", 30}, {"\t5 offspring", 5},
  };
  for (const auto& [text, count] : accepted) {
    Run(text);
    EXPECT_TRUE(messages.shown.empty()) << '"' << text << '"';
    EXPECT_EQ(Simulation::Instance().offspring.size(), count) << '"' << text << '"';
    EXPECT_EQ(ListLines(kResultsList).size(), 15u) << '"' << text << '"';
  }
}

TEST_F(TolvaneDlgTest, EachRunReplacesTheResultsWithThoseOfItsOwnOffspring) {
  Load(kGardenPea);
  // The counts go up and then down to 1, so offspring kept from an earlier run would show as too
  // large a sum.
  for (int count : {5, 7, 1}) {
    Run(std::to_string(count));
    LineList expected;
    Simulation::Instance().ShowResults(expected);
    const Lines results = ListLines(kResultsList);
    // Equality with the simulation's own listing shows the box is filled whole and in order; the
    // checks after it pin the layout itself, which this comparison alone would not.
    EXPECT_EQ(results, expected.lines);
    ASSERT_EQ(results.size(), 15u);
    EXPECT_EQ(results[0], "Gene: Seed shape");
    EXPECT_EQ(results[14].rfind("A total of ", 0), 0u);
    const std::vector<int> counts = ClassCounts(results);
    ASSERT_EQ(counts.size(), 9u);
    for (std::size_t gene = 0; gene < 3; ++gene) {
      // An offspring falls into one of a gene's three classes, so they add up to the run's count.
      // Gene 1, for instance, has counts[3] to counts[5].
      EXPECT_EQ(counts[3 * gene] + counts[3 * gene + 1] + counts[3 * gene + 2], count) << "gene " << gene;
    }
  }
}

TEST_F(TolvaneDlgTest, RunningBeforeALoadBreedsNothingAndSaysSo) {
  // 10 is a valid count, so the refusal is about the load. The test relies on the fixture starting
  // with nothing loaded, since the simulation is one instance shared through Instance().
  Run("10");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "You must initialize the simulation before running an experiment.");
  EXPECT_EQ(messages.shown[0].caption, "Simulation Not Initialized");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
  EXPECT_TRUE(Simulation::Instance().offspring.empty());
  EXPECT_TRUE(ListLines(kResultsList).empty());
}

TEST_F(TolvaneDlgTest, ParentsThatCannotBeBredBreedNothingAndSaySo) {
  Load(Fixture("ui_mismatched_parents.txt"));
  // The load itself raises no box and lists both parents as the file has them, two genes against
  // one. The mismatch is reported when breeding is tried.
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(ListLines(kParent1List).size(), 2u);
  EXPECT_EQ(ListLines(kParent2List), (Lines{"Ss - Heterozygous Dominant - Seed shape = Smooth"}));
  Run("10");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The parents' chromosomes do not match. Check the data file.");
  EXPECT_EQ(messages.shown[0].caption, "Invalid Parents");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(Simulation::Instance().offspring.empty());
  EXPECT_TRUE(ListLines(kResultsList).empty());
}

// --- Save Results ----------------------------------------------------------------------------------

class SaveResultsTest : public TolvaneDlgTest {
 protected:
  // Leaves the tests in this class with the garden pea, 25 offspring and no box shown. The base
  // SetUp has to be called because this one replaces it. A failed ASSERT here keeps the test body
  // from running on a half-prepared dialog.
  void SetUp() override {
    TolvaneDlgTest::SetUp();
    ASSERT_TRUE(scratch.isValid());
    Load(kGardenPea);
    Run("25");
    ASSERT_TRUE(messages.shown.empty());
  }

  fs::path InScratch(const std::string& name) const { return fs::path(scratch.path().toStdString()) / name; }

  // The report the simulation writes for its current offspring.
  std::string ExpectedReport() {
    // Written by the simulation itself, then removed so that the scratch folder holds just what
    // the dialog saved. Call it while the offspring of interest are still the current ones.
    const fs::path reference = InScratch("reference report");
    EXPECT_TRUE(Simulation::Instance().WriteResults(reference.string()));
    const std::string report = Contents(reference);
    fs::remove(reference);
    return report;
  }

  void Save(const fs::path& name) {
    Type(kOutputFileEdit, name.string());
    Press(kSaveResultsButton);
  }

  void ExpectOverwriteQuestion() {
    // ASSERT leaves just this helper, not the calling test, and keeps shown[0] from being read in
    // an empty list. Later boxes are the caller's to check.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown[0].text, "File already exists. OK to overwrite?");
    EXPECT_EQ(messages.shown[0].caption, "File Exists");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
  }

  QTemporaryDir scratch;
};

TEST_F(SaveResultsTest, ANewNameIsWrittenWithoutAWord) {
  const fs::path report = InScratch("pea report.txt");
  Save(report);
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_TRUE(fs::exists(report));
  EXPECT_EQ(Contents(report), ExpectedReport());
}

TEST_F(SaveResultsTest, AnEmptyNameWritesNothingAndSaysSo) {
  Save("");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "You must enter a file name for saving data.");
  EXPECT_EQ(messages.shown[0].caption, "Invalid File Name");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(fs::is_empty(scratch.path().toStdString()));
}

TEST_F(SaveResultsTest, AnExistingFileIsReplacedOnlyWhenTheAnswerIsYes) {
  const fs::path report = InScratch("report.txt");
  WriteFile(report, "an earlier report\n");

  messages.Answer(MessageAnswer::No);
  Save(report);
  ExpectOverwriteQuestion();
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(Contents(report), "an earlier report\n");

  // Without this, shown[0] would still be the first question, and the second could go unasked
  // unnoticed.
  messages.shown.clear();
  messages.Answer(MessageAnswer::Yes);
  Save(report);
  ExpectOverwriteQuestion();
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(Contents(report), ExpectedReport());
}

TEST_F(SaveResultsTest, AFileThatCannotBeReadStillCountsAsExisting) {
  // A link that leads nowhere cannot be opened, yet saving would replace it.
  const fs::path link = InScratch("dangling.txt");
  // A check that follows links, as fs::exists does, finds nothing here, so the question shows that
  // the link itself is looked at.
  fs::create_symlink(InScratch("nowhere/report.txt"), link);
  messages.Answer(MessageAnswer::No);
  Save(link);
  ExpectOverwriteQuestion();
  EXPECT_TRUE(fs::is_symlink(link));

  if (geteuid() != 0) {  // permissions do not hold back the superuser
    const fs::path locked = InScratch("locked.txt");
    WriteFile(locked, "private\n");
    fs::permissions(locked, fs::perms::none);
    messages.shown.clear();
    messages.Answer(MessageAnswer::No);
    Save(locked);
    ExpectOverwriteQuestion();
    // Given back before reading, or Contents would return an empty string for a file that is in
    // fact untouched.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(Contents(locked), "private\n");
  }
}

TEST_F(SaveResultsTest, AReportThatCannotBeWrittenSaysSo) {
  const fs::path nowhere = InScratch("no such folder/report.txt");
  Save(nowhere);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Failed to write the results file.\nIts folder does not exist.");
  EXPECT_EQ(messages.shown[0].caption, "Save Failure");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
  EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

TEST_F(SaveResultsTest, AFolderOfThatNameIsAskedAboutAndCannotBeWritten) {
  const fs::path folder = InScratch("results");
  fs::create_directory(folder);
  messages.Answer(MessageAnswer::Yes);
  Save(folder);
  ExpectOverwriteQuestion();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"File Exists", "Save Failure"}));
  EXPECT_TRUE(fs::is_directory(folder));
}

// What must not be replaced by the report, said yes to, fails with the box and is left as it was.
TEST_F(SaveResultsTest, TheDataFileAndAFifoWithoutAReaderAreRefused) {
  const fs::path data = InScratch("pea.txt");
  fs::copy_file(kGardenPea, data);
  Load(data.string());
  const std::string dataBytes = Contents(data);
  const fs::path fifo = InScratch("report.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The data file is named twice, the second time with "./", so comparing the typed text would not
  // be enough to recognise it. Opening a FIFO for writing without a reader would wait for one, so
  // the loop reaching its end is part of what is checked.
  for (const fs::path& name : {data, InScratch("./pea.txt"), fifo}) {
    messages.shown.clear();
    messages.Answer(MessageAnswer::Yes);
    Save(name);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"File Exists", "Save Failure"})) << name;
  }
  EXPECT_EQ(Contents(data), dataBytes);
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// Save Results writes as tolvane-cli -o does: a link's target is replaced and the link stays, a file with
// two names is written for both, and a loop of links is refused with the box and left as it was.
TEST_F(SaveResultsTest, LinksAndHardLinksAreWrittenThroughAndALoopIsRefused) {
  const std::string report = ExpectedReport();
  fs::create_directory(InScratch("elsewhere"));
  WriteFile(InScratch("elsewhere/target.txt"), "earlier\n");
  // A relative target is resolved from the folder that holds the link, not from the working
  // directory. The loop below works the same way, and its first half can be made before the second
  // exists.
  fs::create_symlink("elsewhere/target.txt", InScratch("link.txt"));
  WriteFile(InScratch("one.txt"), "earlier\n");
  fs::create_hard_link(InScratch("one.txt"), InScratch("two.txt"));
  fs::create_symlink("loop-b.txt", InScratch("loop-a.txt"));
  fs::create_symlink("loop-a.txt", InScratch("loop-b.txt"));
  struct Case {
    const char* name;
    std::vector<std::string> captions;
  };
  for (const Case& c : {Case{"link.txt", {"File Exists"}}, Case{"two.txt", {"File Exists"}},
                        Case{"loop-a.txt", {"File Exists", "Save Failure"}}}) {
    messages.shown.clear();
    messages.Answer(MessageAnswer::Yes);
    Save(InScratch(c.name));
    EXPECT_EQ(Captions(), c.captions) << c.name;
  }
  EXPECT_TRUE(fs::is_symlink(InScratch("link.txt")));
  EXPECT_EQ(Contents(InScratch("elsewhere/target.txt")), report);
  // Saved as two.txt and read as one.txt: a new file put in place of two.txt would leave "earlier"
  // here and a link count of 1.
  EXPECT_EQ(Contents(InScratch("one.txt")), report);
  EXPECT_EQ(fs::hard_link_count(InScratch("one.txt")), 2u);
  EXPECT_EQ(fs::read_symlink(InScratch("loop-a.txt")), "loop-b.txt");
  EXPECT_EQ(fs::read_symlink(InScratch("loop-b.txt")), "loop-a.txt");
}

TEST_F(SaveResultsTest, AReportNameIsTakenWholeAndInTheFileSystemsEncoding) {
  // 204 characters, within the 255 bytes common file systems allow for a name, so a failure would
  // be the program's. The check for 126 letters catches a name cut short.
  const std::string longName = std::string(200, 'r') + ".txt";
  Save(InScratch(longName));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(fs::exists(InScratch(longName)));
  EXPECT_FALSE(fs::exists(InScratch(std::string(126, 'r'))));

  const QString typed = scratch.path() + QStringLiteral("/Ergebnis gr\u00FCn.txt");
  Edit(kOutputFileEdit)->setText(typed);
  Press(kSaveResultsButton);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(fs::exists(QFile::encodeName(typed).toStdString()));
}

// --- Keys and focus --------------------------------------------------------------------------------

TEST_F(TolvaneDlgTest, EnterInTheDataFileBoxEndsTheDialogInsteadOfLoading) {
  Type(kDataFileEdit, kGardenPea);
  // Enter goes to the default button, which ends the dialog, so the typed name is neither loaded
  // nor complained about.
  QTest::keyClick(Edit(kDataFileEdit), Qt::Key_Return);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(dialog.Window()->result(), toolkit::kOkId);
  EXPECT_EQ(Text(kScientificNameEdit), "");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Simulation::Instance().Breedability(), BreedingStatus::NotLoaded);
}

TEST_F(TolvaneDlgTest, EnterInAnyEditOrListBoxEndsTheDialog) {
  Load(kGardenPea);
  for (int id : {kOffspringCountEdit, kOutputFileEdit, kScientificNameEdit, kGeneList, kResultsList}) {
    dialog.Window()->show();
    dialog.Control(id)->setFocus();
    // Key_Enter is the keypad's key, Key_Return in the test before is the main one; both have to
    // end the dialog.
    QTest::keyClick(dialog.Control(id), Qt::Key_Enter);
    EXPECT_TRUE(Ended()) << "control " << id;
    EXPECT_EQ(dialog.Window()->result(), toolkit::kOkId) << "control " << id;
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(Simulation::Instance().offspring.empty());
}

TEST_F(TolvaneDlgTest, EndSimulationEscAndTheCloseBoxEndTheDialog) {
  Press(kEndSimulationButton);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(dialog.Window()->result(), toolkit::kOkId);

  dialog.Window()->show();
  QTest::keyClick(Edit(kOffspringCountEdit), Qt::Key_Escape);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(dialog.Window()->result(), toolkit::kCancelId);

  dialog.Window()->show();
  // Esc has already left kCancelId as the result. Zero takes its place so that the check below
  // sees what the close box sets.
  dialog.Window()->setResult(0);
  dialog.Window()->close();
  EXPECT_TRUE(Ended());
  EXPECT_EQ(dialog.Window()->result(), toolkit::kCancelId);
}

TEST_F(TolvaneDlgTest, FocusStartsOnEndSimulationAndTabFollowsTemplateOrder) {
  EXPECT_EQ(QApplication::focusWidget(), dialog.Control(kEndSimulationButton));
  // Fourteen controls, beginning after End Simulation and coming back to it, so the walk also
  // covers the wrap from last to first.
  const int order[] = {kDataFileEdit,        kInitializeSimulationButton,
                       kScientificNameEdit,  kCommonNameEdit,
                       kChromosomeCountEdit, kGeneList,
                       kParent1List,         kParent2List,
                       kOffspringCountEdit,  kRunExperimentButton,
                       kOutputFileEdit,      kSaveResultsButton,
                       kResultsList,         kEndSimulationButton};
  for (int id : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.Control(id)) << "expected control " << id;
  }
}

}  // namespace
}  // namespace tolvane::testing
