/*
 * Checks how offspring counts become per-gene tables, joint tables, goodness-of-fit tests and the
 * sentences shown around them. Two sources feed ComputeStatistics: hand-written genotypes with
 * null parents, which yield counts without expectations, and a seeded run of the garden pea
 * example, whose parents supply exact expected counts. ParseHypothesis turns typed text into a
 * ratio, and TestHypothesis then fits it to statistics already computed. The run lives in the
 * process-wide Simulation and DataFileReader instances, so the example file has to be loaded, the
 * simulation initialized and the experiment run before its statistics are computed.
 */
#include "experiment/experiment_statistics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "results/expected_counts.h"
#include "results/gamete_distribution.h"

namespace tolvane {
namespace {

// The order of the rows fixes the zero-based positions the tests use: 0 is Seed shape and 1 is
// Seed color. Adding a gene in front would shift every index and joint position list below.
GeneTable PeaTable() {
  GeneTable table;
  table.push_back(std::make_unique<GeneDefinition>("Seed shape", "Smooth", 'S', "Wrinkled", 's', 0.0));
  table.push_back(std::make_unique<GeneDefinition>("Seed color", "Yellow", 'Y', "Green", 'y', 0.0));
  return table;
}

// Wraps genotype texts as offspring without breeding anything. Since no parents stand behind them,
// the tests that use it pass null for both.
std::vector<Offspring> Bred(const std::vector<std::string>& genotypes) {
  std::vector<Offspring> offspring;
  for (const std::string& genotype : genotypes) offspring.push_back({false, genotype});
  return offspring;
}

TEST(ExperimentStatistics, CountsPhenotypesAsTheTallyClassifiesPairs) {
  const GeneTable table = PeaTable();
  // "Sy": a pair of two genes' symbols fits no class of Seed shape, so it has no phenotype there.
  const auto statistics =
      ComputeStatistics(table, Bred({"SS YY", "Ss yy", "sS Yy", "ss yy", "Sy yy"}), nullptr, nullptr, {0, 1});
  // SS counts once, Ss and sS fold into one heterozygous count of 2, and ss counts once. Sy
  // belongs to no genotype class, so these counts add up to 4 of the 5 offspring.
  const PositionStatistics& shape = statistics.positions[0];
  EXPECT_EQ(shape.genotypeObserved, (std::array<int, 3>{1, 2, 1}));
  // SS, Ss and sS are Smooth, ss is Wrinkled, and Sy lands in the third class, so here all 5
  // offspring are accounted for.
  EXPECT_EQ(shape.phenotypeObserved, (std::array<int, kPhenotypeClassCount>{3, 1, 1, 0}));
  EXPECT_EQ(shape.trait, "Seed shape");
  const PositionStatistics& color = statistics.positions[1];
  // Each position is classified by itself: "Sy yy" has no seed shape but still counts as Green,
  // making three Green beside the two Yellow.
  EXPECT_EQ(color.phenotypeObserved, (std::array<int, kPhenotypeClassCount>{2, 3, 0, 0}));

  ASSERT_TRUE(statistics.joint);
  const JointStatistics& joint = *statistics.joint;
  EXPECT_EQ(joint.traits, (std::vector<std::string>{"Seed shape", "Seed color"}));
  ASSERT_EQ(joint.classes.size(), 4u);
  const std::vector<std::vector<std::string>> names{
      {"Smooth", "Yellow"}, {"Smooth", "Green"}, {"Wrinkled", "Yellow"}, {"Wrinkled", "Green"}};
  // SS YY and sS Yy are Smooth Yellow, Ss yy is Smooth Green, and ss yy is Wrinkled Green. The
  // empty Wrinkled Yellow class keeps its row with a count of 0.
  const std::vector<int> counts{2, 1, 0, 1};
  for (std::size_t c = 0; c < 4; ++c) {
    EXPECT_EQ(joint.classes[c].phenotype, names[c]);
    EXPECT_EQ(joint.classes[c].observed, counts[c]);
  }
  // One position without a phenotype is enough to keep an offspring out of every joint class, so
  // "Sy yy" is counted here although its color is known.
  EXPECT_EQ(joint.unclassified, 1);
  // With null parents there is nothing to derive expected counts from, so the counts stand but no
  // fit is tested.
  EXPECT_FALSE(statistics.expectationKnown);
  EXPECT_FALSE(joint.fit.tested);
}

// The requested order {2, 0, 1} comes back sorted. The class index then works like a binary
// number, 4 x shape + 2 x color + flower, with 0 for dominant and 1 for recessive: ss YY pp is 4 +
// 0 + 1 = 5.
TEST(ExperimentStatistics, JointClassesListTheFirstPositionSlowest) {
  GeneTable table = PeaTable();
  table.push_back(std::make_unique<GeneDefinition>("Flower color", "Purple", 'P', "White", 'p', 0.0));
  const auto statistics = ComputeStatistics(table, Bred({"ss YY pp"}), nullptr, nullptr, {2, 0, 1});
  ASSERT_TRUE(statistics.joint);
  EXPECT_EQ(statistics.joint->positions, (std::vector<std::size_t>{0, 1, 2}));
  ASSERT_EQ(statistics.joint->classes.size(), 8u);
  EXPECT_EQ(statistics.joint->classes[1].phenotype, (std::vector<std::string>{"Smooth", "Yellow", "White"}));
  EXPECT_EQ(statistics.joint->classes[4].phenotype,
            (std::vector<std::string>{"Wrinkled", "Yellow", "Purple"}));
  EXPECT_EQ(statistics.joint->classes[5].observed, 1);
}

// Positions are zero-based, so 2 is already past the end of a two-gene table. A repeated position
// is refused as well, and both hold even with no offspring to count.
TEST(ExperimentStatistics, RefusesJointPositionsItCannotTable) {
  const GeneTable table = PeaTable();
  EXPECT_THROW(ComputeStatistics(table, {}, nullptr, nullptr, {2}), std::invalid_argument);
  EXPECT_THROW(ComputeStatistics(table, {}, nullptr, nullptr, {1, 1}), std::invalid_argument);
}

// Each further position doubles the number of joint classes (4 for two genes, 8 for three), so six
// positions already make 64. An empty result means no joint table by default, not an error.
TEST(DefaultJointPositions, EveryPositionUpToSixAndNoneBeyond) {
  EXPECT_EQ(DefaultJointPositions(3), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(DefaultJointPositions(6).size(), 6u);
  EXPECT_TRUE(DefaultJointPositions(7).empty());
}

// The experiment runs once for the whole suite, and every test reads the same 1000 offspring
// through the shared instance. A test that bred again or reloaded a file here would change what
// the later ones see. The fixed seed makes the observed counts repeatable; the expected counts
// come from the parents.
class ExampleStatistics : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(DataFileReader::Instance().ReadOrganismInfo(TOLVANE_EXAMPLES_DIR "/garden_pea.txt"));
    Simulation::Instance().Initialize(424242u);
    ASSERT_TRUE(Simulation::Instance().RunExperiment(1000));
  }
  Simulation& simulation = Simulation::Instance();
};

// Expected counts are calculated rather than sampled, hence the tight tolerance. Ss x Ss gives
// shares 1/4, 1/2, 1/4, or 250, 500, 250 of 1000, and the first two genotypes together make the
// 750 of the dominant phenotype.
TEST_F(ExampleStatistics, EachGeneExpectsItsPunnettShares) {
  const auto statistics = ComputeStatistics(simulation, {});
  ASSERT_EQ(statistics.positions.size(), 3u);
  // Ss x Ss, Yy x yY, Pp x pp.
  const std::array<double, 3> punnett[] = {{250, 500, 250}, {250, 500, 250}, {0, 500, 500}};
  const std::array<double, 3> phenotypes[] = {{750, 250, 0}, {750, 250, 0}, {500, 500, 0}};
  for (std::size_t b = 0; b < 3; ++b) {
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(statistics.positions[b].genotypeExpected[k], punnett[b][k], 1e-9);
      EXPECT_NEAR(statistics.positions[b].phenotypeExpected[k], phenotypes[b][k], 1e-9);
    }
  }
  // Pp x pp cannot give PP, so that genotype class expects 0 and adds no degree of freedom: two
  // possible classes leave 1, not the 2 of a full 1:2:1.
  EXPECT_EQ(statistics.positions[2].genotypeFit.degreesOfFreedom, 1);
  EXPECT_EQ(statistics.positions[2].phenotypeFit.degreesOfFreedom, 1);
  // An empty position list asks for no joint table, which leaves the optional unset.
  EXPECT_FALSE(statistics.joint);
}

