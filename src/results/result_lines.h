// The text of the results: the results listing lines and the report file's pieces.
#pragma once

#include <string>
#include <vector>

#include "base/line_format.h"
#include "base/report_file.h"
#include "results/tally.h"

namespace tolvane {

class LineSink;

// The four lines of a gene position, without line ends, from its naming definition (not null) and its
// counts:
//   "Gene: %s"                                   traitName
//   "     %d homozygous dominant (%s %c%c)"      count, dominantName, dominantSymbol twice
//   "     %d heterozygous dominant (%s %c%c)"    count, dominantName, dominantSymbol, recessiveSymbol
//   "     %d homozygous recessive (%s %c%c)"     count, recessiveName, recessiveSymbol twice
// Never cut; a name is taken up to its first NUL, as a terminated text. As bytes (the report's), a NUL
// symbol stays in the text; shown (the listing's), each value is decoded on its own and a NUL symbol
// ends the line.
std::vector<std::string> PositionLines(const PositionTally& position,
                                       ComposedLine::Form form = ComposedLine::Form::kBytes);
// "A total of %d offspring had at least one crossover gene."
std::string CrossoverTotalLine(int crossoverTotal);

// The results listing: emptied, then 4 lines per position, two lines of two spaces, the total line.
// A line ends at a NUL character, as a list box's line does.
// `modeLines` (results/mode_statistics.h), when there are any, follow after a line of two spaces.
void ListResults(const Tally& tally, LineSink& resultsList, const std::vector<std::string>& modeLines = {});

// The three lines every results report begins with, each ending in a newline.
std::vector<std::string> ReportBanner();

// The report file's pieces in writing order, each with its newline(s), NUL characters kept: the three
// header pieces (4 lines), 4 lines per position, an empty line, the total line.
// `modeLines`, when there are any, follow after an empty line, one piece each.
std::vector<std::string> ReportPieces(const Tally& tally, const std::vector<std::string>& modeLines = {});

// Writes the report file of the tally (its ReportPieces) as base/report_file.h writes a file, and says
// how it went: on failure any earlier file of that name is left as it was.
// The report is a text file: its lines end with CR LF on Windows and with LF elsewhere.
// The file `keepIntact` (the loaded data file) is never written over.
WriteOutcome WriteReport(const Tally& tally, const std::string& fileName, const std::string& keepIntact = {},
                         const std::vector<std::string>& modeLines = {});

}  // namespace tolvane
