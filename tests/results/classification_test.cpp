/*
 * Checks how a pair of alleles is put into genotype classes and a phenotype, first against fixed
 * cases and then against slower references on random tables. The random tests build a table from
 * seeded draws, then put the same question to the indexed lookup and a plain scan, or to the
 * stateless classifier and the one that carries a definition along. The last test walks a single
 * CurrentDefinition through a chosen sequence of symbols, so each of its steps depends on the ones
 * before.
 */
#include "results/classification.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/results_test_support.h"

namespace tolvane {
namespace {

using testing::Letter;
using testing::MakeTable;

TEST(ClassifyPair, ThreeIndependentTestsAndThePhenotype) {
  struct Case {
    const char* pair;
    char dominant;
    char recessive;
    bool homozygousDominant;
    bool heterozygous;
    bool homozygousRecessive;
    PhenotypeClass phenotype;
  };
  // Each class is tested by itself, so a pair can be in none (Be against B and b) or in all three
  // (XX against X and X). The phenotype follows from the three flags.
  const Case cases[] = {
      {"BB", 'B', 'b', true, false, false, kDominant},
      {"Bb", 'B', 'b', false, true, false, kDominant},
      {"bB", 'B', 'b', false, true, false, kDominant},
      {"bb", 'B', 'b', false, false, true, kRecessive},
      {"Be", 'B', 'b', false, false, false, kNoPhenotype},
      {"ee", 'B', 'b', false, false, false, kNoPhenotype},
      {"XX", 'X', 'X', true, true, true, kDominant},  // equal symbols: every class
      {"Bb", 'b', 'B', false, true, false, kDominant},
      {"bb", 'b', 'B', true, false, false, kDominant},  // the symbols, not the case, decide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pair) + " against " + c.dominant + c.recessive);
    const GeneDefinition definition("Trait", "Dominant", c.dominant, "recessive", c.recessive, 0.0);
    const PairClasses classes = ClassifyPair(c.pair[0], c.pair[1], definition);
    EXPECT_EQ(classes.homozygousDominant, c.homozygousDominant);
    EXPECT_EQ(classes.heterozygous, c.heterozygous);
    EXPECT_EQ(classes.homozygousRecessive, c.homozygousRecessive);
    EXPECT_EQ(PhenotypeOf(classes), c.phenotype);
  }
}

TEST(PhenotypeOf, RecessiveOnlyForHomozygousRecessiveAlone) {
  EXPECT_EQ(PhenotypeOf({false, false, false}), kNoPhenotype);
  EXPECT_EQ(PhenotypeOf({false, false, true}), kRecessive);
  EXPECT_EQ(PhenotypeOf({true, false, true}), kDominant);
  EXPECT_EQ(PhenotypeOf({false, true, true}), kDominant);
}

// The index gives for every symbol what a scan of the whole table for the last match gives, on random
// tables over a small alphabet (shared symbols, NUL and a byte above 127 among them).
TEST(SymbolIndex, AgreesWithAScanForTheLastMatch) {
  std::mt19937 random(2024);
  // The NUL is added as a char, because a literal would be cut off there.
  const std::string alphabet = std::string("AaBbCc?", 7) + '\0' + "\xFF";
  for (int round = 0; round < 200; ++round) {
    std::vector<testing::DefinitionRecipe> recipes;
    // The size is drawn once, from 0 to 44; an empty table must give kNone for every symbol.
    for (std::size_t i = random() % 45; i > 0; --i) {
      recipes.push_back(
          {"T", "D", alphabet[random() % alphabet.size()], "R", alphabet[random() % alphabet.size()]});
    }
    const GeneTable table = MakeTable(recipes);
    const SymbolIndex index(table);
    for (int code = 0; code < 256; ++code) {
      // Codes from 128 up turn negative where char is signed, so negative symbols are looked up
      // too.
      const char symbol = static_cast<char>(code);
      std::size_t last = SymbolIndex::kNone;
      for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i]->dominantSymbol == symbol || table[i]->recessiveSymbol == symbol) last = i;
      }
      ASSERT_EQ(index.LastWith(symbol), last) << "round " << round << ", symbol " << code;
    }
  }
}

// A pair is classified the same by itself as after any run of pairs before it, at any position: the
// tally counts pairs in any order through that.
TEST(PairClassifier, AgreesWithTheCurrentDefinitionWhateverCameBefore) {
  std::mt19937 random(77);
  const std::string alphabet = std::string("AaBbCc?", 7) + '\0' + "\xFF";
  const auto symbol = [&] { return alphabet[random() % alphabet.size()]; };
  for (int round = 0; round < 200; ++round) {
    std::vector<testing::DefinitionRecipe> recipes;
    // At least one entry, since the position below is drawn modulo the table's size.
    for (std::size_t i = 1 + random() % 12; i > 0; --i)
      recipes.push_back({"T", "D", symbol(), "R", symbol()});
    const GeneTable table = MakeTable(recipes);
    const PairClassifier classifier(table);
    CurrentDefinition current(table);
    for (int step = 0; step < 60; ++step) {
      const char x = symbol();
      const char y = symbol();
      const std::size_t position = random() % table.size();
      // Meet must see the pair's first symbol before Classify. Where x has no entry, the carried
      // definition may be left from an earlier pair, yet both sides agree: a pair whose first
      // symbol is neither of a definition's symbols is in none of its classes.
      current.Meet(x);
      const PairClasses carried = current.Classify(x, y, position);
      const PairClasses alone = classifier.Classify(x, y);
      SCOPED_TRACE("round " + std::to_string(round) + ", step " + std::to_string(step));
      ASSERT_EQ(classifier.Matches(x), SymbolIndex(table).LastWith(x) != SymbolIndex::kNone);
      ASSERT_EQ(alone.homozygousDominant, carried.homozygousDominant);
      ASSERT_EQ(alone.heterozygous, carried.heterozygous);
      ASSERT_EQ(alone.homozygousRecessive, carried.homozygousRecessive);
    }
  }
}

TEST(CurrentDefinition, StandInUntilTheFirstMatchThenCarriedOver) {
  const GeneTable table = MakeTable({Letter("Fur", 'B', 'b'), Letter("Eyes", 'E', 'e')});
  CurrentDefinition current(table);
  current.Meet('?');  // no entry: the stand-in stays, and does not become current
  EXPECT_EQ(current.CountedIndex(1), 1u);
  EXPECT_TRUE(current.Classify('e', 'e', 1).homozygousRecessive);
  current.Meet('b');
  EXPECT_EQ(current.CountedIndex(1), 0u);  // Fur, wherever the pair stands
  EXPECT_TRUE(current.Classify('b', 'B', 1).heterozygous);
  current.Meet('?');
  EXPECT_EQ(current.CountedIndex(1), 0u);  // kept
  // Against Eyes, the entry at position 1, ee was homozygous recessive above; against the carried
  // Fur it is in no class.
  EXPECT_FALSE(current.Classify('e', 'e', 1).homozygousRecessive);
}

}  // namespace
}  // namespace tolvane
