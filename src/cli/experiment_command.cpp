#include "cli/experiment_command.h"

#include <string>

#include "cli/experiment_summary.h"
#include "cli/json_output.h"
#include "cli/text_output.h"
#include "data/data_file_reader.h"
#include "genetics/simulation.h"
#include "results/report_file.h"

namespace tolvane::cli {

namespace {

constexpr const char* kProgram = "tolvane-cli: ";

std::string Quoted(const std::string& fileName) {
  std::string quoted = "\"";
  quoted += ShownText(fileName);
  quoted += '"';
  return quoted;
}

void InitializeSimulation(const CommandOptions& options, DataFileReader& reader, Simulation& simulation) {
  if (options.seed) {
    simulation.Initialize(*options.seed);
  } else {
    simulation.Initialize();
  }
  reader.scientificName = reader.genus + " " + reader.species;
}

}  // namespace

ExitCode RunCommand(const CommandOptions& options, std::ostream& out, std::ostream& err) {
  DataFileReader& reader = DataFileReader::Instance();
  if (!reader.ReadOrganismInfo(options.dataFile)) {
    err << kProgram << "cannot open data file " << Quoted(options.dataFile) << ": "
        << ShownText(reader.OpenFailure()) << '\n';
    return kDataFileUnreadable;
  }
  Simulation& simulation = Simulation::Instance();
  InitializeSimulation(options, reader, simulation);

  ExperimentSummary summary;
  summary.loaded = SummarizeLoad(options.dataFile, reader, simulation);

  if (options.offspringCount) {
    if (simulation.Breedability() != BreedingStatus::Ready ||
        !simulation.RunExperiment(*options.offspringCount)) {
      err << kProgram << "the parents in " << Quoted(options.dataFile)
          << " cannot be bred: parent 2 lacks a chromosome or a gene position that parent 1 has\n";
      return kParentsMismatch;
    }
  }

  if (options.reportFile && IsSameFile(*options.reportFile, options.dataFile)) {
    err << kProgram << "refusing to write report file " << Quoted(*options.reportFile)
        << ": it is the data file " << Quoted(options.dataFile) << '\n';
    return kReportUnwritable;
  }
  if (options.reportFile && !simulation.WriteResults(*options.reportFile)) {
    err << kProgram << "cannot write report file " << Quoted(*options.reportFile) << '\n';
    return kReportUnwritable;
  }

  if (options.offspringCount) {
    summary.bred = SummarizeBreeding(simulation, options.expected, options.genotypes);
  }
  if (options.json) {
    WriteJson(summary, out);
  } else {
    WriteText(summary, out);
  }
  out.flush();
  if (!out) {
    err << kProgram << "cannot write the output: standard output failed\n";
    return kOutputUnwritable;
  }
  return kSuccess;
}

}  // namespace tolvane::cli
