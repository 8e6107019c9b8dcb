/*
 * Checks the tally that goes through a gene table position by position, sorts the offspring's
 * symbol pairs into three classes and names each position by a table entry. The entry matched last
 * is carried from one offspring to the next and on into the next position, so the order of both
 * affects the results. Hand-written cases pin down these carrying rules, short genotypes and
 * unusual symbols. A slow reference then checks both TallyResults and the block-wise TallyBuilder
 * on random tables, and the last test compares two runs over the same input.
 */
#include "results/tally.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/results_test_support.h"

namespace tolvane {
namespace {

using testing::Child;
using testing::Letter;
using testing::MakeTable;

// The cases fill this in by field order: {2, 0, 1, 1} means that entry 2 names the position, with
// no homozygous dominant, one heterozygous and one homozygous recessive pair.
struct ExpectedPosition {
  int namingEntry;  // index of the gene table entry that names the position
  int homozygousDominant;
  int heterozygous;
  int homozygousRecessive;
};

struct TallyCase {
  // Becomes part of the test's name, so it must be unique among the cases and hold nothing but
  // letters, digits and underscores.
  std::string name;
  std::vector<testing::DefinitionRecipe> table;
  std::vector<Offspring> offspring;
  // One item per table entry, even for positions that no genotype reaches.
  std::vector<ExpectedPosition> positions;
  int crossoverTotal;
};

// GoogleTest finds this through the namespace of TallyCase. Without it a failure would print the
// bytes of the object.
void PrintTo(const TallyCase& c, std::ostream* out) { *out << c.name; }

class TallyCases : public ::testing::TestWithParam<TallyCase> {};

TEST_P(TallyCases, CountsAndNamesEveryPosition) {
  const TallyCase& c = GetParam();
  const auto table = MakeTable(c.table);
  // The tally's names are plain pointers into the table, so the table has to live as long as the
  // tally is read.
  const Tally tally = TallyResults(table, c.offspring);

  // Must stop the test on a mismatch, because the loop indexes the tally by the expected count.
  ASSERT_EQ(tally.positions.size(), c.positions.size());
  for (std::size_t b = 0; b < c.positions.size(); ++b) {
    SCOPED_TRACE("position " + std::to_string(b));
    const ExpectedPosition& expected = c.positions[b];
    // Compares addresses, so that two entries with equal contents would still be told apart.
    EXPECT_EQ(tally.positions[b].naming, table[static_cast<std::size_t>(expected.namingEntry)].get());
    EXPECT_EQ(tally.positions[b].homozygousDominant, expected.homozygousDominant);
    EXPECT_EQ(tally.positions[b].heterozygous, expected.heterozygous);
    EXPECT_EQ(tally.positions[b].homozygousRecessive, expected.homozygousRecessive);
  }
  EXPECT_EQ(tally.crossoverTotal, c.crossoverTotal);
}

// These three genes share no symbol, so a first symbol points to one gene at most. Cases about
// shared or equal symbols write out their own entries.
const testing::DefinitionRecipe kFur = Letter("Fur color", 'B', 'b');
const testing::DefinitionRecipe kEyes = Letter("Eye color", 'E', 'e');
const testing::DefinitionRecipe kTail = Letter("Tail", 'T', 't');

// In a genotype the pair for position b stands at characters 3b and 3b + 1, with a separator after
// it. For example, with Fur and Eyes and the offspring BB, Bb, ee, position 0 counts the first two
// against Fur and ee against Eyes, one in each class, and Eyes names it. Position 1 finds every
// genotype too short and keeps Eyes. Genotypes with a NUL are given with their length, since a
// plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Tally, TallyCases,
    ::testing::Values(
        TallyCase{"BothPairOrdersAreHeterozygous",
                  {kFur},
                  {Child("BB"), Child("Bb"), Child("bB"), Child("bb"), Child("Bb")},
                  {{0, 1, 3, 1}},
                  0},
        TallyCase{"SymbolsCompareExactlyCaseIncluded",
                  {{"Odd", "Queen", 'Q', "rook", 'r', 0.0}},
                  {Child("QQ"), Child("QR"), Child("Qq"), Child("Qr"), Child("RR"), Child("rr")},
                  {{0, 1, 1, 1}},
                  0},
        TallyCase{"PairOfTwoGenesCountsInNoClass",
                  {kFur, kEyes},
                  {Child("Be bE"), Child("Bb eE")},
                  {{0, 0, 1, 0}, {1, 0, 1, 0}},
                  0},
        TallyCase{"GenesFoundBySymbolWhateverTheTableOrder",
                  {kFur, kEyes, kTail},
                  {Child("Tt EE bb"), Child("tt Ee Bb")},
                  {{2, 0, 1, 1}, {1, 1, 1, 0}, {0, 0, 1, 1}},
                  0},
        TallyCase{"EachPairCountsAgainstItsOwnGeneAndTheLastNames",
                  {kFur, kEyes},
                  {Child("BB"), Child("Bb"), Child("ee")},
                  {{1, 1, 1, 1}, {1, 0, 0, 0}},
                  0},
        // Fur's table entry would name position 0 if the carried definition were lost.
        TallyCase{"UnmatchedPairKeepsTheDefinitionOfThePreviousOffspring",
                  {kFur, kEyes},
                  {Child("Ee Bb"), Child("?? BB")},
                  {{1, 0, 1, 0}, {0, 1, 1, 0}},
                  0},
        // Position 1 matches nothing: it keeps Tail, current since position 0's last offspring,
        // instead of falling back to its own table entry, Eye color.
        TallyCase{"UnmatchedPositionKeepsTheDefinitionOfThePreviousPosition",
                  {kFur, kEyes, kTail},
                  {Child("Bb ?? ??"), Child("Tt x? ?x")},
                  {{2, 0, 2, 0}, {2, 0, 0, 0}, {2, 0, 0, 0}},
                  0},
        TallyCase{"SharedSymbolCountsAgainstTheLaterEntry",
                  {{"First", "Alpha", 'A', "little alpha", 'a', 0.0},
                   {"Second", "Alpha too", 'A', "zed", 'z', 0.0}},
                  {Child("Aa"), Child("Az"), Child("AA"), Child("zz"), Child("Az")},
                  {{1, 1, 2, 1}, {1, 0, 0, 0}},
                  0},
        // "aa" is matched by the first entry only, which then names the position.
        TallyCase{"EarlierEntryNamesThePositionWhenItMatchedLast",
                  {{"First", "Alpha", 'A', "little alpha", 'a', 0.0},
                   {"Second", "Alpha too", 'A', "zed", 'z', 0.0}},
                  {Child("Az"), Child("aa")},
                  {{0, 0, 1, 1}, {0, 0, 0, 0}},
                  0},
        TallyCase{"EqualSymbolsCountInAllThreeClasses",
                  {{"Odd", "Same", 'X', "Same", 'X', 0.0}},
                  {Child("XX"), Child("XX")},
                  {{0, 2, 2, 2}},
                  0},
        TallyCase{
            "SurplusPairsAreIgnored", {kFur}, {Child("Bb ee tt"), Child("BB EE TT")}, {{0, 1, 1, 0}}, 0},
        // "Bb E" holds a first symbol at position 1 but no second one: it counts in no class and
        // leaves Fur color current, so Eye color's "E" never becomes the current definition there.
        TallyCase{"ShortGenotypesCountInNoClassAndKeepTheDefinition",
                  {kFur, kEyes},
                  {Child("Bb"), Child(""), Child("Bb E"), Child("B"), Child("bb ")},
                  {{0, 0, 2, 1}, {0, 0, 0, 0}},
                  0},
        TallyCase{"NoOffspringNamesEveryPositionByItsEntry",
                  {kFur, kEyes, kTail},
                  {},
                  {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}},
                  0},
        TallyCase{"EntryStandsInBeforeTheFirstMatch",
                  {kFur, kEyes},
                  {Child("?? Ee"), Child("?? ee")},
                  {{0, 0, 0, 0}, {1, 0, 1, 1}},
                  0},
        TallyCase{"CrossoverCountedOncePerOffspring",
                  {kFur, kEyes},
                  {Child("Bb Ee", true), Child("BB ee", false), Child("bb EE", true)},
                  {{0, 1, 1, 1}, {1, 1, 1, 1}},
                  2},
        TallyCase{"CrossoverCountedEvenForAShortGenotype",
                  {kFur},
                  {Child("", true), Child("B", true)},
                  {{0, 0, 0, 0}},
                  2},
        TallyCase{"EmptyTableRunsNoPass", {}, {Child("Bb", true), Child("BB", true)}, {}, 0},
        // The table fills only part of the scan's word: a NUL symbol must not match the rest.
        TallyCase{"NulPairMatchesNoEntryBeyondTheTable",
                  {kFur, kEyes, kTail},
                  {Child(std::string("\0\0 Bb", 5))},
                  {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}},
                  0},
        TallyCase{"NulSymbolIsAnOrdinarySymbol",
                  {{"Blank", "Mark", 'M', "", '\0', 0.0}},
                  {Child(std::string("M\0", 2)), Child(std::string("\0\0", 2)), Child("MM")},
                  {{0, 1, 1, 1}},
                  0}),
    [](const ::testing::TestParamInfo<TallyCase>& info) { return info.param.name; });

