// tolvane-cli writing several files: two names that lead to one file are refused before anything is
// written (exit 2), every refusal that can be known before writing comes before the first file, every
// failure says why, and a failure in the middle of a write ends in exit 4 with a line and no temporary
// file, whatever ended it (a file-size limit, a FIFO's reader that leaves).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli_runs.h"
#include "process_runner.h"
#include "support/temp_file.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tolvane::cli {
namespace {

namespace fs = std::filesystem;
using testing::Cli;
using testing::kGardenPea;
using testing::ProcessResult;
using tolvane::testing::TempFolder;

class TolvaneCliOutputs : public ::testing::Test {
 protected:
  void SetUp() override { data_ = folder_.Write("pea.txt", TempFolder::Read(kGardenPea)); }

  std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }
  ProcessResult Run(std::vector<std::string> args, const testing::ProcessLimits& limits = {}) const {
    args.insert(args.begin(), {data_, "-n", "5", "-s", "1"});
    return Cli(args, limits);
  }
  // The names in the folder, the data file left out.
  std::vector<std::string> Written() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder_.path())) {
      if (entry.path().filename() != "pea.txt" && !entry.is_directory() && !entry.is_symlink())
        names.push_back(fs::relative(entry.path(), folder_.path()).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder_;
  std::string data_;
};

// The data file as the cross file: known before writing, so the report is not written either.
TEST_F(TolvaneCliOutputs, ARefusalKnownBeforeWritingComesBeforeTheFirstFile) {
  const ProcessResult run = Run({"-o", Path("r.txt"), "--cross", "1,2", "--cross-file", data_});
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_NE(run.err.find("it is the data file"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(Path("r.txt")));
  const ProcessResult csv = Run({"-o", Path("r.txt"), "--phenotypes", "--csv", data_});
  EXPECT_EQ(csv.exitCode, 4);
  EXPECT_FALSE(fs::exists(Path("r.txt")));
  EXPECT_EQ(TempFolder::Read(data_), TempFolder::Read(kGardenPea));
}

// --check --json beside a run that fails: the findings reach standard error.
TEST_F(TolvaneCliOutputs, TheFindingsOfACheckReachStandardErrorWhenTheJsonRunFails) {
  const ProcessResult run =
      Cli({testing::Fixture("cli_parent2_lacks_gene.txt"), "-n", "5", "--check", "--json"});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(":46: error: the parents cannot be bred"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("1 error, 0 warnings, 0 notes"), std::string::npos) << run.err;
}

#ifndef _WIN32
struct ClashCase {
  const char* name;
  std::vector<std::string> links;  // "NAME->TARGET", made in the folder before the run
  std::vector<std::string> args;   // names in the folder
  int exitCode;
  std::vector<std::string> written;  // what is in the folder afterwards
};

class TolvaneCliClash : public TolvaneCliOutputs, public ::testing::WithParamInterface<ClashCase> {};

// Names compared by where they lead: a link in any part of a name, a link to a name not written yet.
TEST_P(TolvaneCliClash, TwoNamesThatLeadToOneFileAreRefusedAndTwoFilesAreWritten) {
  const ClashCase& c = GetParam();
  fs::create_directories(Path("other/deeper"));
  for (const std::string& link : c.links) {
    const auto arrow = link.find("->");
    fs::create_symlink(link.substr(arrow + 2), Path(link.substr(0, arrow)));
  }
  std::vector<std::string> args;
  for (const std::string& arg : c.args)
    args.push_back(arg.starts_with("-") || arg == "1,2" ? arg : Path(arg));
  const ProcessResult run = Run(args);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  EXPECT_EQ(Written(), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TolvaneCliClash,
    ::testing::Values(
        ClashCase{"LinkToTheCrossFile",
                  {"link->new.txt"},
                  {"-o", "link", "--cross", "1,2", "--cross-file", "new.txt"},
                  2,
                  {}},
        ClashCase{"FolderLinkToItsOwnFolder",
                  {"sub->."},
                  {"-o", "sub/r2.txt", "--cross", "1,2", "--cross-file", "r2.txt"},
                  2,
                  {}},
        ClashCase{
            "LinkToTheCsvFile", {"clink->c.csv"}, {"-o", "clink", "--phenotypes", "--csv", "c.csv"}, 2, {}},
        ClashCase{"DotDotAfterALinkIsAnotherFolder",
                  {"a->other/deeper"},
                  {"-o", "a/../r9.txt", "--cross", "1,2", "--cross-file", "r9.txt"},
                  0,
                  {"other/r9.txt", "r9.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReasonCase {
  const char* name;
  std::string target;  // in the folder
  std::string reason;
};

// The reason of each failure stands after the name, for the report, the CSV file and the cross file.
TEST_F(TolvaneCliOutputs, EveryWriteFailureSaysWhy) {
  fs::create_symlink("loop2", Path("loop1"));
  fs::create_symlink("loop1", Path("loop2"));
  fs::create_directory(Path("locked"));
  fs::permissions(Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  folder_.Write("plain.txt", "plain\n");
  const std::vector<ReasonCase> cases = {
      {"a link loop", "loop1", "its links lead round in a loop"},
      {"a name too long", std::string(300, 'n') + ".txt", "the name is too long"},
      {"a missing folder", "missing/r.txt", "its folder does not exist"},
      {"a file as a folder", "plain.txt/r.txt", "a part of its name is not a folder"},
  };
  for (const ReasonCase& c : cases) {
    for (const auto& [option, what] : std::vector<std::pair<std::string, std::string>>{
             {"-o", "report file"}, {"--csv", "CSV file"}, {"--cross-file", "cross file"}}) {
      std::vector<std::string> args = {option, Path(c.target)};
      if (option == "--csv") args.push_back("--phenotypes");
      if (option == "--cross-file") args.insert(args.end(), {"--cross", "1,2"});
      const ProcessResult run = Run(args);
      EXPECT_EQ(run.exitCode, 4) << c.name << " " << option;
      EXPECT_EQ(run.err,
                "tolvane-cli: cannot write " + what + " \"" + Path(c.target) + "\": " + c.reason + "\n")
          << c.name << " " << option;
    }
  }
  // Permissions bind only a user without the superuser's rights.
  if (::geteuid() == 0) {
    testing::ProcessLimits unprivileged;
    unprivileged.user = 65534;
    fs::permissions(folder_.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(Path("pea.txt"), fs::perms::all, fs::perm_options::add);
    const ProcessResult run = Run({"-o", Path("locked/r.txt")}, unprivileged);
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_EQ(run.err,
              "tolvane-cli: cannot write report file \"" + Path("locked/r.txt") + "\": permission denied\n");
  }
  fs::permissions(Path("locked"), fs::perms::owner_all);
}

// ulimit -f: the write fails (exit 4, the reason) in place of the signal that ends the process, and
// no temporary file is left.
TEST_F(TolvaneCliOutputs, AFileSizeLimitFailsTheWriteAndLeavesNoTemporaryFile) {
  testing::ProcessLimits limits;
  limits.fileSizeLimit = 100;
  limits.fileSizeSignalAsDefault = true;
  const ProcessResult run = Run({"-o", Path("r.txt")}, limits);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_EQ(run.err, "tolvane-cli: cannot write report file \"" + Path("r.txt") +
                         "\": the file would pass the size limit on files\n");
  EXPECT_EQ(Written(), std::vector<std::string>{});
}

// A reader that leaves a FIFO before the whole report is in: exit 4 and a line, not a silent end by
// SIGPIPE. (Standard output into a pipe keeps SIGPIPE's usual end.)
TEST_F(TolvaneCliOutputs, AFifoReaderThatLeavesMidWriteEndsInExitFour) {
  // A report of 2,000 genes, larger than a pipe holds.
  std::string text = "<GENUS>\nP\n<SPECIES>\ns\n<COMMON_NAME>\nP\n<CHROMOSOME_COUNT>\n1\n";
  for (int i = 0; i < 2000; ++i) {
    text +=
        "<GENE>\n<GENE_TRAIT>\nTrait " + std::to_string(i) +
        "\n<DOMINANT_ALLELE>\nBig\n<DOMINANT_SYMBOL>\nA\n<RECESSIVE_ALLELE>\nSmall\n<RECESSIVE_SYMBOL>\na\n"
        "<CROSSOVER_CHANCE>\n0\n</GENE>\n";
  }
  for (int p = 0; p < 2; ++p) text += "<PARENT>\n<CHROMOSOME>\n<STRAND1>\nA\n<STRAND2>\na\n</CHROMOSOME>\n";
  const std::string data = folder_.Write("many.txt", text);
  ASSERT_EQ(::mkfifo(Path("report.fifo").c_str(), 0600), 0);
  // Open before the run starts, so that the run finds a reader; then a blocking read of a little.
  const int fd = ::open(Path("report.fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK), 0);
  // Until the run opens the FIFO, a read finds no writer and ends at once: read again until the first
  // bytes come, then leave.
  std::thread reader([fd] {
    char some[100];
    for (int tries = 0; tries < 100000 && ::read(fd, some, sizeof some) <= 0; ++tries) ::usleep(100);
    ::close(fd);
  });
  const ProcessResult run = Cli({data, "-n", "5", "-s", "1", "-o", Path("report.fifo")});
  reader.join();
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_EQ(run.err, "tolvane-cli: cannot write report file \"" + Path("report.fifo") +
                         "\": its reader left before the whole text was written\n");
}
#endif

}  // namespace
}  // namespace tolvane::cli
