/*
 * Loads data files into the one Simulation, breeds from them and checks the offspring, the tallies
 * and the state left behind. A test writes or names a file, has the DataFileReader read it, and
 * then calls Initialize with a seed, which must come after the read and before the run. Where
 * exact offspring matter, they are compared with those of a separate breeding model given the same
 * parents and seed, or with a second run from the same seed. Other tests cover the edges: counts
 * of zero or less, parents without chromosomes, parents that do not match, and runs that keep only
 * a tally.
 */
#include "experiment/simulation.h"

#include <ctime>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "genetics/generator.h"

#include "data/data_file_reader.h"
#include "genetics/factories.h"
#include "results/tally.h"
#include "support/breeding_model.h"
#include "support/data_file_builder.h"
#include "support/temp_file.h"

namespace tolvane {
namespace {

using testing::DataFileRecipe;
using testing::ModelBreeding;
using testing::ModelOf;
using testing::SimpleGene;
using testing::TempFolder;

const std::string kExample = std::string(TOLVANE_EXAMPLES_DIR) + "/garden_pea.txt";

// The simulation is the process's single instance, so what one test leaves in it is there for the
// next; tests therefore begin with a load or clear what they depend on. The folder belongs to the
// fixture object, which GoogleTest makes anew for each test.
class SimulationTest : public ::testing::Test {
 protected:
  Simulation& simulation = Simulation::Instance();

  // The fixed default seed makes a test repeatable when it names none. Initialize takes the genes
  // and parents from what the reader has just read, so the two calls cannot change places.
  void Load(const std::string& file, unsigned seed = 1) {
    ASSERT_TRUE(DataFileReader::Instance().ReadOrganismInfo(file));
    simulation.Initialize(seed);
  }
  void LoadText(const std::string& text, unsigned seed = 1) { Load(folder.Write("data.txt", text), seed); }
  void LoadRecipe(const DataFileRecipe& recipe, unsigned seed = 1) { LoadText(recipe.Text(), seed); }

  TempFolder folder;
};

// The sizes are asserted first so that the indexing stays within both lists. The assertions in the
// loop stop at the first offspring that differs, since one shifted random draw would otherwise
// report nearly every one after it.
void ExpectSameOffspring(const OffspringList& actual, const OffspringList& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i].genotype, expected[i].genotype) << "offspring " << i;
    ASSERT_EQ(actual[i].crossover, expected[i].crossover) << "offspring " << i;
  }
}

TEST_F(SimulationTest, ExampleLoadsGeneTableAndParents) {
  Load(kExample);
  ASSERT_EQ(simulation.geneTable.size(), 3u);
  EXPECT_EQ(simulation.geneTable[0]->traitName, "Seed shape");
  EXPECT_EQ(simulation.geneTable[1]->traitName, "Seed color");
  EXPECT_EQ(simulation.geneTable[2]->traitName, "Flower color");
  ASSERT_NE(simulation.parent1, nullptr);
  ASSERT_NE(simulation.parent2, nullptr);
  EXPECT_EQ(simulation.parent1->name, "Pisum sativum");
  EXPECT_EQ(DataFileReader::Instance().scientificName, "Pisum sativum");
  for (const Organism* parent : {simulation.parent1.get(), simulation.parent2.get()}) {
    ASSERT_EQ(parent->chromosomes.size(), 2u);
    ASSERT_EQ(parent->chromosomes[0].genes.size(), 2u);
    ASSERT_EQ(parent->chromosomes[1].genes.size(), 1u);
    // These compare addresses, not contents: a parent's gene points at the table's own entry, so
    // the table has to stay in place as long as the parents are used.
    EXPECT_EQ(parent->chromosomes[0].genes[0].definition, simulation.geneTable[0].get());
    EXPECT_EQ(parent->chromosomes[0].genes[1].definition, simulation.geneTable[1].get());
    EXPECT_EQ(parent->chromosomes[1].genes[0].definition, simulation.geneTable[2].get());
  }
  // Parent 2 has y on strand 1 and Y on strand 2. The load keeps the strands as the file gives
  // them; putting the upper case first is left to the genotype text of the offspring.
  const Gene& color2 = simulation.parent2->chromosomes[0].genes[1];
  EXPECT_EQ(color2.strand1Allele, 'y');
  EXPECT_EQ(color2.strand2Allele, 'Y');
  EXPECT_TRUE(simulation.offspring.empty());
  // The counter is static, yet it reads 2 however many loads came earlier in the process, so a
  // load starts it again.
  EXPECT_EQ(OrganismFactory::organismsCreated, 2);
}

