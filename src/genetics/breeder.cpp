#include "genetics/breeder.h"

#include <cstring>

namespace tolvane {

Breeder::FlatParent::FlatParent(const Organism& organism) {
  chromosomeStart.push_back(0);
  for (const Chromosome& chromosome : organism.chromosomes) {
    for (const Gene& gene : chromosome.genes) {
      // A male's X and Y never cross over: a threshold of 0 lets no roll through.
      const int threshold = chromosome.carriesY ? 0 : CrossoverThreshold(gene.definition->crossoverChance);
      genes.push_back({RollCut(threshold), gene.strand1Allele, gene.strand2Allele});
    }
    chromosomeStart.push_back(genes.size());
  }
}

Breeder::FlatPosition::FlatPosition(const FlatGene& gene1, const FlatGene& gene2, std::size_t chromosomeIndex,
                                    std::size_t gene2Index)
    : cut1(gene1.cut),
      cut2(gene2.cut),
      texts{},
      alleles1{gene1.strand2, gene1.strand1},
      alleles2{gene2.strand2, gene2.strand1},
      chromosome(static_cast<std::uint32_t>(chromosomeIndex)),
      gene2(static_cast<std::uint32_t>(gene2Index)) {
  for (unsigned choice = 0; choice < texts.size(); ++choice) {
    const char a = (choice & 1) != 0 ? gene1.strand1 : gene1.strand2;
    const char c = (choice & 2) != 0 ? gene2.strand1 : gene2.strand2;
    const AllelePair pair = OrderedPair(a, c);
    texts[choice] = {pair.first, pair.second, ' ', '\0'};
  }
}

Breeder::Breeder(Organism& parent1, Organism& parent2)
    : parent1_(parent1),
      parent2_(parent2),
      generator_(Generator::Instance()),
      flat1_(parent1),
      flat2_(parent2),
      chromosomeCount_(parent1.chromosomes.size()),
      nulAlleles_(false),
      drawCount_(flat1_.genes.size() + flat2_.genes.size() + 2 * chromosomeCount_),
      spare_(drawCount_),
      strands_(chromosomeCount_),
      genotype_(3 * flat1_.genes.size() + 1, '\0') {
  positions_.reserve(flat1_.genes.size());
  for (std::size_t b = 0; b < chromosomeCount_; ++b) {
    const std::size_t first1 = flat1_.chromosomeStart[b];
    const std::size_t first2 = flat2_.chromosomeStart[b];
    const std::size_t genes1 = flat1_.chromosomeStart[b + 1] - first1;
    for (std::size_t i = 0; i < genes1; ++i) {
      const FlatGene& gene1 = flat1_.genes[first1 + i];
      const FlatGene& gene2 = flat2_.genes[first2 + i];
      positions_.emplace_back(gene1, gene2, b, first2 + i);
      for (const char allele : {gene1.strand1, gene1.strand2, gene2.strand1, gene2.strand2})
        nulAlleles_ |= allele == '\0';
    }
    for (std::size_t k = first2 + genes1; k < flat2_.chromosomeStart[b + 1]; ++k)
      extras_.push_back({flat2_.genes[k].cut, k});
  }
}

void Breeder::Next(Offspring& child, char* phase) {
  const Bred bred = Breed(genotype_.data(), phase);
  child.crossover = bred.crossover;
  child.genotype.assign(genotype_.data(), bred.length);
}

void Breeder::Next(OffspringList& list, char* phase) {
  const Bred bred = Breed(list.Room(genotype_.size()), phase);
  list.Commit(bred.length, bred.crossover);
}

template <bool kPhased>
Breeder::Bred Breeder::Breed(char* const text, char* phase) {
  const std::uint32_t* const words = generator_.NextWords(drawCount_, spare_.data());
  words_ = words;
  // Everything the loop reads is held in locals: the genotype is written through a char pointer,
  // which may alias any member, so members would be read again after every character.
  const std::size_t genes1Total = flat1_.genes.size();
  const std::uint32_t* const rolls1 = words;
  const std::uint32_t* const rolls2 = rolls1 + genes1Total;
  const std::uint32_t* const strandDraws = rolls2 + flat2_.genes.size();
  const FlatPosition* const positions = positions_.data();
  std::uint8_t* const strands = strands_.data();

  // The gametes: strand 1's alleles on an even draw, strand 2's on an odd one, the other strand's where
  // a gene crosses over.
  for (std::size_t b = 0; b < chromosomeCount_; ++b) {
    const bool strand1Of1 = TakesStrand1(Generator::Number(strandDraws[2 * b]));
    const bool strand1Of2 = TakesStrand1(Generator::Number(strandDraws[2 * b + 1]));
    strands[b] =
        static_cast<std::uint8_t>(static_cast<unsigned>(strand1Of1) | static_cast<unsigned>(strand1Of2) << 1);
  }
  char* out = text;
  bool crossed = false;  // a gene of either parent crossed over on the chromosomes bred
  for (std::size_t k = 0; k < genes1Total; ++k) {
    const FlatPosition& position = positions[k];
    const unsigned strand = strands[position.chromosome];
    const bool cross1 = RollBelowCut(position.cut1, Generator::Number(rolls1[k]));
    const bool cross2 = RollBelowCut(position.cut2, Generator::Number(rolls2[position.gene2]));
    crossed |= cross1 | cross2;
    const bool give1 = GivesStrand1Allele((strand & 1) != 0, cross1);
    const bool give2 = GivesStrand1Allele((strand & 2) != 0, cross2);
    if constexpr (kPhased) {
      phase[k] = position.alleles1[static_cast<unsigned>(give1)];
      phase[genes1Total + k] = position.alleles2[static_cast<unsigned>(give2)];
    }
    std::memcpy(out, position.texts[static_cast<unsigned>(give1) | static_cast<unsigned>(give2) << 1].data(),
                4);
    out += 3;
  }
  // Parent 1's gamete sets the length; a gene of parent 2 beyond it still counts for the crossover flag.
  for (const FlatExtra& extra : extras_)
    crossed |= RollBelowCut(extra.cut, Generator::Number(rolls2[extra.gene2]));

  // No separator after the last pair; and the text ends at its first NUL, as a copy of a C string does.
  std::size_t length = out == text ? 0 : static_cast<std::size_t>(out - text) - 1;
  if (nulAlleles_) {
    if (const void* nul = std::memchr(text, '\0', length); nul != nullptr)
      length = static_cast<std::size_t>(static_cast<const char*>(nul) - text);
  }
  bred_ = true;
  return {length, crossed};
}

Breeder::Bred Breeder::Breed(char* text, char* phase) {
  return phase != nullptr ? Breed<true>(text, phase) : Breed<false>(text, nullptr);
}

void Breeder::LeaveFlags(Organism& organism, const FlatParent& flat, const std::uint32_t* words,
                         std::size_t chromosomesBred) {
  organism.crossoverOccurred = false;
  std::size_t k = 0;
  for (std::size_t b = 0; b < organism.chromosomes.size(); ++b) {
    Chromosome& chromosome = organism.chromosomes[b];
    bool chromosomeCrossed = false;
    for (Gene& gene : chromosome.genes) {
      gene.crossover = Crosses(flat.genes[k], words[k]);
      chromosomeCrossed |= gene.crossover;
      ++k;
    }
    // Only a chromosome a gamete was taken from has its flag set, and only that one raises the
    // organism's.
    if (b < chromosomesBred) {
      chromosome.crossoverOccurred = chromosomeCrossed;
      organism.crossoverOccurred |= chromosomeCrossed;
    }
  }
}

void Breeder::LeaveFlags() {
  if (!bred_) return;
  LeaveFlags(parent1_, flat1_, words_, chromosomeCount_);
  LeaveFlags(parent2_, flat2_, words_ + flat1_.genes.size(), chromosomeCount_);
}

}  // namespace tolvane
