// The real tolvane-cli executable given data files and report names that are not plain files: folders,
// FIFOs, devices, sockets, links, the data file itself. Every special file is made in a scratch folder.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "process_runner.h"
#include "support/temp_file.h"

namespace tolvane::cli {
namespace {

using testing::ProcessResult;
using tolvane::testing::TempFolder;

const std::string kGardenPea = TOLVANE_EXAMPLES_DIR "/garden_pea.txt";

ProcessResult Cli(const std::vector<std::string>& args) {
  return testing::RunProcess(TOLVANE_CLI_PATH, args);
}

std::string Listing(const std::string& dataFile) { return Cli({dataFile}).out; }

TEST(TolvaneCliDataFile, WhatCannotBeReadEndsWithOneLineAndExitOne) {
  TempFolder folder;
  const std::string big = (folder.path() / "big.txt").string();
  { std::ofstream create(big); }
  std::filesystem::resize_file(big, (std::uintmax_t{64} << 20) + 1);
  struct Case {
    const char* name;
    std::string dataFile;
    std::string line;
  };
  const Case cases[] = {
      {"missing", (folder.path() / "none.txt").string(),
       "tolvane-cli: cannot open data file \"" + (folder.path() / "none.txt").string() +
           "\": No such file or directory\n"},
      {"a read error (a folder reads as one)", folder.path().string(),
       "tolvane-cli: cannot open data file \"" + folder.path().string() + "\": read error: Is a directory\n"},
      {"beyond the size limit", big,
       "tolvane-cli: cannot open data file \"" + big +
           "\": it is larger than 64 MiB, the most a data file may hold\n"},
  };
  for (const auto& c : cases) {
    const ProcessResult run = Cli({c.dataFile});
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_EQ(run.err, c.line) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

TEST(TolvaneCliDataFile, AFifoLoadsWholeOnceItsWriterCloses) {
  TempFolder folder;
  const auto fifo = folder.path() / "pea.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    out << TempFolder::Read(kGardenPea);
  });
  const ProcessResult run = Cli({fifo.string(), "-n", "10", "-s", "1"});
  writer.join();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const ProcessResult regular = Cli({kGardenPea, "-n", "10", "-s", "1"});
  EXPECT_EQ(run.out, regular.out);
}

TEST(TolvaneCliDataFile, AnEmptyDeviceLoadsAsAnEmptyFile) {
  TempFolder folder;
  const auto null = folder.path() / "null";
  if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "no character device can be made here (mknod needs CAP_MKNOD)";
  }
  const std::string empty = folder.Write("empty.txt", "");
  const ProcessResult run = Cli({null.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, Listing(empty));
}

}  // namespace
}  // namespace tolvane::cli
