/*
 * Runs WriteFileReplacing, and the report writing built on it, against real files in a folder made
 * for each test. The normal write goes to a temporary beside the target, which then takes the
 * target's place, so a failed write must leave the earlier content and no extra entry. Tests
 * therefore check three things in turn: the result, the bytes, and the names in the folder. Other
 * cases cover targets that must not be swapped for a new file: links, hard-linked files, devices,
 * FIFOs, and files in folders closed to the writer. Platform branches keep the same test names,
 * skipping what Windows lacks.
 */
#include "base/report_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "experiment/simulation.h"
#include "platform/platform.h"
#include "support/results_test_support.h"
#include "support/special_files.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using testing::AddChildren;
using testing::AsTextFile;
#ifndef _WIN32
using testing::MakeCharacterDevice;
using testing::MakeSocket;
#endif
using testing::MakeTable;
using testing::ReadBytes;
using namespace std::string_literals;

// Gives each test an empty folder of its own, so a list of its entries shows a forgotten temporary
// file as an unexpected name.
class ReportFile : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    // No mkdtemp: a name of the test's own with a random part.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("tolvane-report-") + test->test_suite_name() + "-" + test->name() + "-" +
                       std::to_string(std::random_device{}());
    // Names of parameterized tests contain slashes, which would otherwise be taken as folder
    // separators.
    std::replace(name.begin(), name.end(), '/', '_');
    folder_ = fs::temp_directory_path() / name;
    ASSERT_TRUE(fs::create_directory(folder_));
#else
    std::string pattern = (fs::temp_directory_path() / "tolvane-report-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters in place, so the pattern holds the
    // real path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
#endif
  }
  void TearDown() override {
    std::error_code ignored;
    // A test may have taken away the owner's rights to the folder, without which its entries could
    // not be removed. Errors in the cleanup are ignored, so they neither throw nor hide the test's
    // own result.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
#ifdef _WIN32
    // Windows removes no read-only file.
    for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
#endif
    fs::remove_all(folder_, ignored);
  }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  // Lists the top level only; a test that uses a subfolder has to list that itself. The names are
  // sorted because a directory iterator promises no order.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  void WriteEarlierFile(const std::string& name, const std::string& content) const {
    // The stream is a temporary object, so the file is flushed and closed at the end of this
    // statement, before the code under test opens it.
    std::ofstream(PathOf(name), std::ios::binary) << content;
  }

  fs::path folder_;
};

// 24 BB, 51 Bb, 25 bb; 12 of them, spread over the classes, with a crossover gene.
Simulation FurColorSimulation() {
  // The calls below add up per class: 20 + 4 BB, 46 + 5 Bb and 22 + 3 bb, which makes 100
  // children, with 4 + 5 + 3 = 12 crossovers.
  Simulation simulation;
  simulation.geneTable = MakeTable({{"Fur color", "Black", 'B', "brown", 'b', 5.0}});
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
  // The fixture goes through AsTextFile because a report is written with the system's line ends.
  EXPECT_EQ(ReadBytes(PathOf("fur.txt")),
            AsTextFile(ReadBytes(TOLVANE_FIXTURES_DIR "/results_fur_color_report.txt")));
  EXPECT_THAT(FolderEntries(), ::testing::ElementsAre("fur.txt"));
}

TEST_F(ReportFile, ReportBeforeAnyExperimentHasFourLinesPerGeneAndSixMore) {
  Simulation simulation;
  simulation.geneTable = MakeTable({testing::Letter("Fur", 'B', 'b'), testing::Letter("Eyes", 'E', 'e')});
  ASSERT_TRUE(simulation.WriteResults(PathOf("early.txt")));
  const std::vector<std::string> lines =
      testing::SplitLines(testing::FromTextFile(ReadBytes(PathOf("early.txt"))));
  // Two genes give 4 * 2 + 6 = 14 lines. Four lines come before the genes, so their blocks start
  // at 4 and 8, and the last two lines follow the second block.
  ASSERT_EQ(lines.size(), 4u * 2 + 6);
  EXPECT_EQ(lines[4], "Gene: Fur");
  EXPECT_EQ(lines[8], "Gene: Eyes");
  EXPECT_EQ(lines[9], "     0 homozygous dominant (Eyes dominant EE)");
}

