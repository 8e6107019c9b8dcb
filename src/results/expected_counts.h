// The counts an experiment should give by Mendel's ratios, and how well the bred counts fit them.
//
// At every gene position each parent passes either allele of its pair with probability 1/2 (crossing
// over swaps which strand gives it, not the odds), so the four cells of the Punnett square are equally
// likely. Each cell is ordered as breeding orders it and classified as the result tally classifies it,
// so the expected counts answer the same question as the counts the experiment reports.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "genetics/records.h"
#include "results/classification.h"
#include "results/gamete_distribution.h"
#include "results/statistics.h"
#include "results/tally.h"

namespace tolvane {

// The three classes in the order of the results listing: homozygous dominant, heterozygous dominant,
// homozygous recessive.
using ClassValues = std::array<double, 3>;

// The share of offspring in each class of a genotype position: its three genotype classes and its
// phenotype classes (by PhenotypeClass). Genotype classes may overlap or leave a pair out, so their
// shares need not add up to 1; the phenotype shares do.
struct ClassShares {
  ClassValues genotype{};
  std::array<double, kPhenotypeClassCount> phenotype{};
};

// The classes of a pair an offspring is expected to hold, as the tally classifies it (`classifier`); a
// pair holding a NUL allele falls in no class, as its genotype text ends there.
PairClasses ExpectedPairClasses(const PairClassifier& classifier, AllelePair pair);

// Whether a son holds one allele at each genotype position of parent 1's genome: true at the X's genes
// in a cross with sexes (genetics/inheritance.h), false everywhere else.
std::vector<bool> HemizygousPositions(const Organism& parent1, const Organism& parent2);

// The phenotype class of a pair an offspring is expected to hold at a position, as the statistics count
// it (PairClassifier::Phenotype); a pair holding a NUL allele has none.
PhenotypeClass ExpectedPhenotype(const PairClassifier& classifier, AllelePair pair, bool hemizygous);

// The exact shares at genotype `position` (0-based, gene `position` of parent 1's genome) of the two
// parents' offspring, each pair of OffspringDistribution classified by ExpectedPairClasses. Where
// parent 1's genome does not reach the position or parent 2 carries no gene at its place, there is no
// pair: every offspring is of no phenotype. The phenotype shares are by ExpectedPhenotype. Every expectation
// of the statistics and of --expected derives from these shares.
ClassShares ExpectedShares(const PairClassifier& classifier, const Organism& parent1, const Organism& parent2,
                           std::size_t position);
// The same for a cross prepared once (results/gamete_distribution.h), for asking position after position.
ClassShares ExpectedShares(const PairClassifier& classifier, const CrossDistribution& cross,
                           std::size_t position);

// The exact chance that a gene of `chancePercent` crosses over in one roll: the share of the 10000
// values r of draw % 10000 with chancePercent >= r / 100.0, CrossoverThreshold over 10000. 0 for a
// negative chance or NaN.
double CrossoverShare(double chancePercent);

// The chance that an offspring has at least one crossover gene: 1 - prod(1 - p) over every gene of
// both parents on the chromosome indices of parent 1, p each gene's CrossoverShare.
double CrossoverChanceOfOffspring(const Organism& parent1, const Organism& parent2);

struct PositionExpectation {
  ClassValues counts{};  // expected offspring per class
  ChiSquareResult fit;   // of the tally's counts at the position against `counts`
};

struct Expectation {
  std::vector<PositionExpectation> positions;  // one per position of the tally
  double crossoverTotal = 0.0;                 // expected offspring with a crossover gene
};

// The expectation for `offspringCount` offspring of the two parents, position by position as `tally`
// holds them; position b is gene b of parent 1's genome. A position that a parent's genome does not
// reach expects nothing.
Expectation ExpectedCounts(const GeneTable& geneTable, const Organism& parent1, const Organism& parent2,
                           const Tally& tally, int offspringCount);

}  // namespace tolvane
