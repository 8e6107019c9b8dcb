/*
 * Gathers what a run prints into plain values. Loading is summarized on its own; after breeding,
 * the tally gives the counts and the simulation gives the seed, modes, parents and offspring. The
 * genotypes are only pointed to, and the statistics are left unset here.
 */
#include "cli/experiment_summary.h"

#include <algorithm>
#include <utility>

#include "base/display_text.h"
#include "base/line_sink.h"
#include "data/data_file_reader.h"
#include "experiment/loaded_experiment.h"
#include "experiment/simulation.h"
#include "results/result_lines.h"
#include "results/tally.h"

namespace tolvane::cli {

namespace {

PositionResult Result(const PositionTally& position) {
  PositionResult result;
  // A position without a naming gene keeps empty names and symbols; its three counts are still
  // copied.
  if (const GeneDefinition* naming = position.naming) {
    result.trait = ShownText(naming->traitName);
    result.dominantName = ShownText(naming->dominantName);
    result.recessiveName = ShownText(naming->recessiveName);
    result.dominantSymbol = ShownSymbol(naming->dominantSymbol);
    result.recessiveSymbol = ShownSymbol(naming->recessiveSymbol);
  }
  result.homozygousDominant = position.homozygousDominant;
  result.heterozygous = position.heterozygous;
  result.homozygousRecessive = position.homozygousRecessive;
  return result;
}

}  // namespace

LoadedExperiment SummarizeLoad(const std::string& dataFile, const DataFileReader& reader,
                               const Simulation& simulation) {
  return {tolvane::SummarizeLoad(reader, simulation), ShownText(dataFile)};
}

BredExperiment SummarizeBreeding(const Simulation& simulation, const Tally& tally, bool withExpected,
                                 bool withGenotypes) {
  BredExperiment bred;
  bred.seed = simulation.seed;
  bred.offspringCount = static_cast<int>(tally.offspringCount);

  bred.modes = simulation.Modes();
  // Never below the survivors, so zygotes less offspringCount cannot be negative: 100 zygotes with
  // 75 survivors leave 25 dead, 0 zygotes with 75 survivors leave none.
  bred.zygotes = std::max(simulation.zygotes, bred.offspringCount);
  LineList resultsList;
  ListResults(tally, resultsList, ModeLines(bred.modes));
  bred.resultsListing = std::move(resultsList.lines);

  for (const PositionTally& position : tally.positions) bred.results.push_back(Result(position));
  bred.crossoverTotal = tally.crossoverTotal;

  if (withExpected && simulation.parent1 && simulation.parent2) {
    bred.expected = ExpectedCounts(simulation.geneTable, *simulation.parent1, *simulation.parent2, tally,
                                   bred.offspringCount);
  }
  if (withGenotypes) {
    // Borrowed, not copied: the simulation must outlive `bred` and keep these lists unchanged
    // while they are read.
    bred.offspring = &simulation.offspring;
    // Unless there is exactly one entry per offspring, phases stays null.
    if (simulation.phases.size() == simulation.offspring.size()) bred.phases = &simulation.phases;
  }
  return bred;
}

}  // namespace tolvane::cli
