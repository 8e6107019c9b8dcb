// Classroom problems through the real executable: a class of 30 made from a template, a scripted student
// for every problem file who breeds two generations and hands in an answer file (right, wrong, or with
// an edited notebook), the grade, and every output of a problem file searched for the true genotypes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/problem.h"
#include "cli/cli_runs.h"
#include "support/temp_file.h"

namespace tolvane::cli::testing {
namespace {

using tolvane::testing::TempFolder;

const std::string kTemplate = Fixture("problems_test_cross_template.txt");
constexpr int kStudents = 30;
constexpr int kWrongStudent = 28;
constexpr int kEditedStudent = 29;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The CSV's records split at commas (the test's names and answers hold no comma or quote).
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string>& row = rows.emplace_back();
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) row.push_back(field);
    if (!line.empty() && line.back() == ',') row.emplace_back();
  }
  return rows;
}

// An answer that is surely wrong for the item: another genotype, the other allele, a frequency far off.
std::string WrongAnswer(const ProblemItem& item, const ProblemModel& model) {
  const GeneDefinition& gene = *model.geneTable[item.gene];
  switch (item.kind) {
    case ItemKind::kGenotype:
      return item.truth == gene.recessiveName + "/" + gene.recessiveName ||
                     item.truth == gene.dominantName + "/" + gene.recessiveName ||
                     item.truth == gene.recessiveName + "/" + gene.dominantName
                 ? gene.dominantName + "/" + gene.dominantName
                 : gene.recessiveName + "/" + gene.recessiveName;
    case ItemKind::kDominance:
      return gene.recessiveName;
    case ItemKind::kMode:
      return item.truth == "complete" ? "intermediate" : "complete";
    case ItemKind::kLinkage:
      return item.frequency >= 50 ? "10" : "unlinked";
  }
  return {};
}

class ClassRoundTrip : public ::testing::Test {
 protected:
  std::filesystem::path At(const std::string& name) const { return folder_.path() / name; }

  void MakeClass(const std::string& problemTemplate = kTemplate) {
    std::string list;
    for (int i = 0; i < kStudents; ++i) list += "Student " + std::to_string(i + 1) + "\n";
    WriteFile(At("class.txt"), list);
    const ProcessResult run =
        Cli({"--make-class", problemTemplate, "--class-list", At("class.txt").string(), "--out",
             At("problems").string(), "--key", At("key.txt").string(), "-s", "11"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const KeyRead key = ReadKey(ReadFile(At("key.txt")));
    ASSERT_EQ(key.reason, "");
    key_ = key.entries;
  }

  // Student i breeds the problem's parents, crosses offspring 1 with the tester, breeds that, and
  // answers every item naming cross 1 (the problem's own test cross) as the one that shows it.
  void Student(int i) {
    const KeyEntry& entry = key_[static_cast<std::size_t>(i)];
    const std::string problem = At("problems/" + entry.fileName).string();
    const std::string next = At("gen2_" + std::to_string(i) + ".txt").string();
    const std::string seed = std::to_string(100 + i);
    ProcessResult run = Cli({problem, "-n", "400", "-s", seed, "--cross", "1,tester", "--cross-file", next});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> args = {
        next, "-n", "300", "-s", seed, "--answer-file", At("answers/" + std::to_string(i) + ".txt").string()};
    const std::optional<ProblemModel> model = LoadProblemModel(entry.problem.modelText);
    ASSERT_TRUE(model);
    for (const ProblemItem& item : ProblemItems(entry.problem, *model)) {
      const std::string value = i == kWrongStudent ? WrongAnswer(item, *model) : item.truth;
      args.push_back("--answer");
      args.push_back(item.name + "=" + value + "@1");
    }
    run = Cli(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }

  // Raises the first phenotype count of the notebook's first cross by one.
  void EditNotebook(int i) {
    const std::filesystem::path file = At("answers/" + std::to_string(i) + ".txt");
    std::string bytes = ReadFile(file);
    const std::size_t at = bytes.find("<CROSS_COUNT>\n") + 14;
    const std::size_t space = bytes.find(' ', at);
    bytes.replace(at, space - at, std::to_string(std::stoi(bytes.substr(at, space - at)) + 1));
    WriteFile(file, bytes);
  }

  TempFolder folder_;  // the case's own, with a random part: cases and checkouts run side by side
  std::vector<KeyEntry> key_;
};

TEST_F(ClassRoundTrip, EveryStudentGetsAProblemOfTheirOwnAndTheGradeMarksEachAnswer) {
  ASSERT_NO_FATAL_FAILURE(MakeClass());
  ASSERT_EQ(key_.size(), static_cast<std::size_t>(kStudents));
  std::set<std::string> models;
  std::set<std::string> files;
  for (const KeyEntry& entry : key_) {
    models.insert(entry.problem.modelText);
    files.insert(ReadFile(At("problems/" + entry.fileName)));
  }
  EXPECT_EQ(models.size(), key_.size()) << "two students drew the same model";
  EXPECT_EQ(files.size(), key_.size());

  std::filesystem::create_directories(At("answers"));
  for (int i = 0; i < kStudents; ++i) ASSERT_NO_FATAL_FAILURE(Student(i));
  EditNotebook(kEditedStudent);

  const ProcessResult grade = Cli({"--grade", At("key.txt").string(), "--answers", At("answers").string(),
                                   "--grade-csv", At("grade.csv").string()});
  ASSERT_EQ(grade.exitCode, 0) << grade.err;
  const auto rows = CsvRows(ReadFile(At("grade.csv")));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], (std::vector<std::string>{"student", "problem_file", "item", "answer", "truth",
                                               "correct", "justified", "notebook_replays"}));
  // Every student answers 4 genotypes, 2 dominances and 1 linkage.
  ASSERT_EQ(rows.size(), 1 + 7 * static_cast<std::size_t>(kStudents));
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    ASSERT_EQ(row.size(), 8U) << r;
    const int student = std::stoi(row[0].substr(8)) - 1;
    SCOPED_TRACE(row[0] + " " + row[2]);
    EXPECT_EQ(row[5], student == kWrongStudent ? "no" : "yes");
    EXPECT_EQ(row[6], student == kEditedStudent ? "no" : "yes");
    EXPECT_EQ(row[7], student == kEditedStudent ? "no" : "yes");
  }
  EXPECT_NE(grade.out.find("parent 1: Seed shape: 29 of 30 correct, 29 justified"), std::string::npos)
      << grade.out;
  EXPECT_NE(grade.out.find("linkage: Seed shape + Seed color: 29 of 30 correct"), std::string::npos);
}

