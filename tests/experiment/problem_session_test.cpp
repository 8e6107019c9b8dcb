// What the window's and the page's Answer dialogs take from the loaded problem: the answers as typed,
// read as the command line reads them, the practice check's box, and the rows a next generation starts
// at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/problem.h"
#include "authoring/problem_template.h"
#include "base/line_sink.h"
#include "data/data_file_reader.h"
#include "experiment/front_end_texts.h"
#include "experiment/hidden_view.h"
#include "experiment/problem_session.h"
#include "experiment/simulation.h"
#include "support/temp_file.h"

namespace tolvane::testing {
namespace {

class ProblemSessionTest : public ::testing::Test {
 protected:
  // A practice problem drawn from the test cross template, loaded as a front end loads a problem file;
  // the reader is the process's, which Simulation reads.
  void SetUp() override {
    std::string bytes = TempFolder::Read(TOLVANE_FIXTURES_DIR "/problems_test_cross_template.txt");
    bytes.insert(bytes.find("</PROBLEM>"), "<PROBLEM_PRACTICE>\nyes\n");
    const TemplateRead read = ReadProblemTemplate(bytes);
    ASSERT_TRUE(read.problemTemplate) << read.reason;
    problem_ = DrawClass(*read.problemTemplate, {"Student"}, 4).front();
    reader_.ReadOrganismInfo("student.txt", ProblemFileText({problem_, problem_.modelText}));
    ASSERT_EQ(ProblemSession::Instance().TakeFrom(reader_), ProblemLoad::kProblem);
    items_ = ProblemItems(problem_, *LoadProblemModel(problem_.modelText));
  }

  void TearDown() override {
    reader_.ReadOrganismInfo("none", std::string());
    ProblemSession::Instance().TakeFrom(reader_);
  }

  DataFileReader& reader_ = DataFileReader::Instance();
  Problem problem_;
  std::vector<ProblemItem> items_;
};

TEST_F(ProblemSessionTest, TypedAnswersAreTheItemsInOrderTrimmedWithTheCrossAsItsLeadingNumber) {
  const ProblemSession& session = ProblemSession::Instance();
  ASSERT_GE(items_.size(), 3U);
  std::vector<std::string> values(items_.size());
  std::vector<std::string> crosses(items_.size());
  values[0] = "  " + items_[0].truth + " ";
  crosses[0] = "2 (the test cross)";
  values[1] = "   ";  // blanks only: not answered
  crosses[1] = "1";
  values[2] = "unlinked";
  const std::vector<Answer> answers = session.TypedAnswers(values, crosses);
  ASSERT_EQ(answers.size(), 2U);
  EXPECT_EQ(answers[0].item, items_[0].name);
  EXPECT_EQ(answers[0].value, items_[0].truth);
  EXPECT_EQ(answers[0].cross, 2);
  EXPECT_EQ(answers[1].item, items_[2].name);
  EXPECT_EQ(answers[1].cross, 0);
  // Fewer texts than items: the items past them are not answered.
  EXPECT_EQ(session.TypedAnswers({items_[0].truth}, {}).size(), 1U);
}

TEST_F(ProblemSessionTest, ThePracticeCheckBoxSaysWhichItemsAreRightOneALine) {
  const ProblemSession& session = ProblemSession::Instance();
  const Message box = messages::PracticeCheck(session.Check({{items_[0].name, items_[0].truth, 1}}));
  EXPECT_EQ(box.caption, "Practice Check");
  EXPECT_EQ(box.kind, MessageKind::Information);
  EXPECT_EQ(box.text.rfind("Practice check:\n" + items_[0].name + ": right\n", 0), 0U) << box.text;
  EXPECT_NE(box.text.find(items_[1].name + ": no answer"), std::string::npos) << box.text;
}

TEST_F(ProblemSessionTest, ANextGenerationStartsAtATestCrossOfOffspringOneAndTheFirstKnownOrganism) {
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(3);
  const ProblemSession::StartingRows before = ProblemSession::Instance().StartAt(simulation);
  EXPECT_EQ(before.first, 0U);
  ASSERT_TRUE(ProblemSession::Instance().Breed(simulation, 5, 3));
  const ProblemSession::StartingRows start = ProblemSession::Instance().StartAt(simulation);
  const std::vector<ProblemSession::ParentRow> first =
      ProblemSession::Instance().ParentRows(simulation, false);
  const std::vector<ProblemSession::ParentRow> second =
      ProblemSession::Instance().ParentRows(simulation, true);
  EXPECT_EQ(first.at(start.first).word, "1");
  EXPECT_EQ(second.at(start.second).word, "tester");
}

// Run Experiment, the results list and Save Results as the window and the page do them: a problem's
// cross goes in its notebook seeded as NextSeed says, the list and the report show its phenotype counts
// only; a data file's run is the simulation's own.
TEST_F(ProblemSessionTest, TheLatestRunOfAProblemIsListedAndSavedAsPhenotypesOnly) {
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(3);
  const ProblemSession& session = ProblemSession::Instance();
  LineList shown;
  shown.Append("left from before");
  ShowLatestResults(simulation, shown);
  EXPECT_TRUE(shown.lines.empty());  // nothing bred yet: nothing that could show a genotype
  const unsigned seed = session.NextSeed(simulation);
  ASSERT_TRUE(RunLatestExperiment(simulation, 40));
  ASSERT_EQ(session.Notebook().size(), 1U);
  EXPECT_EQ(session.Notebook().back().seed, seed);
  ShowLatestResults(simulation, shown);
  EXPECT_EQ(shown.lines, HiddenResultLines(session.Notebook().back().counts, 40));
  TempFolder folder;
  const std::string report = (folder.path() / "report.txt").string();
  ASSERT_TRUE(WriteLatestResults(simulation, report).ok());
  const std::string reportFile = (folder.path() / "problem report.txt").string();
  ASSERT_TRUE(session.WriteResults(simulation, reportFile, reader_.fileName).ok());
  EXPECT_EQ(TempFolder::Read(report), TempFolder::Read(reportFile));
}

TEST(LatestRun, ADataFilesRunIsTheSimulationsOwn) {
  DataFileReader& reader = DataFileReader::Instance();
  ASSERT_TRUE(reader.ReadOrganismInfo(TOLVANE_EXAMPLES_DIR "/garden_pea.txt"));
  ASSERT_EQ(ProblemSession::Instance().TakeFrom(reader), ProblemLoad::kDataFile);
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(7);
  ASSERT_TRUE(RunLatestExperiment(simulation, 25));
  EXPECT_EQ(simulation.offspring.size(), 25U);
  LineList shown;
  ShowLatestResults(simulation, shown);
  LineList listing;
  simulation.ShowResults(listing);
  EXPECT_EQ(shown.lines, listing.lines);
  // Save Results never replaces the data file the reader read.
  const std::string data = TempFolder::Read(TOLVANE_EXAMPLES_DIR "/garden_pea.txt");
  EXPECT_FALSE(WriteLatestResults(simulation, TOLVANE_EXAMPLES_DIR "/garden_pea.txt").ok());
  EXPECT_EQ(TempFolder::Read(TOLVANE_EXAMPLES_DIR "/garden_pea.txt"), data);
}

}  // namespace
}  // namespace tolvane::testing
