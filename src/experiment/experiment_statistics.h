// The phenotypes of an experiment, per gene position and across chosen positions, with the counts the
// breeding model expects and how well the bred counts fit them; the crossover line; and tests of a
// student's own ratio. Every front end shows these and computes none of them itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "genetics/offspring_list.h"
#include "genetics/records.h"
#include "results/classification.h"  // PhenotypeClass, the index of a phenotype count
#include "results/mode_statistics.h"
#include "results/statistics.h"

namespace tolvane {

class DataFileReader;
class Simulation;
struct Tally;

// The joint table covers every gene position by default when there are at most this many.
inline constexpr std::size_t kDefaultJointLimit = 6;

struct PositionStatistics {
  std::size_t position = 0;  // 0-based gene position of the genotype text
  // The position's naming definition, as shown (UTF-8).
  std::string trait;
  std::string dominantName;
  std::string recessiveName;
  std::string dominantSymbol;  // one character, or empty for a NUL symbol
  std::string recessiveSymbol;
  // Homozygous dominant, heterozygous, homozygous recessive: the tally's three class tests.
  std::array<int, 3> genotypeObserved{};
  std::array<double, 3> genotypeExpected{};
  ChiSquareResult genotypeFit;
  // The heterozygote's own phenotype, as shown, where the naming definition's heterozygote has one
  // (GeneModes::Intermediate); empty otherwise.
  std::string heterozygoteName;
  // By PhenotypeClass: dominant, recessive, no phenotype (a pair the classes do not fit, or no pair), and
  // the intermediate heterozygote's. A son at a gene of the X in a cross with sexes shows his one
  // allele's phenotype.
  std::array<int, kPhenotypeClassCount> phenotypeObserved{};
  std::array<double, kPhenotypeClassCount> phenotypeExpected{};
  ChiSquareResult phenotypeFit;
};

struct JointClass {
  std::vector<std::string> phenotype;  // the allele name at each chosen position, in position order
  int observed = 0;
  double expected = 0.0;
};

struct JointStatistics {
  std::vector<std::size_t> positions;  // 0-based, ascending
  std::vector<std::string> traits;
  // All 2^k classes: dominant before recessive at each position, the first position varying slowest;
  // where one of the genes masks another (genetics/inheritance.h), the classes that show the same
  // phenotypes are one, in the order of the first of them.
  std::vector<JointClass> classes;
  int unclassified = 0;  // offspring without a phenotype at some chosen position
  double unclassifiedExpected = 0.0;
  ChiSquareResult fit;  // over the classes and the unclassified
};

struct CrossoverStatistics {
  int observed = 0;  // offspring with at least one crossover gene
  double expected = 0.0;
  ChiSquareResult fit;  // over offspring with and without a crossover
};

struct ExperimentStatistics {
  int offspringCount = 0;
  bool expectationKnown = false;              // false without breedable parents: every expectation is then 0
  std::vector<PositionStatistics> positions;  // one per gene table entry
  std::optional<JointStatistics> joint;       // none when no position is chosen
  CrossoverStatistics crossover;
  // The tables of the modes of inheritance beyond complete dominance (results/mode_statistics.h), of a
  // run of the simulation; none for a file that uses no mode.
  ModeStatistics modes;
};

// The names of a position's classes, in the order of their counts: "homozygous dominant (SS)",
// "heterozygous (Ss)", "homozygous recessive (ss)"; and the dominant and the recessive allele's names,
// "no phenotype" and the heterozygote's phenotype (empty where it has none).
std::array<std::string, 3> GenotypeClassNames(const PositionStatistics& position);
std::array<std::string, kPhenotypeClassCount> PhenotypeClassNames(const PositionStatistics& position);

// The phenotype classes a position's table shows, in their order: dominant, the intermediate
// heterozygote's where ShowsIntermediateRow, recessive, and no phenotype where ShowsNoPhenotypeRow.
std::vector<PhenotypeClass> PhenotypeRows(const PositionStatistics& position);

// "Gene 2: Seed color": the title of a position's table, its 1-based number and its trait.
std::string GeneTitle(const PositionStatistics& position);

// "Joint phenotypes: Seed shape, Seed color": the title of the joint table, its traits Joined.
std::string JointTitle(const JointStatistics& joint);
// "Smooth, Green": a joint class as every table and listing names it, its allele names Joined.
std::string JointClassName(const JointClass& jointClass);

// "The latest run: 250 offspring of Pisum sativum (Garden pea). Each test compares the counts with the
// counts the parents are expected to give.": what the statistics of a run are of, the common name only
// where the data file gives one; the names as shown.
std::string LatestRunSummary(const ExperimentStatistics& statistics, const DataFileReader& reader);

// " The joint table covers at most 6 gene positions; this organism has 8.", to follow the summary
// where the default joint table left every position out; empty otherwise.
std::string JointLimitNote(const ExperimentStatistics& statistics);

// Whether a table shows the position's "no phenotype" class, or the joint "unclassified" class: only
// where some offspring are counted or expected in it.
bool ShowsNoPhenotypeRow(const PositionStatistics& position);
// Whether a table shows the intermediate heterozygote's class: where the gene has one, or where some
// offspring are counted or expected in it.
bool ShowsIntermediateRow(const PositionStatistics& position);
bool ShowsUnclassifiedRow(const JointStatistics& joint);

// The parts with `separator` between them, as the tables join traits and allele names; parts at the
// start that are empty add nothing, not even a separator ("", "Green" gives "Green").
std::string Joined(const std::vector<std::string>& parts, std::string_view separator);

// The joint positions when none are chosen: every position when there are at most kDefaultJointLimit,
// else none.
std::vector<std::size_t> DefaultJointPositions(std::size_t positionCount);

// "1,3": distinct 1-based gene positions, at most kMaxJointGenes, returned 0-based in the order given;
// none, with `error` in one line, for anything else.
std::optional<std::vector<std::size_t>> ParseJointPositions(std::string_view text, std::string& error);
// True when every position is one of `positionCount`; otherwise false, with `error` in one line.
bool JointPositionsFit(const std::vector<std::size_t>& positions, std::size_t positionCount,
                       std::string& error);

// The statistics of the offspring, counted as the result tally counts them (the same definitions,
// carried over the same way), against the exact expectation of the two parents. `jointPositions`:
// distinct 0-based positions below the gene table's size, at most kMaxJointGenes; empty for no joint
// table (std::invalid_argument otherwise). The parents are breedable, or null: nothing is then expected.
ExperimentStatistics ComputeStatistics(const std::vector<std::unique_ptr<GeneDefinition>>& geneTable,
                                       const OffspringList& offspring, const Organism* parent1,
                                       const Organism* parent2,
                                       const std::vector<std::size_t>& jointPositions);
// The same over the simulation's latest run; unbreedable parents expect nothing.
ExperimentStatistics ComputeStatistics(const Simulation& simulation,
                                       const std::vector<std::size_t>& jointPositions);
// The same from the run's tally, for a caller that holds it already (TallyResults of the simulation's
// gene table and offspring).
ExperimentStatistics ComputeStatistics(const Simulation& simulation, const Tally& tally,
                                       const std::vector<std::size_t>& jointPositions);

// A ratio to test: over one gene position's classes, or over the joint classes.
struct Hypothesis {
  std::optional<std::size_t> position;  // 0-based; none: the joint classes
  Ratio ratio;
};

// "[POSITION=]RATIO" with a 1-based POSITION, or none with `error` in one line.
std::optional<Hypothesis> ParseHypothesis(std::string_view text, std::string& error);

struct HypothesisResult {
  Hypothesis hypothesis;
  std::string trait;  // of the position, or empty for the joint classes
  // The classes the ratio is over, in the order of its parts: names, counts and what the ratio expects.
  std::vector<std::string> classNames;
  std::vector<double> observed;
  std::vector<double> expected;
  ChiSquareResult fit;  // over the classes the ratio expects offspring in
  int ruledOut = 0;     // offspring in classes of a part of 0
  double alpha = kDefaultAlpha;
  std::optional<bool> consistent;  // none: no test could be made; false too where ruledOut > 0
  std::string verdict;
};

// Tests the hypothesis against the bred counts. At a position a ratio of 2 parts is over the
// phenotypes (dominant, recessive), one of 3 over the genotype classes; over the joint classes it has
// one part per class. A class of a part of 0 is expected to stay empty: offspring in it reject the ratio
// outright, and the test runs over the other classes. None, with `error` in one line, when the position
// or the number of parts does not fit the statistics.
std::optional<HypothesisResult> TestHypothesis(const ExperimentStatistics& statistics,
                                               const Hypothesis& hypothesis, double alpha,
                                               std::string& error);

// Tests the hypothesis over classes a caller has counted (`observed`, one per part of its ratio, named
// `classNames`), as TestHypothesis does over the statistics' own.
HypothesisResult TestRatioOver(const Hypothesis& hypothesis, std::string trait,
                               std::vector<std::string> classNames, std::vector<double> observed,
                               double alpha);

// "the expected counts": what the model's own tests are named in a verdict.
inline constexpr std::string_view kModelName = "the expected counts";

}  // namespace tolvane
