#include "experiment/statistics_table.h"

#include "base/line_format.h"

namespace tolvane {

namespace {

CsvRecord Record(const std::string& position, const std::string& gene, const std::string& kind,
                 const std::string& name, double observed, double expected) {
  return {position, gene, kind, name, ShortestNumber(observed), ShortestNumber(expected)};
}

void AddPosition(const PositionStatistics& position, std::vector<CsvRecord>& records) {
  const std::string number = std::to_string(position.position + 1);
  const auto genotypes = GenotypeClassNames(position);
  for (std::size_t k = 0; k < 3; ++k) {
    records.push_back(Record(number, position.trait, "genotype", genotypes[k], position.genotypeObserved[k],
                             position.genotypeExpected[k]));
  }
  const auto phenotypes = PhenotypeClassNames(position);
  for (std::size_t k = 0; k < 3; ++k) {
    if (k == kNoPhenotype && !ShowsNoPhenotypeRow(position)) continue;
    records.push_back(Record(number, position.trait, "phenotype", phenotypes[k],
                             position.phenotypeObserved[k], position.phenotypeExpected[k]));
  }
}

void AddJoint(const JointStatistics& joint, std::vector<CsvRecord>& records) {
  std::vector<std::string> numbers;
  for (const std::size_t b : joint.positions) numbers.push_back(std::to_string(b + 1));
  const std::string positions = Joined(numbers, ",");
  const std::string genes = Joined(joint.traits, ", ");
  for (const JointClass& jointClass : joint.classes) {
    records.push_back(Record(positions, genes, "joint phenotype", JointClassName(jointClass),
                             jointClass.observed, jointClass.expected));
  }
  if (ShowsUnclassifiedRow(joint)) {
    records.push_back(Record(positions, genes, "joint phenotype", "unclassified", joint.unclassified,
                             joint.unclassifiedExpected));
  }
}

}  // namespace

CsvRecord StatisticsCsvHeader() {
  return {"position", "gene", "class kind", "class", "observed", "expected"};
}

std::vector<CsvRecord> StatisticsCsvRecords(const ExperimentStatistics& statistics) {
  std::vector<CsvRecord> records;
  for (const PositionStatistics& position : statistics.positions) AddPosition(position, records);
  if (statistics.joint) AddJoint(*statistics.joint, records);
  records.push_back(Record("", "", "crossover", "at least one crossover gene", statistics.crossover.observed,
                           statistics.crossover.expected));
  return records;
}

bool WriteStatisticsCsv(const std::string& fileName, const ExperimentStatistics& statistics,
                        const std::string& keepIntact) {
  return WriteCsvFile(fileName, StatisticsCsvHeader(), StatisticsCsvRecords(statistics), keepIntact);
}

}  // namespace tolvane
