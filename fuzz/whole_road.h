// One data file taken through every step a user can take with it: load, list, load again, breed, write
// the next cross and read it back, tally, list the results, save the report, and the command line's
// summaries, expected counts and outputs.
// Shared by the fuzz target and by the regression tests that keep what fuzzing found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::fuzzing {

// The seed given to every Initialize and the number of offspring bred: small and fixed, so that a run
// is repeatable and cheap.
inline constexpr unsigned kRoadSeed = 20240607u;
inline constexpr int kRoadOffspring = 8;

struct RoadFiles {
  std::string dataFile;    // the bytes are written here
  std::string reportFile;  // the results report is saved here
};

// Writes `bytes` to files.dataFile and drives the process's reader and simulation through the whole
// road. Returns the promises the road broke, one text each (empty when all held): the load opens the
// file, a second load of the same bytes gives the same experiment and, with the same seed, the same
// offspring (also when their strands are kept), breeding runs exactly when the parents can be bred, the
// listings have their line counts, the next cross's data file (next to files.dataFile) is refused with
// a reason or reads back as the parents written, the report is written whole and the command line's
// JSON is valid. A crash, a hang or a sanitizer
// report is a broken promise too, and the fuzzer sees it directly.
std::vector<std::string> RunWholeRoad(std::string_view bytes, const RoadFiles& files);

}  // namespace tolvane::fuzzing
