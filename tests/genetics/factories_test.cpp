/*
 * Checks how strand text, gene records and parent sections become chromosomes, gene definitions
 * and organisms. The factories work on process-wide state, so a test first puts that in place: the
 * simulation's gene table, against which allele symbols are resolved, and the data file reader,
 * from which records are taken in order. Parsing strands needs just the table, while building an
 * organism also needs a loaded file and a known value of the organism counter, which decides whose
 * section is read. The scientific name is checked apart from all this, as a plain function of two
 * strings.
 */
#include "genetics/factories.h"

#include <gtest/gtest.h>

#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "support/data_file_builder.h"
#include "support/temp_file.h"

namespace tolvane {
namespace {

using testing::Lines;
using testing::SimpleGene;
using testing::TempFolder;

// Fills the simulation's gene table with the given definitions, as a load would.
void SetGeneTable(std::vector<GeneDefinition> definitions) {
  auto& simulation = Simulation::Instance();
  // A gene points at its definition in the table, so the parents go before clear() drops the
  // definitions.
  simulation.parent1.reset();
  simulation.parent2.reset();
  simulation.geneTable.clear();
  // Each definition gets its own heap object, so its address holds while the vector grows; the
  // tests compare these addresses.
  for (auto& d : definitions) simulation.geneTable.push_back(std::make_unique<GeneDefinition>(d));
}

// tableIndex is a position in the gene table, and the gene must point at that very entry, not at
// an equal copy.
struct ExpectedGene {
  int tableIndex;
  char strand1;
  char strand2;
};

struct ParseCase {
  const char* name;
  std::string strand1;
  std::string strand2;
  std::vector<ExpectedGene> genes;  // empty: no chromosome
};

// Strand 1 decides the gene and strand 2 adds the allele at the same position: for "b A" with "B
// a", 'b' finds entry 1 and takes 'B', then 'A' finds entry 0 and takes 'a'.
TEST(CreateChromosome, ResolvesStrandOneBySymbol) {
  SetGeneTable({{"Trait A", "Big", 'A', "small", 'a', 0}, {"Trait B", "Blue", 'B', "brown", 'b', 0}});
  // Symbols stand at positions 0, 2, 4 and so on, so n genes take 2n - 1 characters. "A  b" has a
  // space at position 2, where a symbol is due, and the whole chromosome is refused rather than
  // cut to its readable part.
  const ParseCase cases[] = {
      {"space separated", "A b", "a B", {{0, 'A', 'a'}, {1, 'b', 'B'}}},
      {"any separator", "A,b", "a-B", {{0, 'A', 'a'}, {1, 'b', 'B'}}},
      {"strand order decides", "b A", "B a", {{1, 'b', 'B'}, {0, 'A', 'a'}}},
      {"one allele", "a", "a", {{0, 'a', 'a'}}},
      {"repeated gene", "A A", "a a", {{0, 'A', 'a'}, {0, 'A', 'a'}}},
      {"strand 2 stored unchecked", "A", "Q", {{0, 'A', 'Q'}}},
      {"trailing separator", "A b ", "a B ", {}},
      {"no separators", "Ab", "aB", {}},
      {"doubled separator", "A  b", "a  B", {}},
      {"trailing dash", "A b-", "a B-", {}},
      {"unknown symbol", "A C", "a c", {}},
      {"empty strand 1", "", "", {}},
      {"strand 2 ends before an allele", "A b", "a", {}},
      {"strand 2 empty", "A", "", {}},
  };
  const auto& table = Simulation::Instance().geneTable;
  for (const auto& c : cases) {
    auto chromosome = ChromosomeFactory::Instance().CreateChromosome(c.strand1, c.strand2);
    if (c.genes.empty()) {
      EXPECT_EQ(chromosome, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(chromosome, nullptr) << c.name;
    ASSERT_EQ(chromosome->genes.size(), c.genes.size()) << c.name;
    EXPECT_FALSE(chromosome->crossoverOccurred);
    for (std::size_t i = 0; i < c.genes.size(); ++i) {
      const Gene& gene = chromosome->genes[i];
      EXPECT_EQ(gene.definition, table[c.genes[i].tableIndex].get()) << c.name;
      EXPECT_EQ(gene.strand1Allele, c.genes[i].strand1) << c.name;
      EXPECT_EQ(gene.strand2Allele, c.genes[i].strand2) << c.name;
      EXPECT_FALSE(gene.crossover);
    }
  }
}

// 'x' is the recessive symbol of the first entry and the dominant one of the second. Trying every
// dominant symbol before the recessive ones would give "Second".
TEST(CreateChromosome, SharedSymbolResolvesToTheEarliestEntry) {
  SetGeneTable({{"First", "Why", 'Y', "ex", 'x', 0}, {"Second", "Ex", 'x', "zed", 'z', 0}});
  auto chromosome = ChromosomeFactory::Instance().CreateChromosome("x", "x");
  ASSERT_NE(chromosome, nullptr);
  EXPECT_EQ(chromosome->genes[0].definition->traitName, "First");
}

class FactoriesFromFile : public ::testing::Test {
 protected:
  // A failed ASSERT returns from Load alone; the test body goes on after it.
  void Load(const std::string& text) {
    ASSERT_TRUE(DataFileReader::Instance().ReadOrganismInfo(folder.Write("data.txt", text)));
  }
  TempFolder folder;
};

// Absent fields come out as an empty name, a null symbol and a chance of 0. The second record
// breaks off after its trait, and gives null instead of a half-filled gene.
TEST_F(FactoriesFromFile, CreateGeneFillsWhatTheRecordLacks) {
  Load(Lines({"<GENE>", "<GENE_TRAIT>", "Fur color", "<RECESSIVE_SYMBOL>", "b", "</GENE>", "<GENE>",
              "<GENE_TRAIT>", "unfinished"}));
  auto gene = GeneFactory::Instance().CreateGene();
  ASSERT_NE(gene, nullptr);
  EXPECT_EQ(gene->traitName, "Fur color");
  EXPECT_EQ(gene->dominantName, "");
  EXPECT_EQ(gene->dominantSymbol, '\0');
  EXPECT_EQ(gene->recessiveSymbol, 'b');
  EXPECT_EQ(gene->crossoverChance, 0.0);
  EXPECT_EQ(GeneFactory::Instance().CreateGene(), nullptr);
}

TEST_F(FactoriesFromFile, CreateOrganismReadsParentOneThenParentTwo) {
  testing::DataFileRecipe recipe;
  recipe.genus = "Pisum";
  recipe.species = "sativum";
  recipe.genes = {SimpleGene('A'), SimpleGene('B')};
  recipe.parent1 = {{"A", "a"}, {"B", "b"}};
  recipe.parent2 = {{"a", "a"}, {"b", "B"}};
  Load(recipe.Text());
  SetGeneTable({{"Trait A", "Big", 'A', "small", 'a', 0}, {"Trait B", "Blue", 'B', "brown", 'b', 0}});
  // The counter is static and outlives each test. At 0 the next organism is parent one, at 1
  // parent two.
  OrganismFactory::organismsCreated = 0;
  auto first = OrganismFactory::Instance().CreateOrganism();
  auto second = OrganismFactory::Instance().CreateOrganism();
  EXPECT_EQ(OrganismFactory::organismsCreated, 2);
  EXPECT_EQ(first->name, "Pisum sativum");
  EXPECT_EQ(DataFileReader::Instance().scientificName, "Pisum sativum");
  ASSERT_EQ(first->chromosomes.size(), 2u);
  ASSERT_EQ(second->chromosomes.size(), 2u);
  EXPECT_EQ(first->chromosomes[1].genes[0].strand2Allele, 'b');
  EXPECT_EQ(second->chromosomes[0].genes[0].strand1Allele, 'a');
  EXPECT_EQ(second->chromosomes[1].genes[0].strand2Allele, 'B');
}

TEST_F(FactoriesFromFile, ChromosomesThatCannotBeReadOrParsedAreLeftOut) {
  // Filled once for all cases, so a Load must leave the table as it is.
  SetGeneTable({{"Trait A", "Big", 'A', "small", 'a', 0}});
  struct Case {
    const char* name;
    std::string file;
    int organismsBefore;
    std::vector<char> strand1Alleles;  // first allele of each chromosome built
  };
  const std::string header = Lines({"<CHROMOSOME_COUNT>", "3"});
  auto section = [](const char* s1, const char* s2) {
    return Lines({"<CHROMOSOME>", "<STRAND1>", s1, "<STRAND2>", s2, "</CHROMOSOME>"});
  };
  // The header declares three chromosomes. In the first case "Z" matches no gene, so the middle
  // section is dropped and the third still read, leaving 'A' and 'a'. With a counter of 1, the
  // first parent's section has to be passed over. The huge count is the largest int, so building
  // must end with the sections, not with the count.
  const Case cases[] = {
      {"unparsable middle chromosome",
       header + "<PARENT>\n" + section("A", "a") + section("Z", "z") + section("a", "A"),
       0,
       {'A', 'a'}},
      {"fewer sections than the count", header + "<PARENT>\n" + section("A", "a"), 0, {'A'}},
      {"last end tag without line end",
       header + "<PARENT>\n" + section("A", "a") + "<PARENT>\n" + section("a", "a") +
           "<CHROMOSOME>\n<STRAND1>\nA\n<STRAND2>\na\n</CHROMOSOME>",
       1,
       {'a', 'A'}},
      // A read that fails inside a section is not repeated: no copies of that chromosome.
      {"section cut short is built once",
       header + "<PARENT>\n" + Lines({"<CHROMOSOME>", "<STRAND1>", "A", "<STRAND2>", "a"}),
       0,
       {'A'}},
      {"count of zero", Lines({"<CHROMOSOME_COUNT>", "0", "<PARENT>"}) + section("A", "a"), 0, {}},
      {"negative count", Lines({"<CHROMOSOME_COUNT>", "-4", "<PARENT>"}) + section("A", "a"), 0, {}},
      {"huge count", Lines({"<CHROMOSOME_COUNT>", "2147483647", "<PARENT>"}) + section("A", "a"), 0, {'A'}},
  };
  for (const auto& c : cases) {
    Load(c.file);
    OrganismFactory::organismsCreated = c.organismsBefore;
    auto organism = OrganismFactory::Instance().CreateOrganism();
    // An organism counts even when no chromosome could be built; otherwise the next call would
    // read the same parent again.
    EXPECT_EQ(OrganismFactory::organismsCreated, c.organismsBefore + 1) << c.name;
    ASSERT_EQ(organism->chromosomes.size(), c.strand1Alleles.size()) << c.name;
    for (std::size_t i = 0; i < c.strand1Alleles.size(); ++i) {
      EXPECT_EQ(organism->chromosomes[i].genes[0].strand1Allele, c.strand1Alleles[i]) << c.name;
    }
  }
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// The cut leaves 63 characters: 40 of the genus, the space and 22 of the species. Two empty names
// still give the space.
TEST(ScientificName, GenusAndSpeciesWithOneSpaceCutToTheField) {
  EXPECT_EQ(ScientificName("Pisum", "sativum"), "Pisum sativum");
  EXPECT_EQ(ScientificName("", ""), " ");
  EXPECT_EQ(ScientificName(std::string(40, 'g'), std::string(40, 's')),
            std::string(40, 'g') + ' ' + std::string(22, 's'));
}

}  // namespace
}  // namespace tolvane
