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

}  // namespace
}  // namespace tolvane::cli::testing
