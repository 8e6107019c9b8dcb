// The statistics of the latest run as every front end shows them: what the summary says, which tables
// there are, each table's groups of classes with their counts and tests, already written as text. The
// Statistics window and the page draw this view; neither builds a table of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "experiment/experiment_statistics.h"
#include "results/statistics.h"

namespace tolvane {

class DataFileReader;
class Simulation;

// Who shows the view: the window or the page. Both see the same tables (a gene position's genotype
// classes, then its phenotypes); each has its own words for what to do first.
enum class StatisticsAudience { kWindow, kPage };

// One class of a table.
struct StatisticsRow {
  std::string name;  // in the table
  int observed = 0;
  double expected = 0.0;
  std::string expectedText;  // two decimals
  std::string label;         // under its bars in the chart, lines apart by "\n"
};

// Classes tested together: a position's genotype classes, its phenotypes, the joint classes, the
// crossover line.
struct StatisticsGroup {
  std::string kind;  // "Genotype", "Phenotype", "Joint phenotype", "Crossover"
  std::vector<StatisticsRow> rows;
  ChiSquareResult fit;
  std::string chiSquareText;  // "-" where there is no test
  std::string degreesText;
  std::string pValueText;
  std::string shortVerdict;  // "consistent", "not consistent (small sample)", "no test"
  std::string sentence;      // the test and its verdict, as tolvane-cli writes it after the classes
};

struct StatisticsTable {
  std::string title;
  std::string choice;  // its name in the chooser of tables
  std::vector<StatisticsGroup> groups;
  std::size_t hiddenClasses = 0;  // joint classes neither expected nor observed, left out
  // False where nothing is expected (a problem's tables): the chart shows the observed counts alone.
  bool expects = true;
  // The lines under the table: each group's test ("Phenotype: ..."), and what is left out.
  std::vector<std::string> tests;
};

// A table of that title and chooser name, with those groups.
StatisticsTable TitledTable(std::string title, std::string choice, std::vector<StatisticsGroup> groups = {});

struct StatisticsView {
  bool bred = false;  // false: nothing to show yet, `summary` says what to do first
  std::string summary;
  // Each gene position, the joint phenotypes, the crossover line, then each table of the modes of
  // inheritance (survival, sexes, intermediate phenotypes, an X gene by sex, interaction classes).
  std::vector<StatisticsTable> tables;
};

struct StatisticsViewOptions {
  std::optional<std::vector<std::size_t>> jointPositions;  // 0-based, as typed; none: the default
  double alpha = kDefaultAlpha;
  bool showEmptyClasses = false;  // the joint classes that are neither expected nor observed
};

// The joint positions the view takes for `positionCount` positions: the typed ones where they fit,
// else the default (DefaultJointPositions).
std::vector<std::size_t> ViewJointPositions(const StatisticsViewOptions& options, std::size_t positionCount);

// The view of the simulation's latest run, or what to do first where nothing is loaded or bred.
// `statistics`: ComputeStatistics of that run over ViewJointPositions, none before a run.
StatisticsView BuildStatisticsView(const Simulation& simulation, const DataFileReader& reader,
                                   const std::optional<ExperimentStatistics>& statistics,
                                   StatisticsAudience audience, const StatisticsViewOptions& options);

// The table a chart file draws: the joint phenotypes where there is a joint table (its empty classes
// left out), else the phenotypes of every gene position, a group each under its title.
StatisticsTable ChartTable(const ExperimentStatistics& statistics, double alpha);

// Writes each table's lines under it (StatisticsTable::tests) from its groups; a builder of a view calls
// it last.
void WriteTestLines(StatisticsView& view);

// Which table to show once the view is built again: the table of the title shown before, so that a new
// run of the same organism keeps the table in view; else the first.
std::size_t TableToShow(const StatisticsView& view, const std::string& titleShownBefore);

}  // namespace tolvane
