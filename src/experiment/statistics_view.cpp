/*
 * Builds the tables, texts and test sentences that a front end shows for the latest run.
 * BuildStatisticsView first settles whether there is anything to show, then makes a table for each
 * gene position, the joint classes where there are any, the crossover and each mode, and writes
 * the test lines last. Every table is made of groups, and Row and Group turn their numbers into
 * text in one place, so figures look the same throughout. ChartTable reuses the same builders to
 * pick one table for a chart.
 */
#include "experiment/statistics_view.h"

#include <utility>

#include "base/display_text.h"
#include "base/line_format.h"
#include "data/data_file_reader.h"
#include "experiment/run_seed.h"
#include "experiment/simulation.h"

namespace tolvane {

namespace {

// Window and page have their own texts because the steps differ: the window loads with one button
// and breeds with another, while the page does both with Run Experiment.
constexpr const char* kWindowNotLoaded =
    "Nothing is loaded yet. In the main window, type the name of a data file and press Initialize "
    "Simulation, then enter a number of offspring and press Run Experiment: the statistics of the "
    "offspring appear here.";
constexpr const char* kWindowNoOffspring =
    "No offspring yet. In the main window, enter a number of offspring and press Run Experiment: the "
    "statistics of the offspring appear here.";
constexpr const char* kPageNotLoaded =
    "Nothing is loaded yet. Choose a data file and press Run Experiment: the statistics of the offspring "
    "appear here.";
constexpr const char* kPageNoOffspring =
    "No offspring yet. Enter a number of offspring and press Run Experiment: the statistics of the "
    "offspring appear here.";

// Keeps the expected count both as a number, which sets the height of a bar, and as text with two
// decimals for display.
StatisticsRow Row(std::string name, int observed, double expected, std::string label = {}) {
  StatisticsRow row{std::move(name), observed, expected, FormatFixed(expected, 2), std::move(label)};
  // Read from row.name, since the name parameter has been moved from by now.
  if (row.label.empty()) row.label = row.name;
  return row;
}

// The three figures stay "-" unless the fit was tested. The short verdict and the sentence are
// written in both cases, so an untested group still says so.
StatisticsGroup Group(std::string kind, std::vector<StatisticsRow> rows, const ChiSquareResult& fit,
                      double alpha) {
  StatisticsGroup group{std::move(kind), std::move(rows), fit, "-", "-", "-", ShortVerdict(fit, alpha), {}};
  if (fit.tested) {
    group.chiSquareText = FormatStatistic(fit.chiSquare);
    group.degreesText = std::to_string(fit.degreesOfFreedom);
    group.pValueText = FormatFixed(fit.pValue, 4);
  }
  group.sentence = TestFigures(fit) + Verdict(fit, kModelName, alpha);
  return group;
}

StatisticsGroup GenotypeGroup(const PositionStatistics& position, double alpha) {
  std::vector<StatisticsRow> rows;
  const auto names = GenotypeClassNames(position);
  const std::string& d = position.dominantSymbol;
  const std::string& r = position.recessiveSymbol;
  // For the symbols S and s the labels are SS, Ss and ss. They must follow the class order of
  // GenotypeClassNames and of the count arrays, since one index reads them all.
  const std::string labels[] = {d + d, d + r, r + r};
  for (std::size_t k = 0; k < names.size(); ++k) {
    rows.push_back(Row(names[k], position.genotypeObserved[k], position.genotypeExpected[k], labels[k]));
  }
  return Group("Genotype", std::move(rows), position.genotypeFit, alpha);
}

StatisticsGroup PhenotypeGroup(const PositionStatistics& position, double alpha) {
  std::vector<StatisticsRow> rows;
  const auto names = PhenotypeClassNames(position);
  // k is the class itself and not a row number, so names and counts still match when PhenotypeRows
  // leaves a class out.
  for (const PhenotypeClass k : PhenotypeRows(position)) {
    rows.push_back(Row(names[k], position.phenotypeObserved[k], position.phenotypeExpected[k]));
  }
  return Group("Phenotype", std::move(rows), position.phenotypeFit, alpha);
}

// A gene position's table: its three genotype classes, then its phenotypes.
StatisticsTable PositionTable(const PositionStatistics& position, double alpha) {
  StatisticsTable table = TitledTable(GeneTitle(position), GeneTitle(position));
  table.groups.push_back(GenotypeGroup(position, alpha));
  table.groups.push_back(PhenotypeGroup(position, alpha));
  return table;
}

// The fit is taken as it was computed with the statistics, so hiding empty classes changes the
// rows but not the test.
StatisticsTable JointTable(const JointStatistics& joint, const StatisticsViewOptions& options) {
  StatisticsTable table = TitledTable(JointTitle(joint), "Joint phenotypes");
  std::vector<StatisticsRow> rows;
  for (const JointClass& jointClass : joint.classes) {
    // Both counts must be 0: a class with offspring but no expectation stays visible, as it speaks
    // against the model. The count of hidden classes feeds the note in TestLines.
    if (!options.showEmptyClasses && jointClass.observed == 0 && jointClass.expected == 0.0) {
      ++table.hiddenClasses;
      continue;
    }
    // One phenotype per line: the chart splits labels at line ends, so each trait starts a line of
    // its own, while the row's name stays on one line.
    rows.push_back(Row(JointClassName(jointClass), jointClass.observed, jointClass.expected,
                       Joined(jointClass.phenotype, "\n")));
  }
  if (ShowsUnclassifiedRow(joint)) {
    rows.push_back(Row("unclassified", joint.unclassified, joint.unclassifiedExpected));
  }
  table.groups.push_back(Group("Joint phenotype", std::move(rows), joint.fit, options.alpha));
  return table;
}

// A table of a mode of inheritance (results/mode_statistics.h): its classes that are expected or bred,
// tested together.
StatisticsTable ModeTableOf(const ModeTable& mode, double alpha) {
  std::vector<StatisticsRow> rows;
  for (const ModeClass& modeClass : mode.classes) {
    // Classes dropped here are not added to hiddenClasses, so no note mentions them and the option
    // to show empty classes has no effect on them.
    if (modeClass.observed > 0 || modeClass.expected > 0.0)
      rows.push_back(Row(modeClass.name, modeClass.observed, modeClass.expected));
  }
  return TitledTable(mode.title, mode.title, {Group(mode.title, std::move(rows), mode.fit, alpha)});
}

StatisticsTable CrossoverTable(const ExperimentStatistics& statistics, double alpha) {
  const CrossoverStatistics& crossover = statistics.crossover;
  const int count = statistics.offspringCount;
  // The second row is the rest of the offspring: with 100 bred, 37 observed and 40 expected in the
  // first row leave 63 and 60.
  std::vector<StatisticsRow> rows{
      Row("at least one crossover gene", crossover.observed, crossover.expected),
      Row("no crossover gene", count - crossover.observed, count - crossover.expected)};
  return TitledTable("Crossover", "Crossover", {Group("Crossover", std::move(rows), crossover.fit, alpha)});
}

// Each group's test, named by its kind, and the count of the classes left out where there are any.
std::vector<std::string> TestLines(const StatisticsTable& table) {
  // Reads the finished sentences and hiddenClasses, so the groups must be complete before this
  // runs.
  std::vector<std::string> lines;
  for (const StatisticsGroup& group : table.groups) lines.push_back(group.kind + ": " + group.sentence);
  if (table.hiddenClasses > 0) {
    lines.push_back(std::to_string(table.hiddenClasses) +
                    " classes neither expected nor observed are left out (Show empty classes shows them).");
  }
  return lines;
}

// The summary of a run, with what became of typed joint genes that do not fit.
std::string RunSummary(const Simulation& simulation, const DataFileReader& reader,
                       const ExperimentStatistics& statistics, const StatisticsViewOptions& options) {
  std::string text = LatestRunSummary(statistics, reader);
  std::string unfit;
  // True only when genes were typed and fit. The text in unfit is read below only after
  // JointPositionsFit has turned the genes down.
  const bool typedFits = options.jointPositions &&
                         JointPositionsFit(*options.jointPositions, simulation.geneTable.size(), unfit);
  if (options.jointPositions && !typedFits) {
    text += " The genes typed for the joint table do not fit this organism (" + unfit +
            "): the table shows the default.";
  }
  // The note on the limit goes with the default choice of genes, so it is left out when the typed
  // ones are in use.
  if (!typedFits) text += JointLimitNote(statistics);
  const std::string seed = LatestRunSeedText(simulation);
  if (!seed.empty()) {
    text += ' ';  // appended apart: GCC 12 warns falsely (-Wrestrict) on " " + a string at -O3
    text += seed;
  }
  return text;
}

}  // namespace

std::vector<std::size_t> ViewJointPositions(const StatisticsViewOptions& options, std::size_t positionCount) {
  std::string unfit;
  // The same test as in RunSummary, so the genes chosen here agree with what the summary says of
  // them. The reason for a misfit is dropped here, as the summary gives it.
  if (options.jointPositions && JointPositionsFit(*options.jointPositions, positionCount, unfit))
    return *options.jointPositions;
  return DefaultJointPositions(positionCount);
}

StatisticsView BuildStatisticsView(const Simulation& simulation, const DataFileReader& reader,
                                   const std::optional<ExperimentStatistics>& statistics,
                                   StatisticsAudience audience, const StatisticsViewOptions& options) {
  StatisticsView view;
  const bool window = audience == StatisticsAudience::kWindow;
  // Only NotLoaded stops here. Parents that do not match pass on to the next check, where a load
  // without offspring gets the text for no offspring.
  if (simulation.Breedability() == BreedingStatus::NotLoaded) {
    view.summary = window ? kWindowNotLoaded : kPageNotLoaded;
    return view;
  }
  // Also guards the dereferences of statistics below: offspring may exist without statistics
  // having been computed.
  if (simulation.offspring.empty() || !statistics) {
    view.summary = window ? kWindowNoOffspring : kPageNoOffspring;
    return view;
  }
  view.bred = true;
  view.summary = RunSummary(simulation, reader, *statistics, options);
  for (const PositionStatistics& position : statistics->positions)
    view.tables.push_back(PositionTable(position, options.alpha));
  // The joint part is optional, so the index of the later tables varies from run to run;
  // TableToShow therefore looks a table up by title.
  if (statistics->joint) view.tables.push_back(JointTable(*statistics->joint, options));
  view.tables.push_back(CrossoverTable(*statistics, options.alpha));
  for (const ModeTable& mode : statistics->modes.tables)
    view.tables.push_back(ModeTableOf(mode, options.alpha));
  // Comes after the last table is added, since it writes the lines of the tables that the view
  // holds at that moment.
  WriteTestLines(view);
  return view;
}

// Prefers the joint classes. Without them it sets the phenotypes of each position side by side,
// one group per gene.
StatisticsTable ChartTable(const ExperimentStatistics& statistics, double alpha) {
  StatisticsViewOptions options;
  options.alpha = alpha;
  if (statistics.joint) return JointTable(*statistics.joint, options);
  StatisticsTable table = TitledTable("Phenotypes", "Phenotypes");
  for (const PositionStatistics& position : statistics.positions) {
    table.groups.push_back(PhenotypeGroup(position, alpha));
    // Each of these groups would otherwise be named "Phenotype", and the chart prints this name
    // under the bars, so the gene's title takes its place.
    table.groups.back().kind = GeneTitle(position);
  }
  return table;
}

StatisticsTable TitledTable(std::string title, std::string choice, std::vector<StatisticsGroup> groups) {
  StatisticsTable table;
  table.title = std::move(title);
  table.choice = std::move(choice);
  table.groups = std::move(groups);
  return table;
}

// Replaces the lines of each table instead of adding to them, so it can be called again after
// tables or groups have changed.
void WriteTestLines(StatisticsView& view) {
  for (StatisticsTable& table : view.tables) table.tests = TestLines(table);
}

// Keeps the reader's choice across runs by matching the title. Without a match it gives 0, also
// for a view that has no tables, so a caller must check for that before indexing.
std::size_t TableToShow(const StatisticsView& view, const std::string& titleShownBefore) {
  for (std::size_t i = 0; i < view.tables.size(); ++i) {
    if (view.tables[i].title == titleShownBefore) return i;
  }
  return 0;
}

}  // namespace tolvane
