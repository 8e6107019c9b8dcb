/*
 * Checks how reports reach the disk: the exact bytes, the replacement of an earlier file, the
 * permissions, and what remains after a failed write. Every test works in a temporary folder of
 * its own, made before it and removed after it, and many compare the folder's entries to make sure
 * no extra file stays beside the target. Some tests change state of the whole process, such as the
 * current directory, the umask or the file size limit. They put it back before they check the
 * outcome, because a failed ASSERT leaves the test at once.
 */
#include "results/report_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "genetics/simulation.h"
#include "results_test_support.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using testing::AddChildren;
using testing::MakeTable;
using testing::ReadBytes;
using namespace std::string_literals;

class ReportFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tolvane-report-XXXXXX").string();
    // mkdtemp overwrites the six X in place, so it needs a writable buffer, and folder_ can be set
    // only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    // Removing entries needs write permission on the folder, which a test may have taken away and
    // not restored if it ended early. The error_code overloads keep cleanup problems from
    // throwing.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
  }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
    // directory_iterator gives entries in no specified order; sorting makes the lists comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  void WriteEarlierFile(const std::string& name, const std::string& content) const {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the test goes on.
    std::ofstream(PathOf(name), std::ios::binary) << content;
  }

  fs::path folder_;
};

// 24 BB, 51 Bb, 25 bb; 12 of them, spread over the classes, with a crossover gene.
Simulation FurColorSimulation() {
  Simulation simulation;
  simulation.geneTable = MakeTable({{"Fur color", "Black", 'B', "brown", 'b', 5.0}});
  // 20 + 4, 46 + 5 and 22 + 3 give the classes of 24, 51 and 25, and the calls with true add up to
  // 4 + 5 + 3 = 12.
  AddChildren(simulation.offspring, 20, "BB");
  AddChildren(simulation.offspring, 4, "BB", true);
  AddChildren(simulation.offspring, 46, "Bb");
  AddChildren(simulation.offspring, 5, "Bb", true);
  AddChildren(simulation.offspring, 22, "bb");
  AddChildren(simulation.offspring, 3, "bb", true);
  return simulation;
}

TEST_F(ReportFile, FurColorReportIsWrittenByteForByte) {
  const Simulation simulation = FurColorSimulation();
  ASSERT_TRUE(simulation.WriteResults(PathOf("fur.txt")));
  EXPECT_EQ(ReadBytes(PathOf("fur.txt")), ReadBytes(TOLVANE_FIXTURES_DIR "/results_fur_color_report.txt"));
  EXPECT_THAT(FolderEntries(), ::testing::ElementsAre("fur.txt"));
}

TEST_F(ReportFile, ReportBeforeAnyExperimentHasFourLinesPerGeneAndSixMore) {
  Simulation simulation;
  simulation.geneTable = MakeTable({testing::Letter("Fur", 'B', 'b'), testing::Letter("Eyes", 'E', 'e')});
  ASSERT_TRUE(simulation.WriteResults(PathOf("early.txt")));
  const std::vector<std::string> lines = testing::SplitLines(ReadBytes(PathOf("early.txt")));
  // The six are three header lines and an empty line before the genes, then an empty line and the
  // total. Gene blocks therefore start at index 4 and follow every four lines, which puts Eyes at
  // 8.
  ASSERT_EQ(lines.size(), 4u * 2 + 6);
  EXPECT_EQ(lines[4], "Gene: Fur");
  EXPECT_EQ(lines[8], "Gene: Eyes");
  EXPECT_EQ(lines[9], "     0 homozygous dominant (Eyes dominant EE)");
}

TEST_F(ReportFile, SavingAgainReplacesTheWholeContent) {
  Simulation simulation = FurColorSimulation();
  // Three genes make this report longer than the one saved over it, so any tail left from the
  // first save would show in the byte comparison.
  simulation.geneTable = MakeTable({testing::Letter("Fur", 'B', 'b'), testing::Letter("Eyes", 'E', 'e'),
                                    testing::Letter("Tail", 'T', 't')});
  ASSERT_TRUE(simulation.WriteResults(PathOf("again.txt")));
  const Simulation shorter = FurColorSimulation();
  ASSERT_TRUE(shorter.WriteResults(PathOf("again.txt")));
  EXPECT_EQ(ReadBytes(PathOf("again.txt")), ReadBytes(TOLVANE_FIXTURES_DIR "/results_fur_color_report.txt"));
  EXPECT_THAT(FolderEntries(), ::testing::ElementsAre("again.txt"));
}

TEST_F(ReportFile, PiecesAreWrittenWithTheirFullLengthNulsIncluded) {
  // The pieces have 4, 0 and 2 bytes; the s suffix keeps their NULs, and the empty piece adds
  // nothing to the file.
  ASSERT_TRUE(WriteFileReplacing(PathOf("nul.txt"), {"a\0b\n"s, ""s, "\0\n"s}));
  EXPECT_EQ(ReadBytes(PathOf("nul.txt")), "a\0b\n\0\n"s);
}

