#include "results/tally.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "results/classification.h"

namespace tolvane {

namespace {

int CountCrossovers(const std::vector<Offspring>& offspring) {
  int total = 0;
  for (const Offspring& child : offspring) total += child.crossover ? 1 : 0;
  return total;
}

}  // namespace

// The counts are those of a pass over the offspring for each position in turn, the current definition
// carried through every pair; but a pair counts the same wherever it stands (PairClassifier), so the
// offspring are read one after the other, each once. What carries over is only the definition that
// names each position: the one current after that position's pass.
Tally TallyResults(const GeneTable& geneTable, const std::vector<Offspring>& offspring) {
  Tally tally;
  const std::size_t positions = geneTable.size();
  tally.positions.resize(positions);
  if (positions == 0) return tally;  // no position, no pass: no crossover counted either
  tally.crossoverTotal = CountCrossovers(offspring);

  const PairClassifier classifier(geneTable);
  std::vector<char> lastMatching(positions, '\0');  // the first symbol of each position's last matching pair
  std::vector<unsigned char> anyMatching(positions, 0);
  for (const Offspring& child : offspring) {
    const std::string& genotype = child.genotype;
    // Pair b stands at 3b and 3b + 1; a shorter text has no pair there: no class, no change.
    const std::size_t pairs = std::min(positions, (genotype.size() + 1) / 3);
    for (std::size_t b = 0; b < pairs; ++b) {
      const char x = genotype[3 * b];
      if (!classifier.Matches(x)) continue;
      lastMatching[b] = x;
      anyMatching[b] = 1;
      const PairClasses classes = classifier.Classify(x, genotype[3 * b + 1]);
      PositionTally& position = tally.positions[b];
      position.homozygousDominant += classes.homozygousDominant ? 1 : 0;
      position.heterozygous += classes.heterozygous ? 1 : 0;
      position.homozygousRecessive += classes.homozygousRecessive ? 1 : 0;
    }
  }

  // Within a pass only its last matching pair decides what is current after it.
  CurrentDefinition current(geneTable);
  for (std::size_t b = 0; b < positions; ++b) {
    if (anyMatching[b] != 0) current.Meet(lastMatching[b]);
    tally.positions[b].naming = geneTable[current.CountedIndex(b)].get();
  }
  return tally;
}

}  // namespace tolvane