// The model breeds from the same parents and seed, so a draw added, dropped or moved in
// RunExperiment shifts the later ones and shows up as a mismatch. A change that alters the order
// of draws also alters what a given seed breeds.
TEST_F(SimulationTest, SeededBreedingFollowsTheRandSequence) {
  for (unsigned seed : {1u, 42u, 20261222u}) {
    Load(kExample, seed);
    const auto expected =
        ModelBreeding(ModelOf(*simulation.parent1), ModelOf(*simulation.parent2), seed, 500).offspring;
    ASSERT_TRUE(simulation.RunExperiment(500));
    ExpectSameOffspring(simulation.offspring, expected);
  }
}

// Eight genes on chromosomes of three, two and three, with a fractional chance of 37.5 percent and
// alleles mixed over the strands, make crossovers frequent enough to test the order of draws
// within and between chromosomes.
TEST_F(SimulationTest, HighCrossoverGenomeFollowsTheRandSequence) {
  DataFileRecipe recipe;
  for (char c : std::string("ABCDEFGH")) recipe.genes.push_back(SimpleGene(c, "37.5"));
  recipe.parent1 = {{"A b C", "a B c"}, {"D E", "d e"}, {"F g H", "f G h"}};
  recipe.parent2 = {{"a B C", "A b c"}, {"d e", "D E"}, {"F G h", "f g H"}};
  LoadRecipe(recipe, 77);
  const auto expected =
      ModelBreeding(ModelOf(*simulation.parent1), ModelOf(*simulation.parent2), 77, 300).offspring;
  ASSERT_TRUE(simulation.RunExperiment(300));
  ExpectSameOffspring(simulation.offspring, expected);
}

TEST_F(SimulationTest, SameSeedSameOffspring) {
  Load(kExample, 9);
  simulation.RunExperiment(200);
  // This has to be a copy, because the second load and run replace the simulation's offspring.
  const auto first = simulation.offspring;
  Load(kExample, 9);
  simulation.RunExperiment(200);
  ExpectSameOffspring(simulation.offspring, first);
  EXPECT_EQ(simulation.seed, 9u);
}

TEST_F(SimulationTest, InitializeWithoutSeedUsesTheTime) {
  ASSERT_TRUE(DataFileReader::Instance().ReadOrganismInfo(kExample));
  // The clock may tick over while Initialize runs, so the seed is checked against a reading on
  // each side and not against a single one.
  const auto before = static_cast<unsigned>(std::time(nullptr));
  simulation.Initialize();
  const auto after = static_cast<unsigned>(std::time(nullptr));
  EXPECT_GE(simulation.seed, before);
  EXPECT_LE(simulation.seed, after);
}

