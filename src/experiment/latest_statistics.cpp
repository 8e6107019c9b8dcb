/*
 * Works out the statistics of the offspring now in the simulation once, and lets the view, the
 * hypothesis test and the CSV all draw on that one result. An active problem decides the kind:
 * phenotype statistics for a problem, the full ones otherwise, and never both.
 */
#include "experiment/latest_statistics.h"

#include "experiment/problem_session.h"
#include "experiment/simulation.h"
#include "experiment/statistics_table.h"

namespace tolvane {

LatestStatistics ReadLatestStatistics(const Simulation& simulation, const StatisticsViewOptions& options) {
  LatestStatistics latest;
  latest.problem = ProblemSession::Instance().Active();
  // `problem` is set before this return, so a problem with nothing bred is still known as one.
  if (simulation.offspring.empty()) return latest;
  if (latest.problem) {
    latest.phenotypes = ComputeProblemStatistics(simulation);
  } else if (simulation.Breedability() != BreedingStatus::NotLoaded) {
    latest.experiment =
        ComputeStatistics(simulation, ViewJointPositions(options, simulation.geneTable.size()));
  }
  return latest;
}

StatisticsView BuildLatestView(const LatestStatistics& latest, const Simulation& simulation,
                               const DataFileReader& reader, StatisticsAudience audience,
                               const StatisticsViewOptions& options) {
  // Tested on `problem`, not `phenotypes`: before any offspring a problem gets its own view with
  // empty statistics instead of falling through to the ordinary one.
  if (latest.problem)
    return BuildProblemStatisticsView(latest.phenotypes.value_or(ProblemStatistics{}), &simulation);
  return BuildStatisticsView(simulation, reader, latest.experiment, audience, options);
}

HypothesisSaying SayLatestHypothesis(const LatestStatistics& latest, std::string_view typed, double alpha) {
  if (latest.phenotypes) return SayHypothesis(*latest.phenotypes, typed, alpha);
  if (latest.experiment) return SayHypothesis(*latest.experiment, typed, alpha);
  // Reached when neither kind was computed; the message comes without a result.
  return {messages::NoOffspring().text, std::nullopt};
}

WriteOutcome WriteLatestCsv(const LatestStatistics& latest, const std::string& fileName,
                            const std::string& keepIntact, double alpha,
                            const std::vector<HypothesisResult>& tested) {
  // `alpha` plays no part in a problem's records; only the ordinary CSV takes it.
  if (latest.phenotypes) {
    return WriteCsvFile(fileName, StatisticsCsvHeader(),
                        ProblemStatisticsCsvRecords(*latest.phenotypes, tested), keepIntact);
  }
  if (latest.experiment) return WriteStatisticsCsv(fileName, *latest.experiment, keepIntact, alpha, tested);
  return {WriteResult::kUnwritable, "nothing is bred yet"};
}

}  // namespace tolvane
