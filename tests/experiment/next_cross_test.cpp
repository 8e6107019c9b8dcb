/*
 * Tests the path from a typed or listed choice of two parents to a data file for the next cross.
 * The parsing, starting row, readiness and tester tests need no loaded file, while the
 * NextCrossTest fixture loads the example, breeds five offspring with their phases kept, and then
 * chooses parents or writes the cross. That fixture works on the shared reader and simulation, so
 * the order of load, initialize, set keepPhases and run matters, and the flag is put back
 * afterwards.
 */
#include "experiment/next_cross.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "support/temp_file.h"

namespace tolvane {
namespace {

using ::testing::HasSubstr;
using Kind = ParentChoice::Kind;
using testing::TempFolder;

const std::string kExample = std::string(TOLVANE_EXAMPLES_DIR) + "/garden_pea.txt";

// A null problem marks text that must parse, and then both labels are set. Otherwise the labels
// are null and are not looked at.
struct ParseCase {
  const char* text;
  // Either both labels, or a part of the problem.
  const char* parent1;
  const char* parent2;
  const char* problem;
};

class ParseCrossCase : public ::testing::TestWithParam<ParseCase> {};

// The limit of 10 offspring makes "10,10" the highest pair that parses and "1,11" the first number
// past the end. A reason must also stay on a single line.
TEST_P(ParseCrossCase, ReadsTwoParentsOrNamesTheBadWord) {
  const ParseCase& c = GetParam();
  const Outcome<CrossChoice> parsed = ParseCross(c.text, 10);
  if (c.problem == nullptr) {
    ASSERT_TRUE(parsed) << parsed.reason();
    EXPECT_EQ(ChoiceLabel(parsed->parent1), c.parent1);
    EXPECT_EQ(ChoiceLabel(parsed->parent2), c.parent2);
  } else {
    ASSERT_FALSE(parsed);
    EXPECT_THAT(parsed.reason(), HasSubstr(c.problem));
    EXPECT_EQ(parsed.reason().find('\n'), std::string::npos);
  }
}

// Leading zeros are accepted, so "007" is offspring 7, but signs, spaces and a capital P are not.
// The 23-digit number does not fit in 64 bits and must still be reported as out of range, not wrap
// round to a number that was bred.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCrossCase,
    ::testing::Values(ParseCase{"1,2", "offspring 1", "offspring 2", nullptr},
                      ParseCase{"10,10", "offspring 10", "offspring 10", nullptr},  // a self-cross
                      ParseCase{"3,p1", "offspring 3", "parent 1", nullptr},        // backcrosses
                      ParseCase{"p2,4", "parent 2", "offspring 4", nullptr},
                      ParseCase{"p1,p2", "parent 1", "parent 2", nullptr},
                      ParseCase{"5,tester", "offspring 5", "tester", nullptr},
                      ParseCase{"p2,tester", "parent 2", "tester", nullptr},
                      ParseCase{"007,1", "offspring 7", "offspring 1", nullptr},
                      ParseCase{"tester,1", nullptr, nullptr, "tester can only be the second parent"},
                      ParseCase{"0,1", nullptr, nullptr,
                                "offspring 0 is not among those bred: the numbers run from 1 to 10"},
                      ParseCase{"1,11", nullptr, nullptr, "offspring 11 is not among those bred"},
                      ParseCase{"1,99999999999999999999999", nullptr, nullptr, "is not among those bred"},
                      ParseCase{"x,1", nullptr, nullptr,
                                "\"x\" is not an offspring number, p1, p2 or tester"},
                      ParseCase{"P1,2", nullptr, nullptr, "\"P1\" is not an offspring number"},
                      ParseCase{"+1,2", nullptr, nullptr, "\"+1\" is not"},
                      ParseCase{"1,-2", nullptr, nullptr, "\"-2\" is not"},
                      ParseCase{"1, 2", nullptr, nullptr, "\" 2\" is not"},
                      ParseCase{"1,", nullptr, nullptr, "\"\" is not an offspring number"},
                      ParseCase{",2", nullptr, nullptr, "\"\" is not an offspring number"},
                      ParseCase{"1", nullptr, nullptr, "\"1\" is not two parents I,J"},
                      ParseCase{"1,2,3", nullptr, nullptr, "is not two parents I,J"},
                      ParseCase{"", nullptr, nullptr, "is not two parents I,J"}));

// With nothing bred even offspring 1 is out of range, while the parents and the tester can still
// be named.
TEST(ParseCross, NoOffspringLeavesOnlyTheParents) {
  EXPECT_TRUE(ParseCross("p1,tester", 0));
  EXPECT_THAT(ParseCross("1,p2", 0).reason(), HasSubstr("offspring 1 is not among those bred"));
}

// With five offspring, the first list has offspring 1 at row 2, after the two parents. The second
// list has the tester at row 2, so offspring 1 is at row 3 and offspring 2 at row 4. With a single
// offspring both lists start on it, at rows 2 and 3, and with none they start on parent 1 and
// parent 2.
TEST(F1StartingRow, StartsAtOffspring1And2OrAtTheParents) {
  struct Case {
    std::size_t offspring;
    bool withTester;
    std::size_t row;
  };
  // The lists: parent 1, parent 2, the tester in the second list only, then the offspring.
  for (const Case& c : {Case{0, false, 0}, Case{0, true, 1}, Case{1, false, 2}, Case{1, true, 3},
                        Case{2, false, 2}, Case{2, true, 4}, Case{5, false, 2}, Case{5, true, 4}}) {
    SCOPED_TRACE(::testing::Message() << c.offspring << " offspring, tester " << c.withTester);
    EXPECT_EQ(F1StartingRow(ParentChoices(c.offspring, c.withTester), c.offspring, c.withTester), c.row);
  }
}

// The number of kept phases must equal the number of offspring, and there must be at least one: 3
// and 3 is ready, 3 and 2 is not, and neither is 0 and 0.
TEST(NextGenerationReady, NeedsOffspringWithEveryStrandKept) {
  struct Case {
    std::size_t offspring;
    std::size_t phases;
    bool ready;
  };
  for (const Case& c :
       {Case{0, 0, false}, Case{1, 1, true}, Case{3, 3, true}, Case{3, 0, false}, Case{3, 2, false}}) {
    SCOPED_TRACE(::testing::Message() << c.offspring << " offspring, " << c.phases << " phases");
    Simulation simulation;
    for (std::size_t i = 0; i < c.offspring; ++i) simulation.offspring.push_back(Offspring{});
    for (std::size_t i = 0; i < c.phases; ++i) simulation.phases.Append();
    EXPECT_EQ(NextGenerationReady(simulation), c.ready);
  }
}

// Writes each chromosome in brackets and each gene as its two alleles and a space, strand 1 first,
// as in "[cc aa ][bb ]". Strand order is kept, so "Ss" and "sS" compare as different.
std::string Strands(const Organism& organism) {
  std::string text;
  for (const Chromosome& chromosome : organism.chromosomes) {
    text += "[";
    // The braces append three separate characters; adding the alleles with + would sum them as
    // integers.
    for (const Gene& gene : chromosome.genes) text += {gene.strand1Allele, gene.strand2Allele, ' '};
    text += "]";
  }
  return text;
}

TEST(TesterFor, IsHomozygousRecessiveInTheIndividualsLayout) {
  const GeneDefinition a("A", "A", 'A', "a", 'a', 1.0);
  const GeneDefinition b("B", "B", 'B', "b", 'b', 2.0);
  const GeneDefinition c("C", "C", 'C', "c", 'c', 3.0);
  Organism individual;
  individual.name = "Testus exemplaris";
  individual.chromosomes.resize(2);
  // The genes are deliberately out of alphabetical order, so a tester that sorted them would fail.
  // The first has its crossover flag set, which gives the check for a cleared flag something to
  // catch.
  individual.chromosomes[0].genes = {Gene{&c, true, 'C', 'c'}, Gene{&a, false, 'a', 'A'}};
  individual.chromosomes[1].genes = {Gene{&b, false, 'B', 'B'}};

  const Organism tester = TesterFor(individual);
  EXPECT_EQ(tester.name, "Testus exemplaris");
  EXPECT_EQ(Strands(tester), "[cc aa ][bb ]");
  // Compares addresses: the tester points at the same definitions as the individual, so they have
  // to outlive both organisms.
  EXPECT_EQ(tester.chromosomes[0].genes[0].definition, &c);
  EXPECT_EQ(tester.chromosomes[0].genes[1].definition, &a);
  EXPECT_FALSE(tester.chromosomes[0].genes[0].crossover);
}

class NextCrossTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DataFileReader::Instance().ReadOrganismInfo(kExample));
    simulation.Initialize(11);
    // Set before the run, because offspring can be chosen as parents only when their phases were
    // kept while breeding.
    simulation.keepPhases = true;
    ASSERT_TRUE(simulation.RunExperiment(5));
  }
  // The simulation outlives the test, so the flag would otherwise carry over to later tests.
  // GoogleTest calls this even when SetUp fails.
  void TearDown() override { simulation.keepPhases = false; }

  Simulation& simulation = Simulation::Instance();
  TempFolder folder;
};