TEST_F(SimulationTest, BreedingOutcomes) {
  struct Case {
    const char* name;
    std::string chance;
    testing::StrandPair parent1;
    testing::StrandPair parent2;
    std::vector<std::string> allowedGenotypes;
    int crossoverAlways;  // 1: every flag set, 0: not checked
  };
  // In the third case a child may get a from parent 1 and A from parent 2; it must still read
  // "Aa", so "aA" is not among the allowed genotypes.
  const Case cases[] = {
      {"AA x aa gives Aa", "0", {"A", "A"}, {"a", "a"}, {"Aa"}, 0},
      {"Aa x aa gives Aa or aa", "0", {"A", "a"}, {"a", "a"}, {"Aa", "aa"}, 0},
      {"aA x Aa orders the upper case first", "0", {"a", "A"}, {"A", "a"}, {"AA", "Aa", "aa"}, 0},
      {"chance 100 always crosses over", "100", {"A", "a"}, {"a", "a"}, {"Aa", "aa"}, 1},
  };
  for (const auto& c : cases) {
    DataFileRecipe recipe;
    recipe.genes = {SimpleGene('A', c.chance)};
    recipe.parent1 = {c.parent1};
    recipe.parent2 = {c.parent2};
    LoadRecipe(recipe);
    ASSERT_TRUE(simulation.RunExperiment(400));
    std::set<std::string> seen;
    for (const auto& child : simulation.offspring) {
      seen.emplace(child.genotype);
      if (c.crossoverAlways == 1) {
        EXPECT_TRUE(child.crossover) << c.name;
      }
    }
    // Comparing whole sets checks both ways: no other genotype appears, and each allowed one does.
    // The rarest has a chance of one in four, so 400 offspring leave practically no room for one
    // to be missing.
    EXPECT_EQ(seen, std::set<std::string>(c.allowedGenotypes.begin(), c.allowedGenotypes.end())) << c.name;
  }
}

TEST_F(SimulationTest, GenotypeLayoutAcrossChromosomes) {
  DataFileRecipe recipe;
  recipe.genes = {SimpleGene('A'), SimpleGene('B'), SimpleGene('C')};
  recipe.parent1 = {{"A B", "a b"}, {"c", "C"}};
  recipe.parent2 = {{"a b", "A B"}, {"C", "c"}};
  LoadRecipe(recipe);
  ASSERT_TRUE(simulation.RunExperiment(50));
  for (const auto& child : simulation.offspring) {
    // Three pairs of letters and two spaces make 8, as in "Aa Bb Cc". Position 2 lies between
    // genes of one chromosome and position 5 between two chromosomes, and both hold the same
    // single space.
    ASSERT_EQ(child.genotype.size(), 8u);
    EXPECT_EQ(child.genotype[2], ' ');
    EXPECT_EQ(child.genotype[5], ' ');
    EXPECT_EQ(child.genotype.find('\0'), std::string_view::npos);
  }
}

TEST_F(SimulationTest, EachRunReplacesTheOffspring) {
  Load(kExample);
  ASSERT_TRUE(simulation.RunExperiment(5));
  EXPECT_EQ(simulation.offspring.size(), 5u);
  ASSERT_TRUE(simulation.RunExperiment(3));
  EXPECT_EQ(simulation.offspring.size(), 3u);
  // A count of zero or less is not an error: the run reports success and still clears the
  // offspring of the run before.
  ASSERT_TRUE(simulation.RunExperiment(0));
  EXPECT_TRUE(simulation.offspring.empty());
  ASSERT_TRUE(simulation.RunExperiment(-2));
  EXPECT_TRUE(simulation.offspring.empty());
}

TEST_F(SimulationTest, ParentsWithoutChromosomesGiveEmptyGenotypes) {
  DataFileRecipe recipe;
  recipe.genes = {SimpleGene('A', "100")};
  // The count of zero overrides the parents' sections in the file, so neither parent gets a
  // chromosome. The gene's chance of 100 percent then shows that no gene was crossed, since the
  // flag stays false.
  recipe.chromosomeCount = 0;
  recipe.parent1 = {{"A", "a"}};
  recipe.parent2 = {{"A", "a"}};
  LoadRecipe(recipe);
  ASSERT_TRUE(simulation.RunExperiment(10));
  for (const auto& child : simulation.offspring) {
    EXPECT_EQ(child.genotype, "");
    EXPECT_FALSE(child.crossover);
  }
}

