#include "platform/platform.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_file.h"

namespace tolvane::platform {
namespace {

namespace fs = std::filesystem;
using tolvane::testing::TempFolder;

TEST(PlatformNames, TheLastNamePartLeavesTheFoldersOff) {
  EXPECT_EQ(LastNamePart("garden_pea.txt"), "garden_pea.txt");
  EXPECT_EQ(LastNamePart("/home/teacher/class 3/garden_pea.txt"), "garden_pea.txt");
  EXPECT_EQ(LastNamePart("examples/f2.txt"), "f2.txt");
  EXPECT_EQ(LastNamePart("folder/"), "");
  EXPECT_EQ(LastNamePart(""), "");
#ifdef _WIN32
  EXPECT_EQ(LastNamePart("C:\\Users\\teacher\\f2.txt"), "f2.txt");
  EXPECT_EQ(LastNamePart("C:f2.txt"), "f2.txt");
  EXPECT_EQ(LastNamePart("C:\\Users/teacher\\f2.txt"), "f2.txt");
#else
  // A backslash is a character of a POSIX file name, not a folder separator.
  EXPECT_EQ(LastNamePart("/tmp/a\\b.txt"), "a\\b.txt");
#endif
}

TEST(PlatformFacts, IdentityLinksAndKind) {
  TempFolder folder;
  const fs::path file = folder.Write("file.txt", "x");
  fs::create_hard_link(file, folder.path() / "hard.txt");
  const auto facts = FactsOf(file);
  ASSERT_TRUE(facts);
  EXPECT_TRUE(facts->regular);
  EXPECT_EQ(facts->links, 2u);
  EXPECT_TRUE(SameFile(file, folder.path() / "hard.txt"));
#ifndef _WIN32  // Windows lets only privileged users make symbolic links
  fs::create_symlink("file.txt", folder.path() / "soft.txt");
  EXPECT_TRUE(SameFile(file, folder.path() / "soft.txt"));
#endif
  EXPECT_FALSE(SameFile(file, folder.path()));
  EXPECT_FALSE(FactsOf(folder.path() / "missing"));
  EXPECT_FALSE(FactsOf(folder.path())->regular);
}

TEST(PlatformOutputFile, NewFilesAreExclusiveAndExistingOnesAreEmptied) {
  TempFolder folder;
  const fs::path file = folder.path() / "new.txt";
  std::error_code error;
  OutputFile created = OutputFile::CreateNew(file, error);
  ASSERT_TRUE(created.is_open()) << error.message();
  EXPECT_TRUE(created.Write("first text") && created.FlushToDisk() && created.Close());
  OutputFile again = OutputFile::CreateNew(file, error);
  EXPECT_FALSE(again.is_open());
  EXPECT_EQ(error, std::errc::file_exists);

  OutputFile existing = OutputFile::OpenExisting(file);
  ASSERT_TRUE(existing.is_open());
  EXPECT_TRUE(existing.Write("new") && existing.Close());
  EXPECT_EQ(TempFolder::Read(file.string()), "new");
  EXPECT_FALSE(OutputFile::OpenExisting(folder.path() / "missing").is_open());
}

// Text as this system's text files hold it; the C runtime's text mode does not look at a CR already there.
TEST(PlatformOutputFile, TextIsWrittenWithTheSystemsLineEnds) {
  struct Case {
    std::string text;
    std::string windows;
  };
  const Case cases[] = {
      {"", ""},
      {"no line end", "no line end"},
      {"one\ntwo\n", "one\r\ntwo\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"already\r\n", "already\r\r\n"},
      {std::string("nul\0\n", 5), std::string("nul\0\r\n", 6)},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const fs::path file = folder.path() / "text.txt";
    fs::remove(file);
    std::error_code error;
    OutputFile out = OutputFile::CreateNew(file, error);
    ASSERT_TRUE(out.is_open()) << error.message();
    EXPECT_TRUE(out.WriteText(c.text) && out.Close());
#ifdef _WIN32
    EXPECT_EQ(TempFolder::Read(file.string()), c.windows) << c.text;
#else
    EXPECT_EQ(TempFolder::Read(file.string()), c.text) << c.text;
#endif
  }
}

#ifndef _WIN32
TEST(PlatformOutputFile, AFifoWithoutAReaderIsRefusedAtOnce) {
  TempFolder folder;
  const fs::path fifo = folder.path() / "f.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(OutputFile::OpenExisting(fifo).is_open());  // returns: an open that waited would hang here
}

TEST(PlatformOutputFile, ModeLosesItsSetIdBits) {
  TempFolder folder;
  std::error_code error;
  OutputFile file = OutputFile::CreateNew(folder.path() / "m.txt", error);
  ASSERT_TRUE(file.SetOwnerAndMode(std::nullopt, 06755));
  file.Close();
  EXPECT_EQ(static_cast<unsigned>(fs::status(folder.path() / "m.txt").permissions()), 0755u);
}

// In a child process: the registered file goes when the signal comes, and the child ends by the signal.
TEST(PlatformInterruptCleanup, TheRegisteredFileIsRemovedAndTheSignalStillEndsTheProcess) {
  for (const int signalNumber :
       {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU}) {
    TempFolder folder;
    const fs::path temporary = folder.Write(".report.tolvane-tmp-abcdef", "partial");
    const fs::path kept = folder.Write("kept.txt", "kept");
    const pid_t child = ::fork();
    if (child == 0) {
      InstallInterruptCleanup();
      { const RemovedOnInterrupt earlier(kept); }  // registered and released again: not removed
      const RemovedOnInterrupt registered(temporary);
      ::raise(signalNumber);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << signalNumber;
    EXPECT_FALSE(fs::exists(temporary)) << signalNumber;
    EXPECT_TRUE(fs::exists(kept)) << signalNumber;
  }
}

// A write past the file-size limit fails, with its reason, in place of ending the process.
TEST(PlatformInterruptCleanup, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProcess) {
  TempFolder folder;
  const pid_t child = ::fork();
  if (child == 0) {
    InstallInterruptCleanup();
    const rlimit limit{10, 10};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::error_code error;
    OutputFile file = OutputFile::CreateNew(folder.path() / "big.txt", error);
    const bool written = file.Write(std::string(100, 'x'));
    ::_exit(!written && file.error() == std::errc::file_too_large ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
#else
TEST(PlatformOutputFile, AFifoWithoutAReaderIsRefusedAtOnce) {
  // A named pipe that no server has made does not open, and nothing waits for one.
  EXPECT_FALSE(OutputFile::OpenExisting(R"(\\.\pipe\tolvane-test-nobody-serves-this)").is_open());
}

TEST(PlatformOutputFile, ReadOnlyIsTheModeWithoutWriteBits) {
  TempFolder folder;
  std::error_code error;
  const fs::path path = folder.path() / "m.txt";
  OutputFile file = OutputFile::CreateNew(path, error);
  ASSERT_TRUE(file.SetOwnerAndMode(std::nullopt, 0444));
  file.Close();
  EXPECT_FALSE(MayWrite(path));
  EXPECT_EQ(FactsOf(path)->mode, 0444u);
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(MayWrite(path));
}

// In a child process (a death test): the registered file goes when the signal comes, and the process
// ends as the C runtime ends it for that signal (exit code 3).
TEST(PlatformInterruptCleanup, TheRegisteredFileIsRemovedAndTheSignalStillEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int signalNumber : {SIGINT, SIGTERM}) {
    // A folder without a random part in its name: the death test's child runs this body again from its
    // start and must meet the same files (it writes them anew before the signal).
    const tolvane::testing::ScratchFolder folder("tolvane-PlatformInterruptCleanup-" +
                                                 std::to_string(signalNumber));
    const fs::path temporary = folder.path() / ".report.tolvane-tmp-abcdef";
    const fs::path kept = folder.path() / "kept.txt";
    std::ofstream(temporary) << "partial";
    std::ofstream(kept) << "kept";
    EXPECT_EXIT(
        {
          InstallInterruptCleanup();
          { const RemovedOnInterrupt earlier(kept); }  // registered and released again: not removed
          const RemovedOnInterrupt registered(temporary);
          std::raise(signalNumber);
          std::_Exit(0);
        },
        ::testing::ExitedWithCode(3), "")
        << signalNumber;
    EXPECT_FALSE(fs::exists(temporary)) << signalNumber;
    EXPECT_TRUE(fs::exists(kept)) << signalNumber;
  }
}
#endif

}  // namespace
}  // namespace tolvane::platform
