// The counts an experiment should give by Mendel's ratios, and how well the bred counts fit them.
//
// At every gene position each parent passes either allele of its pair with probability 1/2, so the
// four cells of the Punnett square are equally likely. Each cell is ordered as breeding orders it and
// classified as the result tally classifies it, so the expected counts answer the same question as the
// counts the experiment reports.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "genetics/records.h"
#include "results/tally.h"

namespace tolvane {

// The three classes in the order of the results listing: homozygous dominant, heterozygous dominant,
// homozygous recessive.
using ClassValues = std::array<double, 3>;

// The share of offspring that fall in each class where parent 1 carries `fromParent1` and parent 2
// `fromParent2`. A pair is matched by its first symbol against the whole table, the last entry
// matching; with no match it is counted against `fallback`. A pair may fall in several classes or in
// none, so the three shares need not add up to 1. A pair holding a NUL symbol falls in no class.
ClassValues PunnettShares(const Gene& fromParent1, const Gene& fromParent2, const GeneTable& geneTable,
                          const GeneDefinition& fallback);

struct GoodnessOfFit {
  double chiSquare = 0.0;
  int degreesOfFreedom = 0;
  double pValue = 1.0;
};

// Pearson's chi-square over the classes with a non-zero expectation, with one degree of freedom fewer
// than there are such classes. With one such class or none: 0 degrees of freedom and a p-value of 1.
GoodnessOfFit ChiSquareTest(const std::array<int, 3>& observed, const ClassValues& expected);

// The exact chance that a gene of `chancePercent` crosses over in one roll: the share of the 10000
// values r of draw % 10000 with chancePercent >= r / 100.0, CrossoverThreshold over 10000. 0 for a
// negative chance or NaN.
double CrossoverShare(double chancePercent);

// The chance that an offspring has at least one crossover gene: 1 - prod(1 - p) over every gene of
// both parents on the chromosome indices of parent 1, p each gene's CrossoverShare.
double CrossoverChanceOfOffspring(const Organism& parent1, const Organism& parent2);

struct PositionExpectation {
  ClassValues counts{};  // expected offspring per class
  GoodnessOfFit fit;     // of the tally's counts at the position against `counts`
};

struct Expectation {
  std::vector<PositionExpectation> positions;  // one per position of the tally
  double crossoverTotal = 0.0;                 // expected offspring with a crossover gene
};

// The expectation for `offspringCount` offspring of the two parents, position by position as `tally`
// holds them; position b is gene b of parent 1's genome. A position that a parent's genome does not
// reach expects nothing. The tally's naming definition stands in for a pair that matches no entry.
Expectation ExpectedCounts(const GeneTable& geneTable, const Organism& parent1, const Organism& parent2,
                           const Tally& tally, int offspringCount);

}  // namespace tolvane
