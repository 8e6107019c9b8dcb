// --cross I,J --cross-file FILE: after breeding, the data file of the next cross, whose parents are two
// of the run's offspring, this cross's parents or a tester.
#pragma once

#include <optional>
#include <string>

#include "base/outcome.h"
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

// Reads "I,J" against the number of offspring to be bred, with the file to write. The request, or the
// one-line reason (an exit with kBadOption): an empty file name, the name of the report (`reportFile`),
// which the cross file would replace, or choices that cannot be read.
Outcome<CrossRequest> ReadCrossRequest(const std::string& parents, const std::string& fileName,
                                       int offspringCount, const std::optional<std::string>& reportFile);

// Refuses a CSV file name (options.csvFile) or a chart file name (options.chartFile) that is also the
// report, the cross file or the other of the two, which the one written later would replace; the
// reason is one line (an exit with kBadOption).
Status CsvFileApart(const CommandOptions& options);

// Writes the cross's data file from the simulation's latest run. The reason is the whole line after the
// program's name: "cannot write cross file NAME", then ": " and why where that is known (it is the
// loaded data file, or the cross would not read back as it is).
Status WriteCross(const CrossRequest& cross, const Simulation& simulation, const DataFileReader& reader);

}  // namespace tolvane::cli
