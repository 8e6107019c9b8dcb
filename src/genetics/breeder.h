// Breeding laid out for speed: the rules of the records (genetics/records.h: the crossover roll, the
// strand choice, the pair order, the genotype layout) applied to flat copies of both parents' genes,
// offspring after offspring.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "genetics/generator.h"
#include "genetics/offspring_list.h"
#include "genetics/phased_offspring.h"
#include "genetics/records.h"

namespace tolvane {

// Breeds from two parents that can be bred: parent 2 has at least as many chromosomes as parent 1, and
// each at least as many genes as parent 1's chromosome of the same index.
//
// Each offspring makes the draws the records would make, in the same order: a roll per gene of
// parent 1, a roll per gene of parent 2 (all its chromosomes), then per chromosome index of parent 1 a
// strand draw for parent 1 and one for parent 2. They are all taken first, before any of them is used.
class Breeder {
 public:
  Breeder(Organism& parent1, Organism& parent2);

  // Breeds the next offspring into `child` (built in place: moving a short text costs a copy). With
  // `phase`, also its strands in phase (genetics/phased_offspring.h): parent 1's gamete allele of each
  // gene of parent 1's genome, then parent 2's allele at the same positions.
  void Next(Offspring& child, char* phase = nullptr);
  // The same, appended to `list`.
  void Next(OffspringList& list, char* phase = nullptr);
  // The next `count` offspring, appended to `list` as `count` calls of Next would append them; with
  // `phases`, their strands appended there too (its layout taken from parent 1: OffspringPhases::Reset).
  void Next(OffspringList& list, std::size_t count, OffspringPhases* phases);
  // The text room `count` offspring appended to a list take: each text at most 3 characters per gene
  // of parent 1 less one, and breeding writes two characters past the last.
  std::size_t TextRoom(std::size_t count) const {
    return genotype_.size() < 2 ? 0 : count * (genotype_.size() - 2) + 2;
  }

  // Leaves the parents' crossover flags as the records' own breeding leaves them after the last
  // offspring: every gene's roll, the flags of the chromosomes gametes were taken from, and each
  // organism's. Does nothing before the first offspring. Reads the last offspring's draws where the
  // generator keeps them: call it before the generator draws again.
  void LeaveFlags();

 private:
  struct FlatGene {
    std::uint64_t cut;  // RollCut of its CrossoverThreshold; 0 on a male's X pair (Chromosome::carriesY)
    char strand1;
    char strand2;
  };

  // One parent's genes in genome order, and where each chromosome starts among them.
  struct FlatParent {
    explicit FlatParent(const Organism& organism);

    std::vector<FlatGene> genes;
    std::vector<std::size_t> chromosomeStart;  // one more than there are chromosomes
  };

  // Gene k of parent 1's genome with parent 2's gene at the same position: both roll cuts, and the
  // genotype's text for each of the four ways the gametes can fall (index bit 0: parent 1 gives its
  // strand-1 allele, bit 1: parent 2 does): the pair in its order, its space and one byte more, which
  // the next pair overwrites.
  struct FlatPosition {
    FlatPosition(const FlatGene& gene1, const FlatGene& gene2, std::size_t gene2Index,
                 std::size_t strandDrawIndex);

    std::uint64_t cut1;
    std::uint64_t cut2;
    std::array<std::array<char, 4>, 4> texts;
    std::array<char, 2> alleles1;  // parent 1's allele: [1] when it gives its strand-1 allele, else [0]
    std::array<char, 2> alleles2;  // parent 2's
    std::uint32_t gene2;           // parent 2's gene's index in parent 2's genome
    // Its chromosome's first strand draw among the offspring's strand draws (two per chromosome,
    // parent 1's first), which is also where its chromosome's two bits stand in a usual cross.
    std::uint32_t strandDraw;
  };
  // A gene of parent 2 beyond parent 1's gene count on a chromosome parent 1 has: it gives no allele,
  // but its crossover counts.
  struct FlatExtra {
    std::uint64_t cut;
    std::size_t gene2;
  };

  // The strands an offspring's gametes of one chromosome are taken from, from its two strand draws:
  // bit 0 set when parent 1's gamete is strand 1's (TakesStrand1), bit 1 when parent 2's is.
  static unsigned StrandBits(const std::uint32_t* draws) {
    return static_cast<unsigned>(TakesStrand1(Generator::Number(draws[0]))) |
           static_cast<unsigned>(TakesStrand1(Generator::Number(draws[1]))) << 1;
  }
  static bool Crosses(const FlatGene& gene, std::uint32_t word) {
    return RollBelowCut(gene.cut, Generator::Number(word));
  }
  static void LeaveFlags(Organism& organism, const FlatParent& flat, const std::uint32_t* words,
                         std::size_t chromosomesBred);
  // What breeding an offspring reads, taken out of the members once for a run of offspring: the
  // genotype is written through a char pointer, which may alias any member, so members would be read
  // again after every character.
  struct Layout {
    const FlatPosition* positions;
    const FlatExtra* extras;
    const FlatExtra* extrasEnd;
    std::size_t chromosomes;
    std::size_t genes1;
    std::size_t genes2;
  };
  Layout TakeLayout() const;
  // Breeds one offspring from its draws (`words`, in drawing order) into `text`, which has room for 3
  // characters per gene of parent 1 and one more, and with kPhased its strands into `phase`; whether a
  // gene of either parent crossed over. kUsual: the cross is a usual one (usual_).
  template <bool kPhased, bool kUsual>
  static bool Breed(const Layout& layout, const std::uint32_t* words, char* text, char* phase);
  // The length of the text Breed wrote at `text`: no separator after the last pair, and the text ends
  // at its first NUL, as a copy of a C string does.
  std::size_t BredLength(const char* text) const;
  // Breeds the next offspring into `text`; its length and whether it had a crossover.
  struct Bred {
    std::size_t length;
    bool crossover;
  };
  Bred BreedNext(char* text, char* phase);
  template <bool kPhased, bool kUsual>
  void BreedFixed(const OffspringList::FixedRoom& room, std::size_t length, char* phase, std::size_t count);

  Organism& parent1_;
  Organism& parent2_;
  Generator& generator_;  // the process's (Generator::Instance)
  FlatParent flat1_;
  FlatParent flat2_;
  std::size_t chromosomeCount_;          // parent 1's: the indices bred
  std::vector<FlatPosition> positions_;  // one per gene of parent 1
  std::vector<FlatExtra> extras_;
  bool nulAlleles_;  // an allele of either parent is NUL, which ends a genotype
  // A usual cross: every gene of parent 1 has parent 2's gene at the same index of its genome, and
  // the strands of all the chromosomes bred fit two bits each in 64.
  static constexpr std::size_t kPackedChromosomes = 32;
  bool usual_;
  std::size_t drawCount_;
  std::vector<std::uint32_t> spare_;      // room for an offspring's draws across two blocks
  const std::uint32_t* words_ = nullptr;  // the latest offspring's draws, in drawing order
  std::string genotype_;                  // the working text: three characters per gene of parent 1, one more
  bool bred_ = false;
};

}  // namespace tolvane