TEST_F(SimulationTest, ExtraChromosomeOfParentTwoOnlyConsumesRolls) {
  DataFileRecipe recipe;
  recipe.genes = {SimpleGene('A'), SimpleGene('B', "100")};
  recipe.chromosomeCount = 2;
  recipe.parent1 = {{"A", "a"}};  // its second section is missing: parent 1 takes parent 2's first
  recipe.parent2 = {{"a", "A"}, {"B", "b"}};
  LoadRecipe(recipe, 5);
  ASSERT_EQ(simulation.parent1->chromosomes.size(), 2u);
  // Parent 1 carries "A" and parent 2's first section; parent 2 carries both of its own.
  ASSERT_EQ(simulation.parent2->chromosomes.size(), 2u);
  // The chromosome is removed after the load, since a file with a missing section fills it in.
  // Parent 1 may be the shorter one and breeding still runs; a parent 2 that is shorter is
  // refused, as ParentsThatCannotBeBredAreReported checks. The model must be built after this line
  // to see the same parents.
  simulation.parent1->chromosomes.pop_back();  // parent 1 now has one chromosome fewer
  const auto expected =
      ModelBreeding(ModelOf(*simulation.parent1), ModelOf(*simulation.parent2), 5, 200).offspring;
  ASSERT_TRUE(simulation.RunExperiment(200));
  ExpectSameOffspring(simulation.offspring, expected);
  for (const auto& child : simulation.offspring) {
    EXPECT_EQ(child.genotype.size(), 2u);
    EXPECT_FALSE(child.crossover);  // gene B always crosses over, but on parent 2's extra chromosome
  }
}

TEST_F(SimulationTest, GenomesBeyondFortyTwoGenes) {
  DataFileRecipe recipe;
  std::string strand1;
  std::string strand2;
  for (int i = 0; i < 16; ++i) {
    recipe.genes.push_back(SimpleGene(static_cast<char>('A' + i)));
    strand1 += std::string(i ? " " : "") + static_cast<char>('A' + i);
    strand2 += std::string(i ? " " : "") + static_cast<char>('a' + i);
  }
  recipe.parent1 = {{strand1, strand2}, {strand1, strand2}, {strand1, strand2}};
  recipe.parent2 = recipe.parent1;
  LoadRecipe(recipe);
  ASSERT_TRUE(simulation.RunExperiment(3));
  // 16 genes on each of 3 chromosomes make 48 pairs: 96 letters and 47 spaces, 143 in all, or 48 *
  // 3 - 1.
  EXPECT_EQ(simulation.offspring[0].genotype.size(), 48u * 3 - 1);
}

TEST_F(SimulationTest, NulAlleleEndsTheGenotype) {
  // A gene without a dominant symbol has NUL for it, and strand 1 "A," puts NUL at allele position 2.
  const std::string file = testing::Lines({"<CHROMOSOME_COUNT>",
                                           "1",
                                           "<GENE>",
                                           "<DOMINANT_SYMBOL>",
                                           "A",
                                           "<RECESSIVE_SYMBOL>",
                                           "a",
                                           "</GENE>",
                                           "<GENE>",
                                           "<RECESSIVE_SYMBOL>",
                                           "z",
                                           "</GENE>",
                                           "<PARENT>",
                                           "<CHROMOSOME>",
                                           "<STRAND1>",
                                           "A,",
                                           "<STRAND2>",
                                           "a z",
                                           "</CHROMOSOME>",
                                           "<PARENT>",
                                           "<CHROMOSOME>",
                                           "<STRAND1>",
                                           "a,",
                                           "<STRAND2>",
                                           "a z",
                                           "</CHROMOSOME>"});
  LoadText(file);
  ASSERT_EQ(simulation.parent1->chromosomes[0].genes.size(), 2u);
  ASSERT_TRUE(simulation.RunExperiment(100));
  std::set<std::size_t> lengths;
  for (const auto& child : simulation.offspring) {
    EXPECT_EQ(child.genotype.find('\0'), std::string::npos);
    lengths.insert(child.genotype.size());
  }
  // A child with z from both parents has the full five characters, such as "aa zz". When the
  // second pair begins with NUL, the text ends after the space at position 2 and is three long.
  EXPECT_TRUE(lengths.count(3) || lengths.count(5));
}

