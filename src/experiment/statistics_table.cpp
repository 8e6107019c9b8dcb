/*
 * Flattens the statistics of a run into CSV records of ten cells. The Add functions each append
 * the records of one kind, and all of them go through Cells for the test and Record for the column
 * order. A test belongs to a whole group of classes, so its cells are worked out once and repeated
 * on each record of the group, which lets a spreadsheet filter rows without losing them.
 */
#include "experiment/statistics_table.h"

#include "base/line_format.h"

namespace tolvane {

namespace {

// The test columns of a group's records.
struct TestCells {
  // Empty, like degrees and pValue, where the group was not tested; the verdict is filled either
  // way.
  std::string chiSquare;
  std::string degrees;
  std::string pValue;
  std::string verdict;
};

TestCells Cells(const ChiSquareResult& fit, double alpha) {
  if (!fit.tested) return {{}, {}, {}, ShortVerdict(fit, alpha)};
  return {ShortestNumber(fit.chiSquare), std::to_string(fit.degreesOfFreedom), ShortestNumber(fit.pValue),
          ShortVerdict(fit, alpha)};
}

// The order of the cells must match StatisticsCsvHeader, as nothing else ties a value to its
// column. Observed counts come in as double, so they are written by the same function as the
// expectations.
CsvRecord Record(const std::string& position, const std::string& gene, const std::string& kind,
                 const std::string& name, double observed, double expected, const TestCells& test) {
  return {position,
          gene,
          kind,
          name,
          ShortestNumber(observed),
          ShortestNumber(expected),
          test.chiSquare,
          test.degrees,
          test.pValue,
          test.verdict};
}

// Positions count from 0 in the statistics and from 1 in the table, so position 0 is written as
// "1".
void AddPosition(const PositionStatistics& position, double alpha, std::vector<CsvRecord>& records) {
  const std::string number = std::to_string(position.position + 1);
  const auto genotypes = GenotypeClassNames(position);
  const TestCells genotypeTest = Cells(position.genotypeFit, alpha);
  for (std::size_t k = 0; k < 3; ++k) {
    records.push_back(Record(number, position.trait, "genotype", genotypes[k], position.genotypeObserved[k],
                             position.genotypeExpected[k], genotypeTest));
  }
  const auto phenotypes = PhenotypeClassNames(position);
  const TestCells phenotypeTest = Cells(position.phenotypeFit, alpha);
  // PhenotypeRows picks the classes to list, so k is a class, not a row number, and indexes the
  // names and counts alike.
  for (const PhenotypeClass k : PhenotypeRows(position)) {
    records.push_back(Record(number, position.trait, "phenotype", phenotypes[k],
                             position.phenotypeObserved[k], position.phenotypeExpected[k], phenotypeTest));
  }
}

void AddJoint(const JointStatistics& joint, double alpha, std::vector<CsvRecord>& records) {
  std::vector<std::string> numbers;
  // Positions 0 and 2 become "1,3" in a single cell.
  for (const std::size_t b : joint.positions) numbers.push_back(std::to_string(b + 1));
  const std::string positions = Joined(numbers, ",");
  const std::string genes = Joined(joint.traits, ", ");
  const TestCells test = Cells(joint.fit, alpha);
  for (const JointClass& jointClass : joint.classes) {
    records.push_back(Record(positions, genes, "joint phenotype", JointClassName(jointClass),
                             jointClass.observed, jointClass.expected, test));
  }
  if (ShowsUnclassifiedRow(joint)) {
    records.push_back(Record(positions, genes, "joint phenotype", "unclassified", joint.unclassified,
                             joint.unclassifiedExpected, test));
  }
}

void AddHypothesis(const HypothesisResult& result, std::vector<CsvRecord>& records) {
  // Tests whether a position is set, not its value: position 0 gives "1", and only an unset one
  // gives "joint".
  const std::string target =
      result.hypothesis.position ? std::to_string(*result.hypothesis.position + 1) : std::string("joint");
  // Uses the level stored with the result, so the alpha given to StatisticsCsvRecords does not
  // reach the hypotheses.
  TestCells test = Cells(result.fit, result.alpha);
  // Offspring in a class that the hypothesis rules out settle the verdict whatever the fit says;
  // the figures from Cells stay.
  if (result.ruledOut > 0) test.verdict = "not consistent (offspring in a class ruled out)";
  // classNames, observed and expected run in parallel, so the two count lists need an entry for
  // each name.
  for (std::size_t k = 0; k < result.classNames.size(); ++k) {
    records.push_back(Record(target, result.trait, "hypothesis " + result.hypothesis.ratio.text,
                             result.classNames[k], result.observed[k], result.expected[k], test));
  }
}

}  // namespace

CsvRecord StatisticsCsvHeader() {
  return {"position", "gene",       "class kind",         "class",   "observed",
          "expected", "chi-square", "degrees of freedom", "p-value", "verdict"};
}

std::vector<CsvRecord> StatisticsCsvRecords(const ExperimentStatistics& statistics, double alpha,
                                            const std::vector<HypothesisResult>& hypotheses) {
  std::vector<CsvRecord> records;
  for (const PositionStatistics& position : statistics.positions) AddPosition(position, alpha, records);
  if (statistics.joint) AddJoint(*statistics.joint, alpha, records);
  const CrossoverStatistics& crossover = statistics.crossover;
  const TestCells crossoverTest = Cells(crossover.fit, alpha);
  // The two crossover records are complements: of 100 offspring with 37 observed and 40 expected
  // in the first, the second has 63 and 60. They belong to no gene, so position and gene stay
  // empty.
  records.push_back(Record("", "", "crossover", "at least one crossover gene", crossover.observed,
                           crossover.expected, crossoverTest));
  records.push_back(Record("", "", "crossover", "no crossover gene",
                           statistics.offspringCount - crossover.observed,
                           statistics.offspringCount - crossover.expected, crossoverTest));
  for (const HypothesisResult& result : hypotheses) AddHypothesis(result, records);
  return records;
}

std::vector<CsvRecord> HypothesisCsvRecords(const std::vector<HypothesisResult>& hypotheses) {
  std::vector<CsvRecord> records;
  for (const HypothesisResult& result : hypotheses) AddHypothesis(result, records);
  return records;
}

WriteOutcome WriteStatisticsCsv(const std::string& fileName, const ExperimentStatistics& statistics,
                                const std::string& keepIntact, double alpha,
                                const std::vector<HypothesisResult>& hypotheses) {
  return WriteCsvFile(fileName, StatisticsCsvHeader(), StatisticsCsvRecords(statistics, alpha, hypotheses),
                      keepIntact);
}

}  // namespace tolvane
