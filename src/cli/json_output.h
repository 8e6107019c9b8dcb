// The one JSON object tolvane-cli prints with --json.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "authoring/data_file_check.h"
#include "cli/experiment_summary.h"

namespace tolvane::cli {

// Always dataFile, scientificName, commonName, chromosomeCount, geneListing, parent1Listing and
// parent2Listing; after breeding also seed, offspringCount, resultsListing, results and
// crossoverTotal, then expected and expectedCrossoverTotal, and offspring, when they were asked for.
// The offspring are written one by one as they are serialized, so a million of them never stand in
// memory as JSON values or as one text. Last, the data file check's findings when they are given.
void WriteJson(const ExperimentSummary& summary, std::ostream& out,
               const std::vector<Finding>* findings = nullptr);

// The object of a check alone: dataFile, findings (each line, severity, code and message) and counts
// (errors, warnings, notes).
void WriteCheckJson(const std::string& dataFile, const std::vector<Finding>& findings, std::ostream& out);

}  // namespace tolvane::cli
