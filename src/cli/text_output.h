// The text tolvane-cli prints without --json: the dialog's labels as headings, each listing below its
// heading line by line as its list box shows it.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/experiment_summary.h"
#include "results/expected_counts.h"

namespace tolvane::cli {

// The organism's three values, then "Genes/Chromosomes Included in Study", "Parent 1 Genotype" and
// "Parent 2 Genotype" with their listings. After breeding: "Experimental Results" with the results
// listing, an expected-counts line after each position's class lines and the expected crossover total
// after the total line when they were asked for, and an "Offspring" section of one line per offspring
// when the genotypes were, each numbered from 1 as --cross takes them ("  7  Ss Yy ..."). Lines are written
// one by one, never gathered into one text.
void WriteText(const ExperimentSummary& summary, std::ostream& out);

// "Ss Yy Pp", then its chromosomes when given, each as "[strand 1 / strand 2]" in phase
// ("  [S Y / s y] [P / p]"), then "  (crossover)" when the offspring had a crossover gene.
std::string OffspringLine(OffspringView child,
                          const std::vector<std::pair<std::string, std::string>>& chromosomes = {});

}  // namespace tolvane::cli
