// tolvane_bench: the engine's benchmarks, then a summary of breeding against its floor, the memory per
// kept offspring and how load time grows with the genome. Google Benchmark's own options apply
// (--benchmark_filter, --benchmark_repetitions, ...); without options each benchmark runs five times,
// interleaved, and the medians are reported.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine_bench.h"
#include "generated_files.h"

namespace tolvane::bench {

namespace {

// What the summary keeps of one benchmark: the values of its median aggregate, or of the last
// repetition reported where no median came. An nsPerItem of 0 stands for not measured.
struct Figures {
  double nsPerItem = 0;  // from items_per_second, when the benchmark counts items
  double realTime = 0;   // per iteration, in the benchmark's time unit
  std::string timeUnit;
  std::map<std::string, double> counters;
};

// Prints the aggregates (or the runs, without repetitions) as the console does and keeps each
// benchmark's figures: the median where repetitions ran, and every repetition's time per item for the
// paired ratios.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // With repetitions, the library hands over the single runs first and their aggregates in a
  // second call, so the figures are filled from the runs and then replaced by the median.
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate) shown.push_back(run);
    }
    // Single runs of a repeated benchmark stay off the console, since their aggregates follow. A
    // benchmark fixed at one repetition, like the memory ones, has no aggregates and is printed as
    // it is. The empty test must come before front().
    if (!shown.empty() || runs.empty() || runs.front().repetitions <= 1) {
      ConsoleReporter::ReportRuns(shown.empty() ? runs : shown);
    }
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // function_name leaves out the suffixes the library adds for settings such as a fixed
      // iteration count, so Find("memory/garden_pea") matches despite Iterations(1).
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      // Stored ahead of the median check below, so the paired ratios get the repetition even when
      // a median is already kept.
      if (!median) repetitions_[name][run.repetition_index] = NsPerItem(run);
      if (!median && medians_.count(name) != 0) continue;
      if (median) medians_[name] = true;
      Figures& figures = figures_[name];
      // Drops the counters of the previous repetition, so that the set kept comes from a single
      // run.
      figures.counters.clear();
      for (const auto& [key, counter] : run.counters) figures.counters[key] = counter.value;
      figures.nsPerItem = NsPerItem(run);
      figures.realTime = run.GetAdjustedRealTime();
      figures.timeUnit = benchmark::GetTimeUnitString(run.time_unit);
    }
  }

  const Figures* Find(const std::string& name) const {
    const auto found = figures_.find(name);
    return found == figures_.end() ? nullptr : &found->second;
  }

  // The median over the repetitions of a's time per item over b's in the same repetition (the
  // repetitions of all benchmarks interleave, so the two of a pair ran close in time); 0 without a pair.
  double MedianPairedRatio(const std::string& a, const std::string& b) const {
    const auto first = repetitions_.find(a);
    const auto second = repetitions_.find(b);
    if (first == repetitions_.end() || second == repetitions_.end()) return 0;
    std::vector<double> ratios;
    for (const auto& [repetition, nsPerItem] : first->second) {
      const auto other = second->second.find(repetition);
      // A repetition missing on one side, or with a zero denominator, is left out rather than
      // counted as 0. One at 300 ns against 200 ns adds 1.5.
      if (other != second->second.end() && other->second > 0) ratios.push_back(nsPerItem / other->second);
    }
    if (ratios.empty()) return 0;
    std::sort(ratios.begin(), ratios.end());
    const std::size_t middle = ratios.size() / 2;
    // An even count averages the two middle ratios: 1.4, 1.5, 1.7 and 2.0 give 1.6.
    return ratios.size() % 2 == 1 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
  }

 private:
  // Turns the library's rate into a time: 2,000,000 items per second become 500 ns. Benchmarks
  // that count no items, such as loading and memory, give 0.
  static double NsPerItem(const Run& run) {
    const auto items = run.counters.find("items_per_second");
    return items != run.counters.end() && items->second.value > 0 ? 1e9 / items->second.value : 0;
  }

  std::map<std::string, Figures> figures_;
  // Used as a set: ReportRuns asks whether the name is present and does not read the value.
  std::map<std::string, bool> medians_;
  // Benchmark name, then repetition index, to time per item; the index is what pairs two
  // benchmarks.
  std::map<std::string, std::map<std::int64_t, double>> repetitions_;
};

