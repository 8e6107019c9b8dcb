#include "base/data_snapshot.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <cstring>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

#include "data/data_file_reader.h"
#include "support/temp_file.h"

namespace tolvane {
namespace {

using testing::Lines;
using testing::TempFolder;

const std::string kExample = std::string(TOLVANE_EXAMPLES_DIR) + "/garden_pea.txt";

// A source that gives `good` bytes, then fails as a disk does (libstdc++'s file buffers throw so).
class FailingSource : public std::streambuf {
 public:
  explicit FailingSource(std::string good) : good_(std::move(good)) {
    setg(good_.data(), good_.data(), good_.data() + good_.size());
  }

 protected:
  int_type underflow() override {
    throw std::ios_base::failure("read", std::error_code(EIO, std::system_category()));
  }

 private:
  std::string good_;
};

TEST(DataSnapshot, ARegularFileWhole) {
  const DataSnapshot snapshot = TakeSnapshot(kExample);
  ASSERT_TRUE(snapshot.taken) << snapshot.failure;
  EXPECT_EQ(snapshot.bytes, TempFolder::Read(kExample));
  EXPECT_EQ(snapshot.failure, "");
}

// The size a source is expected to have only sizes the first read: a source that turns out shorter
// or longer (a file that changed since it was measured) is read whole all the same, and the limit holds.
TEST(DataSnapshot, AnExpectedSizeThatIsWrongStillReadsTheWholeSource) {
  const std::string bytes(200000, 'x');
  for (const std::size_t expected : {std::size_t{0}, std::size_t{1}, std::size_t{199999}, std::size_t{200000},
                                     std::size_t{200001}, std::size_t{1} << 20}) {
    std::stringbuf source(bytes);
    const DataSnapshot snapshot = ReadToEnd(source, kMaxDataFileSize, expected);
    EXPECT_TRUE(snapshot.taken) << expected;
    EXPECT_EQ(snapshot.bytes, bytes) << expected;
    std::stringbuf limited(bytes);
    EXPECT_FALSE(ReadToEnd(limited, 199999, expected).taken) << expected;
  }
}

TEST(DataSnapshot, NotTaken) {
  TempFolder folder;
  const std::string big = folder.Write("big.txt", std::string(1000, 'x'));
  FailingSource failing("<GENUS>\n");
  struct Case {
    const char* name;
    DataSnapshot snapshot;
    std::string failure;
  };
  const Case cases[] = {
      {"missing", TakeSnapshot((folder.path() / "none.txt").string()), "No such file or directory"},
      {"read error", ReadToEnd(failing),
       "read error: " + std::error_code(EIO, std::system_category()).message()},
      {"larger than the limit", TakeSnapshot(big, 999),
       "it is larger than 0 MiB, the most a data file may hold"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.snapshot.taken) << c.name;
    EXPECT_EQ(c.snapshot.bytes, "") << c.name;
    EXPECT_EQ(c.snapshot.failure, c.failure) << c.name;
  }
  EXPECT_TRUE(TakeSnapshot(big, 1000).taken) << "the limit itself is allowed";
}

TEST(DataSnapshot, AFolderIsNotTaken) {
  TempFolder folder;
  const DataSnapshot snapshot = TakeSnapshot(folder.path().string());
  EXPECT_FALSE(snapshot.taken);
  EXPECT_EQ(snapshot.bytes, "");
#ifdef _WIN32
  EXPECT_EQ(snapshot.failure, "Permission denied");  // Windows opens no folder as a file
#else
  EXPECT_EQ(snapshot.failure, "read error: " + std::error_code(EISDIR, std::system_category()).message());
#endif
}

#ifndef _WIN32
TEST(DataSnapshot, AnEndlessDeviceStopsAtTheLimit) {
  TempFolder folder;
  const auto zero = folder.path() / "zero";
  if (::mknod(zero.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) {
    GTEST_SKIP() << "no character device can be made here: " << std::strerror(errno);
  }
  const DataSnapshot snapshot = TakeSnapshot(zero.string(), 1 << 20);
  EXPECT_FALSE(snapshot.taken);
  EXPECT_EQ(snapshot.failure, "it is larger than 1 MiB, the most a data file may hold");
}

TEST(DataSnapshot, AFifoIsReadUntilItsWriterCloses) {
  TempFolder folder;
  const auto fifo = folder.path() / "data.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string bytes = TempFolder::Read(kExample);
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    // In small pieces, so that the reader meets the pipe's partial reads.
    for (std::size_t at = 0; at < bytes.size(); at += 7)
      out.write(bytes.data() + at, std::min<std::size_t>(7, bytes.size() - at)).flush();
  });
  DataFileReader reader;
  const bool read = reader.ReadOrganismInfo(fifo.string());
  writer.join();
  ASSERT_TRUE(read) << reader.OpenFailure();
  EXPECT_EQ(reader.snapshot, bytes);
  EXPECT_EQ(reader.numGenes, 3);
  EXPECT_EQ(reader.genus, "Pisum");
}
#else
// Windows has no device files and no FIFOs in its folders.
TEST(DataSnapshot, AnEndlessDeviceStopsAtTheLimit) { GTEST_SKIP() << "Windows has no device files to make"; }
TEST(DataSnapshot, AFifoIsReadUntilItsWriterCloses) { GTEST_SKIP() << "Windows has no FIFOs in its folders"; }
#endif

TEST(DataFileReaderBytes, BytesGivenDirectlyReadAsTheFile) {
  DataFileReader fromFile;
  ASSERT_TRUE(fromFile.ReadOrganismInfo(kExample));
  DataFileReader fromBytes;
  ASSERT_TRUE(fromBytes.ReadOrganismInfo("given", TempFolder::Read(kExample)));
  EXPECT_EQ(fromBytes.fileName, "given");
  EXPECT_EQ(fromBytes.genus, fromFile.genus);
  EXPECT_EQ(fromBytes.numGenes, fromFile.numGenes);
  // Two readers side by side, each with its own indices.
  std::string trait1, trait2, name;
  char symbol = 0;
  double chance = 0;
  ASSERT_TRUE(fromBytes.ReadGeneInfo(trait1, name, symbol, name, symbol, chance));
  ASSERT_TRUE(fromBytes.ReadGeneInfo(trait1, name, symbol, name, symbol, chance));
  ASSERT_TRUE(fromFile.ReadGeneInfo(trait2, name, symbol, name, symbol, chance));
  EXPECT_EQ(trait1, "Seed color");
  EXPECT_EQ(trait2, "Seed shape");
}

TEST(DataFileReaderBytes, ThePipesFirstBytesAreKept) {
  // A file whose first three bytes are no byte-order mark loads them (a pipe cannot be read twice).
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo("pipe", Lines({"<GENUS>", "Pisum"})));
  EXPECT_EQ(reader.genus, "Pisum");
}

}  // namespace
}  // namespace tolvane
