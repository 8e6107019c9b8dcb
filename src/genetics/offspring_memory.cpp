#include "genetics/offspring_memory.h"

#include <string>

namespace tolvane {

namespace {

// A heap block as an allocator hands it out: the size rounded up to 16 bytes, and 16 bytes of its own.
std::uint64_t HeapBlock(std::uint64_t bytes) { return (bytes + 15) / 16 * 16 + 16; }

}  // namespace

std::uint64_t OffspringMemory(const Organism& parent1, int count, bool withStrands) {
  if (count <= 0) return 0;
  const std::uint64_t genes = parent1.GeneCount();
  const std::uint64_t length = genes == 0 ? 0 : 3 * genes - 1;
  // A text up to the string's short capacity lives inside the record.
  const std::uint64_t text = length <= std::string().capacity() ? 0 : HeapBlock(length + 1);
  // The strands: one allele of each parent per gene, every offspring's in one block.
  const std::uint64_t strands = withStrands ? 2 * genes : 0;
  return static_cast<std::uint64_t>(count) * (sizeof(Offspring) + text + strands);
}

}  // namespace tolvane