// The tally as its steps read, pair by pair, to check the fast one against on tables of any size.
Tally ReferenceTally(const std::vector<std::unique_ptr<GeneDefinition>>& table,
                     const std::vector<Offspring>& offspring) {
  Tally tally;
  // Declared outside both loops on purpose: a match made at one position stays in force at the
  // next until another replaces it.
  const GeneDefinition* current = nullptr;
  for (std::size_t b = 0; b < table.size(); ++b) {
    PositionTally position;
    for (const Offspring& child : offspring) {
      // Counted in the first pass alone, so an offspring adds at most one, and before the length
      // check, so an empty genotype counts too. With an empty table there is no pass and the total
      // stays 0.
      if (b == 0 && child.crossover) ++tally.crossoverTotal;
      // Position b needs 3b + 2 characters: "Bb E" has 4, and position 1 needs 5. Such an
      // offspring is passed over before the lookup and so cannot change the current entry.
      if (child.genotype.size() < 3 * b + 2) continue;
      const char x = child.genotype[3 * b];
      const char y = child.genotype[3 * b + 1];
      // There is no break, so the last matching entry wins when several share a symbol. The pair's
      // second symbol plays no part in the lookup.
      for (const auto& entry : table) {
        if (entry->dominantSymbol == x || entry->recessiveSymbol == x) current = entry.get();
      }
      // The position's own entry stands in without becoming current, so a later position with no
      // match yet falls back to its own entry and not to this one.
      const GeneDefinition& counted = current ? *current : *table[b];
      const char d = counted.dominantSymbol;
      const char r = counted.recessiveSymbol;
      // Three separate tests rather than an else chain: when both symbols of an entry are equal, a
      // matching pair counts in all three classes.
      if (x == d && y == d) ++position.homozygousDominant;
      if ((x == d && y == r) || (y == d && x == r)) ++position.heterozygous;
      if (x == r && y == r) ++position.homozygousRecessive;
    }
    // Read after the last offspring, so the latest match names the position, whichever entry the
    // earlier pairs were counted against.
    position.naming = current ? current : table[b].get();
    tally.positions.push_back(position);
  }
  return tally;
}

