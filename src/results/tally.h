// The result tally: per gene position, the homozygous dominant, heterozygous and homozygous recessive
// offspring, and the offspring that had a crossover gene.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "genetics/offspring_list.h"
#include "genetics/records.h"

namespace tolvane {

struct PositionTally {
  // The definition current after the position's last offspring; names the position's lines. Before
  // the tally's first match the table entry at the same position stands in. Never null in a tally
  // that TallyResults returns.
  const GeneDefinition* naming = nullptr;
  int homozygousDominant = 0;
  int heterozygous = 0;
  int homozygousRecessive = 0;
};

struct Tally {
  std::vector<PositionTally> positions;  // one per gene table entry
  int crossoverTotal = 0;
  std::size_t offspringCount = 0;  // the offspring tallied
};

// One pass per gene table entry b over the offspring in order, classifying the pair at 3b, 3b + 1 as
// results/classification.h says: matched by its first symbol against the whole table, the last match
// winning; with no match the previous current definition (carried across offspring and positions) is
// kept, and before the first match the table entry b stands in. Three independent class tests against
// the current definition's two symbols: a pair may count in several classes or in none. A genotype too short
// to hold the pair counts in no class there and leaves the current definition as it was. Pairs beyond the
// table's size are not read. The crossover total counts each offspring whose crossover flag is set, once (in
// the pass for position 0; an empty table runs no pass and leaves it 0).
Tally TallyResults(const GeneTable& geneTable, const OffspringList& offspring);

// The tally of offspring that come a block at a time: TallyResults over all the blocks, in the order
// added, as one list.
class TallyBuilder {
 public:
  explicit TallyBuilder(const GeneTable& geneTable);  // must outlive the builder
  ~TallyBuilder();
  TallyBuilder(const TallyBuilder&) = delete;
  TallyBuilder& operator=(const TallyBuilder&) = delete;

  void Add(const OffspringList& offspring);
  Tally Finish() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tolvane
