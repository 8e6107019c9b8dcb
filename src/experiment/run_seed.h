// The seed of the latest run, named so that a run seen in the window or the page can be bred again
// with tolvane-cli -s.
#pragma once

#include <string>

namespace tolvane {

class Simulation;

// Empty before a run. After the first run since the load: "Seed 1735142400: tolvane-cli -s 1735142400
// -n 30 breeds these offspring again from the same data file." A later run draws on from the one
// before, which -s does not repeat, and the text says so and how to get a run it repeats. A problem's
// runs are each seeded anew, so for a problem every run's text is of the first kind.
std::string LatestRunSeedText(const Simulation& simulation);

}  // namespace tolvane
