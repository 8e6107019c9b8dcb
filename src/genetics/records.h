// The records of the genetic model: a gene under study, a gene as a parent carries it, a chromosome pair,
// a parent organism and a bred offspring, with the gamete text that carries alleles between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_tags.h"
#include "data/text_field.h"

namespace tolvane {

// Widths of the text fields, the terminating NUL included: a field holds one character less.
inline constexpr std::size_t kTraitNameWidth = 64;
inline constexpr std::size_t kAlleleNameWidth = 32;
inline constexpr std::size_t kOrganismNameWidth = 64;

// The allele a Y strand holds at each gene of the X: none of them.
inline constexpr char kYAllele = kYStrandAllele;

// True for 'A' to 'Z' only: the test that orders an allele pair, whatever the locale.
constexpr bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The rules of breeding, each written once here: the records' own operations below and the breeder
// that lays them out for speed (genetics/breeder.h) are both made of them.

// Whether a gene of `chance` percent crosses over for a draw of the generator (genetics/generator.h):
// when the chance is at least (draw % 10000) / 100. A chance of 0 still crosses over on a draw of 0; a
// NaN chance never does.
inline bool CrossesOver(double chance, int draw) { return chance >= (draw % 10000) / 100.0; }

// The rolls of a gene of `chance` percent that cross over are those of draw % 10000 below this count:
// CrossesOver holds for r exactly when r < CrossoverThreshold(chance), for r from 0 to 9999. (r / 100.0
// grows with r, so the draws that cross over are always the lowest ones.)
int CrossoverThreshold(double chance);
// CrossesOver for a gene of that threshold.
constexpr bool RollCrossesOver(int threshold, int draw) { return draw % 10000 < threshold; }

// RollCrossesOver in one multiplication, for breeding's inner loop. For a draw from 0 to 2^31 - 1,
// draw * kRollScale taken mod 2^64 is the fraction draw / 10000 - floor(draw / 10000) in 64 fixed-point
// bits, whose top is exactly the remainder draw % 10000 (scale = ceil(2^64 / 10000), checked for every
// such draw); so the remainder is below a threshold t exactly when that product is below
// ceil(t * 2^64 / 10000), the roll cut of t. The product is always even, so the cut of 10000, clamped to
// 2^64 - 1, still lets every roll through.
inline constexpr std::uint64_t kRollScale = UINT64_MAX / 10000 + 1;
constexpr std::uint64_t RollCut(int threshold) {
  if (threshold <= 0) return 0;
  if (threshold >= 10000) return UINT64_MAX;
  // ceil(t * 2^64 / 10000) without 128-bit numbers: 2^64 = 10000 * (kRollScale - 1) + 1616.
  const auto t = static_cast<std::uint64_t>(threshold);
  return t * (kRollScale - 1) + (t * 1616 + 9999) / 10000;
}
constexpr bool RollBelowCut(std::uint64_t cut, int draw) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(draw)) * kRollScale < cut;
}

// Whether a gamete is strand 1's (an even draw) or strand 2's (an odd one).
constexpr bool TakesStrand1(int strandDraw) { return strandDraw % 2 == 0; }
// Whether a gene gives the gamete its strand-1 allele: for a strand-1 gamete unless the gene crosses
// over, for a strand-2 gamete only when it does.
constexpr bool GivesStrand1Allele(bool strand1Gamete, bool crossover) { return strand1Gamete != crossover; }
// Whether the offspring's pair stands with parent 1's allele first: when it is an upper-case letter;
// otherwise parent 2's allele comes first.
constexpr bool Parent1AlleleFirst(char fromParent1) { return IsUpperLetter(fromParent1); }

// The pair an offspring holds from the allele of each parent, ordered as its genotype text stands.
struct AllelePair {
  char first;
  char second;
};
constexpr AllelePair OrderedPair(char fromParent1, char fromParent2) {
  if (Parent1AlleleFirst(fromParent1)) return {fromParent1, fromParent2};
  return {fromParent2, fromParent1};
}

// A parent's or an offspring's sex: unspecified unless the data file gives its parents' sexes.
enum class Sex : std::uint8_t { kUnspecified, kFemale, kMale };

