// The offspring's strands in phase: the two alleles the genotype text pairs, each kept on the strand of
// the parent that gave it, and breeding unchanged by keeping them.
#include "genetics/phased_offspring.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "experiment/simulation.h"
#include "genetics/generator.h"
#include "support/breeding_model.h"

namespace tolvane {
namespace {

// Parents of the same layout over a table of genes A/a to H/h, with random alleles and chances.
struct RandomCross {
  // The table is filled before any gene is made, because Pick needs a table that is not empty.
  // Adding 32 turns an ASCII capital into its small letter, and the chance is 0, 25, 50 or 75.
  explicit RandomCross(unsigned seed) : random(seed) {
    for (char symbol = 'A'; symbol <= 'H'; ++symbol) {
      table.push_back(std::make_unique<GeneDefinition>("Trait", "Dominant", symbol, "recessive",
                                                       static_cast<char>(symbol + 32), Pick(4) * 25.0));
    }
    const std::size_t chromosomes = 1 + Pick(4);
    for (std::size_t b = 0; b < chromosomes; ++b) {
      const std::size_t genes = 1 + Pick(5);
      auto& chromosome1 = parent1.chromosomes.emplace_back();
      auto& chromosome2 = parent2.chromosomes.emplace_back();
      for (std::size_t i = 0; i < genes; ++i) {
        const GeneDefinition* gene = table[Pick(table.size())].get();
        // Both parents get the same definition at the same place, so their layouts match, while
        // their alleles are drawn apart. One definition may turn up at several places.
        chromosome1.genes.push_back(Gene{gene, false, Allele(*gene), Allele(*gene)});
        chromosome2.genes.push_back(Gene{gene, false, Allele(*gene), Allele(*gene)});
      }
    }
    parent1.name = "Testus exemplaris";
  }

  // Gives 0 to n - 1. n must be at least 1, since n - 1 would wrap round for 0.
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }
  char Allele(const GeneDefinition& gene) {
    return Pick(2) == 0 ? gene.dominantSymbol : gene.recessiveSymbol;
  }

  // The constructor draws from this generator alone, so a seed always gives the same cross within
  // one build.
  std::mt19937 random;
  // The genes of both parents point to these definitions, so the table must outlive the parents
  // and their copies.
  std::vector<std::unique_ptr<GeneDefinition>> table;
  Organism parent1;
  Organism parent2;
};

class PhasedOffspring : public ::testing::TestWithParam<unsigned> {
 protected:
  // The simulation gets copies of the parents, but their genes still point into cross.table. The
  // cross must therefore live until the last run and the last look at its results.
  void Lend(const RandomCross& cross) {
    simulation.parent1 = std::make_unique<Organism>(cross.parent1);
    simulation.parent2 = std::make_unique<Organism>(cross.parent2);
  }
  // The simulation is one instance shared by the tests of the process, so a flag, parent or
  // offspring left behind would reach the next test.
  void TearDown() override {
    simulation.keepPhases = false;
    simulation.phases.Clear();
    simulation.parent1.reset();
    simulation.parent2.reset();
    simulation.offspring.clear();
  }

