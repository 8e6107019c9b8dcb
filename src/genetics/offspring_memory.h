// What the offspring of a run take in memory, known before breeding: a run too large to fit is refused
// up front instead of failing part-way.
#pragma once

#include <cstdint>

#include "genetics/records.h"

namespace tolvane {

// The most memory a run's offspring may take (their records and genotype texts).
inline constexpr std::uint64_t kOffspringMemoryBudget = std::uint64_t{2} << 30;

// The bytes `count` offspring of `parent1` hold at most, reckoned as records of their own: each record,
// and each genotype text (three characters per gene of parent 1 on the heap, as a string's own storage
// takes them); `withStrands`, when the run keeps their strands in phase (Simulation::keepPhases), two
// more bytes per gene. A run's OffspringList takes less (the texts one after the other and a flag
// each), so a run within the budget always fits.
std::uint64_t OffspringMemory(const Organism& parent1, int count, bool withStrands = false);

}  // namespace tolvane
