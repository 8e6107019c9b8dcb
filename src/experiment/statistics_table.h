// The statistics of an experiment as one table for spreadsheets: a record per gene position and class
// (genotype and phenotype classes), per joint class and for the crossover line, each with the test of
// its group; then a record per class of every hypothesis tested, with its test.
#pragma once

#include <string>
#include <vector>

#include "base/csv.h"
#include "experiment/experiment_statistics.h"

namespace tolvane {

// position, gene, class kind, class, observed, expected, chi-square, degrees of freedom, p-value, verdict
CsvRecord StatisticsCsvHeader();

// Positions are 1-based, counts, expectations, chi-squares and p-values as ShortestNumber writes them
// (full precision); a joint class names its positions and genes as comma-separated lists. Each record
// carries the test of its group ("consistent", "not consistent", with " (small sample)" under the
// caution, or "no test" with the figures empty) at level `alpha`. The records of offspring without a
// phenotype appear only where some are observed or expected. A hypothesis's records name it as the class
// kind ("hypothesis 9:3:3:1"), its target as the position ("joint" for the joint classes).
std::vector<CsvRecord> StatisticsCsvRecords(const ExperimentStatistics& statistics,
                                            double alpha = kDefaultAlpha,
                                            const std::vector<HypothesisResult>& hypotheses = {});

// The records of the hypotheses alone, as StatisticsCsvRecords ends with them.
std::vector<CsvRecord> HypothesisCsvRecords(const std::vector<HypothesisResult>& hypotheses);

// The table written to `fileName` as the results report is written (see WriteCsvFile), and how it went.
WriteOutcome WriteStatisticsCsv(const std::string& fileName, const ExperimentStatistics& statistics,
                                const std::string& keepIntact = {}, double alpha = kDefaultAlpha,
                                const std::vector<HypothesisResult>& hypotheses = {});

}  // namespace tolvane
