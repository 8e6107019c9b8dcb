#include "cli/experiment_command.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "authoring/data_file_check.h"
#include "base/display_text.h"
#include "base/report_file.h"
#include "cli/check_command.h"
#include "cli/cross_command.h"
#include "cli/experiment_summary.h"
#include "cli/failure.h"
#include "cli/json_output.h"
#include "cli/problem_command.h"
#include "cli/text_output.h"
#include "data/data_file_reader.h"
#include "experiment/problem_session.h"
#include "experiment/simulation.h"
#include "experiment/statistics_chart.h"
#include "experiment/statistics_table.h"
#include "genetics/offspring_memory.h"
#include "results/result_lines.h"
#include "results/tally.h"

namespace tolvane::cli {

namespace {

// Initialize names the organism in the reader too (ScientificName), as the window shows it. The load
// is `loaded`, made already.
void InitializeSimulation(const CommandOptions& options, Simulation& simulation, LoadedOrganisms loaded) {
  if (options.seed) {
    simulation.Initialize(*options.seed, std::move(loaded));
  } else {
    simulation.Initialize(std::move(loaded));
  }
}

// A file the run writes, and what the messages call it; in the order they are written.
struct PlannedWrite {
  std::string file;
  std::string what;  // "report file", "cross file", "CSV file"
};

std::vector<PlannedWrite> PlannedWrites(const CommandOptions& options, const StatisticsRequest& request,
                                        bool statistics) {
  std::vector<PlannedWrite> planned;
  if (options.reportFile) planned.push_back({*options.reportFile, "report file"});
  if (options.cross) planned.push_back({options.cross->file, "cross file"});
  if (statistics && request.csvFile) planned.push_back({*request.csvFile, "CSV file"});
  if (statistics && request.chartFile) planned.push_back({*request.chartFile, "chart file"});
  return planned;
}

// Why a file was not written: "refusing to write report file "r.txt": it is the data file "d.txt"" for
// the data file's name (the cross file says it as its other failures), else "cannot write ...: why".
std::string WriteFailureText(const PlannedWrite& write, const std::string& dataFile,
                             const WriteOutcome& outcome) {
  if (outcome.result == WriteResult::kSameAsDataFile && write.what != "cross file") {
    return "refusing to write " + write.what + " " + Quoted(write.file) + ": it is the data file " +
           Quoted(dataFile);
  }
  return "cannot write " + write.what + " " + Quoted(write.file) + ": " + MessageText(outcome.reason);
}

}  // namespace

ExitCode RunCommand(const CommandOptions& options, std::ostream& out, std::ostream& err) {
  std::string problem;
  const std::optional<StatisticsRequest> statisticsRequest = ReadStatisticsRequest(options, problem);
  if (!statisticsRequest) {
    return FailBadOption(err, problem);
  }
  DataFileReader& reader = DataFileReader::Instance();
  if (!reader.ReadOrganismInfo(options.dataFile)) {
    return FailDataFileUnopened(err, options.dataFile, reader.OpenFailure());
  }
  switch (ProblemSession::Instance().TakeFrom(reader)) {
    case ProblemLoad::kDamaged:
      return Fail(err, kDataFileUnreadable,
                  "cannot open problem file " + Quoted(options.dataFile) + ": " +
                      MessageText(ProblemSession::Instance().Failure()));
    case ProblemLoad::kProblem:
      return RunProblem(options, *statisticsRequest, out, err);
    case ProblemLoad::kDataFile:
      break;
  }
  if (!options.crossProblem.empty()) return FailBadOption(err, options.crossProblem);
  if (!options.answers.empty() || options.answerFile || options.items) {
    return FailBadOption(err, "--answer, --answer-file and --items are for a problem file");
  }
  // The count of the errors a run warns of loads the file as the run does: its load is the run's. (With
  // --check, the check works on bytes of its own.)
  CountedLoad counted =
      options.check ? CountedLoad{{}, LoadOrganisms(reader)} : CountDataFileFindingsAndLoad(reader);
  Simulation& simulation = Simulation::Instance();
  InitializeSimulation(options, simulation, std::move(counted.load));

  ExperimentSummary summary;
  summary.loaded = SummarizeLoad(options.dataFile, reader, simulation);
  std::optional<std::vector<Finding>> findings;
  if (options.check) {
    // The findings explain a run that then fails, so they come first; with --json they join the object.
    findings = CheckDataFile(reader.snapshot);
    if (!options.json) WriteFindings(options.dataFile, *findings, err);
  }

  // A run that fails after the check still tells its findings: with --json, on standard error.
  const auto tellFindings = [&] {
    if (findings && options.json) WriteFindings(options.dataFile, *findings, err);
  };
  const auto failAfterCheck = [&](ExitCode code, const std::string& message) {
    tellFindings();
    return Fail(err, code, message);
  };
  simulation.keepPhases = options.genotypes || options.cross.has_value();
  if (options.offspringCount && simulation.parent1) {
    const std::uint64_t needed =
        OffspringMemory(*simulation.parent1, *options.offspringCount, simulation.keepPhases);
    if (needed > kOffspringMemoryBudget) {
      return failAfterCheck(
          kBadOption, std::to_string(*options.offspringCount) + " offspring of " + Quoted(options.dataFile) +
                          " would need " + std::to_string((needed + (1 << 20) - 1) / (1 << 20)) +
                          " MiB, more than the " + std::to_string(kOffspringMemoryBudget >> 20) +
                          " MiB a run may take: breed fewer");
    }
  }
  // One tally serves the statistics, the report, the results listing and the counts: what
  // ComputeStatistics, Simulation::WriteResults and ShowResults would each make afresh. A run whose
  // offspring nothing reads but their tally breeds and tallies them a block at a time.
  std::optional<Tally> tally;
  if (options.offspringCount && !simulation.keepPhases && !statisticsRequest->Wanted())
    tally = simulation.RunTallied(*options.offspringCount);
  if (options.offspringCount && !tally) {
    if (!simulation.RunExperiment(*options.offspringCount)) {
      return failAfterCheck(
          kParentsMismatch,
          "the parents in " + Quoted(options.dataFile) +
              " cannot be bred: parent 2 lacks a chromosome or a gene position that parent 1 has");
    }
  }

  if (!tally && (options.reportFile || options.offspringCount)) {
    tally = TallyResults(simulation.geneTable, simulation.offspring);
  }
  std::optional<StatisticsReport> statistics;
  if (options.offspringCount && statisticsRequest->Wanted()) {
    statistics = BuildStatisticsReport(simulation, *tally, *statisticsRequest, problem);
    if (!statistics) {
      tellFindings();
      return FailBadOption(err, problem);
    }
  }

  // Every refusal that can be known before writing is made before the first file is written.
  const std::vector<PlannedWrite> planned =
      PlannedWrites(options, *statisticsRequest, statistics.has_value());
  for (const PlannedWrite& write : planned) {
    const WriteOutcome refusal = RefusalBeforeWriting(write.file, options.dataFile);
    if (!refusal.ok())
      return failAfterCheck(kReportUnwritable, WriteFailureText(write, options.dataFile, refusal));
  }
  if (options.reportFile) {
    const WriteOutcome written =
        WriteReport(*tally, *options.reportFile, reader.fileName, ModeLines(simulation.Modes()));
    if (!written.ok())
      return failAfterCheck(kReportUnwritable, WriteFailureText(planned[0], options.dataFile, written));
  }
  if (options.cross) {
    if (const Status written = WriteCross(*options.cross, simulation, reader); !written) {
      return failAfterCheck(kCrossFileUnwritable, written.reason());
    }
  }
  if (statistics && statisticsRequest->csvFile) {
    const WriteOutcome written =
        WriteStatisticsCsv(*statisticsRequest->csvFile, statistics->statistics, options.dataFile,
                           statistics->alpha, statistics->hypotheses);
    if (!written.ok())
      return failAfterCheck(kReportUnwritable, WriteFailureText({*statisticsRequest->csvFile, "CSV file"},
                                                                options.dataFile, written));
  }

  if (statistics && statisticsRequest->chartFile) {
    const std::string& chartFile = *statisticsRequest->chartFile;
    const StatisticsTable table = ChartTable(statistics->statistics, statistics->alpha);
    const WriteOutcome written =
        WriteFileReplacing(chartFile, {ChartSvg(LayOutChart(table, 0.0, kChartHeight))}, options.dataFile);
    if (!written.ok())
      return failAfterCheck(kReportUnwritable,
                            WriteFailureText({chartFile, "chart file"}, options.dataFile, written));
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
    return FailStandardOutput(err);
  }
  WarnOfUncheckedErrors(options.dataFile, counted.counts.errors, err);
  return kSuccess;
}

}  // namespace tolvane::cli
