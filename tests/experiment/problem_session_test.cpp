// What the window's and the page's Answer dialogs take from the loaded problem: the answers as typed,
// read as the command line reads them, the practice check's box, and the rows a next generation starts
// at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "authoring/problem.h"
#include "authoring/problem_template.h"
#include "base/line_sink.h"
#include "data/data_file_reader.h"
#include "experiment/front_end_texts.h"
#include "experiment/hidden_view.h"
#include "experiment/latest_statistics.h"
#include "experiment/problem_session.h"
#include "experiment/simulation.h"
#include "experiment/statistics_table.h"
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
  const std::vector<ProblemSession::ParentRow> rows = ProblemSession::Instance().ParentRows(simulation);
  EXPECT_EQ(rows.at(start.first).word, "1");
  EXPECT_EQ(rows.at(start.second).word, "tester");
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
  // Its statistics are the experiment's, over the default joint table, and their CSV file is theirs.
  const LatestStatistics latest = ReadLatestStatistics(simulation, {});
  EXPECT_FALSE(latest.problem);
  ASSERT_TRUE(latest.experiment.has_value());
  TempFolder folder;
  const std::string csv = (folder.path() / "table.csv").string();
  const std::string expected = (folder.path() / "expected.csv").string();
  ASSERT_TRUE(WriteLatestCsv(latest, csv, {}, 0.01, {}).ok());
  const ExperimentStatistics statistics =
      ComputeStatistics(simulation, DefaultJointPositions(simulation.geneTable.size()));
  ASSERT_TRUE(WriteStatisticsCsv(expected, statistics, {}, 0.01).ok());
  EXPECT_EQ(TempFolder::Read(csv), TempFolder::Read(expected));
  // Save Results never replaces the data file the reader read.
  const std::string data = TempFolder::Read(TOLVANE_EXAMPLES_DIR "/garden_pea.txt");
  EXPECT_FALSE(WriteLatestResults(simulation, TOLVANE_EXAMPLES_DIR "/garden_pea.txt").ok());
  EXPECT_EQ(TempFolder::Read(TOLVANE_EXAMPLES_DIR "/garden_pea.txt"), data);
}

// The Statistics window and the page read a problem's statistics alike: before a run each says what to
// do for a problem's phenotypes, and no CSV file is written; after it, phenotype tables only, the typed
// ratio tested over them and written with them.
TEST_F(ProblemSessionTest, BothFrontEndsReadAProblemsStatisticsAsPhenotypesOnly) {
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(3);
  TempFolder folder;
  const std::string csv = (folder.path() / "table.csv").string();
  LatestStatistics latest = ReadLatestStatistics(simulation, {});
  EXPECT_TRUE(latest.problem);
  EXPECT_FALSE(latest.Bred());
  for (const StatisticsAudience audience : {StatisticsAudience::kWindow, StatisticsAudience::kPage}) {
    const StatisticsView view = BuildLatestView(latest, simulation, reader_, audience, {});
    EXPECT_FALSE(view.bred);
    EXPECT_NE(view.summary.find("the phenotypes of the offspring appear here"), std::string::npos)
        << view.summary;
  }
  EXPECT_FALSE(WriteLatestCsv(latest, csv, {}, kDefaultAlpha, {}).ok());
  EXPECT_FALSE(std::filesystem::exists(csv));

  ASSERT_TRUE(RunLatestExperiment(simulation, 60));
  latest = ReadLatestStatistics(simulation, {});
  ASSERT_TRUE(latest.phenotypes.has_value());
  EXPECT_FALSE(latest.experiment.has_value());
  const StatisticsView view = BuildLatestView(latest, simulation, reader_, StatisticsAudience::kPage, {});
  ASSERT_TRUE(view.bred);
  for (const StatisticsTable& table : view.tables) EXPECT_FALSE(table.expects) << table.title;
  const HypothesisSaying said = SayLatestHypothesis(latest, "1:1:1:1", kDefaultAlpha);
  ASSERT_TRUE(said.result.has_value()) << said.text;
  ASSERT_TRUE(WriteLatestCsv(latest, csv, {}, kDefaultAlpha, {*said.result}).ok());
  const std::string table = TempFolder::Read(csv);
  EXPECT_NE(table.find("joint,,hypothesis 1:1:1:1,"), std::string::npos) << table;
  EXPECT_EQ(table.find("genotype"), std::string::npos) << table;
}

}  // namespace
}  // namespace tolvane::testing
