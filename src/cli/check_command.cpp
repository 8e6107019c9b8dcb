#include "cli/check_command.h"

#include <fstream>
#include <iterator>

#include "cli/experiment_summary.h"
#include "cli/json_output.h"
#include "data/data_file_reader.h"

namespace tolvane::cli {

std::vector<Finding> CheckFindings(const std::string& dataFile) {
  std::ifstream in(dataFile, std::ios::binary);
  if (!in) return {};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return CheckDataFile(bytes);
}

void WriteFindings(const std::string& dataFile, const std::vector<Finding>& findings, std::ostream& out) {
  const std::string shownName = ShownText(dataFile);
  for (const Finding& finding : findings) out << FindingLine(shownName, finding) << '\n';
  out << FindingCountsLine(CountFindings(findings)) << '\n';
}

ExitCode RunCheckOnly(const std::string& dataFile, bool json, std::ostream& out, std::ostream& err) {
  if (!DataFileReader::Instance().ReadOrganismInfo(dataFile)) {
    err << "tolvane-cli: cannot open data file \"" << ShownText(dataFile) << "\"\n";
    return kDataFileUnreadable;
  }
  const std::vector<Finding> findings = CheckFindings(dataFile);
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