// A run of which only the tally is wanted breeds the same offspring, a block at a time: the same tally
// as a run that keeps them, for counts on both sides of a block's end (a block holds some hundred
// kilobytes of texts), the generator then where that run leaves it, and the parents' flags as it leaves
// them.
TEST_F(SimulationTest, ARunTalliedInBlocksCountsWhatAKeptRunCounts) {
  // Both lambdas flatten their subject into one string, so that a single comparison covers all of
  // its fields and a failure prints both sides.
  const auto tallied = [](const Tally& tally) {
    std::string text = std::to_string(tally.offspringCount) + " " + std::to_string(tally.crossoverTotal);
    for (const PositionTally& p : tally.positions) {
      text += " " + p.naming->traitName + ":" + std::to_string(p.homozygousDominant) + "/" +
              std::to_string(p.heterozygous) + "/" + std::to_string(p.homozygousRecessive);
    }
    return text;
  };
  const auto flags = [](const Organism& parent) {
    std::string text(1, parent.crossoverOccurred ? '1' : '0');
    for (const Chromosome& chromosome : parent.chromosomes) {
      text += chromosome.crossoverOccurred ? '1' : '0';
      for (const Gene& gene : chromosome.genes) text += gene.crossover ? '1' : '0';
    }
    return text;
  };
  // 48 genes on 3 chromosomes, each crossing over at 20 percent: texts of 143 bytes, 1833 to a block;
  // the example's are of 8 bytes, 32768 to a block.
  DataFileRecipe wide;
  std::string strand1;
  std::string strand2;
  for (int i = 0; i < 16; ++i) {
    wide.genes.push_back(SimpleGene(static_cast<char>('A' + i), "20"));
    strand1 += std::string(i ? " " : "") + static_cast<char>('A' + i);
    strand2 += std::string(i ? " " : "") + static_cast<char>('a' + i);
  }
  wide.parent1 = {{strand1, strand2}, {strand2, strand1}, {strand1, strand2}};
  wide.parent2 = wide.parent1;
  for (const std::string& file : {kExample, folder.Write("wide.txt", wide.Text())}) {
    // Both block sizes are what 262144 bytes hold: 1833 texts of 143 bytes take 262119, and 32768
    // of 8 bytes take it exactly. The counts lie just below, at and just above each limit, and
    // 70000 needs three blocks of the example's texts.
    for (const int count : {0, 1, 1832, 1833, 1834, 32767, 32768, 32769, 70000}) {
      SCOPED_TRACE(file + ", " + std::to_string(count) + " offspring");
      Load(file, 7);
      ASSERT_TRUE(simulation.RunExperiment(count));
      const std::string kept = tallied(TallyResults(simulation.geneTable, simulation.offspring));
      // The flags are read before the next run, which sets them again; the tallied half below
      // keeps the same order.
      const std::string keptFlags = flags(*simulation.parent1) + flags(*simulation.parent2);
      // Three more offspring show where the generator stands: they match those bred after the
      // tallied run only if both runs used up the same number of draws.
      ASSERT_TRUE(simulation.RunExperiment(3));
      const OffspringList keptNext = simulation.offspring;

      Load(file, 7);
      const std::optional<Tally> tally = simulation.RunTallied(count);
      ASSERT_TRUE(tally.has_value());
      EXPECT_EQ(tallied(*tally), kept);
      EXPECT_EQ(simulation.zygotes, count);
      EXPECT_EQ(flags(*simulation.parent1) + flags(*simulation.parent2), keptFlags);
      ASSERT_TRUE(simulation.RunExperiment(3));
      ExpectSameOffspring(simulation.offspring, keptNext);
    }
  }
}

// Where its offspring are read after the tally, a run keeps them: RunTallied refuses, breeding nothing.
TEST_F(SimulationTest, ARunTalliedInBlocksIsRefusedWhereTheOffspringAreRead) {
  for (const char* file : {"snapdragon_colour.txt", "yellow_mouse.txt", "white_eyed_drosophila.txt"}) {
    SCOPED_TRACE(file);
    Load(std::string(TOLVANE_EXAMPLES_DIR) + "/" + file);
    // This guards the premise: if an example file lost its modes, the refusal below would no
    // longer be tested for the reason meant.
    ASSERT_FALSE(simulation.Modes().tables.empty()) << "a file whose modes the run tabulates";
    EXPECT_FALSE(simulation.RunTallied(10).has_value());
    EXPECT_EQ(simulation.zygotes, 0);
  }
  Load(kExample);
  simulation.keepPhases = true;
  EXPECT_FALSE(simulation.RunTallied(10).has_value()) << "phases kept";
  // The flag lives in the shared simulation and must be set back for later tests; the checks
  // around it do not stop the test, so this line is reached even when one fails. The run that then
  // succeeds shows that the flag alone caused the refusal.
  simulation.keepPhases = false;
  EXPECT_TRUE(simulation.RunTallied(10).has_value());
}

