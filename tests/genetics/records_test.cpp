/*
 * Checks genes, chromosomes and organisms through the steps of breeding: rolling a crossover for
 * each gene, then drawing gametes that read those flags. Both steps draw from one shared
 * generator, so tests that depend on the draws record them from a seed, seed again with the same
 * number and compare. The rest covers name lengths, gene counts and whether the second parent has
 * the chromosomes and genes that the first one needs.
 */
#include "genetics/records.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "genetics/generator.h"

namespace tolvane {
namespace {

// Genes made from it keep its address, so it lives as long as the program.
const GeneDefinition kA("Trait A", "Big", 'A', "small", 'a', 0.0);

// The first letter of a pair goes on strand 1, the second on strand 2. The genes point to `d`,
// which must outlive the chromosome, so no temporary may be passed.
Chromosome ChromosomeOf(std::vector<std::pair<char, char>> strands, const GeneDefinition& d = kA) {
  Chromosome chromosome;
  for (auto [s1, s2] : strands) chromosome.genes.push_back(Gene{&d, false, s1, s2});
  return chromosome;
}

// Leaves the generator `count` draws past the seed; a test must seed it again before it replays
// these draws.
std::vector<int> Draws(unsigned seed, int count) {
  Generator::Instance().Seed(seed);
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(Generator::Instance().Next());
  return draws;
}

TEST(GeneDefinition, NamesCutToTheirFields) {
  // 32 characters is just one too many for the recessive name, so it tests the edge of the limit
  // of 31.
  const GeneDefinition d(std::string(70, 't'), std::string(40, 'd'), 'D', std::string(32, 'r'), 'r', 12.5);
  EXPECT_EQ(d.traitName, std::string(63, 't'));
  EXPECT_EQ(d.dominantName, std::string(31, 'd'));
  EXPECT_EQ(d.recessiveName, std::string(31, 'r'));
  EXPECT_EQ(d.crossoverChance, 12.5);
}

TEST(Gamete, LayoutAndStrandChoice) {
  struct Case {
    std::vector<std::pair<char, char>> strands;
    std::vector<bool> crossover;
    std::string strand1Gamete;
    std::string strand2Gamete;
  };
  // A crossover flag swaps the strands at its own gene only and not from there on: with the flag
  // on the second of three genes, strand 1 gives "A b C", not "A b c".
  const Case cases[] = {
      {{{'A', 'a'}}, {false}, "A", "a"},
      {{{'A', 'a'}}, {true}, "a", "A"},
      {{{'A', 'a'}, {'B', 'b'}, {'C', 'c'}}, {false, true, false}, "A b C", "a B c"},
      {{{'A', 'a'}, {'B', 'b'}}, {true, true}, "a b", "A B"},
  };
  for (const auto& c : cases) {
    Chromosome chromosome = ChromosomeOf(c.strands);
    for (std::size_t i = 0; i < c.crossover.size(); ++i) {
      chromosome.genes[i].crossover = c.crossover[i];
    }
    const bool anyCrossover = std::find(c.crossover.begin(), c.crossover.end(), true) != c.crossover.end();
    const std::string g1 = chromosome.Strand1Gamete();
    EXPECT_EQ(g1, c.strand1Gamete);
    // One letter a gene with a space between: 3 genes give 5 characters.
    EXPECT_EQ(g1.size(), 2 * c.strands.size() - 1);
    EXPECT_EQ(g1.c_str()[g1.size()], '\0');
    EXPECT_EQ(chromosome.crossoverOccurred, anyCrossover);
    EXPECT_EQ(chromosome.Strand2Gamete(), c.strand2Gamete);
    EXPECT_EQ(chromosome.crossoverOccurred, anyCrossover);
  }
}

// The flag is worked out anew for each gamete, so a true left from an earlier one must not stay.
TEST(Gamete, WithoutCrossoverClearsAnEarlierFlag) {
  Chromosome chromosome = ChromosomeOf({{'A', 'a'}});
  chromosome.crossoverOccurred = true;
  chromosome.Strand1Gamete();
  EXPECT_FALSE(chromosome.crossoverOccurred);
}

TEST(CrossesOver, ShareOfTheTenThousandDraws) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double chance;
    int crossingDraws;
  };
  // The counts fit a draw that crosses when it is at most 100 times the chance: 2.5 takes draws 0
  // to 250, which is 251 of them. So chance 0 still crosses on a draw of 0, and 99.99 already
  // takes all 10,000. A negative chance or NaN takes none.
  const Case cases[] = {{0.0, 1},       {2.5, 251},     {50.0, 5001}, {99.98, 9999},
                        {99.99, 10000}, {100.0, 10000}, {-1.0, 0},    {nan, 0}};
  for (const auto& c : cases) {
    int crossing = 0;
    for (int r = 0; r < 10000; ++r) crossing += CrossesOver(c.chance, r) ? 1 : 0;
    EXPECT_EQ(crossing, c.crossingDraws) << c.chance;
  }
  EXPECT_TRUE(CrossesOver(0.0, 10000 * 7));  // the draw is taken modulo 10000
  EXPECT_FALSE(CrossesOver(0.0, 10000 * 7 + 1));
}

