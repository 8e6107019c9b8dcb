// Breeding across generations: each cross's data file written from the run before it, read back as the
// same organisms, and bred to the ratios of classical genetics.
#include <boost/math/distributions/chi_squared.hpp>
#include <cctype>
#include <cstddef>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/data_file_check.h"
#include "data/data_file_reader.h"
#include "experiment/next_cross.h"
#include "experiment/simulation.h"
#include "genetics/factories.h"
#include "results/organism_listing.h"
#include "support/data_file_builder.h"
#include "support/results_test_support.h"
#include "support/temp_file.h"

namespace tolvane {
namespace {

using testing::DataFileRecipe;
using testing::SimpleGene;
using testing::TempFolder;

// Loads `file` into the process's reader and simulation with `seed` and breeds `count` offspring,
// keeping their strands.
void LoadAndBreed(const std::string& file, unsigned seed, int count) {
  // The reader and simulation keep this run after the return. WriteCross takes its parents and
  // header from them, so it has to follow the run it crosses and precede the next load.
  ASSERT_TRUE(DataFileReader::Instance().ReadOrganismInfo(file)) << file;
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(seed);
  // Stays set on the shared simulation until a fixture's TearDown clears it.
  simulation.keepPhases = true;
  ASSERT_TRUE(simulation.RunExperiment(count));
}

// Writes the cross `choice` ("I,J") of the latest run to `file`.
void WriteCross(const std::string& choice, const std::string& file) {
  const Simulation& simulation = Simulation::Instance();
  const Outcome<CrossChoice> parsed = ParseCross(choice, simulation.offspring.size());
  ASSERT_TRUE(parsed) << parsed.reason();
  const DataFileWriteOutcome outcome =
      WriteNextCross(simulation, DataFileReader::Instance(), parsed->parent1, parsed->parent2, file);
  ASSERT_EQ(outcome.result, DataFileWriteResult::kWritten)
      << choice << (outcome.problems.empty() ? "" : ": " + outcome.problems[0]);

  // The writer adds no mistake of its own: every error or warning the check finds in the new file, it
  // found in the file the run was loaded from, so a well-formed file begets well-formed ones.
  std::set<std::string> inherited;
  // The snapshot is the text of the file loaded last, so this comparison holds just as long as the
  // new file has not gone through the process's reader. Codes are compared as a set: a code
  // already present in the source may occur more often in the new file.
  for (const Finding& finding : CheckDataFile(DataFileReader::Instance().snapshot)) {
    if (finding.severity != Severity::Note) inherited.insert(finding.code);
  }
  for (const Finding& finding : CheckDataFile(TempFolder::Read(file))) {
    if (finding.severity != Severity::Note) {
      EXPECT_EQ(inherited.count(finding.code), 1u) << choice << ": " << FindingLine(file, finding);
    }
  }
}

// Writes an organism as text such as "[0Aa 1bB ][0aa ]": a bracket per chromosome, and in it each
// gene's table index with its two alleles. Organisms of two separately loaded tables can be
// compared this way, though their definition pointers differ.
std::string Strands(const Organism& organism, const GeneTable& table) {
  std::string text;
  for (const Chromosome& chromosome : organism.chromosomes) {
    text += '[';
    for (const Gene& gene : chromosome.genes) {
      // A definition that is not in the table ends the search at table.size(), an index no real
      // gene has, so it shows up as a difference.
      std::size_t index = 0;
      while (index < table.size() && table[index].get() != gene.definition) ++index;
      text += std::to_string(index) + gene.strand1Allele + gene.strand2Allele + ' ';
    }
    text += ']';
  }
  return text;
}

// ---- The round trip: offspring -> written file -> loaded organism.

struct RandomFounders {
  explicit RandomFounders(unsigned seed) : random(seed) {
    // Chances such as 33.3 and 0.1 have no exact binary form; they test that a written chance
    // reads back as the very same value.
    static const char* const kChances[] = {"0", "2.5", "10", "33.3", "50", "100", "0.1"};
    // Two to seven genes, with the symbols 'A' to at most 'G'.
    const std::size_t genes = 2 + Pick(6);
    for (std::size_t g = 0; g < genes; ++g) {
      recipe.genes.push_back(SimpleGene(static_cast<char>('A' + g), kChances[Pick(std::size(kChances))]));
    }
    recipe.genus = "Genus" + std::to_string(Pick(100));
    recipe.species = "species " + std::to_string(seed);
    recipe.commonName = "Common name " + std::to_string(seed % 7);
    const std::size_t chromosomes = 1 + Pick(4);
    for (std::size_t b = 0; b < chromosomes; ++b) {
      const std::size_t length = 1 + Pick(4);
      std::vector<char> symbols;
      // Drawn with replacement: a gene may stand twice on a chromosome, on several chromosomes or
      // on none.
      for (std::size_t i = 0; i < length; ++i) symbols.push_back(static_cast<char>('A' + Pick(genes)));
      // All four strands take the same symbols and differ in case alone, so both parents carry the
      // same gene at each position, as breeding them needs. The braces also fix the order of the
      // draws, left to right.
      recipe.parent1.push_back({Strand(symbols), Strand(symbols)});
      recipe.parent2.push_back({Strand(symbols), Strand(symbols)});
    }
  }

