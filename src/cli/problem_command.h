// The classroom problems on the command line: making a class from a template, grading a class from its
// key, and a student's run of a problem file (phenotypes only, the notebook carried on into the next
// generation's problem file, the answer file).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_options.h"
#include "cli/exit_codes.h"
#include "cli/statistics_output.h"

namespace tolvane::cli {

struct ClassRequest {
  std::string templateFile;
  std::string classList;
  std::string folder;   // the problem files go here, one per student
  std::string keyFile;  // the teacher's key
  std::optional<unsigned> seed;
};

// Draws a problem for every student of the class list and writes the problem files and the key; prints
// one line per file. kDataFileUnreadable when the template or the list cannot be read or the template is
// no problem template; kReportUnwritable when a file cannot be written.
ExitCode RunMakeClass(const ClassRequest& request, std::ostream& out, std::ostream& err);

struct GradeRequest {
  std::string keyFile;
  std::string answersFolder;  // every regular file in it is read as an answer file
  std::string csvFile;
};

// Grades every student of the key against the answer file that carries their problem's id, writes the
// CSV (one row per student and item) and prints the class summary per item.
ExitCode RunGrade(const GradeRequest& request, std::ostream& out, std::ostream& err);

// The student's run of a loaded problem file (ProblemSession active): what a data file's run prints,
// with phenotypes in place of everything the problem hides. The statistics, the report, the CSV and the
// chart are of phenotypes only (problem_statistics.h); --expected, --joint and --check are refused (they
// would show what the parents are expected to give, or the model's own file).
ExitCode RunProblem(const CommandOptions& options, const StatisticsRequest& request, std::ostream& out,
                    std::ostream& err);

// "ITEM=VALUE" or "ITEM=VALUE@CROSS" of --answer; false when there is no '='.
bool ReadAnswerOption(const std::string& text, std::string& item, std::string& value, int& cross);

}  // namespace tolvane::cli
