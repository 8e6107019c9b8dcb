// The counts of the modes of inheritance beyond complete dominance (genetics/inheritance.h), with the
// counts the parents are expected to give and how well the bred counts fit them: the survivors and the
// dead of a lethal genotype, the sexes, the three phenotypes of an intermediate heterozygote, an X gene's
// classes by sex, and the classes that the masks of interacting genes leave. A run of a data file that
// uses no mode has none of them.
#pragma once

#include <string>
#include <vector>

#include "genetics/offspring_list.h"
#include "genetics/records.h"
#include "results/statistics.h"

namespace tolvane {

struct ModeClass {
  std::string name;  // as shown (UTF-8)
  int observed = 0;
  double expected = 0.0;
};

enum class ModeTableKind { kSurvival, kSexes, kIntermediate, kXLinked, kInteraction };

struct ModeTable {
  ModeTableKind kind = ModeTableKind::kSurvival;
  std::string
      title;  // "Survival", "Sexes", "Flower colour", "Eye colour by sex", "Pigment deposit and Coat colour"
  std::vector<ModeClass> classes;  // every class the parents can give, then any other bred
  ChiSquareResult fit;             // of the observed against the expected counts
};

struct ModeStatistics {
  int zygotes = 0;                // bred
  int survivors = 0;              // counted: the offspring
  std::vector<ModeTable> tables;  // in the order of ModeTableKind, the genes in genome order
};

// The mode tables of a run: `offspring` the survivors of `zygotes` zygotes of the two parents. With
// `expect` false (parents that cannot be bred) every expected count is 0.
ModeStatistics ComputeModeStatistics(const OffspringList& offspring, int zygotes, const Organism& parent1,
                                     const Organism& parent2, bool expect);

// The lines the results listing and the report add for the modes, after the crossover total: for each
// table its title and one line per class with a count ("     8000 Pink"); the survival table as one
// line ("16000 zygotes bred: 4000 died of a lethal genotype, 12000 survivors are counted above."). None
// when no table.
std::vector<std::string> ModeLines(const ModeStatistics& statistics);

}  // namespace tolvane
