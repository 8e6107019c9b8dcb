// The check of a data file: it loads the file exactly as the program does, and lists, each with its
// line number, everything that was ignored, cut, lost or misread on the way, and why. The check never
// changes what is loaded: it works on bytes of its own or on a reader's scan, never on the simulation.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "genetics/factories.h"

namespace tolvane {

class DataFileReader;

enum class Severity {
  Error,    // breeding is impossible, or a gene, a chromosome or a value is lost
  Warning,  // something was ignored or changed, but nothing of the experiment is lost
  Note,     // harmless
};

struct Finding {
  int line = 0;  // from 1; 0 when the finding concerns the file as a whole
  Severity severity = Severity::Note;
  std::string code;     // a stable kebab-case name of the kind of finding
  std::string message;  // one line of UTF-8, values from the file quoted as they are shown

  bool operator==(const Finding&) const = default;
};

struct FindingCounts {
  int errors = 0;
  int warnings = 0;
  int notes = 0;

  // Counts one more finding of `severity`.
  void Add(Severity severity);

  bool operator==(const FindingCounts&) const = default;
};

// The findings of the data file `bytes`, in line order (whole-file findings first); none for a
// well-formed file.
std::vector<Finding> CheckDataFile(std::string_view bytes);

// "error", "warning" or "note".
std::string_view SeverityName(Severity severity);

FindingCounts CountFindings(const std::vector<Finding>& findings);

// CountFindings(CheckDataFile(bytes)), without making the findings' messages: for a run that only
// tells whether the file has errors.
FindingCounts CountDataFileFindings(std::string_view bytes);
// CountDataFileFindings(scanned.snapshot) from the scan `scanned` holds already (that of its latest
// ReadOrganismInfo), whatever it has loaded since: for a run that has read the file. The check's load
// reads `scanned` from its first record on, and then puts its reads back where they stood.
FindingCounts CountDataFileFindings(DataFileReader& scanned);

// CountDataFileFindings(scanned) of a reader that has loaded nothing since its scan, and the load the
// check made, which is the one LoadOrganisms(scanned) makes: a run takes it instead of loading the
// file again. The reader's reads then stand where that load leaves them, its scientific name too.
struct CountedLoad {
  FindingCounts counts;
  LoadedOrganisms load;
};
CountedLoad CountDataFileFindingsAndLoad(DataFileReader& scanned);

// "1 error", "2 errors": the errors of a check, as a run and the window name them.
std::string ErrorCountText(int errors);

// "2 errors, 1 warning, 0 notes".
std::string FindingCountsLine(const FindingCounts& counts);

// "FILE:LINE: severity: message", as compilers write theirs, so that an editor can jump to the line;
// "FILE: severity: message" for a whole-file finding.
std::string FindingLine(std::string_view fileName, const Finding& finding);

// Every finding's FindingLine, then the counts line, each ended with a line end: what the check tells
// of a file, whatever shows it.
std::string FindingsText(std::string_view fileName, const std::vector<Finding>& findings);

// The tag a mistyped tag line most likely meant: the known tag that differs from it only in case, or
// else the nearest within two edits (insertions, deletions, substitutions). None when no tag is that
// near, or when the text is a tag itself.
std::optional<std::string_view> NearestKnownTag(std::string_view text);

}  // namespace tolvane
