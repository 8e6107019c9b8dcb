// The offspring array of tolvane-cli's --genotypes --json output.
#pragma once

#include <ostream>

#include "genetics/offspring_list.h"
#include "genetics/phased_offspring.h"

namespace tolvane::cli {

// Writes the offspring as a JSON array, each offspring's object on a line of its own as the JSON library
// writes it: {"genotype":"Ss Yy","crossover":false,"chromosomes":[["S Y","s y"]]}, the chromosomes when
// `phases` are given (OffspringPhases::StrandTexts; they hold the same offspring as the list), every text as
// ShownText of it. The lines stand four spaces in and the closing bracket two, as the member of the top-level
// object that the array is; "[]" when there are none. The bytes go to `out` in large blocks: a million
// offspring never stand in memory as JSON values or as one text.
void WriteOffspringArray(const OffspringList& offspring, const OffspringPhases* phases, std::ostream& out);

}  // namespace tolvane::cli
