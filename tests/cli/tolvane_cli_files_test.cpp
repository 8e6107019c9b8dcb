// The real tolvane-cli executable given data files and report names that are not plain files: folders,
// FIFOs, devices, sockets, links, the data file itself. Every special file is made in a scratch folder.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <functional>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cli_runs.h"
#include "process_runner.h"
#include "support/special_files.h"
#include "support/temp_file.h"

namespace tolvane::cli {
namespace {

using testing::Cli;
using testing::kGardenPea;
using testing::ProcessResult;
using tolvane::testing::TempFolder;
#ifndef _WIN32
using tolvane::testing::MakeCharacterDevice;
using tolvane::testing::MakeSocket;
#endif

#ifndef _WIN32
// Only the empty-device test calls this, hence the platform guard: it takes what a run prints for
// a readable file as the expected text, so the test need not spell that text out.
std::string Listing(const std::string& dataFile) { return Cli({dataFile}).out; }
#endif

// The tests compiled for both platforms build their expected standard error here, because the end
// of the line comes from kErrorLineEnd. The POSIX-only tests write "\n" themselves.
std::string ErrorLine(const std::string& text) { return text + testing::kErrorLineEnd; }

TEST(TolvaneCliDataFile, WhatCannotBeReadEndsWithOneLineAndExitOne) {
  TempFolder folder;
  const std::string big = (folder.path() / "big.txt").string();
  { std::ofstream create(big); }
  // The block above closes the stream before the resize. The file then grows to 67,108,865 bytes,
  // one more than 64 MiB, so it is the smallest size that must be refused, and no content has to
  // be written for it.
  std::filesystem::resize_file(big, (std::uintmax_t{64} << 20) + 1);
  struct Case {
    const char* name;
    std::string dataFile;
    // The whole of standard error, not a part of it: a second line or a different reason fails the
    // case.
    std::string line;
  };
  const Case cases[] = {
      {"missing", (folder.path() / "none.txt").string(),
       ErrorLine("tolvane-cli: cannot open data file \"" + (folder.path() / "none.txt").string() +
                 "\": No such file or directory")},
#ifdef _WIN32
      {"a folder, which does not open", folder.path().string(),
       ErrorLine("tolvane-cli: cannot open data file \"" + folder.path().string() + "\": Permission denied")},
#else
      {"a read error (a folder reads as one)", folder.path().string(),
       ErrorLine("tolvane-cli: cannot open data file \"" + folder.path().string() +
                 "\": read error: Is a directory")},
#endif
      {"beyond the size limit", big,
       ErrorLine("tolvane-cli: cannot open data file \"" + big +
                 "\": it is larger than 64 MiB, the most a data file may hold")},
  };
  for (const auto& c : cases) {
    const ProcessResult run = Cli({c.dataFile});
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_EQ(run.err, c.line) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

#ifndef _WIN32
TEST(TolvaneCliDataFile, AFifoLoadsWholeOnceItsWriterCloses) {
  TempFolder folder;
  const auto fifo = folder.path() / "pea.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO to write blocks until something opens it to read, so the writer needs its own
  // thread while Cli waits for the run. The stream closes when the lambda ends, and that close is
  // the end of file the run reads up to.
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    out << TempFolder::Read(kGardenPea);
  });
  const ProcessResult run = Cli({fifo.string(), "-n", "10", "-s", "1"});
  // The join returns only after the run has opened the FIFO, since the writer cannot get past its
  // own open before that.
  writer.join();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The same -n and -s as the FIFO run, so the data source is the one difference. Equal output
  // also means that the path of the data file does not show in it.
  const ProcessResult regular = Cli({kGardenPea, "-n", "10", "-s", "1"});
  EXPECT_EQ(run.out, regular.out);
}

TEST(TolvaneCliDataFile, AnEmptyDeviceLoadsAsAnEmptyFile) {
  TempFolder folder;
  const auto null = folder.path() / "null";
  // On Linux, major 1 and minor 3 are the null device, where a read gives end of file at once.
  // Making a device takes a privilege that an ordinary user lacks, so a failure here skips the
  // test and does not fail it.
  if (!MakeCharacterDevice(null, 1, 3)) {
    GTEST_SKIP() << "no character device can be made here (mknod needs CAP_MKNOD)";
  }
  const std::string empty = folder.Write("empty.txt", "");
  const ProcessResult run = Cli({null.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, Listing(empty));
}
#else
TEST(TolvaneCliDataFile, AFifoLoadsWholeOnceItsWriterCloses) {
  GTEST_SKIP() << "Windows has no FIFOs in its folders";
}
TEST(TolvaneCliDataFile, AnEmptyDeviceLoadsAsAnEmptyFile) {
  GTEST_SKIP() << "Windows has no device files to make";
}
#endif

namespace fs = std::filesystem;

// A folder with the data file "pea.txt" in it, and the report a regular file gets for the runs below.
class TolvaneCliReport : public ::testing::Test {
 protected:
  // The tests work on a copy because they link to the data file and change its permissions. The
  // regular report is made by the same helper as the later ones, so report_ can be compared with
  // them byte for byte. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    data_ = folder_.Write("pea.txt", TempFolder::Read(kGardenPea));
    const ProcessResult run = Report("regular.txt");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    report_ = TempFolder::Read(Path("regular.txt"));
  }

  std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }
  // Only the report name and the process limits vary. The fixed -n and -s are what make each
  // successful report comparable with report_; a run with other values would need its own
  // reference.
  ProcessResult Report(const std::string& name, const testing::ProcessLimits& limits = {}) const {
    return Cli({data_, "-n", "20", "-s", "5", "-o", Path(name)}, limits);
  }

