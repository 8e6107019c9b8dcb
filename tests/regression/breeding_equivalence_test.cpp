// Breeding through the Simulation (which lays both parents out flat for speed) against the tests' model
// of the rules: the same offspring, the same number of draws, and the same crossover flags left in the
// parents, for parents of every shape.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "genetics/generator.h"

#include "experiment/simulation.h"
#include "genetics/breeder.h"
#include "genetics/records.h"
#include "support/breeding_model.h"

namespace tolvane {
namespace {

using testing::FlagsOf;
using testing::ModelFlags;

// Parents of a random shape that can still be bred: parent 2 has every chromosome and gene position of
// parent 1 and may have more. Alleles include NUL, characters beside 'A' and 'Z' and non-ASCII bytes;
// chances include the edges of the roll, negative ones, NaN and infinity.
class RandomParents {
 public:
  // With `chromosomes`, exactly that many chromosomes in each parent, of the same shape, and no NUL
  // allele.
  explicit RandomParents(unsigned seed, std::size_t chromosomes = 0) : random_(seed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (double chance : {0.0, 0.01, 2.5, 10.0, 33.333, 50.0, 99.98, 99.99, 100.0, -1.0, -0.0, nan, infinity,
                          -infinity, 1e308, 5e-324}) {
      table.push_back(std::make_unique<GeneDefinition>("Trait", "Dominant", 'A', "recessive", 'a', chance));
    }
    const bool fixed = chromosomes > 0;
    noNul_ = fixed;
    if (!fixed) chromosomes = Pick(5);
    for (std::size_t b = 0; b < chromosomes; ++b) {
      const std::size_t genes = 1 + Pick(6);
      parent1.chromosomes.push_back(RandomChromosome(genes));
      parent2.chromosomes.push_back(RandomChromosome(fixed ? genes : genes + Pick(3) / 2));
    }
    for (std::size_t extra = fixed ? 0 : Pick(3) / 2; extra > 0; --extra) {
      parent2.chromosomes.push_back(RandomChromosome(1 + Pick(4)));
    }
  }

  std::vector<std::unique_ptr<GeneDefinition>> table;
  Organism parent1;
  Organism parent2;

 private:
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

  char RandomAllele() {
    static constexpr char kAlleles[] = {'A', 'a', 'B', 'b', 'Z',  'z',    '@',    '[',
                                        '`', '{', '1', '2', '\0', '\xC4', '\xE4', ' '};
    char allele = kAlleles[Pick(sizeof kAlleles)];
    // A NUL ends a genotype early, which breeds one offspring at a time: none in parents of a fixed
    // shape, so that they breed a run at once.
    while (noNul_ && allele == '\0') allele = kAlleles[Pick(sizeof kAlleles)];
    return allele;
  }

  Chromosome RandomChromosome(std::size_t genes) {
    Chromosome chromosome;
    for (std::size_t i = 0; i < genes; ++i) {
      const GeneDefinition* definition = table[Pick(table.size())].get();
      chromosome.genes.push_back(Gene{definition, false, RandomAllele(), RandomAllele()});
    }
    return chromosome;
  }

  std::mt19937 random_;
  bool noNul_ = false;
};

// Lends random parents to the Simulation, and takes them back before their definitions go.
class BreedingEquivalence : public ::testing::TestWithParam<unsigned> {
 protected:
  void Lend(const RandomParents& parents) {
    simulation.parent1 = std::make_unique<Organism>(parents.parent1);
    simulation.parent2 = std::make_unique<Organism>(parents.parent2);
  }
  void TearDown() override {
    simulation.keepPhases = false;
    simulation.phases.Clear();
    simulation.parent1.reset();
    simulation.parent2.reset();
    simulation.offspring.clear();
  }

