// The generator every breeding draw comes from: the sequence of the GNU C library's rand() for every
// seed, on every platform, so that a seed gives the same offspring everywhere (other C libraries
// have other sequences, and some a RAND_MAX of 32767 that biases a roll of % 10000).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tolvane {

// An additive lagged Fibonacci generator, r[i] = r[i - 31] + r[i - 3] (mod 2^32), seeded as glibc's
// srand() seeds its default random() state: r[0] is the seed (1 for a seed of 0), r[1] to r[30] follow
// by r[i] = 16807 * r[i - 1] mod 2147483647 computed in signed 32-bit values, r[31] to r[33] repeat
// r[0] to r[2], the first 310 outputs are discarded, and each output is r[i] >> 1.
//
// Not safe for use from several threads at once (glibc's rand() takes a lock; breeding does not share
// its generator, and a lock would cost more than the draw itself).
class Generator {
 public:
  // The largest number Next returns, RAND_MAX of glibc.
  static constexpr int kMax = 2147483647;

  // The process's generator: breeding draws from it and Simulation::Initialize seeds it. Nothing else
  // in the system draws from it.
  static Generator& Instance();

  // As after Seed(1), which is also what rand() gives before any srand().
  Generator() { Seed(1); }
  explicit Generator(unsigned seed) { Seed(seed); }

  // Starts the sequence that srand(seed) starts for rand().
  void Seed(unsigned seed);

  // The next number of the sequence, 0 to kMax: what the next rand() would return.
  int Next() {
    if (next_ == words_.size()) Refill();
    return Number(words_[next_++]);
  }

  // The next `count` numbers as `count` calls of Next would give them, each as the word it is made of
  // (Number gives it): where the current block holds them all, in place, else copied into `spare`
  // (room for `count`). Good until the next draw.
  const std::uint32_t* NextWords(std::size_t count, std::uint32_t* spare) {
    if (words_.size() - next_ >= count) {
      const std::uint32_t* const words = words_.data() + next_;
      next_ += count;
      return words;
    }
    return CopyWords(count, spare);
  }
  // The number a word of NextWords stands for.
  static constexpr int Number(std::uint32_t word) { return static_cast<int>(word >> 1); }

  // The next `count` numbers into `out`, as `count` calls of Next would give them.
  void Fill(int* out, std::size_t count) {
    while (count > 0) {
      if (next_ == words_.size()) Refill();
      const std::size_t take = count < words_.size() - next_ ? count : words_.size() - next_;
      const std::uint32_t* const words = words_.data() + next_;
      for (std::size_t i = 0; i < take; ++i) out[i] = static_cast<int>(words[i] >> 1);
      next_ += take;
      out += take;
      count -= take;
    }
  }

 private:
  static constexpr std::size_t kLag = 31;     // the longer lag; the shorter one is 3
  static constexpr std::size_t kBlock = 496;  // outputs made at once

  // Makes the next kBlock words from the last kLag ones, which move to the front.
  void Refill();
  // NextWords where the current block ends first: the words copied into `spare`, block by block.
  const std::uint32_t* CopyWords(std::size_t count, std::uint32_t* spare);

  // words_[0, kLag): the kLag words before the block; words_[kLag, end): the block, whose words
  // from next_ on are still to be returned.
  std::array<std::uint32_t, kLag + kBlock> words_{};
  std::size_t next_ = 0;
};

}  // namespace tolvane
