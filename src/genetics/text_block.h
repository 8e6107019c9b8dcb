// A block of characters from the allocator, left unwritten until its owner writes them: a million
// offspring's texts or strands are written once, and filling the block first would write them twice.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

namespace tolvane {

struct TextBlockRelease {
  std::size_t size = 0;
  void operator()(char* block) const { std::allocator<char>().deallocate(block, size); }
};
using TextBlock = std::unique_ptr<char[], TextBlockRelease>;

inline TextBlock AllocateTextBlock(std::size_t size) {
  return TextBlock(std::allocator<char>().allocate(size), TextBlockRelease{size});
}

// Gives `block`, of `capacity` characters whose first `used` are written, room for at least `more`
// beyond them: a new block at least twice as large, with the written characters moved into it.
inline void GrowTextBlock(TextBlock& block, std::size_t& capacity, std::size_t used, std::size_t more) {
  const std::size_t grown = std::max(used + more, 2 * capacity);
  TextBlock larger = AllocateTextBlock(grown);
  if (used > 0) std::memcpy(larger.get(), block.get(), used);
  block = std::move(larger);
  capacity = grown;
}

}  // namespace tolvane
