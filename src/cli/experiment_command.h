// One tolvane-cli run: load the data file, breed, write the report and print what was asked for.
#pragma once

#include <ostream>

#include "cli/command_options.h"
#include "cli/exit_codes.h"

namespace tolvane::cli {

// Carries out `options` on the process's reader and simulation and prints the text or JSON on `out`.
// A run that cannot complete prints nothing on `out`, one line naming the problem and the file on
// `err`, and returns its exit code: the data file cannot be opened, the parents cannot be bred, or the
// report cannot be written (the report is written before anything is printed). Output that standard
// output fails to take is reported too, so a script never takes a truncated listing for a whole one.
ExitCode RunCommand(const CommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tolvane::cli