// Random tables of up to 100 entries (several words of the scan; tables of up to 64 entries and larger
// ones are counted in different ways) over a small alphabet, so that symbols are shared, and random
// genotypes, some short and some with symbols of no entry.
TEST(Tally, AgreesWithThePairByPairStepsOnRandomTables) {
  // The fixed seed, with plain remainders in place of the library's distributions, whose results
  // differ between implementations, keeps a failing round repeatable.
  std::mt19937 random(12345);
  // Thirteen symbols. The NUL is added on its own because a literal would end there, and 0xFF is
  // negative where char is signed, which would show up if a symbol were used as an index
  // unconverted.
  const std::string alphabet = std::string("AaBbCcDdEe?", 11) + '\0' + "\xFF";
  const auto symbol = [&] { return alphabet[random() % alphabet.size()]; };
  for (int round = 0; round < 300; ++round) {
    // From 1 to 100 entries, so both ways of counting are reached.
    const std::size_t size = 1 + random() % 100;
    std::vector<testing::DefinitionRecipe> recipes;
    for (std::size_t i = 0; i < size; ++i) {
      recipes.push_back({"Trait " + std::to_string(i), "D", symbol(), "R", symbol(), 0.0});
    }
    const auto table = MakeTable(recipes);
    std::vector<Offspring> offspring;
    for (int n = static_cast<int>(random() % 40); n > 0; --n) {
      std::string genotype;
      // About one genotype in eight gets a random number of pairs, from none up to the full size.
      const std::size_t pairs = random() % 8 == 0 ? random() % (size + 1) : size;
      for (std::size_t k = 0; k < pairs; ++k) {
        if (k != 0) genotype += ' ';
        genotype += symbol();
        genotype += symbol();
      }
      // Takes the second symbol from the last pair: three pairs take 8 characters, and with 7 left
      // position 2 is too short to count.
      if (random() % 10 == 0 && !genotype.empty()) genotype.pop_back();
      offspring.push_back(Child(genotype, random() % 3 == 0));
    }

    const Tally expected = ReferenceTally(table, offspring);
    // Whole, and in blocks cut at random (empty ones too): a block's last matching pair names a
    // position only where no later block has one.
    TallyBuilder inBlocks(table);
    for (std::size_t from = 0; from < offspring.size();) {
      // A block holds 0 to 4 offspring. An empty one leaves the start where it was, and the loop
      // goes on with a new draw.
      const std::size_t to = std::min(offspring.size(), from + random() % 5);
      inBlocks.Add(std::vector<Offspring>(offspring.begin() + static_cast<std::ptrdiff_t>(from),
                                          offspring.begin() + static_cast<std::ptrdiff_t>(to)));
      from = to;
    }
    // Both results face the same reference, so a fault in the carrying between blocks shows as a
    // difference in the second one alone.
    for (const Tally& tally : {TallyResults(table, offspring), inBlocks.Finish()}) {
      ASSERT_EQ(tally.positions.size(), expected.positions.size());
      for (std::size_t b = 0; b < size; ++b) {
        SCOPED_TRACE("round " + std::to_string(round) + ", position " + std::to_string(b));
        // Both tallies point into the same table, so equal names are equal addresses. The checks
        // stop at the first difference, since one wrong carry could upset many later positions.
        ASSERT_EQ(tally.positions[b].naming, expected.positions[b].naming);
        ASSERT_EQ(tally.positions[b].homozygousDominant, expected.positions[b].homozygousDominant);
        ASSERT_EQ(tally.positions[b].heterozygous, expected.positions[b].heterozygous);
        ASSERT_EQ(tally.positions[b].homozygousRecessive, expected.positions[b].homozygousRecessive);
      }
      ASSERT_EQ(tally.crossoverTotal, expected.crossoverTotal);
      // Compared with the input itself, because the reference does not fill in this count.
      ASSERT_EQ(tally.offspringCount, offspring.size());
    }
  }
}

TEST(Tally, RunTwiceGivesTheSameResults) {
  const auto table = MakeTable({kFur, kEyes});
  // The input mixes a crossover, an unmatched pair and a short genotype, so that carrying takes
  // place in both runs.
  const std::vector<Offspring> offspring{Child("Bb Ee", true), Child("?? EE"), Child("bb")};
  const Tally first = TallyResults(table, offspring);
  const Tally second = TallyResults(table, offspring);
  // The second run is compared with the first and not with written-out figures: what matters here
  // is that no count or current entry is left over from one call to the next.
  ASSERT_EQ(first.positions.size(), second.positions.size());
  for (std::size_t b = 0; b < first.positions.size(); ++b) {
    EXPECT_EQ(first.positions[b].naming, second.positions[b].naming);
    EXPECT_EQ(first.positions[b].homozygousDominant, second.positions[b].homozygousDominant);
    EXPECT_EQ(first.positions[b].heterozygous, second.positions[b].heterozygous);
    EXPECT_EQ(first.positions[b].homozygousRecessive, second.positions[b].homozygousRecessive);
  }
  EXPECT_EQ(first.crossoverTotal, second.crossoverTotal);
}

}  // namespace
}  // namespace tolvane
