// The engine's benchmarks and the figures the summary after the run is made of.
#pragma once

#include <string>
#include <vector>

namespace tolvane::bench {

// Offspring per benchmark iteration: the per-offspring time is the iteration's time divided by it.
inline constexpr int kBatch = 1000;
// Offspring of one tolvane-cli run at most: the other breeding benchmark, from an empty list.
inline constexpr int kMillion = 1000000;
// Offspring kept when the memory per offspring is measured.
inline constexpr int kMemoryOffspring = 1000000;

// A data file the benchmarks use, with the name its benchmarks carry.
struct BenchFile {
  std::string name;  // "garden_pea", "genome_42x4", "genes_50", ...
  std::string path;
};

// Registers every benchmark: breeding and its rand() floor, the tally and the results listing, the
// memory per kept offspring (for `breedingFiles`), and loading (for `loadingFiles` too). Names are
// "<kind>/<file name>".
void RegisterBenchmarks(const std::vector<BenchFile>& breedingFiles,
                        const std::vector<BenchFile>& loadingFiles);

}  // namespace tolvane::bench
