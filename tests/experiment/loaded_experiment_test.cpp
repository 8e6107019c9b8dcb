/*
 * Checks the summary that SummarizeLoad builds from a data file reader and a simulation. DataFile
 * makes the text of a small data file, the reader takes it in, the simulation is initialized after
 * that, and the summary is compared with the expected names and listings. The reader and
 * simulation are shared instances, so each test loads its own data and initializes again before it
 * summarizes.
 */
#include "experiment/loaded_experiment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_file_reader.h"
#include "experiment/simulation.h"

namespace tolvane {
namespace {

using ::testing::ElementsAre;
using ::testing::Eq;
using ::testing::IsEmpty;

// A one-gene data file with the given names and parents' strands.
std::string DataFile(const std::string& genus, const std::string& commonName, const std::string& parent1,
                     const std::string& parent2) {
  // Splits the pair into its first character and the rest: "Ss" gives S on strand 1 and s on
  // strand 2. An empty string would make substr(1) throw.
  const auto parent = [](const std::string& strands) {
    return "<PARENT>\n<CHROMOSOME>\n<STRAND1>\n" + strands.substr(0, 1) + "\n<STRAND2>\n" +
           strands.substr(1) + "\n</CHROMOSOME>\n";
  };
  return "<GENUS>\n" + genus + "\n<SPECIES>\nsativum\n<COMMON_NAME>\n" + commonName +
         "\n<CHROMOSOME_COUNT>\n1\n<GENE>\n<GENE_TRAIT>\nSeed shape\n<DOMINANT_ALLELE>\nSmooth\n"
         "<DOMINANT_SYMBOL>\nS\n<RECESSIVE_ALLELE>\nWrinkled\n<RECESSIVE_SYMBOL>\ns\n"
         "<CROSSOVER_CHANCE>\n0.25\n</GENE>\n" +
         parent(parent1) + parent(parent2);
}

struct LoadCase {
  const char* name;
  std::string genus;
  std::string commonName;
  std::string parent1;
  std::string parent2;
  LoadedExperiment expected;
};

// Both cases share this block because DataFile writes the same gene whatever the parents carry.
// The leading spaces are part of the expected text.
const LineBlock kGenes{"Chromosome 1", "    Trait Name: Seed shape", "        Dominant Name: Smooth (S)",
                       "        Recessive Name: Wrinkled (s)", "        Chance of crossover: 0.25"};

TEST(SummarizeLoad, GivesTheShownNamesAndTheThreeListings) {
  const std::vector<LoadCase> cases{
      {"hybrid and recessive parents",
       "Pisum",
       "Garden pea",
       "Ss",
       "ss",
       {"Pisum sativum",
        "Garden pea",
        1,
        kGenes,
        {"Ss - Heterozygous Dominant - Seed shape = Smooth"},
        {"ss - Homozygous Recessive - Seed shape = Wrinkled"}}},
      {"Latin-1 names are shown in UTF-8",
       "P\xE9sum",
       "Erbse gr\xFCn",
       "SS",
       "sS",
       {"P\xC3\xA9sum sativum",
        "Erbse gr\xC3\xBCn",
        1,
        kGenes,
        {"SS - Homozygous Dominant - Seed shape = Smooth"},
        {"Ss - Heterozygous Dominant - Seed shape = Smooth"}}},
  };
  // In the second case, parent 2 is given as "sS" but listed as "Ss", so the dominant symbol comes
  // first whichever strand holds it. The single byte E9 in its genus must come out as the two
  // bytes C3 A9.
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    DataFileReader& reader = DataFileReader::Instance();
    ASSERT_TRUE(reader.ReadOrganismInfo("case.txt", DataFile(c.genus, c.commonName, c.parent1, c.parent2)));
    Simulation& simulation = Simulation::Instance();
    simulation.Initialize(1u);
    const LoadedExperiment loaded = SummarizeLoad(reader, simulation);
    EXPECT_EQ(loaded.scientificName, c.expected.scientificName);
    EXPECT_EQ(loaded.commonName, c.expected.commonName);
    EXPECT_EQ(loaded.chromosomeCount, c.expected.chromosomeCount);
    EXPECT_EQ(loaded.geneListing, c.expected.geneListing);
    EXPECT_EQ(loaded.parent1Listing, c.expected.parent1Listing);
    EXPECT_EQ(loaded.parent2Listing, c.expected.parent2Listing);
  }
}

TEST(SummarizeLoad, AParentTheSimulationLacksListsNoLines) {
  DataFileReader& reader = DataFileReader::Instance();
  ASSERT_TRUE(reader.ReadOrganismInfo("case.txt", DataFile("Pisum", "Garden pea", "Ss", "ss")));
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(1u);
  simulation.offspring.clear();
  simulation.parent2.reset();
  LoadedExperiment loaded = SummarizeLoad(reader, simulation);
  // A matcher made from the text (Eq), as every test library the suite is built with can.
  EXPECT_THAT(loaded.parent1Listing, ElementsAre(Eq("Ss - Heterozygous Dominant - Seed shape = Smooth")));
  EXPECT_THAT(loaded.parent2Listing, IsEmpty());

  // The gene listing goes empty along with parent 1, while the scientific name does not depend on
  // either parent being present.
  simulation.parent1.reset();
  loaded = SummarizeLoad(reader, simulation);
  EXPECT_THAT(loaded.geneListing, IsEmpty());
  EXPECT_THAT(loaded.parent1Listing, IsEmpty());
  EXPECT_EQ(loaded.scientificName, "Pisum sativum");
}

}  // namespace
}  // namespace tolvane
