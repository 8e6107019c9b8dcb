/*
 * Turns allele pairs into phenotypes, survival and sex. The functions on a single pair are lookups
 * against its gene definition; Inheritance works along a genotype text that gives each gene three
 * characters, with its two alleles at 3k and 3k + 1. MarkSexChromosome has to run before an
 * Inheritance is built, because the constructor turns the X marks into its list of positions.
 * Settle then has to run on a zygote before SexOf, which looks for kYAllele in second place only.
 */
#include "genetics/inheritance.h"

#include <algorithm>
#include <utility>

namespace tolvane {

namespace {

// The allele of a hemizygous pair: the one that is not kYAllele.
char HemizygousAllele(char first, char second) { return first == kYAllele ? second : first; }

// Whether `masking` shows the phenotype with which it masks the trait its modes name.
bool ShowsMaskingPhenotype(const GeneDefinition& masking, char first, char second) {
  // An intermediate heterozygote counts with the dominant side: it masks when masksWhenDominant is
  // set, and only a recessive pair masks when it is not.
  const PairPhenotype phenotype = PhenotypeOfPair(masking, first, second);
  if (phenotype == PairPhenotype::kNone) return false;
  return masking.modes.masksWhenDominant == (phenotype != PairPhenotype::kRecessive);
}

}  // namespace

PairPhenotype PhenotypeOfPair(const GeneDefinition& gene, char first, char second) {
  const char dominant = gene.dominantSymbol;
  const char recessive = gene.recessiveSymbol;
  // Hemizygous pairs are settled first: the tests below want two allele symbols and would leave a
  // son without a phenotype.
  if (IsHemizygousPair(first, second)) {
    const char allele = HemizygousAllele(first, second);
    if (allele == dominant) return PairPhenotype::kDominant;
    return allele == recessive ? PairPhenotype::kRecessive : PairPhenotype::kNone;
  }
  if (first == dominant && second == dominant) return PairPhenotype::kDominant;
  if (first == recessive && second == recessive) return PairPhenotype::kRecessive;
  const bool heterozygous =
      (first == dominant && second == recessive) || (first == recessive && second == dominant);
  if (!heterozygous) return PairPhenotype::kNone;
  return gene.modes.Intermediate() ? PairPhenotype::kIntermediate : PairPhenotype::kDominant;
}

bool ShowsDominant(const GeneDefinition& gene, char first, char second) {
  return PhenotypeOfPair(gene, first, second) == PairPhenotype::kDominant;
}

std::string PhenotypeName(const GeneDefinition& gene, PairPhenotype phenotype) {
  switch (phenotype) {
    case PairPhenotype::kDominant:
      return gene.dominantName;
    case PairPhenotype::kIntermediate:
      return gene.modes.heterozygoteName;
    case PairPhenotype::kRecessive:
      return gene.recessiveName;
    case PairPhenotype::kNone:
      break;
  }
  return {};
}

bool IsLethalPair(const GeneDefinition& gene, char first, char second) {
  if (!gene.modes.Lethal()) return false;
  const std::string& lethal = gene.modes.lethalGenotype;
  return (first == lethal[0] && second == lethal[1]) || (first == lethal[1] && second == lethal[0]);
}

std::optional<Sex> SexNamed(std::string_view text) {
  if (text == kFemaleValue) return Sex::kFemale;
  if (text == kMaleValue) return Sex::kMale;
  return std::nullopt;
}

std::string_view SexName(Sex sex) {
  switch (sex) {
    case Sex::kFemale:
      return "female";
    case Sex::kMale:
      return "male";
    case Sex::kUnspecified:
      break;
  }
  return {};
}

std::vector<std::string> MaskedPhenotypes(const std::vector<const GeneDefinition*>& genes,
                                          const std::vector<std::pair<char, char>>& pairs) {
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < genes.size(); ++i) {
    std::string name = PhenotypeName(*genes[i], PhenotypeOfPair(*genes[i], pairs[i].first, pairs[i].second));
    for (std::size_t m = 0; m < genes.size(); ++m) {
      const GeneDefinition& masking = *genes[m];
      // The masking gene is judged by its own pair, not by the name it ends up showing, so a gene
      // that is itself masked still masks others. Where several genes mask the same trait, the
      // last in the order of `genes` decides the name.
      if (m == i || masking.modes.masksTrait != genes[i]->traitName) continue;
      if (ShowsMaskingPhenotype(masking, pairs[m].first, pairs[m].second)) name = masking.modes.maskedAs;
    }
    shown.push_back(std::move(name));
  }
  return shown;
}

bool CrossesSexes(const Organism& parent1, const Organism& parent2) {
  const bool hasX = std::any_of(parent1.chromosomes.begin(), parent1.chromosomes.end(),
                                [](const Chromosome& chromosome) { return chromosome.isX; });
  return hasX && parent1.sex == Sex::kFemale && parent2.sex == Sex::kMale;
}

// The parent's sex has to be set before this call, because carriesY is derived from it here.
void MarkSexChromosome(Organism& parent, int xIndex) {
  if (xIndex < 0 || static_cast<std::size_t>(xIndex) >= parent.chromosomes.size()) return;
  Chromosome& x = parent.chromosomes[static_cast<std::size_t>(xIndex)];
  x.isX = true;
  x.carriesY = parent.sex == Sex::kMale;
}

Inheritance::Inheritance(const Organism& parent1, const Organism& parent2)
    : usesSexes_(CrossesSexes(parent1, parent2)) {
  for (const Chromosome& chromosome : parent1.chromosomes) {
    for (const Gene& gene : chromosome.genes) {
      // Positions run on across chromosomes: after a first chromosome of two genes, the next one
      // starts at position 2, character 6 of the text. The definitions are kept as pointers, so
      // they must outlive this object.
      const std::size_t position = definitions_.size();
      if (chromosome.isX) xPositions_.push_back(position);
      if (gene.definition->modes.Lethal()) lethalPositions_.push_back(position);
      definitions_.push_back(gene.definition);
    }
  }
}

bool Inheritance::Settle(Offspring& child) const {
  std::string& genotype = child.genotype;
  if (usesSexes_) {
    for (const std::size_t k : xPositions_) {
      // Position 2 needs characters 6 and 7, so a length of at least 8. Positions ascend, so the
      // first one past the end can stop the loop.
      if (genotype.size() < 3 * k + 2) break;
      if (genotype[3 * k] == kYAllele) std::swap(genotype[3 * k], genotype[3 * k + 1]);
    }
  }
  // A text too short to hold a lethal gene's pair counts as surviving at that gene.
  return std::none_of(lethalPositions_.begin(), lethalPositions_.end(), [&](std::size_t k) {
    return genotype.size() >= 3 * k + 2 &&
           IsLethalPair(*definitions_[k], genotype[3 * k], genotype[3 * k + 1]);
  });
}

Sex Inheritance::SexOf(std::string_view genotype) const {
  if (!usesSexes_) return Sex::kUnspecified;
  // The father's X and Y never cross over: one X gene tells which of them he gave.
  const std::size_t k = xPositions_.front();
  const bool son = genotype.size() >= 3 * k + 2 && genotype[3 * k + 1] == kYAllele;
  return son ? Sex::kMale : Sex::kFemale;
}

}  // namespace tolvane