TEST_F(SimulationTest, BreedingBeforeALoadBreedsNothing) {
  // An earlier test may have loaded parents, so the state before a load is made by hand.
  simulation.parent1.reset();
  simulation.parent2.reset();
  simulation.offspring.clear();
  EXPECT_EQ(simulation.Breedability(), BreedingStatus::NotLoaded);
  EXPECT_FALSE(simulation.RunExperiment(10));
  EXPECT_TRUE(simulation.offspring.empty());
}

TEST_F(SimulationTest, ParentsThatCannotBeBredAreReported) {
  struct Case {
    const char* name;
    std::vector<testing::StrandPair> parent2;
  };
  // Parent 1 has one chromosome with two genes. Parent 2 has no chromosome in the first case, and
  // in the second its first chromosome carries one gene, so there is no partner for B.
  const Case cases[] = {
      {"parent 2 lacks a chromosome", {}},
      {"parent 2's chromosome is shorter", {{"A", "a"}, {"C", "c"}}},
  };
  for (const auto& c : cases) {
    DataFileRecipe recipe;
    recipe.genes = {SimpleGene('A'), SimpleGene('B'), SimpleGene('C')};
    recipe.parent1 = {{"A B", "a b"}};
    recipe.parent2 = c.parent2;
    recipe.chromosomeCount = 1;
    // Parent 1's count must not run on into parent 2's section: give parent 1 exactly one.
    LoadRecipe(recipe);
    if (c.parent2.empty()) {
      ASSERT_EQ(simulation.parent2->chromosomes.size(), 0u) << c.name;
    }
    EXPECT_EQ(simulation.Breedability(), BreedingStatus::ParentsMismatch) << c.name;
    // This stand-alone offspring marks the list: a refused run must leave earlier results
    // untouched, whereas a run of zero offspring succeeds and empties them.
    simulation.offspring.push_back(Offspring{true, "Aa Bb"});
    EXPECT_FALSE(simulation.RunExperiment(10)) << c.name;
    ASSERT_EQ(simulation.offspring.size(), 1u) << c.name;
    EXPECT_EQ(simulation.offspring[0].genotype, "Aa Bb");
  }
}

// Nothing of the first load may remain: the table shrinks from three genes to one, the 20
// offspring are gone, and the counter of organisms reads 2 and not 4.
TEST_F(SimulationTest, SecondLoadStartsAfresh) {
  Load(kExample);
  simulation.RunExperiment(20);
  DataFileRecipe recipe;
  recipe.genus = "Mus";
  recipe.species = "musculus";
  recipe.genes = {SimpleGene('B')};
  recipe.parent1 = {{"B", "b"}};
  recipe.parent2 = {{"b", "b"}};
  LoadRecipe(recipe);
  ASSERT_EQ(simulation.geneTable.size(), 1u);
  EXPECT_EQ(simulation.geneTable[0]->traitName, "Trait B");
  ASSERT_NE(simulation.parent1, nullptr);
  ASSERT_NE(simulation.parent2, nullptr);
  EXPECT_EQ(simulation.parent1->name, "Mus musculus");
  EXPECT_EQ(simulation.parent2->chromosomes[0].genes[0].strand1Allele, 'b');
  EXPECT_TRUE(simulation.offspring.empty());
  EXPECT_EQ(OrganismFactory::organismsCreated, 2);
  EXPECT_EQ(simulation.Breedability(), BreedingStatus::Ready);
}

}  // namespace
}  // namespace tolvane
