#include "cli/check_command.h"

#include "base/display_text.h"
#include "cli/experiment_summary.h"
#include "cli/json_output.h"
#include "data/data_file_reader.h"

namespace tolvane::cli {

void WriteFindings(const std::string& dataFile, const std::vector<Finding>& findings, std::ostream& out) {
  // The file's name as a message shows it; the findings quote the file's values escaped already.
  out << FindingsText(MessageText(dataFile), findings);
}

ExitCode RunCheckOnly(const std::string& dataFile, bool json, std::ostream& out, std::ostream& err) {
  DataFileReader& reader = DataFileReader::Instance();
  if (!reader.ReadOrganismInfo(dataFile)) {
    err << "tolvane-cli: cannot open data file \"" << MessageText(dataFile)
        << "\": " << MessageText(reader.OpenFailure()) << '\n';
    return kDataFileUnreadable;
  }
  const std::vector<Finding> findings = CheckDataFile(reader.snapshot);
  if (json) {
    WriteCheckJson(ShownText(dataFile), findings, out);
  } else {
    WriteFindings(dataFile, findings, out);
  }
  out.flush();
  if (!out) {
    err << "tolvane-cli: cannot write the output: standard output failed\n";
    return kOutputUnwritable;
  }
  return CountFindings(findings).errors > 0 ? kDataFileHasErrors : kSuccess;
}

}  // namespace tolvane::cli