TEST_F(ReportFile, RelativeNameIsTakenInTheCurrentDirectory) {
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  const bool written = WriteFileReplacing("relative.txt", {"here\n"});
  // Goes back before the ASSERT, which could otherwise leave later tests in a folder that TearDown
  // deletes.
  fs::current_path(before);
  ASSERT_TRUE(written);
  EXPECT_EQ(ReadBytes(PathOf("relative.txt")), "here\n");
  EXPECT_THAT(FolderEntries(), ::testing::ElementsAre("relative.txt"));
}

struct UnwritableCase {
  const char* name;
  // A function rather than a path, because the cases are created before SetUp has made the folder.
  // The lambdas must stay without captures to convert to this pointer.
  std::string (*target)(const fs::path& folder);
};

void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

// ReportFile already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class UnwritableTargets : public ReportFile, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableTargets, FailAndLeaveTheFolderAsItWas) {
  fs::create_directory(folder_ / "sub");
  WriteEarlierFile("sub/kept.txt", "earlier\n");
  const std::vector<std::string> before = FolderEntries();

  EXPECT_FALSE(WriteFileReplacing(GetParam().target(folder_), {"report\n"}));

  EXPECT_EQ(FolderEntries(), before);
  EXPECT_TRUE(fs::is_directory(folder_ / "sub"));
  EXPECT_EQ(ReadBytes(PathOf("sub/kept.txt")), "earlier\n");
  // FolderEntries sees just the top level, so a file left inside sub has to be looked for
  // separately.
  std::vector<std::string> inSub;
  for (const auto& entry : fs::directory_iterator(folder_ / "sub")) inSub.push_back(entry.path().filename());
  EXPECT_THAT(inSub, ::testing::ElementsAre("kept.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    ReportFile, UnwritableTargets,
    ::testing::Values(
        UnwritableCase{"MissingFolder",
                       [](const fs::path& f) { return (f / "missing/report.txt").string(); }},
        UnwritableCase{"TargetIsAFolder", [](const fs::path& f) { return (f / "sub").string(); }},
        UnwritableCase{"TrailingSlash", [](const fs::path& f) { return (f / "sub").string() + "/"; }},
        UnwritableCase{"FolderIsAFile", [](const fs::path& f) { return (f / "sub/kept.txt/x").string(); }},
        UnwritableCase{"EmptyName", [](const fs::path&) { return std::string(); }}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

// A file size limit makes a write fail part-way, as a full disk would.
TEST_F(ReportFile, WriteFailingPartWayKeepsTheEarlierFileAndLeavesNoTemporary) {
  WriteEarlierFile("kept.txt", "earlier report\n");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write reports an error instead.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // The first piece of 50 bytes fits and the second does not, since 100 exceeds 64. Lowering just
  // the soft limit allows it to be raised again without privileges.
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

  const bool written = WriteFileReplacing(PathOf("kept.txt"), {std::string(50, 'x'), std::string(50, 'y')});

  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes(PathOf("kept.txt")), "earlier report\n");
  EXPECT_THAT(FolderEntries(), ::testing::ElementsAre("kept.txt"));
}

TEST_F(ReportFile, ReadOnlyFolderFailsAndKeepsTheEarlierFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write into any folder";
  WriteEarlierFile("kept.txt", "earlier report\n");
  // The folder can still be read and entered, but no entry can be created, renamed or removed. The
  // file's own permissions are untouched, so the expected failure also rules out overwriting it in
  // place.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(WriteFileReplacing(PathOf("kept.txt"), {"new\n"}));
  fs::permissions(folder_, fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(PathOf("kept.txt")), "earlier report\n");
  EXPECT_THAT(FolderEntries(), ::testing::ElementsAre("kept.txt"));
}

TEST_F(ReportFile, NewFileGetsTheUsualPermissionsAndAReplacedOneKeepsItsOwn) {
  // A fixed umask makes the result predictable: the usual 0666 for new files becomes 0644. The
  // replaced file must keep its 0600 instead.
  const mode_t mask = ::umask(022);
  const bool created = WriteFileReplacing(PathOf("new.txt"), {"new\n"});
  WriteEarlierFile("private.txt", "earlier\n");
  fs::permissions(PathOf("private.txt"), fs::perms::owner_read | fs::perms::owner_write);
  const bool replaced = WriteFileReplacing(PathOf("private.txt"), {"replaced\n"});
  ::umask(mask);

  ASSERT_TRUE(created);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(fs::status(PathOf("new.txt")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(fs::status(PathOf("private.txt")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(PathOf("private.txt")), "replaced\n");
}

}  // namespace
}  // namespace tolvane
