// tolvane-cli --check on the real executable: the findings as compilers write them, exit 6 for an
// error when it checks alone, the findings on standard error beside a run that ends as it would without
// them, and the findings array of the JSON.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_runs.h"
#include "process_runner.h"
#include "support/example_recipe.h"
#include "support/temp_file.h"

namespace tolvane::cli {
namespace {

using testing::Cli;
using testing::Fixture;
using testing::kGardenPea;
using testing::ProcessResult;
using tolvane::testing::ExampleBytes;
using tolvane::testing::Replace;
using tolvane::testing::TempFolder;
using Json = nlohmann::ordered_json;

TEST(TolvaneCliCheckTest, AWellFormedFileChecksCleanWithExitZero) {
  const ProcessResult run = Cli({"--check", kGardenPea});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "0 errors, 0 warnings, 0 notes\n");
  EXPECT_EQ(run.err, "");
}

TEST(TolvaneCliCheckTest, AnErrorAloneExitsSixWithEachFindingAtItsLine) {
  const std::string file = Fixture("cli_parent2_lacks_gene.txt");
  const ProcessResult run = Cli({file, "--check"});
  EXPECT_EQ(run.exitCode, 6);
  EXPECT_EQ(run.out,
            file +
                ":46: error: the parents cannot be bred: parent 2's chromosome 1 lacks gene position 2, "
                "which is \"Seed color\" in parent 1\n"
                "1 error, 0 warnings, 0 notes\n");
  EXPECT_EQ(run.err, "");
}

TEST(TolvaneCliCheckTest, WarningsAndNotesAloneExitZero) {
  const TempFolder folder;
  const std::string file = folder.Write("symbol_cut.txt", ExampleBytes({{Replace(16, "Ss")}}));
  const ProcessResult run = Cli({"--check", file});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, file +
                         ":16: warning: the <DOMINANT_SYMBOL> value \"Ss\" is more than one character: the "
                         "dominant symbol is its first, \"S\"\n"
                         "0 errors, 1 warning, 0 notes\n");
}

