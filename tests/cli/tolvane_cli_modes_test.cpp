// The modes of inheritance through the real executable: each example's command, as its comment and the
// README give it, gives the textbook verdict, and the JSON carries the survivors, the dead and the mode
// tables.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli_runs.h"

namespace tolvane::cli::testing {
namespace {

std::string Example(const std::string& name) { return TOLVANE_EXAMPLES_DIR "/" + name; }

struct ExampleVerdict {
  const char* example;
  const char* hypothesis;
  const char* verdict;
};

TEST(TolvaneCliModesTest, EachExampleGivesItsTextbookVerdict) {
  const ExampleVerdict cases[] = {
      {"snapdragon_colour.txt", "1=1:2:1", "consistent with 1:2:1"},
      {"yellow_mouse.txt", "1=2:1", "consistent with 2:1"},
      {"labrador_coat.txt", "9:3:4", "consistent with 9:3:4"},
      {"sweet_pea_flower.txt", "9:7", "consistent with 9:7"},
      // Without the masks the same cross would be 9:3:3:1; with them its classes are fewer.
      {"labrador_coat.txt", "9:3:3:1", "has 4 parts; the joint table of 2 gene positions has 3 classes"},
  };
  for (const ExampleVerdict& c : cases) {
    const ProcessResult run =
        Cli({Example(c.example), "-n", "16000", "--seed", "4", "--hypothesis", c.hypothesis});
    EXPECT_NE((run.out + run.err).find(c.verdict), std::string::npos)
        << c.example << ": " << run.out << run.err;
    EXPECT_EQ((run.out + run.err).find("not consistent"), std::string::npos) << c.example;
  }
}

TEST(TolvaneCliModesTest, TheJsonCountsTheDeadAndTheSexes) {
  const auto mouse = CliJson({Example("yellow_mouse.txt"), "-n", "1000", "--seed", "4"});
  EXPECT_EQ(mouse["zygotes"], 1000);
  EXPECT_EQ(mouse["dead"].get<int>() + mouse["offspringCount"].get<int>(), 1000);
  EXPECT_EQ(mouse["modes"][0]["kind"], "survival");
  EXPECT_NEAR(mouse["modes"][0]["classes"][1]["expected"].get<double>(), 250.0, 1e-9);

  const auto flies = CliJson({Example("white_eyed_drosophila.txt"), "-n", "1000", "--seed", "2"});
  EXPECT_EQ(flies["dead"], 0);
  EXPECT_EQ(flies["modes"][0]["kind"], "sexes");
  EXPECT_EQ(flies["modes"][1]["kind"], "xLinked");
  for (const auto& modeClass : flies["modes"][1]["classes"]) {
    const std::string name = modeClass["name"];
    const bool crisscross = name == "female Red (Ww)" || name == "male White (w)";
    EXPECT_EQ(modeClass["observed"].get<int>() > 0, crisscross) << name;
  }

  const auto pea = CliJson({kGardenPea, "-n", "100", "--seed", "4"});
  EXPECT_FALSE(pea.contains("modes"));
  EXPECT_FALSE(pea.contains("zygotes"));
}

// The per-gene phenotypes follow each gene's mode: a snapdragon's pink heterozygotes are a class of
// their own, each son of the white-eyed mother counts by his one X allele, and a gene of complete
// dominance has no intermediate class.
TEST(TolvaneCliModesTest, TheJsonPhenotypesFollowTheMode) {
  const auto flowers =
      CliJson({Example("snapdragon_colour.txt"), "-n", "1000", "--seed", "4", "--phenotypes"});
  const auto& colour = flowers["phenotypes"][0];
  EXPECT_EQ(colour["intermediate"]["name"], "Pink");
  EXPECT_NEAR(colour["dominant"]["expected"].get<double>(), 250.0, 1e-9);
  EXPECT_NEAR(colour["intermediate"]["expected"].get<double>(), 500.0, 1e-9);
  EXPECT_NEAR(colour["recessive"]["expected"].get<double>(), 250.0, 1e-9);
  EXPECT_EQ(colour["degreesOfFreedom"], 2);
  const auto& genotype = flowers["modes"][0]["classes"];  // the flower colour table: Red, Pink, White
  EXPECT_EQ(colour["dominant"]["observed"], genotype[0]["observed"]);
  EXPECT_EQ(colour["intermediate"]["observed"], genotype[1]["observed"]);
  EXPECT_EQ(colour["recessive"]["observed"], genotype[2]["observed"]);

  const auto flies =
      CliJson({Example("white_eyed_drosophila.txt"), "-n", "1000", "--seed", "2", "--phenotypes"});
  const auto& eyes = flies["phenotypes"][0];
  EXPECT_FALSE(eyes.contains("noPhenotype"));
  EXPECT_FALSE(eyes.contains("intermediate"));
  int sons = 0;
  for (const auto& modeClass : flies["modes"][0]["classes"]) {
    if (modeClass["name"] == "male") sons = modeClass["observed"];
  }
  EXPECT_GT(sons, 0);
  EXPECT_EQ(eyes["recessive"]["observed"], sons) << "every son of a white-eyed mother is white-eyed";
  EXPECT_NEAR(eyes["recessive"]["expected"].get<double>(), 500.0, 1e-9);

  const auto pea = CliJson({kGardenPea, "-n", "100", "--seed", "4", "--phenotypes"});
  for (const auto& position : pea["phenotypes"]) EXPECT_FALSE(position.contains("intermediate"));
}

}  // namespace
}  // namespace tolvane::cli::testing
