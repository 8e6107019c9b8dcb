/*
 * Appends, copies and removes genotype texts in one growing block, switching between two layouts.
 * While the texts share a length, length_ alone locates them and ends_ stays empty; the first text
 * of another length makes KeepEnds write out the ends so far. The size of crossovers_ is the
 * number of offspring, so flags and texts have to change together.
 */
#include "genetics/offspring_list.h"

#include <cstring>

namespace tolvane {

OffspringList::OffspringList(std::initializer_list<Offspring> offspring) {
  for (const Offspring& child : offspring) push_back(child);
}

OffspringList::OffspringList(const std::vector<Offspring>& offspring) {
  for (const Offspring& child : offspring) push_back(child);
}

OffspringList::OffspringList(const OffspringList& other)
    : texts_(AllocateTextBlock(other.used_)),
      used_(other.used_),
      capacity_(other.used_),
      length_(other.length_),
      ends_(other.ends_),
      crossovers_(other.crossovers_) {
  if (used_ > 0) std::memcpy(texts_.get(), other.texts_.get(), used_);
}

OffspringList& OffspringList::operator=(const OffspringList& other) {
  // The copy is complete before anything here is replaced, so an exception while copying leaves
  // the list as it was.
  if (this != &other) *this = OffspringList(other);
  return *this;
}

void OffspringList::push_back(OffspringView child) {
  const std::size_t length = child.genotype.size();
  // The text may lie in this list itself: its place is taken before the room can move it.
  const std::string_view text = child.genotype;
  if (capacity_ - used_ < length) {
    const std::string copy(text);
    if (!copy.empty()) std::memcpy(Room(length), copy.data(), length);
  } else if (length > 0) {
    std::memmove(Room(length), text.data(), length);
  }
  Commit(length, child.crossover);
}

OffspringList::FixedRoom OffspringList::AppendFixed(std::size_t count, std::size_t length,
                                                    std::size_t slack) {
  const std::size_t before = crossovers_.size();
  if (count == 0) return {texts_.get() + used_, crossovers_.data() + before};
  if (capacity_ - used_ < count * length + slack) Grow(count * length + slack);
  if (before == 0) length_ = length;
  // Has to come before the flags are resized below, as KeepEnds counts the earlier texts by them.
  if (length != length_ && ends_.empty()) KeepEnds();
  char* const texts = texts_.get() + used_;
  used_ += count * length;
  if (!ends_.empty()) {
    // With 10 characters used before, three texts of length 4 bring used_ to 22 and add the ends
    // 14, 18 and 22.
    for (std::size_t i = 1; i <= count; ++i) ends_.push_back(used_ - (count - i) * length);
  }
  crossovers_.resize(before + count);
  return {texts, crossovers_.data() + before};
}

void OffspringList::pop_back() {
  crossovers_.pop_back();
  if (ends_.empty()) {
    used_ -= length_;
    return;
  }
  ends_.pop_back();
  used_ = ends_.empty() ? 0 : ends_.back();
  // Ends are kept for texts of other lengths; with one text left, none is needed.
  if (ends_.size() == 1) {
    // Texts of lengths 5 and 3 have the ends 5 and 8; popping leaves 5, which is also the length
    // of the one text left.
    length_ = ends_[0];
    ends_.clear();
  }
}

void OffspringList::clear() {
  // The block keeps its capacity for the offspring to come; Release is what gives it up.
  used_ = 0;
  length_ = 0;
  ends_.clear();
  crossovers_.clear();
}

void OffspringList::reserve(std::size_t count, std::size_t textBytes) {
  if (capacity_ - used_ < textBytes) Grow(textBytes);
  crossovers_.reserve(count);
}

void OffspringList::Release() { *this = OffspringList(); }

void OffspringList::Grow(std::size_t length) { GrowTextBlock(texts_, capacity_, used_, length); }

std::size_t OffspringList::CrossoverCount() const {
  std::size_t count = 0;
  // Summing counts the set flags only because each is stored as 0 or 1.
  for (const std::uint8_t flag : crossovers_) count += flag;
  return count;
}

void OffspringList::KeepEnds() {
  ends_.reserve(crossovers_.capacity());
  for (std::size_t n = 1; n <= crossovers_.size(); ++n) ends_.push_back(n * length_);
}

std::vector<std::pair<void*, std::size_t>> OffspringList::Blocks() {
  // The sizes are capacities, not the parts in use, and the pointers hold only until the list next
  // grows.
  return {{texts_.get(), capacity_}, {crossovers_.data(), crossovers_.capacity()}};
}

}  // namespace tolvane