TEST_F(ClassRoundTrip, NoOutputOfAProblemFileShowsATrueGenotype) {
  ASSERT_NO_FATAL_FAILURE(MakeClass());
  std::filesystem::create_directories(At("answers"));
  std::string outputs;
  for (int i = 0; i < 6; ++i) {
    const KeyEntry& entry = key_[static_cast<std::size_t>(i)];
    const std::string problem = At("problems/" + entry.fileName).string();
    const std::string next = At("next.txt").string();
    const std::string answers = At("answers/a.txt").string();
    const std::string report = At("report.txt").string();
    const std::string csv = At("table.csv").string();
    const std::string chart = At("chart.svg").string();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{problem},
          {problem, "--json"},
          {problem, "--items"},
          {problem, "-n", "50", "-s", "3", "--genotypes", "--cross", "2,tester", "--cross-file", next},
          {problem, "-n", "50", "-s", "3", "--genotypes", "--json", "--cross", "1,stock1", "--cross-file",
           next},
          {next, "-n", "20", "-s", "4", "--genotypes", "--answer-file", answers, "--json"},
          {problem, "-n", "60", "-s", "5", "--phenotypes", "--hypothesis", "1=1:1", "--hypothesis", "1:1:1:1",
           "-o", report, "--csv", csv, "--chart", chart},
          {problem, "-n", "60", "-s", "5", "--phenotypes", "--hypothesis", "2=3:1", "--alpha", "0.01",
           "--json"}}) {
      const ProcessResult run = Cli(args);
      ASSERT_EQ(run.exitCode, 0) << run.err;
      outputs += run.out + run.err + ReadFile(next) + ReadFile(answers) + ReadFile(report) + ReadFile(csv) +
                 ReadFile(chart);
    }
    outputs += ReadFile(problem);
  }
  // Any allele pair of the two genes, any strand text, any genotype class word or shown symbol.
  for (const std::string word : {"QQ",
                                 "Qq",
                                 "qQ",
                                 "qq",
                                 "ZZ",
                                 "Zz",
                                 "zZ",
                                 "zz",
                                 "Q Z",
                                 "q z",
                                 "Q z",
                                 "q Z",
                                 "Z Q",
                                 "z q",
                                 "(Q)",
                                 "(q)",
                                 "(Z)",
                                 "(z)",
                                 "Homozygous",
                                 "Heterozygous",
                                 "crossover",
                                 "<STRAND1>",
                                 "<DOMINANT_SYMBOL>"}) {
    EXPECT_EQ(outputs.find(word), std::string::npos) << word;
  }
}

