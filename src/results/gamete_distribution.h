// The exact chances of what breeding gives, from the parents' strands and the genes' crossover chances:
// no offspring is bred to find them.
//
// A gamete of one chromosome arises as breeding makes it: every gene crosses over on its own, with the
// share of the 10,000 roll values that cross it over (CrossoverShare, results/expected_counts.h), then one of
// the two strands is taken with even odds, and a crossed gene gives the other strand's allele. Genes on one
// chromosome therefore travel together (linked); chromosomes are taken independently of each other, and the
// two parents too.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "genetics/inheritance.h"
#include "genetics/records.h"

namespace tolvane {

// The most genes whose joint outcome is asked for at once: the outcomes grow fourfold with each.
inline constexpr std::size_t kMaxJointGenes = 8;

struct GameteOutcome {
  std::string alleles;  // one symbol per gene asked for, in the order asked for
  double chance = 0.0;
};

// Every distinct allele combination that a gamete of `chromosome` carries at the genes `genes`
// (indices into chromosome.genes, at most kMaxJointGenes), with its exact chance; the chances add up
// to 1. Listed in ascending order of the allele texts.
std::vector<GameteOutcome> GameteDistribution(const Chromosome& chromosome,
                                              const std::vector<std::size_t>& genes);

// Where a genotype position comes from: gene `gene` of chromosome `chromosome` of parent 1, paired
// with the gene at the same place of parent 2.
struct GenomePlace {
  std::size_t chromosome = 0;
  std::size_t gene = 0;
};

// Parent 1's genome in genotype order: genotype position k is the place at index k.
std::vector<GenomePlace> GenomePlaces(const Organism& parent1);

struct GenotypeOutcome {
  std::vector<AllelePair> pairs;  // one per position asked for, in the order asked for
  double chance = 0.0;
};

// Every distinct combination of pairs the zygotes hold at genotype `positions` (at most
// kMaxJointGenes, each within parent 1's genome, at most once each), with its exact chance. The
// parents must be breedable: parent 2 carries a gene at every place of parent 1's genome. Exact as far
// as every allele is a symbol; a NUL allele ends a genotype text early, which this does not follow.
std::vector<GenotypeOutcome> ZygoteDistribution(const Organism& parent1, const Organism& parent2,
                                                const std::vector<std::size_t>& positions);

// The same for the offspring counted: the zygotes that survive (genetics/inheritance.h), their chances
// conditioned on surviving, a son's X pairs with his mother's allele first. Without a lethal genotype or
// sexes, ZygoteDistribution itself. Exact while the positions asked and the lethal genes number at most
// kMaxJointGenes; beyond that the lethal genes that do not fit are left out of the condition. Empty
// when no zygote survives.
std::vector<GenotypeOutcome> OffspringDistribution(const Organism& parent1, const Organism& parent2,
                                                   const std::vector<std::size_t>& positions);

// One cross asked about position after position: parent 1's genome places and the cross's modes of
// inheritance are found once, so each question costs what its positions cost, not what the genome does.
// The parents must outlive it. Its answers are those of the functions above.
class CrossDistribution {
 public:
  CrossDistribution(const Organism& parent1, const Organism& parent2);

  const std::vector<GenomePlace>& places() const { return places_; }
  // Whether genotype `position` lies in parent 1's genome and parent 2 carries a gene at its place.
  bool PairedAt(std::size_t position) const;
  // Whether genotype `position` is of the X in a cross with sexes, where a son holds one allele.
  bool HemizygousAt(std::size_t position) const;
  // ZygoteDistribution and OffspringDistribution of the two parents.
  std::vector<GenotypeOutcome> Zygotes(const std::vector<std::size_t>& positions) const;
  std::vector<GenotypeOutcome> Offspring(const std::vector<std::size_t>& positions) const;

 private:
  const Organism* parent1_;
  const Organism* parent2_;
  std::vector<GenomePlace> places_;
  Inheritance inheritance_;
};

// The chance that a zygote of the two parents survives (1 without a lethal genotype), exact as above.
double SurvivalChance(const Organism& parent1, const Organism& parent2);

}  // namespace tolvane
