// One snapshot of a data file: its bytes read once, to their end, whatever kind of file it is. Every read
// of a load then works on the snapshot, so a file replaced or removed while it loads cannot mix two
// versions, and a pipe or a FIFO (which can be read only once) loads whole.
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

namespace tolvane {

// Far above any real data file; a larger one (or an endless device) counts as one that cannot be opened.
inline constexpr std::size_t kMaxDataFileSize = std::size_t{64} << 20;

// Why a file larger than `limit` bytes is not taken: "it is larger than 64 MiB, the most a data file may
// hold" (the limit in whole MiB).
std::string SizeLimitText(std::size_t limit = kMaxDataFileSize);

struct DataSnapshot {
  bool taken = false;
  std::string bytes;    // the whole file when taken
  std::string failure;  // when not taken: why, as a short phrase ("No such file or directory")
};

// Reads the file of that name to its end. A FIFO waits for its writer and is read until the writer
// closes it. Not taken when the file does not open, when a read fails, or beyond `limit` bytes.
DataSnapshot TakeSnapshot(const std::string& fileName, std::size_t limit = kMaxDataFileSize);

// The same over an open source: read to its end, a read error (an exception of the source) or more than
// `limit` bytes leaving it not taken. `expected` is the size the source is likely to have (a regular
// file's), read at once; any size is read whole.
DataSnapshot ReadToEnd(std::streambuf& source, std::size_t limit = kMaxDataFileSize,
                       std::size_t expected = 0);

}  // namespace tolvane
