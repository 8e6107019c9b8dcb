// --cross I,J --cross-file FILE: after breeding, the data file of the next cross, whose parents are two
// of the run's offspring, this cross's parents or a tester.
#pragma once

#include <optional>
#include <string>

#include "cli/command_options.h"

namespace tolvane {
class DataFileReader;
class Simulation;
}  // namespace tolvane

namespace tolvane::cli {

// The end of --help: a generation each, from the true-breeding parents to a test cross.
inline constexpr const char* kCrossExamples =
    "\n"
    "Examples, a generation each:\n"
    "  F1 x F1: breed the F1 and write the cross of two of its offspring as the F2's data file\n"
    "    tolvane-cli examples/pea_seed_dihybrid.txt -n 10 -s 1 --cross 1,2 --cross-file f2.txt\n"
    "  A test cross: offspring 4 of the F2 with a tester, homozygous recessive at each of its genes\n"
    "    tolvane-cli f2.txt -n 160 -s 2 --genotypes --cross 4,tester --cross-file testcross.txt\n";

// Reads "I,J" against the number of offspring to be bred and sets options.cross. Empty when it was
// read, otherwise the one-line problem (an exit with kBadOption). Refuses an empty file name and the
// name of the report (options.reportFile, set before), which the cross file would replace.
std::string ReadCrossRequest(const std::string& parents, const std::string& fileName, int offspringCount,
                             CommandOptions& options);

// Refuses a CSV file name (options.csvFile) that is also the report or the cross file, which the one
// written later would replace. Empty when there is no clash, otherwise the one-line problem (an exit
// with kBadOption).
std::string CsvFileClash(const CommandOptions& options);

// Writes the cross's data file from the simulation's latest run. None when it was written; otherwise
// why not, as the end of the line "cannot write cross file NAME": empty when it could not be written,
// else ": " and the reason (it is the loaded data file, or the cross would not read back as it is).
std::optional<std::string> WriteCross(const CrossRequest& cross, const Simulation& simulation,
                                      const DataFileReader& reader);

}  // namespace tolvane::cli
