#include "results/expected_counts.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <cstddef>
#include <utility>

#include "results/classification.h"

namespace tolvane {

namespace {

constexpr int kRollValues = 10000;  // draw % 10000

// The offspring's pair as breeding orders it.
std::array<char, 2> OrderedPair(char fromParent1, char fromParent2) {
  if (Parent1AlleleFirst(fromParent1)) return {fromParent1, fromParent2};
  return {fromParent2, fromParent1};
}

// Every gene of `parent` on its first `chromosomeCount` chromosomes, in genome order.
template <typename Visit>
void ForEachGene(const Organism& parent, std::size_t chromosomeCount, Visit visit) {
  const std::size_t count = std::min(chromosomeCount, parent.chromosomes.size());
  for (std::size_t b = 0; b < count; ++b) {
    // A male's X pair never crosses over, whatever its genes' chances.
    if (parent.chromosomes[b].carriesY) continue;
    for (const Gene& gene : parent.chromosomes[b].genes) visit(gene);
  }
}

// The gene that parent 2 carries at the place of each gene of parent 1's genome, or null where it
// carries none.
std::vector<std::pair<const Gene*, const Gene*>> GenomePairs(const Organism& parent1,
                                                             const Organism& parent2) {
  std::vector<std::pair<const Gene*, const Gene*>> pairs;
  for (std::size_t b = 0; b < parent1.chromosomes.size(); ++b) {
    const auto& genes1 = parent1.chromosomes[b].genes;
    for (std::size_t i = 0; i < genes1.size(); ++i) {
      const Gene* gene2 = nullptr;
      if (b < parent2.chromosomes.size() && i < parent2.chromosomes[b].genes.size()) {
        gene2 = &parent2.chromosomes[b].genes[i];
      }
      pairs.emplace_back(&genes1[i], gene2);
    }
  }
  return pairs;
}

}  // namespace

ClassValues PunnettShares(const Gene& fromParent1, const Gene& fromParent2, const GeneTable& geneTable,
                          const GeneDefinition& fallback) {
  constexpr double kCellShare = 0.25;
  const SymbolIndex index(geneTable);
  ClassValues shares{};
  for (const char allele1 : {fromParent1.strand1Allele, fromParent1.strand2Allele}) {
    for (const char allele2 : {fromParent2.strand1Allele, fromParent2.strand2Allele}) {
      const auto [x, y] = OrderedPair(allele1, allele2);
      if (x == '\0' || y == '\0') continue;  // the genotype text ends there: no pair to count
      const std::size_t entry = index.LastWith(x);
      const PairClasses classes =
          ClassifyPair(x, y, entry == SymbolIndex::kNone ? fallback : *geneTable[entry]);
      if (classes.homozygousDominant) shares[0] += kCellShare;
      if (classes.heterozygous) shares[1] += kCellShare;
      if (classes.homozygousRecessive) shares[2] += kCellShare;
    }
  }
  return shares;
}

GoodnessOfFit ChiSquareTest(const std::array<int, 3>& observed, const ClassValues& expected) {
  GoodnessOfFit fit;
  int classes = 0;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    if (!(expected[k] > 0.0)) continue;
    const double difference = observed[k] - expected[k];
    fit.chiSquare += difference * difference / expected[k];
    ++classes;
  }
  if (classes < 2) return fit;  // nothing can vary: 0 degrees of freedom, p-value 1
  fit.degreesOfFreedom = classes - 1;
  const boost::math::chi_squared distribution(fit.degreesOfFreedom);
  fit.pValue = boost::math::cdf(boost::math::complement(distribution, fit.chiSquare));
  return fit;
}

double CrossoverShare(double chancePercent) {
  return static_cast<double>(CrossoverThreshold(chancePercent)) / kRollValues;
}

double CrossoverChanceOfOffspring(const Organism& parent1, const Organism& parent2) {
  const std::size_t chromosomeCount = parent1.chromosomes.size();
  double noCrossover = 1.0;
  const auto multiply = [&noCrossover](const Gene& gene) {
    if (gene.definition != nullptr) noCrossover *= 1.0 - CrossoverShare(gene.definition->crossoverChance);
  };
  ForEachGene(parent1, chromosomeCount, multiply);
  ForEachGene(parent2, chromosomeCount, multiply);
  return 1.0 - noCrossover;
}

Expectation ExpectedCounts(const GeneTable& geneTable, const Organism& parent1, const Organism& parent2,
                           const Tally& tally, int offspringCount) {
  const auto genome = GenomePairs(parent1, parent2);
  Expectation expectation;
  expectation.positions.resize(tally.positions.size());
  for (std::size_t b = 0; b < tally.positions.size(); ++b) {
    const PositionTally& observed = tally.positions[b];
    PositionExpectation& position = expectation.positions[b];
    if (b < genome.size() && genome[b].second != nullptr && observed.naming != nullptr) {
      const ClassValues shares =
          PunnettShares(*genome[b].first, *genome[b].second, geneTable, *observed.naming);
      for (std::size_t k = 0; k < shares.size(); ++k) position.counts[k] = offspringCount * shares[k];
    }
    position.fit = ChiSquareTest(
        {observed.homozygousDominant, observed.heterozygous, observed.homozygousRecessive}, position.counts);
  }
  expectation.crossoverTotal = offspringCount * CrossoverChanceOfOffspring(parent1, parent2);
  return expectation;
}

}  // namespace tolvane
