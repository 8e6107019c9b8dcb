// tolvane-cli's phenotypes, joint phenotypes, hypothesis tests and CSV table: what was asked for on
// the command line, checked; the engine's statistics for it; and their text and JSON.
#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_options.h"
#include "experiment/experiment_statistics.h"
#include "experiment/problem_statistics.h"

namespace tolvane {
class Simulation;
struct Tally;
}  // namespace tolvane

namespace tolvane::cli {

// The statistics options, read and checked as far as they can be before the data file is loaded.
struct StatisticsRequest {
  bool phenotypes = false;
  std::vector<Hypothesis> hypotheses;
  double alpha = kDefaultAlpha;
  std::optional<std::vector<std::size_t>> joint;  // 0-based; none: the default
  std::optional<std::string> csvFile;
  std::optional<std::string> chartFile;

  bool Wanted() const { return phenotypes || !hypotheses.empty() || csvFile || chartFile; }
};

// The request the options make, or none with `error` in one line (a bad ratio, position, alpha or
// joint list).
std::optional<StatisticsRequest> ReadStatisticsRequest(const CommandOptions& options, std::string& error);

struct StatisticsReport {
  bool phenotypes = false;  // show the phenotype tables
  bool jointByDefault = true;
  double alpha = kDefaultAlpha;
  ExperimentStatistics statistics;
  std::vector<HypothesisResult> hypotheses;
  // A problem's run: its phenotype tables take the place of `statistics`, which stays empty.
  std::optional<ProblemStatistics> problem;
};

// The statistics of the simulation's latest run, from its tally (TallyResults of its gene table and
// offspring), for the request; or none with `error` in one line when a position named in it is not one
// of the experiment's.
std::optional<StatisticsReport> BuildStatisticsReport(const Simulation& simulation, const Tally& tally,
                                                      const StatisticsRequest& request, std::string& error);

// The statistics of a problem's latest run for the request: its phenotype tables and the hypotheses
// tested on them; or none with `error` in one line where a hypothesis does not fit them.
std::optional<StatisticsReport> BuildProblemStatisticsReport(const Simulation& simulation,
                                                             const StatisticsRequest& request,
                                                             std::string& error);

// The "Phenotypes" and "Hypotheses" sections of the text output, line by line.
std::vector<std::string> StatisticsLines(const StatisticsReport& report);

// A JSON member: its value, or for an array of many items, how many and a writer of item i
// (`appendItem(i, text)` appends its text as it stands at kMemberItemDepth of cli/json_text.h), so
// that the items are written one at a time and never built as values (Value makes the whole array).
struct JsonMember {
  JsonMember(std::string memberKey, nlohmann::ordered_json memberValue)
      : key(std::move(memberKey)), value(std::move(memberValue)) {}
  JsonMember(std::string memberKey, std::size_t itemCount,
             std::function<void(std::size_t, std::string&)> itemWriter)
      : key(std::move(memberKey)), items(itemCount), appendItem(std::move(itemWriter)) {}

  std::string key;
  nlohmann::ordered_json value;
  std::size_t items = 0;
  std::function<void(std::size_t, std::string&)> appendItem;

  nlohmann::ordered_json Value() const;
};

// The JSON members "phenotypes" (an array of items), "jointPhenotypes" (null when no joint table was
// chosen) and "hypotheses", each only when asked for; for a problem "phenotypeTables" in place of the
// first two.
std::vector<JsonMember> StatisticsJson(const StatisticsReport& report);

}  // namespace tolvane::cli