  // n must be at least 1; with 0, n - 1 would wrap round to the largest size.
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }
  // The genes' alleles, each upper or lower case at random.
  std::string Strand(const std::vector<char>& symbols) {
    std::string strand;
    for (const char symbol : symbols) {
      if (!strand.empty()) strand += ' ';
      // Setting bit 0x20 makes an ASCII capital lower case: 'A' is 0x41, 'a' is 0x61.
      strand += Pick(2) == 0 ? symbol : static_cast<char>(symbol | 0x20);
    }
    return strand;
  }
  // The first parent draws from 0 to 3, the second from 0 to 4, so the tester comes up for the
  // second parent alone. Draws 2 and 3 both fall to the default, which makes an offspring as
  // likely as p1 and p2 together for the first parent.
  std::string Choice(bool second, std::size_t offspring) {
    switch (Pick(second ? 5 : 4)) {
      case 0:
        return "p1";
      case 1:
        return "p2";
      case 4:
        return "tester";
      default:
        // Offspring are numbered from 1 in a cross.
        return std::to_string(1 + Pick(offspring));
    }
  }

  std::mt19937 random;
  DataFileRecipe recipe;
};

class RoundTrip : public ::testing::TestWithParam<unsigned> {
 protected:
  // The simulation is shared by the whole process, so the setting would otherwise carry over into
  // later tests.
  void TearDown() override { Simulation::Instance().keepPhases = false; }
  TempFolder folder;
};

// Breeds 12 offspring of random founders and resolves one random choice twice: in memory through
// ChooseParents, and through a written file that is loaded again. Both ways must give the same
// organisms.
TEST_P(RoundTrip, WrittenParentsLoadAsTheChosenOnesWithTheSameTableAndHeader) {
  RandomFounders founders(GetParam());
  const std::string source = folder.Write("source.txt", founders.recipe.Text());
  LoadAndBreed(source, GetParam(), 12);
  const Simulation& simulation = Simulation::Instance();
  const DataFileReader& process = DataFileReader::Instance();

  const std::string choice = founders.Choice(false, 12) + "," + founders.Choice(true, 12);
  SCOPED_TRACE(choice);
  const Outcome<CrossChoice> parsed = ParseCross(choice, 12);
  ASSERT_TRUE(parsed) << parsed.reason();
  const Outcome<NextCross> chosen = ChooseParents(simulation, parsed->parent1, parsed->parent2);
  ASSERT_TRUE(chosen) << chosen.reason();
  const std::string next = (folder.path() / "next.txt").string();
  WriteCross(choice, next);

  // A reader of its own, so that the process's reader still holds the source's header to compare
  // with.
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(next));
  const LoadedOrganisms loaded = LoadOrganisms(reader);
  EXPECT_EQ(reader.genus, process.genus);
  EXPECT_EQ(reader.species, process.species);
  EXPECT_EQ(reader.commonName, process.commonName);
  EXPECT_EQ(reader.numChromosomes, static_cast<int>(chosen->parent1->chromosomes.size()));
  // Has to stop the test on a mismatch, since the loop indexes both tables with one counter.
  ASSERT_EQ(loaded.geneTable.size(), simulation.geneTable.size());
  for (std::size_t g = 0; g < loaded.geneTable.size(); ++g) {
    const GeneDefinition& back = *loaded.geneTable[g];
    const GeneDefinition& first = *simulation.geneTable[g];
    EXPECT_EQ(back.traitName, first.traitName);
    EXPECT_EQ(back.dominantName, first.dominantName);
    EXPECT_EQ(back.recessiveName, first.recessiveName);
    EXPECT_EQ(back.dominantSymbol, first.dominantSymbol);
    EXPECT_EQ(back.recessiveSymbol, first.recessiveSymbol);
    EXPECT_EQ(back.crossoverChance, first.crossoverChance);
  }
  ASSERT_TRUE(loaded.parent1 && loaded.parent2);
  // Each organism is written against its own table; with the other one, no definition pointer
  // would be found.
  EXPECT_EQ(Strands(*loaded.parent1, loaded.geneTable), Strands(*chosen->parent1, simulation.geneTable));
  EXPECT_EQ(Strands(*loaded.parent2, loaded.geneTable), Strands(*chosen->parent2, simulation.geneTable));
  EXPECT_EQ(testing::GeneListingLines(*loaded.parent1), testing::GeneListingLines(*chosen->parent1));
  EXPECT_EQ(testing::GenotypeListingLines(*loaded.parent1), testing::GenotypeListingLines(*chosen->parent1));
  EXPECT_EQ(testing::GenotypeListingLines(*loaded.parent2), testing::GenotypeListingLines(*chosen->parent2));
}