TEST_F(ClassRoundTrip, OptionsThatWouldShowWhatTheParentsAreExpectedToGiveAreRefusedForAProblem) {
  ASSERT_NO_FATAL_FAILURE(MakeClass());
  const std::string problem = At("problems/" + key_[0].fileName).string();
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{"--expected", "-o", At("report.txt").string()},
        {"--joint", "1", "--phenotypes", "-o", At("report.txt").string()},
        {"--check", "-o", At("report.txt").string()}}) {
    std::vector<std::string> args = {problem, "-n", "10"};
    args.insert(args.end(), extra.begin(), extra.end());
    const ProcessResult run = Cli(args);
    EXPECT_EQ(run.exitCode, 2) << extra[0];
    EXPECT_NE(run.err.find("is not available for a problem file"), std::string::npos) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(At("report.txt")));
}

// The counts of "N PHENOTYPE" lines after the line `heading` of a text output (its lines ending in
// "\n" or, as a report file's do on Windows, "\r\n"), up to an empty line.
std::map<std::string, int> CountsAfter(std::string text, const std::string& heading) {
  std::erase(text, '\r');
  std::map<std::string, int> counts;
  std::istringstream in(text.substr(text.find(heading + "\n") + heading.size() + 1));
  for (std::string line; std::getline(in, line) && !line.empty();) {
    const std::size_t space = line.find(' ');
    if (line.rfind("Offspring:", 0) != 0) counts[line.substr(space + 1)] = std::stoi(line.substr(0, space));
  }
  return counts;
}

