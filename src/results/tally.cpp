#include "results/tally.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace tolvane {

namespace {

constexpr std::ptrdiff_t kUnset = -1;

// The current definition while a tally runs: its table index (kUnset before the tally's first match)
// and the two symbols it is counted by, kept together so that counting a pair needs no look-up.
struct Current {
  std::ptrdiff_t index;
  char dominant;
  char recessive;
};

// The table's symbols packed eight entries to a 64-bit word, so that the scan for every pair compares
// eight entries at once and reads one small block of memory instead of following a pointer to each
// definition. The scan still covers the whole table, and a later match replaces an earlier one.
class SymbolTable {
 public:
  static constexpr std::size_t kPerWord = 8;

  explicit SymbolTable(const std::vector<std::unique_ptr<GeneDefinition>>& geneTable)
      : chunks_((geneTable.size() + kPerWord - 1) / kPerWord) {
    for (std::size_t i = 0; i < geneTable.size(); ++i) {
      const auto shift = 8 * (i % kPerWord);
      Chunk& chunk = chunks_[i / kPerWord];
      chunk.dominant |= std::uint64_t{static_cast<unsigned char>(geneTable[i]->dominantSymbol)} << shift;
      chunk.recessive |= std::uint64_t{static_cast<unsigned char>(geneTable[i]->recessiveSymbol)} << shift;
      chunk.entries |= std::uint64_t{0x80} << shift;
    }
  }

  std::size_t Words() const { return chunks_.size(); }

  char DominantAt(std::size_t index) const { return ByteAt(chunks_[index / kPerWord].dominant, index); }
  char RecessiveAt(std::size_t index) const { return ByteAt(chunks_[index / kPerWord].recessive, index); }

  // The last entry that has `symbol` as its dominant or recessive symbol becomes current; with none,
  // `current` stays as it was. kWords fixes the number of words at compile time for the common small
  // table; 0 takes the table's own.
  template <std::size_t kWords>
  void ScanFor(char symbol, Current& current) const {
    const std::uint64_t wanted = kOnes * static_cast<unsigned char>(symbol);
    const std::size_t words = kWords != 0 ? kWords : chunks_.size();
    for (std::size_t k = 0; k < words; ++k) {
      const Chunk& chunk = chunks_[k];
      const std::uint64_t matches =
          (ZeroBytes(chunk.dominant ^ wanted) | ZeroBytes(chunk.recessive ^ wanted)) & chunk.entries;
      if (matches != 0) {
        const int shift = (63 - std::countl_zero(matches)) & ~7;  // the last matching entry's byte
        current.index = static_cast<std::ptrdiff_t>(k * kPerWord) + shift / 8;
        current.dominant = static_cast<char>(chunk.dominant >> shift);
        current.recessive = static_cast<char>(chunk.recessive >> shift);
      }
    }
  }

 private:
  static constexpr std::uint64_t kOnes = 0x0101010101010101;
  static constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;

  // The high bit of every byte of `v` that is zero, and of no other byte.
  static constexpr std::uint64_t ZeroBytes(std::uint64_t v) { return ~(((v & kLow7) + kLow7) | v | kLow7); }
  static char ByteAt(std::uint64_t word, std::size_t index) {
    return static_cast<char>(word >> (8 * (index % kPerWord)));
  }

  struct Chunk {
    std::uint64_t dominant = 0;
    std::uint64_t recessive = 0;
    std::uint64_t entries = 0;  // the high bit of each byte that holds a table entry
  };
  std::vector<Chunk> chunks_;
};

// One gene position's pass over the offspring: its three class counts, `current` carried through.
template <std::size_t kWords>
void CountPosition(const SymbolTable& symbols, const std::vector<Offspring>& offspring, std::size_t b,
                   Current& carried, PositionTally& position) {
  // A local copy: stores to its symbols through a reference could alias anything and would make the
  // compiler reload the tables on every offspring.
  Current current = carried;
  // Until the tally's first match the entry at this position stands in: its symbols are counted by,
  // but it does not become current.
  if (current.index == kUnset) {
    current.dominant = symbols.DominantAt(b);
    current.recessive = symbols.RecessiveAt(b);
  }
  const std::size_t first = 3 * b;
  int homozygousDominant = 0;
  int heterozygous = 0;
  int homozygousRecessive = 0;
  for (const Offspring& child : offspring) {
    if (child.genotype.size() <= first + 1) continue;  // no pair here: no class, no change
    const char* pair = child.genotype.data() + first;
    const char x = pair[0];
    const char y = pair[1];
    symbols.ScanFor<kWords>(x, current);
    const char d = current.dominant;
    const char r = current.recessive;
    homozygousDominant += static_cast<int>((x == d) & (y == d));
    heterozygous += static_cast<int>(((x == d) & (y == r)) | ((y == d) & (x == r)));
    homozygousRecessive += static_cast<int>((x == r) & (y == r));
  }
  carried = current;
  position.homozygousDominant = homozygousDominant;
  position.heterozygous = heterozygous;
  position.homozygousRecessive = homozygousRecessive;
}

int CountCrossovers(const std::vector<Offspring>& offspring) {
  int total = 0;
  for (const Offspring& child : offspring) total += child.crossover ? 1 : 0;
  return total;
}

}  // namespace

Tally TallyResults(const std::vector<std::unique_ptr<GeneDefinition>>& geneTable,
                   const std::vector<Offspring>& offspring) {
  const SymbolTable symbols(geneTable);
  Tally tally;
  tally.positions.resize(geneTable.size());
  // What the pass for position 0 counts; with no position there is no pass.
  if (!geneTable.empty()) tally.crossoverTotal = CountCrossovers(offspring);

  Current current{kUnset, '\0', '\0'};  // carried from offspring to offspring and position to position
  for (std::size_t b = 0; b < geneTable.size(); ++b) {
    PositionTally& position = tally.positions[b];
    if (symbols.Words() == 1) {
      CountPosition<1>(symbols, offspring, b, current, position);
    } else {
      CountPosition<0>(symbols, offspring, b, current, position);
    }
    const std::size_t naming = current.index == kUnset ? b : static_cast<std::size_t>(current.index);
    position.naming = geneTable[naming].get();
  }
  return tally;
}

}  // namespace tolvane
