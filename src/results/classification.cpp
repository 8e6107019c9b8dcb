/*
 * Builds the lookup tables behind classification in one pass over the gene table, so that each
 * pair is later classified by indexing with its first symbol instead of by a search.
 */
#include "results/classification.h"

namespace tolvane {

SymbolIndex::SymbolIndex(const GeneTable& geneTable) {
  last_.fill(kNoEntry);
  // Later entries overwrite earlier ones: the last match wins, as in a scan of the whole table.
  for (std::size_t i = 0; i < geneTable.size(); ++i) {
    // The cast keeps symbols above 127 from becoming negative indexes.
    last_[static_cast<unsigned char>(geneTable[i]->dominantSymbol)] = static_cast<std::uint32_t>(i);
    last_[static_cast<unsigned char>(geneTable[i]->recessiveSymbol)] = static_cast<std::uint32_t>(i);
  }
}

PairClassifier::PairClassifier(const GeneTable& geneTable) {
  const SymbolIndex index(geneTable);
  for (std::size_t code = 0; code < bySymbol_.size(); ++code) {
    const std::size_t entry = index.LastWith(static_cast<char>(code));
    // Symbols without an entry keep matched false, which makes Classify return no class.
    if (entry != SymbolIndex::kNone) {
      const GeneDefinition& definition = *geneTable[entry];
      bySymbol_[code] = {definition.dominantSymbol, definition.recessiveSymbol, true,
                         definition.modes.Intermediate()};
    }
  }
}

CurrentDefinition::CurrentDefinition(const GeneTable& geneTable) : index_(geneTable) {
  symbols_.reserve(geneTable.size());
  for (const auto& definition : geneTable) {
    symbols_.push_back({definition->dominantSymbol, definition->recessiveSymbol});
  }
}

}  // namespace tolvane