// Seeds 0 to 49, the end of the range being excluded. A seed sets both the founders and the
// breeding.
INSTANTIATE_TEST_SUITE_P(RandomShapes, RoundTrip, ::testing::Range(0u, 50u));

// ---- Ratios over generations, on fixed seeds.

// An offspring's phenotype: at every gene position of its genotype, D when either allele is upper case
// (the dominant symbol of every gene here), else R.
std::string Phenotype(std::string_view genotype) {
  std::string phenotype;
  // A step of 3 covers two allele letters and the separator after them: "Aa bb" is read at 0 and 3
  // and gives "DR".
  for (std::size_t at = 0; at < genotype.size(); at += 3) {
    const bool dominant = std::isupper(static_cast<unsigned char>(genotype[at])) != 0 ||
                          std::isupper(static_cast<unsigned char>(genotype[at + 1])) != 0;
    phenotype += dominant ? 'D' : 'R';
  }
  return phenotype;
}

// The chance of each phenotype under the breeding model, for parents whose dominant symbols are upper
// case: each parent's gamete takes, per chromosome, one strand at even odds, and each gene's allele comes
// from the other strand where the gene crosses over (its own chance, independently).
std::map<std::string, double> ModelPhenotypes(const Organism& parent1, const Organism& parent2) {
  // Gametes of one chromosome: allele patterns with their chances.
  auto gametes = [](const Chromosome& chromosome) {
    std::map<std::string, double> out;
    const std::size_t n = chromosome.genes.size();
    // Each number from 0 to 2^n - 1 is one pattern of crossovers, bit i set when gene i crosses.
    // For chances of 20 and 10 percent, pattern 01 has 0.2 * 0.9 = 0.18 and pattern 10 has 0.8 *
    // 0.1 = 0.08.
    for (unsigned crosses = 0; crosses < (1u << n); ++crosses) {
      double chance = 1;
      for (std::size_t i = 0; i < n; ++i) {
        const double p = chromosome.genes[i].definition->crossoverChance / 100.0;
        chance *= (crosses >> i & 1u) != 0 ? p : 1 - p;
      }
      for (const bool strand1 : {true, false}) {
        std::string alleles;
        for (std::size_t i = 0; i < n; ++i) {
          const Gene& gene = chromosome.genes[i];
          // The inequality acts as an exclusive or: strand 1's allele is taken when the gamete
          // starts on strand 1 and the gene does not cross, or starts on strand 2 and it does.
          alleles += strand1 != ((crosses >> i & 1u) != 0) ? gene.strand1Allele : gene.strand2Allele;
        }
        // Adds up, because different patterns can give the same alleles: with "A" on both strands,
        // everything gathers in one entry of chance 1.
        out[alleles] += chance / 2;
      }
    }
    return out;
  };
  // The empty phenotype with chance 1 is the neutral start; each chromosome then lengthens every
  // phenotype by its own genes.
  std::map<std::string, double> phenotypes = {{"", 1.0}};
  // Chromosomes are paired by index and genes by position, so the parents must match in both. The
  // letters follow that order too, and must agree with those Phenotype reads from a genotype.
  for (std::size_t b = 0; b < parent1.chromosomes.size(); ++b) {
    std::map<std::string, double> next;
    for (const auto& [from1, chance1] : gametes(parent1.chromosomes[b])) {
      for (const auto& [from2, chance2] : gametes(parent2.chromosomes[b])) {
        std::string classes;
        for (std::size_t i = 0; i < from1.size(); ++i) {
          classes += std::isupper(static_cast<unsigned char>(from1[i])) != 0 ||
                             std::isupper(static_cast<unsigned char>(from2[i])) != 0
                         ? 'D'
                         : 'R';
        }
        // Chromosomes are inherited independently, so chances multiply. For Aa x Aa, three of the
        // four gamete pairs of 0.25 give 'D', which makes 0.75.
        for (const auto& [before, chance] : phenotypes) next[before + classes] += chance * chance1 * chance2;
      }
    }
    phenotypes = std::move(next);
  }
  return phenotypes;
}