double Counter(const Figures& figures, const std::string& key) {
  const auto found = figures.counters.find(key);
  return found == figures.counters.end() ? 0 : found->second;
}

// Prints a line for a file and batch when both breeding and its rand() floor have figures, so a
// filtered run gives a shorter table. The goal is judged against the rand() floor; the generator
// floor stands beside it without a verdict.
void PrintBreedingRatios(const SummaryReporter& reporter, const std::vector<BenchFile>& files,
                         const std::map<std::string, double>& goals) {
  std::printf(
      "\nBreeding against its floor (the bare draws it makes: the C library's rand(), as the goals were\n"
      "set, and the engine's generator), per offspring; each ratio is the median of paired repetitions:\n");
  for (const BenchFile& file : files) {
    // "_phased": the warm batch again, keeping every offspring's strands, against the same floor.
    for (const std::string batch : {"", "_phased", "_million"}) {
      const std::string floorBatch = batch == "_phased" ? "" : batch;
      const Figures* breeding = reporter.Find("breeding" + batch + "/" + file.name);
      const Figures* floor = reporter.Find("floor" + floorBatch + "/" + file.name);
      if (breeding == nullptr || floor == nullptr || floor->nsPerItem <= 0) continue;
      const std::string breedingName = "breeding" + batch + "/" + file.name;
      double ratio = reporter.MedianPairedRatio(breedingName, "floor" + floorBatch + "/" + file.name);
      // Without a usable pair the ratio comes from the two kept figures, which need not stem from
      // the same repetition.
      if (ratio <= 0) ratio = breeding->nsPerItem / floor->nsPerItem;
      const std::string ownName = "floor" + floorBatch + "_generator/" + file.name;
      // Null when a filter left this floor out; the line then shows 0 for its time and ratio.
      const Figures* own = reporter.Find(ownName);
      // at() throws for a name without a goal, so a file added to main's breedingFiles needs an
      // entry in its goals map too.
      const double goal = goals.at(file.name);
      std::printf(
          "  %-12s %-15s %2.0f genes, %.0f chromosomes, %3.0f draws: breeding %6.1f ns, rand() floor %6.1f "
          "ns, ratio %.2f (goal at most %.1f: %s); generator floor %6.1f ns, ratio %.2f\n",
          file.name.c_str(),
          batch.empty()        ? "1000 warm"
          : batch == "_phased" ? "1000, strands"
                               : "a million, cold",
          Counter(*breeding, "genes"), Counter(*breeding, "chromosomes"), Counter(*breeding, "draws"),
          breeding->nsPerItem, floor->nsPerItem, ratio, goal, ratio <= goal ? "met" : "MISSED",
          own != nullptr ? own->nsPerItem : 0.0, reporter.MedianPairedRatio(breedingName, ownName));
    }
  }
}

void PrintPerOffspring(const SummaryReporter& reporter, const std::vector<BenchFile>& files) {
  std::printf("\nTally and results listing, per offspring:\n");
  for (const BenchFile& file : files) {
    const Figures* tally = reporter.Find("tally/" + file.name);
    const Figures* listing = reporter.Find("listing/" + file.name);
    if (tally == nullptr || listing == nullptr) continue;
    std::printf("  %-12s tally %7.1f ns, listing (tally and lines) %7.1f ns\n", file.name.c_str(),
                tally->nsPerItem, listing->nsPerItem);
  }
}

// The goals are computed by the memory benchmark and arrive as counters; the 64 in these format
// strings is plain text and has to follow the constant added there. A 14-byte text gives a goal of
// 78 bytes, and 12 bytes of strands raise it to 90.
void PrintMemory(const SummaryReporter& reporter, const std::vector<BenchFile>& files) {
  std::printf("\nHeap per kept offspring (%d offspring, record and list slot included):\n", kMemoryOffspring);
  for (const BenchFile& file : files) {
    const Figures* memory = reporter.Find("memory/" + file.name);
    if (memory == nullptr) continue;
    const double used = Counter(*memory, "heap_bytes_per_offspring");
    const double goal = Counter(*memory, "goal_bytes");
    std::printf("  %-12s %6.1f bytes; genotype text %3.0f bytes + 64 = %3.0f (%s)\n", file.name.c_str(), used,
                Counter(*memory, "genotype_text_bytes"), goal, used <= goal ? "met" : "MISSED");
  }
  std::printf("With every offspring's strands in phase kept (--genotypes, --cross, the window):\n");
  for (const BenchFile& file : files) {
    const Figures* memory = reporter.Find("memory_phased/" + file.name);
    if (memory == nullptr) continue;
    const double used = Counter(*memory, "heap_bytes_per_offspring");
    const double goal = Counter(*memory, "goal_bytes");
    std::printf("  %-12s %6.1f bytes; genotype text %3.0f + strands %3.0f bytes + 64 = %3.0f (%s)\n",
                file.name.c_str(), used, Counter(*memory, "genotype_text_bytes"),
                Counter(*memory, "strand_bytes"), goal, used <= goal ? "met" : "MISSED");
  }
}

