// The modes of inheritance beyond complete dominance: how a gene's allele pair becomes a phenotype (an
// intermediate heterozygote, a hemizygous male), which genotypes do not survive, how one gene's
// phenotype masks another's, and how a zygote gets its sex from its father's X pair. Breeding, the
// tally and the expectations all ask these functions, so they answer the same question.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "genetics/records.h"

namespace tolvane {

// The phenotype an allele pair shows at one gene.
enum class PairPhenotype : std::uint8_t {
  kDominant,      // two dominant alleles, or one with the recessive where the dominant one shows
  kIntermediate,  // one of each, where the gene's heterozygote has its own phenotype
  kRecessive,     // two recessive alleles
  kNone,          // a pair of other symbols
};

// The pair's phenotype at `gene`. A hemizygous pair (an allele and kYAllele, in either order) shows its
// allele's phenotype.
PairPhenotype PhenotypeOfPair(const GeneDefinition& gene, char first, char second);
// Whether the pair shows the gene's dominant phenotype (a hemizygous dominant one included).
bool ShowsDominant(const GeneDefinition& gene, char first, char second);
// The phenotype's name: the dominant allele's, the heterozygote's, the recessive allele's; empty for none.
std::string PhenotypeName(const GeneDefinition& gene, PairPhenotype phenotype);
// Whether a pair holds the gene's lethal genotype (its two symbols in either order).
bool IsLethalPair(const GeneDefinition& gene, char first, char second);
// Whether a pair holds kYAllele: a son's pair at a gene of the X.
constexpr bool IsHemizygousPair(char first, char second) { return first == kYAllele || second == kYAllele; }

// "Female", "Male" or none for anything else (the data file's <SEX> value).
std::optional<Sex> SexNamed(std::string_view text);
std::string_view SexName(Sex sex);  // "female", "male", or empty

// The shown phenotype names at a set of genes, after the masks among them: a gene whose trait another
// gene of the set masks (GeneModes::masksTrait), while that gene shows the masking phenotype, shows the
// mask's phenotype instead. `genes` and `pairs` stand side by side.
std::vector<std::string> MaskedPhenotypes(const std::vector<const GeneDefinition*>& genes,
                                          const std::vector<std::pair<char, char>>& pairs);

// The modes of one cross, position by position of the genotype text (parent 1's genome).
class Inheritance {
 public:
  Inheritance(const Organism& parent1, const Organism& parent2);

  // Whether any mode changes breeding: a lethal genotype, or sexes (UsesSexes).
  bool ChangesBreeding() const { return usesSexes_ || !lethalPositions_.empty(); }
  // Whether the cross is of a female (parent 1) and a male (parent 2) with an X named: offspring then
  // have a sex.
  bool UsesSexes() const { return usesSexes_; }

  // Puts each X pair's allele before a Y's kYAllele, and says whether the zygote survives.
  bool Settle(Offspring& child) const;
  // An offspring's sex: male when his father gave him his Y (his X pairs hold kYAllele), female
  // otherwise; unspecified in a cross without sexes.
  Sex SexOf(std::string_view genotype) const;

  // The genotype positions of the X's genes, and of the genes with a lethal genotype, ascending.
  const std::vector<std::size_t>& xPositions() const { return xPositions_; }
  const std::vector<std::size_t>& lethalPositions() const { return lethalPositions_; }
  // The definition at each genotype position.
  const std::vector<const GeneDefinition*>& definitions() const { return definitions_; }

 private:
  std::vector<const GeneDefinition*> definitions_;
  std::vector<std::size_t> xPositions_;
  std::vector<std::size_t> lethalPositions_;
  bool usesSexes_ = false;
};

// Whether a cross of the two parents has sexes: parent 1 a female and parent 2 a male, and parent 1
// carries an X.
bool CrossesSexes(const Organism& parent1, const Organism& parent2);

// Marks the parent's chromosome `xIndex` (from 0; none when out of range) as the X, and a male's X pair
// as carrying his Y.
void MarkSexChromosome(Organism& parent, int xIndex);

}  // namespace tolvane