struct GenerationCase {
  const char* name;
  DataFileRecipe founders;              // empty genes: the garden pea example
  std::vector<const char*> crosses;     // each written from a run of 10 of the generation before
  std::map<std::string, double> ratio;  // the textbook's; empty: the model's only
};

class Generations : public ::testing::TestWithParam<GenerationCase> {
 protected:
  void TearDown() override { Simulation::Instance().keepPhases = false; }
  TempFolder folder;
};

// Each strand pair is one chromosome: {{"A", "A"}, {"B", "B"}} sets the genes on two, so they
// assort independently, while {{"A B", "A B"}} links them on one.
DataFileRecipe Founders(std::vector<testing::GeneRecipe> genes, std::vector<testing::StrandPair> parent1,
                        std::vector<testing::StrandPair> parent2) {
  DataFileRecipe recipe;
  recipe.genes = std::move(genes);
  recipe.parent1 = std::move(parent1);
  recipe.parent2 = std::move(parent2);
  return recipe;
}

// Breeds and writes each cross in turn, then raises a large generation from the last file. The
// textbook's ratio is held against the model, and the counts against the model, so a case without
// a ratio still has its counts tested.
TEST_P(Generations, TheLastCrossBreedsToItsRatio) {
  const GenerationCase& c = GetParam();
  std::string file = c.founders.genes.empty() ? std::string(TOLVANE_EXAMPLES_DIR "/garden_pea.txt")
                                              : folder.Write("founders.txt", c.founders.Text());
  unsigned seed = 100;
  for (const char* cross : c.crosses) {
    // Ten offspring, so a cross can name 1 to 10. Each run takes the next seed: with two crosses,
    // 100 and 101, leaving 102 for the final generation.
    LoadAndBreed(file, seed++, 10);
    // The seed has already moved on, so the first cross goes to generation101.txt. Each generation
    // gets a new name and leaves its source file intact.
    file = (folder.path() / ("generation" + std::to_string(seed) + ".txt")).string();
    WriteCross(cross, file);
  }

  // Well-formed founders, so every generation's file is well-formed too.
  const FindingCounts found = CountFindings(CheckDataFile(TempFolder::Read(file)));
  EXPECT_EQ(found.errors, 0) << file;
  EXPECT_EQ(found.warnings, 0) << file;

  // Large enough that a class of 1/16 still expects 1000 offspring.
  constexpr int kOffspring = 16000;
  LoadAndBreed(file, seed, kOffspring);
  const Simulation& simulation = Simulation::Instance();
  // Taken from the parents just loaded, so it must come after the final run, not before.
  const std::map<std::string, double> model = ModelPhenotypes(*simulation.parent1, *simulation.parent2);
  for (const auto& [phenotype, share] : c.ratio) {
    // A phenotype the model lacks counts as chance 0 and fails against its share, instead of
    // making at() throw.
    EXPECT_NEAR(model.count(phenotype) != 0 ? model.at(phenotype) : 0.0, share, 1e-12) << phenotype;
  }

  std::map<std::string, int> counts;
  for (const OffspringView child : simulation.offspring) ++counts[Phenotype(child.genotype)];
  double statistic = 0;
  int classes = 0;
  for (const auto& [phenotype, share] : model) {
    // Patterns that need a crossover of chance 0 are in the model with a share of 0. They would
    // divide by zero below, and must not add a degree of freedom.
    if (share == 0) continue;
    const double expected = share * kOffspring;
    // A class that nobody showed still counts: with 0 seen, it adds its whole expected number to
    // the statistic.
    const double seen = counts.count(phenotype) != 0 ? counts.at(phenotype) : 0;
    statistic += (seen - expected) * (seen - expected) / expected;
    ++classes;
  }
  // The sum runs over the model's classes, so an offspring of an impossible phenotype would go
  // unnoticed there; this loop catches it.
  for (const auto& [phenotype, count] : counts) {
    EXPECT_GT(model.count(phenotype) != 0 ? model.at(phenotype) : 0.0, 0.0) << phenotype << " " << count;
  }
  // One class leaves no degree of freedom to test, as in the backcross to the dominant parent,
  // where all are "DD". There the loop above does the checking.
  if (classes > 1) {
    const boost::math::chi_squared distribution(classes - 1);
    // The complement gives the upper tail, the chance of a statistic at least this large if the
    // model holds. Over four classes, thus 3 degrees of freedom, the limit of 0.001 lies near
    // 16.3. The seeds are fixed, so a passing case does not fail by chance on a later run.
    EXPECT_GT(boost::math::cdf(boost::math::complement(distribution, statistic)), 0.001)
        << "chi-square " << statistic << " over " << classes << " classes";
  }
}