// The first genes_ file with figures becomes the base for the later ones: genes_50, or genes_100
// when a filter drops that. Load time growing in step with the genome shows as about x4.00 at
// genes_200. The times can be divided because the load benchmarks share one time unit.
void PrintLoading(const SummaryReporter& reporter, const std::vector<BenchFile>& files) {
  std::printf(
      "\nLoading (read the file, build the gene table and both parents; every record is a rescan\n"
      "of the file):\n");
  const Figures* base = nullptr;
  double baseGenes = 0;
  for (const BenchFile& file : files) {
    const Figures* load = reporter.Find("load/" + file.name);
    if (load == nullptr) continue;
    const double genes = Counter(*load, "genes");
    std::printf("  %-13s %4.0f gene records, %3.0f genes built: %9.1f %s", file.name.c_str(),
                Counter(*load, "records"), genes, load->realTime, load->timeUnit.c_str());
    // Tested before the base is set below, so the base's own line carries no ratio.
    if (base != nullptr && base->realTime > 0 && baseGenes > 0 && file.name.starts_with("genes_")) {
      std::printf("   x%.2f for x%.0f genes", load->realTime / base->realTime, genes / baseGenes);
    }
    if (base == nullptr && file.name.starts_with("genes_")) {
      base = load;
      baseGenes = genes;
    }
    std::printf("\n");
  }
}

}  // namespace

}  // namespace tolvane::bench

int main(int argc, char** argv) {
  using namespace tolvane::bench;
  std::vector<std::string> arguments(argv, argv + argc);
  // Any argument, even a filter alone, switches both defaults off.
  if (argc == 1) {
    arguments.emplace_back("--benchmark_repetitions=5");
    arguments.emplace_back("--benchmark_enable_random_interleaving=true");
  }
  // Collected after the last emplace_back: growing the vector may move the strings and leave
  // earlier data() pointers dangling.
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  int count = static_cast<int>(pointers.size());

  // Building these lists already writes the generated files, before the options are checked.
  const std::vector<BenchFile> breedingFiles = {{"garden_pea", ExampleFile()},
                                                {"genome_42x4", GeneratedFile(42, 4)}};
  // The three genes_ files keep ten genes per chromosome, so genes and chromosomes grow together.
  // PrintLoading looks for that name prefix.
  const std::vector<BenchFile> loadingFiles = {{"garden_pea", ExampleFile()},
                                               {"genes_50", GeneratedFile(50, 5)},
                                               {"genes_100", GeneratedFile(100, 10)},
                                               {"genes_200", GeneratedFile(200, 20)},
                                               {"unclosed_5000", UnclosedRecordsFile(5000)}};
  const std::map<std::string, double> goals = {{"garden_pea", 2.0}, {"genome_42x4", 1.5}};

  // Initialize takes the options it knows out of the array and lowers count, so whatever remains
  // after the program name is unrecognized and ends the run with 1.
  benchmark::Initialize(&count, pointers.data());
  if (benchmark::ReportUnrecognizedArguments(count, pointers.data())) return 1;
  RegisterBenchmarks(breedingFiles, loadingFiles);

  // Has to outlive the run, since the tables below read the figures it gathered.
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintBreedingRatios(reporter, breedingFiles, goals);
  PrintPerOffspring(reporter, breedingFiles);
  PrintMemory(reporter, breedingFiles);
  PrintLoading(reporter, loadingFiles);
  benchmark::Shutdown();
  return 0;
}
