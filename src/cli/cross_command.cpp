#include "cli/cross_command.h"

#include <filesystem>
#include <system_error>

#include "base/display_text.h"
#include "base/report_file.h"
#include "cli/experiment_summary.h"
#include "data/data_file_reader.h"
#include "experiment/next_cross.h"
#include "experiment/simulation.h"

namespace tolvane::cli {

namespace {

// Whether two names lead to one file: the same existing file, or the same place for one not yet made.
bool SameFileName(const std::string& first, const std::string& second) {
  if (IsSameFile(first, second)) return true;
  std::error_code error;
  const auto absolute1 = std::filesystem::absolute(first, error);
  if (error) return false;
  const auto absolute2 = std::filesystem::absolute(second, error);
  if (error) return false;
  return absolute1.lexically_normal() == absolute2.lexically_normal();
}

}  // namespace

std::string ReadCrossRequest(const std::string& parents, const std::string& fileName, int offspringCount,
                             CommandOptions& options) {
  if (fileName.empty()) return "--cross-file: the cross file name is empty";
  if (options.reportFile && SameFileName(fileName, *options.reportFile)) {
    return "--cross-file: \"" + ShownText(fileName) + "\" is also the report file";
  }
  const ParsedCross parsed =
      ParseCross(parents, offspringCount > 0 ? static_cast<std::size_t>(offspringCount) : 0);
  if (!parsed.problem.empty()) return "--cross: " + parsed.problem;
  options.cross = CrossRequest{*parsed.parent1, *parsed.parent2, fileName};
  return {};
}

std::string CsvFileClash(const CommandOptions& options) {
  if (!options.csvFile) return {};
  const std::string& csvFile = *options.csvFile;
  if (options.reportFile && SameFileName(csvFile, *options.reportFile)) {
    return "--csv: \"" + ShownText(csvFile) + "\" is also the report file";
  }
  if (options.cross && SameFileName(csvFile, options.cross->file)) {
    return "--csv: \"" + ShownText(csvFile) + "\" is also the cross file";
  }
  return {};
}

std::optional<std::string> WriteCross(const CrossRequest& cross, const Simulation& simulation,
                                      const DataFileReader& reader) {
  const DataFileWriteOutcome outcome =
      WriteNextCross(simulation, reader, cross.parent1, cross.parent2, cross.file);
  switch (outcome.result) {
    case DataFileWriteResult::kWritten:
      return std::nullopt;
    case DataFileWriteResult::kSameAsDataFile:
      return std::string(": it is the data file, which is never replaced");
    case DataFileWriteResult::kRefused: {
      std::string reason = ": ";
      reason +=
          outcome.problems.empty() ? std::string("it would not read back") : ShownText(outcome.problems[0]);
      if (outcome.problems.size() > 1)
        reason += " (and " + std::to_string(outcome.problems.size() - 1) + " more)";
      return reason;
    }
    case DataFileWriteResult::kUnwritable:
      break;
  }
  return std::string();
}

}  // namespace tolvane::cli
