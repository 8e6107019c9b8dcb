// The tests' one model of breeding, written from the rules alone over plain copies of the parents'
// strands and chances, with a generator of its own: what RunExperiment must produce draw for draw,
// and the crossover flags it must leave in the parents.
#pragma once

#include <string>
#include <vector>

#include "genetics/generator.h"
#include "genetics/records.h"

namespace tolvane::testing {

struct ModelGene {
  char strand1;
  char strand2;
  double chance;
};
using ModelParent = std::vector<std::vector<ModelGene>>;  // per chromosome, its genes in strand order

inline ModelParent ModelOf(const Organism& organism) {
  ModelParent model;
  for (const Chromosome& chromosome : organism.chromosomes) {
    auto& genes = model.emplace_back();
    for (const Gene& gene : chromosome.genes) {
      genes.push_back({gene.strand1Allele, gene.strand2Allele, gene.definition->crossoverChance});
    }
  }
  return model;
}

// A parent's crossover flags: every gene's, every chromosome's, the organism's.
struct ModelFlags {
  std::vector<bool> genes;
  std::vector<bool> chromosomes;
  bool organism = false;
  bool operator==(const ModelFlags&) const = default;
};

inline ModelFlags FlagsOf(const Organism& organism) {
  ModelFlags flags;
  flags.organism = organism.crossoverOccurred;
  for (const Chromosome& chromosome : organism.chromosomes) {
    flags.chromosomes.push_back(chromosome.crossoverOccurred);
    for (const Gene& gene : chromosome.genes) flags.genes.push_back(gene.crossover);
  }
  return flags;
}

struct ModelRun {
  std::vector<Offspring> offspring;
  // The flags after the last offspring, for parents whose flags were all clear before: every gene's
  // latest roll, the flag of each chromosome a gamete was taken from, and each organism's.
  ModelFlags parent1;
  ModelFlags parent2;
  int nextDraw = 0;  // the generator's draw after the run's last
};

// Per offspring: a roll (draw % 10000, crossing when chance >= roll / 100.0) per gene of parent 1,
// then per gene of parent 2, then per chromosome of parent 1 a strand draw for parent 1 and one for
// parent 2 (even: strand 1). A gene gives the other strand's allele when it crosses over; each pair
// stands with parent 1's allele first when that is 'A' to 'Z'; pairs are separated by a space and the
// text ends at its first NUL. The crossover flag: a gene of either parent crossed over on a chromosome
// index of parent 1.
inline ModelRun ModelBreeding(const ModelParent& p1, const ModelParent& p2, unsigned seed, int count) {
  Generator generator(seed);
  ModelRun run;
  std::vector<std::vector<bool>> cross1;
  std::vector<std::vector<bool>> cross2;
  const auto roll = [&generator](const ModelParent& parent) {
    std::vector<std::vector<bool>> crosses;
    for (const auto& chromosome : parent) {
      auto& c = crosses.emplace_back();
      for (const ModelGene& gene : chromosome) {
        const int r = generator.Next() % 10000;
        c.push_back(gene.chance >= r / 100.0);
      }
    }
    return crosses;
  };
  for (int n = 0; n < count; ++n) {
    cross1 = roll(p1);
    cross2 = roll(p2);
    std::string genotype;
    bool anyCrossover = false;
    for (std::size_t b = 0; b < p1.size(); ++b) {
      const bool strand1Of1 = generator.Next() % 2 == 0;
      const bool strand1Of2 = generator.Next() % 2 == 0;
      for (bool c : cross1[b]) anyCrossover = anyCrossover || c;
      for (bool c : cross2[b]) anyCrossover = anyCrossover || c;
      for (std::size_t i = 0; i < p1[b].size(); ++i) {
        const bool take1 = cross1[b][i] ? !strand1Of1 : strand1Of1;
        const bool take2 = cross2[b][i] ? !strand1Of2 : strand1Of2;
        const char a = take1 ? p1[b][i].strand1 : p1[b][i].strand2;
        const char c = take2 ? p2[b][i].strand1 : p2[b][i].strand2;
        if (!genotype.empty()) genotype += ' ';
        genotype += (a >= 'A' && a <= 'Z') ? std::string{a, c} : std::string{c, a};
      }
    }
    run.offspring.push_back(Offspring{anyCrossover, genotype.substr(0, genotype.find('\0'))});
  }
  run.nextDraw = generator.Next();

  const auto flags = [&p1](const ModelParent& parent, const std::vector<std::vector<bool>>& crosses) {
    ModelFlags result;
    for (std::size_t b = 0; b < parent.size(); ++b) {
      bool chromosome = false;
      for (std::size_t i = 0; i < parent[b].size(); ++i) {
        const bool crossed = !crosses.empty() && crosses[b][i];
        result.genes.push_back(crossed);
        chromosome = chromosome || crossed;
      }
      const bool bred = b < p1.size();
      result.chromosomes.push_back(bred && chromosome);
      result.organism = result.organism || (bred && chromosome);
    }
    return result;
  };
  run.parent1 = flags(p1, cross1);
  run.parent2 = flags(p2, cross2);
  return run;
}

}  // namespace tolvane::testing