using testing::GeneRecipe;
using testing::StrandPair;
const std::vector<GeneRecipe> kTwoGenes = {SimpleGene('a'), SimpleGene('b')};
// Chances in percent, the 0.2 and 0.1 of the sum below.
const std::vector<GeneRecipe> kLinked = {SimpleGene('a', "20"), SimpleGene('b', "10")};
// Coupling A B / a b: a recombinant when exactly one of the two genes crosses over,
// 0.2 * 0.9 + 0.1 * 0.8 = 0.26 of the offspring.
constexpr double kRecombinant = 0.2 * 0.9 + 0.1 * 0.8;

// The founders spelled out here are pure for opposite alleles, so their offspring all have the
// same genotype and the number a first cross names does not affect its ratio. For the linked
// genes, 1 - 0.26 splits into 0.37 each for "DD" and "RR", and 0.26 into 0.13 each for "DR" and
// "RD": 5920 and 2080 expected of 16000.
INSTANTIATE_TEST_SUITE_P(
    Crosses, Generations,
    ::testing::Values(
        GenerationCase{"ExampleF1xF1", {}, {"1,2"}, {}},
        GenerationCase{"DihybridF2",
                       Founders(kTwoGenes, {{"A", "A"}, {"B", "B"}}, {{"a", "a"}, {"b", "b"}}),
                       {"1,2"},
                       {{"DD", 9 / 16.0}, {"DR", 3 / 16.0}, {"RD", 3 / 16.0}, {"RR", 1 / 16.0}}},
        GenerationCase{"MonohybridTestCross",
                       Founders({SimpleGene('a')}, {{"A", "A"}}, {{"a", "a"}}),
                       {"3,tester"},
                       {{"D", 0.5}, {"R", 0.5}}},
        GenerationCase{"DihybridTestCross",
                       Founders(kTwoGenes, {{"A", "A"}, {"B", "B"}}, {{"a", "a"}, {"b", "b"}}),
                       {"5,tester"},
                       {{"DD", 0.25}, {"DR", 0.25}, {"RD", 0.25}, {"RR", 0.25}}},
        GenerationCase{"BackcrossToTheDominantParent",
                       Founders(kTwoGenes, {{"A", "A"}, {"B", "B"}}, {{"a", "a"}, {"b", "b"}}),
                       {"2,p1"},
                       {{"DD", 1.0}}},
        GenerationCase{"BackcrossToTheRecessiveParent",
                       Founders(kTwoGenes, {{"A", "A"}, {"B", "B"}}, {{"a", "a"}, {"b", "b"}}),
                       {"4,p2"},
                       {{"DD", 0.25}, {"DR", 0.25}, {"RD", 0.25}, {"RR", 0.25}}},
        GenerationCase{"F3OfAnF2Heterozygote",  // F1 x F1, then an F2 offspring crossed with itself
                       Founders({SimpleGene('a')}, {{"A", "A"}}, {{"a", "a"}}),
                       {"1,2", "p1,p1"},
                       {{"D", 0.75}, {"R", 0.25}}},
        GenerationCase{"LinkedGenesTestCross",
                       Founders(kLinked, {{"A B", "A B"}}, {{"a b", "a b"}}),
                       {"1,tester"},
                       {{"DD", (1 - kRecombinant) / 2},
                        {"RR", (1 - kRecombinant) / 2},
                        {"DR", kRecombinant / 2},
                        {"RD", kRecombinant / 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvane
