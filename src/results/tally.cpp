#include "results/tally.h"

#include <cstddef>

namespace tolvane {

namespace {

// The table's symbols side by side, so that the scan for every pair reads one small block of memory
// instead of following a pointer to each definition.
struct SymbolTable {
  explicit SymbolTable(const std::vector<std::unique_ptr<GeneDefinition>>& geneTable) {
    dominant.reserve(geneTable.size());
    recessive.reserve(geneTable.size());
    for (const auto& definition : geneTable) {
      dominant.push_back(definition->dominantSymbol);
      recessive.push_back(definition->recessiveSymbol);
    }
  }

  // The index of the last entry that has `symbol` as its dominant or recessive symbol, or `current`
  // when none has. The whole table is scanned: a later match replaces an earlier one.
  std::ptrdiff_t LastMatch(char symbol, std::ptrdiff_t current) const {
    const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(dominant.size());
    const char* dominants = dominant.data();
    const char* recessives = recessive.data();
    for (std::ptrdiff_t i = 0; i < size; ++i) {
      if (dominants[i] == symbol || recessives[i] == symbol) current = i;
    }
    return current;
  }

  std::vector<char> dominant;
  std::vector<char> recessive;
};

constexpr std::ptrdiff_t kUnset = -1;

}  // namespace

Tally TallyResults(const std::vector<std::unique_ptr<GeneDefinition>>& geneTable,
                   const std::vector<Offspring>& offspring) {
  const SymbolTable symbols(geneTable);
  Tally tally;
  tally.positions.resize(geneTable.size());

  std::ptrdiff_t current = kUnset;  // carried from offspring to offspring and position to position
  for (std::size_t b = 0; b < geneTable.size(); ++b) {
    const std::size_t first = 3 * b;
    const std::ptrdiff_t standIn = static_cast<std::ptrdiff_t>(b);
    int homozygousDominant = 0;
    int heterozygous = 0;
    int homozygousRecessive = 0;
    for (const Offspring& child : offspring) {
      if (b == 0 && child.crossover) ++tally.crossoverTotal;
      const std::string& genotype = child.genotype;
      if (genotype.size() <= first + 1) continue;  // no pair here: no class, no change
      const char x = genotype[first];
      const char y = genotype[first + 1];
      current = symbols.LastMatch(x, current);
      const std::ptrdiff_t counted = current == kUnset ? standIn : current;
      const char d = symbols.dominant[static_cast<std::size_t>(counted)];
      const char r = symbols.recessive[static_cast<std::size_t>(counted)];
      homozygousDominant += (x == d && y == d);
      heterozygous += ((x == d && y == r) || (y == d && x == r));
      homozygousRecessive += (x == r && y == r);
    }
    PositionTally& position = tally.positions[b];
    position.naming = geneTable[static_cast<std::size_t>(current == kUnset ? standIn : current)].get();
    position.homozygousDominant = homozygousDominant;
    position.heterozygous = heterozygous;
    position.homozygousRecessive = homozygousRecessive;
  }
  return tally;
}

}  // namespace tolvane