// Seed shape and seed color lie on chromosome 1: parent 1 carries S Y / s y, parent 2 S y / s Y. A
// gamete recombines the two exactly when one of the two genes crosses over, with chance r; then
// ss yy needs sy from both parents, (1 - r) / 2 times r / 2, where independent genes would give 1/16.
TEST_F(ExampleStatistics, LinkedGenesDepartFromTheProductAsTheirCrossoverChancesSay) {
  const auto statistics = ComputeStatistics(simulation, {0, 1});
  ASSERT_TRUE(statistics.joint);
  const double shape = CrossoverShare(2.5);  // 251 of 10,000 rolls
  const double color = CrossoverShare(0.0);  // 1 of 10,000
  ASSERT_DOUBLE_EQ(shape, 0.0251);
  ASSERT_DOUBLE_EQ(color, 0.0001);
  // If both genes cross over, their alleles stay together, so only the two one-sided cases add up:
  // 0.0251 x 0.9999 + 0.0001 x 0.9749, about 0.0252.
  const double r = shape * (1 - color) + color * (1 - shape);
  const double bothRecessive = r * (1 - r) / 4;
  // Each gene alone still gives 3:1, so one number fixes all four shares. With x for both
  // recessive, each single-recessive class is 1/4 - x and the rest is 1/2 + x. Here x is about
  // 0.00614, so roughly 6 of 1000 are expected instead of the 62.5 of independent genes.
  const double expected[] = {0.5 + bothRecessive, 0.25 - bothRecessive, 0.25 - bothRecessive, bothRecessive};
  const double product[] = {9.0 / 16, 3.0 / 16, 3.0 / 16, 1.0 / 16};
  for (std::size_t c = 0; c < 4; ++c) {
    EXPECT_NEAR(statistics.joint->classes[c].expected, 1000 * expected[c], 1e-9);
    // The joint index splits into the two single-gene classes: c / 2 is the shape and c % 2 the
    // color. Multiplying two counts brings in the total twice, so one 1000 is divided out: for c =
    // 3, 250 x 250 / 1000 = 62.5.
    const double single = statistics.positions[0].phenotypeExpected[c / 2] *
                          statistics.positions[1].phenotypeExpected[c % 2] / 1000.0;
    EXPECT_NEAR(single, 1000 * product[c], 1e-9);
    EXPECT_NEAR(statistics.joint->classes[c].expected - single, 1000 * (expected[c] - product[c]), 1e-9);
  }
  EXPECT_DOUBLE_EQ(statistics.joint->unclassifiedExpected, 0.0);
}

