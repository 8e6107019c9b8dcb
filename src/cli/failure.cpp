/*
 * Turns each kind of failure into one line on `err` and an exit code that the caller can return
 * directly; the specific functions build their text and hand it to Fail.
 */
#include "cli/failure.h"

#include "base/display_text.h"

namespace tolvane::cli {

std::string Quoted(const std::string& fileName) { return InQuotes(MessageText(fileName)); }

// Writes `message` unescaped, so text from the user must go through MessageText or Quoted first.
ExitCode Fail(std::ostream& err, ExitCode code, std::string_view message) {
  err << "tolvane-cli: " << message << '\n';
  return code;
}

ExitCode FailBadOption(std::ostream& err, std::string_view problem) {
  return Fail(err, kBadOption, MessageText(problem) + " (see tolvane-cli --help)");
}

ExitCode FailDataFileUnopened(std::ostream& err, const std::string& dataFile, std::string_view reason) {
  return Fail(err, kDataFileUnreadable,
              "cannot open data file " + Quoted(dataFile) + ": " + MessageText(reason));
}

ExitCode FailStandardOutput(std::ostream& err) {
  return Fail(err, kOutputUnwritable, "cannot write the output: standard output failed");
}

}  // namespace tolvane::cli
