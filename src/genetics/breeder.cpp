/*
 * Breeds offspring from two parents by turning random words into genotype texts. The constructor
 * flattens both parents into arrays and works out every allele pair's text ahead of time, so
 * breeding a gene comes down to two roll comparisons and a four-byte copy. Single offspring go
 * through BreedNext and batches through BreedFixed; both fetch one offspring's draws as a block
 * and hand them to Breed. The latest block stays reachable through words_, from which LeaveFlags
 * afterwards works out the parents' crossover flags.
 */
#include "genetics/breeder.h"

#include <cstring>

namespace tolvane {

// Cuts and alleles are copied, so a later change to the organism's genes does not reach the
// breeding. Every gene must have its definition set, as it is dereferenced here, except on a
// chromosome with carriesY.
Breeder::FlatParent::FlatParent(const Organism& organism) {
  chromosomeStart.push_back(0);
  for (const Chromosome& chromosome : organism.chromosomes) {
    for (const Gene& gene : chromosome.genes) {
      // A male's X and Y never cross over: a threshold of 0 lets no roll through.
      const int threshold = chromosome.carriesY ? 0 : CrossoverThreshold(gene.definition->crossoverChance);
      genes.push_back({RollCut(threshold), gene.strand1Allele, gene.strand2Allele});
    }
    // The end of one chromosome is the start of the next: chromosomes of 2 and 3 genes give {0, 2,
    // 5}, and entry b + 1 less entry b is the gene count of b.
    chromosomeStart.push_back(genes.size());
  }
}

// The allele arrays hold strand 2 first so that a "gives strand 1" flag can index them directly.
// The texts use the same sense: choice 1 joins parent 1's strand-1 allele with parent 2's strand-2
// allele.
Breeder::FlatPosition::FlatPosition(const FlatGene& gene1, const FlatGene& gene2, std::size_t gene2Index,
                                    std::size_t strandDrawIndex)
    : cut1(gene1.cut),
      cut2(gene2.cut),
      texts{},
      alleles1{gene1.strand2, gene1.strand1},
      alleles2{gene2.strand2, gene2.strand1},
      gene2(static_cast<std::uint32_t>(gene2Index)),
      strandDraw(static_cast<std::uint32_t>(strandDrawIndex)) {
  for (unsigned choice = 0; choice < texts.size(); ++choice) {
    const char a = (choice & 1) != 0 ? gene1.strand1 : gene1.strand2;
    const char c = (choice & 2) != 0 ? gene2.strand1 : gene2.strand2;
    const AllelePair pair = OrderedPair(a, c);
    texts[choice] = {pair.first, pair.second, ' ', '\0'};
  }
}

// Both organisms are held by reference and must outlive the breeder. The draw count takes in all
// of parent 2's genes, even those on chromosomes parent 1 lacks: such genes use up a roll but get
// no position and no extra, so they never mark an offspring as crossed.
Breeder::Breeder(Organism& parent1, Organism& parent2)
    : parent1_(parent1),
      parent2_(parent2),
      generator_(Generator::Instance()),
      flat1_(parent1),
      flat2_(parent2),
      chromosomeCount_(parent1.chromosomes.size()),
      nulAlleles_(false),
      usual_(chromosomeCount_ <= kPackedChromosomes),
      drawCount_(flat1_.genes.size() + flat2_.genes.size() + 2 * chromosomeCount_),
      spare_(drawCount_),
      genotype_(3 * flat1_.genes.size() + 1, '\0') {
  positions_.reserve(flat1_.genes.size());
  for (std::size_t b = 0; b < chromosomeCount_; ++b) {
    const std::size_t first1 = flat1_.chromosomeStart[b];
    const std::size_t first2 = flat2_.chromosomeStart[b];
    const std::size_t genes1 = flat1_.chromosomeStart[b + 1] - first1;
    for (std::size_t i = 0; i < genes1; ++i) {
      const FlatGene& gene1 = flat1_.genes[first1 + i];
      const FlatGene& gene2 = flat2_.genes[first2 + i];
      positions_.emplace_back(gene1, gene2, first2 + i, 2 * b);
      // One more gene on an early chromosome of parent 2 shifts all later ones: with 2 and 2 genes
      // against 3 and 2, parent 1's gene 2 faces parent 2's gene 3, and the cross is not usual.
      // Extra genes on the last chromosome bred shift nothing.
      usual_ &= first2 + i == first1 + i;
      for (const char allele : {gene1.strand1, gene1.strand2, gene2.strand1, gene2.strand2})
        nulAlleles_ |= allele == '\0';
    }
    for (std::size_t k = first2 + genes1; k < flat2_.chromosomeStart[b + 1]; ++k)
      extras_.push_back({flat2_.genes[k].cut, k});
  }
}

void Breeder::Next(Offspring& child, char* phase) {
  // Breed writes a space and a NUL past the last pair, so it works in genotype_ and only the
  // finished length is copied to the child.
  const Bred bred = BreedNext(genotype_.data(), phase);
  child.crossover = bred.crossover;
  child.genotype.assign(genotype_.data(), bred.length);
}

void Breeder::Next(OffspringList& list, char* phase) {
  const Bred bred = BreedNext(list.Room(genotype_.size()), phase);
  list.Commit(bred.length, bred.crossover);
}

void Breeder::Next(OffspringList& list, std::size_t count, OffspringPhases* phases) {
  if (nulAlleles_) {
    // A NUL ends a text early, so the texts may have several lengths: one offspring after the other.
    for (std::size_t n = 0; n < count; ++n) Next(list, phases != nullptr ? phases->Append() : nullptr);
    return;
  }
  // Every text has all of parent 1's pairs: as long as the working text less its last space and byte.
  const std::size_t length = genotype_.size() < 2 ? 0 : genotype_.size() - 2;
  const OffspringList::FixedRoom room = list.AppendFixed(count, length, genotype_.size() - length);
  char* const phase = phases != nullptr ? phases->Append(count) : nullptr;
  // Both choices are settled here once for the whole batch, leaving no test of them inside the
  // loop over genes.
  if (phases != nullptr) {
    usual_ ? BreedFixed<true, true>(room, length, phase, count)
           : BreedFixed<true, false>(room, length, phase, count);
  } else {
    usual_ ? BreedFixed<false, true>(room, length, phase, count)
           : BreedFixed<false, false>(room, length, phase, count);
  }
}

Breeder::Layout Breeder::TakeLayout() const {
  return {positions_.data(), extras_.data(),      extras_.data() + extras_.size(),
          chromosomeCount_,  flat1_.genes.size(), flat2_.genes.size()};
}

template <bool kPhased, bool kUsual>
void Breeder::BreedFixed(const OffspringList::FixedRoom& room, std::size_t length, char* phase,
                         std::size_t count) {
  // Leaving early keeps words_ and bred_ as they were; going on would store a null words_ that
  // LeaveFlags would then read.
  if (count == 0) return;
  const Layout layout = TakeLayout();
  Generator& generator = generator_;
  const std::size_t draws = drawCount_;
  std::uint32_t* const spare = spare_.data();
  const std::size_t phaseLength = 2 * layout.genes1;
  const std::uint32_t* words = nullptr;
  // Texts lie end to end without a gap, so each one's trailing space and NUL fall on the first two
  // characters of the next. Offspring must therefore be written in ascending order, and only the
  // last needs the spare room.
  for (std::size_t n = 0; n < count; ++n) {
    words = generator.NextWords(draws, spare);
    room.crossovers[n] = Breed<kPhased, kUsual>(layout, words, room.texts + n * length,
                                                kPhased ? phase + n * phaseLength : nullptr)
                             ? 1
                             : 0;
  }
  words_ = words;
  bred_ = true;
}

template <bool kPhased, bool kUsual>
inline bool Breeder::Breed(const Layout& layout, const std::uint32_t* const words, char* const text,
                           char* const phase) {
  // With 3 genes in parent 1, 4 in parent 2 and one chromosome, words 0-2 are parent 1's rolls,
  // 3-6 parent 2's, and 7 and 8 the strand draws.
  const std::uint32_t* const rolls1 = words;
  const std::uint32_t* const rolls2 = rolls1 + layout.genes1;
  const std::uint32_t* const strandDraws = rolls2 + layout.genes2;
  // The gametes: strand 1's alleles on an even draw for the gene's chromosome, strand 2's on an odd
  // one, the other strand's where the gene crosses over. In the usual cross the strands of every
  // chromosome are worked out first, two bits each; otherwise each gene reads its chromosome's draws.
  std::uint64_t strandBits = 0;
  if constexpr (kUsual) {
    for (std::size_t b = 0; b < layout.chromosomes; ++b)
      strandBits |= static_cast<std::uint64_t>(StrandBits(strandDraws + 2 * b)) << (2 * b);
  }
  char* out = text;
  bool crossed = false;  // a gene of either parent crossed over on the chromosomes bred
  for (std::size_t k = 0; k < layout.genes1; ++k) {
    const FlatPosition& position = layout.positions[k];
    // Chromosome 3 has strandDraw 6, so its two strands are bits 6 and 7 of the packed word. At
    // most 32 chromosomes keep the shift below 64.
    const unsigned strands = kUsual ? static_cast<unsigned>(strandBits >> position.strandDraw) & 3U
                                    : StrandBits(strandDraws + position.strandDraw);
    const bool cross1 = RollBelowCut(position.cut1, Generator::Number(rolls1[k]));
    const bool cross2 = RollBelowCut(position.cut2, Generator::Number(rolls2[kUsual ? k : position.gene2]));
    crossed |= cross1 | cross2;
    // A crossover switches this gene alone; the next gene starts again from its chromosome's
    // strand.
    const bool give1 = GivesStrand1Allele((strands & 1U) != 0, cross1);
    const bool give2 = GivesStrand1Allele((strands & 2U) != 0, cross2);
    if constexpr (kPhased) {
      phase[k] = position.alleles1[static_cast<unsigned>(give1)];
      phase[layout.genes1 + k] = position.alleles2[static_cast<unsigned>(give2)];
    }
    std::memcpy(out, position.texts[static_cast<unsigned>(give1) | static_cast<unsigned>(give2) << 1].data(),
                4);
    // Four bytes are copied but the step is three, so the next pair overwrites the NUL. Two genes
    // fill 7 bytes, of which 5 are the genotype.
    out += 3;
  }
  // Parent 1's gamete sets the length; a gene of parent 2 beyond it still counts for the crossover flag.
  for (const FlatExtra* extra = layout.extras; extra != layout.extrasEnd; ++extra)
    crossed |= RollBelowCut(extra->cut, Generator::Number(rolls2[extra->gene2]));
  return crossed;
}

// The search covers the genotype only, not the NUL that Breed leaves after it. A NUL at index 3
// gives length 3, so the space before it stays in the text.
std::size_t Breeder::BredLength(const char* text) const {
  const std::size_t length = genotype_.size() < 2 ? 0 : genotype_.size() - 2;
  if (!nulAlleles_) return length;
  const void* nul = std::memchr(text, '\0', length);
  return nul == nullptr ? length : static_cast<std::size_t>(static_cast<const char*>(nul) - text);
}

// The text needs room for genotype_.size() characters, more than the length returned. The general
// form of Breed is used even for a usual cross, where it gives the same offspring.
Breeder::Bred Breeder::BreedNext(char* text, char* phase) {
  const Layout layout = TakeLayout();
  words_ = generator_.NextWords(drawCount_, spare_.data());
  bred_ = true;
  const bool crossed = phase != nullptr ? Breed<true, false>(layout, words_, text, phase)
                                        : Breed<false, false>(layout, words_, text, nullptr);
  return {BredLength(text), crossed};
}

// The words must start at this organism's first roll, and its chromosomes and genes must still be
// laid out as when it was flattened, since k walks both in step. It also runs over chromosomes
// that were not bred, whose genes still get their own flags.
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
  // Parent 2's rolls follow parent 1's in the block. It may have more chromosomes than were bred,
  // so the count passed is parent 1's.
  LeaveFlags(parent2_, flat2_, words_ + flat1_.genes.size(), chromosomeCount_);
}

}  // namespace tolvane
