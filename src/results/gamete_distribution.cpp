/*
 * Finds the exact chances of a cross by enumeration. Strand patterns give the gametes of one
 * chromosome, the gametes of both parents pair into that chromosome's outcomes, and the
 * chromosomes' outcomes multiply into zygotes. Offspring chances are those zygotes with the lethal
 * ones dropped and the rest rescaled. Outcomes with equal allele text merge in maps keyed by that
 * text. The free functions on two parents ask their question through a temporary
 * CrossDistribution, which otherwise keeps genome places and modes of inheritance between
 * questions.
 */
#include "results/gamete_distribution.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "genetics/inheritance.h"
#include "results/expected_counts.h"

namespace tolvane {

namespace {

double CrossoverShareOf(const Gene& gene) {
  return gene.definition == nullptr ? 0.0 : CrossoverShare(gene.definition->crossoverChance);
}

// Runs before the enumeration, whose work grows exponentially with the count; exactly
// kMaxJointGenes is still accepted.
void RequireJointSize(std::size_t count) {
  if (count > kMaxJointGenes) throw std::invalid_argument("too many genes for a joint distribution");
}

// The offspring outcomes of one chromosome index: the pairs at `slots` of that chromosome.
std::map<std::string, double> ChromosomeOutcomes(const Chromosome& chromosome1, const Chromosome& chromosome2,
                                                 const std::vector<std::size_t>& genes) {
  // Different gamete pairs can give the same ordered pairs. For Aa by Aa, A with a and a with A
  // have 0.25 each; where OrderedPair gives Aa for both, that key holds 0.5.
  std::map<std::string, double> outcomes;  // two symbols per gene, keyed for merging
  for (const GameteOutcome& gamete1 : GameteDistribution(chromosome1, genes)) {
    for (const GameteOutcome& gamete2 : GameteDistribution(chromosome2, genes)) {
      std::string pairs;
      for (std::size_t i = 0; i < genes.size(); ++i) {
        const AllelePair pair = OrderedPair(gamete1.alleles[i], gamete2.alleles[i]);
        pairs += pair.first;
        pairs += pair.second;
      }
      outcomes[pairs] += gamete1.chance * gamete2.chance;
    }
  }
  return outcomes;
}

}  // namespace

std::vector<GameteOutcome> GameteDistribution(const Chromosome& chromosome,
                                              const std::vector<std::size_t>& genes) {
  RequireJointSize(genes.size());
  // Pattern bit i set: gene i gives strand 2's allele. GivesStrand1Allele: with strand 1 taken that
  // needs a crossover of gene i, with strand 2 taken it needs none; every gene's crossover is its own.
  std::map<std::string, double> outcomes;
  // With no genes there is one empty pattern, giving a single outcome of empty text and chance 0.5
  // + 0.5 = 1.
  const std::size_t patterns = std::size_t{1} << genes.size();
  for (std::size_t pattern = 0; pattern < patterns; ++pattern) {
    std::string alleles;
    double viaStrand1 = 0.5;
    double viaStrand2 = 0.5;
    for (std::size_t i = 0; i < genes.size(); ++i) {
      const Gene& gene = chromosome.genes.at(genes[i]);
      const double crosses = chromosome.carriesY ? 0.0 : CrossoverShareOf(gene);  // X and Y never cross
      const bool fromStrand2 = ((pattern >> i) & 1U) != 0;
      alleles += fromStrand2 ? gene.strand2Allele : gene.strand1Allele;
      viaStrand1 *= fromStrand2 ? crosses : 1.0 - crosses;
      viaStrand2 *= fromStrand2 ? 1.0 - crosses : crosses;
    }
    // Strands AB and ab with a crossover share of 0.1 at both genes: AB gets 0.5 * 0.9 * 0.9 + 0.5
    // * 0.1 * 0.1 = 0.41, Ab gets 0.5 * 0.9 * 0.1 + 0.5 * 0.1 * 0.9 = 0.09. Patterns of equal
    // text, as at a homozygous gene, add up.
    outcomes[alleles] += viaStrand1 + viaStrand2;
  }
  std::vector<GameteOutcome> distribution;
  for (const auto& [alleles, chance] : outcomes) {
    // Impossible combinations were enumerated too: without crossover, strands AB and ab leave Ab
    // and aB at 0.
    if (chance > 0.0) distribution.push_back({alleles, chance});
  }
  return distribution;
}

// Positions count through one chromosome after another: with chromosomes of 2 and 3 genes,
// position 3 is gene 1 of chromosome 1.
std::vector<GenomePlace> GenomePlaces(const Organism& parent1) {
  std::vector<GenomePlace> places;
  for (std::size_t b = 0; b < parent1.chromosomes.size(); ++b) {
    for (std::size_t i = 0; i < parent1.chromosomes[b].genes.size(); ++i) places.push_back({b, i});
  }
  return places;
}

std::vector<GenotypeOutcome> ZygoteDistribution(const Organism& parent1, const Organism& parent2,
                                                const std::vector<std::size_t>& positions) {
  return CrossDistribution(parent1, parent2).Zygotes(positions);
}

// Zygotes reads the parents through these pointers on every call, while places_ and inheritance_
// are found only here, so changing a parent's genes afterwards would leave them out of step.
CrossDistribution::CrossDistribution(const Organism& parent1, const Organism& parent2)
    : parent1_(&parent1),
      parent2_(&parent2),
      places_(GenomePlaces(parent1)),
      inheritance_(parent1, parent2) {}

bool CrossDistribution::PairedAt(std::size_t position) const {
  if (position >= places_.size()) return false;
  const GenomePlace& place = places_[position];
  return place.chromosome < parent2_->chromosomes.size() &&
         place.gene < parent2_->chromosomes[place.chromosome].genes.size();
}

bool CrossDistribution::HemizygousAt(std::size_t position) const {
  const std::vector<std::size_t>& xPositions = inheritance_.xPositions();
  return inheritance_.UsesSexes() && std::binary_search(xPositions.begin(), xPositions.end(), position);
}

std::vector<GenotypeOutcome> CrossDistribution::Zygotes(const std::vector<std::size_t>& positions) const {
  RequireJointSize(positions.size());
  // The positions asked for, grouped by chromosome: the genes asked of each, and where each stands in
  // the answer.
  std::map<std::size_t, std::vector<std::size_t>> genesOf;
  // For positions {4, 0, 5} with 4 and 5 on chromosome 1 and 0 on chromosome 0, slotsOf[1] is {0,
  // 2} and slotsOf[0] is {1}. Linked genes must be asked together, as their joint chance is not a
  // product of single ones.
  std::map<std::size_t, std::vector<std::size_t>> slotsOf;
  for (std::size_t slot = 0; slot < positions.size(); ++slot) {
    const GenomePlace& place = places_.at(positions[slot]);
    genesOf[place.chromosome].push_back(place.gene);
    slotsOf[place.chromosome].push_back(slot);
  }

  // Chromosomes assort independently: the outcomes of each multiply with those of the others.
  std::vector<GenotypeOutcome> combined{
      {std::vector<AllelePair>(positions.size(), AllelePair{'\0', '\0'}), 1.0}};
  // The start is one outcome of chance 1 with placeholder pairs, which is also the answer to an
  // empty question. Each round fills its own chromosome's slots, so no placeholder is left at the
  // end.
  for (const auto& [b, genes] : genesOf) {
    const auto outcomes = ChromosomeOutcomes(parent1_->chromosomes.at(b), parent2_->chromosomes.at(b), genes);
    const std::vector<std::size_t>& slots = slotsOf[b];
    std::vector<GenotypeOutcome> next;
    next.reserve(combined.size() * outcomes.size());
    for (const GenotypeOutcome& sofar : combined) {
      for (const auto& [pairs, chance] : outcomes) {
        GenotypeOutcome outcome{sofar.pairs, sofar.chance * chance};
        for (std::size_t i = 0; i < slots.size(); ++i)
          outcome.pairs[slots[i]] = {pairs[2 * i], pairs[2 * i + 1]};
        next.push_back(std::move(outcome));
      }
    }
    combined = std::move(next);
  }
  return combined;
}

namespace {

// The positions asked for, then as many of the lethal genes' positions as fit, each once.
std::vector<std::size_t> WithLethalPositions(std::vector<std::size_t> positions,
                                             const std::vector<std::size_t>& lethal) {
  // Asked positions stay in front, so callers read their pairs at unchanged slots. With 6 asked
  // and 3 further lethal genes, two are added and the third is ignored. A list already over the
  // limit is not cut here but refused by Zygotes.
  for (const std::size_t k : lethal) {
    if (positions.size() == kMaxJointGenes) break;
    if (std::find(positions.begin(), positions.end(), k) == positions.end()) positions.push_back(k);
  }
  return positions;
}

// Whether a zygote of these pairs (at `positions`) survives.
bool Survives(const Inheritance& inheritance, const std::vector<std::size_t>& positions,
              const std::vector<AllelePair>& pairs) {
  // Only genes at `positions` are tested, so a lethal gene that did not fit kills nothing here.
  for (std::size_t slot = 0; slot < positions.size(); ++slot) {
    const GeneDefinition& gene = *inheritance.definitions().at(positions[slot]);
    if (IsLethalPair(gene, pairs[slot].first, pairs[slot].second)) return false;
  }
  return true;
}

}  // namespace

double SurvivalChance(const Organism& parent1, const Organism& parent2) {
  const Inheritance inheritance(parent1, parent2);
  // Without lethal genes the list is empty, and the single empty zygote outcome gives a chance of
  // 1.
  const std::vector<std::size_t> lethal = WithLethalPositions({}, inheritance.lethalPositions());
  double chance = 0.0;
  for (const GenotypeOutcome& outcome : ZygoteDistribution(parent1, parent2, lethal)) {
    if (Survives(inheritance, lethal, outcome.pairs)) chance += outcome.chance;
  }
  return chance;
}

std::vector<GenotypeOutcome> OffspringDistribution(const Organism& parent1, const Organism& parent2,
                                                   const std::vector<std::size_t>& positions) {
  return CrossDistribution(parent1, parent2).Offspring(positions);
}

std::vector<GenotypeOutcome> CrossDistribution::Offspring(const std::vector<std::size_t>& positions) const {
  const Inheritance& inheritance = inheritance_;
  if (!inheritance.ChangesBreeding()) return Zygotes(positions);
  const std::vector<std::size_t> asked = WithLethalPositions(positions, inheritance.lethalPositions());
  const std::vector<std::size_t>& xPositions = inheritance.xPositions();
  // Zygotes that differ only at the added lethal genes share a key, so their chances are summed.
  std::map<std::string, double> survivors;  // the pairs at `positions`, two symbols each
  double alive = 0.0;
  for (const GenotypeOutcome& outcome : Zygotes(asked)) {
    if (!Survives(inheritance, asked, outcome.pairs)) continue;
    alive += outcome.chance;
    std::string key;
    for (std::size_t slot = 0; slot < positions.size(); ++slot) {
      AllelePair pair = outcome.pairs[slot];
      // A son's X pair stands with his mother's allele first, as breeding settles it.
      const bool x = std::binary_search(xPositions.begin(), xPositions.end(), positions[slot]);
      // Swapping before the key is built merges both orders of a son's pair into one outcome.
      if (x && inheritance.UsesSexes() && pair.first == kYAllele) std::swap(pair.first, pair.second);
      key += pair.first;
      key += pair.second;
    }
    survivors[key] += outcome.chance;
  }
  std::vector<GenotypeOutcome> distribution;
  for (const auto& [key, chance] : survivors) {
    // For Aa by Aa with aa lethal, AA has 0.25 / 0.75 = 1/3. When nothing survives the map is
    // empty, so no division by zero is reached.
    GenotypeOutcome outcome{{}, chance / alive};
    for (std::size_t slot = 0; slot < positions.size(); ++slot) {
      outcome.pairs.push_back({key[2 * slot], key[2 * slot + 1]});
    }
    distribution.push_back(std::move(outcome));
  }
  return distribution;
}

}  // namespace tolvane
