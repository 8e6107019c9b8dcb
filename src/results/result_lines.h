// The text of the results: the results listing lines and the report file's pieces.
#pragma once

#include <string>
#include <vector>

#include "results/tally.h"

namespace tolvane {

class LineSink;

// The four lines of a gene position: "Gene: %s" and the three class lines, without line ends. Never cut;
// a NUL symbol stays in the text (see ListResults and ReportPieces for what each makes of it).
std::vector<std::string> PositionLines(const PositionTally& position);
std::string CrossoverTotalLine(int crossoverTotal);

// The results listing: emptied, then 4 lines per position, two lines of two spaces, the total line.
// A line ends at a NUL character, as a list box's line does.
void ListResults(const Tally& tally, LineSink& resultsList);

// The report file's pieces in writing order, each with its newline(s), NUL characters kept.
std::vector<std::string> ReportPieces(const Tally& tally);

}  // namespace tolvane
