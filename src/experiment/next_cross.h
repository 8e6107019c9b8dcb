// The next cross: two parents taken from the latest run (any two offspring, the same one twice for a
// self-cross, an offspring with one of this cross's parents for a backcross, or an offspring or a parent
// with a tester), written as a data file of its own.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/data_file_writer.h"
#include "base/outcome.h"
#include "genetics/offspring_list.h"
#include "genetics/records.h"

namespace tolvane {

class DataFileReader;
class Simulation;

struct ParentChoice {
  enum class Kind { kOffspring, kParent1, kParent2, kTester };
  Kind kind = Kind::kParent1;
  std::size_t offspringNumber = 0;  // from 1, in the order bred; for kOffspring only
};

// How the choice is named in the new file's first line and in messages: "offspring 3", "parent 1",
// "parent 2" or "tester".
std::string ChoiceLabel(const ParentChoice& choice);

// The choices of a parent list, in order: parent 1 and parent 2 of the latest run, the tester for the
// second parent's list (`withTester`), then offspring 1 to `offspringCount`.
std::vector<ParentChoice> ParentChoices(std::size_t offspringCount, bool withTester);

// A choice's line in a parent list: "Parent 1", "Parent 2", "Tester", or the offspring's line
// (OffspringChoiceLine) from `simulation`'s latest run; in a run with sexes a parent's and an
// offspring's line end with its sex, " (female)" or " (male)".
std::string ChoiceLine(const ParentChoice& choice, const Simulation& simulation);

// The offspring line of the parent lists: "12: Ss Yy pp", then "  (crossover)" when it had one.
std::string OffspringChoiceLine(std::size_t number, OffspringView child);

// Whether the latest run of `simulation` can give the next cross: offspring, each with its strands kept
// (Simulation::keepPhases).
bool NextGenerationReady(const Simulation& simulation);

// The row a parent list of ParentChoices(offspringCount, withTester) starts at, an F1 x F1: offspring 1
// in the first list, offspring 2 in the second (`withTester`), or 1 twice after a single offspring;
// without offspring, parent 1 and parent 2.
std::size_t F1StartingRow(const std::vector<ParentChoice>& choices, std::size_t offspringCount,
                          bool withTester);

// The two choices of a cross.
struct CrossChoice {
  ParentChoice parent1;
  ParentChoice parent2;
};

// A cross as "I,J": each an offspring number from 1 to `offspringCount`, "p1" or "p2"; J may also be
// "tester". Both choices, or a one-line reason that names the bad word.
Outcome<CrossChoice> ParseCross(std::string_view text, std::size_t offspringCount);

// The tester for `individual`: homozygous recessive (the recessive symbol on both strands) at every gene
// it carries, in its chromosome layout, with its name. Of the other sex when `individual` has one: a
// male tester's X pair holds his Y (kYAllele) as strand 2.
Organism TesterFor(const Organism& individual);

// The two organisms of the cross, never null. The tester is only ever parent 2, the tester of parent 1's
// choice. A Failure, "The cross of offspring 6 and parent 1 has no such parents", when a choice cannot
// be met: an offspring number outside the latest run, an offspring whose phase was not kept
// (Simulation::keepPhases), a tester as parent 1 or no loaded parents. In a run with sexes an offspring
// keeps its sex, and a cross that is not of a female (parent 1) and a male (parent 2) is a Failure.
struct NextCross {
  std::unique_ptr<Organism> parent1;
  std::unique_ptr<Organism> parent2;
};
Outcome<NextCross> ChooseParents(const Simulation& simulation, const ParentChoice& first,
                                 const ParentChoice& second);

// One parent of the next cross from the latest run: a parent of it, or an offspring with its strands
// (kept in phase) and, in a run with sexes, its own sex and X. Null for the tester, an offspring number
// outside the run or one whose phase was not kept.
std::unique_ptr<Organism> ChosenParent(const Simulation& simulation, const ParentChoice& choice);

// In a run with sexes, why two parents named `label1` and `label2` cannot be crossed in that order: "The
// cross of offspring 6 (male) and tester (female) is not of a female and a male: parent 1 is the
// female, parent 2 the male". Empty when they can, and always in a run without sexes.
std::string SexOrderProblem(const Simulation& simulation, const Organism& parent1, const std::string& label1,
                            const Organism& parent2, const std::string& label2);

// Writes the data file of the cross of `first` and `second` from the simulation's latest run, with
// the reader's header and file name and the run's seed as the lineage. kRefused with one problem when a
// choice cannot be met.
DataFileWriteOutcome WriteNextCross(const Simulation& simulation, const DataFileReader& reader,
                                    const ParentChoice& first, const ParentChoice& second,
                                    const std::string& fileName);

}  // namespace tolvane
