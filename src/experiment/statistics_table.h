// The statistics of an experiment as one table for spreadsheets: a record per gene position and class
// (genotype and phenotype classes), per joint class, and the crossover line.
#pragma once

#include <string>
#include <vector>

#include "base/csv.h"
#include "experiment/experiment_statistics.h"

namespace tolvane {

// position, gene, class kind, class, observed, expected
CsvRecord StatisticsCsvHeader();

// Positions are 1-based, counts and expectations as ShortestNumber writes them; a joint class names its
// positions and genes as comma-separated lists. The records of offspring without a phenotype appear only
// where some are observed or expected.
std::vector<CsvRecord> StatisticsCsvRecords(const ExperimentStatistics& statistics);

// The table written to `fileName` as the results report is written (see WriteCsvFile); true when it was.
bool WriteStatisticsCsv(const std::string& fileName, const ExperimentStatistics& statistics,
                        const std::string& keepIntact = {});

}  // namespace tolvane
