/*
 * Counts the phenotypes of a problem's latest run and turns the counts into view tables, a chart
 * table, CSV records and hypothesis tests. ComputeProblemStatistics comes first; the view, the
 * chart, the test and the CSV then read its result and do not go back to the offspring. The order
 * of the classes in its tables matters, since a ratio's parts are matched to them by place. An
 * expectation enters only through a student's own hypothesis.
 */
#include "experiment/problem_statistics.h"

#include <utility>

#include "base/line_format.h"
#include "experiment/hidden_view.h"
#include "experiment/run_seed.h"
#include "experiment/simulation.h"
#include "experiment/statistics_table.h"

namespace tolvane {

namespace {

constexpr const char* kNoTest = "no test";

// Picks the table a hypothesis is about: the joint one when it has no position, else that gene's.
// The position counts from 0 but is shown from 1, so with two genes "3=1:1" is held as 2, fails
// the bound and is reported as position 3. The pointer leads into `statistics`, which must outlive
// its use; null means `error` has been set.
const ProblemPhenotypeTable* TableOf(const ProblemStatistics& statistics, const Hypothesis& hypothesis,
                                     std::string& error) {
  if (!hypothesis.position) return &statistics.joint;
  const std::size_t b = *hypothesis.position;
  if (b < statistics.genes.size()) return &statistics.genes[b];
  error = "the hypothesis " + QuotedInput(std::to_string(b + 1) + "=" + hypothesis.ratio.text) +
          " names gene position " + std::to_string(b + 1) + ", but there are " +
          std::to_string(statistics.genes.size());
  return nullptr;
}

// Builds a table of one group with nothing expected: the zero and the dashes fill the places where
// a tested group would have its expected counts and test figures.
StatisticsTable ViewTable(const ProblemPhenotypeTable& phenotypes) {
  StatisticsGroup group;
  group.kind = "Phenotype";
  for (const PhenotypeCount& count : phenotypes.classes)
    group.rows.push_back({count.phenotype, count.count, 0.0, "-", count.phenotype});
  group.chiSquareText = group.degreesText = group.pValueText = "-";
  group.shortVerdict = kNoTest;
  group.sentence = "Nothing is expected: test a ratio of your own (Hypothesis).";
  StatisticsTable table = TitledTable(phenotypes.title, phenotypes.title, {std::move(group)});
  table.expects = false;  // the chart shows the observed counts alone
  return table;
}

// The fields go by place: the four empty strings keep the expected and test columns, so leaving
// one out would shift the verdict into the wrong column.
void AddRecords(const std::string& position, const ProblemPhenotypeTable& table,
                std::vector<CsvRecord>& records) {
  for (const PhenotypeCount& count : table.classes) {
    records.push_back({position, table.trait, "phenotype", count.phenotype, std::to_string(count.count), "",
                       "", "", "", kNoTest});
  }
}

}  // namespace

ProblemStatistics ComputeProblemStatistics(const Simulation& simulation) {
  ProblemStatistics statistics;
  statistics.offspringCount = static_cast<int>(simulation.offspring.size());
  // Phenotypes are read through parent 1's layout, so without it the gene and joint tables stay
  // empty.
  if (!simulation.parent1) return statistics;
  const GeneTable& geneTable = simulation.geneTable;
  const auto genes = GenePhenotypeCounts(geneTable, *simulation.parent1, simulation.offspring);
  for (std::size_t g = 0; g < geneTable.size(); ++g) {
    const std::string& trait = geneTable[g]->traitName;
    statistics.genes.push_back({"Gene " + std::to_string(g + 1) + ": " + trait, trait, genes[g]});
  }
  statistics.joint = {"Joint phenotypes", "",
                      PhenotypeCounts(geneTable, *simulation.parent1, simulation.offspring)};
  return statistics;
}

std::optional<HypothesisResult> TestProblemHypothesis(const ProblemStatistics& statistics,
                                                      const Hypothesis& hypothesis, double alpha,
                                                      std::string& error) {
  const ProblemPhenotypeTable* table = TableOf(statistics, hypothesis, error);
  if (table == nullptr) return std::nullopt;
  const std::size_t parts = hypothesis.ratio.parts.size();
  // Parts pair with classes by index, so their numbers must agree: 9:3:3:1 has four parts and is
  // refused over a joint table that lists three classes.
  if (parts != table->classes.size()) {
    error = "the ratio " + QuotedInput(hypothesis.ratio.text) + " has " + std::to_string(parts) +
            " parts; the table " + QuotedInput(table->title) + " has " +
            std::to_string(table->classes.size()) + " classes";
    return std::nullopt;
  }
  std::vector<std::string> names;
  std::vector<double> observed;
  for (const PhenotypeCount& count : table->classes) {
    names.push_back(count.phenotype);
    observed.push_back(count.count);
  }
  return TestRatioOver(hypothesis, table->trait, std::move(names), std::move(observed), alpha);
}

std::string ProblemStatisticsSummary(const ProblemStatistics& statistics) {
  return "The latest run: " + std::to_string(statistics.offspringCount) +
         " offspring of the problem, phenotypes only. Nothing is expected but what your own hypothesis "
         "expects: type a ratio to test it.";
}

std::string ProblemHypothesisHint() {
  return "Type a ratio to test, a part per phenotype in the table's order: 1:1:1:1 over the joint "
         "phenotypes, or 2=1:1 over the phenotypes of gene 2.";
}

StatisticsView BuildProblemStatisticsView(const ProblemStatistics& statistics, const Simulation* simulation) {
  StatisticsView view;
  // Goes by the offspring kept; with none, the early return leaves the view without tables.
  view.bred = statistics.offspringCount > 0;
  if (!view.bred) {
    view.summary =
        "No offspring yet. In the main window, enter a number of offspring and press Run "
        "Experiment: the phenotypes of the offspring appear here.";
    return view;
  }
  view.summary = ProblemStatisticsSummary(statistics);
  // Empty without a simulation or before its first run, and then no blank is added to the summary.
  const std::string seed = simulation != nullptr ? LatestRunSeedText(*simulation) : std::string();
  if (!seed.empty()) {
    view.summary += ' ';
    view.summary += seed;
  }
  for (const ProblemPhenotypeTable& gene : statistics.genes) view.tables.push_back(ViewTable(gene));
  view.tables.push_back(ViewTable(statistics.joint));
  // Comes after the last table is added, since it works from the view alone.
  WriteTestLines(view);
  return view;
}

StatisticsTable ProblemChartTable(const ProblemStatistics& statistics) { return ViewTable(statistics.joint); }

std::vector<CsvRecord> ProblemStatisticsCsvRecords(const ProblemStatistics& statistics,
                                                   const std::vector<HypothesisResult>& hypotheses) {
  std::vector<CsvRecord> records;
  // Positions are written from 1, the way a hypothesis names them.
  for (std::size_t g = 0; g < statistics.genes.size(); ++g)
    AddRecords(std::to_string(g + 1), statistics.genes[g], records);
  AddRecords("phenotypes", statistics.joint, records);
  for (CsvRecord& record : HypothesisCsvRecords(hypotheses)) records.push_back(std::move(record));
  return records;
}

}  // namespace tolvane