  Simulation& simulation = Simulation::Instance();
};

TEST_P(PhasedOffspring, StrandsHoldThePairsOfTheGenotypeWithTheirParents) {
  RandomCross cross(GetParam());
  constexpr unsigned kSeed = 5;
  constexpr int kCount = 40;
  const auto model =
      testing::ModelBreeding(testing::ModelOf(cross.parent1), testing::ModelOf(cross.parent2), kSeed, kCount);

  Lend(cross);
  simulation.keepPhases = true;
  // Seeded right before the run, after all other set-up, so that the run starts from the seed the
  // model was given.
  Generator::Instance().Seed(kSeed);
  ASSERT_TRUE(simulation.RunExperiment(kCount));
  ASSERT_EQ(simulation.phases.size(), static_cast<std::size_t>(kCount));

  for (std::size_t n = 0; n < simulation.offspring.size(); ++n) {
    // Keeping the strands changes no offspring.
    EXPECT_EQ(simulation.offspring[n].genotype, model.offspring[n].genotype);
    EXPECT_EQ(simulation.offspring[n].crossover, model.offspring[n].crossover);

    const Organism child = simulation.phases.ToOrganism(n);
    EXPECT_EQ(child.name, "Testus exemplaris");
    ASSERT_EQ(child.chromosomes.size(), cross.parent1.chromosomes.size());
    // Gathers the pairs of all chromosomes, as the genotype text does, while the two strand texts
    // below start afresh for each chromosome.
    std::string pairs;
    const auto strands = simulation.phases.StrandTexts(n);
    for (std::size_t b = 0; b < child.chromosomes.size(); ++b) {
      const auto& genes = child.chromosomes[b].genes;
      ASSERT_EQ(genes.size(), cross.parent1.chromosomes[b].genes.size());
      std::string strand1;
      std::string strand2;
      for (std::size_t i = 0; i < genes.size(); ++i) {
        const Gene& from1 = cross.parent1.chromosomes[b].genes[i];
        const Gene& from2 = cross.parent2.chromosomes[b].genes[i];
        EXPECT_EQ(genes[i].definition, from1.definition);
        // Strand 1 may hold either allele of parent 1 but none of parent 2's, and strand 2 the
        // reverse. Where the parents' alleles differ, swapped strands would show here.
        EXPECT_TRUE(genes[i].strand1Allele == from1.strand1Allele ||
                    genes[i].strand1Allele == from1.strand2Allele);
        EXPECT_TRUE(genes[i].strand2Allele == from2.strand1Allele ||
                    genes[i].strand2Allele == from2.strand2Allele);
        const char a = genes[i].strand1Allele;
        const char c = genes[i].strand2Allele;
        if (!pairs.empty()) pairs += ' ';
        // The genotype text puts the capital first and so loses which parent gave it: strands 'a'
        // and 'A' give "Aa", just as 'A' and 'a' do. The strands keep that order, so it is undone
        // here before comparing.
        pairs += IsUpperLetter(a) ? std::string{a, c} : std::string{c, a};
        if (i > 0) {
          strand1 += ' ';
          strand2 += ' ';
        }
        strand1 += a;
        strand2 += c;
      }
      EXPECT_EQ(strands[b].first, strand1);
      EXPECT_EQ(strands[b].second, strand2);
    }
    EXPECT_EQ(pairs, simulation.offspring[n].genotype) << "offspring " << n;
  }
}

// Seeds 0 to 59; the end of the range is left out.
INSTANTIATE_TEST_SUITE_P(RandomShapes, PhasedOffspring, ::testing::Range(0u, 60u));

// The fixture is used without a parameter here, so GetParam must not be called; the cross has a
// fixed seed.
TEST_F(PhasedOffspring, KeptOnlyWhenAskedAndEmptiedByEveryRun) {
  RandomCross cross(1);
  Lend(cross);
  ASSERT_TRUE(simulation.RunExperiment(10));
  EXPECT_EQ(simulation.phases.size(), 0u);
  simulation.keepPhases = true;
  ASSERT_TRUE(simulation.RunExperiment(10));
  EXPECT_EQ(simulation.phases.size(), 10u);
  // 3 and not 13: a run replaces the strands of the one before.
  ASSERT_TRUE(simulation.RunExperiment(3));
  EXPECT_EQ(simulation.phases.size(), 3u);
  ASSERT_TRUE(simulation.RunExperiment(0));
  EXPECT_EQ(simulation.phases.size(), 0u);
}

// Room taken one offspring at a time and many at once, past what was reserved, and after a dropped
// one: every offspring keeps the alleles written for it.
TEST(OffspringPhases, KeepsEveryOffspringsAllelesAsItGrows) {
  RandomCross cross(3);
  OffspringPhases phases;
  phases.Reset(cross.parent1);
  // Bytes for one offspring, two alleles a gene.
  const std::size_t length = 2 * phases.genomeLength();
  phases.Reserve(2);
  std::vector<std::string> written;
  const auto append = [&](std::size_t count) {
    // The room holds `count` offspring one after another, `length` bytes each. It is asked for
    // anew on each call and not kept, and with a count of 0 nothing is written to it.
    char* room = phases.Append(count);
    for (std::size_t i = 0; i < count; ++i, room += length) {
      std::string alleles(length, '\0');
      for (std::size_t k = 0; k < length; ++k)
        alleles[k] = static_cast<char>('A' + (written.size() + k) % 26);
      alleles.copy(room, length);
      written.push_back(alleles);
    }
  };
  // 64 offspring in all against a reserve of 2.
  for (const std::size_t count : {1, 3, 0, 1, 17, 2, 40}) {
    append(count);
    if (count == 2) {
      // After the batch of 2 there are 24 offspring, and 23 after the drop. The 40 that follow
      // must go on from there, which makes 63.
      phases.DropLast();
      written.pop_back();
    }
  }
  ASSERT_EQ(phases.size(), written.size());
  for (std::size_t n = 0; n < written.size(); ++n)
    EXPECT_EQ(phases.Alleles(n), written[n]) << "offspring " << n;
  // Without an index, Alleles gives the whole store in order, with no gaps and nothing left of the
  // dropped offspring.
  std::string all;
  for (const std::string& alleles : written) all += alleles;
  EXPECT_EQ(phases.Alleles(), all);
}

// Without genes an offspring takes no allele bytes, so the number of offspring cannot be told from
// the bytes stored and must still come out as 2.
TEST(OffspringPhases, ParentsWithoutGenesGiveEmptyOrganisms) {
  OffspringPhases phases;
  Organism empty;
  empty.chromosomes.resize(0);
  phases.Reset(empty);
  phases.Append();
  phases.Append();
  EXPECT_EQ(phases.size(), 2u);
  EXPECT_TRUE(phases.ToOrganism(1).chromosomes.empty());
  EXPECT_TRUE(phases.StrandTexts(1).empty());
}

}  // namespace
}  // namespace tolvane
