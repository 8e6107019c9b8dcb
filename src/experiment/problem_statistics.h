// The statistics of a problem's run: what a student may see of it. Phenotype tables only, one per gene
// and one of the phenotypes as the results list them, with the observed counts; nothing is expected
// but what a student's own hypothesis expects, for an expectation from the hidden parents would give the
// answer away. Every front end draws a problem's statistics from these.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/csv.h"
#include "experiment/experiment_statistics.h"
#include "experiment/notebook.h"
#include "experiment/statistics_view.h"

namespace tolvane {

class Simulation;

struct ProblemPhenotypeTable {
  std::string title;                    // "Gene 1: Seed shape", or "Joint phenotypes" for the whole organism
  std::string trait;                    // of the gene; empty for the whole organism
  std::vector<PhenotypeCount> classes;  // ordered by their texts, which says nothing of dominance
};

struct ProblemStatistics {
  int offspringCount = 0;
  std::vector<ProblemPhenotypeTable> genes;  // one per gene, in the gene listing's order
  ProblemPhenotypeTable joint;               // every phenotype the run shows, its results lines' counts
};

// The statistics of the simulation's latest run of a problem (its parent 1 laid out the offspring).
ProblemStatistics ComputeProblemStatistics(const Simulation& simulation);

// Tests a hypothesis: at a 1-based gene position its ratio has one part per class of the gene's table,
// without one over the whole organism's phenotypes, the parts in the tables' order. None, with `error`
// in one line, where the position or the number of parts does not fit.
std::optional<HypothesisResult> TestProblemHypothesis(const ProblemStatistics& statistics,
                                                      const Hypothesis& hypothesis, double alpha,
                                                      std::string& error);

// "The latest run: 50 offspring of the problem. Nothing is expected but what your hypothesis expects:
// type a ratio to test it.": the summary above a problem's tables.
std::string ProblemStatisticsSummary(const ProblemStatistics& statistics);

// What the Hypothesis box says before a ratio is typed for a problem.
std::string ProblemHypothesisHint();

// The view a front end draws: a table per gene, then the whole organism's, each one group of kind
// "Phenotype" whose rows expect nothing and whose test is "no test"; the summary ends with the run's seed
// text (LatestRunSeedText) where `simulation` is given. Before a run it says what to do first.
StatisticsView BuildProblemStatisticsView(const ProblemStatistics& statistics,
                                          const Simulation* simulation = nullptr);

// The table a chart of a problem draws: the whole organism's phenotypes.
StatisticsTable ProblemChartTable(const ProblemStatistics& statistics);

// The CSV of a problem's statistics (StatisticsCsvHeader's fields): a record per gene and phenotype and
// per phenotype of the whole organism ("phenotypes" as its position), expected and test fields empty;
// then the records of each hypothesis, as StatisticsCsvRecords writes them.
std::vector<CsvRecord> ProblemStatisticsCsvRecords(const ProblemStatistics& statistics,
                                                   const std::vector<HypothesisResult>& hypotheses);

}  // namespace tolvane
