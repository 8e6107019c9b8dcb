#include "results/tally.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "results/classification.h"

namespace tolvane {

namespace {

// A pair's classes as the bits of one code: what PairClassifier::Classify gives for it, looked up by
// both symbols at once. Bit kMatched tells whether an entry has the first symbol.
enum PairCode : std::uint8_t {
  kHomozygousDominant = 1,
  kHeterozygous = 2,
  kHomozygousRecessive = 4,
  kMatched = 8
};
constexpr std::size_t kCodes = 16;
constexpr std::size_t kBanks = 4;
constexpr std::size_t kBankedPositions = 64;

class PairCodes {
 public:
  explicit PairCodes(const PairClassifier& classifier) : codes_(1 << 16, 0) {
    for (int first = 0; first < 256; ++first) {
      if (!classifier.Matches(static_cast<char>(first))) continue;
      for (int second = 0; second < 256; ++second) {
        const PairClasses classes = classifier.Classify(static_cast<char>(first), static_cast<char>(second));
        codes_[Index(static_cast<unsigned>(first), static_cast<unsigned>(second))] =
            static_cast<std::uint8_t>(kMatched | (classes.homozygousDominant ? kHomozygousDominant : 0) |
                                      (classes.heterozygous ? kHeterozygous : 0) |
                                      (classes.homozygousRecessive ? kHomozygousRecessive : 0));
      }
    }
  }

  // The pair's two bytes read as one number in the machine's own order index its code.
  std::uint8_t Of(const char* pair) const {
    std::uint16_t both = 0;
    std::memcpy(&both, pair, sizeof both);
    return codes_[both];
  }

 private:
  static std::size_t Index(unsigned first, unsigned second) {
    return std::endian::native == std::endian::little ? second << 8 | first : first << 8 | second;
  }

  std::vector<std::uint8_t> codes_;
};

// The pairs a genotype holds within the table's positions: pair b stands at 3b and 3b + 1; a shorter
// text has no pair there (no class, no change).
std::size_t PairsOf(std::string_view genotype, std::size_t positions) {
  return std::min(positions, (genotype.size() + 1) / 3);
}

// The first symbol of each position's last matching pair, from the last offspring back; `found` says
// which positions had one.
void LastMatching(const PairClassifier& classifier, const OffspringList& offspring, std::vector<char>& last,
                  std::vector<unsigned char>& found) {
  std::size_t missing = last.size();
  for (std::size_t n = offspring.size(); n > 0 && missing > 0; --n) {
    const std::string_view genotype = offspring[n - 1].genotype;
    const std::size_t pairs = PairsOf(genotype, last.size());
    for (std::size_t b = 0; b < pairs; ++b) {
      const char x = genotype[3 * b];
      if (found[b] != 0 || !classifier.Matches(x)) continue;
      last[b] = x;
      found[b] = 1;
      --missing;
    }
  }
}

}  // namespace

// The counts are those of a pass over the offspring for each position in turn, the current definition
// carried through every pair; but a pair counts the same wherever it stands (PairClassifier), so the
// offspring are read one after the other, each once, and each pair adds to its position's count of its
// code. What carries over is only the definition that names each position: the one current after that
// position's pass, found from the last offspring back (of the last block that has a matching pair there).
struct TallyBuilder::State {
  explicit State(const GeneTable& table)
      : geneTable(table),
        positions(table.size()),
        classifier(table),
        codes(classifier),
        // Offspring after offspring mostly add to the same few counts; each adding to counts of its own
        // (one of kBanks sets, in turn) spares it waiting for the one before it to store the count. A
        // genome of many positions spreads its counts already.
        banks(positions <= kBankedPositions ? kBanks : 1),  // a power of 2
        bankSize(positions * kCodes),
        counts(banks * bankSize, 0),
        lastMatching(positions, '\0'),
        anyMatching(positions, 0) {}

  void CountPairs(std::size_t n, const char* text, std::size_t pairs) {
    int* const bank = counts.data() + (n & (banks - 1)) * bankSize;
    for (std::size_t b = 0; b < pairs; ++b) ++bank[b * kCodes + codes.Of(text + 3 * b)];
  }

  const GeneTable& geneTable;
  std::size_t positions;
  PairClassifier classifier;
  PairCodes codes;
  std::size_t banks;
  std::size_t bankSize;
  std::vector<int> counts;
  std::vector<char> lastMatching;
  std::vector<unsigned char> anyMatching;
  std::size_t offspring = 0;
  std::size_t crossovers = 0;
};

TallyBuilder::TallyBuilder(const GeneTable& geneTable) : state_(std::make_unique<State>(geneTable)) {}

TallyBuilder::~TallyBuilder() = default;

void TallyBuilder::Add(const OffspringList& offspring) {
  State& state = *state_;
  state.offspring += offspring.size();
  if (state.positions == 0 || offspring.empty()) return;  // no position, no pass: no crossover counted
  if (const std::size_t length = offspring.TextLength(); length != OffspringList::kMixedLengths) {
    // Texts all of one length hold as many pairs each, one text after the other.
    const std::size_t pairs = PairsOf(std::string_view(offspring.Texts().data(), length), state.positions);
    const char* text = offspring.Texts().data();
    for (std::size_t n = 0; n < offspring.size(); ++n, text += length) state.CountPairs(n, text, pairs);
  } else {
    for (std::size_t n = 0; n < offspring.size(); ++n) {
      const std::string_view genotype = offspring[n].genotype;
      state.CountPairs(n, genotype.data(), PairsOf(genotype, state.positions));
    }
  }
  state.crossovers += offspring.CrossoverCount();
  // Within a pass only its last matching pair decides what is current after it: a later block's, where
  // it has one.
  std::vector<char> last(state.positions, '\0');
  std::vector<unsigned char> found(state.positions, 0);
  LastMatching(state.classifier, offspring, last, found);
  for (std::size_t b = 0; b < state.positions; ++b) {
    if (found[b] == 0) continue;
    state.lastMatching[b] = last[b];
    state.anyMatching[b] = 1;
  }
}

Tally TallyBuilder::Finish() const {
  const State& state = *state_;
  Tally tally;
  tally.offspringCount = state.offspring;
  tally.positions.resize(state.positions);
  if (state.positions == 0) return tally;
  tally.crossoverTotal = static_cast<int>(state.crossovers);
  for (std::size_t b = 0; b < state.positions; ++b) {
    PositionTally& position = tally.positions[b];
    for (std::size_t code = kMatched; code < kCodes; ++code) {
      int count = 0;
      for (std::size_t k = 0; k < state.banks; ++k)
        count += state.counts[k * state.bankSize + b * kCodes + code];
      position.homozygousDominant += (code & kHomozygousDominant) != 0 ? count : 0;
      position.heterozygous += (code & kHeterozygous) != 0 ? count : 0;
      position.homozygousRecessive += (code & kHomozygousRecessive) != 0 ? count : 0;
    }
  }
  CurrentDefinition current(state.geneTable);
  for (std::size_t b = 0; b < state.positions; ++b) {
    if (state.anyMatching[b] != 0) current.Meet(state.lastMatching[b]);
    tally.positions[b].naming = state.geneTable[current.CountedIndex(b)].get();
  }
  return tally;
}

Tally TallyResults(const GeneTable& geneTable, const OffspringList& offspring) {
  TallyBuilder builder(geneTable);
  builder.Add(offspring);
  return builder.Finish();
}

}  // namespace tolvane