  TempFolder folder_;
  std::string data_;
  std::string report_;
};

#ifndef _WIN32
TEST_F(TolvaneCliReport, NamesThatAreNoRegularFileAreWrittenIntoOrRefusedNeverReplaced) {
  // Both devices count as one condition: if the first cannot be made, the second is not tried and
  // both device cases are skipped.
  const bool devices = MakeCharacterDevice(Path("null"), 1, 3) && MakeCharacterDevice(Path("full"), 1, 7);
  ASSERT_EQ(::mkfifo(Path("lonely.fifo").c_str(), 0600), 0);
  ASSERT_TRUE(MakeSocket(Path("sock")));
  fs::create_directory(Path("folder"));
  struct Case {
    const char* name;
    int exitCode;
    // The type expected after the run, which is the type made above. A report put in place by
    // renaming a new file over the name would show up as a regular file.
    fs::file_type type;
    bool device;
    const char* reason;  // why it is not written
  };
  const Case cases[] = {
      {"null", 0, fs::file_type::character, true, ""},
      {"full", 4, fs::file_type::character, true, "the disk is full"},
      {"lonely.fifo", 4, fs::file_type::fifo, false, "it is a FIFO that no process reads"},
      {"sock", 4, fs::file_type::socket, false, "it is a socket"},
      {"folder", 4, fs::file_type::directory, false, "it is a folder"},
  };
  for (const auto& c : cases) {
    if (c.device && !devices) {
      // GTEST_SKIP would end the whole test here, and the FIFO, socket and folder cases need no
      // device. So the skipped case is only printed.
      std::cout << "skipped " << c.name << ": no character device can be made here (mknod needs CAP_MKNOD)\n";
      continue;
    }
    const ProcessResult run = Report(c.name);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err;
    // Exit 4 is the refused or failed write, and just those cases have a reason to compare. For
    // "null" the exit code and the file type are the whole check.
    if (c.exitCode == 4) {
      EXPECT_EQ(run.err, "tolvane-cli: cannot write report file \"" + Path(c.name) + "\": " + c.reason + "\n")
          << c.name;
      EXPECT_EQ(run.out, "") << c.name;
    }
    // symlink_status does not follow links, so a link left in place of the special file would be
    // seen as a link.
    EXPECT_EQ(fs::symlink_status(Path(c.name)).type(), c.type) << c.name;
  }
}

TEST_F(TolvaneCliReport, AFifoWithAReaderReceivesTheReport) {
  ASSERT_EQ(::mkfifo(Path("report.fifo").c_str(), 0600), 0);
  // The reader must be there before the run starts, and a blocking open would wait for a writer
  // that does not exist yet. With O_NONBLOCK the open for reading returns at once.
  const int reader = ::open(Path("report.fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const ProcessResult run = Report("report.fifo");
  std::string received(65536, '\0');
  // The read comes after the run has ended: the bytes stay in the pipe as long as this descriptor
  // is open. This works because the report fits in the pipe; a larger one would leave the run
  // waiting for a reader that is itself waiting for the run.
  const ssize_t got = ::read(reader, received.data(), received.size());
  ::close(reader);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // A failed read gives -1, which as a size would be enormous, so it becomes an empty text and the
  // comparison below fails in the ordinary way.
  received.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  EXPECT_EQ(received, report_);
}

TEST_F(TolvaneCliReport, ALinkIsFollowedAndStaysALink) {
  fs::create_directory(Path("elsewhere"));
  folder_.Write("elsewhere/target.txt", "earlier\n");
  // A relative target is resolved from the folder of the link, so this leads to the target.txt
  // written above. The target lies in another folder than the link, which tells a write through
  // the link from one beside it.
  fs::create_symlink("elsewhere/target.txt", Path("link.txt"));
  const ProcessResult run = Report("link.txt");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
  EXPECT_EQ(TempFolder::Read(Path("elsewhere/target.txt")), report_);
}
#else
// The device NUL is written into; a folder is refused and stays.
TEST_F(TolvaneCliReport, NamesThatAreNoRegularFileAreWrittenIntoOrRefusedNeverReplaced) {
  fs::create_directory(Path("folder"));
  // The bare name goes straight to Cli, since Report would put the scratch folder in front of it.
  const ProcessResult device = Cli({data_, "-n", "20", "-s", "5", "-o", "NUL"});
  EXPECT_EQ(device.exitCode, 0) << device.err;
  const ProcessResult folder = Report("folder");
  EXPECT_EQ(folder.exitCode, 4);
  EXPECT_EQ(folder.err,
            ErrorLine("tolvane-cli: cannot write report file \"" + Path("folder") + "\": it is a folder"));
  EXPECT_TRUE(fs::is_directory(Path("folder")));
}
TEST_F(TolvaneCliReport, AFifoWithAReaderReceivesTheReport) {
  GTEST_SKIP() << "Windows has no FIFOs in its folders";
}
TEST_F(TolvaneCliReport, ALinkIsFollowedAndStaysALink) {
  GTEST_SKIP() << "Windows lets only privileged users make symbolic links";
}
#endif

TEST_F(TolvaneCliReport, TheDataFileIsNeverOverwrittenWhateverTheSpelling) {
  const std::string before = TempFolder::Read(data_);
  // The folder must exist for "x/../pea.txt" to resolve on POSIX, where each part of a path is
  // looked up in turn.
  fs::create_directory(Path("x"));
  // A hard link has a path of its own and nothing in it to resolve, so comparing names, even
  // resolved ones, cannot find this case. Only the identity of the file can.
  fs::create_hard_link(data_, Path("hard.txt"));
  std::vector<std::string> names = {"pea.txt", "x/../pea.txt", "./pea.txt", "hard.txt"};
#ifndef _WIN32
  fs::create_symlink("pea.txt", Path("soft.txt"));
  names.push_back("soft.txt");
#endif
  for (const std::string& name : names) {
    const ProcessResult run = Report(name);
    EXPECT_EQ(run.exitCode, 4) << name;
    EXPECT_EQ(run.err, ErrorLine("tolvane-cli: refusing to write report file \"" + Path(name) +
                                 "\": it is the data file \"" + data_ + "\""))
        << name;
    EXPECT_EQ(run.out, "") << name;
    // Checked after each run, so that an overwrite is reported under the spelling that caused it.
    EXPECT_EQ(TempFolder::Read(data_), before) << name;
  }
}

TEST_F(TolvaneCliReport, HardLinkedReportIsSeenUnderEveryName) {
  folder_.Write("one.txt", "earlier\n");
  fs::create_hard_link(Path("one.txt"), Path("two.txt"));
  const ProcessResult run = Report("two.txt");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Renaming a new file over two.txt would part the two names and leave "earlier" in one.txt.
  // Reading both shows that the shared file itself was written.
  EXPECT_EQ(TempFolder::Read(Path("one.txt")), report_);
  EXPECT_EQ(TempFolder::Read(Path("two.txt")), report_);
}

#ifndef _WIN32
TEST_F(TolvaneCliReport, OwnerAndGroupStayAndSetIdBitsGo) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another owner to begin with";
  folder_.Write("owned.txt", "earlier\n");
  ASSERT_EQ(::chown(Path("owned.txt").c_str(), 65534, 65534), 0);
  // The mode is set after the owner because chown may clear the set-id bits. 06664 is set-user-id
  // (04000) and set-group-id (02000) on top of 0664, so the 0664 expected below is the same mode
  // without those two bits.
  ASSERT_EQ(::chmod(Path("owned.txt").c_str(), 06664), 0);
  const ProcessResult run = Report("owned.txt");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  struct stat status {};
  ASSERT_EQ(::stat(Path("owned.txt").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0664u);
  EXPECT_EQ(TempFolder::Read(Path("owned.txt")), report_);
}

TEST_F(TolvaneCliReport, AWritableFileInAStickyFolderOfAnotherUserIsWrittenInPlace) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "the folder and the file must belong to another user: the superuser makes them";
  }
  // In a sticky folder only the owner of a file, the owner of the folder or the superuser may
  // rename or remove an entry. Another user can create a file here but cannot rename it over
  // shared.txt, so the report has to go into the existing file.
  fs::permissions(folder_.path(), fs::perms::all | fs::perms::sticky_bit);
  folder_.Write("shared.txt", "earlier\n");
  // Mode 0606: the unprivileged run gets at the file through the bits for others. The data file
  // below gets 0404, enough for that user to read it.
  fs::permissions(Path("shared.txt"), fs::perms::owner_read | fs::perms::owner_write |
                                          fs::perms::others_read | fs::perms::others_write);
  fs::permissions(data_, fs::perms::owner_read | fs::perms::others_read);
  testing::ProcessLimits unprivileged;
  // The run must drop the superuser's rights, which would override the sticky rule and leave
  // nothing tested.
  unprivileged.user = 65534;
  const ProcessResult run = Report("shared.txt", unprivileged);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(TempFolder::Read(Path("shared.txt")), report_);
  // A temporary file may be tried first in a folder open to everyone; none may be left behind.
  for (const auto& entry : fs::directory_iterator(folder_.path())) {
    EXPECT_EQ(entry.path().filename().string().find("tolvane-tmp"), std::string::npos) << entry.path();
  }
}
#else
TEST_F(TolvaneCliReport, OwnerAndGroupStayAndSetIdBitsGo) {
  GTEST_SKIP() << "Windows files have no owner and group ids or set-id bits";
}
TEST_F(TolvaneCliReport, AWritableFileInAStickyFolderOfAnotherUserIsWrittenInPlace) {
  GTEST_SKIP() << "Windows folders have no sticky bit";
}
#endif

// 1,600 genes: 100 chromosomes of 16 positions, all of one gene; 22 KB.
std::string LongGenomeFile() {
  std::string text =
      "<GENUS>\nLongus\n<SPECIES>\ngenomus\n<CHROMOSOME_COUNT>\n100\n<GENE>\n<GENE_TRAIT>\nFur\n"
      "<DOMINANT_ALLELE>\nBlack\n<DOMINANT_SYMBOL>\nB\n<RECESSIVE_ALLELE>\nbrown\n"
      "<RECESSIVE_SYMBOL>\nb\n<CROSSOVER_CHANCE>\n1\n</GENE>\n";
  // Both parents carry B on one strand and b on the other at each of the 1,600 positions. Only the
  // number of positions matters to the memory tests.
  for (int parent = 0; parent < 2; ++parent) {
    text += "<PARENT>\n";
    for (int chromosome = 0; chromosome < 100; ++chromosome) {
      text +=
          "<CHROMOSOME>\n<STRAND1>\nB B B B B B B B B B B B B B B B\n<STRAND2>\nb b b b b b b b b b b b b b "
          "b b\n"
          "</CHROMOSOME>\n";
    }
  }
  return text;
}

TEST(TolvaneCliMemory, ARunBeyondTheBudgetIsRefusedUpFront) {
  TempFolder folder;
  const std::string data = folder.Write("long.txt", LongGenomeFile());
  // 4632 MiB for 1,000,000 offspring is about 4,857 bytes each, roughly 3 bytes for each of the
  // 1,600 genes. The small run below needs under 5 MiB by the same measure, so it is the count
  // that is refused and not the file.
  const ProcessResult refused = Cli({data, "-n", "1000000"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.err,
            ErrorLine("tolvane-cli: 1000000 offspring of \"" + data +
                      "\" would need 4632 MiB, more than the 2048 MiB a run may take: breed fewer"));
  EXPECT_EQ(refused.out, "");
  const ProcessResult small = Cli({data, "-n", "1000"});  // what the window breeds
  EXPECT_EQ(small.exitCode, 0) << small.err;
}

TEST(TolvaneCliMemory, KeptStrandsCountInTheBudget) {
  // 300,000 offspring of 1,600 genes fit without their strands (about 1390 MiB) but not with them.
  TempFolder folder;
  const std::string data = folder.Write("long.txt", LongGenomeFile());
  const std::string cross = (folder.path() / "cross.txt").string();
  // Two ways to make a run keep strands, which must cost the same. The figure rises from about
  // 1390 to 2305 MiB: 915 MiB over 300,000 offspring is about 3,200 bytes each, or 2 bytes per
  // gene.
  for (const std::vector<std::string>& keeping :
       {std::vector<std::string>{"--genotypes"},
        std::vector<std::string>{"--cross", "1,2", "--cross-file", cross}}) {
    std::vector<std::string> args = {data, "-n", "300000"};
    args.insert(args.end(), keeping.begin(), keeping.end());
    const ProcessResult refused = Cli(args);
    EXPECT_EQ(refused.exitCode, 2) << keeping[0];
    EXPECT_EQ(refused.err,
              ErrorLine("tolvane-cli: 300000 offspring of \"" + data +
                        "\" would need 2305 MiB, more than the 2048 MiB a run may take: breed fewer"));
    EXPECT_EQ(refused.out, "");
  }
  // The refusal comes before any output is opened, so the cross file named in the second case must
  // not exist, not even empty.
  EXPECT_FALSE(std::filesystem::exists(cross));
}

TEST(TolvaneCliMemory, AnAllocationThatFailsEndsWithOneLineNotASignal) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  // Clang reports the sanitizer through __has_feature, where GCC defines the macro tested above.
  // The check is nested because a compiler without __has_feature could not parse the call in the
  // same condition.
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
#endif
  if (!testing::kCanLimitAddressSpace) GTEST_SKIP() << "no limit on the address space can be set here";
  TempFolder folder;
  const std::string data = folder.Write("long.txt", LongGenomeFile());
  testing::ProcessLimits limits;
  // 300,000 offspring are estimated at about 1390 MiB, under the 2048 MiB budget, so the check up
  // front lets the run start. The 400 MiB limit then makes an allocation fail midway, which is why
  // exit 7 is expected and not the 2 of a refusal.
  limits.addressSpaceLimit = std::uint64_t{400} << 20;  // within the budget, beyond the limit
  // The phenotypes' statistics read the offspring after their tally: the run keeps them all.
  const ProcessResult run = Cli({data, "-n", "300000", "--phenotypes"}, limits);
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_EQ(run.err, "tolvane-cli: out of memory\n");
}

}  // namespace
}  // namespace tolvane::cli
