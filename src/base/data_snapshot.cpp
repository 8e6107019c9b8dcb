#include "base/data_snapshot.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/platform.h"

namespace tolvane {

std::string SizeLimitText(std::size_t limit) {
  return "it is larger than " + std::to_string(limit >> 20) + " MiB, the most a data file may hold";
}

DataSnapshot ReadToEnd(std::streambuf& source, std::size_t limit) {
  DataSnapshot snapshot;
  constexpr std::size_t kChunk = 1 << 16;
  try {
    for (;;) {
      const std::size_t held = snapshot.bytes.size();
      snapshot.bytes.resize(held + kChunk);
      const auto got = source.sgetn(snapshot.bytes.data() + held, static_cast<std::streamsize>(kChunk));
      snapshot.bytes.resize(held + static_cast<std::size_t>(got > 0 ? got : 0));
      if (snapshot.bytes.size() > limit) {
        snapshot.bytes.clear();
        snapshot.failure = SizeLimitText(limit);
        return snapshot;
      }
      if (got <= 0) break;
    }
  } catch (const std::ios_base::failure& error) {
    snapshot.bytes.clear();
    const std::error_code code = error.code();
    snapshot.failure = "read error: " + (code == std::io_errc::stream ? std::string("the file cannot be read")
                                                                      : code.message());
    return snapshot;
  }
  snapshot.bytes.shrink_to_fit();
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
  return ReadToEnd(file, limit);
}

}  // namespace tolvane
