// The example file loaded, seeded and bred: the listings and the report the front ends show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/line_sink.h"
#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "results/organism_listing.h"
#include "results/tally.h"
#include "support/results_test_support.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// The suite loads the example file and seeds the simulation once, so the tests share one
// simulation and one stream of random draws. A test that needs offspring runs its own experiment,
// which replaces those of the run before.
class ExampleExperiment : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(DataFileReader::Instance().ReadOrganismInfo(TOLVANE_EXAMPLES_DIR "/garden_pea.txt"));
    Simulation::Instance().Initialize(20240611u);
  }

  Simulation& simulation = Simulation::Instance();
};

TEST_F(ExampleExperiment, ParentListingsAreTheExampleBlock) {
  const std::string block = testing::ReadBytes(TOLVANE_FIXTURES_DIR "/results_garden_pea_listings.txt");
  std::string shown;
  // The fixture holds the genes of parent 1, then the genotypes of parent 1 and of parent 2; the
  // genes are listed for one parent only.
  const std::vector<std::vector<std::string>> listings{testing::GeneListingLines(*simulation.parent1),
                                                       testing::GenotypeListingLines(*simulation.parent1),
                                                       testing::GenotypeListingLines(*simulation.parent2)};
  for (const std::vector<std::string>& lines : listings) {
    // The text is empty only before the first listing, so a blank line parts the listings but
    // neither leads nor ends the block.
    if (!shown.empty()) shown += '\n';
    for (const std::string& line : lines) shown += line + '\n';
  }
  EXPECT_EQ(shown, block);
}

TEST_F(ExampleExperiment, ListingAndReportHaveTheLayoutAndTheSameLines) {
  ASSERT_TRUE(simulation.RunExperiment(250));
  const std::size_t genes = simulation.geneTable.size();
  ASSERT_EQ(genes, 3u);

  LineList list;
  simulation.ShowResults(list);
  // Four lines a gene, two spacer lines and a closing line: three genes give 15 lines, with
  // headings at 0, 4 and 8, spacers at 12 and 13 and the closing line at 14.
  ASSERT_EQ(list.lines.size(), 4 * genes + 3);
  EXPECT_EQ(list.lines[0], "Gene: Seed shape");
  EXPECT_EQ(list.lines[4], "Gene: Seed color");
  EXPECT_EQ(list.lines[8], "Gene: Flower color");
  EXPECT_EQ(list.lines[12], "  ");
  EXPECT_EQ(list.lines[13], "  ");

  // The process id in the name keeps test processes running side by side from overwriting each
  // other's report.
  const std::string path =
      (fs::temp_directory_path() / ("tolvane-example-" + std::to_string(::getpid()))).string();
  ASSERT_TRUE(simulation.WriteResults(path));
  const std::string report = testing::ReadBytes(path);
  fs::remove(path);

  std::string expected =
      "============================================================\n"
      "| EXPERIMENTAL RESULTS - DEMONSTRATION GENETICS SIMULATION |\n"
      "============================================================\n\n";
  // The report repeats the gene lines as listed, but has one empty line where the listing has its
  // two spacers.
  for (std::size_t i = 0; i < 4 * genes; ++i) expected += list.lines[i] + '\n';
  expected += '\n' + list.lines.back() + '\n';
  EXPECT_EQ(report, testing::AsTextFile(expected));
  // Three title lines and a blank, 12 gene lines, a blank and the closing line make 18, which is 4
  // * 3 + 6.
  EXPECT_EQ(testing::SplitLines(report).size(), 4 * genes + 6);
}

TEST_F(ExampleExperiment, EveryOffspringCountsOncePerGene) {
  ASSERT_TRUE(simulation.RunExperiment(400));
  const Tally tally = TallyResults(simulation.geneTable, simulation.offspring);
  ASSERT_EQ(tally.positions.size(), 3u);
  const char* const traits[] = {"Seed shape", "Seed color", "Flower color"};
  for (std::size_t b = 0; b < 3; ++b) {
    const PositionTally& position = tally.positions[b];
    EXPECT_EQ(position.naming->traitName, traits[b]);
    // At each gene an offspring falls in exactly one of the three classes, so the classes add up
    // to the run's 400.
    EXPECT_EQ(position.homozygousDominant + position.heterozygous + position.homozygousRecessive, 400);
  }
  // Flower color: Pp crossed with pp gives no PP.
  EXPECT_EQ(tally.positions[2].homozygousDominant, 0);
  // Adding the flag counts offspring marked as crossed over, one each at most, however many of
  // their genes crossed.
  int crossovers = 0;
  for (const OffspringView child : simulation.offspring) crossovers += child.crossover;
  EXPECT_EQ(tally.crossoverTotal, crossovers);
  // Without this the equality above could hold with zero on both sides and show nothing.
  EXPECT_GT(crossovers, 0);
}

}  // namespace
}  // namespace tolvane
