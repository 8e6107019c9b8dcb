/*
 * Prints what the data file check finds, either as a run of its own or as a one-line warning after
 * an ordinary run. The check-only run reads the file, checks the reader's snapshot, writes text or
 * JSON, and picks its exit code last.
 */
#include "cli/check_command.h"

#include "base/display_text.h"
#include "cli/experiment_summary.h"
#include "cli/failure.h"
#include "cli/json_output.h"
#include "data/data_file_reader.h"

namespace tolvane::cli {

void WriteFindings(const std::string& dataFile, const std::vector<Finding>& findings, std::ostream& out) {
  // The file's name as a message shows it; the findings quote the file's values escaped already.
  out << FindingsText(MessageText(dataFile), findings);
}

void WarnOfUncheckedErrors(const std::string& dataFile, int errors, std::ostream& err) {
  if (errors == 0) return;
  const std::string shown = MessageText(dataFile);
  err << "tolvane-cli: warning: the check of data file \"" << shown << "\" finds " << ErrorCountText(errors)
      << "; tolvane-cli --check \"" << shown << "\" lists them\n";
}

ExitCode RunCheckOnly(const std::string& dataFile, bool json, std::ostream& out, std::ostream& err) {
  DataFileReader& reader = DataFileReader::Instance();
  if (!reader.ReadOrganismInfo(dataFile)) {
    return FailDataFileUnopened(err, dataFile, reader.OpenFailure());
  }
  const std::vector<Finding> findings = CheckDataFile(reader.snapshot);
  if (json) {
    WriteCheckJson(ShownText(dataFile), findings, out);
  } else {
    WriteFindings(dataFile, findings, out);
  }
  // Buffered output may fail only when flushed, so the stream is tested after this; an output
  // failure takes precedence over the findings' exit code.
  out.flush();
  if (!out) {
    return FailStandardOutput(err);
  }
  // Warnings and notes alone still end in kSuccess.
  return CountFindings(findings).errors > 0 ? kDataFileHasErrors : kSuccess;
}

}  // namespace tolvane::cli
