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

Breeder::FlatPosition::FlatPosition(const FlatGene& gene1, const FlatGene& gene2)
    : cut1(gene1.cut), cut2(gene2.cut), texts{} {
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
      draws_(flat1_.genes.size() + flat2_.genes.size() + 2 * chromosomeCount_),
      genotype_(3 * flat1_.genes.size() + 1, '\0') {
  positions_.reserve(flat1_.genes.size());
  for (std::size_t b = 0; b < chromosomeCount_; ++b) {
    const std::size_t first2 = flat2_.chromosomeStart[b];
    for (std::size_t k = flat1_.chromosomeStart[b]; k < flat1_.chromosomeStart[b + 1]; ++k) {
      const FlatGene& gene1 = flat1_.genes[k];
      const FlatGene& gene2 = flat2_.genes[first2 + k - flat1_.chromosomeStart[b]];
      positions_.emplace_back(gene1, gene2);
      for (const char allele : {gene1.strand1, gene1.strand2, gene2.strand1, gene2.strand2})
        nulAlleles_ |= allele == '\0';
    }
  }
}

void Breeder::Next(Offspring& child, char* phase) {
  if (phase != nullptr) {
    Breed<true>(child, phase);
  } else {
    Breed<false>(child, nullptr);
  }
}

template <bool kPhased>
void Breeder::Breed(Offspring& child, char* phase) {
  generator_.Fill(draws_.data(), draws_.size());
  // Everything the loop reads is held in locals: the genotype is written through a char pointer,
  // which may alias any member, so members would be read again after every character.
  const std::size_t genes1Total = flat1_.genes.size();
  const int* const rolls1 = draws_.data();
  const int* const rolls2 = rolls1 + genes1Total;
  const int* const strandDraws = rolls2 + flat2_.genes.size();
  const FlatPosition* const positions = positions_.data();
  const FlatGene* const flatGenes1 = flat1_.genes.data();
  const FlatGene* const flatGenes2 = flat2_.genes.data();
  const std::size_t* const starts1 = flat1_.chromosomeStart.data();
  const std::size_t* const starts2 = flat2_.chromosomeStart.data();
  const std::size_t chromosomes = chromosomeCount_;

  char* const text = genotype_.data();
  char* out = text;
  bool crossed = false;  // a gene of either parent crossed over on the chromosomes bred so far
  for (std::size_t b = 0; b < chromosomes; ++b) {
    // The gametes: strand 1's alleles on an even draw, strand 2's on an odd one, the other strand's
    // where a gene crosses over. Parent 1's gamete sets the length; a gene of parent 2 beyond it still
    // counts for the crossover flag.
    const bool strand1Of1 = TakesStrand1(strandDraws[2 * b]);
    const bool strand1Of2 = TakesStrand1(strandDraws[2 * b + 1]);
    const std::size_t first1 = starts1[b];
    const std::size_t first2 = starts2[b];
    const std::size_t genes = starts1[b + 1] - first1;
    const std::size_t genes2 = starts2[b + 1] - first2;
    for (std::size_t i = 0; i < genes; ++i) {
      const FlatPosition& position = positions[first1 + i];
      const bool cross1 = RollBelowCut(position.cut1, rolls1[first1 + i]);
      const bool cross2 = RollBelowCut(position.cut2, rolls2[first2 + i]);
      crossed |= cross1 | cross2;
      const bool give1 = GivesStrand1Allele(strand1Of1, cross1);
      const bool give2 = GivesStrand1Allele(strand1Of2, cross2);
      if constexpr (kPhased) {
        const FlatGene& gene1 = flatGenes1[first1 + i];
        const FlatGene& gene2 = flatGenes2[first2 + i];
        phase[first1 + i] = give1 ? gene1.strand1 : gene1.strand2;
        phase[genes1Total + first1 + i] = give2 ? gene2.strand1 : gene2.strand2;
      }
      std::memcpy(out,
                  position.texts[static_cast<unsigned>(give1) | static_cast<unsigned>(give2) << 1].data(), 4);
      out += 3;
    }
    for (std::size_t i = genes; i < genes2; ++i)
      crossed |= Crosses(flatGenes2[first2 + i], rolls2[first2 + i]);
  }
  child.crossover = crossed;

  // No separator after the last pair; and the text ends at its first NUL, as a copy of a C string does.
  std::size_t length = out == text ? 0 : static_cast<std::size_t>(out - text) - 1;
  if (nulAlleles_) {
    if (const void* nul = std::memchr(text, '\0', length); nul != nullptr)
      length = static_cast<std::size_t>(static_cast<const char*>(nul) - text);
  }
  child.genotype.assign(text, length);
  bred_ = true;
}

void Breeder::LeaveFlags(Organism& organism, const FlatParent& flat, const int* rolls,
                         std::size_t chromosomesBred) {
  organism.crossoverOccurred = false;
  std::size_t k = 0;
  for (std::size_t b = 0; b < organism.chromosomes.size(); ++b) {
    Chromosome& chromosome = organism.chromosomes[b];
    bool chromosomeCrossed = false;
    for (Gene& gene : chromosome.genes) {
      gene.crossover = Crosses(flat.genes[k], rolls[k]);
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
  LeaveFlags(parent1_, flat1_, draws_.data(), chromosomeCount_);
  LeaveFlags(parent2_, flat2_, draws_.data() + flat1_.genes.size(), chromosomeCount_);
}

}  // namespace tolvane
