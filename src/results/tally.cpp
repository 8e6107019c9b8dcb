#include "results/tally.h"

#include <cstddef>

namespace tolvane {

namespace {

// The two symbols of a gene table entry, kept side by side so that the scan for every pair reads one
// small block of memory instead of following a pointer to each definition.
struct Symbols {
  char dominant;
  char recessive;
};

// The current definition while a tally runs: its table index (none before the tally's first match) and
// the symbols it is counted by.
struct Current {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t index = kNone;
  Symbols symbols{'\0', '\0'};
};

// Every entry that has `symbol` as its dominant or recessive symbol becomes current in turn, so the last
// of them wins; with none, `current` stays as it was.
void ScanFor(const std::vector<Symbols>& table, char symbol, Current& current) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].dominant == symbol || table[i].recessive == symbol) {
      current.index = i;
      current.symbols = table[i];
    }
  }
}

// Gene position b's pass over the offspring: its three class counts, `current` carried through.
void CountPosition(const std::vector<Symbols>& table, const std::vector<Offspring>& offspring, std::size_t b,
                   Current& current, PositionTally& position) {
  const std::size_t first = 3 * b;
  for (const Offspring& child : offspring) {
    if (child.genotype.size() <= first + 1) continue;  // no pair here: no class, no change
    const char x = child.genotype[first];
    const char y = child.genotype[first + 1];
    ScanFor(table, x, current);
    // Until the tally's first match the entry at this position stands in: it is counted by, but does
    // not become current.
    const Symbols counted = current.index == Current::kNone ? table[b] : current.symbols;
    const char d = counted.dominant;
    const char r = counted.recessive;
    if (x == d && y == d) ++position.homozygousDominant;
    if ((x == d && y == r) || (y == d && x == r)) ++position.heterozygous;
    if (x == r && y == r) ++position.homozygousRecessive;
  }
}

int CountCrossovers(const std::vector<Offspring>& offspring) {
  int total = 0;
  for (const Offspring& child : offspring) total += child.crossover ? 1 : 0;
  return total;
}

}  // namespace

Tally TallyResults(const std::vector<std::unique_ptr<GeneDefinition>>& geneTable,
                   const std::vector<Offspring>& offspring) {
  std::vector<Symbols> table;
  table.reserve(geneTable.size());
  for (const auto& definition : geneTable) {
    table.push_back({definition->dominantSymbol, definition->recessiveSymbol});
  }

  Tally tally;
  tally.positions.resize(geneTable.size());
  // What the pass for position 0 counts; with no position there is no pass.
  if (!geneTable.empty()) tally.crossoverTotal = CountCrossovers(offspring);

  Current current;  // carried from offspring to offspring and position to position
  for (std::size_t b = 0; b < geneTable.size(); ++b) {
    PositionTally& position = tally.positions[b];
    CountPosition(table, offspring, b, current, position);
    const std::size_t naming = current.index == Current::kNone ? b : current.index;
    position.naming = geneTable[naming].get();
  }
  return tally;
}

}  // namespace tolvane
