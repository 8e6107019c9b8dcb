// The exact distributions against every way breeding can go, and against a large seeded run.
#include "results/gamete_distribution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "results/expected_counts.h"

namespace tolvane {
namespace {

using GeneTable = std::vector<std::unique_ptr<GeneDefinition>>;

// Two parents of a random shape: every chromosome of parent 1 matched by one of parent 2 with the same
// genes, the alleles drawn from each gene's two symbols (and now and then a third).
struct Parents {
  GeneTable table;
  Organism parent1;
  Organism parent2;
};

// Works in two passes: all definitions first, then the genes, with k walking the table in the same
// order. Symbols run on from 'A', so more than 26 genes would leave the letters; the shapes used
// here reach six.
Parents RandomParents(std::mt19937& random, int maxChromosomes, int maxGenes) {
  static const double kChances[] = {0.0, 100.0, 2.5, 37.25, 50.0, 99.99, 12.0};
  Parents parents;
  const int chromosomes = std::uniform_int_distribution<int>(1, maxChromosomes)(random);
  std::vector<int> genesOn;
  for (int b = 0; b < chromosomes; ++b)
    genesOn.push_back(std::uniform_int_distribution<int>(1, maxGenes)(random));
  char symbol = 'A';
  for (int b = 0; b < chromosomes; ++b) {
    for (int i = 0; i < genesOn[b]; ++i, ++symbol) {
      const double chance = kChances[std::uniform_int_distribution<int>(0, 6)(random)];
      parents.table.push_back(std::make_unique<GeneDefinition>("Trait", "Dominant", symbol, "recessive",
                                                               static_cast<char>(symbol | 0x20), chance));
    }
  }
  std::size_t k = 0;
  for (int b = 0; b < chromosomes; ++b) {
    Chromosome chromosome1;
    Chromosome chromosome2;
    for (int i = 0; i < genesOn[b]; ++i, ++k) {
      const GeneDefinition& definition = *parents.table[k];
      auto allele = [&] {
        const int pick = std::uniform_int_distribution<int>(0, 9)(random);
        // Of the picks 0 to 9, 0 gives '1', 1 to 4 the dominant symbol and 5 to 9 the recessive
        // one: odds of 10, 40 and 50 percent. '1' is not an upper-case letter, so it also tries
        // the order within a pair.
        return pick == 0 ? '1' : pick < 5 ? definition.dominantSymbol : definition.recessiveSymbol;
      };
      chromosome1.genes.push_back({&definition, false, allele(), allele()});
      chromosome2.genes.push_back({&definition, false, allele(), allele()});
    }
    parents.parent1.chromosomes.push_back(chromosome1);
    parents.parent2.chromosomes.push_back(chromosome2);
  }
  return parents;
}

std::size_t GeneCount(const Organism& organism) {
  std::size_t count = 0;
  for (const Chromosome& chromosome : organism.chromosomes) count += chromosome.genes.size();
  return count;
}

// The roll's own rule tried on each of its 10,000 values.
double ShareOfRollsCrossing(double chance) {
  int crossing = 0;
  for (int r = 0; r < 10000; ++r) crossing += CrossesOver(chance, r) ? 1 : 0;
  return crossing / 10000.0;
}

// Every outcome of the records' own breeding steps: each gene's crossover flag either way, each
// chromosome's strand either way, weighted by their chances. Keyed by the whole genotype text.
std::map<std::string, double> EveryOffspring(Organism parent1, Organism parent2) {
  // The parents are taken by value, because the loops overwrite their genes' crossover flags.
  std::map<std::string, double> outcomes;
  const std::size_t genes1 = GeneCount(parent1);
  const std::size_t genes = genes1 + GeneCount(parent2);
  const std::size_t chromosomes = parent1.chromosomes.size();
  // Bit k of crossings is the flag of gene k, parent 1's genes first. The work doubles with each
  // gene: six genes in each parent make 4,096 patterns, times 64 strand choices on three
  // chromosomes.
  for (std::size_t crossings = 0; crossings < (std::size_t{1} << genes); ++crossings) {
    double chance = 1.0;
    std::size_t k = 0;
    for (Organism* parent : {&parent1, &parent2}) {
      for (Chromosome& chromosome : parent->chromosomes) {
        for (Gene& gene : chromosome.genes) {
          gene.crossover = ((crossings >> k++) & 1U) != 0;
          const double p = ShareOfRollsCrossing(gene.definition->crossoverChance);
          chance *= gene.crossover ? p : 1.0 - p;
        }
      }
    }
    // A gene that crosses on every roll gives exactly 1.0 - 1.0 for the other way, so impossible
    // patterns are dropped before the costly inner loop.
    if (chance == 0.0) continue;
    // Two bits for each chromosome: the even one picks parent 1's strand, the odd one parent 2's.
    for (std::size_t strands = 0; strands < (std::size_t{1} << (2 * chromosomes)); ++strands) {
      std::string genotype;
      for (std::size_t b = 0; b < chromosomes; ++b) {
        Chromosome& c1 = parent1.chromosomes[b];
        Chromosome& c2 = parent2.chromosomes[b];
        const std::string g1 = ((strands >> (2 * b)) & 1U) ? c1.Strand2Gamete() : c1.Strand1Gamete();
        const std::string g2 = ((strands >> (2 * b + 1)) & 1U) ? c2.Strand2Gamete() : c2.Strand1Gamete();
        // Alleles stand at every other character of a gamete's text. Reading g2 at the same index
        // relies on both parents having as many genes on the chromosome, which RandomParents
        // ensures.
        for (std::size_t i = 0; i < g1.size(); i += 2) {
          const char a = g1[i];
          const char c = g2[i];
          // Parent 1's allele leads if it is an upper-case letter, otherwise parent 2's. No
          // separator is written, so position k fills characters 2k and 2k + 1.
          genotype += IsUpperLetter(a) ? a : c;
          genotype += IsUpperLetter(a) ? c : a;
        }
      }
      // All strand choices are equally likely, 1 in 4 for each chromosome. Different ways to the
      // same genotype add up.
      outcomes[genotype] += chance / static_cast<double>(std::size_t{1} << (2 * chromosomes));
    }
  }
  return outcomes;
}

std::string Key(const std::vector<AllelePair>& pairs) {
  std::string key;
  // Same layout as the keys of EveryOffspring, two characters for each pair and nothing between,
  // so the maps can be compared.
  for (const AllelePair& pair : pairs) key += {pair.first, pair.second};
  return key;
}

// The brute-force outcomes reduced to the pairs at `positions`.
std::map<std::string, double> AtPositions(const std::map<std::string, double>& whole,
                                          const std::vector<std::size_t>& positions) {
  std::map<std::string, double> reduced;
  for (const auto& [genotype, chance] : whole) {
    std::string key;
    // Pairs are joined in the order asked for: positions 2 and 0 of AaBbCc give CcAa. Genotypes
    // alike at these positions merge, and their chances add up.
    for (const std::size_t position : positions) key += genotype.substr(2 * position, 2);
    reduced[key] += chance;
  }
  return reduced;
}

TEST(OffspringDistribution, EqualsEveryWayBreedingCanGoOnRandomParents) {
  std::mt19937 random(20261222);
  // Unlinked (several chromosomes of few genes), linked (one chromosome of many) and between.
  const int shapes[][2] = {{3, 2}, {1, 4}, {2, 3}};
  for (int trial = 0; trial < 45; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    Parents parents = RandomParents(random, shapes[trial % 3][0], shapes[trial % 3][1]);
    const auto whole = EveryOffspring(parents.parent1, parents.parent2);
    const std::size_t genes = GeneCount(parents.parent1);
    // All positions, every single one, and a random pair in a random order.
    std::vector<std::vector<std::size_t>> choices;
    std::vector<std::size_t> all;
    for (std::size_t k = 0; k < genes; ++k) {
      all.push_back(k);
      choices.push_back({k});
    }
    choices.push_back(all);
    if (genes >= 2) {
      std::vector<std::size_t> shuffled = all;
      std::shuffle(shuffled.begin(), shuffled.end(), random);
      choices.push_back({shuffled[0], shuffled[1]});
    }
    for (const std::vector<std::size_t>& positions : choices) {
      const auto expected = AtPositions(whole, positions);
      std::map<std::string, double> exact;
      double total = 0.0;
      for (const GenotypeOutcome& outcome :
           OffspringDistribution(parents.parent1, parents.parent2, positions)) {
        exact[Key(outcome.pairs)] += outcome.chance;
        total += outcome.chance;
      }
      EXPECT_NEAR(total, 1.0, 1e-12);
      // Looking up exact[key] adds a missing outcome as 0, which then fails against its real
      // chance. The loop after this one catches the reverse, an outcome the enumeration did not
      // reach.
      for (const auto& [key, chance] : expected) EXPECT_NEAR(exact[key], chance, 1e-12) << key;
      for (const auto& [key, chance] : exact)
        EXPECT_NEAR(expected.count(key) ? expected.at(key) : 0.0, chance, 1e-12) << key;
    }
  }
}

TEST(GameteDistribution, LinkedGenesTravelTogetherUnlessTheyCrossOver) {
  GeneDefinition a("A", "A", 'A', "a", 'a', 9.99);  // 1000 of the 10,000 rolls
  GeneDefinition b("B", "B", 'B', "b", 'b', -1.0);  // never
  Chromosome chromosome;
  chromosome.genes = {{&a, false, 'A', 'a'}, {&b, false, 'B', 'b'}};
  const auto gametes = GameteDistribution(chromosome, {0, 1});
  ASSERT_EQ(gametes.size(), 4u);
  // A crosses on a tenth of the rolls, B on none. Uncrossed, 0.9 is split between AB and ab, 0.45
  // each; crossed, 0.1 is split between aB and Ab, 0.05 each.
  const std::map<std::string, double> expected{{"AB", 0.45}, {"Ab", 0.05}, {"aB", 0.05}, {"ab", 0.45}};
  // The call to at throws for a gamete that is not listed, so an unknown one fails the test.
  for (const GameteOutcome& gamete : gametes) EXPECT_NEAR(gamete.chance, expected.at(gamete.alleles), 1e-15);
}

TEST(GameteDistribution, EachAlleleOfOneGeneHasEvenOddsWhateverTheChance) {
  for (const double chance : {-1.0, 0.0, 2.5, 50.0, 100.0}) {
    GeneDefinition a("A", "A", 'A', "a", 'a', chance);
    Chromosome chromosome;
    chromosome.genes = {{&a, false, 'a', 'A'}};
    const auto gametes = GameteDistribution(chromosome, {0});
    ASSERT_EQ(gametes.size(), 2u);
    EXPECT_DOUBLE_EQ(gametes[0].chance, 0.5);
    EXPECT_DOUBLE_EQ(gametes[1].chance, 0.5);
  }
}

TEST(GameteDistribution, RefusesMoreGenesThanItCanCombine) {
  GeneDefinition a("A", "A", 'A', "a", 'a', 0.0);
  Chromosome chromosome;
  chromosome.genes.assign(kMaxJointGenes + 1, Gene{&a, false, 'A', 'a'});
  std::vector<std::size_t> genes;
  // Runs up to and including kMaxJointGenes, which makes one index more than the limit.
  for (std::size_t i = 0; i <= kMaxJointGenes; ++i) genes.push_back(i);
  EXPECT_THROW(GameteDistribution(chromosome, genes), std::invalid_argument);
}

// A large seeded run of the example's parents: every joint outcome of the three positions turns up in
// its exact share, within four binomial standard deviations (the seed is fixed, so this is one check
// of one sequence, not a chance of failing).
TEST(OffspringDistribution, MatchesTheSharesOfALargeSeededRun) {
  // The reader has to hold the file before Initialize builds the parents from it, and the run
  // needs those parents.
  ASSERT_TRUE(DataFileReader::Instance().ReadOrganismInfo(TOLVANE_EXAMPLES_DIR "/garden_pea.txt"));
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(987654321u);
  constexpr int kOffspring = 400000;
  ASSERT_TRUE(simulation.RunExperiment(kOffspring));

  std::map<std::string, int> observed;
  for (const OffspringView child : simulation.offspring) {
    const std::string genotype(child.genotype);
    // The pairs start at 0, 3 and 6 with one character between them; leaving that out gives the
    // layout of Key.
    observed[genotype.substr(0, 2) + genotype.substr(3, 2) + genotype.substr(6, 2)] += 1;
  }
  const auto outcomes = OffspringDistribution(*simulation.parent1, *simulation.parent2, {0, 1, 2});
  int covered = 0;
  for (const GenotypeOutcome& outcome : outcomes) {
    const double mean = kOffspring * outcome.chance;
    // For a chance of 0.25 the mean is 100,000 and the spread about 274, so counts within about
    // 1,095 of the mean pass.
    const double spread = std::sqrt(kOffspring * outcome.chance * (1.0 - outcome.chance));
    const int count = observed[Key(outcome.pairs)];
    covered += count;
    EXPECT_NEAR(count, mean, 4.0 * spread + 1e-9) << Key(outcome.pairs);
  }
  EXPECT_EQ(covered, kOffspring);  // no outcome the distribution does not know of

  int crossed = 0;
  for (const OffspringView child : simulation.offspring) crossed += child.crossover ? 1 : 0;
  const double q = CrossoverChanceOfOffspring(*simulation.parent1, *simulation.parent2);
  // q is the chance that at least one gene of either parent crosses, so it is compared with the
  // number of flagged offspring, not of single crossings.
  EXPECT_NEAR(crossed, kOffspring * q, 4.0 * std::sqrt(kOffspring * q * (1.0 - q)));
}

}  // namespace
}  // namespace tolvane