TEST(RollCrossovers, OneDrawPerGeneInGenomeOrder) {
  for (double chance : {0.0, 50.0, 100.0, -1.0}) {
    const GeneDefinition d("T", "D", 'D', "r", 'r', chance);
    Organism organism;
    // Set beforehand to show that the roll clears it.
    organism.crossoverOccurred = true;
    organism.chromosomes.push_back(ChromosomeOf({{'D', 'r'}, {'D', 'r'}, {'D', 'r'}}, d));
    organism.chromosomes.push_back(ChromosomeOf(std::vector<std::pair<char, char>>(3000, {'D', 'r'}), d));
    // The genome has 3 + 3,000 genes, so the last of the 3,004 draws is the one that must come
    // next after the roll. Draws moves the generator on, hence the new seed below.
    const std::vector<int> draws = Draws(99, 3004);
    Generator::Instance().Seed(99);
    organism.RollCrossovers();
    EXPECT_FALSE(organism.crossoverOccurred);
    // Runs on across the chromosomes: gene 0 of the second one takes draw 3.
    std::size_t k = 0;
    for (const auto& chromosome : organism.chromosomes) {
      for (const auto& gene : chromosome.genes) {
        ASSERT_EQ(gene.crossover, CrossesOver(chance, draws[k])) << chance << " gene " << k;
        ++k;
      }
    }
    EXPECT_EQ(Generator::Instance().Next(), draws[3003]);  // exactly one draw per gene
  }
}

TEST(RollCrossovers, ChanceZeroCrossesOnlyOnADrawOfZero) {
  // Find a seed whose first draw is a multiple of 10000, so that the roll sees r = 0.
  unsigned seed = 0;
  while (Generator::Instance().Seed(seed), Generator::Instance().Next() % 10000 != 0) ++seed;
  const GeneDefinition zero("T", "D", 'D', "r", 'r', 0.0);
  Organism organism;
  organism.chromosomes.push_back(ChromosomeOf({{'D', 'r'}, {'D', 'r'}}, zero));
  Generator::Instance().Seed(seed);
  organism.RollCrossovers();
  EXPECT_TRUE(organism.chromosomes[0].genes[0].crossover);
  Generator::Instance().Seed(seed);
  // Skips the first gene's draw, so that the next line compares the second gene with the second
  // draw.
  Generator::Instance().Next();
  EXPECT_EQ(organism.chromosomes[0].genes[1].crossover, Generator::Instance().Next() % 10000 == 0);
}

TEST(MakeGamete, ParityOfTheDrawChoosesTheStrand) {
  Organism organism;
  organism.chromosomes.push_back(ChromosomeOf({{'A', 'a'}}));
  const std::vector<int> draws = Draws(7, 50);
  Generator::Instance().Seed(7);
  // Each gamete takes one draw, so the 50 calls meet the 50 recorded draws in order. No crossovers
  // were rolled, so an even draw gives strand 1 as it stands, "A".
  for (int draw : draws) {
    auto gamete = organism.MakeGamete(0);
    ASSERT_TRUE(gamete.has_value());
    EXPECT_EQ(*gamete, draw % 2 == 0 ? "A" : "a");
  }
}