TEST(TolvaneCliCheckTest, AFileThatDoesNotOpenStaysExitOne) {
  const ProcessResult run = Cli({"--check", Fixture("no_such_file.txt")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("cannot open data file"), std::string::npos) << run.err;
}

// A finding quotes values of the file and names the file: their control characters are escaped, the
// C1 controls that a Latin-1 byte shows as included, so that each finding stays one line.
TEST(TolvaneCliCheckTest, ControlCharactersInAFindingAreEscaped) {
  const std::string file = Fixture("cli_control_characters.txt");
  const ProcessResult run = Cli({"--check", file});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, file +
                         ":5: note: the <SPECIES> value is not valid UTF-8: it is shown as Latin-1, "
                         "\"sat\\x9B31mivum\"\n0 errors, 0 warnings, 1 note\n");

  const ProcessResult missing = Cli({"--check", "/nonexistent-tolvane-folder/a\x1B[2J\nb.txt"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(
      missing.err,
      std::string("tolvane-cli: cannot open data file \"/nonexistent-tolvane-folder/a\\x1B[2J\\x0Ab.txt\": "
                  "No such file or directory") +
          testing::kErrorLineEnd);
}

constexpr const char* kWarningStart = "tolvane-cli: warning: the check of data file ";

// A run without --check on a file whose check finds errors (here a mistyped tag and a decimal comma)
// says so on one line of standard error, naming their count and the command that lists them; its exit
// code, its standard output and its JSON are those of the run with --check, whose findings go to
// standard error instead.
TEST(TolvaneCliCheckTest, ARunOnAFileWithErrorsWarnsOnOneLineAndChangesNothingElse) {
  const std::string file = Fixture("cli_typo_and_decimal_comma.txt");
  const std::string warning = std::string(kWarningStart) + "\"" + file +
                              "\" finds 5 errors; tolvane-cli --check \"" + file + "\" lists them" +
                              testing::kErrorLineEnd;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{file, "-s", "1"}, std::vector<std::string>{file, "-n", "10", "-s", "1"},
        std::vector<std::string>{file, "-n", "10", "-s", "1", "--json", "--phenotypes"}}) {
    const ProcessResult run = Cli(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, warning);
    std::vector<std::string> checked = args;
    checked.push_back("--check");
    const ProcessResult withCheck = Cli(checked);
    EXPECT_EQ(withCheck.err.find(kWarningStart), std::string::npos) << withCheck.err;
    if (args.size() < 6) {
      EXPECT_EQ(run.out, withCheck.out);
      continue;
    }
    Json checkedJson = Json::parse(withCheck.out);  // the JSON of --check holds the findings too
    checkedJson.erase("findings");
    EXPECT_EQ(Json::parse(run.out), checkedJson);
  }
  // The command the warning names lists the five.
  const ProcessResult listed = Cli({"--check", file});
  EXPECT_EQ(listed.exitCode, 6);
  EXPECT_NE(listed.out.find("5 errors, 2 warnings, 0 notes"), std::string::npos) << listed.out;
  // A file whose check finds warnings only, or nothing, runs without a word on standard error.
  const TempFolder folder;
  for (const std::string& quiet :
       {folder.Write("symbol_cut.txt", ExampleBytes({{Replace(16, "Ss")}})), std::string(kGardenPea)}) {
    const ProcessResult run = Cli({quiet, "-n", "10", "-s", "1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "") << quiet;
  }
}

// With other options the run is the same as without --check, and the findings go to standard error
// first, where they explain a run that then fails.
TEST(TolvaneCliCheckTest, BesideARunTheFindingsGoToStandardErrorAndTheRunEndsAsWithout) {
  const std::string file = Fixture("cli_parent2_lacks_gene.txt");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{file, "-s", "3"}, std::vector<std::string>{file, "-n", "10", "-s", "3"},
        std::vector<std::string>{kGardenPea, "-n", "10", "-s", "3"}}) {
    std::vector<std::string> checked = args;
    checked.push_back("--check");
    const ProcessResult without = Cli(args);
    const ProcessResult with = Cli(checked);
    EXPECT_EQ(with.exitCode, without.exitCode) << args.size();
    EXPECT_EQ(with.out, without.out);
    // A run that succeeds without --check ends with the warning of its errors, which the findings
    // replace.
    const std::string runErr = without.err.starts_with(kWarningStart) ? std::string() : without.err;
    EXPECT_TRUE(with.err.ends_with(runErr)) << with.err;
    const std::string findings = with.err.substr(0, with.err.size() - runErr.size());
    EXPECT_TRUE(findings.ends_with(std::string(" notes") + testing::kErrorLineEnd)) << findings;
  }
}

TEST(TolvaneCliCheckTest, TheJsonOfACheckAloneHoldsTheFindingsAndTheirCounts) {
  const std::string file = Fixture("cli_parent2_lacks_gene.txt");
  const ProcessResult run = Cli({"--check", "--json", file});
  EXPECT_EQ(run.exitCode, 6);
  const Json json = Json::parse(run.out);
  EXPECT_EQ(json["dataFile"], file);
  ASSERT_EQ(json["findings"].size(), 1u);
  const Json& finding = json["findings"][0];
  EXPECT_EQ(finding["line"], 46);
  EXPECT_EQ(finding["severity"], "error");
  EXPECT_EQ(finding["code"], "parents-mismatch");
  EXPECT_EQ(
      finding["message"],
      "the parents cannot be bred: parent 2's chromosome 1 lacks gene position 2, which is \"Seed color\" "
      "in parent 1");
  EXPECT_EQ(json["counts"], (Json{{"errors", 1}, {"warnings", 0}, {"notes", 0}}));
}

TEST(TolvaneCliCheckTest, BesideARunTheJsonGainsTheFindingsArrayLast) {
  const TempFolder folder;
  const std::string file = folder.Write("symbol_cut.txt", ExampleBytes({{Replace(16, "Ss")}}));
  const ProcessResult plain = Cli({file, "-n", "5", "-s", "1", "--json"});
  const ProcessResult run = Cli({file, "-n", "5", "-s", "1", "--json", "--check"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  Json json = Json::parse(run.out);
  ASSERT_EQ(json.back(), json["findings"]);
  const Json findings = json["findings"];
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0]["code"], "symbol-cut");
  EXPECT_EQ(findings[0]["line"], 16);
  json.erase("findings");
  EXPECT_EQ(json, Json::parse(plain.out));
}

