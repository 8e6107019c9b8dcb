// A data file whose last gene records never close. The first of them fails to read, stays the reader's
// next record, and would fail again for every further "<GENE>" line: loading stops asking, so such a
// file loads in a few passes instead of one pass per line (see the loading benchmarks), and what it
// loads is the same.
#include <gtest/gtest.h>

#include "data/data_file_reader.h"
#include "experiment/simulation.h"

namespace tolvane {
namespace {

const std::string kFixture = std::string(TOLVANE_FIXTURES_DIR) + "/fuzz_many_unclosed_genes.txt";

TEST(UnclosedGeneRecords, TheClosedRecordsLoadAndTheParentsBreed) {
  DataFileReader& reader = DataFileReader::Instance();
  ASSERT_TRUE(reader.ReadOrganismInfo(kFixture));
  EXPECT_EQ(reader.numGenes, 43);
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(3);

  ASSERT_EQ(simulation.geneTable.size(), 3u);
  EXPECT_EQ(simulation.geneTable[2]->traitName, "Flower color");
  EXPECT_EQ(reader.nextGene, 3) << "the first unclosed record stays the next one";
  ASSERT_EQ(simulation.parent1->chromosomes.size(), 2u);
  ASSERT_EQ(simulation.parent2->chromosomes.size(), 2u);
  ASSERT_TRUE(simulation.RunExperiment(10));
  for (const OffspringView child : simulation.offspring) EXPECT_EQ(child.genotype.size(), 8u);
}

}  // namespace
}  // namespace tolvane
