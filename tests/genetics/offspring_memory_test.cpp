/*
 * Checks the heap estimate for a run's offspring by building parents of a given size and comparing
 * the estimate with sums worked out by hand. The estimate follows from the parent's gene count and
 * the offspring count, with an optional extra for kept strands.
 */
#include "genetics/offspring_memory.h"

#include <string>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

Organism WithGenes(std::size_t perChromosome, std::size_t chromosomes) {
  Organism organism;
  for (std::size_t c = 0; c < chromosomes; ++c) {
    Chromosome chromosome;
    chromosome.genes.resize(perChromosome);
    organism.chromosomes.push_back(chromosome);
  }
  return organism;
}

TEST(OffspringMemory, RecordsAndTheGenotypeTextsOnTheHeap) {
  struct Case {
    const char* name;
    Organism parent1;
    int count;
    std::uint64_t bytes;
  };
  const std::uint64_t record = sizeof(Offspring);
  // A genotype of n genes takes 3n - 1 characters, so 1,600 genes give 4,799 and a NUL: 4,800
  // bytes, plus 16 for the block.
  const Case cases[] = {
      {"no offspring", WithGenes(16, 100), 0, 0},
      {"no genes", WithGenes(0, 0), 10, 10 * record},
      {"a text that fits the record (5 genes: 14 characters)", WithGenes(5, 1), 10, 10 * record},
      {"6 genes: 17 characters and a NUL in a block of 32 and its 16", WithGenes(3, 2), 10,
       10 * (record + 48)},
      {"1,600 genes, a million offspring", WithGenes(16, 100), 1000000, 1000000 * (record + 4800 + 16)},
  };
  for (const auto& c : cases) EXPECT_EQ(OffspringMemory(c.parent1, c.count), c.bytes) << c.name;
  // Kept strands in phase: two alleles a gene beside the text.
  EXPECT_EQ(OffspringMemory(WithGenes(3, 2), 10, true), 10 * (record + 48 + 12));
  EXPECT_EQ(OffspringMemory(WithGenes(5, 1), 10, true), 10 * (record + 10));
  EXPECT_EQ(OffspringMemory(WithGenes(16, 100), 1000, true), 1000 * (record + 4800 + 16 + 3200));
  // About 4.8 GB against about 4.8 MB: the budget has to lie between them.
  EXPECT_GT(OffspringMemory(WithGenes(16, 100), 1000000), kOffspringMemoryBudget);
  EXPECT_LT(OffspringMemory(WithGenes(16, 100), 1000), kOffspringMemoryBudget);
}

}  // namespace
}  // namespace tolvane