// How often each finding line of a check stands in its output, the counts line left out.
std::map<std::string, int> FindingLines(const std::string& out) {
  std::map<std::string, int> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.find(": error: ") != std::string::npos || line.find(": warning: ") != std::string::npos ||
        line.find(": note: ") != std::string::npos)
      ++lines[line];
  }
  return lines;
}

int Containing(const std::map<std::string, int>& lines, std::string_view text) {
  int count = 0;
  for (const auto& [line, times] : lines) count += line.find(text) != std::string::npos ? times : 0;
  return count;
}

// Sections that never close each run on to the end of the next one that does: the findings of a value
// are told once, at its line, and a strand that the next section's replaces is that section's finding,
// never a repeat of every section that runs over it (once quadratic: 2,000 sections gave 4 million).
TEST(TolvaneCliCheckTest, UnclosedChromosomeSectionsTellEachFindingOnce) {
  constexpr int kSections = 300;
  std::string text =
      "<GENUS>\nPisum\n<SPECIES>\nsativum\n<COMMON_NAME>\nPea\n<CHROMOSOME_COUNT>\n1\n"
      "<GENE>\n<GENE_TRAIT>\nShape\n<DOMINANT_ALLELE>\nSmooth\n<DOMINANT_SYMBOL>\nS\n"
      "<RECESSIVE_ALLELE>\nWrinkled\n<RECESSIVE_SYMBOL>\ns\n<CROSSOVER_CHANCE>\n0\n</GENE>\n<PARENT>\n";
  const std::string cut(40, 'S');
  for (int i = 0; i < kSections; ++i) text += "<CHROMOSOME>\n<STRAND1>\n" + cut + "\n<STRAND2>\ns\n";
  text += "</CHROMOSOME>\n<PARENT>\n<CHROMOSOME>\n<STRAND1>\nS\n<STRAND2>\ns\n</CHROMOSOME>\n";
  const tolvane::testing::TempFolder folder;
  const ProcessResult run = Cli({"--check", folder.Write("unclosed.txt", text)});
  const auto lines = FindingLines(run.out);
  for (const auto& [line, times] : lines) EXPECT_EQ(times, 1) << line;
  EXPECT_EQ(Containing(lines, "is given again"), 0);
  EXPECT_EQ(Containing(lines, "value is 40 characters long"), kSections);
  EXPECT_EQ(Containing(lines, "has no </CHROMOSOME> before the next <CHROMOSOME>"), 1)
      << "the count is 1: only the first section is read";
}

// The same with every section read: each still gets its own finding, and only those.
TEST(TolvaneCliCheckTest, UnclosedSectionsThatAreAllReadEachHaveOneFinding) {
  constexpr int kSections = 200;
  std::string text = "<GENUS>\nPisum\n<SPECIES>\nsativum\n<COMMON_NAME>\nPea\n<CHROMOSOME_COUNT>\n" +
                     std::to_string(kSections) + "\n";
  for (int i = 0; i < kSections; ++i) {
    text +=
        "<GENE>\n<GENE_TRAIT>\n" + std::string(40, 'T') + "\n<DOMINANT_SYMBOL>\nS\n<RECESSIVE_SYMBOL>\ns\n";
  }
  text += "</GENE>\n<PARENT>\n";
  for (int i = 0; i < kSections; ++i) text += "<CHROMOSOME>\n<STRAND1>\nS\n<STRAND2>\ns\n<STRAND2>\ns\n";
  text += "</CHROMOSOME>\n<PARENT>\n<CHROMOSOME>\n<STRAND1>\nS\n<STRAND2>\ns\n</CHROMOSOME>\n";
  const tolvane::testing::TempFolder folder;
  const ProcessResult run = Cli({"--check", folder.Write("nested.txt", text)});
  const auto lines = FindingLines(run.out);
  for (const auto& [line, times] : lines) EXPECT_EQ(times, 1) << line;
  EXPECT_EQ(Containing(lines, "has no </GENE> before the next <GENE>"), kSections - 1);
  EXPECT_EQ(Containing(lines, "has no </CHROMOSOME> before the next <CHROMOSOME>"), kSections - 1);
  EXPECT_EQ(Containing(lines, "value is 40 characters long"), kSections);
  EXPECT_EQ(Containing(lines, "<GENE_TRAIT> is given again"), 0);
  EXPECT_EQ(Containing(lines, "<STRAND2> is given again"), 1) << "the last section's own repeat";
}

}  // namespace
}  // namespace tolvane::cli