TEST_F(ReportFile, SavingAgainReplacesTheWholeContent) {
  Simulation simulation = FurColorSimulation();
  // Three genes make the first report the longer one; if its content were not dropped as a whole,
  // its tail would show after the second report.
  simulation.geneTable = MakeTable({testing::Letter("Fur", 'B', 'b'), testing::Letter("Eyes", 'E', 'e'),
                                    testing::Letter("Tail", 'T', 't')});
  ASSERT_TRUE(simulation.WriteResults(PathOf("again.txt")));
  const Simulation shorter = FurColorSimulation();
  ASSERT_TRUE(shorter.WriteResults(PathOf("again.txt")));
  EXPECT_EQ(ReadBytes(PathOf("again.txt")),
            AsTextFile(ReadBytes(TOLVANE_FIXTURES_DIR "/results_fur_color_report.txt")));
  EXPECT_THAT(FolderEntries(), ::testing::ElementsAre("again.txt"));
}

// As given: the bytes exactly (a CSV's own CR LF stays CR LF); as text: the system's line ends.
TEST_F(ReportFile, PiecesAreWrittenWithTheirFullLengthNulsIncluded) {
  // The s suffix keeps the embedded NULs, so the pieces are 4, 0 and 3 bytes long and the file
  // must hold 7. Writing them as C strings would stop after the "a".
  const std::vector<std::string> pieces = {"a\0b\n"s, ""s, "\0\r\n"s};
  // Not "nul.txt": on Windows that name is the device NUL.
  ASSERT_TRUE(WriteFileReplacing(PathOf("zeros.txt"), pieces));
  EXPECT_EQ(ReadBytes(PathOf("zeros.txt")), "a\0b\n\0\r\n"s);
  // The empty third argument means that there is no file to keep; only the line ends differ from
  // the first call.
  ASSERT_TRUE(WriteFileReplacing(PathOf("zeros.txt"), pieces, {}, LineEnds::kSystemText));
  EXPECT_EQ(ReadBytes(PathOf("zeros.txt")), AsTextFile("a\0b\n\0\r\n"s));
  EXPECT_THAT(FolderEntries(), ::testing::ElementsAre("zeros.txt"));
}

// Many small pieces, pieces that meet at every place around the size the file is written in, and a piece
// larger than it: every byte in its order, in either way of writing line ends.
TEST_F(ReportFile, ManyPiecesOfEverySizeAreWrittenWholeAndInOrder) {
  std::vector<std::string> pieces;
  std::string whole;
  // Records each piece twice, once in the expected whole and once in the list. The copy into the
  // whole has to come before the move.
  const auto add = [&](std::string piece) {
    whole += piece;
    pieces.push_back(std::move(piece));
  };
  for (int i = 0; i < 3000; ++i) add("line " + std::to_string(i) + "\n");
  // The line break added below makes each piece one byte longer, so 65535 gives exactly 65536
  // bytes. The neighbouring sizes end just past that, and the small pieces between them shift
  // where the next one starts.
  for (const std::size_t size : {65535, 1, 65536, 0, 65537, 7, 200000}) {
    // The letter depends on the size, for example 7 % 26 gives 'h', so the large pieces differ and
    // a swapped order would show.
    add(std::string(size, static_cast<char>('a' + size % 26)) + "\n");
  }
  add("last");
  ASSERT_TRUE(WriteFileReplacing(PathOf("many.txt"), pieces));
  EXPECT_EQ(ReadBytes(PathOf("many.txt")), whole);
  ASSERT_TRUE(WriteFileReplacing(PathOf("many.txt"), pieces, {}, LineEnds::kSystemText));
  EXPECT_EQ(ReadBytes(PathOf("many.txt")), AsTextFile(whole));
}

