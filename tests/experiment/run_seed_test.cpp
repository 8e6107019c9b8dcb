// The seed of the latest run as every front end names it: what tolvane-cli -s repeats, and when it
// repeats nothing the window shows.
#include "experiment/run_seed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_file_reader.h"
#include "experiment/simulation.h"

namespace tolvane {
namespace {

const std::string kGardenPea = TOLVANE_EXAMPLES_DIR "/garden_pea.txt";

std::vector<std::string> Genotypes(const Simulation& simulation) {
  std::vector<std::string> genotypes;
  for (const OffspringView child : simulation.offspring) genotypes.emplace_back(child.genotype);
  return genotypes;
}

TEST(RunSeed, TheFirstRunAfterALoadIsNamedWithTheCommandThatBreedsItAgain) {
  ASSERT_TRUE(DataFileReader::Instance().ReadOrganismInfo(kGardenPea));
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(1735142400u);
  EXPECT_EQ(LatestRunSeedText(simulation), "");
  ASSERT_TRUE(simulation.RunExperiment(30));
  EXPECT_EQ(
      LatestRunSeedText(simulation),
      "Seed 1735142400: tolvane-cli -s 1735142400 -n 30 breeds these offspring again from the same data "
      "file.");
  const std::vector<std::string> first = Genotypes(simulation);

  // A second run draws on from the first: -s does not give it, and the text says so.
  ASSERT_TRUE(simulation.RunExperiment(30));
  EXPECT_EQ(
      LatestRunSeedText(simulation),
      "Seed 1735142400, run 2 since the data file was loaded: tolvane-cli -s 1735142400 repeats only the "
      "first run after a load, so press Initialize Simulation before a run to repeat.");
  EXPECT_NE(Genotypes(simulation), first);

  // What the text promises: the same seed and count after a load breed the same offspring.
  ASSERT_TRUE(DataFileReader::Instance().ReadOrganismInfo(kGardenPea));
  simulation.Initialize(1735142400u);
  EXPECT_EQ(LatestRunSeedText(simulation), "");
  ASSERT_TRUE(simulation.RunExperiment(30));
  EXPECT_EQ(Genotypes(simulation), first);
  EXPECT_EQ(simulation.runs, 1);
}

}  // namespace
}  // namespace tolvane
