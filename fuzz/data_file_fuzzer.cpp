// libFuzzer target: arbitrary bytes as a data file, taken through the whole road. A broken promise of
// the road aborts with its text, so the fuzzer keeps the input as a crash.
//
// Besides libFuzzer's own byte mutations, a mutation that knows the file's lines: it repeats a run of
// lines (a gene record, a chromosome section, with or without its end tag) many times over, so that
// the fuzzer reaches files of repeated and unclosed sections of 100 KB and more, where a cost that grows
// faster than the file shows as a timeout.
#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "whole_road.h"

namespace {

tolvane::fuzzing::RoadFiles files;

void RemoveFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(files.dataFile).parent_path(), ignored);
}

// Where each line of `bytes` starts, and one past the end.
std::vector<std::size_t> LineStarts(std::string_view bytes) {
  std::vector<std::size_t> starts = {0};
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1))
    starts.push_back(at + 1);
  if (starts.back() != bytes.size()) starts.push_back(bytes.size());
  return starts;
}

// Repeats lines [first, last) of `data` `times` times in place, as far as `maxSize` allows; the new size.
std::size_t RepeatLines(std::uint8_t* data, std::size_t size, std::size_t maxSize, std::mt19937& random) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::size_t> starts = LineStarts(bytes);
  if (starts.size() < 2) return size;
  const std::size_t lines = starts.size() - 1;
  const std::size_t first = random() % lines;
  const std::size_t last = first + 1 + random() % std::min<std::size_t>(lines - first, 12);
  const std::string block = bytes.substr(starts[first], starts[last] - starts[first]);
  if (block.empty()) return size;
  std::size_t times = 1 + random() % 4000;
  times = std::min(times, (maxSize - size) / block.size());
  if (times == 0) return size;
  std::string grown = bytes.substr(0, starts[last]);
  for (std::size_t i = 0; i < times; ++i) grown += block;
  grown += bytes.substr(starts[last]);
  std::memcpy(data, grown.data(), grown.size());
  return grown.size();
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// One mutation in eight repeats a run of lines; the others are libFuzzer's own.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  std::mt19937 random(seed);
  if (random() % 8 == 0) {
    const std::size_t grown = RepeatLines(data, size, maxSize, random);
    if (grown != size) return grown;
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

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