TEST(MakeGamete, IndexOutOfRangeGivesNoneAndDrawsNothing) {
  Organism organism;
  organism.chromosomes.push_back(ChromosomeOf({{'A', 'a'}}));
  organism.chromosomes.push_back(ChromosomeOf({{'A', 'a'}}));
  const int first = Draws(5, 1)[0];
  Generator::Instance().Seed(5);
  // 2 is the first index past the two chromosomes. The generator must still give its first draw
  // afterwards, so a refused call does not shift later results.
  EXPECT_FALSE(organism.MakeGamete(2).has_value());
  EXPECT_FALSE(organism.MakeGamete(-1).has_value());
  EXPECT_EQ(Generator::Instance().Next(), first);
}

TEST(MakeGamete, RaisesButNeverClearsTheOrganismsFlag) {
  Organism organism;
  organism.chromosomes.push_back(ChromosomeOf({{'A', 'a'}}));
  organism.chromosomes.push_back(ChromosomeOf({{'A', 'a'}}));
  // Set by hand in place of a roll. The flag goes up whichever strand is drawn, so the test needs
  // no seed.
  organism.chromosomes[0].genes[0].crossover = true;
  organism.MakeGamete(0);
  EXPECT_TRUE(organism.crossoverOccurred);
  // This gamete has no crossover and leaves its own chromosome's flag down, but the organism's
  // flag gathers over all gametes and must stay up.
  organism.MakeGamete(1);
  EXPECT_FALSE(organism.chromosomes[1].crossoverOccurred);
  EXPECT_TRUE(organism.crossoverOccurred);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

TEST(Organism, GeneCountOverAllChromosomes) {
  Organism organism;
  EXPECT_EQ(organism.GeneCount(), 0u);
  organism.chromosomes.push_back(ChromosomeOf({{'A', 'a'}, {'A', 'a'}}));
  organism.chromosomes.push_back(ChromosomeOf({{'A', 'a'}}));
  EXPECT_EQ(organism.GeneCount(), 3u);
}

// Parents are described by the gene count of each chromosome.
TEST(Organism, TheFirstChromosomeParent2LacksOrIsShortOf) {
  const auto organism = [](std::vector<std::size_t> genesPerChromosome) {
    Organism made;
    for (const std::size_t genes : genesPerChromosome) {
      made.chromosomes.push_back(ChromosomeOf(std::vector<std::pair<char, char>>(genes, {'A', 'a'})));
    }
    return made;
  };
  struct Case {
    std::vector<std::size_t> parent1;
    std::vector<std::size_t> parent2;
    std::optional<std::size_t> lacking;
  };
  // The answer is the index of the first chromosome where parent 2 has none or fewer genes; more
  // genes or chromosomes than parent 1 do no harm. For {1, 2, 3} and {3, 1}, chromosome 0 passes
  // with 3 against 1, and chromosome 1 falls short with 1 against 2, so the answer is 1 although
  // chromosome 2 is absent too.
  const Case cases[] = {
      {{}, {}, std::nullopt},
      {{2}, {2}, std::nullopt},
      {{2}, {3}, std::nullopt},
      {{2}, {2, 1}, std::nullopt},
      {{2}, {1}, 0},
      {{2}, {}, 0},
      {{1, 2}, {1}, 1},
      {{1, 2}, {1, 1}, 1},
      {{1, 2, 3}, {0, 2, 3}, 0},
      {{1, 2, 3}, {1, 2}, 2},
      {{1, 2, 3}, {3, 1}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstChromosomeParent2Lacks(organism(c.parent1), organism(c.parent2)), c.lacking)
        << ::testing::PrintToString(c.parent1) << " and " << ::testing::PrintToString(c.parent2);
  }
}

}  // namespace
}  // namespace tolvane
