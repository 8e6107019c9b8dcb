/*
 * Keeps a run's output files apart by name and writes the data file of the next cross. The
 * parents' text and the file name first become a request, and the names of the report, cross, CSV
 * and chart files are compared in pairs. Once the offspring are bred, the request goes to the data
 * file writer, whose outcome becomes either success or a single reason text.
 */
#include "cli/cross_command.h"

#include <filesystem>
#include <system_error>

#include "base/display_text.h"
#include "base/report_file.h"
#include "cli/experiment_summary.h"
#include "cli/failure.h"
#include "data/data_file_reader.h"
#include "experiment/next_cross.h"
#include "experiment/simulation.h"

namespace tolvane::cli {

namespace {

// Whether two names lead to one file: the same existing file, or the same place for one not yet made,
// links followed in every part of the names.
bool SameFileName(const std::string& first, const std::string& second) {
  return NamesLeadToOneFile(first, second);
}

}  // namespace

// The file name is settled before the parents are parsed, so a bad name is the problem reported
// when both are wrong.
Outcome<CrossRequest> ReadCrossRequest(const std::string& parents, const std::string& fileName,
                                       int offspringCount, const std::optional<std::string>& reportFile) {
  if (fileName.empty()) return Failure{"--cross-file: the cross file name is empty"};
  if (reportFile && SameFileName(fileName, *reportFile)) {
    return Failure{"--cross-file: \"" + ShownText(fileName) + "\" is also the report file"};
  }
  // A negative count becomes 0 here; cast directly to std::size_t it would turn into a huge number
  // of offspring.
  const Outcome<CrossChoice> choice =
      ParseCross(parents, offspringCount > 0 ? static_cast<std::size_t>(offspringCount) : 0);
  if (!choice) return Failure{"--cross: " + choice.reason()};
  return CrossRequest{choice->parent1, choice->parent2, fileName};
}

// The report and cross pair is not compared here, because ReadCrossRequest refuses it already.
Status CsvFileApart(const CommandOptions& options) {
  if (options.chartFile && options.reportFile && SameFileName(*options.chartFile, *options.reportFile)) {
    return Failure{"--chart: \"" + ShownText(*options.chartFile) + "\" is also the report file"};
  }
  if (options.chartFile && options.cross && SameFileName(*options.chartFile, options.cross->file)) {
    return Failure{"--chart: \"" + ShownText(*options.chartFile) + "\" is also the cross file"};
  }
  // A chart can be asked for without a CSV file, so its comparisons with the report and cross
  // files must stay above this return.
  if (!options.csvFile) return Done{};
  const std::string& csvFile = *options.csvFile;
  if (options.reportFile && SameFileName(csvFile, *options.reportFile)) {
    return Failure{"--csv: \"" + ShownText(csvFile) + "\" is also the report file"};
  }
  if (options.cross && SameFileName(csvFile, options.cross->file)) {
    return Failure{"--csv: \"" + ShownText(csvFile) + "\" is also the cross file"};
  }
  if (options.chartFile && SameFileName(csvFile, *options.chartFile)) {
    return Failure{"--chart: \"" + ShownText(*options.chartFile) + "\" is also the CSV file"};
  }
  return Done{};
}

// The simulation must still hold its offspring: RunCommand sets keepPhases for a cross, which also
// keeps it off the path that only tallies them.
Status WriteCross(const CrossRequest& cross, const Simulation& simulation, const DataFileReader& reader) {
  const DataFileWriteOutcome outcome =
      WriteNextCross(simulation, reader, cross.parent1, cross.parent2, cross.file);
  std::string why;
  switch (outcome.result) {
    case DataFileWriteResult::kWritten:
      return Done{};
    case DataFileWriteResult::kSameAsDataFile:
      why = ": it is the data file, which is never replaced";
      break;
    // Only the first problem is quoted and the rest are counted: three problems end in "(and 2
    // more)".
    case DataFileWriteResult::kRefused:
      why = ": ";
      why +=
          outcome.problems.empty() ? std::string("it would not read back") : ShownText(outcome.problems[0]);
      if (outcome.problems.size() > 1)
        why += " (and " + std::to_string(outcome.problems.size() - 1) + " more)";
      break;
    case DataFileWriteResult::kUnwritable:
      why = ": " + ShownText(outcome.reason);
      break;
  }
  return Failure{"cannot write cross file " + Quoted(cross.file) + MessageText(why)};
}

}  // namespace tolvane::cli
