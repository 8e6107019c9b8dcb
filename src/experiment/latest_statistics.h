// The statistics of the latest run as the Statistics window and the page read them, in one place: a
// problem's phenotype tables while a problem is loaded, else the experiment's statistics; the view
// drawn of them, the typed hypothesis said over them and the CSV file written of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/report_file.h"
#include "experiment/experiment_statistics.h"
#include "experiment/front_end_texts.h"
#include "experiment/problem_statistics.h"
#include "experiment/statistics_view.h"

namespace tolvane {

class DataFileReader;
class Simulation;

struct LatestStatistics {
  bool problem = false;                            // a problem is loaded, bred or not
  std::optional<ExperimentStatistics> experiment;  // a data file's run
  std::optional<ProblemStatistics> phenotypes;     // a problem's run: its phenotype tables only
  bool Bred() const { return experiment.has_value() || phenotypes.has_value(); }
};

// The latest run's statistics: the experiment's over the view's joint positions (ViewJointPositions of
// `options`), or the loaded problem's; neither before a run.
LatestStatistics ReadLatestStatistics(const Simulation& simulation, const StatisticsViewOptions& options);

// The view of them (BuildStatisticsView, or BuildProblemStatisticsView while a problem is loaded), or
// what to do first.
StatisticsView BuildLatestView(const LatestStatistics& latest, const Simulation& simulation,
                               const DataFileReader& reader, StatisticsAudience audience,
                               const StatisticsViewOptions& options);

// What is said of the typed hypothesis at `alpha` over them (SayHypothesis); before a run, that there
// are no offspring yet.
HypothesisSaying SayLatestHypothesis(const LatestStatistics& latest, std::string_view typed, double alpha);

// Export CSV: their table, the verdicts at `alpha`, and the records of the hypotheses `tested`, written
// as the report is written (never over `keepIntact`); unwritable before a run.
WriteOutcome WriteLatestCsv(const LatestStatistics& latest, const std::string& fileName,
                            const std::string& keepIntact, double alpha,
                            const std::vector<HypothesisResult>& tested);

}  // namespace tolvane
