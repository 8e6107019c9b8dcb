#include "genetics/generator.h"

#include <algorithm>

namespace tolvane {

namespace {

constexpr int kDiscarded = 310;  // ten rounds of the 31 words, as glibc's seeding runs

}  // namespace

Generator& Generator::Instance() {
  static Generator generator;
  return generator;
}

void Generator::Seed(unsigned seed) {
  if (seed == 0) seed = 1;
  // The seeding sequence of the Park-Miller "minimal standard" generator, in glibc's arithmetic: the
  // seed taken as a signed 32-bit value (seeds from 2^31 on are negative there) and Schrage's
  // factorization, whose intermediate values stay within 32 bits.
  std::array<std::uint32_t, kLag + 3> seeding{};
  std::int32_t word = static_cast<std::int32_t>(seed);
  seeding[0] = static_cast<std::uint32_t>(word);
  for (std::size_t i = 1; i < kLag; ++i) {
    const std::int64_t high = word / 127773;
    const std::int64_t low = word % 127773;
    std::int64_t next = 16807 * low - 2836 * high;
    if (next < 0) next += 2147483647;
    word = static_cast<std::int32_t>(next);
    seeding[i] = static_cast<std::uint32_t>(word);
  }
  for (std::size_t i = kLag; i < seeding.size(); ++i) seeding[i] = seeding[i - kLag];

  // The kLag latest words before the first output stand where Refill takes them from.
  std::copy(seeding.end() - kLag, seeding.end(), words_.end() - kLag);
  next_ = words_.size();
  for (int i = 0; i < kDiscarded; ++i) Next();
}

void Generator::Refill() {
  std::copy(words_.end() - kLag, words_.end(), words_.begin());
  // The three latest words ride in registers: read back from memory right after being stored, they
  // would wait for the store on every word.
  std::uint32_t third = words_[kLag - 3];
  std::uint32_t second = words_[kLag - 2];
  std::uint32_t latest = words_[kLag - 1];
  for (std::size_t i = kLag; i < words_.size(); ++i) {
    const std::uint32_t word = words_[i - kLag] + third;
    words_[i] = word;
    third = second;
    second = latest;
    latest = word;
  }
  next_ = kLag;
}

const std::uint32_t* Generator::CopyWords(std::size_t count, std::uint32_t* spare) {
  std::uint32_t* to = spare;
  while (count > 0) {
    if (next_ == words_.size()) Refill();
    const std::size_t take = std::min(count, words_.size() - next_);
    to = std::copy_n(words_.data() + next_, take, to);
    next_ += take;
    count -= take;
  }
  return spare;
}

}  // namespace tolvane