// Choices count offspring from 1 and phases from 0, so offspring 2 is phase 1 and offspring 5 is
// phase 4. The tester is built for whichever individual is chosen as parent 1.
TEST_F(NextCrossTest, ChoosesOffspringParentsAndTheTesterOfParent1sChoice) {
  const Outcome<NextCross> cross = ChooseParents(simulation, {Kind::kOffspring, 2}, {Kind::kTester, 0});
  ASSERT_TRUE(cross) << cross.reason();
  ASSERT_TRUE(cross->parent1 && cross->parent2);
  EXPECT_EQ(Strands(*cross->parent1), Strands(simulation.phases.ToOrganism(1)));
  EXPECT_EQ(Strands(*cross->parent2), "[ss yy ][pp ]");

  const Outcome<NextCross> back = ChooseParents(simulation, {Kind::kParent2, 0}, {Kind::kOffspring, 5});
  ASSERT_TRUE(back) << back.reason();
  ASSERT_TRUE(back->parent1 && back->parent2);
  EXPECT_EQ(Strands(*back->parent1), Strands(*simulation.parent2));
  EXPECT_EQ(Strands(*back->parent2), Strands(simulation.phases.ToOrganism(4)));
}

// Five offspring were bred, so 6 is one too many on either side of the cross. A tester cannot come
// first, as it takes its layout from parent 1.
TEST_F(NextCrossTest, ChoicesThatCannotBeMetGiveNoParents) {
  EXPECT_EQ(ChooseParents(simulation, {Kind::kOffspring, 6}, {Kind::kParent1, 0}).reason(),
            "The cross of offspring 6 and parent 1 has no such parents");
  EXPECT_EQ(ChooseParents(simulation, {Kind::kParent1, 0}, {Kind::kOffspring, 6}).reason(),
            "The cross of parent 1 and offspring 6 has no such parents");
  // Numbering starts at 1, so 0 has to be turned down before it is made into an index.
  EXPECT_FALSE(ChooseParents(simulation, {Kind::kOffspring, 0}, {Kind::kParent1, 0}));
  EXPECT_EQ(ChooseParents(simulation, {Kind::kTester, 0}, {Kind::kParent1, 0}).reason(),
            "The cross of tester and parent 1 has no such parents");
  // Breeding again without phases leaves five offspring that cannot be chosen, while a parent and
  // its tester still can.
  simulation.keepPhases = false;
  ASSERT_TRUE(simulation.RunExperiment(5));
  EXPECT_FALSE(ChooseParents(simulation, {Kind::kOffspring, 1}, {Kind::kParent1, 0}));
  EXPECT_TRUE(ChooseParents(simulation, {Kind::kParent1, 0}, {Kind::kTester, 0}));

  // The same unmet choice reaches the writer as a refusal with exactly one problem, which names
  // the cross.
  const auto outcome = WriteNextCross(simulation, DataFileReader::Instance(), {Kind::kOffspring, 1},
                                      {Kind::kParent1, 0}, (folder.path() / "f2.txt").string());
  EXPECT_EQ(outcome.result, DataFileWriteResult::kRefused);
  EXPECT_THAT(outcome.problems, ::testing::ElementsAre(HasSubstr("offspring 1 and parent 1")));
}

