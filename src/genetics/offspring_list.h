// The offspring of a run, held compactly: every genotype text in one block, one after the other, and
// the crossover flags beside them. A million offspring of a few genes take a fraction of what a million
// records with a text each take, and breeding and the tally go through them in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "genetics/records.h"
#include "genetics/text_block.h"

namespace tolvane {

// One offspring of a list, as the list holds it: its genotype is a view into the list, good until the
// list next changes.
struct OffspringView {
  OffspringView() = default;
  OffspringView(bool crossoverFlag, std::string_view genotypeText)
      : crossover(crossoverFlag), genotype(genotypeText) {}
  // A record's offspring, viewed where it stands.
  OffspringView(const Offspring& child)  // NOLINT(google-explicit-constructor): a record is an offspring
      : crossover(child.crossover), genotype(child.genotype) {}

  bool crossover = false;
  std::string_view genotype;
};

class OffspringList {
 public:
  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = OffspringView;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = OffspringView;

    Iterator() = default;
    Iterator(const OffspringList* list, std::size_t index) : list_(list), index_(index) {}
    OffspringView operator*() const { return (*list_)[index_]; }
    OffspringView operator[](difference_type n) const { return (*list_)[Moved(n)]; }
    Iterator& operator++() { return *this += 1; }
    Iterator operator++(int) { return Step(+1); }
    Iterator& operator--() { return *this -= 1; }
    Iterator operator--(int) { return Step(-1); }
    Iterator& operator+=(difference_type n) {
      index_ = Moved(n);
      return *this;
    }
    Iterator& operator-=(difference_type n) { return *this += -n; }
    friend Iterator operator+(Iterator at, difference_type n) { return at += n; }
    friend Iterator operator+(difference_type n, Iterator at) { return at += n; }
    friend Iterator operator-(Iterator at, difference_type n) { return at -= n; }
    friend difference_type operator-(const Iterator& a, const Iterator& b) {
      return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.index_ <=> b.index_; }

   private:
    std::size_t Moved(difference_type n) const {
      return static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
    }
    Iterator Step(difference_type n) {
      const Iterator before = *this;
      *this += n;
      return before;
    }

    const OffspringList* list_ = nullptr;
    std::size_t index_ = 0;
  };

  OffspringList() = default;
  OffspringList(std::initializer_list<Offspring> offspring);
  // The records in their order.
  OffspringList(const std::vector<Offspring>& offspring);  // NOLINT(google-explicit-constructor)

  OffspringList(const OffspringList& other);
  OffspringList(OffspringList&& other) noexcept = default;
  OffspringList& operator=(const OffspringList& other);
  OffspringList& operator=(OffspringList&& other) noexcept = default;
  ~OffspringList() = default;

  std::size_t size() const { return crossovers_.size(); }
  bool empty() const { return crossovers_.empty(); }
  OffspringView operator[](std::size_t index) const {
    const bool crossover = crossovers_[index] != 0;
    if (ends_.empty()) return {crossover, std::string_view{texts_.get() + index * length_, length_}};
    const std::size_t start = index == 0 ? 0 : ends_[index - 1];
    return {crossover, std::string_view{texts_.get() + start, ends_[index] - start}};
  }
  OffspringView front() const { return (*this)[0]; }
  OffspringView back() const { return (*this)[size() - 1]; }
  // Every offspring's text, one after the other.
  std::string_view Texts() const { return {texts_.get(), used_}; }
  // The length every text has, where the list keeps them as texts of one length (as it does unless
  // a text of another length came since it was last empty); otherwise kMixedLengths.
  static constexpr std::size_t kMixedLengths = static_cast<std::size_t>(-1);
  std::size_t TextLength() const { return ends_.empty() ? length_ : kMixedLengths; }
  // How many offspring have their crossover flag set.
  std::size_t CrossoverCount() const;
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

  void push_back(OffspringView child);
  // Room for writing the next offspring's text of at most `length` characters in place: it holds until
  // the next change of the list. Commit then adds the offspring.
  char* Room(std::size_t length) {
    if (capacity_ - used_ < length) Grow(length);
    return texts_.get() + used_;
  }
  // Adds the offspring whose text of `length` characters the latest Room holds.
  void Commit(std::size_t length, bool crossover) {
    if (crossovers_.empty()) length_ = length;
    if (length != length_ && ends_.empty()) KeepEnds();
    used_ += length;
    if (!ends_.empty()) ends_.push_back(used_);
    crossovers_.push_back(crossover ? 1 : 0);
  }
  // Room for `count` more offspring whose texts all have `length` characters, written in place one
  // after the other (offspring i's at texts + i * length), with `slack` characters past the last that
  // writing may overwrite; and their crossover flags, a byte each, 0 or 1. They count as added at once:
  // every text and flag is to be written before the list is read or changed again.
  struct FixedRoom {
    char* texts;
    std::uint8_t* crossovers;
  };
  FixedRoom AppendFixed(std::size_t count, std::size_t length, std::size_t slack);
  void pop_back();
  void clear();
  // Room for `count` offspring whose texts take `textBytes` in all.
  void reserve(std::size_t count, std::size_t textBytes);
  // Gives the memory back, as well as the offspring.
  void Release();

  // The blocks the list keeps its offspring in, for a hint on their pages (platform::PreferLargePages).
  std::vector<std::pair<void*, std::size_t>> Blocks();

 private:
  // Makes room for at least `length` more characters.
  void Grow(std::size_t length);
  // Notes where each text so far ends: a text of another length is coming.
  void KeepEnds();

  TextBlock texts_;  // every genotype text, one after the other
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
  // While every text has the same length, that length; the i-th text then starts at i * length_.
  std::size_t length_ = 0;
  // Otherwise where each offspring's text ends in texts_; empty while the texts are all alike.
  std::vector<std::size_t> ends_;
  std::vector<std::uint8_t> crossovers_;
};

}  // namespace tolvane
