#include "engine_bench.h"

#include <malloc.h>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/line_sink.h"
#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "genetics/generator.h"
#include "results/tally.h"

namespace tolvane::bench {

namespace {

constexpr unsigned kSeed = 1;

Simulation& Load(const std::string& path) {
  if (!DataFileReader::Instance().ReadOrganismInfo(path)) {
    throw std::runtime_error("cannot open " + path);
  }
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(kSeed);
  if (simulation.Breedability() != BreedingStatus::Ready) {
    throw std::runtime_error("the parents of " + path + " cannot be bred");
  }
  return simulation;
}

// The rand() calls breeding makes for one offspring: a crossover roll per gene of each parent, then
// per chromosome index a strand choice for each parent.
int DrawsPerOffspring(const Simulation& simulation) {
  return static_cast<int>(simulation.parent1->GeneCount() + simulation.parent2->GeneCount()) +
         2 * static_cast<int>(simulation.parent1->chromosomes.size());
}

void DescribeGenome(benchmark::State& state, const Simulation& simulation) {
  state.counters["genes"] = static_cast<double>(simulation.parent1->GeneCount());
  state.counters["chromosomes"] = static_cast<double>(simulation.parent1->chromosomes.size());
  state.counters["draws"] = DrawsPerOffspring(simulation);
}

void PerOffspring(benchmark::State& state, int offspringPerIteration) {
  state.SetItemsProcessed(state.iterations() * offspringPerIteration);
}

void Breeding(benchmark::State& state, const std::string& path) {
  Simulation& simulation = Load(path);
  DescribeGenome(state, simulation);
  for (auto _ : state) {
    simulation.RunExperiment(kBatch);
    benchmark::DoNotOptimize(simulation.offspring.size());
    benchmark::ClobberMemory();
  }
  PerOffspring(state, kBatch);
}

// A million offspring from an empty list, as one tolvane-cli run breeds them: the list's growth and
// the first touch of its memory included.
void BreedingMillion(benchmark::State& state, const std::string& path) {
  Simulation& simulation = Load(path);
  DescribeGenome(state, simulation);
  for (auto _ : state) {
    state.PauseTiming();
    simulation.offspring.Release();
    state.ResumeTiming();
    simulation.RunExperiment(kMillion);
    benchmark::DoNotOptimize(simulation.offspring.size());
    benchmark::ClobberMemory();
  }
  PerOffspring(state, kMillion);
  simulation.offspring.Release();
}

// The floors breeding is measured against: its draws and nothing else, for `offspring` offspring. The
// goals were set against the C library's rand(), which breeding called before it had a generator of
// its own; the draws of that generator, several times cheaper, make the second floor.
enum class Draws { CLibrary, Generator };

void DrawFloor(benchmark::State& state, const std::string& path, int offspring, Draws source) {
  const Simulation& simulation = Load(path);
  DescribeGenome(state, simulation);
  const long long draws = static_cast<long long>(offspring) * DrawsPerOffspring(simulation);
  Generator& generator = Generator::Instance();
  for (auto _ : state) {
    if (source == Draws::CLibrary) {
      for (long long i = 0; i < draws; ++i) benchmark::DoNotOptimize(std::rand());
    } else {
      for (long long i = 0; i < draws; ++i) benchmark::DoNotOptimize(generator.Next());
    }
  }
  PerOffspring(state, offspring);
}

void Tallying(benchmark::State& state, const std::string& path) {
  Simulation& simulation = Load(path);
  simulation.RunExperiment(kBatch);
  for (auto _ : state) {
    Tally tally = TallyResults(simulation.geneTable, simulation.offspring);
    benchmark::DoNotOptimize(tally);
  }
  PerOffspring(state, kBatch);
}

void Listing(benchmark::State& state, const std::string& path) {
  Simulation& simulation = Load(path);
  simulation.RunExperiment(kBatch);
  LineList results;
  for (auto _ : state) {
    simulation.ShowResults(results);
    benchmark::DoNotOptimize(results.lines.data());
  }
  PerOffspring(state, kBatch);
}

// Bytes the heap hands out, the allocator's own overhead per block included; large blocks come from
// mmap and count too.
double HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// The heap that kMemoryOffspring kept offspring take, list included, per offspring; with `phased`, their
// strands in phase too (what a next cross needs), which the goal then allows beside the genotype text.
void MemoryPerOffspring(benchmark::State& state, const std::string& path, bool phased) {
  Simulation& simulation = Load(path);
  simulation.keepPhases = phased;
  double perOffspring = 0;
  for (auto _ : state) {
    simulation.offspring.Release();
    simulation.phases = OffspringPhases();
    malloc_trim(0);
    const double before = HeapBytesInUse();
    simulation.RunExperiment(kMemoryOffspring);
    perOffspring = (HeapBytesInUse() - before) / kMemoryOffspring;
  }
  const std::string_view genotype = simulation.offspring.front().genotype;
  const double text = static_cast<double>(genotype.size() + 1);  // with its terminator
  const double strands = phased ? 2.0 * static_cast<double>(simulation.phases.genomeLength()) : 0.0;
  state.counters["heap_bytes_per_offspring"] = perOffspring;
  state.counters["genotype_text_bytes"] = text;
  state.counters["strand_bytes"] = strands;
  state.counters["goal_bytes"] = text + strands + 64;
  state.counters["record_bytes"] = 1;  // the crossover flag: the list keeps the texts one after the other
  simulation.offspring.Release();
  simulation.phases = OffspringPhases();
  simulation.keepPhases = false;
}

// Breeding as Breeding does, keeping every offspring's strands: beside it in one run, the cost of
// keeping them.
void BreedingPhased(benchmark::State& state, const std::string& path) {
  Simulation& simulation = Load(path);
  DescribeGenome(state, simulation);
  simulation.keepPhases = true;
  for (auto _ : state) {
    simulation.RunExperiment(kBatch);
    benchmark::DoNotOptimize(simulation.phases.size());
    benchmark::ClobberMemory();
  }
  PerOffspring(state, kBatch);
  simulation.keepPhases = false;
}

// Reading the file and building the gene table and both parents: one pass for the header values and a
// rescan of the file for every gene and every chromosome of each parent.
void Loading(benchmark::State& state, const std::string& path) {
  DataFileReader& reader = DataFileReader::Instance();
  Simulation& simulation = Simulation::Instance();
  for (auto _ : state) {
    reader.ReadOrganismInfo(path);
    simulation.Initialize(kSeed);
    benchmark::DoNotOptimize(simulation.parent2.get());
  }
  state.counters["records"] = reader.numGenes;  // "<GENE>" lines
  state.counters["genes"] = static_cast<double>(simulation.geneTable.size());
  state.counters["chromosomes"] = reader.numChromosomes;
}

template <typename Function>
benchmark::internal::Benchmark* Register(const std::string& kind, const BenchFile& file, Function function) {
  const std::string path = file.path;
  return benchmark::RegisterBenchmark((kind + "/" + file.name).c_str(),
                                      [function, path](benchmark::State& state) { function(state, path); });
}

}  // namespace

void RegisterBenchmarks(const std::vector<BenchFile>& breedingFiles,
                        const std::vector<BenchFile>& loadingFiles) {
  for (const BenchFile& file : breedingFiles) {
    Register("breeding", file, Breeding);
    Register("breeding_phased", file, BreedingPhased);
    for (const auto& [suffix, source] :
         {std::pair{"", Draws::CLibrary}, std::pair{"_generator", Draws::Generator}}) {
      const Draws draws = source;
      Register("floor" + std::string(suffix), file,
               [draws](benchmark::State& state, const std::string& path) {
                 DrawFloor(state, path, kBatch, draws);
               });
      Register("floor_million" + std::string(suffix), file,
               [draws](benchmark::State& state, const std::string& path) {
                 DrawFloor(state, path, kMillion, draws);
               })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
    Register("breeding_million", file, BreedingMillion)->Unit(benchmark::kMillisecond)->Iterations(1);
  }
  for (const BenchFile& file : breedingFiles) {
    Register("tally", file, Tallying);
    Register("listing", file, Listing);
  }
  for (const BenchFile& file : breedingFiles) {
    for (const bool phased : {false, true}) {
      Register(phased ? "memory_phased" : "memory", file,
               [phased](benchmark::State& state, const std::string& path) {
                 MemoryPerOffspring(state, path, phased);
               })
          ->Iterations(1)
          ->Repetitions(1);
    }
  }
  for (const BenchFile& file : loadingFiles) {
    Register("load", file, Loading)->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace tolvane::bench