TEST_F(ReportFile, RelativeNameIsTakenInTheCurrentDirectory) {
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  // The result is stored and the current directory put back before any check. The directory
  // belongs to the whole process, and a failing ASSERT would return with it still set to a folder
  // about to be removed.
  const bool written = WriteFileReplacing("relative.txt", {"here\n"}).ok();
  fs::current_path(before);
  ASSERT_TRUE(written);
  EXPECT_EQ(ReadBytes(PathOf("relative.txt")), "here\n");
  EXPECT_THAT(FolderEntries(), ::testing::ElementsAre("relative.txt"));
}

// The target is a function of the folder because the cases are created before any test folder
// exists. Lambdas without captures convert to this plain function pointer.
struct UnwritableCase {
  const char* name;
  std::string (*target)(const fs::path& folder);
};

// Lets a failure message show the case by its name; without it the framework would print the raw
// bytes of the struct.
void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class UnwritableTargets : public ReportFile, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableTargets, FailAndLeaveTheFolderAsItWas) {
  fs::create_directory(folder_ / "sub");
  WriteEarlierFile("sub/kept.txt", "earlier\n");
  const std::vector<std::string> before = FolderEntries();

  EXPECT_FALSE(WriteFileReplacing(GetParam().target(folder_), {"report\n"}));

  EXPECT_EQ(FolderEntries(), before);
  EXPECT_TRUE(fs::is_directory(folder_ / "sub"));
  EXPECT_EQ(ReadBytes(PathOf("sub/kept.txt")), "earlier\n");
  // FolderEntries does not look into subfolders, so "sub" is listed here to catch a temporary left
  // beside the kept file.
  std::vector<std::string> inSub;
  for (const auto& entry : fs::directory_iterator(folder_ / "sub"))
    inSub.push_back(entry.path().filename().string());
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

#ifndef _WIN32
// A file size limit makes a write fail part-way, as a full disk would.
TEST_F(ReportFile, WriteFailingPartWayKeepsTheEarlierFileAndLeavesNoTemporary) {
  WriteEarlierFile("kept.txt", "earlier report\n");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. When it is ignored, a write beyond the limit fails with
  // an error the code can report.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // The two pieces of 50 bytes make 100, so the limit of 64 is crossed after a part has been
  // written. Only the soft limit is lowered, so it can be raised again without special rights.
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

  // Only the result is kept here. The limit and the signal handler are restored before the checks,
  // since both apply to the whole process, including what the test program writes itself.
  const bool written =
      WriteFileReplacing(PathOf("kept.txt"), {std::string(50, 'x'), std::string(50, 'y')}).ok();

  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes(PathOf("kept.txt")), "earlier report\n");
  EXPECT_THAT(FolderEntries(), ::testing::ElementsAre("kept.txt"));
}

