// Repeated and unclosed sections as whole tolvane-cli processes: files of N and 4N chromosome sections
// that never close, and of N and 4N gene records that never close, each checked (--check) and bred
// (-n 1000), CPU time (user and system) and peak memory of each process, the median of paired rounds.
// Time and memory are linear in such sections when the 4N file costs at most 5 times the N file (4 for
// a straight line, 16 for a square), memory counted above the example's.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Cost {
  double seconds = 0.0;
  double megabytes = 0.0;  // peak resident memory
};

Cost ProcessCost(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = TOLVANE_CLI_PATH;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int discard = ::open("/dev/null", O_WRONLY);
    ::dup2(discard, STDOUT_FILENO);
    ::dup2(discard, STDERR_FILENO);
    ::execv(TOLVANE_CLI_PATH, argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return Cost{seconds(usage.ru_utime) + seconds(usage.ru_stime),
              static_cast<double>(usage.ru_maxrss) / 1024.0};
}

const std::string kHeader = "<GENUS>\nPisum\n<SPECIES>\nsativum\n<COMMON_NAME>\nPea\n<CHROMOSOME_COUNT>\n";
const std::string kGene =
    "<GENE>\n<GENE_TRAIT>\nShape\n<DOMINANT_ALLELE>\nSmooth\n<DOMINANT_SYMBOL>\nS\n<RECESSIVE_ALLELE>"
    "\nWrinkled\n"
    "<RECESSIVE_SYMBOL>\ns\n<CROSSOVER_CHANCE>\n0\n";
const std::string kClosedParent = "<PARENT>\n<CHROMOSOME>\n<STRAND1>\nS\n<STRAND2>\ns\n</CHROMOSOME>\n";

std::string Written(const std::string& name, const std::string& text) {
  const std::string path = "/tmp/tolvane-bench-" + name + "-" + std::to_string(::getpid()) + ".txt";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// `sections` chromosome sections of parent 1, none closed but the last; every one is read.
std::string UnclosedChromosomes(int sections) {
  std::string text = kHeader + std::to_string(sections) + "\n" + kGene + "</GENE>\n<PARENT>\n";
  for (int i = 0; i < sections; ++i) text += "<CHROMOSOME>\n<STRAND1>\nS\n<STRAND2>\ns\n";
  return Written("unclosed-chromosomes-" + std::to_string(sections),
                 text + "</CHROMOSOME>\n" + kClosedParent);
}

// `records` gene records, none closed but the last.
std::string UnclosedGenes(int records) {
  std::string text = kHeader + "1\n";
  for (int i = 0; i < records; ++i) text += kGene;
  return Written("unclosed-genes-" + std::to_string(records),
                 text + "</GENE>\n" + kClosedParent + kClosedParent);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Pair {
  const char* what;
  std::string small;
  std::string large;
  std::vector<std::string> options;
};

}  // namespace

int main() {
  constexpr int kRounds = 7;
  constexpr int kSmall = 5000;
  const std::vector<Pair> pairs = {
      {"unclosed chromosome sections, --check",
       UnclosedChromosomes(kSmall),
       UnclosedChromosomes(4 * kSmall),
       {"--check"}},
      {"unclosed gene records, --check", UnclosedGenes(kSmall), UnclosedGenes(4 * kSmall), {"--check"}},
      {"unclosed chromosome sections, -n 1000",
       UnclosedChromosomes(kSmall),
       UnclosedChromosomes(4 * kSmall),
       {"-n", "1000", "-s", "1"}},
      {"unclosed gene records, -n 1000",
       UnclosedGenes(kSmall),
       UnclosedGenes(4 * kSmall),
       {"-n", "1000", "-s", "1"}},
  };
  const std::string example =
      Written("example", kHeader + "1\n" + kGene + "</GENE>\n" + kClosedParent + kClosedParent);
  std::printf("Repeated and unclosed sections as whole tolvane-cli processes (median of %d paired rounds)\n",
              kRounds);
  std::printf("  %-40s %10s %10s %8s %10s %10s %8s\n", "", "N s", "4N s", "ratio", "N MB", "4N MB", "ratio");
  for (const Pair& pair : pairs) {
    std::vector<double> smallTimes, largeTimes, smallMemory, largeMemory, baseMemory;
    for (int round = 0; round < kRounds; ++round) {
      std::vector<std::string> args = pair.options;
      args.push_back(example);
      baseMemory.push_back(ProcessCost(args).megabytes);
      args.back() = pair.small;
      const Cost small = ProcessCost(args);
      args.back() = pair.large;
      const Cost large = ProcessCost(args);
      smallTimes.push_back(small.seconds);
      largeTimes.push_back(large.seconds);
      smallMemory.push_back(small.megabytes);
      largeMemory.push_back(large.megabytes);
    }
    const double base = Median(baseMemory);
    const double smallTime = std::max(Median(smallTimes), 1e-6);
    const double smallMb = std::max(Median(smallMemory) - base, 1e-3);
    std::printf("  %-40s %10.4f %10.4f %8.2f %10.2f %10.2f %8.2f  (goal: ratios at most 5)\n", pair.what,
                smallTime, Median(largeTimes), Median(largeTimes) / smallTime, Median(smallMemory),
                Median(largeMemory), (Median(largeMemory) - base) / smallMb);
  }
  for (const Pair& pair : pairs) {
    ::unlink(pair.small.c_str());
    ::unlink(pair.large.c_str());
  }
  ::unlink(example.c_str());
  return 0;
}