// Flower color lies on chromosome 2 on its own: joint with seed shape it multiplies.
TEST_F(ExampleStatistics, UnlinkedGenesMultiply) {
  const auto statistics = ComputeStatistics(simulation, {0, 2});
  ASSERT_TRUE(statistics.joint);
  // For Smooth with the dominant flower color this is 750 x 500 / 1000 = 375, and for the double
  // recessive 250 x 500 / 1000 = 125.
  for (std::size_t c = 0; c < 4; ++c) {
    EXPECT_NEAR(statistics.joint->classes[c].expected,
                statistics.positions[0].phenotypeExpected[c / 2] *
                    statistics.positions[2].phenotypeExpected[c % 2] / 1000.0,
                1e-9);
  }
}

// Recounts the offspring's own crossover flags to check the observed number. The fit has two
// classes, crossed over or not, hence one degree of freedom.
TEST_F(ExampleStatistics, CrossoverLineExpectsTheChanceOfAnyCrossover) {
  const auto statistics = ComputeStatistics(simulation, {});
  const double q = CrossoverChanceOfOffspring(*simulation.parent1, *simulation.parent2);
  EXPECT_NEAR(statistics.crossover.expected, 1000 * q, 1e-9);
  int crossed = 0;
  for (const OffspringView child : simulation.offspring) crossed += child.crossover ? 1 : 0;
  EXPECT_EQ(statistics.crossover.observed, crossed);
  EXPECT_TRUE(statistics.crossover.fit.tested);
  EXPECT_EQ(statistics.crossover.fit.degreesOfFreedom, 1);
}