TEST_F(ReportFile, NewFileGetsTheUsualPermissionsAndAReplacedOneKeepsItsOwn) {
  // With this mask a new file gets 0666 & ~022 = 0644, whatever the mask of the calling shell. The
  // old mask is put back before the first ASSERT can return.
  const mode_t mask = ::umask(022);
  const bool created = WriteFileReplacing(PathOf("new.txt"), {"new\n"}).ok();
  WriteEarlierFile("private.txt", "earlier\n");
  // 0600 differs from the 0644 a new file would get, so the check below can tell kept permissions
  // from fresh ones.
  fs::permissions(PathOf("private.txt"), fs::perms::owner_read | fs::perms::owner_write);
  const bool replaced = WriteFileReplacing(PathOf("private.txt"), {"replaced\n"}).ok();
  ::umask(mask);

  ASSERT_TRUE(created);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(fs::status(PathOf("new.txt")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(fs::status(PathOf("private.txt")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadBytes(PathOf("private.txt")), "replaced\n");
}

// The number stays the same when a file is written in place and changes when another file takes
// its name. stat follows links, so for a link this is the number of its target.
ino_t InodeOf(const fs::path& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  return status.st_ino;
}

TEST_F(ReportFile, NamesThatAreNoRegularFileAreWrittenIntoOrRefusedNeverReplaced) {
  if (!MakeCharacterDevice(folder_ / "null", 1, 3) || !MakeCharacterDevice(folder_ / "full", 1, 7)) {
    GTEST_SKIP() << "no character device can be made here (mknod needs CAP_MKNOD)";
  }
  ASSERT_EQ(::mkfifo(PathOf("lonely.fifo").c_str(), 0600), 0);
  ASSERT_TRUE(MakeSocket(folder_ / "sock"));
  fs::create_directory(folder_ / "folder");
  struct Case {
    const char* name;
    bool written;
    fs::file_type type;
  };
  const Case cases[] = {
      {"null", true, fs::file_type::character},     // the report is discarded
      {"full", false, fs::file_type::character},    // no space: the failure is reported
      {"lonely.fifo", false, fs::file_type::fifo},  // nobody reads: refused at once, never waited on
      {"sock", false, fs::file_type::socket},       // cannot be opened for writing
      {"folder", false, fs::file_type::directory},
  };
  const std::vector<std::string> before = FolderEntries();
  for (const auto& c : cases) {
    EXPECT_EQ(WriteFileReplacing(PathOf(c.name), {"report\n"}).ok(), c.written) << c.name;
    // symlink_status looks at the name itself. An unchanged type shows that no regular file was
    // moved over the device, FIFO, socket or folder.
    EXPECT_EQ(fs::symlink_status(PathOf(c.name)).type(), c.type) << c.name;
  }
  EXPECT_EQ(FolderEntries(), before) << "no temporary file is left";
}
#else
TEST_F(ReportFile, WriteFailingPartWayKeepsTheEarlierFileAndLeavesNoTemporary) {
  GTEST_SKIP() << "Windows has no limit on the size of the files one process writes";
}
TEST_F(ReportFile, NewFileGetsTheUsualPermissionsAndAReplacedOneKeepsItsOwn) {
  GTEST_SKIP() << "Windows files have no permission bits and no umask";
}
// The device NUL takes the report; nothing is left beside it.
TEST_F(ReportFile, NamesThatAreNoRegularFileAreWrittenIntoOrRefusedNeverReplaced) {
  fs::create_directory(folder_ / "folder");
  const std::vector<std::string> before = FolderEntries();
  EXPECT_TRUE(WriteFileReplacing("NUL", {"report\n"}));
  EXPECT_FALSE(WriteFileReplacing(PathOf("folder"), {"report\n"}));
  EXPECT_TRUE(fs::is_directory(folder_ / "folder"));
  EXPECT_EQ(FolderEntries(), before);
}
#endif

#ifndef _WIN32
TEST_F(ReportFile, AFifoWithAReaderReceivesTheReport) {
  ASSERT_EQ(::mkfifo(PathOf("report.fifo").c_str(), 0600), 0);
  // The reading end has to be open before the write, since a FIFO without a reader is refused.
  // O_NONBLOCK lets this open return at once although no writer exists yet.
  const int reader = ::open(PathOf("report.fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(WriteFileReplacing(PathOf("report.fifo"), {"a report\n", "of two pieces\n"}));
  char buffer[64] = {};
  // Both pieces together are 9 + 14 = 23 bytes. They wait in the pipe after the writer has closed
  // it, because this reader still holds it open, so one read into 64 bytes collects them.
  const ssize_t got = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), "a report\nof two pieces\n");
  EXPECT_TRUE(fs::is_fifo(PathOf("report.fifo")));
}

TEST_F(ReportFile, LinksAreFollowedAndStayLinks) {
  fs::create_directory(folder_ / "elsewhere");
  WriteEarlierFile("elsewhere/target.txt", "earlier\n");
  // A relative link target is resolved from the folder of the link, not from the current
  // directory. The third link leads to a file that does not exist yet, which the write must
  // create.
  fs::create_symlink("elsewhere/target.txt", folder_ / "link.txt");
  fs::create_symlink("link.txt", folder_ / "link-to-link.txt");
  fs::create_symlink("elsewhere/new.txt", folder_ / "dangling.txt");
  struct Case {
    const char* link;
    const char* target;
  };
  for (const Case& c :
       {Case{"link.txt", "elsewhere/target.txt"}, Case{"link-to-link.txt", "elsewhere/target.txt"},
        Case{"dangling.txt", "elsewhere/new.txt"}}) {
    // The text contains the name of the link, so the second write to the same target cannot be
    // mistaken for the first.
    ASSERT_TRUE(WriteFileReplacing(PathOf(c.link), {std::string("via ") + c.link + "\n"})) << c.link;
    EXPECT_TRUE(fs::is_symlink(PathOf(c.link))) << c.link;
    EXPECT_EQ(ReadBytes(PathOf(c.target)), std::string("via ") + c.link + "\n") << c.link;
  }
  EXPECT_THAT(FolderEntries(),
              ::testing::ElementsAre("dangling.txt", "elsewhere", "link-to-link.txt", "link.txt"));
  std::vector<std::string> elsewhere;
  for (const auto& entry : fs::directory_iterator(folder_ / "elsewhere"))
    elsewhere.push_back(entry.path().filename());
  std::sort(elsewhere.begin(), elsewhere.end());
  EXPECT_THAT(elsewhere, ::testing::ElementsAre("new.txt", "target.txt"))
      << "the temporary went beside the target";
}
#else
TEST_F(ReportFile, AFifoWithAReaderReceivesTheReport) {
  GTEST_SKIP() << "Windows has no FIFOs in its folders";
}
TEST_F(ReportFile, LinksAreFollowedAndStayLinks) {
  GTEST_SKIP() << "Windows lets only privileged users make symbolic links";
}

// The C runtime's stat knows neither the file's identity nor its names.
std::uint64_t InodeOf(const fs::path& path) {
  // When no facts can be had, a default FileFacts stands in, so the helper returns a number
  // instead of throwing.
  return platform::FactsOf(path).value_or(platform::FileFacts{}).file;
}
std::uint64_t NameCount(const fs::path& path) {
  return platform::FactsOf(path).value_or(platform::FileFacts{}).links;
}
#endif

// Links that lead to each other never reach a file: the name is refused and both stay links.
TEST_F(ReportFile, ALoopOfLinksIsRefusedAndStaysAsItWas) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows lets only privileged users make symbolic links";
#endif
  // A symbolic link may be made before its target exists, which is what allows the loop to be
  // built.
  fs::create_symlink("loop-b.txt", folder_ / "loop-a.txt");
  fs::create_symlink("loop-a.txt", folder_ / "loop-b.txt");
  fs::create_symlink("self.txt", folder_ / "self.txt");
  for (const char* name : {"loop-a.txt", "self.txt"}) {
    EXPECT_FALSE(WriteFileReplacing(PathOf(name), {"report\n"})) << name;
  }
  EXPECT_THAT(FolderEntries(), ::testing::ElementsAre("loop-a.txt", "loop-b.txt", "self.txt"));
  EXPECT_EQ(fs::read_symlink(folder_ / "loop-a.txt"), "loop-b.txt");
  EXPECT_EQ(fs::read_symlink(folder_ / "loop-b.txt"), "loop-a.txt");
  EXPECT_EQ(fs::read_symlink(folder_ / "self.txt"), "self.txt");
}

TEST_F(ReportFile, AFileWithHardLinksIsWrittenInPlaceForEveryName) {
  // The earlier text is longer than the new one, so writing in place must also cut the file;
  // otherwise old bytes would follow "new".
  WriteEarlierFile("one.txt", "a longer earlier report\n");
  fs::create_hard_link(PathOf("one.txt"), PathOf("two.txt"));
  // Taken before the write for comparison. Moving a new file over two.txt would leave one.txt with
  // the old text and split the two names.
  const auto inode = InodeOf(PathOf("one.txt"));
  ASSERT_TRUE(WriteFileReplacing(PathOf("two.txt"), {"new\n"}));
  EXPECT_EQ(ReadBytes(PathOf("one.txt")), "new\n");
  EXPECT_EQ(ReadBytes(PathOf("two.txt")), "new\n");
  EXPECT_EQ(InodeOf(PathOf("one.txt")), inode);
#ifdef _WIN32
  EXPECT_EQ(NameCount(PathOf("one.txt")), 2u);
#else
  EXPECT_EQ(fs::hard_link_count(PathOf("one.txt")), 2u);
#endif
}

TEST_F(ReportFile, TheFileToKeepIsRefusedWhateverItsSpelling) {
  WriteEarlierFile("data.txt", "the data\n");
  // The folder must exist for the spelling "x/../data.txt", because POSIX systems look up "x"
  // before going back up.
  fs::create_directory(folder_ / "x");
  fs::create_hard_link(PathOf("data.txt"), PathOf("hard.txt"));
  // Comparing the path texts would not be enough: a hard link is an equal name of the same file,
  // with nothing in its path to show it.
  std::vector<std::string> names = {PathOf("data.txt"), PathOf("x/../data.txt"), PathOf("./data.txt"),
                                    PathOf("hard.txt")};
#ifndef _WIN32
  fs::create_symlink("data.txt", folder_ / "soft.txt");
  names.push_back(PathOf("soft.txt"));
#endif
  for (const std::string& name : names) {
    EXPECT_FALSE(WriteFileReplacing(name, {"report\n"}, PathOf("data.txt"))) << name;
    EXPECT_TRUE(IsSameFile(name, PathOf("data.txt"))) << name;
  }
  EXPECT_EQ(ReadBytes(PathOf("data.txt")), "the data\n");
  EXPECT_TRUE(WriteFileReplacing(PathOf("other.txt"), {"report\n"}, PathOf("data.txt")));
  EXPECT_FALSE(IsSameFile(PathOf("other.txt"), PathOf("data.txt")));
  // Even equal names are not the same file when nothing exists under them.
  EXPECT_FALSE(IsSameFile(PathOf("missing.txt"), PathOf("missing.txt")));
}

TEST_F(ReportFile, ANameIsTakenByAnythingOfThatNameEvenALinkThatLeadsNowhere) {
  WriteEarlierFile("plain.txt", "earlier\n");
  WriteEarlierFile("private.txt", "earlier\n");
  // Without any permissions the file cannot be opened by an ordinary user, yet its name must still
  // count as taken.
  fs::permissions(PathOf("private.txt"), fs::perms::none);
  fs::create_directory(folder_ / "folder");
  std::vector<std::string> taken = {"plain.txt", "private.txt", "folder"};
#ifndef _WIN32
  fs::create_symlink("plain.txt", folder_ / "link.txt");
  // A check that follows links would find nothing here and call the name free, although an entry
  // with that name exists.
  fs::create_symlink("missing.txt", folder_ / "dangling.txt");
  taken.insert(taken.end(), {"link.txt", "dangling.txt"});
#endif
  for (const std::string& name : taken) {
    EXPECT_TRUE(FileNameTaken(PathOf(name))) << name;
  }
  EXPECT_FALSE(FileNameTaken(PathOf("missing.txt")));
  EXPECT_FALSE(FileNameTaken(PathOf("folder/missing.txt")));
  EXPECT_FALSE(FileNameTaken(""));
}

#ifndef _WIN32
TEST_F(ReportFile, AReplacedFileKeepsItsOwnerAndGroupButNoSetIdBits) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another owner to begin with";
  WriteEarlierFile("owned.txt", "earlier\n");
  ASSERT_EQ(::chown(PathOf("owned.txt").c_str(), 65534, 65534), 0);
  // The mode is set after the owner because chown may clear the set-id bits. 06754 is 06000, the
  // two set-id bits, plus 0754, and only 0754 may remain after the replacement.
  ASSERT_EQ(::chmod(PathOf("owned.txt").c_str(), 06754), 0);
  ASSERT_TRUE(WriteFileReplacing(PathOf("owned.txt"), {"new\n"}));
  struct stat status {};
  ASSERT_EQ(::stat(PathOf("owned.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0754u);
  EXPECT_EQ(ReadBytes(PathOf("owned.txt")), "new\n");
}

// Runs `body` in a child process that has given up the superuser's rights (to nobody's), so that the
// permission checks apply; where the suite does not run as the superuser, it runs as it is.
int InUnprivilegedChild(const std::function<int()>& body) {
  // Giving up the superuser's rights cannot be undone, so it happens in a child and the test
  // process keeps its own. The child leaves through _exit, which skips exit handlers and buffered
  // output copied from the parent.
  const pid_t child = ::fork();
  if (child == 0) {
    // The order matters: once setuid has succeeded, the process may no longer change its groups. A
    // failure exits with 100, which matches neither the 0 nor the 1 the caller expects.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(100);
    }
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal has no exit status and gives -1, which also fails the comparison.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The user the child will run as: 65534 if the suite runs as the superuser, otherwise the current
// user.
uid_t Unprivileged() { return ::geteuid() == 0 ? 65534 : ::geteuid(); }

// A folder the writer may not create files in, around a file it may write: no temporary file can be
// made (or moved into place), so the file is written in place.
TEST_F(ReportFile, NoTemporaryBesideAWritableFileMeansWritingItInPlace) {
  using fs::perms;
  struct Case {
    const char* name;
    perms folder;
    perms file;
    bool fileOwnedByWriter;
    bool written;
  };
  // Owner and others get the same rights here because the folder belongs to the user running the
  // tests. For a child that changed its user the bits for others count, and otherwise those of the
  // owner.
  const perms readOnly = perms::owner_read | perms::owner_exec | perms::others_read | perms::others_exec;
  const perms everyone = perms::owner_read | perms::owner_write | perms::others_read | perms::others_write;
  const perms ownerWrites = perms::owner_read | perms::owner_write | perms::others_read;
  const Case cases[] = {
      {"read-only folder", readOnly, ownerWrites, true, true},
      {"sticky folder of another user, a file of another user anyone may write",
       perms::all | perms::sticky_bit, everyone, false, true},
      {"a file the writer may not write", readOnly | perms::owner_write, ownerWrites, false, false},
  };
  const bool asRoot = ::geteuid() == 0;
  // The outer folder starts out open to its owner only. Another user needs the execute right on it
  // to reach "inner" at all.
  fs::permissions(folder_, perms::owner_all | perms::others_read | perms::others_exec);
  for (const auto& c : cases) {
    if (!asRoot && !c.fileOwnedByWriter) {
      std::cout << "skipped \"" << c.name << "\": it needs a file of another user, made by the superuser\n";
      continue;
    }
    const fs::path folder = folder_ / "inner";
    std::error_code absent;
    // Reopens the folder left by the previous case so that it can be removed; on the first pass
    // there is none, and the error is ignored.
    fs::permissions(folder, perms::owner_all, absent);
    fs::remove_all(folder);
    fs::create_directory(folder);
    const fs::path file = folder / "report.txt";
    std::ofstream(file) << "earlier report\n";
    fs::permissions(file, c.file);
    // Only the superuser can give the file away, and only then is it needed: in an ordinary run
    // the file already belongs to the writer.
    if (asRoot && c.fileOwnedByWriter) {
      ASSERT_EQ(::chown(file.c_str(), Unprivileged(), Unprivileged()), 0);
    }
    // The folder is closed last, because creating the file in it needs the write permission that
    // this takes away.
    fs::permissions(folder, c.folder);
    const ino_t inode = InodeOf(file);

    const int result =
        InUnprivilegedChild([&] { return WriteFileReplacing(file.string(), {"new\n"}) ? 0 : 1; });

    EXPECT_EQ(result, c.written ? 0 : 1) << c.name;
    EXPECT_EQ(ReadBytes(file.string()), c.written ? "new\n" : "earlier report\n") << c.name;
    // The same number before and after shows that the file itself was written, or left alone where
    // the write is refused, and not exchanged for another.
    EXPECT_EQ(InodeOf(file), inode) << c.name;
    // TearDown reopens only the outer folder, so the inner one must be made writable here for its
    // content to be removed.
    fs::permissions(folder, fs::perms::owner_all);
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path().filename());
    EXPECT_THAT(entries, ::testing::ElementsAre("report.txt")) << c.name;
  }
}
#else
TEST_F(ReportFile, AReplacedFileKeepsItsOwnerAndGroupButNoSetIdBits) {
  GTEST_SKIP() << "Windows files have no owner and group ids or set-id bits";
}
TEST_F(ReportFile, NoTemporaryBesideAWritableFileMeansWritingItInPlace) {
  GTEST_SKIP() << "a folder closed to new files but not to writing its files needs POSIX permissions";
}
#endif

}  // namespace
}  // namespace tolvane
