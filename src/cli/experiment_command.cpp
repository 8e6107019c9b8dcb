#include "cli/experiment_command.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/display_text.h"
#include "base/report_file.h"
#include "cli/check_command.h"
#include "cli/cross_command.h"
#include "cli/experiment_summary.h"
#include "cli/json_output.h"
#include "cli/text_output.h"
#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "experiment/statistics_table.h"
#include "genetics/offspring_memory.h"
#include "results/result_lines.h"
#include "results/tally.h"

namespace tolvane::cli {

namespace {

constexpr const char* kProgram = "tolvane-cli: ";

// A file name in a message: shown in UTF-8 and with every control character escaped, so that the
// message stays one line.
std::string Quoted(const std::string& fileName) {
  std::string quoted = "\"";
  quoted += MessageText(fileName);
  quoted += '"';
  return quoted;
}

// Initialize names the organism in the reader too (ScientificName), as the window shows it.
void InitializeSimulation(const CommandOptions& options, Simulation& simulation) {
  if (options.seed) {
    simulation.Initialize(*options.seed);
  } else {
    simulation.Initialize();
  }
}

}  // namespace

ExitCode RunCommand(const CommandOptions& options, std::ostream& out, std::ostream& err) {
  std::string problem;
  const std::optional<StatisticsRequest> statisticsRequest = ReadStatisticsRequest(options, problem);
  if (!statisticsRequest) {
    err << kProgram << MessageText(problem) << " (see tolvane-cli --help)\n";
    return kBadOption;
  }
  DataFileReader& reader = DataFileReader::Instance();
  if (!reader.ReadOrganismInfo(options.dataFile)) {
    err << kProgram << "cannot open data file " << Quoted(options.dataFile) << ": "
        << MessageText(reader.OpenFailure()) << '\n';
    return kDataFileUnreadable;
  }
  Simulation& simulation = Simulation::Instance();
  InitializeSimulation(options, simulation);

  ExperimentSummary summary;
  summary.loaded = SummarizeLoad(options.dataFile, reader, simulation);
  std::optional<std::vector<Finding>> findings;
  if (options.check) {
    // The findings explain a run that then fails, so they come first; with --json they join the object.
    findings = CheckDataFile(reader.snapshot);
    if (!options.json) WriteFindings(options.dataFile, *findings, err);
  }

  simulation.keepPhases = options.genotypes || options.cross.has_value();
  if (options.offspringCount && simulation.parent1) {
    const std::uint64_t needed =
        OffspringMemory(*simulation.parent1, *options.offspringCount, simulation.keepPhases);
    if (needed > kOffspringMemoryBudget) {
      err << kProgram << *options.offspringCount << " offspring of " << Quoted(options.dataFile)
          << " would need " << (needed + (1 << 20) - 1) / (1 << 20) << " MiB, more than the "
          << (kOffspringMemoryBudget >> 20) << " MiB a run may take: breed fewer\n";
      return kBadOption;
    }
  }
  if (options.offspringCount) {
    if (!simulation.RunExperiment(*options.offspringCount)) {
      err << kProgram << "the parents in " << Quoted(options.dataFile)
          << " cannot be bred: parent 2 lacks a chromosome or a gene position that parent 1 has\n";
      return kParentsMismatch;
    }
  }

  // One tally serves the statistics, the report, the results listing and the counts: what
  // ComputeStatistics, Simulation::WriteResults and ShowResults would each make afresh.
  std::optional<Tally> tally;
  if (options.reportFile || options.offspringCount) {
    tally = TallyResults(simulation.geneTable, simulation.offspring);
  }
  std::optional<StatisticsReport> statistics;
  if (options.offspringCount && statisticsRequest->Wanted()) {
    statistics = BuildStatisticsReport(simulation, *tally, *statisticsRequest, problem);
    if (!statistics) {
      err << kProgram << MessageText(problem) << " (see tolvane-cli --help)\n";
      return kBadOption;
    }
  }

  if (options.reportFile && IsSameFile(*options.reportFile, options.dataFile)) {
    err << kProgram << "refusing to write report file " << Quoted(*options.reportFile)
        << ": it is the data file " << Quoted(options.dataFile) << '\n';
    return kReportUnwritable;
  }
  if (options.reportFile && !WriteReport(*tally, *options.reportFile, reader.fileName)) {
    err << kProgram << "cannot write report file " << Quoted(*options.reportFile) << '\n';
    return kReportUnwritable;
  }
  if (options.cross) {
    if (const auto failure = WriteCross(*options.cross, simulation, reader)) {
      err << kProgram << "cannot write cross file " << Quoted(options.cross->file) << MessageText(*failure)
          << '\n';
      return kCrossFileUnwritable;
    }
  }

  if (statistics && statisticsRequest->csvFile) {
    const std::string& csvFile = *statisticsRequest->csvFile;
    if (IsSameFile(csvFile, options.dataFile)) {
      err << kProgram << "refusing to write CSV file " << Quoted(csvFile) << ": it is the data file "
          << Quoted(options.dataFile) << '\n';
      return kReportUnwritable;
    }
    if (!WriteStatisticsCsv(csvFile, statistics->statistics, options.dataFile)) {
      err << kProgram << "cannot write CSV file " << Quoted(csvFile) << '\n';
      return kReportUnwritable;
    }
  }

  if (options.offspringCount) {
    summary.bred = SummarizeBreeding(simulation, *tally, options.expected, options.genotypes);
    summary.bred->statistics = std::move(statistics);
  }
  if (options.json) {
    WriteJson(summary, out, findings ? &*findings : nullptr);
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