TEST(ParseHypothesis, ReadsAnOptionalPositionBeforeTheRatio) {
  std::string error;
  const auto joint = ParseHypothesis("9:3:3:1", error);
  ASSERT_TRUE(joint);
  // No position means the ratio is meant for the joint table; TestHypothesis relies on this to
  // choose the classes.
  EXPECT_FALSE(joint->position);
  const auto gene = ParseHypothesis("2=3:1", error);
  ASSERT_TRUE(gene);
  // Typed positions count from 1 and stored ones from 0, so "2=" becomes 1.
  EXPECT_EQ(gene->position, 1u);
  EXPECT_EQ(gene->ratio.text, "3:1");
}

TEST(ParseHypothesis, RefusesABadPositionOrRatioInOneLine) {
  for (const char* text : {"0=3:1", "x=3:1", "=3:1", "-1=3:1", "2=", "2=0:0", "2=3=1", "1.5=3:1"}) {
    // A fresh string for each text makes sure the message was set by this very call and not left
    // over from the one before.
    std::string error;
    EXPECT_FALSE(ParseHypothesis(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

struct HypothesisCase {
  const char* text;
  bool accepted;
  const char* says;  // part of the error or of the verdict
};

class TestHypothesisCases : public ::testing::TestWithParam<HypothesisCase> {};

// The 40 offspring give 30:10 at either gene and 30, 0, 0, 10 in the joint table. Every text here
// parses; a refusal comes only from TestHypothesis, which can compare the ratio with the positions
// and classes that exist.
TEST_P(TestHypothesisCases, FitsTheRatioToItsClassesOrSaysWhyNot) {
  const GeneTable table = PeaTable();
  std::vector<std::string> genotypes;
  for (int i = 0; i < 30; ++i) genotypes.push_back("Ss Yy");
  for (int i = 0; i < 10; ++i) genotypes.push_back("ss yy");
  const auto statistics = ComputeStatistics(table, Bred(genotypes), nullptr, nullptr, {0, 1});
  std::string error;
  const auto hypothesis = ParseHypothesis(GetParam().text, error);
  ASSERT_TRUE(hypothesis);
  const auto result = TestHypothesis(statistics, *hypothesis, 0.05, error);
  EXPECT_EQ(result.has_value(), GetParam().accepted) << error;
  const std::string said = result ? result->verdict : error;
  EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
}

// The accepted 3:1 cases include the p-value because "consistent with 3:1" alone would also be
// found inside "not consistent with 3:1". For 2=1:1, 30 and 10 against 20 and 20 give a chi-square
// of 5 + 5 = 10 with one degree of freedom, p = 0.00157. A gene also takes three parts, which are
// compared with its genotypes instead of its phenotypes.
INSTANTIATE_TEST_SUITE_P(
    Ratios, TestHypothesisCases,
    ::testing::Values(HypothesisCase{"1=3:1", true, "consistent with 3:1 (p = 1.000)"},
                      HypothesisCase{"2=1:1", true, "not consistent with 1:1 (p = 0.00157)"},
                      // Parts of 0: complete linkage. The classes ruled out are empty here (30 Smooth Yellow,
                      // 10 Wrinkled Green): the test runs over the two others.
                      HypothesisCase{"1:0:0:1", true, "not consistent with 1:0:0:1 (p = 0.00157)"},
                      HypothesisCase{"3:0:0:1", true, "consistent with 3:0:0:1 (p = 1.000)"},
                      // Offspring in a class the ratio rules out reject it outright.
                      HypothesisCase{"0:1:1:1", true,
                                     "not consistent with 0:1:1:1: 30 offspring fall in a class "
                                     "the ratio rules out"},
                      HypothesisCase{"1=1:0", true, "not consistent with 1:0: 10 offspring fall in a class"},
                      HypothesisCase{"1=1:2:1", true, "not consistent with 1:2:1"},
                      HypothesisCase{"9:3:3:1", true, "not consistent with 9:3:3:1"},
                      HypothesisCase{"3=3:1", false, "names gene position 3, but there are 2"},
                      HypothesisCase{"1=9:3:3:1", false, "a gene takes 2"},
                      HypothesisCase{"3:1", false, "the joint table of 2 gene positions has 4 classes"}));

// "No test" agrees with nothing: a ratio whose classes hold no offspring gives no verdict either way.
TEST(TestHypothesis, NoTestIsNeitherConsistentNorNot) {
  const GeneTable table = PeaTable();
  const auto statistics = ComputeStatistics(table, Bred({"Ss Yy", "Ss Yy"}), nullptr, nullptr, {0, 1});
  std::string error;
  // All in the one class the ratio expects offspring in: nothing can vary, nothing is ruled out.
  const auto result = TestHypothesis(statistics, *ParseHypothesis("1:0:0:0", error), 0.05, error);
  ASSERT_TRUE(result) << error;
  EXPECT_FALSE(result->fit.tested);
  // The optional has three states, and an unset value must not be read as "not consistent".
  EXPECT_EQ(result->consistent, std::nullopt);
  EXPECT_EQ(result->verdict.rfind("no test against 1:0:0:0", 0), 0u) << result->verdict;
  EXPECT_EQ(result->classNames.size(), 4u);
  // The expected counts share out the 2 offspring by the ratio's parts, and classes with a part of
  // 0 stay listed with 0.
  EXPECT_EQ(result->expected, (std::vector<double>{2.0, 0.0, 0.0, 0.0}));
}

// The ratio parses without trouble; it fails only at the test, because the statistics were
// computed with no joint positions.
TEST(TestHypothesis, NeedsAJointTableForAJointRatio) {
  const GeneTable table = PeaTable();
  const auto statistics = ComputeStatistics(table, Bred({"Ss Yy"}), nullptr, nullptr, {});
  std::string error;
  const auto hypothesis = ParseHypothesis("9:3:3:1", error);
  ASSERT_TRUE(hypothesis);
  EXPECT_FALSE(TestHypothesis(statistics, *hypothesis, 0.05, error));
  EXPECT_NE(error.find("no joint table"), std::string::npos);
}

// A table shows the class of offspring without a phenotype only where some are counted or expected.
TEST(ExperimentStatistics, NoPhenotypeAndUnclassifiedRowsOnlyWhereCountedOrExpected) {
  struct Case {
    int observed;
    double expected;
    bool shown;
  };
  // Either number alone is enough to show the row: 0.25 expected with nothing observed counts as
  // much as one observed with nothing expected. The same pairs go through the per-gene and the
  // joint check, which must agree.
  for (const Case& c : {Case{0, 0.0, false}, Case{1, 0.0, true}, Case{0, 0.25, true}, Case{2, 1.5, true}}) {
    PositionStatistics position;
    position.phenotypeObserved[kNoPhenotype] = c.observed;
    position.phenotypeExpected[kNoPhenotype] = c.expected;
    JointStatistics joint;
    joint.unclassified = c.observed;
    joint.unclassifiedExpected = c.expected;
    SCOPED_TRACE(std::to_string(c.observed) + " observed, " + std::to_string(c.expected) + " expected");
    EXPECT_EQ(ShowsNoPhenotypeRow(position), c.shown);
    EXPECT_EQ(ShowsUnclassifiedRow(joint), c.shown);
  }
}

TEST(ExperimentStatistics, TitlesAndJoinsAsTheTablesShowThem) {
  PositionStatistics position;
  position.position = 1;
  position.trait = "Seed color";
  EXPECT_EQ(GeneTitle(position), "Gene 2: Seed color");
  struct Case {
    std::vector<std::string> parts;
    const char* joined;
  };
  // An unnamed trait or allele at the start adds no separator; one further on keeps both of its own.
  for (const Case& c : {Case{{}, ""}, Case{{"Smooth"}, "Smooth"}, Case{{"Smooth", "Green"}, "Smooth, Green"},
                        Case{{"", "Green"}, "Green"}, Case{{"", "", "Green"}, "Green"},
                        Case{{"Smooth", "", "Green"}, "Smooth, , Green"}, Case{{"Smooth", ""}, "Smooth, "}}) {
    // The results match a separator that is written only once some text has been collected: {"",
    // "", "Green"} gives "Green", while the empty middle part of {"Smooth", "", "Green"} leaves
    // two separators in a row.
    EXPECT_EQ(Joined(c.parts, ", "), c.joined);
  }
  EXPECT_EQ(Joined({"Smooth", "Green"}, "\n"), "Smooth\nGreen");
  JointStatistics joint;
  joint.traits = {"", "Seed color", "Flower color"};
  EXPECT_EQ(JointTitle(joint), "Joint phenotypes: Seed color, Flower color");
}

TEST(LatestRunSummary, NamesTheRunAndNotesAJointTableLeftOut) {
  struct Case {
    const char* name;
    std::string commonName;
    std::size_t positions;
    bool joint;
    const char* summary;
    const char* note;
  };
  const char* const kTests =
      ". Each test compares the counts with the counts the parents are expected to give.";
  // The explicit length of 8 keeps the NUL and the "pea" after it inside the string; without it
  // the literal would end at the NUL and the cut would go untested. The summary also turns the
  // single byte FC into the two UTF-8 bytes C3 BC.
  const std::vector<Case> cases{
      {"common name, joint table", "Garden pea", 2, true, "Pisum sativum (Garden pea)", ""},
      {"no common name", "", 2, true, "Pisum sativum", ""},
      {"Latin-1 common name cut at NUL", std::string("gr\xFCn\0pea", 8), 2, true,
       "Pisum sativum (gr\xC3\xBCn)", ""},
      {"too many positions for the default joint table", "Garden pea", 8, false, "Pisum sativum (Garden pea)",
       " The joint table covers at most 6 gene positions; this organism has 8."},
      {"no positions, no joint table", "Garden pea", 0, false, "Pisum sativum (Garden pea)", ""},
  };
  // These names are written straight into the shared reader and stay there after the test, so a
  // later test that needs an organism has to load its own.
  DataFileReader& reader = DataFileReader::Instance();
  reader.genus = "Pisum";
  reader.species = "sativum";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reader.commonName = c.commonName;
    ExperimentStatistics statistics;
    statistics.offspringCount = 250;
    statistics.positions.resize(c.positions);
    if (c.joint) statistics.joint.emplace();
    EXPECT_EQ(LatestRunSummary(statistics, reader),
              std::string("The latest run: 250 offspring of ") + c.summary + kTests);
    // The note appears only when the limit explains the missing table: 8 positions exceed 6,
    // whereas an organism with 0 positions has no joint table either but gets no note.
    EXPECT_EQ(JointLimitNote(statistics), c.note);
  }
}

}  // namespace
}  // namespace tolvane
