#include "experiment/simulation.h"

#include <algorithm>
#include <ctime>

#include "data/data_file_reader.h"
#include "genetics/breeder.h"
#include "genetics/factories.h"
#include "genetics/generator.h"
#include "genetics/inheritance.h"
#include "platform/platform.h"
#include "results/mode_statistics.h"
#include "results/result_lines.h"
#include "results/tally.h"

namespace tolvane {

Simulation& Simulation::Instance() {
  static Simulation& simulation = []() -> Simulation& {
    static Simulation made;
    ChromosomeFactory::Instance().ResolveAgainst(made.geneTable);
    return made;
  }();
  return simulation;
}

namespace {

unsigned ClockSeed() { return static_cast<unsigned>(std::time(nullptr)); }

}  // namespace

void Simulation::Initialize() { Initialize(ClockSeed()); }

void Simulation::Initialize(unsigned seedValue) {
  // The old parents and offspring go before the new load is made.
  Clear();
  Initialize(seedValue, LoadOrganisms(DataFileReader::Instance()));
}

void Simulation::Initialize(LoadedOrganisms loaded) { Initialize(ClockSeed(), std::move(loaded)); }

void Simulation::Initialize(unsigned seedValue, LoadedOrganisms loaded) {
  seed = seedValue;
  Generator::Instance().Seed(seed);
  Clear();
  Take(std::move(loaded));
}

void Simulation::Clear() {
  // The parents refer to the table's definitions: release them first.
  phases.Clear();
  parent1.reset();
  parent2.reset();
  offspring.Release();
  zygotes = 0;
  runs = 0;
  geneTable.clear();
}

void Simulation::Take(LoadedOrganisms loaded) {
  geneTable = std::move(loaded.geneTable);
  parent1 = std::move(loaded.parent1);
  parent2 = std::move(loaded.parent2);
  OrganismFactory::organismsCreated = 2;
}

BreedingStatus Simulation::Breedability() const {
  if (!parent1 || !parent2) return BreedingStatus::NotLoaded;
  return FirstChromosomeParent2Lacks(*parent1, *parent2) ? BreedingStatus::ParentsMismatch
                                                         : BreedingStatus::Ready;
}

bool Simulation::RunExperiment(int count) {
  if (Breedability() != BreedingStatus::Ready) return false;
  offspring.clear();
  phases.Clear();
  zygotes = 0;
  if (count <= 0) return true;
  Breeder breeder(*parent1, *parent2);
  offspring.reserve(static_cast<std::size_t>(count), breeder.TextRoom(static_cast<std::size_t>(count)));
  if (keepPhases) {
    phases.Reset(*parent1);
    phases.Reserve(static_cast<std::size_t>(count));
  }
  // A million offspring of the example take some 9 MB, and their strands 6 MB more, that breeding
  // touches for the first time.
  for (const auto& [data, bytes] : offspring.Blocks()) platform::PreferLargePages(data, bytes);
  if (keepPhases) platform::PreferLargePages(phases.Block().first, phases.Block().second);
  zygotes = count;
  ++runs;
  const Inheritance inheritance(*parent1, *parent2);
  if (inheritance.ChangesBreeding()) {
    BreedSettled(breeder, inheritance, count);
  } else {
    breeder.Next(offspring, static_cast<std::size_t>(count), keepPhases ? &phases : nullptr);
  }
  breeder.LeaveFlags();
  return true;
}

std::optional<Tally> Simulation::RunTallied(int count) {
  if (Breedability() != BreedingStatus::Ready || keepPhases || ModesAtWork()) return std::nullopt;
  offspring.clear();
  phases.Clear();
  zygotes = 0;
  TallyBuilder tally(geneTable);
  if (count > 0) {
    Breeder breeder(*parent1, *parent2);
    // Some hundred kilobytes of texts: a block stays in the caches from its breeding to its tally.
    constexpr std::size_t kBlockBytes = std::size_t{1} << 18;
    const std::size_t block =
        std::max<std::size_t>(64, kBlockBytes / std::max<std::size_t>(1, breeder.TextRoom(1)));
    const std::size_t total = static_cast<std::size_t>(count);
    offspring.reserve(std::min(total, block), breeder.TextRoom(std::min(total, block)));
    zygotes = count;
    ++runs;
    for (std::size_t bred = 0; bred < total;) {
      const std::size_t some = std::min(block, total - bred);
      offspring.clear();
      breeder.Next(offspring, some, nullptr);
      tally.Add(offspring);
      bred += some;
    }
    breeder.LeaveFlags();
  }
  return tally.Finish();
}

bool Simulation::ModesAtWork() const {
  const auto hasModes = [](const std::unique_ptr<GeneDefinition>& gene) {
    return gene->modes != GeneModes{};
  };
  return std::any_of(geneTable.begin(), geneTable.end(), hasModes) || CrossesSexes(*parent1, *parent2);
}

// Each zygote is settled as it is bred (genetics/inheritance.h): given its sex, and kept only when it
// survives; a dead one's strands are dropped with it.
void Simulation::BreedSettled(Breeder& breeder, const Inheritance& inheritance, int count) {
  Offspring child;
  for (int i = 0; i < count; ++i) {
    breeder.Next(child, keepPhases ? phases.Append() : nullptr);
    if (inheritance.Settle(child)) {
      offspring.push_back(child);
    } else if (keepPhases) {
      phases.DropLast();
    }
  }
}

// Both presentations tally the current offspring afresh and change nothing in the Simulation.
void Simulation::ShowResults(LineSink& resultsList) const {
  ListResults(TallyResults(geneTable, offspring), resultsList, ModeLines(Modes()));
}

WriteOutcome Simulation::WriteResults(const std::string& fileName) const {
  return WriteReport(TallyResults(geneTable, offspring), fileName, DataFileReader::Instance().fileName,
                     ModeLines(Modes()));
}

ModeStatistics Simulation::Modes() const {
  if (!parent1 || !parent2) return {};
  const int bred = std::max(zygotes, static_cast<int>(offspring.size()));
  return ComputeModeStatistics(offspring, bred, *parent1, *parent2, Breedability() == BreedingStatus::Ready);
}

}  // namespace tolvane
