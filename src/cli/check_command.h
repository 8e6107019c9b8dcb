// tolvane-cli --check: the findings of the data file check, as compilers write their diagnostics.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/data_file_check.h"
#include "cli/exit_codes.h"

namespace tolvane {
class DataFileReader;
}

namespace tolvane::cli {

// One "FILE:LINE: severity: message" line per finding, FILE as given, then the counts line
// "N errors, N warnings, N notes".
void WriteFindings(const std::string& dataFile, const std::vector<Finding>& findings, std::ostream& out);

// A run without --check on a file whose check finds errors: one line on standard error, after the
// run's output, naming their count and the command that lists them; nothing when there is none.
// `errors` is the count of the run's reader (CountDataFileFindingsAndLoad), whose load the run takes.
void WarnOfUncheckedErrors(const std::string& dataFile, int errors, std::ostream& err);

// --check alone: takes the file's snapshot as every run does, then prints its findings (as text, or as one
// JSON object of dataFile, findings and counts). kDataFileHasErrors when a finding is an error; the usual
// codes when the file cannot be opened or the output cannot be written.
ExitCode RunCheckOnly(const std::string& dataFile, bool json, std::ostream& out, std::ostream& err);

}  // namespace tolvane::cli