TEST_F(NextCrossTest, WrittenFileRecordsItsLineage) {
  const std::string file = (folder.path() / "f2.txt").string();
  const auto outcome =
      WriteNextCross(simulation, DataFileReader::Instance(), {Kind::kOffspring, 3}, {Kind::kTester, 0}, file);
  ASSERT_EQ(outcome.result, DataFileWriteResult::kWritten);
  // The first line carries the seed 11 given in SetUp and the data file's bare name, without its
  // folder.
  const std::string text = TempFolder::Read(file);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "<!-- Cross of offspring 3 x tester, bred with seed 11 from garden_pea.txt -->");
}

TEST_F(NextCrossTest, RefusesToReplaceTheLoadedDataFile) {
  // Loads a copy, so that the example itself is not at risk if the file were replaced after all.
  // Loading it makes this path the reader's current data file, which is what the write is compared
  // with.
  const std::string data = folder.Write("data.txt", TempFolder::Read(kExample));
  ASSERT_TRUE(DataFileReader::Instance().ReadOrganismInfo(data));
  simulation.Initialize(2);
  ASSERT_TRUE(simulation.RunExperiment(3));
  const auto outcome = WriteNextCross(simulation, DataFileReader::Instance(), {Kind::kOffspring, 1},
                                      {Kind::kOffspring, 2}, data);
  EXPECT_EQ(outcome.result, DataFileWriteResult::kSameAsDataFile);
  // The result code alone would not show that the file was left as it was, so its contents are
  // compared too.
  EXPECT_EQ(TempFolder::Read(data), TempFolder::Read(kExample));
}

}  // namespace
}  // namespace tolvane
