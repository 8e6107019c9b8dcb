// The exit codes of tolvane-cli, one per way a run can end.
#pragma once

namespace tolvane::cli {

enum ExitCode : int {
  kSuccess = 0,
  kDataFileUnreadable = 1,   // the data file cannot be opened
  kBadOption = 2,            // an unknown option, a missing data file name or a value out of range
  kParentsMismatch = 3,      // parent 2 lacks a chromosome or a gene position that parent 1 has
  kReportUnwritable = 4,     // the report cannot be written; an earlier file of that name is kept
  kCrossFileUnwritable = 4,  // the next cross's data file cannot be written; an earlier file is kept
  kOutputUnwritable = 5,     // standard output failed (a full disk, a closed descriptor)
  kDataFileHasErrors = 6,    // --check alone: the data file check found an error
  kOutOfMemory = 7,          // an allocation failed (a run too large for the budget is refused as kBadOption)
};

}  // namespace tolvane::cli
