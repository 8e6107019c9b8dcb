#include "base/data_snapshot.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/platform.h"

namespace tolvane {

std::string SizeLimitText(std::size_t limit) {
  return "it is larger than " + std::to_string(limit >> 20) + " MiB, the most a data file may hold";
}

DataSnapshot ReadToEnd(std::streambuf& source, std::size_t limit, std::size_t expected) {
  DataSnapshot snapshot;
  constexpr std::size_t kChunk = 1 << 16;
  // The expected size and a byte more, which finds the end, in one read: the bytes are never moved.
  std::size_t room = std::max(kChunk, std::min(expected, limit) + 1);
  try {
    for (;;) {
      const std::size_t held = snapshot.bytes.size();
      snapshot.bytes.resize(held + room);
      const auto got = source.sgetn(snapshot.bytes.data() + held, static_cast<std::streamsize>(room));
      snapshot.bytes.resize(held + static_cast<std::size_t>(got > 0 ? got : 0));
      if (snapshot.bytes.size() > limit) {
        snapshot.bytes.clear();
        snapshot.failure = SizeLimitText(limit);
        return snapshot;
      }
      if (got <= 0) break;
      // What the string holds room for already, and then a chunk at a time.
      const std::size_t spare = snapshot.bytes.capacity() - snapshot.bytes.size();
      room = spare > 0 ? spare : kChunk;
    }
  } catch (const std::ios_base::failure& error) {
    snapshot.bytes.clear();
    const std::error_code code = error.code();
    snapshot.failure = "read error: " + (code == std::io_errc::stream ? std::string("the file cannot be read")
                                                                      : code.message());
    return snapshot;
  }
  // A string much larger than its bytes gives its room back; one read at once is kept where it is.
  if (snapshot.bytes.capacity() - snapshot.bytes.size() >= 4096) snapshot.bytes.shrink_to_fit();
  snapshot.taken = true;
  return snapshot;
}

DataSnapshot TakeSnapshot(const std::string& fileName, std::size_t limit) {
  const std::filesystem::path path = platform::FilePath(fileName);
  std::error_code statusError;
  const auto status = std::filesystem::status(path, statusError);
  if (status.type() == std::filesystem::file_type::not_found) {
    return {false, {}, std::make_error_code(std::errc::no_such_file_or_directory).message()};
  }
  std::filebuf file;
  errno = 0;
  if (file.open(path, std::ios_base::in | std::ios_base::binary) == nullptr) {
    const int openError = errno;
    return {false, {}, openError != 0 ? std::generic_category().message(openError) : "it cannot be opened"};
  }
  std::error_code sizeError;
  const std::uintmax_t size =
      status.type() == std::filesystem::file_type::regular ? std::filesystem::file_size(path, sizeError) : 0;
  return ReadToEnd(file, limit, sizeError || size > limit ? 0 : static_cast<std::size_t>(size));
}

}  // namespace tolvane
