/*
 * Turns the statistics options into a checked request, the request and a bred simulation into a
 * report, and the report into text lines or JSON members. ReadStatisticsRequest comes first; its
 * result goes to one of the two Build functions, and StatisticsLines and StatisticsJson then read
 * the same finished report. Whether the report's `problem` is set decides the branch there:
 * problem tables carry observed counts only, the others also expected counts and a test. A step
 * that fails returns none and leaves its reason in `error`, with the option's name in front.
 */
#include "cli/statistics_output.h"

#include <algorithm>

#include "cli/json_text.h"
#include "experiment/simulation.h"
#include "results/gamete_distribution.h"

namespace tolvane::cli {

namespace {

using Json = nlohmann::ordered_json;

// The figures and the verdict are joined with nothing between them, so a separator has to come
// from the helpers' own texts.
std::string FitLine(const ChiSquareResult& fit, double alpha) {
  return "     " + TestFigures(fit) + Verdict(fit, kModelName, alpha);
}

// CountLine("Yellow", 74, 75.0) gives "     Yellow: 74 observed, 75.00 expected": the count stays
// whole, the expectation is rounded to two places.
std::string CountLine(const std::string& name, int observed, double expected) {
  return "     " + name + ": " + std::to_string(observed) + " observed, " + FormatFixed(expected, 2) +
         " expected";
}

// Reads report.statistics, which a problem's report leaves empty, so StatisticsLines calls this
// only when `problem` is not set.
void AddPhenotypeLines(const StatisticsReport& report, std::vector<std::string>& lines) {
  const ExperimentStatistics& statistics = report.statistics;
  for (const PositionStatistics& position : statistics.positions) {
    lines.push_back(GeneTitle(position));
    const auto names = PhenotypeClassNames(position);
    // PhenotypeRows picks which classes are shown and in what order. The class k indexes the
    // names, the observed and the expected counts alike, so the three must keep the same class
    // order.
    for (const PhenotypeClass k : PhenotypeRows(position)) {
      lines.push_back(CountLine(names[k], position.phenotypeObserved[k], position.phenotypeExpected[k]));
    }
    lines.push_back(FitLine(position.phenotypeFit, report.alpha));
  }
  if (statistics.joint) {
    const JointStatistics& joint = *statistics.joint;
    lines.push_back(JointTitle(joint));
    for (const JointClass& jointClass : joint.classes) {
      lines.push_back(CountLine(JointClassName(jointClass), jointClass.observed, jointClass.expected));
    }
    if (ShowsUnclassifiedRow(joint)) {
      lines.push_back(CountLine("unclassified", joint.unclassified, joint.unclassifiedExpected));
    }
    lines.push_back(FitLine(joint.fit, report.alpha));
  } else if (!statistics.positions.empty()) {
    // Reached only when there is no joint table but there are gene positions; with no positions at
    // all, neither a table nor this line is printed.
    lines.push_back("Joint phenotypes: none (more than " + std::to_string(kDefaultJointLimit) +
                    " gene positions; choose some with --joint)");
  }
  const CrossoverStatistics& crossover = statistics.crossover;
  lines.push_back("Crossover: " + std::to_string(crossover.observed) + " observed, " +
                  FormatFixed(crossover.expected, 2) +
                  " expected offspring with at least one crossover gene");
  lines.push_back(FitLine(crossover.fit, report.alpha));
  // The tables of the modes of inheritance, as the Statistics window offers them.
  for (const ModeTable& mode : statistics.modes.tables) {
    lines.push_back(mode.title);
    for (const ModeClass& modeClass : mode.classes) {
      // A class is left out only when nothing was observed and nothing expected. With 0 observed
      // and 2.50 expected it is still shown, and so is 1 observed with 0.00 expected, since both
      // say something about the fit.
      if (modeClass.observed > 0 || modeClass.expected > 0.0)
        lines.push_back(CountLine(modeClass.name, modeClass.observed, modeClass.expected));
    }
    lines.push_back(FitLine(mode.fit, report.alpha));
  }
}

// A problem's tables: each title, then its phenotypes with their counts; nothing expected.
void AddProblemLines(const ProblemStatistics& statistics, std::vector<std::string>& lines) {
  for (const StatisticsTable& table : BuildProblemStatisticsView(statistics).tables) {
    lines.push_back(table.title);
    // Only the first group of a table is read, and front() needs one to be there: a table without
    // groups must not reach this loop.
    for (const StatisticsRow& row : table.groups.front().rows)
      lines.push_back("     " + row.name + ": " + std::to_string(row.observed) + " observed");
  }
}

// The JSON counterpart of AddProblemLines, built from the same view and the same first group; a
// change to which rows are shown belongs in both.
Json ProblemTablesJson(const ProblemStatistics& statistics) {
  Json tables = Json::array();
  for (const StatisticsTable& table : BuildProblemStatisticsView(statistics).tables) {
    // Started as an array so that a table without rows gives [] and not null, which a default Json
    // would be.
    Json classes = Json::array();
    for (const StatisticsRow& row : table.groups.front().rows)
      classes.push_back({{"name", row.name}, {"observed", row.observed}});
    tables.push_back({{"title", table.title}, {"classes", classes}});
  }
  return tables;
}

// "2=3:1 (Seed color)" or "9:3:3:1 (joint classes)".
std::string HypothesisName(const HypothesisResult& result) {
  // A hypothesis without a position is about the joint classes. Positions are stored from 0 and
  // shown from 1, so position 1 with ratio 3:1 prints as "2=3:1".
  if (!result.hypothesis.position) return result.hypothesis.ratio.text + " (joint classes)";
  return std::to_string(*result.hypothesis.position + 1) + "=" + result.hypothesis.ratio.text + " (" +
         result.trait + ")";
}

Json ClassJson(const std::string& name, int observed, double expected) {
  return Json{{"name", name}, {"observed", observed}, {"expected", expected}};
}

// A phenotype class's object, as ClassJson makes it.
void AddClassText(JsonObjectText& object, std::string_view key, const std::string& name, int observed,
                  double expected) {
  object.Object(key).Member("name", name).Member("observed", observed).Member("expected", expected).End();
}

// Appends one gene's object as finished JSON text. JsonMember::Value parses that text back, so
// what is written here must be a complete JSON object by itself.
void AppendPhenotype(const PositionStatistics& position, std::string& out) {
  JsonObjectText object(out, kMemberItemDepth);
  object.Member("trait", position.trait);
  AddClassText(object, "dominant", position.dominantName, position.phenotypeObserved[kDominant],
               position.phenotypeExpected[kDominant]);
  AddClassText(object, "recessive", position.recessiveName, position.phenotypeObserved[kRecessive],
               position.phenotypeExpected[kRecessive]);
  object.Member("chiSquare", position.phenotypeFit.chiSquare)
      .Member("degreesOfFreedom", position.phenotypeFit.degreesOfFreedom)
      .Member("pValue", position.phenotypeFit.pValue)
      .Member("caution", position.phenotypeFit.caution);
  // A gene whose heterozygote has its own phenotype shows it between the dominant and the recessive one.
  if (ShowsIntermediateRow(position)) {
    AddClassText(object, "intermediate", PhenotypeClassNames(position)[kIntermediate],
                 position.phenotypeObserved[kIntermediate], position.phenotypeExpected[kIntermediate]);
  }
  // Where the test counts offspring of no phenotype, or some are, they are shown as the text shows them.
  if (ShowsNoPhenotypeRow(position)) {
    AddClassText(object, "noPhenotype", PhenotypeClassNames(position)[kNoPhenotype],
                 position.phenotypeObserved[kNoPhenotype], position.phenotypeExpected[kNoPhenotype]);
  }
  object.End();
}

Json JointJson(const JointStatistics& joint) {
  Json classes = Json::array();
  for (const JointClass& jointClass : joint.classes) {
    classes.push_back(Json{{"phenotype", jointClass.phenotype},
                           {"observed", jointClass.observed},
                           {"expected", jointClass.expected}});
  }
  Json json{{"traits", joint.traits},
            {"classes", classes},
            {"unclassified", joint.unclassified},
            {"chiSquare", joint.fit.chiSquare},
            {"degreesOfFreedom", joint.fit.degreesOfFreedom},
            {"pValue", joint.fit.pValue},
            {"caution", joint.fit.caution}};
  // The observed "unclassified" count is written in any case, but its expectation only where the
  // text output would show the row, so a reader of the JSON must allow for its absence.
  if (ShowsUnclassifiedRow(joint)) json["unclassifiedExpected"] = joint.unclassifiedExpected;
  return json;
}

Json HypothesisJson(const HypothesisResult& result) {
  Json json{{"ratio", result.hypothesis.ratio.text}};
  if (result.hypothesis.position) {
    // "target" is a number counted from 1 for a single gene but the string "joint" for the joint
    // classes; "trait" is there only in the first case.
    json["target"] = *result.hypothesis.position + 1;
    json["trait"] = result.trait;
  } else {
    json["target"] = "joint";
  }
  json["chiSquare"] = result.fit.chiSquare;
  json["degreesOfFreedom"] = result.fit.degreesOfFreedom;
  json["pValue"] = result.fit.pValue;
  json["alpha"] = result.alpha;
  json["consistent"] = result.consistent ? Json(*result.consistent) : Json();  // null: no test
  Json classes = Json::array();
  // The class names set the length of the loop, so `observed` and `expected` must have at least as
  // many entries, in the same order.
  for (std::size_t k = 0; k < result.classNames.size(); ++k) {
    classes.push_back(
        ClassJson(result.classNames[k], static_cast<int>(result.observed[k]), result.expected[k]));
  }
  json["caution"] = result.fit.caution;
  json["verdict"] = result.verdict;
  json["ruledOut"] = result.ruledOut;
  json["classes"] = classes;
  return json;
}

}  // namespace

// Checks alpha, then the hypotheses, then the joint list, and stops at the first that is wrong, so
// one run reports one error. Whether a position exists in the experiment has to wait for
// BuildStatisticsReport, which knows the number of genes.
std::optional<StatisticsRequest> ReadStatisticsRequest(const CommandOptions& options, std::string& error) {
  StatisticsRequest request;
  request.phenotypes = options.phenotypes;
  request.csvFile = options.csvFile;
  request.chartFile = options.chartFile;
  if (options.alpha) {
    const auto alpha = ParseAlpha(*options.alpha);
    if (!alpha) {
      error = "--alpha: " + QuotedInput(*options.alpha) + " is not a number between 0 and 1, such as 0.05";
      return std::nullopt;
    }
    request.alpha = *alpha;
  }
  for (const std::string& text : options.hypotheses) {
    auto hypothesis = ParseHypothesis(text, error);
    if (!hypothesis) {
      // The parser has already put its reason into `error`; the option's name is set in front of
      // it so that the line says where to look. The other options' errors follow the same pattern.
      error = "--hypothesis: " + error;
      return std::nullopt;
    }
    request.hypotheses.push_back(std::move(*hypothesis));
  }
  if (options.joint) {
    auto joint = ParseJointPositions(*options.joint, error);
    if (!joint) {
      error = "--joint: " + error;
      return std::nullopt;
    }
    request.joint = std::move(*joint);
  }
  // Has to come after the hypotheses are read, because Wanted() looks at them. "--alpha 0.01"
  // alone is refused, while "--alpha 0.01" with --csv passes; if both --alpha and --joint stand
  // alone, the message names --alpha.
  if ((options.alpha || options.joint) && !request.Wanted()) {
    // Alone they would change nothing, and a student would read the run as tested.
    error =
        std::string(options.alpha ? "--alpha" : "--joint") +
        " shapes the statistics that --phenotypes, --hypothesis, --csv and --chart ask for: give one of them "
        "too";
    return std::nullopt;
  }
  return request;
}

std::optional<StatisticsReport> BuildStatisticsReport(const Simulation& simulation, const Tally& tally,
                                                      const StatisticsRequest& request, std::string& error) {
  const std::size_t positionCount = simulation.geneTable.size();
  std::vector<std::size_t> joint = DefaultJointPositions(positionCount);
  if (request.joint) {
    // Checked before anything is computed, so ComputeStatistics gets either the default positions
    // or a list that fits the gene table.
    if (!JointPositionsFit(*request.joint, positionCount, error)) {
      error = "--joint: " + error;
      return std::nullopt;
    }
    joint = *request.joint;
  }
  StatisticsReport report;
  report.phenotypes = request.phenotypes;
  report.jointByDefault = !request.joint.has_value();
  report.alpha = request.alpha;
  // Must come before the hypotheses, which are tested on these statistics and not on the offspring
  // directly.
  report.statistics = ComputeStatistics(simulation, tally, joint);
  for (const Hypothesis& hypothesis : request.hypotheses) {
    auto result = TestHypothesis(report.statistics, hypothesis, request.alpha, error);
    // One hypothesis that does not fit discards the whole report, including the results already
    // gathered.
    if (!result) {
      error = "--hypothesis: " + error;
      return std::nullopt;
    }
    report.hypotheses.push_back(std::move(*result));
  }
  return report;
}

std::optional<StatisticsReport> BuildProblemStatisticsReport(const Simulation& simulation,
                                                             const StatisticsRequest& request,
                                                             std::string& error) {
  StatisticsReport report;
  report.phenotypes = request.phenotypes;
  report.alpha = request.alpha;
  // Setting `problem` is what sends StatisticsLines and StatisticsJson to the problem tables. It
  // also has to be filled before the loop below, which dereferences it.
  report.problem = ComputeProblemStatistics(simulation);
  for (const Hypothesis& hypothesis : request.hypotheses) {
    auto result = TestProblemHypothesis(*report.problem, hypothesis, request.alpha, error);
    if (!result) {
      error = "--hypothesis: " + error;
      return std::nullopt;
    }
    report.hypotheses.push_back(std::move(*result));
  }
  return report;
}

// A section starts with an empty line to set it off from what was printed before. When only the
// CSV or the chart was asked for, the result is empty and nothing is printed.
std::vector<std::string> StatisticsLines(const StatisticsReport& report) {
  std::vector<std::string> lines;
  if (report.phenotypes) {
    lines.push_back("");
    lines.push_back("Phenotypes");
    if (report.problem) {
      AddProblemLines(*report.problem, lines);
    } else {
      AddPhenotypeLines(report, lines);
    }
  }
  if (!report.hypotheses.empty()) {
    lines.push_back("");
    lines.push_back("Hypotheses (alpha " + ShortestNumber(report.alpha) + ")");
    for (const HypothesisResult& result : report.hypotheses) {
      // The verdict was worked out with the test and is only repeated here, unlike the verdicts of
      // the phenotype tables, which FitLine forms from the report's alpha.
      lines.push_back(HypothesisName(result) + ": " + TestFigures(result.fit) + result.verdict);
    }
  }
  return lines;
}

Json JsonMember::Value() const {
  // Without a writer the member holds a plain value, which is returned as a copy. With one,
  // `value` is not used and the array is built from the items; no items give [].
  if (!appendItem) return value;
  Json array = Json::array();
  std::string text;
  for (std::size_t i = 0; i < items; ++i) {
    // The writer appends, so the text of the item before must go first: two objects in a row are
    // not one JSON value, and the parse would throw.
    text.clear();
    appendItem(i, text);
    array.push_back(Json::parse(text));  // the library reads back the very values written
  }
  return array;
}

std::vector<JsonMember> StatisticsJson(const StatisticsReport& report) {
  std::vector<JsonMember> members;
  if (report.phenotypes && report.problem) {
    members.emplace_back("phenotypeTables", ProblemTablesJson(*report.problem));
  } else if (report.phenotypes) {
    const std::vector<PositionStatistics>& positions = report.statistics.positions;
    // The writer keeps a reference to the report's positions and runs only when the items are
    // written. The report must therefore outlive the returned members and keep its positions
    // unchanged; a temporary report would leave the reference dangling.
    members.emplace_back("phenotypes", positions.size(), [&positions](std::size_t b, std::string& text) {
      AppendPhenotype(positions[b], text);
    });
    members.emplace_back("jointPhenotypes",
                         report.statistics.joint ? JointJson(*report.statistics.joint) : Json());
  }
  // Does not depend on `phenotypes`: a run that asks only for hypotheses gets this member alone.
  if (!report.hypotheses.empty()) {
    Json hypotheses = Json::array();
    for (const HypothesisResult& result : report.hypotheses) hypotheses.push_back(HypothesisJson(result));
    members.emplace_back("hypotheses", std::move(hypotheses));
  }
  return members;
}

}  // namespace tolvane::cli
