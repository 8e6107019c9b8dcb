// Loading speed as whole tolvane-cli processes: a file of 800 full gene records and one of 8,000 empty
// ones against the example's listing, CPU time (user and system) of each process, the median of paired
// rounds. Loading is linear in the file's size when 800 records load within 2 times the example, 8,000
// empty ones within 3 times the example too, and 8,000 within 12 times 800.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "generated_files.h"

namespace {

// The CPU seconds of one `tolvane-cli FILE` run, its output discarded.
double ProcessSeconds(const std::string& dataFile) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int discard = ::open("/dev/null", O_WRONLY);
    ::dup2(discard, STDOUT_FILENO);
    ::execl(TOLVANE_CLI_PATH, TOLVANE_CLI_PATH, dataFile.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "tolvane-cli %s failed\n", dataFile.c_str());
    return 0.0;
  }
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The example with `records` empty gene records ("<GENE>" and "</GENE>") before its parents.
std::string EmptyRecordsFile(int records) {
  std::ifstream in(tolvane::bench::ExampleFile(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  std::string empty;
  for (int i = 0; i < records; ++i) empty += "<GENE>\n</GENE>\n";
  text.insert(text.find("<PARENT>"), empty);
  const std::string path = "/tmp/tolvane-bench-empty-records-" + std::to_string(::getpid()) + ".txt";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  constexpr int kRounds = 15;
  const std::string example = tolvane::bench::ExampleFile();
  const std::string full = tolvane::bench::GeneratedFile(800, 50);
  const std::string empty = EmptyRecordsFile(8000);
  std::vector<double> exampleTimes, fullTimes, emptyTimes;
  for (int round = 0; round < kRounds; ++round) {
    exampleTimes.push_back(ProcessSeconds(example));
    fullTimes.push_back(ProcessSeconds(full));
    emptyTimes.push_back(ProcessSeconds(empty));
  }
  ::unlink(empty.c_str());
  const double exampleTime = std::max(Median(exampleTimes), 1e-6);
  const double fullTime = std::max(Median(fullTimes), 1e-6);
  const double emptyTime = Median(emptyTimes);
  std::printf("Loading as whole tolvane-cli processes (CPU time, median of %d paired rounds)\n", kRounds);
  std::printf("  example listing          %8.2f ms\n", exampleTime * 1e3);
  std::printf("  800 full gene records    %8.2f ms  %5.2f x example (goal: at most 2)\n", fullTime * 1e3,
              fullTime / exampleTime);
  std::printf(
      "  8,000 empty gene records %8.2f ms  %5.2f x example (goal: at most 3), %5.2f x 800 (goal: at most "
      "12)\n",
      emptyTime * 1e3, emptyTime / exampleTime, emptyTime / fullTime);
  return 0;
}
