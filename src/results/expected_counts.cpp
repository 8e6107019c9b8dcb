/*
 * Computes what a cross should yield in theory, to be set against the tallied offspring.
 * CrossDistribution supplies the chance of each possible pair at a position, and PairClassifier
 * sorts those pairs into classes whose chances add up to shares. ExpectedCounts scales the
 * genotype shares by the number of offspring and tests the fit to the observed counts. The
 * expected crossover total is worked out separately, from the parents' genes alone.
 */
#include "results/expected_counts.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "genetics/inheritance.h"
#include "results/gamete_distribution.h"

namespace tolvane {

namespace {

constexpr int kRollValues = 10000;  // draw % 10000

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

}  // namespace

PairClasses ExpectedPairClasses(const PairClassifier& classifier, AllelePair pair) {
  // A pair with a '\0' allele counts in no class, whatever symbols the gene table holds.
  if (pair.first == '\0' || pair.second == '\0') return {};
  return classifier.Classify(pair.first, pair.second);
}

std::vector<bool> HemizygousPositions(const Organism& parent1, const Organism& parent2) {
  const Inheritance inheritance(parent1, parent2);
  std::vector<bool> hemizygous(inheritance.definitions().size(), false);
  // In a cross without sexes every position stays false.
  if (!inheritance.UsesSexes()) return hemizygous;
  for (const std::size_t k : inheritance.xPositions()) hemizygous[k] = true;
  return hemizygous;
}

PhenotypeClass ExpectedPhenotype(const PairClassifier& classifier, AllelePair pair, bool hemizygous) {
  if (pair.first == '\0' || pair.second == '\0') return kNoPhenotype;
  return classifier.Phenotype(pair.first, pair.second, hemizygous);
}

// This form builds the whole distribution on each call; for several positions, build one
// CrossDistribution and pass it to the other form.
ClassShares ExpectedShares(const PairClassifier& classifier, const Organism& parent1, const Organism& parent2,
                           std::size_t position) {
  return ExpectedShares(classifier, CrossDistribution(parent1, parent2), position);
}

ClassShares ExpectedShares(const PairClassifier& classifier, const CrossDistribution& cross,
                           std::size_t position) {
  ClassShares shares;
  // A position without a pair puts its whole phenotype share on kNoPhenotype.
  if (!cross.PairedAt(position)) {
    shares.phenotype[kNoPhenotype] = 1.0;
    return shares;
  }
  const bool hemizygous = cross.HemizygousAt(position);
  for (const GenotypeOutcome& outcome : cross.Offspring({position})) {
    const PairClasses classes = ExpectedPairClasses(classifier, outcome.pairs[0]);
    // The tests are separate because a pair may fit several genotype classes or none, so these
    // shares need not add up to 1. Each outcome goes to exactly one phenotype.
    if (classes.homozygousDominant) shares.genotype[0] += outcome.chance;
    if (classes.heterozygous) shares.genotype[1] += outcome.chance;
    if (classes.homozygousRecessive) shares.genotype[2] += outcome.chance;
    shares.phenotype[ExpectedPhenotype(classifier, outcome.pairs[0], hemizygous)] += outcome.chance;
  }
  return shares;
}

double CrossoverShare(double chancePercent) {
  return static_cast<double>(CrossoverThreshold(chancePercent)) / kRollValues;
}

double CrossoverChanceOfOffspring(const Organism& parent1, const Organism& parent2) {
  // The first parent's chromosome count bounds the walk through both parents.
  const std::size_t chromosomeCount = parent1.chromosomes.size();
  double noCrossover = 1.0;
  // The chance of no crossover at all is the product over the genes of both parents: two genes
  // with a share of 0.1 each give 0.9 * 0.9 = 0.81, hence 0.19 for at least one crossover. Genes
  // without a definition leave the product as it is.
  const auto multiply = [&noCrossover](const Gene& gene) {
    if (gene.definition != nullptr) noCrossover *= 1.0 - CrossoverShare(gene.definition->crossoverChance);
  };
  ForEachGene(parent1, chromosomeCount, multiply);
  ForEachGene(parent2, chromosomeCount, multiply);
  return 1.0 - noCrossover;
}

Expectation ExpectedCounts(const GeneTable& geneTable, const Organism& parent1, const Organism& parent2,
                           const Tally& tally, int offspringCount) {
  // Both are built once and serve every position.
  const PairClassifier classifier(geneTable);
  const CrossDistribution cross(parent1, parent2);
  Expectation expectation;
  expectation.positions.resize(tally.positions.size());
  for (std::size_t b = 0; b < tally.positions.size(); ++b) {
    const PositionTally& observed = tally.positions[b];
    PositionExpectation& position = expectation.positions[b];
    const ClassValues shares = ExpectedShares(classifier, cross, b).genotype;
    // With 80 offspring, a share of 0.25 gives an expected count of 20. Counts stay fractional and
    // are not rounded.
    for (std::size_t k = 0; k < shares.size(); ++k) position.counts[k] = offspringCount * shares[k];
    // Observed and expected values must be in the same order: homozygous dominant, heterozygous,
    // homozygous recessive, as ExpectedShares fills them.
    position.fit = PearsonChiSquare(
        {static_cast<double>(observed.homozygousDominant), static_cast<double>(observed.heterozygous),
         static_cast<double>(observed.homozygousRecessive)},
        {position.counts.begin(), position.counts.end()});
  }
  // This counts offspring with at least one crossover, so one with several still counts once.
  expectation.crossoverTotal = offspringCount * CrossoverChanceOfOffspring(parent1, parent2);
  return expectation;
}

}  // namespace tolvane
