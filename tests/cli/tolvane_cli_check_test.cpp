// tolvane-cli --check on the real executable: the findings as compilers write them, exit 6 for an
// error when it checks alone, the findings on standard error beside a run that ends as it would without
// them, and the findings array of the JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_runs.h"
#include "process_runner.h"
#include "support/example_recipe.h"
#include "support/temp_file.h"

namespace tolvane::cli {
namespace {

using testing::Cli;
using tolvane::testing::ExampleBytes;
using testing::Fixture;
using testing::kGardenPea;
using testing::ProcessResult;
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
    EXPECT_TRUE(with.err.ends_with(without.err)) << with.err;
    const std::string findings = with.err.substr(0, with.err.size() - without.err.size());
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

}  // namespace
}  // namespace tolvane::cli