TEST_F(ClassRoundTrip, AProblemsReportCsvAndStatisticsCountTheResultsPhenotypesAndExpectOnlyTheHypothesis) {
  ASSERT_NO_FATAL_FAILURE(MakeClass());
  const std::string problem = At("problems/" + key_[0].fileName).string();
  const ProcessResult run = Cli({problem, "-n", "120", "-s", "8", "--phenotypes", "--hypothesis", "1:1:1:1",
                                 "-o", At("report.txt").string(), "--csv", At("table.csv").string(),
                                 "--chart", At("chart.svg").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::map<std::string, int> results = CountsAfter(run.out, "Results");
  ASSERT_EQ(results.size(), 4U) << run.out;  // a dihybrid test cross shows four phenotypes
  EXPECT_EQ(CountsAfter(ReadFile(At("report.txt")), "Offspring: 120"), results);
  // The CSV: every joint phenotype with the results' count and nothing expected; the hypothesis's
  // records expect a quarter of the offspring in each.
  const std::string csv = ReadFile(At("table.csv"));
  for (const auto& [phenotype, count] : results) {
    const std::string quoted = "\"" + phenotype + "\",";
    EXPECT_NE(csv.find("phenotypes,,phenotype," + quoted + std::to_string(count) + ",,,,,no test"),
              std::string::npos)
        << phenotype << "\n"
        << csv;
    EXPECT_NE(csv.find("joint,,hypothesis 1:1:1:1," + quoted + std::to_string(count) + ",30,"),
              std::string::npos)
        << phenotype;
  }
  // The chart: a bar of each phenotype's observed count, and a legend that names the observed counts
  // alone; nothing of an expected series, which a problem has not.
  const std::string chart = ReadFile(At("chart.svg"));
  const auto occurrences = [&chart](const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = chart.find(text); at != std::string::npos; at = chart.find(text, at + 1)) ++count;
    return count;
  };
  EXPECT_EQ(occurrences("<rect class=\"observed\""), results.size()) << chart;
  EXPECT_EQ(occurrences("<rect class=\"observed legend\""), 1U) << chart;
  EXPECT_EQ(occurrences(">Observed</text>"), 1U) << chart;
  EXPECT_EQ(chart.find("xpected"), std::string::npos) << chart;
  EXPECT_EQ(run.out.find("expected"), std::string::npos) << run.out;
  // A ratio with a part per class of a gene, or none of the joint classes, or a third part that would
  // be a genotype class, is refused. The run is the one above, of four joint classes: a run seeded
  // by the clock could miss one, and three parts would then fit.
  for (const std::string ratio : {"1=1:2:1", "1:1:1", "3=1:1"}) {
    const ProcessResult refused = Cli({problem, "-n", "120", "-s", "8", "--hypothesis", ratio});
    EXPECT_EQ(refused.exitCode, 2) << ratio;
    EXPECT_NE(refused.err.find("--hypothesis"), std::string::npos) << refused.err;
  }
}

TEST_F(ClassRoundTrip, APracticeProblemSaysWhichAnswersAreRight) {
  std::string bytes = ReadFile(kTemplate);
  bytes.insert(bytes.find("</PROBLEM>"), "<PROBLEM_PRACTICE>\nyes\n");
  WriteFile(At("practice_template.txt"), bytes);
  WriteFile(At("class.txt"), "Solo\n");
  ASSERT_EQ(
      Cli({"--make-class", At("practice_template.txt").string(), "--class-list", At("class.txt").string(),
           "--out", At("p").string(), "--key", At("key.txt").string(), "-s", "5"})
          .exitCode,
      0);
  const KeyRead key = ReadKey(ReadFile(At("key.txt")));
  ASSERT_EQ(key.entries.size(), 1U);
  const std::optional<ProblemModel> model = LoadProblemModel(key.entries[0].problem.modelText);
  const std::vector<ProblemItem> items = ProblemItems(key.entries[0].problem, *model);
  const ProcessResult run =
      Cli({At("p/solo.txt").string(), "--answer", items[0].name + "=" + items[0].truth, "--answer",
           items[4].name + "=" + WrongAnswer(items[4], *model), "--answer-file", At("a.txt").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find(items[0].name + ": right"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(items[4].name + ": not right"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(items[1].name + ": no answer"), std::string::npos) << run.out;
}

TEST_F(ClassRoundTrip, AGenesModeIsDrawnPerStudentAndShowsOnlyAsAPhenotype) {
  std::string bytes = ReadFile(kTemplate);
  bytes.replace(bytes.find("genotypes dominance linkage"), 27, "genotypes dominance modes linkage");
  bytes.insert(bytes.find("</PROBLEM>"), "<PROBLEM_MODE>\nQ complete intermediate=Roundish\n");
  WriteFile(At("modes_template.txt"), bytes);
  std::string list;
  for (int i = 0; i < 12; ++i) list += "Pupil " + std::to_string(i + 1) + "\n";
  WriteFile(At("class.txt"), list);
  ASSERT_EQ(Cli({"--make-class", At("modes_template.txt").string(), "--class-list", At("class.txt").string(),
                 "--out", At("p").string(), "--key", At("key.txt").string(), "-s", "3"})
                .exitCode,
            0);
  const KeyRead key = ReadKey(ReadFile(At("key.txt")));
  ASSERT_EQ(key.entries.size(), 12U);
  std::map<std::string, int> modes;
  for (const KeyEntry& entry : key.entries) {
    const std::optional<ProblemModel> model = LoadProblemModel(entry.problem.modelText);
    ASSERT_TRUE(model);
    const std::vector<ProblemItem> items = ProblemItems(entry.problem, *model);
    const auto mode = std::find_if(items.begin(), items.end(),
                                   [](const ProblemItem& item) { return item.name == "mode: Seed shape"; });
    ASSERT_NE(mode, items.end());
    ++modes[mode->truth];
    // Parent 1 is Qq and parent 2 qq: half the offspring are heterozygous, and only an intermediate
    // gene shows them as its own phenotype.
    const ProcessResult run = Cli({At("p/" + entry.fileName).string(), "-n", "200", "-s", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("Roundish") != std::string::npos, mode->truth == "intermediate") << run.out;
    EXPECT_EQ(run.out.find("Qq"), std::string::npos);
  }
  EXPECT_EQ(modes.size(), 2U) << "every student drew the same mode";
}

const std::string kXTemplate = Fixture("problems_x_linked_template.txt");

// The cross of offspring 1 of a run of `problem` with the tester, whatever its sex: "1,tester" for a
// daughter, "tester,1" for a son (a cross with sexes has the female first). The run's output, with
// --genotypes, is in `out`.
std::string TesterCrossOfOffspring1(const std::string& problem, const std::string& seed,
                                    const std::string& next, std::string& out) {
  const ProcessResult listed = Cli({problem, "-n", "400", "-s", seed, "--genotypes"});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  out = listed.out;
  const std::size_t line = listed.out.find("\n1: ");
  const std::string first = listed.out.substr(line + 1, listed.out.find('\n', line + 1) - line - 1);
  const bool son = first.size() > 5 && first.compare(first.size() - 5, 5, " male") == 0;
  const std::string cross = son ? "tester,1" : "1,tester";
  const ProcessResult run = Cli({problem, "-n", "400", "-s", seed, "--cross", cross, "--cross-file", next});
  EXPECT_EQ(run.exitCode, 0) << cross << ": " << run.err;
  return cross;
}

TEST_F(ClassRoundTrip, XLinkageIsDrawnPerStudentCrossedWithTheTesterEitherWayAndGradedFromTheKey) {
  ASSERT_NO_FATAL_FAILURE(MakeClass(kXTemplate));
  std::set<std::string> models;
  std::map<std::string, std::set<std::string>> modes;  // per gene, the modes the class drew
  for (const KeyEntry& entry : key_) {
    models.insert(entry.problem.modelText);
    const std::optional<ProblemModel> model = LoadProblemModel(entry.problem.modelText);
    ASSERT_TRUE(model);
    int onX = 0;
    for (const ProblemItem& item : ProblemItems(entry.problem, *model)) {
      if (item.kind == ItemKind::kMode) modes[item.name].insert(item.truth);
      onX += item.kind == ItemKind::kMode && item.truth == "X-linked" ? 1 : 0;
    }
    EXPECT_GE(onX, 1) << "a problem drawn from a template with sexes has a gene on the X";
  }
  EXPECT_EQ(models.size(), key_.size()) << "two students drew the same model";
  for (const auto& [item, drawn] : modes)
    EXPECT_EQ(drawn, (std::set<std::string>{"X-linked", "complete"})) << item;

  std::filesystem::create_directories(At("answers"));
  std::set<std::string> crosses;
  for (int i = 0; i < kStudents; ++i) {
    const KeyEntry& entry = key_[static_cast<std::size_t>(i)];
    const std::string seed = std::to_string(100 + i);
    const std::string next = At("gen2_" + std::to_string(i) + ".txt").string();
    std::string listing;
    crosses.insert(TesterCrossOfOffspring1(At("problems/" + entry.fileName).string(), seed, next, listing));
    const std::optional<ProblemModel> model = LoadProblemModel(entry.problem.modelText);
    std::vector<std::string> args = {
        next, "-n", "300", "-s", seed, "--answer-file", At("answers/" + std::to_string(i) + ".txt").string()};
    for (const ProblemItem& item : ProblemItems(entry.problem, *model)) {
      std::string value = i == kWrongStudent ? WrongAnswer(item, *model) : item.truth;
      // A male's Y may be written as his genotype writes it.
      if (i == 0 && value.size() > 2 && value.compare(value.size() - 2, 2, "/Y") == 0) value.back() = '-';
      args.push_back("--answer");
      args.push_back(item.name + "=" + value + "@1");
    }
    const ProcessResult run = Cli(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  EXPECT_EQ(crosses, (std::set<std::string>{"1,tester", "tester,1"})) << "every offspring 1 had one sex";
  EditNotebook(kEditedStudent);

  const ProcessResult grade = Cli({"--grade", At("key.txt").string(), "--answers", At("answers").string(),
                                   "--grade-csv", At("grade.csv").string()});
  ASSERT_EQ(grade.exitCode, 0) << grade.err;
  const auto rows = CsvRows(ReadFile(At("grade.csv")));
  // Every student answers 4 genotypes, 2 dominances and 2 modes.
  ASSERT_EQ(rows.size(), 1 + 8 * static_cast<std::size_t>(kStudents));
  int hemizygous = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    ASSERT_EQ(row.size(), 8U) << r;
    const int student = std::stoi(row[0].substr(8)) - 1;
    SCOPED_TRACE(row[0] + " " + row[2] + " " + row[3]);
    hemizygous += row[4].find("/Y") != std::string::npos ? 1 : 0;
    EXPECT_EQ(row[5], student == kWrongStudent ? "no" : "yes");
    EXPECT_EQ(row[6], student == kEditedStudent ? "no" : "yes");
    EXPECT_EQ(row[7], student == kEditedStudent ? "no" : "yes");
  }
  EXPECT_GE(hemizygous, kStudents) << "every male parent is hemizygous at a gene of his X";
  EXPECT_NE(grade.out.find("mode: Eye colour: 29 of 30 correct, 29 justified"), std::string::npos)
      << grade.out;
}

// Every output of the first six problems of a class: their files, their listings, runs with
// --genotypes and --json, the cross of offspring 1 with the tester and what the next problem file gives
// (its answer file, report, CSV and chart, with a hypothesis over gene 2, which the templates never mask).
std::string OutputsOfSixProblems(const std::vector<KeyEntry>& key, const std::filesystem::path& folder) {
  std::string outputs;
  for (int i = 0; i < 6; ++i) {
    const KeyEntry& entry = key[static_cast<std::size_t>(i)];
    const std::string problem = (folder / "problems" / entry.fileName).string();
    const std::string next = (folder / "next.txt").string();
    const std::string answers = (folder / "a.txt").string();
    const std::string report = (folder / "report.txt").string();
    const std::string csv = (folder / "table.csv").string();
    const std::string chart = (folder / "chart.svg").string();
    std::string listing;
    TesterCrossOfOffspring1(problem, "3", next, listing);
    outputs += listing + ReadFile(next) + ReadFile(problem);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{problem, "--json"},
          {problem, "--items"},
          {problem, "-n", "50", "-s", "3", "--genotypes", "--json"},
          {next, "-n", "40", "-s", "4", "--genotypes", "--answer-file", answers, "--json"},
          {next, "-n", "60", "-s", "5", "--phenotypes", "--hypothesis", "2=1:1", "-o", report, "--csv", csv,
           "--chart", chart},
          {problem, "-n", "60", "-s", "5", "--phenotypes", "--json"}}) {
      const ProcessResult run = Cli(args);
      EXPECT_EQ(run.exitCode, 0) << run.err;
      outputs += run.out + run.err + ReadFile(answers) + ReadFile(report) + ReadFile(csv) + ReadFile(chart);
    }
  }
  return outputs;
}

TEST_F(ClassRoundTrip, NoOutputOfAProblemWithAnXShowsATrueGenotypeOrWhichGeneIsOnIt) {
  ASSERT_NO_FATAL_FAILURE(MakeClass(kXTemplate));
  const std::string outputs = OutputsOfSixProblems(key_, folder_.path());
  // Any allele pair of the two genes (a son's with his Y too), any strand text, the X's tag, a
  // chromosome marked as the X, a mode's name or a genotype class word.
  for (const std::string word :
       {"KK",    "Kk",     "kK",         "kk",         "VV",           "Vv",        "vV",
        "vv",    "K-",     "k-",         "V-",         "v-",           "K -",       "k -",
        "V -",   "v -",    "K V",        "k v",        "K v",          "k V",       "V K",
        "v k",   "(K)",    "(k)",        "(V)",        "(v)",          "(X)",       "X_CHROMOSOME",
        "<SEX>", "linked", "Hemizygous", "Homozygous", "Heterozygous", "crossover", "<STRAND1>"}) {
    EXPECT_EQ(outputs.find(word), std::string::npos) << word;
  }
}

const std::string kMasksTemplate = Fixture("problems_masks_template.txt");

TEST_F(ClassRoundTrip, AMaskIsDrawnPerStudentShowsOnlyInTheCountsAndIsGradedAsAMode) {
  ASSERT_NO_FATAL_FAILURE(MakeClass(kMasksTemplate));
  std::set<std::string> models;
  std::set<std::string> modes;
  for (const KeyEntry& entry : key_) {
    models.insert(entry.problem.modelText);
    const std::optional<ProblemModel> model = LoadProblemModel(entry.problem.modelText);
    ASSERT_TRUE(model);
    const std::vector<ProblemItem> items = ProblemItems(entry.problem, *model);
    ASSERT_EQ(items.size(), 8U);            // 4 genotypes, 2 dominances, 2 modes
    EXPECT_EQ(items[6].truth, "complete");  // mode: Coat colour
    modes.insert(items[7].truth);           // mode: Pigment
    // Parent 1 is heterozygous at both genes: only a masking pigment gene shows Yellow in the counts.
    const ProcessResult run = Cli({At("problems/" + entry.fileName).string(), "-n", "200", "-s", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("Yellow") != std::string::npos, items[7].truth != "complete") << run.out;
  }
  EXPECT_EQ(models.size(), key_.size()) << "two students drew the same model";
  EXPECT_EQ(modes, (std::set<std::string>{"complete", "masks Coat colour when recessive"}));

  std::filesystem::create_directories(At("answers"));
  for (int i = 0; i < kStudents; ++i) ASSERT_NO_FATAL_FAILURE(Student(i));
  EditNotebook(kEditedStudent);
  const ProcessResult grade = Cli({"--grade", At("key.txt").string(), "--answers", At("answers").string(),
                                   "--grade-csv", At("grade.csv").string()});
  ASSERT_EQ(grade.exitCode, 0) << grade.err;
  const auto rows = CsvRows(ReadFile(At("grade.csv")));
  ASSERT_EQ(rows.size(), 1 + 8 * static_cast<std::size_t>(kStudents));
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    ASSERT_EQ(row.size(), 8U) << r;
    const int student = std::stoi(row[0].substr(8)) - 1;
    SCOPED_TRACE(row[0] + " " + row[2] + " " + row[3]);
    EXPECT_EQ(row[5], student == kWrongStudent ? "no" : "yes");
    EXPECT_EQ(row[6], student == kEditedStudent ? "no" : "yes");
    EXPECT_EQ(row[7], student == kEditedStudent ? "no" : "yes");
  }
  EXPECT_NE(grade.out.find("mode: Pigment: 29 of 30 correct, 29 justified"), std::string::npos) << grade.out;

  // The class's outputs show no genotype and no mask: only the masked phenotype in the counts.
  const std::string outputs = OutputsOfSixProblems(key_, folder_.path());
  for (const std::string word :
       {"JJ",    "Jj",    "jJ",   "jj",         "UU",           "Uu",        "uU",       "uu",
        "J U",   "j u",   "J u",  "j U",        "(J)",          "(j)",       "(U)",      "(u)",
        "masks", "Masks", "MASK", "Homozygous", "Heterozygous", "crossover", "<STRAND1>"}) {
    EXPECT_EQ(outputs.find(word), std::string::npos) << word;
  }
}

TEST(ProblemCommandLine, ATemplateWithAnXKeepsItAndOneThatCannotPlaceItsXIsRefused) {
  TempFolder folder;
  const std::string section =
      "<PROBLEM>\n<PROBLEM_TITLE>\nEyes\n<PROBLEM_HIDE>\ngenotypes modes\n<PROBLEM_MODE>\nB complete "
      "x-linked\n";
  WriteFile(folder.path() / "class.txt", "A\nB\nC\nD\n");
  const auto make = [&](const std::string& name, const std::string& bytes) {
    WriteFile(folder.path() / name, bytes);
    return Cli({"--make-class", (folder.path() / name).string(), "--class-list",
                (folder.path() / "class.txt").string(), "--out", (folder.path() / "p").string(), "--key",
                (folder.path() / "k.txt").string(), "-s", "2"});
  };
  const std::string flies = ReadFile(TOLVANE_EXAMPLES_DIR "/white_eyed_drosophila.txt");
  // The data file's X keeps its eye colour gene in every problem; body colour is drawn.
  ProcessResult run = make("x.txt", flies + section + "</PROBLEM>\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const KeyRead key = ReadKey(ReadFile(folder.path() / "k.txt"));
  ASSERT_EQ(key.entries.size(), 4U);
  for (const KeyEntry& entry : key.entries) {
    const std::optional<ProblemModel> model = LoadProblemModel(entry.problem.modelText);
    ASSERT_TRUE(model);
    const std::vector<ProblemItem> items = ProblemItems(entry.problem, *model);
    ASSERT_EQ(items.size(), 6U);
    EXPECT_EQ(items[4].truth, "X-linked");  // mode: Eye colour
    EXPECT_EQ(items[2].truth, "Red/Y");     // parent 2: Eye colour, the red-eyed male
    run = Cli({(folder.path() / "p" / entry.fileName).string(), "-n", "100", "-s", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("White, Grey, male"), std::string::npos) << run.out;  // crisscross
    EXPECT_EQ(run.out.find("Red, Grey, male"), std::string::npos) << run.out;
  }

  std::string swapped = flies;
  swapped.replace(swapped.find("<SEX>\nFemale"), 12, "<SEX>\nMale\n");
  swapped.replace(swapped.rfind("<SEX>\nMale\n"), 11, "<SEX>\nFemale\n");
  for (const auto& [bytes, reason] : std::vector<std::pair<std::string, std::string>>{
           {swapped + section + "</PROBLEM>\n", "has a female parent 1 and a male parent 2"},
           {flies + section + "<PROBLEM_LINKAGE>\nB W 50 5 20\n</PROBLEM>\n",
            "a linkage draw names gene B, which may stand on the X"},
           {flies + section + "<PROBLEM_MODE>\nW complete x-linked=yes\n</PROBLEM>\n",
            ", x-linked or masks="},
           {flies + section + "<PROBLEM_MODE>\nW complete masks=W:recessive:Pale\n</PROBLEM>\n",
            "\"masks=W:recessive:Pale\" is not complete"},
           {flies + section + "<PROBLEM_MODE>\nW complete masks=B:sometimes:Pale\n</PROBLEM>\n",
            "\"masks=B:sometimes:Pale\" is not complete"}}) {
    run = make("bad.txt", bytes);
    EXPECT_EQ(run.exitCode, 1) << reason;
    EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
  }
}

TEST(ProblemCommandLine, ATemplateThatCannotServeAndADamagedProblemFileAreRefused) {
  TempFolder folder;
  const std::filesystem::path bad = folder.path() / "bad.txt";
  std::string bytes = ReadFile(kTemplate);
  bytes.replace(bytes.find("Q Qq"), 4, "X Qq");
  WriteFile(bad, bytes);
  WriteFile(folder.path() / "class.txt", "A\n");
  ProcessResult run =
      Cli({"--make-class", bad.string(), "--class-list", (folder.path() / "class.txt").string(), "--out",
           (folder.path() / "p").string(), "--key", (folder.path() / "k.txt").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("line 71: \"X\" is the symbol of no gene"), std::string::npos) << run.err;

  // The key goes first: where it cannot be written, no problem file goes out either.
  run = Cli({"--make-class", kTemplate, "--class-list", (folder.path() / "class.txt").string(), "--out",
             (folder.path() / "out").string(), "--key", (folder.path() / "missing" / "k.txt").string()});
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_NE(run.err.find("cannot write key file"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "out" / "a.txt"));

  WriteFile(folder.path() / "damaged.txt", "<PROBLEM_FILE>\n<PROBLEM_SEALED>\n|ZZ\n</PROBLEM_SEALED>\n");
  run = Cli({(folder.path() / "damaged.txt").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot open problem file"), std::string::npos) << run.err;

  run = Cli({kGardenPea, "--items"});
  EXPECT_EQ(run.exitCode, 2);
}

// A tester beside a hidden dominance gives the dominance away: --make-class says so on a warning line and
// makes the class all the same; without the tester, or with the dominance shown, it says nothing.
TEST(ProblemCommandLine, ATesterBesideAHiddenDominanceIsNamedOnAWarningLine) {
  TempFolder folder;
  WriteFile(folder.path() / "class.txt", "Ada\n");
  const std::string bytes = ReadFile(kTemplate);
  std::string withoutTester = bytes;
  withoutTester.erase(withoutTester.find("<PROBLEM_KNOWN>\ntester\n"), 23);
  std::string dominanceShown = bytes;
  dominanceShown.replace(dominanceShown.find("genotypes dominance linkage"), 27, "genotypes linkage");
  const struct {
    const char* name;
    std::string bytes;
    bool warned;
  } cases[] = {{"tester.txt", bytes, true},
               {"stocks.txt", withoutTester, false},
               {"shown.txt", dominanceShown, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = (folder.path() / c.name).string();
    WriteFile(file, c.bytes);
    const ProcessResult run =
        Cli({"--make-class", file, "--class-list", (folder.path() / "class.txt").string(), "--out",
             (folder.path() / "p").string(), "--key", (folder.path() / "k.txt").string(), "-s", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string warning =
        "tolvane-cli: warning: template \"" + file +
        "\": the tester shows the recessive phenotype of every gene, so it gives away the "
        "dominance the problem hides (offer true-breeding stocks instead)\n";
    EXPECT_EQ(run.err, c.warned ? warning : "");
  }
}

// No output of --make-class or --grade replaces a file the command reads or another it writes: each
// clash exits 2 before anything is written, and the file is left as it was.
TEST(ProblemCommandLine, AKeyProblemFileOrGradeCsvNamedAsAnInputIsRefusedBeforeAnythingIsWritten) {
  TempFolder folder;
  const std::string templateFile = (folder.path() / "template.txt").string();
  const std::string classList = (folder.path() / "class.txt").string();
  const std::string key = (folder.path() / "key.txt").string();
  WriteFile(templateFile, ReadFile(kTemplate));
  WriteFile(classList, "Ada\nTemplate\n");  // the second student's problem file is template.txt
  const std::string problems = (folder.path() / "problems").string();
  struct Case {
    std::vector<std::string> args;
    std::string refusal;
    std::string untouched;  // the file that stays as it was
  };
  const Case cases[] = {
      {{"--make-class", templateFile, "--class-list", classList, "--out", problems, "--key", templateFile},
       "--key: \"" + templateFile + "\" is also the template",
       templateFile},
      {{"--make-class", templateFile, "--class-list", classList, "--out", problems, "--key", classList},
       "--key: \"" + classList + "\" is also the class list",
       classList},
      {{"--make-class", templateFile, "--class-list", classList, "--out", folder.path().string(), "--key",
        key},
       "--out: the problem file \"" + (folder.path() / "template.txt").string() + "\" is also the template",
       templateFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    const std::string before = ReadFile(c.untouched);
    const ProcessResult run = Cli(c.args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("tolvane-cli: " + c.refusal + "\n"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(c.untouched), before);
    EXPECT_FALSE(std::filesystem::exists(key));
    EXPECT_FALSE(std::filesystem::exists(problems));
  }

  // A class, one answer file, then grades written over the key or the answer file.
  WriteFile(classList, "Ada\n");
  ProcessResult run =
      Cli({"--make-class", templateFile, "--class-list", classList, "--out", problems, "--key", key});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string answers = (folder.path() / "answers").string();
  std::filesystem::create_directory(answers);
  const std::string answerFile = answers + "/ada.txt";
  run = Cli({problems + "/ada.txt", "-n", "10", "-s", "1", "--answer-file", answerFile});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const std::string& kept : {key, answerFile}) {
    const std::string before = ReadFile(kept);
    run = Cli({"--grade", key, "--answers", answers, "--grade-csv", kept});
    EXPECT_EQ(run.exitCode, 2) << kept;
    EXPECT_NE(run.err.find("tolvane-cli: --grade-csv: \"" + kept + "\" is also"), std::string::npos)
        << run.err;
    EXPECT_EQ(ReadFile(kept), before);
  }
  run = Cli({"--grade", key, "--answers", answers, "--grade-csv", answers + "/grades.csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
}  // namespace tolvane::cli::testing
