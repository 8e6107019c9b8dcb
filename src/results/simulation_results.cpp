// The Simulation's two presentations of its results, the listing and the report file; both run the
// tally afresh over the current gene table and offspring and change nothing in the Simulation.
#include "genetics/simulation.h"

#include "data/data_file_reader.h"
#include "results/report_file.h"
#include "results/result_lines.h"
#include "results/tally.h"

namespace tolvane {

void Simulation::ShowResults(LineSink& resultsList) const {
  ListResults(TallyResults(geneTable, offspring), resultsList);
}

bool Simulation::WriteResults(const std::string& fileName) const {
  return WriteFileReplacing(fileName, ReportPieces(TallyResults(geneTable, offspring)),
                            DataFileReader::Instance().fileName);
}

}  // namespace tolvane
