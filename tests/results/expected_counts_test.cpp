/*
 * Checks the figures that breeding should give on average: genotype shares at a position, the
 * chi-square fit of observed counts to them, the share of rolls that cross over and the expected
 * number of crossover offspring. Small parents are built from a table of definitions and genes
 * pointing into it, so the table has to outlive them. Shares are compared with the four Punnett
 * cells counted by TallyResults, and fits with closed forms of the chi-square distribution. The
 * last tests combine these parts through ExpectedCounts. Class values stand in the order
 * homozygous dominant, heterozygous, homozygous recessive.
 */
#include "results/expected_counts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "results/classification.h"
#include "results/tally.h"

namespace tolvane {
namespace {

// The definition lives on the heap, so its address holds while the table grows, and genes made
// earlier can keep pointing to it.
std::unique_ptr<GeneDefinition> Definition(const std::string& trait, char dominant, char recessive,
                                           double chance = 0.0) {
  return std::make_unique<GeneDefinition>(trait, "Dominant", dominant, "Recessive", recessive, chance);
}

Gene Carrying(const GeneDefinition& definition, char strand1, char strand2) {
  Gene gene;
  gene.definition = &definition;
  gene.strand1Allele = strand1;
  gene.strand2Allele = strand2;
  return gene;
}

// The offspring genotypes of the four Punnett cells, ordered as breeding orders a pair.
std::vector<Offspring> PunnettOffspring(const Gene& fromParent1, const Gene& fromParent2) {
  std::vector<Offspring> cells;
  for (const char a : {fromParent1.strand1Allele, fromParent1.strand2Allele}) {
    for (const char c : {fromParent2.strand1Allele, fromParent2.strand2Allele}) {
      Offspring child;
      // Parent 1's allele goes first if it is an upper-case letter, otherwise parent 2's: A with a
      // gives Aa, a with A gives Aa too, and B with a gives Ba.
      child.genotype = IsUpperLetter(a) ? std::string{a, c} : std::string{c, a};
      cells.push_back(child);
    }
  }
  return cells;
}

struct PunnettCase {
  const char* name;
  std::string parent1;  // strand 1 and strand 2 alleles
  std::string parent2;
  ClassValues shares;
};

class PunnettSharesTest : public ::testing::TestWithParam<PunnettCase> {};

// The genotype shares of parents carrying one gene each.
ClassValues OneGeneShares(const GeneTable& table, const Gene& gene1, const Gene& gene2) {
  Organism parent1;
  Organism parent2;
  parent1.chromosomes.resize(1);
  parent2.chromosomes.resize(1);
  parent1.chromosomes[0].genes.push_back(gene1);
  parent2.chromosomes[0].genes.push_back(gene2);
  // Position 0 is the one gene. The classes come from the table given here, not from the
  // definition the gene points to.
  return ExpectedShares(PairClassifier(table), parent1, parent2, 0).genotype;
}

TEST_P(PunnettSharesTest, SharesOfTheFourCellsAsTheTallyCountsThem) {
  const PunnettCase& c = GetParam();
  GeneTable table;
  table.push_back(Definition("Fur color", 'A', 'a', 37.0));  // crossing over changes no share
  const Gene gene1 = Carrying(*table[0], c.parent1[0], c.parent1[1]);
  const Gene gene2 = Carrying(*table[0], c.parent2[0], c.parent2[1]);

  const ClassValues shares = OneGeneShares(table, gene1, gene2);
  EXPECT_DOUBLE_EQ(shares[0], c.shares[0]);
  EXPECT_DOUBLE_EQ(shares[1], c.shares[1]);
  EXPECT_DOUBLE_EQ(shares[2], c.shares[2]);

  // The tally over the four cells counts a quarter of them for each share.
  const Tally tally = TallyResults(table, PunnettOffspring(gene1, gene2));
  // Aa by aa gives the cells Aa, Aa, aa, aa: the tally counts 0, 2 and 2, four times the shares 0,
  // 0.5 and 0.5.
  EXPECT_DOUBLE_EQ(tally.positions[0].homozygousDominant, 4 * shares[0]);
  EXPECT_DOUBLE_EQ(tally.positions[0].heterozygous, 4 * shares[1]);
  EXPECT_DOUBLE_EQ(tally.positions[0].homozygousRecessive, 4 * shares[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Crosses, PunnettSharesTest,
    ::testing::Values(PunnettCase{"HeterozygousByRecessive", "Aa", "aa", {0.0, 0.5, 0.5}},
                      PunnettCase{"HeterozygousByHeterozygous", "Aa", "Aa", {0.25, 0.5, 0.25}},
                      PunnettCase{"StrandsReversed", "aA", "aA", {0.25, 0.5, 0.25}},
                      PunnettCase{"RecessiveByHeterozygous", "aa", "Aa", {0.0, 0.5, 0.5}},
                      PunnettCase{"DominantByRecessive", "AA", "aa", {0.0, 1.0, 0.0}},
                      PunnettCase{"DominantByDominant", "AA", "AA", {1.0, 0.0, 0.0}},
                      PunnettCase{"RecessiveByRecessive", "aa", "aa", {0.0, 0.0, 1.0}},
                      // A symbol of no class: the pair counts nowhere, as in the tally.
                      PunnettCase{"ForeignSymbol", "AB", "aa", {0.0, 0.5, 0.0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The shares come from the gamete distribution, which follows crossing over: at one gene they must still
// be exact quarters for every crossover chance, so that --expected writes the same figures as ever.
TEST(PunnettSharesTest, ExactQuartersAtEveryCrossoverChance) {
  for (int hundredths = 0; hundredths <= 10000; ++hundredths) {
    GeneTable table;
    table.push_back(Definition("Fur color", 'A', 'a', hundredths / 100.0));
    const Gene gene = Carrying(*table[0], 'A', 'a');
    // With a share p of rolls crossing over, strand 1 passes A on with chance 1 - p and strand 2
    // with chance p, so a random strand gives (1 - p) / 2 + p / 2 = 1/2. The comparison is exact,
    // so rounding that moved a share at any of the 10,001 chances would fail it.
    ASSERT_EQ(OneGeneShares(table, gene, gene), (ClassValues{0.25, 0.5, 0.25})) << hundredths;
  }
}

TEST(PunnettSharesTest, PairsAreMatchedAgainstTheLastEntryWithTheirFirstSymbol) {
  GeneTable table;
  table.push_back(Definition("Fur color", 'A', 'a'));
  table.push_back(Definition("Eye color", 'A', 'b'));  // shares A: pairs beginning with A count here
  const Gene gene1 = Carrying(*table[0], 'A', 'a');
  const Gene gene2 = Carrying(*table[0], 'A', 'a');

  const ClassValues shares = OneGeneShares(table, gene1, gene2);
  // AA counts against (A, b) as homozygous dominant, Aa against (A, b) in no class, aa against (A, a).
  EXPECT_DOUBLE_EQ(shares[0], 0.25);
  // Two of the four cells are Aa, and a is not the b this entry wants, so half the offspring drop
  // out and the shares add up to 0.5.
  EXPECT_DOUBLE_EQ(shares[1], 0.0);
  EXPECT_DOUBLE_EQ(shares[2], 0.25);
}

TEST(PunnettSharesTest, APairMatchingNoEntryFallsInNoClassAndHasNoPhenotype) {
  GeneTable table;
  table.push_back(Definition("Fur color", 'A', 'a'));
  const auto unlisted = Definition("Unlisted", 'X', 'x');
  const Gene gene1 = Carrying(*unlisted, 'X', 'x');
  const Gene gene2 = Carrying(*unlisted, 'x', 'x');

  EXPECT_EQ(OneGeneShares(table, gene1, gene2), (ClassValues{0.0, 0.0, 0.0}));
}

TEST(PunnettSharesTest, APairHoldingANulAlleleFallsInNoClassEvenWhereAnEntryHasTheNulSymbol) {
  GeneTable table;
  table.push_back(Definition("Odd", 'A', '\0'));
  // By symbols alone, A with NUL would be heterozygous for this entry and the middle share would
  // be 0.5.
  const Gene gene1 = Carrying(*table[0], 'A', '\0');
  const Gene gene2 = Carrying(*table[0], 'A', 'A');

  // AA in half the cells; A with NUL ends the genotype text in the other half.
  EXPECT_EQ(OneGeneShares(table, gene1, gene2), (ClassValues{0.5, 0.0, 0.0}));
}

TEST(PunnettSharesTest, ADefinitionWithOneSymbolForBothAllelesCountsAPairInEveryClass) {
  GeneTable table;
  table.push_back(Definition("Odd", 'A', 'A'));
  const Gene gene = Carrying(*table[0], 'A', 'A');

  // All four cells are AA, and each meets all three class tests, so the shares add up to 3 rather
  // than 1.
  const ClassValues shares = OneGeneShares(table, gene, gene);
  EXPECT_DOUBLE_EQ(shares[0], 1.0);
  EXPECT_DOUBLE_EQ(shares[1], 1.0);
  EXPECT_DOUBLE_EQ(shares[2], 1.0);
}

struct FitCase {
  const char* name;
  std::array<int, 3> observed;
  ClassValues expected;
  double chiSquare;
  // One less than the number of classes with an expectation above zero, and 0 where there is no
  // such class.
  int degreesOfFreedom;
  double pValue;
};

class ChiSquareTestTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ChiSquareTestTest, PearsonOverTheClassesWithAnExpectation) {
  const FitCase& c = GetParam();
  const ChiSquareResult fit =
      PearsonChiSquare({c.observed.begin(), c.observed.end()}, {c.expected.begin(), c.expected.end()});
  EXPECT_NEAR(fit.chiSquare, c.chiSquare, 1e-12);
  EXPECT_EQ(fit.degreesOfFreedom, c.degreesOfFreedom);
  EXPECT_NEAR(fit.pValue, c.pValue, 1e-9);
}

// Each class with an expectation adds (observed - expected) squared / expected. TwoDegrees: 25/25
// + 100/50 + 25/25 = 4. CountInAClassWithoutExpectationIgnored: 0/50 + 100/50 = 2, the 10 in the
// first class adding nothing. With no degree of freedom the p-value is 1 whatever the sum.
INSTANTIATE_TEST_SUITE_P(
    Fits, ChiSquareTestTest,
    ::testing::Values(
        FitCase{"ExactFit", {25, 50, 25}, {25.0, 50.0, 25.0}, 0.0, 2, 1.0},
        // Two degrees of freedom: the survival function is exp(-x / 2).
        FitCase{"TwoDegrees", {30, 40, 30}, {25.0, 50.0, 25.0}, 4.0, 2, std::exp(-2.0)},
        // One degree of freedom: P(X >= 1) = erfc(1 / sqrt 2).
        FitCase{"ZeroClassLeftOut", {0, 55, 45}, {0.0, 50.0, 50.0}, 1.0, 1, std::erfc(1.0 / std::sqrt(2.0))},
        FitCase{"CountInAClassWithoutExpectationIgnored",
                {10, 50, 40},
                {0.0, 50.0, 50.0},
                2.0,
                1,
                std::erfc(1.0)},
        FitCase{"OneClass", {100, 0, 0}, {100.0, 0.0, 0.0}, 0.0, 0, 1.0},
        // Untested, the sum over the one class with an expectation is still written: --expected shows it.
        FitCase{"OneClassMissed", {90, 10, 0}, {100.0, 0.0, 0.0}, 1.0, 0, 1.0},
        FitCase{"NoClass", {0, 0, 0}, {0.0, 0.0, 0.0}, 0.0, 0, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShareCase {
  const char* name;
  double chance;
  int crossingRolls;  // of the 10000 values of rand() % 10000
};

class CrossoverShareTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(CrossoverShareTest, ExactShareOfTheRollsThatCrossOver) {
  EXPECT_DOUBLE_EQ(CrossoverShare(GetParam().chance), GetParam().crossingRolls / 10000.0);
}

// A roll r crosses over when r / 100 is not above the chance. For 2.5 these are the rolls 0 to
// 250, so 251 of them; from 99.99 up all 10,000 do; for 0.005 only roll 0 does. No roll is at or
// below a negative chance or NaN.
INSTANTIATE_TEST_SUITE_P(
    Chances, CrossoverShareTest,
    ::testing::Values(ShareCase{"Zero", 0.0, 1},  // a roll of 0 still crosses over
                      ShareCase{"TwoAndAHalf", 2.5, 251}, ShareCase{"Ten", 10.0, 1001},
                      ShareCase{"Half", 50.0, 5001}, ShareCase{"TwoDecimals", 33.33, 3334},
                      ShareCase{"BelowOneStep", 0.005, 1}, ShareCase{"AllButCertain", 99.99, 10000},
                      ShareCase{"Hundred", 100.0, 10000}, ShareCase{"AboveHundred", 150.0, 10000},
                      ShareCase{"Infinite", std::numeric_limits<double>::infinity(), 10000},
                      ShareCase{"Negative", -1.0, 0},
                      ShareCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Parents of one chromosome each unless a test adds more.
struct Parents {
  // Declared first and so destroyed last, after the genes that point to its definitions.
  GeneTable table;
  Organism parent1;
  Organism parent2;

  void Add(Organism& parent, std::size_t chromosome, const GeneDefinition& definition, char s1, char s2) {
    if (parent.chromosomes.size() <= chromosome) parent.chromosomes.resize(chromosome + 1);
    parent.chromosomes[chromosome].genes.push_back(Carrying(definition, s1, s2));
  }
};

TEST(CrossoverChanceOfOffspringTest, EveryGeneOfBothParentsOnParent1sChromosomes) {
  Parents p;
  p.table.push_back(Definition("Seed shape", 'S', 's', 2.5));
  p.table.push_back(Definition("Flower color", 'P', 'p', 10.0));
  p.table.push_back(Definition("Height", 'T', 't', 50.0));
  p.Add(p.parent1, 0, *p.table[0], 'S', 's');
  p.Add(p.parent1, 1, *p.table[1], 'P', 'p');
  p.Add(p.parent2, 0, *p.table[0], 'S', 's');
  p.Add(p.parent2, 0, *p.table[2], 'T', 't');  // beyond parent 1's genes on the chromosome: counts
  p.Add(p.parent2, 1, *p.table[1], 'p', 'p');
  p.Add(p.parent2, 2, *p.table[2], 'T', 't');  // beyond parent 1's chromosomes: never taken

  // One factor for each gene that can cross over, in order: parent 1's S and P, then parent 2's S,
  // T and P. Chance 2.5 crosses on 251 of 10,000 rolls, hence 0.0251. The product, about 0.385, is
  // the chance that no gene crosses, which leaves about 0.615.
  const double none = (1 - 0.0251) * (1 - 0.1001) * (1 - 0.0251) * (1 - 0.5001) * (1 - 0.1001);
  EXPECT_NEAR(CrossoverChanceOfOffspring(p.parent1, p.parent2), 1 - none, 1e-12);
}

TEST(ExpectedCountsTest, CountsArePunnettSharesOfTheOffspringAtEveryPosition) {
  Parents p;
  p.table.push_back(Definition("Seed shape", 'S', 's', 2.5));
  p.table.push_back(Definition("Flower color", 'P', 'p', 10.0));
  p.Add(p.parent1, 0, *p.table[0], 'S', 's');
  p.Add(p.parent1, 1, *p.table[1], 'P', 'p');
  p.Add(p.parent2, 0, *p.table[0], 's', 'S');
  p.Add(p.parent2, 1, *p.table[1], 'p', 'p');
  Tally tally;
  // Positions count genes across the chromosomes, so the second entry is the gene on chromosome 1.
  // Each row adds up to the 100 offspring passed below.
  tally.positions = {{p.table[0].get(), 20, 50, 30}, {p.table[1].get(), 0, 60, 40}};

  const Expectation expectation = ExpectedCounts(p.table, p.parent1, p.parent2, tally, 100);
  ASSERT_EQ(expectation.positions.size(), 2u);
  EXPECT_EQ(expectation.positions[0].counts, (ClassValues{25.0, 50.0, 25.0}));
  EXPECT_EQ(expectation.positions[0].fit.degreesOfFreedom, 2);
  EXPECT_DOUBLE_EQ(expectation.positions[0].fit.chiSquare, 1.0 + 0.0 + 1.0);
  EXPECT_EQ(expectation.positions[1].counts, (ClassValues{0.0, 50.0, 50.0}));
  EXPECT_EQ(expectation.positions[1].fit.degreesOfFreedom, 1);
  // Expecting 50 and 50, seeing 60 and 40: 100 / 50 twice. The first class expects nothing, so it
  // is left out and one degree of freedom remains.
  EXPECT_DOUBLE_EQ(expectation.positions[1].fit.chiSquare, 2.0 + 2.0);
  // Two genes of each chance take part, one in each parent: 1 - 0.9749 squared * 0.8999 squared is
  // about 0.230, so about 23 of the 100 offspring.
  EXPECT_NEAR(expectation.crossoverTotal, 100 * (1 - std::pow(1 - 0.0251, 2) * std::pow(1 - 0.1001, 2)),
              1e-9);
}

TEST(ExpectedCountsTest, APositionBeyondTheGenomeExpectsNothing) {
  Parents p;
  p.table.push_back(Definition("Seed shape", 'S', 's'));
  p.table.push_back(Definition("Not carried", 'N', 'n'));
  p.Add(p.parent1, 0, *p.table[0], 'S', 's');
  p.Add(p.parent2, 0, *p.table[0], 's', 's');
  Tally tally;
  // The table has two entries but the parents one gene each, so position 1 has no gene behind it.
  tally.positions = {{p.table[0].get(), 0, 5, 5}, {p.table[1].get(), 0, 0, 0}};

  const Expectation expectation = ExpectedCounts(p.table, p.parent1, p.parent2, tally, 10);
  EXPECT_EQ(expectation.positions[1].counts, (ClassValues{0.0, 0.0, 0.0}));
  EXPECT_EQ(expectation.positions[1].fit.degreesOfFreedom, 0);
  EXPECT_EQ(expectation.positions[1].fit.pValue, 1.0);
}

}  // namespace
}  // namespace tolvane