// How a gene departs from complete dominance (genetics/inheritance.h applies it); all empty for a gene
// whose record gives no mode tag.
struct GeneModes {
  std::string heterozygoteName;    // the heterozygote's own phenotype; empty: it shows the dominant one
  std::string lethalGenotype;      // two symbols, in either order, of a genotype that dies; empty: none
  std::string masksTrait;          // the trait whose phenotype this gene masks; empty: none
  bool masksWhenDominant = false;  // masks while it shows its dominant phenotype (else its recessive)
  std::string maskedAs;            // the phenotype the masked trait shows then

  bool Intermediate() const { return !heterozygoteName.empty(); }
  bool Lethal() const { return lethalGenotype.size() == 2; }
  bool Masks() const { return !masksTrait.empty(); }
  bool operator==(const GeneModes&) const = default;
};

// One gene of the study. Shared by reference from every Gene that is it; never changes once built.
struct GeneDefinition {
  GeneDefinition(std::string_view traitName, std::string_view dominantName, char dominantSymbol,
                 std::string_view recessiveName, char recessiveSymbol, double crossoverChance);

  std::string traitName;      // at most 63 characters
  std::string dominantName;   // at most 31 characters
  std::string recessiveName;  // at most 31 characters
  char dominantSymbol;
  char recessiveSymbol;
  double crossoverChance;  // percent
  GeneModes modes;
};

// The simulation's table of the genes under study, in the data file's order.
using GeneTable = std::vector<std::unique_ptr<GeneDefinition>>;

// A gene on one chromosome pair of a parent.
struct Gene {
  const GeneDefinition* definition = nullptr;  // not owned
  bool crossover = false;                      // drawn anew for every offspring
  char strand1Allele = '\0';
  char strand2Allele = '\0';
};

// One chromosome pair of a parent.
//
// A gamete text for n genes has 2n - 1 visible characters: allele i at 2i, a space at 2i + 1 between two
// alleles; the string's terminator is the NUL after the last allele.
struct Chromosome {
  std::vector<Gene> genes;  // in strand order; never empty once built by the factory
  bool crossoverOccurred = false;
  bool isX = false;       // the chromosome the data file names as the X
  bool carriesY = false;  // a male's X pair: strand 2 is his Y, which never crosses over with his X

  // Strand 1's alleles, except where a gene crosses over and gives strand 2's (GivesStrand1Allele).
  // Sets crossoverOccurred
  // to whether any gene crossed over.
  std::string Strand1Gamete();
  // Strand 2's alleles, except where a gene crosses over and gives strand 1's.
  std::string Strand2Gamete();
};

// One parent.
struct Organism {
  std::string name;  // scientific name, at most 63 characters
  std::vector<Chromosome> chromosomes;
  bool crossoverOccurred = false;
  Sex sex = Sex::kUnspecified;

  // The number of its genes, over all its chromosomes.
  std::size_t GeneCount() const;

  // One draw of the process's generator per gene in genome order: the gene crosses over when its
  // chance is at least (draw % 10000) / 100.0. Clears crossoverOccurred.
  void RollCrossovers();

  // One draw for chromosome `index`: even takes strand 1's gamete, odd strand 2's (TakesStrand1). Raises
  // crossoverOccurred when that gamete had a crossover. None, and no draw, for an index out of range.
  std::optional<std::string> MakeGamete(int index);
};

// Where two parents cannot be bred: the first of parent 1's chromosomes (from 0) that parent 2 lacks, or
// whose gene positions parent 2's chromosome there does not all have. None when parent 2 has them all.
std::optional<std::size_t> FirstChromosomeParent2Lacks(const Organism& parent1, const Organism& parent2);

// One bred offspring: its allele pairs and whether any gene of either parent crossed over.
//
// Genotype text: gene k of the genome (parent 1's chromosomes in order, each in strand order) stands at
// 3k and 3k + 1, the allele from parent 1 first when it is an upper-case letter, else parent 2's first;
// a space at 3k + 2 separates it from the next gene. The text ends after the last pair.
//
// At a gene of the X a son holds his mother's allele and his Y's kYAllele, in this order ("w-"): his
// genotype tells his sex (Inheritance::SexOf, genetics/inheritance.h).
struct Offspring {
  bool crossover = false;
  std::string genotype;
};

}  // namespace tolvane
