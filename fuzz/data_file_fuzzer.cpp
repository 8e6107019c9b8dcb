// libFuzzer target: arbitrary bytes as a data file, taken through the whole road. A broken promise of
// the road aborts with its text, so the fuzzer keeps the input as a crash.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "whole_road.h"

namespace {

tolvane::fuzzing::RoadFiles files;

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(files.dataFile).parent_path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // One folder per process: parallel fuzzing jobs must not share the data file.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("tolvane-fuzz-" + std::to_string(static_cast<long>(getpid())));
  std::filesystem::create_directories(folder);
  files.dataFile = (folder / "data.txt").string();
  files.reportFile = (folder / "report.txt").string();
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto broken = tolvane::fuzzing::RunWholeRoad(bytes, files);
  if (!broken.empty()) {
    for (const std::string& promise : broken) std::fprintf(stderr, "broken: %s\n", promise.c_str());
    std::abort();
  }
  return 0;
}
