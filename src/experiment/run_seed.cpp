/*
 * Words the seed of the latest run together with the command that repeats it, choosing between a
 * problem's run, the first run after a load and a later one.
 */
#include "experiment/run_seed.h"

#include "experiment/problem_session.h"
#include "experiment/simulation.h"

namespace tolvane {

std::string LatestRunSeedText(const Simulation& simulation) {
  if (simulation.runs == 0) return {};
  const std::string seed = std::to_string(simulation.seed);
  std::string text = "Seed ";
  text += seed;
  if (ProblemSession::Instance().Active()) {
    // Every run of a problem is seeded anew (ProblemSession::NextSeed), and its notebook keeps the seed.
    text += ": tolvane-cli -s ";
    text += seed;
    text += " -n ";
    text += std::to_string(simulation.zygotes);
    text +=
        " breeds these offspring again from the same problem file; each run of a problem is seeded "
        "anew.";
    return text;
  }
  if (simulation.runs == 1) {
    text += ": tolvane-cli -s ";
    text += seed;
    text += " -n ";
    text += std::to_string(simulation.zygotes);
    text += " breeds these offspring again from the same data file.";
    return text;
  }
  // The generator is not seeded again between these runs: a third run draws on from where the
  // second stopped, so the seed alone leads back only to the first.
  text += ", run ";
  text += std::to_string(simulation.runs);
  text += " since the data file was loaded: tolvane-cli -s ";
  text += seed;
  text += " repeats only the first run after a load, so press Initialize Simulation before a run to repeat.";
  return text;
}

}  // namespace tolvane
