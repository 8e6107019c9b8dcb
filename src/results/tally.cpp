#include "results/tally.h"

#include <cstddef>

#include "results/classification.h"

namespace tolvane {

namespace {

// Gene position b's pass over the offspring: its three class counts, `current` carried through.
void CountPosition(const std::vector<Offspring>& offspring, std::size_t b, CurrentDefinition& current,
                   PositionTally& position) {
  const std::size_t first = 3 * b;
  for (const Offspring& child : offspring) {
    if (child.genotype.size() <= first + 1) continue;  // no pair here: no class, no change
    const char x = child.genotype[first];
    const char y = child.genotype[first + 1];
    current.Meet(x);
    const PairClasses classes = current.Classify(x, y, b);
    position.homozygousDominant += classes.homozygousDominant ? 1 : 0;
    position.heterozygous += classes.heterozygous ? 1 : 0;
    position.homozygousRecessive += classes.homozygousRecessive ? 1 : 0;
  }
}

int CountCrossovers(const std::vector<Offspring>& offspring) {
  int total = 0;
  for (const Offspring& child : offspring) total += child.crossover ? 1 : 0;
  return total;
}

}  // namespace

Tally TallyResults(const GeneTable& geneTable, const std::vector<Offspring>& offspring) {
  Tally tally;
  tally.positions.resize(geneTable.size());
  // What the pass for position 0 counts; with no position there is no pass.
  if (!geneTable.empty()) tally.crossoverTotal = CountCrossovers(offspring);

  CurrentDefinition current(geneTable);  // carried from offspring to offspring and position to position
  for (std::size_t b = 0; b < geneTable.size(); ++b) {
    PositionTally& position = tally.positions[b];
    CountPosition(offspring, b, current, position);
    position.naming = geneTable[current.CountedIndex(b)].get();
  }
  return tally;
}

}  // namespace tolvane
