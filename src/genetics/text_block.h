// A block of characters from the allocator, left unwritten until its owner writes them: a million
// offspring's texts or strands are written once, and filling the block first would write them twice.
#pragma once

#include <cstddef>
#include <memory>

namespace tolvane {

struct TextBlockRelease {
  std::size_t size = 0;
  void operator()(char* block) const { std::allocator<char>().deallocate(block, size); }
};
using TextBlock = std::unique_ptr<char[], TextBlockRelease>;

inline TextBlock AllocateTextBlock(std::size_t size) {
  return TextBlock(std::allocator<char>().allocate(size), TextBlockRelease{size});
}

}  // namespace tolvane
