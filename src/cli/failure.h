// How tolvane-cli reports a run that cannot go on: one line on standard error, "tolvane-cli: " and what
// went wrong, and the exit code of that kind of failure. Every failure of the command line is written
// here.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "cli/exit_codes.h"

namespace tolvane::cli {

// A file name in a message: in double quotes, shown in UTF-8 with every control character escaped, so
// that the message stays one line.
std::string Quoted(const std::string& fileName);

// Writes "tolvane-cli: MESSAGE" and a line end on `err`, and returns `code`.
ExitCode Fail(std::ostream& err, ExitCode code, std::string_view message);

// A bad option or value: the problem, its control characters escaped, then " (see tolvane-cli --help)";
// kBadOption.
ExitCode FailBadOption(std::ostream& err, std::string_view problem);

// The data file cannot be opened: its name and the reader's reason; kDataFileUnreadable.
ExitCode FailDataFileUnopened(std::ostream& err, const std::string& dataFile, std::string_view reason);

// Standard output did not take all of the output; kOutputUnwritable.
ExitCode FailStandardOutput(std::ostream& err);

}  // namespace tolvane::cli