  Simulation& simulation = Simulation::Instance();
};

// With the strands kept or not: keeping them changes no offspring and no draw.
void ExpectBreedsAsTheRecordsDo(Simulation& simulation, const RandomParents& parents,
                                const std::function<void(const RandomParents&)>& lend) {
  constexpr unsigned kSeed = 77;
  constexpr int kCount = 64;
  const testing::ModelRun model = testing::ModelBreeding(testing::ModelOf(parents.parent1),
                                                         testing::ModelOf(parents.parent2), kSeed, kCount);
  const std::vector<Offspring>& expected = model.offspring;

  for (const bool keepPhases : {false, true}) {
    SCOPED_TRACE(keepPhases ? "strands kept" : "no strands kept");
    lend(parents);
    simulation.keepPhases = keepPhases;
    ASSERT_EQ(simulation.Breedability(), BreedingStatus::Ready);
    Generator::Instance().Seed(kSeed);
    ASSERT_TRUE(simulation.RunExperiment(kCount));
    EXPECT_EQ(Generator::Instance().Next(), model.nextDraw) << "another number of draws";

    ASSERT_EQ(simulation.offspring.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
      EXPECT_EQ(simulation.offspring[n].genotype, expected[n].genotype) << "offspring " << n;
      EXPECT_EQ(simulation.offspring[n].crossover, expected[n].crossover) << "offspring " << n;
    }
    EXPECT_EQ(simulation.phases.size(), keepPhases ? expected.size() : 0u);
    EXPECT_EQ(FlagsOf(*simulation.parent1), model.parent1);
    EXPECT_EQ(FlagsOf(*simulation.parent2), model.parent2);
  }
}

TEST_P(BreedingEquivalence, SimulationBreedsAsTheRecordsDo) {
  ExpectBreedsAsTheRecordsDo(simulation, RandomParents(GetParam()),
                             [this](const RandomParents& parents) { Lend(parents); });
}

INSTANTIATE_TEST_SUITE_P(RandomShapes, BreedingEquivalence, ::testing::Range(0u, 300u));

// Parents of the same shape with as many chromosomes as breeding works out at once, one more, and many
// more.
TEST_F(BreedingEquivalence, ManyChromosomesBreedAsTheRecordsDo) {
  for (const std::size_t chromosomes : {31, 32, 33, 50}) {
    SCOPED_TRACE(std::to_string(chromosomes) + " chromosomes");
    ExpectBreedsAsTheRecordsDo(simulation, RandomParents(chromosomes, chromosomes),
                               [this](const RandomParents& parents) { Lend(parents); });
  }
}

TEST_F(BreedingEquivalence, NoOffspringLeavesTheFlagsAndTheDrawsAlone) {
  RandomParents parents(7);
  Lend(parents);
  simulation.parent1->crossoverOccurred = true;
  const ModelFlags before = FlagsOf(*simulation.parent1);
  Generator::Instance().Seed(5);
  const int firstDraw = Generator::Instance().Next();
  Generator::Instance().Seed(5);
  ASSERT_TRUE(simulation.RunExperiment(0));
  EXPECT_EQ(Generator::Instance().Next(), firstDraw);
  EXPECT_EQ(FlagsOf(*simulation.parent1), before);
}

// The count of rolls below which a gene crosses over decides every roll as the chance itself does.
TEST(CrossoverThreshold, DecidesEveryRollAsTheChanceDoes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  std::vector<double> chances = {nan, infinity, -infinity, 1e308, -1e308, 5e-324, -5e-324, -0.0};
  for (int hundredths = -100; hundredths <= 10100; ++hundredths) {
    const double chance = hundredths / 100.0;
    chances.insert(chances.end(),
                   {chance, std::nextafter(chance, 1e9), std::nextafter(chance, -1e9), hundredths * 0.01});
  }
  for (const double chance : chances) {
    const int threshold = CrossoverThreshold(chance);
    for (int r = 0; r < 10000; ++r) {
      ASSERT_EQ(r < threshold, CrossesOver(chance, r)) << "chance " << chance << ", roll " << r;
    }
  }
}

// The roll cut decides a draw as the threshold does, for every threshold and every remainder, and for
// draws from the lowest to the highest the generator gives (kMax); the product's remainder for every
// draw from 0 to kMax was checked when the scale was chosen.
TEST(RollCut, DecidesEveryDrawAsTheThresholdDoes) {
  constexpr int kHighestQuotient = Generator::kMax / 10000;
  for (int threshold = -1; threshold <= 10001; ++threshold) {
    const std::uint64_t cut = RollCut(threshold);
    for (const int quotient : {0, 1, 4567, 99999, kHighestQuotient - 1, kHighestQuotient}) {
      for (const int r : {0, threshold - 1, threshold, threshold + 1, 9999}) {
        if (r < 0 || r > 9999 || quotient > (Generator::kMax - r) / 10000) continue;
        const int draw = quotient * 10000 + r;
        ASSERT_EQ(RollBelowCut(cut, draw), RollCrossesOver(threshold, draw))
            << "threshold " << threshold << ", draw " << draw;
      }
    }
  }
  for (const int threshold : {0, 1, 250, 1000, 5000, 9999, 10000}) {
    const std::uint64_t cut = RollCut(threshold);
    for (int draw = Generator::kMax; draw > Generator::kMax - 30000; --draw)
      ASSERT_EQ(RollBelowCut(cut, draw), RollCrossesOver(threshold, draw)) << threshold << ", " << draw;
    for (int draw = 0; draw < 30000; ++draw)
      ASSERT_EQ(RollBelowCut(cut, draw), RollCrossesOver(threshold, draw)) << threshold << ", " << draw;
  }
}

}  // namespace
}  // namespace tolvane
