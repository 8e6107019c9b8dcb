// The experiment: the gene table, the two parents and the offspring of the latest run, and the breeding.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/report_file.h"
#include "genetics/factories.h"
#include "genetics/offspring_list.h"
#include "genetics/phased_offspring.h"
#include "genetics/records.h"
#include "results/mode_statistics.h"
#include "results/tally.h"

namespace tolvane {

class Breeder;
class Inheritance;
class LineSink;

// Whether RunExperiment can breed, and if not, why.
enum class BreedingStatus {
  Ready,
  NotLoaded,        // no Initialize has built the parents yet
  ParentsMismatch,  // parent 2 lacks a chromosome, or a gene position on one, that parent 1 has
};

class Simulation {
 public:
  static Simulation& Instance();

  // Builds the gene table and both parents from the file the reader has scanned, after emptying the
  // table, the parents and the offspring of any earlier load. Seeds the process's generator
  // (genetics/generator.h) with the time in seconds.
  void Initialize();
  // The same, seeded with `seed`: the run's draws are then glibc's rand() sequence after srand(seed),
  // on every platform.
  void Initialize(unsigned seed);
  // Initialize() and Initialize(seed) with the gene table and parents of `loaded`, a load of the file
  // the reader has scanned that was made already (CountDataFileFindingsAndLoad's): the file is not
  // loaded a second time.
  void Initialize(LoadedOrganisms loaded);
  void Initialize(unsigned seed, LoadedOrganisms loaded);

  BreedingStatus Breedability() const;

  // Replaces the offspring with `count` new ones (none for a count of 0 or less). Returns false, and
  // changes nothing, when the parents cannot be bred (see Breedability). Where a gene has a lethal
  // genotype, `count` zygotes are bred and only the survivors kept; with sexes, each has its sex.
  bool RunExperiment(int count);
  // RunExperiment(count) for a run of which only the tally is wanted (results/tally.h), where no mode
  // is at work (no gene has a mode, the cross has no sexes: Modes() has no table) and phases are not
  // kept: the same draws, bred and tallied a block of offspring at a time, so that the run holds one
  // block instead of them all (which a million offspring touch for the first time). None, and nothing
  // bred, when the parents cannot be bred, a mode is at work or phases are kept. `offspring` then holds
  // only the last block; `zygotes` is `count`.
  std::optional<Tally> RunTallied(int count);

  // The results listing of the current offspring (results/result_lines.h): the sink is emptied, then
  // filled.
  void ShowResults(LineSink& resultsList) const;
  // Writes the results report and says how it went; on failure any earlier file of that name is left
  // as it was.
  WriteOutcome WriteResults(const std::string& fileName) const;
  // The mode tables of the latest run (results/mode_statistics.h): none for a file that uses no mode.
  ModeStatistics Modes() const;

  GeneTable geneTable;
  OffspringList offspring;  // the survivors of the latest run
  int zygotes = 0;          // bred in the latest run: the survivors and the dead
  std::unique_ptr<Organism> parent1;
  std::unique_ptr<Organism> parent2;
  unsigned seed = 0;  // the generator's seed of the latest Initialize
  int runs = 0;       // the runs that bred since the latest Initialize, each drawing on from the last
  // Whether RunExperiment keeps every offspring's strands in phase in `phases` (what a next cross
  // needs); when false `phases` stays empty.
  bool keepPhases = false;
  OffspringPhases phases;  // one per offspring when keepPhases was set for the latest run

 private:
  // Empties the table, the parents and the offspring.
  void Clear();
  void Take(LoadedOrganisms loaded);
  bool ModesAtWork() const;
  void BreedSettled(Breeder& breeder, const Inheritance& inheritance, int count);
};

}  // namespace tolvane
