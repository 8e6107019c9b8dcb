#include "genetics/generator.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The first numbers of glibc's rand() after srand(seed), written down once from the C library: they
// hold the sequence on every platform, including those whose own rand() differs.
TEST(Generator, StartsAsGlibcRandDoes) {
  struct Case {
    unsigned seed;
    std::vector<int> first;
  };
  const Case cases[] = {
      {1, {1804289383, 846930886, 1681692777, 1714636915, 1957747793}},
      {0, {1804289383, 846930886, 1681692777, 1714636915, 1957747793}},  // a seed of 0 seeds 1
      {42, {71876166, 708592740, 1483128881, 907283241, 442951012}},
  };
  for (const Case& c : cases) {
    Generator generator(c.seed);
    for (std::size_t i = 0; i < c.first.size(); ++i) {
      EXPECT_EQ(generator.Next(), c.first[i]) << "seed " << c.seed << ", draw " << i;
    }
  }
}

TEST(Generator, UnseededIsSeedOne) {
  Generator unseeded;
  Generator one(1);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(unseeded.Next(), one.Next());
}

TEST(Generator, SeedRestartsTheSequence) {
  Generator generator(7);
  std::vector<int> first;
  for (int i = 0; i < 2000; ++i) first.push_back(generator.Next());
  generator.Seed(7);
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(generator.Next(), first[static_cast<std::size_t>(i)]) << i;
}

// Draws taken many at once, in takes that end inside a block, at its end, or span several blocks, give
// the numbers one Next after the other gives.
TEST(Generator, TakesOfManyDrawsFollowTheSequence) {
  for (const std::size_t take : {1, 7, 92, 495, 496, 497, 1000, 1500}) {
    Generator bulk(3);
    Generator single(3);
    std::vector<std::uint32_t> spare(take);
    std::vector<int> filled(take);
    for (int round = 0; round < 12; ++round) {
      const std::uint32_t* words = bulk.NextWords(take, spare.data());
      for (std::size_t i = 0; i < take; ++i) {
        ASSERT_EQ(Generator::Number(words[i]), single.Next()) << "take " << take << ", round " << round;
      }
      bulk.Fill(filled.data(), take);
      for (std::size_t i = 0; i < take; ++i) ASSERT_EQ(filled[i], single.Next()) << "take " << take;
    }
  }
}

#ifdef __GLIBC__
// The C library itself as the reference: the same numbers as rand() for the seeds at the edges of
// the signed and unsigned ranges and many others, over millions of draws (across several refills of
// the generator's block and the whole seeding arithmetic).
void ExpectSameAsRand(unsigned seed, int draws) {
  Generator generator(seed);
  std::srand(seed);
  for (int i = 0; i < draws; ++i) {
    ASSERT_EQ(generator.Next(), std::rand()) << "seed " << seed << ", draw " << i;
  }
}

TEST(Generator, EqualsTheCLibrarysRandForLongRuns) {
  for (const unsigned seed : {0u, 1u, 2u, 2147483647u, 2147483648u, 2147483649u, 4294967295u, 20261222u}) {
    ExpectSameAsRand(seed, 1000000);
  }
}

TEST(Generator, EqualsTheCLibrarysRandForManySeeds) {
  unsigned seed = 12345;
  for (int n = 0; n < 5000; ++n) {
    ExpectSameAsRand(seed, 700);
    seed = seed * 2654435761u + 97u;  // spread over the whole unsigned range
  }
  for (unsigned small = 0; small < 300; ++small) ExpectSameAsRand(small, 400);
}
#else
TEST(Generator, EqualsTheCLibrarysRandForLongRuns) { GTEST_SKIP() << "the C library here is not glibc"; }
#endif

}  // namespace
}  // namespace tolvane
