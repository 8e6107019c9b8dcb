// Everything a tolvane-cli run prints, gathered from the reader and the simulation. Every text is
// already as it is shown (ShownText of base/display_text.h): cut at its first NUL and in UTF-8 (a
// text that is not valid UTF-8 is read as Latin-1).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/statistics_output.h"
#include "experiment/loaded_experiment.h"
#include "genetics/offspring_list.h"
#include "genetics/phased_offspring.h"
#include "genetics/records.h"
#include "results/expected_counts.h"
#include "results/mode_statistics.h"
#include "results/tally.h"

namespace tolvane {
class DataFileReader;
class Simulation;
}  // namespace tolvane

namespace tolvane::cli {

// What the dialog shows right after loading, before any breeding, and the data file's name as shown.
struct LoadedExperiment : tolvane::LoadedExperiment {
  std::string dataFile;
};

// The counts of one gene position and the names of the gene that names it.
struct PositionResult {
  std::string trait;
  std::string dominantName;
  std::string recessiveName;
  std::string dominantSymbol;  // one character, or empty for a NUL symbol
  std::string recessiveSymbol;
  int homozygousDominant = 0;
  int heterozygous = 0;
  int homozygousRecessive = 0;
};

struct BredExperiment {
  unsigned seed = 0;
  int offspringCount = 0;  // the survivors counted
  int zygotes = 0;         // bred: the survivors and the dead of a lethal genotype
  std::vector<std::string>
      resultsListing;    // 4 lines per position, two of two spaces, the total, the modes' lines
  ModeStatistics modes;  // none for a file that uses no mode
  std::vector<PositionResult> results;
  int crossoverTotal = 0;
  std::optional<Expectation> expected;
  const OffspringList* offspring = nullptr;    // set when every genotype is to be shown
  std::optional<StatisticsReport> statistics;  // phenotypes and hypothesis tests, when asked for
  const OffspringPhases* phases = nullptr;     // their strands, set with `offspring`
};

struct ExperimentSummary {
  LoadedExperiment loaded;
  std::optional<BredExperiment> bred;
};

// The loaded experiment of the reader and the simulation (tolvane::SummarizeLoad), with `dataFile`.
LoadedExperiment SummarizeLoad(const std::string& dataFile, const DataFileReader& reader,
                               const Simulation& simulation);

// The results of the simulation's offspring from their tally (TallyResults of its gene table and
// offspring, or what Simulation::RunTallied returned: the count is the tally's), with the expected counts
// when `withExpected` and the offspring themselves when `withGenotypes`.
BredExperiment SummarizeBreeding(const Simulation& simulation, const Tally& tally, bool withExpected,
                                 bool withGenotypes);

}  // namespace tolvane::cli
