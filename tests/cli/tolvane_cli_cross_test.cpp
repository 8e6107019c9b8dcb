// The real tolvane-cli over generations: --cross I,J --cross-file FILE writes the next cross's data file,
// and --genotypes shows every offspring's chromosomes in phase.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_runs.h"
#include "process_runner.h"
#include "support/temp_file.h"

namespace tolvane::cli {
namespace {

using testing::Cli;
using testing::CliJson;
using testing::kGardenPea;
using testing::ProcessLimits;
using testing::ProcessResult;
using tolvane::testing::TempFolder;
using Json = nlohmann::ordered_json;

// The macro must expand to a string literal, since it is joined to the file name at compile time.
const std::string kDihybrid = TOLVANE_EXAMPLES_DIR "/pea_seed_dihybrid.txt";

// The strands of one parent section of a data file, in the JSON's form.
Json ParentStrands(const std::string& file, int parent) {
  const std::string text = TempFolder::Read(file);
  std::size_t at = 0;
  // Each pass ends one character beyond the start of the tag it found, so that the next search
  // finds the following tag and not the same one again.
  for (int seen = 0; seen < parent; ++seen) at = text.find("<PARENT>\n", at) + 1;
  // The first parent's section ends where the second one's tag starts; the second parent's runs to
  // the end of the file.
  const std::size_t end = parent == 1 ? text.find("<PARENT>\n", at) : text.size();
  Json strands = Json::array();
  // When no tag is left, find returns npos, the largest value of its type, so s < end is false and
  // the loop ends.
  for (std::size_t s = text.find("<STRAND1>\n", at); s < end; s = text.find("<STRAND1>\n", s + 1)) {
    // 10 is the length of "<STRAND1>\n", nine characters and the line feed, so this is the start
    // of the value's line. The same holds for <STRAND2> below.
    const std::size_t value1 = s + 10;
    const std::string strand1 = text.substr(value1, text.find('\n', value1) - value1);
    // Searching from this chromosome's own <STRAND1> finds the strand that belongs to it. The pair
    // keeps the order of the file, and the comparison with the JSON depends on that order.
    const std::size_t value2 = text.find("<STRAND2>\n", s) + 10;
    const std::string strand2 = text.substr(value2, text.find('\n', value2) - value2);
    strands.push_back(Json::array({strand1, strand2}));
  }
  return strands;
}

// Each run reads the file that the run before it wrote, so the steps cannot be reordered. The
// seeds are fixed, which makes the same offspring come out each time.
TEST(TolvaneCliCross, ThreeGenerationsEachFromTheFileTheLastOneWrote) {
  const TempFolder folder;
  const std::string f2 = (folder.path() / "f2.txt").string();
  const std::string testCross = (folder.path() / "testcross.txt").string();

  // F1: every offspring of the true-breeding parents is Ss Yy; two of them make the F2's parents.
  const Json f1 =
      CliJson({kDihybrid, "-n", "10", "-s", "1", "--genotypes", "--cross", "3,7", "--cross-file", f2});
  for (const Json& child : f1["offspring"]) EXPECT_EQ(child["genotype"], "Ss Yy");
  // Offspring are numbered from 1 on the command line and from 0 in the JSON array: 3 is index 2,
  // and 7 is index 6 below.
  EXPECT_EQ(ParentStrands(f2, 1), f1["offspring"][2]["chromosomes"]);
  EXPECT_EQ(ParentStrands(f2, 2), f1["offspring"][6]["chromosomes"]);
  // Only the text before the first line feed is compared. The comment names the data file without
  // its folder, although the run was given the path.
  EXPECT_EQ(TempFolder::Read(f2).substr(0, TempFolder::Read(f2).find('\n')),
            "<!-- Cross of offspring 3 x offspring 7, bred with seed 1 from pea_seed_dihybrid.txt -->");

  // F2: the F1 parents are listed from the new file; offspring 4 is test-crossed.
  const Json second =
      CliJson({f2, "-n", "160", "-s", "2", "--genotypes", "--cross", "4,tester", "--cross-file", testCross});
  EXPECT_EQ(second["parent1Listing"][0], "Ss - Heterozygous Dominant - Seed shape = Smooth");
  EXPECT_EQ(second["commonName"], "Garden pea");
  EXPECT_EQ(ParentStrands(testCross, 1), second["offspring"][3]["chromosomes"]);
  // The tester carries the recessive symbol on both strands of both chromosomes, so whatever
  // differs among its offspring comes from the other parent.
  EXPECT_EQ(ParentStrands(testCross, 2), Json::parse(R"([["s", "s"], ["y", "y"]])"));

  // The test cross: every offspring shows what offspring 4 of the F2 passed on.
  const Json third = CliJson({testCross, "-n", "20", "-s", "3", "--genotypes"});
  EXPECT_EQ(third["offspringCount"], 20);
  EXPECT_EQ(third["parent2Listing"][0], "ss - Homozygous Recessive - Seed shape = Wrinkled");
}

// Both runs share data file, count and seed, so any difference in standard output would come from
// the cross options.
TEST(TolvaneCliCross, TheRunsOutputIsAsWithoutTheOption) {
  const TempFolder folder;
  const std::string cross = (folder.path() / "cross.txt").string();
  const ProcessResult plain = Cli({kGardenPea, "-n", "50", "-s", "9", "--expected"});
  const ProcessResult crossed =
      Cli({kGardenPea, "-n", "50", "-s", "9", "--expected", "--cross", "p1,p2", "--cross-file", cross});
  ASSERT_EQ(crossed.exitCode, 0) << crossed.err;
  EXPECT_EQ(crossed.out, plain.out);
  EXPECT_EQ(crossed.err, "");
  // p1 x p2 writes the loaded parents back: the example after its first line.
  const std::string example = TempFolder::Read(kGardenPea);
  const std::string written = TempFolder::Read(cross);
  EXPECT_EQ(written.substr(written.find('\n')), example.substr(example.find('\n')));
}

// The expected section is built from the JSON of a second run. The two can be compared only
// because both use seed 1, and the test thereby also holds the text and JSON forms to the same
// offspring.
TEST(TolvaneCliCross, ChromosomesInTheTextOutputFollowTheGenotype) {
  const ProcessResult run = Cli({kGardenPea, "-n", "3", "-s", "1", "--genotypes"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Json json = CliJson({kGardenPea, "-n", "3", "-s", "1", "--genotypes"});
  std::string expected = "\nOffspring\n";
  int number = 0;
  for (const Json& child : json["offspring"]) {
    // The single space at the end and the one that opens each bracket put two spaces after the
    // genotype but one between pairs: a child Ss with strands S and s gives "1  Ss  [S / s]".
    expected += std::to_string(++number) + "  " + child["genotype"].get<std::string>() + " ";
    for (const Json& pair : child["chromosomes"]) {
      expected += " [" + pair[0].get<std::string>() + " / " + pair[1].get<std::string>() + "]";
    }
    if (child["crossover"].get<bool>()) expected += "  (crossover)";
    expected += "\n";
  }
  ASSERT_GE(run.out.size(), expected.size());
  // The section is compared with the end of the output, so it must be the last thing written; what
  // comes before it is not looked at here.
  EXPECT_EQ(run.out.substr(run.out.size() - expected.size()), expected);
}

struct CrossExitCase {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters and digits.
  const char* name;
  std::vector<std::string> args;  // after the data file; "CROSS" stands for a file the run must not make
  int exitCode;
  // A part of the message, not the whole, so that the rest of its wording may change.
  std::string mention;
};

class CrossExit : public ::testing::TestWithParam<CrossExitCase> {};

TEST_P(CrossExit, ExitsWithOneLineAndWritesNothing) {
  const TempFolder folder;
  const std::string cross = (folder.path() / "cross.txt").string();
  std::vector<std::string> args = {kGardenPea};
  // The cases are listed before any test has its folder, so the path is filled in here. Where
  // CROSS stands twice in a case, both options get the same path, which is what the clash cases
  // need.
  for (const std::string& arg : GetParam().args) args.push_back(arg == "CROSS" ? cross : arg);
  const ProcessResult run = Cli(args);
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
  EXPECT_EQ(run.out, "");
  // The first line feed must be the last character. An empty message would pass here, as npos
  // equals 0 - 1 in this type, but it fails the check of the prefix that follows.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line: " << run.err;
  // rfind from position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(run.err.rfind("tolvane-cli: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(GetParam().mention), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(cross));
}

// Exit code 2 stands for options that do not fit together or hold a bad value, 4 for a cross file
// that cannot be written. With -n 5 the valid offspring are 1 to 5, and the cases take 0 and 6,
// the nearest values outside.
INSTANTIATE_TEST_SUITE_P(
    Runs, CrossExit,
    ::testing::Values(
        CrossExitCase{
            "BadWord", {"-n", "5", "--cross", "1,two", "--cross-file", "CROSS"}, 2, "\"two\" is not"},
        CrossExitCase{"OffspringZero", {"-n", "5", "--cross", "0,1", "--cross-file", "CROSS"}, 2, "1 to 5"},
        CrossExitCase{"OffspringBeyondTheRun",
                      {"-n", "5", "--cross", "1,6", "--cross-file", "CROSS"},
                      2,
                      "offspring 6 is not among those bred"},
        CrossExitCase{
            "TesterFirst", {"-n", "5", "--cross", "tester,p1", "--cross-file", "CROSS"}, 2, "second parent"},
        CrossExitCase{"OneParent", {"-n", "5", "--cross", "3", "--cross-file", "CROSS"}, 2, "I,J"},
        CrossExitCase{"WithoutCrossFile", {"-n", "5", "--cross", "1,2"}, 2, "--cross-file"},
        CrossExitCase{"WithoutCross", {"-n", "5", "--cross-file", "CROSS"}, 2, "--cross"},
        CrossExitCase{"WithoutOffspring", {"--cross", "p1,p2", "--cross-file", "CROSS"}, 2, "--offspring"},
        CrossExitCase{"CrossFileIsTheReport",
                      {"-n", "5", "-o", "CROSS", "--cross", "1,2", "--cross-file", "CROSS"},
                      2,
                      "is also the report file"},
        CrossExitCase{"CsvFileIsTheCrossFile",
                      {"-n", "5", "--csv", "CROSS", "--cross", "1,2", "--cross-file", "CROSS"},
                      2,
                      "is also the cross file"},
        CrossExitCase{"CsvFileIsTheReport", {"-n", "5", "-o", "CROSS", "--csv", "CROSS"}, 2, "--csv"},
        CrossExitCase{"EmptyCrossFileName", {"-n", "5", "--cross", "1,2", "--cross-file", ""}, 2, "empty"},
        CrossExitCase{
            "CrossFileInAMissingFolder",
            {"-n", "5", "--cross", "1,2", "--cross-file", "/nonexistent-tolvane-folder/cross.txt"},
            4,
            "cannot write cross file \"/nonexistent-tolvane-folder/cross.txt\": its folder does not exist"},
        CrossExitCase{
            "CrossFileUnderAFile",
            {"-n", "5", "--cross", "1,2", "--cross-file", kGardenPea + "/x.txt"},
            4,
            "cannot write cross file \"" + kGardenPea + "/x.txt\": a part of its name is not a folder"},
        CrossExitCase{"CrossFileIsTheDataFile",
                      {"-n", "5", "--cross", "1,2", "--cross-file", kGardenPea},
                      4,
                      "it is the data file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TolvaneCliCross, TheDataFileUnderAnotherSpellingIsNeverReplaced) {
  const TempFolder folder;
  // The run works on a copy, so a failure would overwrite that and not the example which other
  // tests read.
  const std::string data = folder.Write("data.txt", TempFolder::Read(kGardenPea));
  // The folder must exist, because a path through sub/.. may not resolve without it.
  std::filesystem::create_directory(folder.path() / "sub");
  const std::string spelled = (folder.path() / "sub" / ".." / "data.txt").string();
  // The names differ as strings yet lead to one file, so a comparison of the names alone would
  // miss it.
  std::vector<std::string> names = {spelled};
#ifndef _WIN32  // Windows lets only privileged users make symbolic links
  const std::string link = (folder.path() / "link.txt").string();
  std::filesystem::create_symlink(data, link);
  names.push_back(link);
#endif
  for (const std::string& name : names) {
    const ProcessResult run = Cli({data, "-n", "5", "--cross", "1,2", "--cross-file", name});
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_NE(run.err.find("it is the data file"), std::string::npos) << run.err;
    EXPECT_EQ(TempFolder::Read(data), TempFolder::Read(kGardenPea));
  }
#ifndef _WIN32
  // The link must also survive as a link, not turn into a regular file.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
#endif
}

TEST(TolvaneCliCross, ALinkToAnotherFileReplacesItsTargetAndStaysALink) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows lets only privileged users make symbolic links";
#endif
  const TempFolder folder;
  const std::string target = folder.Write("target.txt", "an earlier file\n");
  const std::string link = (folder.path() / "link.txt").string();
  std::filesystem::create_symlink(target, link);
  const ProcessResult run = Cli({kGardenPea, "-n", "5", "-s", "1", "--cross", "p1,p2", "--cross-file", link});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Renaming a new file onto the link's own name would leave a regular file here and the old text
  // in the target, so the link and the target are both checked.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  const std::string example = TempFolder::Read(kGardenPea);
  const std::string written = TempFolder::Read(target);
  EXPECT_EQ(written.substr(written.find('\n')), example.substr(example.find('\n')));
}

TEST(TolvaneCliCross, ACrossThatWouldNotReadBackIsRefusedWithItsReason) {
  // A trait name may be a tag's text: its value line is read whole. Written back, the line would read
  // as that tag wherever the reader looks for tags.
  const TempFolder folder;
  std::string text = TempFolder::Read(kGardenPea);
  const std::string trait = "<GENE_TRAIT>\nSeed shape\n";
  // The replacement changes only the trait's value, which now reads like a tag. The example must
  // contain the trait as written above, since replace throws when find returns npos.
  text.replace(text.find(trait), trait.size(), "<GENE_TRAIT>\n<STRAND1>\n");
  const std::string data = folder.Write("tagged.txt", text);
  const std::string cross = (folder.path() / "cross.txt").string();
  const ProcessResult run = Cli({data, "-n", "5", "--cross", "1,2", "--cross-file", cross});
  EXPECT_EQ(run.exitCode, 4) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(
      run.err.rfind("tolvane-cli: cannot write cross file \"" + cross + "\": Gene 1: the trait name", 0), 0u)
      << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_FALSE(std::filesystem::exists(cross));
}

TEST(TolvaneCliCross, ACrossFileThatCannotBeWrittenKeepsTheEarlierFile) {
  // A plain if and not a preprocessor condition, so the test is compiled on every platform and
  // only its run depends on the constant.
  if (!testing::kCanLimitFileSize) {
    GTEST_SKIP() << "a full disk is made by a limit on the size of the files a process writes, which this "
                    "system does not have";
  }
  const TempFolder folder;
  const std::string cross = folder.Write("cross.txt", "an earlier file\n");
  ProcessLimits diskFull;
  // With 0 bytes allowed, the first byte written to a file fails, while the pipes for the output
  // are not limited. fileSizeSignalAsDefault stays false, so SIGXFSZ is ignored and the program
  // can report the failure with exit code 4 instead of being ended by the signal.
  diskFull.fileSizeLimit = 0;
  const ProcessResult run = Cli({kGardenPea, "-n", "5", "--cross", "1,2", "--cross-file", cross}, diskFull);
  EXPECT_EQ(run.exitCode, 4) << run.err;
  EXPECT_EQ(run.out, "");
  // This holds only if the earlier file is left alone until the new content has been written in
  // full.
  EXPECT_EQ(TempFolder::Read(cross), "an earlier file\n");
}

TEST(TolvaneCliCross, HelpShowsAnF1CrossAndATestCross) {
  const ProcessResult run = Cli({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  // Only these fragments are required, so the layout and the other wording of the help may change
  // freely.
  for (const char* mention : {"--cross I,J", "--cross-file FILE", "tester", "F1 x F1", "--cross 1,2",
                              "A test cross", "--cross 4,tester"}) {
    EXPECT_NE(run.out.find(mention), std::string::npos) << mention;
  }
}

}  // namespace
}  // namespace tolvane::cli
