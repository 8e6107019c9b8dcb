// How an offspring's allele pair at a gene position is classified: the gene table entry it is counted
// by, the three genotype classes it counts in, and its phenotype. The result tally and the expected
// counts both classify through here, so they answer the same question.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "genetics/records.h"

namespace tolvane {

// The classes a pair counts in against a definition's two symbols: three independent tests, so that
// a pair may count in several (when the two symbols are equal) or in none (a symbol of neither).
struct PairClasses {
  bool homozygousDominant = false;   // both alleles the dominant symbol
  bool heterozygous = false;         // one the dominant and one the recessive symbol, in either order
  bool homozygousRecessive = false;  // both the recessive symbol
};

constexpr PairClasses ClassifyPair(char first, char second, char dominant, char recessive) {
  return {first == dominant && second == dominant,
          (first == dominant && second == recessive) || (second == dominant && first == recessive),
          first == recessive && second == recessive};
}

inline PairClasses ClassifyPair(char first, char second, const GeneDefinition& counted) {
  return ClassifyPair(first, second, counted.dominantSymbol, counted.recessiveSymbol);
}

// The phenotype classes of one gene position, in the order of their counts: dominant, recessive, no
// phenotype (a pair the classes do not fit, or no pair), and the heterozygote's own phenotype of a gene
// whose heterozygote has one (GeneModes::Intermediate).
enum PhenotypeClass : std::uint8_t { kDominant = 0, kRecessive = 1, kNoPhenotype = 2, kIntermediate = 3 };
inline constexpr std::size_t kPhenotypeClassCount = 4;

// The one mapping from a pair's genotype classes to its phenotype, which the counts and the expectation
// both use: dominant exactly when the pair counts homozygous dominant or heterozygous; recessive exactly
// when it counts homozygous recessive only; otherwise none. At a gene with an `intermediate`
// heterozygote, a pair that counts heterozygous only shows that heterozygote's phenotype.
constexpr PhenotypeClass PhenotypeOf(PairClasses classes, bool intermediate = false) {
  if (intermediate && classes.heterozygous && !classes.homozygousDominant && !classes.homozygousRecessive)
    return kIntermediate;
  if (classes.homozygousDominant || classes.heterozygous) return kDominant;
  if (classes.homozygousRecessive) return kRecessive;
  return kNoPhenotype;
}

// The last entry of a gene table that has each symbol as its dominant or recessive symbol: what a scan
// of the whole table for its last match finds, in one step.
class SymbolIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  explicit SymbolIndex(const GeneTable& geneTable);

  // The table index of the last entry with `symbol`, or kNone.
  std::size_t LastWith(char symbol) const {
    const std::uint32_t entry = last_[static_cast<unsigned char>(symbol)];
    return entry == kNoEntry ? kNone : entry;
  }

 private:
  static constexpr std::uint32_t kNoEntry = UINT32_MAX;
  std::array<std::uint32_t, 256> last_{};
};

// A pair's classes wherever it stands: what CurrentDefinition's Meet and then Classify give for it,
// whatever definition was current before. A pair that matches an entry makes that entry current and is
// classified against it; a pair that matches none counts in no class, as its first symbol is neither
// of the symbols of any definition that could be current or stand in.
class PairClassifier {
 public:
  explicit PairClassifier(const GeneTable& geneTable);

  // Whether an entry has `first` as its dominant or recessive symbol.
  bool Matches(char first) const { return bySymbol_[static_cast<unsigned char>(first)].matched; }

  PairClasses Classify(char first, char second) const {
    const Entry& entry = bySymbol_[static_cast<unsigned char>(first)];
    if (!entry.matched) return {};
    return ClassifyPair(first, second, entry.dominant, entry.recessive);
  }

  // The pair's phenotype class (PhenotypeOf its classes), after the modes of the entry it is classified
  // against: its intermediate heterozygote, if it has one. At a `hemizygous` position (a gene of the X in
  // a cross with sexes) a son's pair, his allele and kYAllele, shows the phenotype of his one allele.
  PhenotypeClass Phenotype(char first, char second, bool hemizygous) const {
    if (hemizygous && second == kYAllele) second = first;
    const Entry& entry = bySymbol_[static_cast<unsigned char>(first)];
    return PhenotypeOf(Classify(first, second), entry.intermediate);
  }

 private:
  // The symbols of the last entry with a symbol, side by side, and whether its heterozygote has its
  // own phenotype.
  struct Entry {
    char dominant = '\0';
    char recessive = '\0';
    bool matched = false;
    bool intermediate = false;
  };
  std::array<Entry, 256> bySymbol_{};
};

// The current definition that classification carries from pair to pair, offspring to offspring and
// position to position: a pair is matched by its first symbol against the whole table, the last entry
// with it becoming current; a pair that matches no entry leaves the current one as it was. Before the
// first match the entry at the pair's own position stands in, without becoming current.
class CurrentDefinition {
 public:
  explicit CurrentDefinition(const GeneTable& geneTable);

  // Meets a pair beginning with `first`.
  void Meet(char first) {
    const std::size_t entry = index_.LastWith(first);
    if (entry != SymbolIndex::kNone) {
      current_ = entry;
      currentSymbols_ = symbols_[entry];
    }
  }

  // The table index of the definition a pair at gene position `position` is counted by, and that
  // names the position after its last pair: the current one, or the stand-in.
  std::size_t CountedIndex(std::size_t position) const {
    return current_ == SymbolIndex::kNone ? position : current_;
  }

  // The classes of the pair against that definition (the position must be within the table).
  PairClasses Classify(char first, char second, std::size_t position) const {
    const Symbols& counted = current_ == SymbolIndex::kNone ? symbols_[position] : currentSymbols_;
    return ClassifyPair(first, second, counted.dominant, counted.recessive);
  }

 private:
  // Each entry's two symbols side by side: no pointer to follow for every pair.
  struct Symbols {
    char dominant;
    char recessive;
  };

  SymbolIndex index_;
  std::vector<Symbols> symbols_;
  std::size_t current_ = SymbolIndex::kNone;
  Symbols currentSymbols_{'\0', '\0'};
};

}  // namespace tolvane
