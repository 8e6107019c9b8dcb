/*
 * Turns a gene table, a list of offspring and, where both are known, the parents into observed and
 * expected counts per gene position, for a chosen set of positions jointly and for crossovers,
 * with a chi-square fit for each. StatisticsOf does the work behind the ComputeStatistics
 * overloads: it checks the joint positions, counts phenotypes in one pass over the offspring,
 * fills the positions, then builds the joint table from them. The parsers turn user text into
 * zero-based positions and hypotheses, and the hypothesis tests run on finished statistics, so
 * those must be computed first. The remaining functions produce the titles, names and row choices
 * for showing the results.
 */
#include "experiment/experiment_statistics.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <system_error>

#include "base/display_text.h"
#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "genetics/inheritance.h"
#include "results/classification.h"
#include "results/expected_counts.h"
#include "results/gamete_distribution.h"
#include "results/tally.h"

namespace tolvane {

namespace {

// Whether position b is hemizygous in a son (HemizygousPositions).
bool HemizygousAt(const std::vector<bool>& hemizygous, std::size_t b) {
  // A position past the end counts as not hemizygous. StatisticsOf relies on this when it passes
  // an empty vector because the parents are unknown.
  return b < hemizygous.size() && hemizygous[b];
}

// The phenotypes counted as the tally counts them, position by position. Each offspring's phenotype is
// kept only at the joint positions.
struct ObservedPhenotypes {
  // The inner array is indexed by PhenotypeClass, kNoPhenotype included, so the counts of a
  // position add up to the number of offspring.
  std::vector<std::array<int, kPhenotypeClassCount>> counts;  // per position
  // The outer index is the slot in the list of joint positions, not the gene position itself.
  std::vector<std::vector<PhenotypeClass>> atJointPositions;  // per joint position, per offspring
};

// Each pair's phenotype class is the classifier's (PairClassifier::Phenotype), which does not depend on
// the pairs read before it.
ObservedPhenotypes CountPhenotypes(const PairClassifier& classifier, const std::vector<bool>& hemizygous,
                                   std::size_t positionCount, const OffspringList& offspring,
                                   const std::vector<std::size_t>& jointPositions) {
  ObservedPhenotypes observed;
  observed.counts.resize(positionCount);
  // Maps a gene position to the row that keeps its phenotypes, or null where only the counts
  // matter. The pointers go into atJointPositions, so its outer vector must have its final size
  // before they are taken and must not grow afterwards.
  std::vector<std::vector<PhenotypeClass>*> kept(positionCount, nullptr);
  observed.atJointPositions.resize(jointPositions.size());
  for (std::size_t slot = 0; slot < jointPositions.size(); ++slot) {
    observed.atJointPositions[slot].assign(offspring.size(), kNoPhenotype);
    // The position is used as an index unchecked; StatisticsOf has already rejected positions
    // outside the gene table.
    kept[jointPositions[slot]] = &observed.atJointPositions[slot];
  }
  // Worked out once per position, so that the inner loop below does not repeat the bounds test for
  // every offspring.
  std::vector<unsigned char> hemizygousAt(positionCount);
  for (std::size_t b = 0; b < positionCount; ++b) hemizygousAt[b] = HemizygousAt(hemizygous, b) ? 1 : 0;
  // Offspring after offspring, each text read once from its start: the texts of a large genome are
  // megabytes, the counts of all its positions a small part of that.
  for (std::size_t i = 0; i < offspring.size(); ++i) {
    const std::string_view genotype = offspring[i].genotype;
    for (std::size_t b = 0; b < positionCount; ++b) {
      // A pair takes two characters and the next pair starts three further on: position 2 is read
      // from characters 6 and 7, and character 8 is skipped.
      const std::size_t first = 3 * b;
      // Both characters of the pair must be there. At position 2 a genotype of 7 characters fails
      // the test (7 > 7) and is counted as having no phenotype, so a short text is never read past
      // its end.
      const PhenotypeClass phenotype =
          genotype.size() > first + 1
              ? classifier.Phenotype(genotype[first], genotype[first + 1], hemizygousAt[b] != 0)
              : kNoPhenotype;
      ++observed.counts[b][phenotype];
      if (kept[b] != nullptr) (*kept[b])[i] = phenotype;
    }
  }
  return observed;
}

// PearsonChiSquare is given vectors of double, while the observed counts are arrays of integers.
// The order of the classes is kept, so observed and expected still match by index.
std::vector<double> AsDoubles(const auto& values) {
  return std::vector<double>(values.begin(), values.end());
}

// The expected counts of the three genotype classes and the three phenotype classes at position b.
void ExpectPosition(const PairClassifier& classifier, const CrossDistribution& cross, std::size_t b,
                    int count, PositionStatistics& position) {
  // Shares are fractions of the offspring: a share of 0.25 among 200 offspring gives an expected
  // count of 50. The result need not be a whole number.
  const ClassShares shares = ExpectedShares(classifier, cross, b);
  for (std::size_t k = 0; k < 3; ++k) position.genotypeExpected[k] = count * shares.genotype[k];
  for (std::size_t k = 0; k < kPhenotypeClassCount; ++k)
    position.phenotypeExpected[k] = count * shares.phenotype[k];
}

// Where a gene of the joint table masks another one of it (GeneModes), each class shows the phenotypes
// that the masks leave (MaskedPhenotypes, for a pair of the class's allele twice), and classes that show
// the same are one, in the order of the first of them. A table without masks stays as it is.
void MergeMaskedClasses(JointStatistics& joint, const std::vector<const GeneDefinition*>& naming) {
  // A mask matters only when the masked trait belongs to another gene of this same table. A gene
  // that masks a trait outside the chosen positions leaves the classes alone.
  const bool masked = std::any_of(naming.begin(), naming.end(), [&naming](const GeneDefinition* gene) {
    return gene->modes.Masks() &&
           std::any_of(naming.begin(), naming.end(), [gene](const GeneDefinition* other) {
             // The comparison uses the trait names of the definitions, not the ShownText forms,
             // which is why Joint passes the definitions along as well as the filled positions.
             return other != gene && other->traitName == gene->modes.masksTrait;
           });
  });
  if (!masked) return;
  const std::size_t k = naming.size();
  std::vector<JointClass> merged;
  for (std::size_t c = 0; c < joint.classes.size(); ++c) {
    std::vector<std::pair<char, char>> pairs;
    for (std::size_t slot = 0; slot < k; ++slot) {
      // Decodes the class number with the same bit order as Joint: with two genes, class 2 is
      // binary 10, so the first gene is recessive and the second dominant.
      const bool recessive = ((c >> (k - 1 - slot)) & 1U) != 0;
      const char symbol = recessive ? naming[slot]->recessiveSymbol : naming[slot]->dominantSymbol;
      pairs.emplace_back(symbol, symbol);
    }
    std::vector<std::string> shown = MaskedPhenotypes(naming, pairs);
    // Names are converted for display before they are compared, so classes merge by what the
    // reader sees, and the names match those of a table that was not merged.
    for (std::string& name : shown) name = ShownText(name);
    const auto same = std::find_if(merged.begin(), merged.end(),
                                   [&shown](const JointClass& kept) { return kept.phenotype == shown; });
    if (same == merged.end()) {
      merged.push_back({std::move(shown), joint.classes[c].observed, joint.classes[c].expected});
    } else {
      // Observed and expected are added together, so both totals stay the same. If classes 2 and 3
      // of a 9:3:3:1 table show the same names, they become one class and the table reads 9:3:4.
      same->observed += joint.classes[c].observed;
      same->expected += joint.classes[c].expected;
    }
  }
  // From here on a class's index no longer spells out its dominant and recessive slots, so nothing
  // may look up a class by its bits after this call.
  joint.classes = std::move(merged);
}

// `phenotypes`: each offspring's phenotype at each of the joint positions, in ascending order; `naming`:
// the naming definition of each.
JointStatistics Joint(const PairClassifier& classifier, const std::vector<bool>& hemizygous,
                      const std::vector<const GeneDefinition*>& naming,
                      const std::vector<std::vector<PhenotypeClass>>& phenotypes,
                      const std::vector<PositionStatistics>& positions, const CrossDistribution* cross,
                      int count, const std::vector<std::size_t>& sortedPositions) {
  JointStatistics joint;
  joint.positions = sortedPositions;
  const std::size_t k = joint.positions.size();
  // The names come from the finished per-position statistics, so StatisticsOf has to fill all
  // positions before it calls Joint.
  for (const std::size_t b : joint.positions) joint.traits.push_back(positions[b].trait);
  // One class for each combination of dominant and recessive, so k genes give 2^k classes: 2 genes
  // give 4, 3 give 8. The limit kMaxJointGenes keeps this from growing out of hand.
  joint.classes.resize(std::size_t{1} << k);
  for (std::size_t c = 0; c < joint.classes.size(); ++c) {
    for (std::size_t slot = 0; slot < k; ++slot) {
      const bool recessive = ((c >> (k - 1 - slot)) & 1U) != 0;  // the first position varies slowest
      const PositionStatistics& position = positions[joint.positions[slot]];
      joint.classes[c].phenotype.push_back(recessive ? position.recessiveName : position.dominantName);
    }
  }
  // The class of one offspring, or none when a position has no phenotype.
  const auto classOf = [k](const auto& phenotypeAt) -> std::optional<std::size_t> {
    // Builds the class number as a binary number with the first position as its highest bit,
    // matching the names set above: recessive then dominant gives 1, then 2 * 1 + 0 = 2.
    std::size_t c = 0;
    for (std::size_t slot = 0; slot < k; ++slot) {
      const PhenotypeClass phenotype = phenotypeAt(slot);
      // A single position without a phenotype takes the whole offspring out of the table, even if
      // its other positions are readable.
      if (phenotype == kNoPhenotype) return std::nullopt;
      c = 2 * c + (phenotype == kRecessive ? 1 : 0);  // an intermediate heterozygote with the dominant
    }
    return c;
  };

  // `count` has to equal the number of offspring that CountPhenotypes read, since it bounds the
  // index into each slot's row.
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    const auto c = classOf([&](std::size_t slot) { return phenotypes[slot][i]; });
    if (c) {
      ++joint.classes[*c].observed;
    } else {
      ++joint.unclassified;
    }
  }

  if (cross != nullptr) {
    // The positions are sorted and not empty here, so the last one is the largest, and testing it
    // covers the others.
    if (joint.positions.back() >= cross->places().size()) {
      joint.unclassifiedExpected = count;  // a chosen position holds no pair
    } else {
      // Several genotypes can fall in one class, so their chances are added up. With 200
      // offspring, a dominant class reached by one pair of chance 0.25 and another of 0.5 gets 50
      // + 100 = 150. An outcome that has no phenotype at some position goes to the unclassified
      // expectation, just as on the observed side.
      for (const GenotypeOutcome& outcome : cross->Offspring(joint.positions)) {
        const auto c = classOf([&](std::size_t slot) {
          return ExpectedPhenotype(classifier, outcome.pairs[slot],
                                   HemizygousAt(hemizygous, joint.positions[slot]));
        });
        (c ? joint.classes[*c].expected : joint.unclassifiedExpected) += count * outcome.chance;
      }
    }
  }
  // Merging has to wait until observed and expected are both counted, because classOf yields
  // indices into the unmerged table. It has to come before the fit, which is taken over the
  // classes as shown.
  MergeMaskedClasses(joint, naming);
  std::vector<double> observed;
  std::vector<double> expected;
  for (const JointClass& jointClass : joint.classes) {
    observed.push_back(jointClass.observed);
    expected.push_back(jointClass.expected);
  }
  // The unclassified offspring join the test as one more class at the end, so that the observed
  // counts add up to the number of offspring.
  observed.push_back(joint.unclassified);
  expected.push_back(joint.unclassifiedExpected);
  joint.fit = PearsonChiSquare(observed, expected);
  return joint;
}

// `tally`: TallyResults of the gene table and the offspring.
ExperimentStatistics StatisticsOf(const GeneTable& geneTable, const OffspringList& offspring,
                                  const Tally& tally, const Organism* parent1, const Organism* parent2,
                                  const std::vector<std::size_t>& jointPositions) {
  // Checked before any counting, because the code below uses these positions as indices without
  // further tests. An empty list passes and simply means no joint table.
  for (std::size_t slot = 0; slot < jointPositions.size(); ++slot) {
    const std::size_t b = jointPositions[slot];
    const auto before = jointPositions.begin() + static_cast<std::ptrdiff_t>(slot);
    // Looks only at the entries before this one, so the second occurrence of a position is the one
    // that is found.
    const bool repeated = std::find(jointPositions.begin(), before, b) != before;
    if (b >= geneTable.size() || repeated || jointPositions.size() > kMaxJointGenes) {
      throw std::invalid_argument("joint positions must be distinct gene positions, at most kMaxJointGenes");
    }
  }
  ExperimentStatistics statistics;
  const int count = static_cast<int>(offspring.size());
  statistics.offspringCount = count;
  statistics.expectationKnown = parent1 != nullptr && parent2 != nullptr;
  // An expectation needs both parents. A lone parent is dropped, so the code below can test
  // parent1 alone and rely on parent2 being there too.
  if (!statistics.expectationKnown) parent1 = parent2 = nullptr;

  // The caller may give the positions in any order. Joint needs them ascending, and the kept
  // phenotypes, the naming definitions and the classes all share this order by slot.
  std::vector<std::size_t> sortedJoint = jointPositions;
  std::sort(sortedJoint.begin(), sortedJoint.end());
  const PairClassifier classifier(geneTable);
  std::optional<CrossDistribution> cross;
  if (parent1 != nullptr) cross.emplace(*parent1, *parent2);
  // Points into the local optional, so it is valid only within this call; null tells Joint that
  // there is nothing to expect.
  const CrossDistribution* crossAsked = cross ? &*cross : nullptr;
  const std::vector<bool> hemizygous =
      parent1 != nullptr ? HemizygousPositions(*parent1, *parent2) : std::vector<bool>{};
  const ObservedPhenotypes phenotypes =
      CountPhenotypes(classifier, hemizygous, geneTable.size(), offspring, sortedJoint);
  for (std::size_t b = 0; b < geneTable.size(); ++b) {
    // The tally has to come from this same gene table: it must hold an entry for each position,
    // with a naming definition that can be read.
    const PositionTally& counted = tally.positions[b];
    PositionStatistics position;
    position.position = b;
    position.trait = ShownText(counted.naming->traitName);
    position.dominantName = ShownText(counted.naming->dominantName);
    position.recessiveName = ShownText(counted.naming->recessiveName);
    position.dominantSymbol = ShownSymbol(counted.naming->dominantSymbol);
    position.recessiveSymbol = ShownSymbol(counted.naming->recessiveSymbol);
    position.heterozygoteName = ShownText(counted.naming->modes.heterozygoteName);
    // The order dominant, heterozygous, recessive is the one GenotypeClassNames uses, and a
    // three-part ratio is matched against it part by part.
    position.genotypeObserved = {counted.homozygousDominant, counted.heterozygous,
                                 counted.homozygousRecessive};
    position.phenotypeObserved = phenotypes.counts[b];
    if (cross) ExpectPosition(classifier, *cross, b, count, position);
    position.genotypeFit =
        PearsonChiSquare(AsDoubles(position.genotypeObserved), AsDoubles(position.genotypeExpected));
    position.phenotypeFit =
        PearsonChiSquare(AsDoubles(position.phenotypeObserved), AsDoubles(position.phenotypeExpected));
    statistics.positions.push_back(std::move(position));
  }
  if (!jointPositions.empty()) {
    std::vector<const GeneDefinition*> naming;
    naming.reserve(sortedJoint.size());
    // Taken in sorted order, so that a slot means the same gene here as in the phenotypes and the
    // classes.
    for (const std::size_t b : sortedJoint) naming.push_back(tally.positions[b].naming);
    statistics.joint = Joint(classifier, hemizygous, naming, phenotypes.atJointPositions,
                             statistics.positions, crossAsked, count, sortedJoint);
  }

  CrossoverStatistics& crossover = statistics.crossover;
  crossover.observed = tally.crossoverTotal;
  if (parent1 != nullptr && !geneTable.empty())
    crossover.expected = count * CrossoverChanceOfOffspring(*parent1, *parent2);
  // A test of two classes, crossovers and the rest of the offspring. An expectation of 30 among
  // 100 offspring is tested as 30 against 70.
  crossover.fit = PearsonChiSquare(
      {static_cast<double>(crossover.observed), static_cast<double>(count - crossover.observed)},
      {crossover.expected, count - crossover.expected});
  return statistics;
}

// The test of the hypothesis over `observed`, its classes: the verdict, the ratio rejected outright
// where offspring fall in a class it rules out.
void Judge(std::vector<double> observed, HypothesisResult& result) {
  // The expectation is scaled to the offspring in the tested classes, not to the whole run; those
  // that the caller left out, such as unclassified ones, do not count.
  double total = 0.0;
  for (const double value : observed) total += value;
  // Refers into the result, so the caller must set the hypothesis and alpha before calling Judge.
  const Ratio& ratio = result.hypothesis.ratio;
  result.expected = ExpectedFromRatio(ratio, total);
  result.observed = std::move(observed);
  result.fit = PearsonChiSquare(result.observed, result.expected);
  for (std::size_t k = 0; k < ratio.parts.size(); ++k) {
    // A part of exactly 0 says the class cannot occur. For 1:0 with counts 98 and 2, ruledOut
    // becomes 2. The observed counts must be as many as the parts of the ratio, since both are
    // read by the same index.
    if (ratio.parts[k] == 0.0) result.ruledOut += static_cast<int>(result.observed[k]);
  }
  result.consistent = Consistent(result.fit, result.alpha);
  // Overrides whatever the fit said: a single offspring in an impossible class refutes the ratio,
  // whatever alpha is.
  if (result.ruledOut > 0) {
    result.consistent = false;
    result.verdict = "not consistent with " + ratio.text + ": " + std::to_string(result.ruledOut) +
                     (result.ruledOut == 1 ? " offspring falls" : " offspring fall") +
                     " in a class the ratio rules out";
    return;
  }
  result.verdict = Verdict(result.fit, ratio.text, result.alpha);
}

// The whole text must be the number: from_chars skips no white space and takes no sign here, so "
// 3", "+3" and "3x" fail, as do "0", an empty text and a number too large for size_t. Leading
// zeros are accepted.
std::optional<std::size_t> PositiveWholeNumber(std::string_view text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value == 0)
    return std::nullopt;
  return value;
}

}  // namespace

// Numbers count from 1 in the text and from 0 in the result: "1,3" gives {0, 2}, in the order
// typed. An empty text or a trailing comma leaves an empty part, which is an error. How many genes
// exist is not known here; JointPositionsFit checks that.
std::optional<std::vector<std::size_t>> ParseJointPositions(std::string_view text, std::string& error) {
  std::vector<std::size_t> positions;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view part =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const auto position = PositiveWholeNumber(part);
    if (!position) {
      error = QuotedInput(text) + " is not a list of gene positions from 1, such as 1,3";
      return std::nullopt;
    }
    // Compares values rather than spellings, so "1,01" is also a repetition.
    if (std::find(positions.begin(), positions.end(), *position - 1) != positions.end()) {
      error = "gene position " + QuotedInput(part) + " is listed twice";
      return std::nullopt;
    }
    positions.push_back(*position - 1);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (positions.size() > kMaxJointGenes) {
    error = std::to_string(positions.size()) + " gene positions; the joint table takes at most " +
            std::to_string(kMaxJointGenes);
    return std::nullopt;
  }
  return positions;
}

// Meant to run before ComputeStatistics, which throws for a position outside the table where this
// gives a message. Only the first misfit is reported, numbered from 1 as the user typed it; an
// empty list fits.
bool JointPositionsFit(const std::vector<std::size_t>& positions, std::size_t positionCount,
                       std::string& error) {
  for (const std::size_t b : positions) {
    if (b >= positionCount) {
      error = "gene position " + std::to_string(b + 1) + " is not one of the " +
              std::to_string(positionCount) + " gene positions";
      return false;
    }
  }
  return true;
}

// Chooses every position or none. Above the limit the empty list means that no joint table is
// built, and JointLimitNote then gives the reason.
std::vector<std::size_t> DefaultJointPositions(std::size_t positionCount) {
  std::vector<std::size_t> positions;
  if (positionCount > kDefaultJointLimit) return positions;
  for (std::size_t b = 0; b < positionCount; ++b) positions.push_back(b);
  return positions;
}

// Either parent may be null, which leaves out the expectations. The modes are not set here; the
// overload that takes a simulation and its tally does that.
ExperimentStatistics ComputeStatistics(const GeneTable& geneTable, const OffspringList& offspring,
                                       const Organism* parent1, const Organism* parent2,
                                       const std::vector<std::size_t>& jointPositions) {
  return StatisticsOf(geneTable, offspring, TallyResults(geneTable, offspring), parent1, parent2,
                      jointPositions);
}

ExperimentStatistics ComputeStatistics(const Simulation& simulation,
                                       const std::vector<std::size_t>& jointPositions) {
  return ComputeStatistics(simulation, TallyResults(simulation.geneTable, simulation.offspring),
                           jointPositions);
}

// For a caller that already has the tally, which must be that of this simulation's gene table and
// offspring.
ExperimentStatistics ComputeStatistics(const Simulation& simulation, const Tally& tally,
                                       const std::vector<std::size_t>& jointPositions) {
  // The parents are used only when they can be bred; otherwise the statistics hold observed counts
  // without an expectation.
  const bool breedable = simulation.Breedability() == BreedingStatus::Ready;
  ExperimentStatistics statistics = StatisticsOf(
      simulation.geneTable, simulation.offspring, tally, breedable ? simulation.parent1.get() : nullptr,
      breedable ? simulation.parent2.get() : nullptr, jointPositions);
  statistics.modes = simulation.Modes();
  return statistics;
}

std::array<std::string, 3> GenotypeClassNames(const PositionStatistics& position) {
  const std::string& d = position.dominantSymbol;
  const std::string& r = position.recessiveSymbol;
  return {"homozygous dominant (" + d + d + ")", "heterozygous (" + d + r + ")",
          "homozygous recessive (" + r + r + ")"};
}

std::array<std::string, kPhenotypeClassCount> PhenotypeClassNames(const PositionStatistics& position) {
  return {position.dominantName, position.recessiveName, "no phenotype", position.heterozygoteName};
}

// Places the intermediate between dominant and recessive. The dominant and recessive rows appear
// even when they are empty; the other two depend on the tests below.
std::vector<PhenotypeClass> PhenotypeRows(const PositionStatistics& position) {
  std::vector<PhenotypeClass> rows{kDominant};
  if (ShowsIntermediateRow(position)) rows.push_back(kIntermediate);
  rows.push_back(kRecessive);
  if (ShowsNoPhenotypeRow(position)) rows.push_back(kNoPhenotype);
  return rows;
}

std::string GeneTitle(const PositionStatistics& position) {
  return "Gene " + std::to_string(position.position + 1) + ": " + position.trait;
}

std::string JointTitle(const JointStatistics& joint) {
  return "Joint phenotypes: " + Joined(joint.traits, ", ");
}

std::string JointClassName(const JointClass& jointClass) { return Joined(jointClass.phenotype, ", "); }

std::string LatestRunSummary(const ExperimentStatistics& statistics, const DataFileReader& reader) {
  std::string text = "The latest run: " + std::to_string(statistics.offspringCount) + " offspring of " +
                     ShownScientificName(reader.genus, reader.species);
  if (!reader.commonName.empty()) text += " (" + ShownText(reader.commonName) + ")";
  return text + ". Each test compares the counts with the counts the parents are expected to give.";
}

// The text begins with a space so that it can follow another sentence. It is empty when there is a
// joint table or no gene at all.
std::string JointLimitNote(const ExperimentStatistics& statistics) {
  if (statistics.joint || statistics.positions.empty()) return {};
  return " The joint table covers at most " + std::to_string(kDefaultJointLimit) +
         " gene positions; this organism has " + std::to_string(statistics.positions.size()) + ".";
}

// An expected count is enough to show the row, so that a class the parents should give but that
// did not occur stays visible.
bool ShowsNoPhenotypeRow(const PositionStatistics& position) {
  return position.phenotypeObserved[kNoPhenotype] != 0 || position.phenotypeExpected[kNoPhenotype] != 0.0;
}

// A gene that names its heterozygote keeps the row even with no counts in it.
bool ShowsIntermediateRow(const PositionStatistics& position) {
  return !position.heterozygoteName.empty() || position.phenotypeObserved[kIntermediate] != 0 ||
         position.phenotypeExpected[kIntermediate] != 0.0;
}

bool ShowsUnclassifiedRow(const JointStatistics& joint) {
  return joint.unclassified > 0 || joint.unclassifiedExpected > 0.0;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

// "2=3:1" tests the ratio 3:1 at position index 1. Without "=" the whole text is the ratio, and
// the unset position makes TestHypothesis use the joint classes.
std::optional<Hypothesis> ParseHypothesis(std::string_view text, std::string& error) {
  Hypothesis hypothesis;
  std::string_view ratio = text;
  const std::size_t equals = text.find('=');
  if (equals != std::string_view::npos) {
    const auto position = PositiveWholeNumber(text.substr(0, equals));
    if (!position) {
      error =
          "the hypothesis " + QuotedInput(text) + " does not begin with a gene position from 1 before \"=\"";
      return std::nullopt;
    }
    hypothesis.position = *position - 1;
    ratio = text.substr(equals + 1);
  }
  // ParseRatio is handed `error` to report into, so a failure is passed on without a further
  // message.
  auto parsed = ParseRatio(ratio, error);
  if (!parsed) return std::nullopt;
  hypothesis.ratio = std::move(*parsed);
  return hypothesis;
}

// The number of parts decides what is tested: at a gene, 2 parts mean phenotypes and 3 mean
// genotypes; without a position there must be one part per joint class. On failure `error` says
// why and nothing is returned.
std::optional<HypothesisResult> TestHypothesis(const ExperimentStatistics& statistics,
                                               const Hypothesis& hypothesis, double alpha,
                                               std::string& error) {
  const std::size_t parts = hypothesis.ratio.parts.size();
  const std::string ratioText = QuotedInput(hypothesis.ratio.text);
  std::vector<double> observed;
  HypothesisResult result;
  if (hypothesis.position) {
    const std::size_t b = *hypothesis.position;
    if (b >= statistics.positions.size()) {
      error = "the hypothesis " + QuotedInput(std::to_string(b + 1) + "=" + hypothesis.ratio.text) +
              " names gene position " + std::to_string(b + 1) + ", but there are " +
              std::to_string(statistics.positions.size());
      return std::nullopt;
    }
    const PositionStatistics& position = statistics.positions[b];
    result.trait = position.trait;
    if (parts == 2) {
      // Intermediate offspring and those without a phenotype have no part in a two-part ratio, so
      // they are also missing from the total it is scaled to.
      observed = {static_cast<double>(position.phenotypeObserved[kDominant]),
                  static_cast<double>(position.phenotypeObserved[kRecessive])};
      result.classNames = {position.dominantName, position.recessiveName};
    } else if (parts == 3) {
      observed = AsDoubles(position.genotypeObserved);
      const auto names = GenotypeClassNames(position);
      result.classNames.assign(names.begin(), names.end());
    } else {
      error = "the ratio " + ratioText + " for gene position " + std::to_string(b + 1) + " has " +
              std::to_string(parts) +
              " parts; a gene takes 2 (dominant:recessive) or 3 (homozygous dominant:heterozygous:homozygous "
              "recessive)";
      return std::nullopt;
    }
  } else {
    if (!statistics.joint) {
      error = "the ratio " + ratioText + " is for the joint classes, but no joint table was chosen";
      return std::nullopt;
    }
    // Counts the classes after masking has merged them, so two genes may need three parts, as in
    // 9:3:4, instead of four.
    const std::size_t classes = statistics.joint->classes.size();
    if (parts != classes) {
      error = "the ratio " + ratioText + " has " + std::to_string(parts) + " parts; the joint table of " +
              std::to_string(statistics.joint->positions.size()) + " gene positions has " +
              std::to_string(classes) + " classes";
      return std::nullopt;
    }
    // The parts of the ratio are matched in table order, with the first gene varying slowest.
    // Unclassified offspring are not included.
    for (const JointClass& jointClass : statistics.joint->classes) {
      observed.push_back(jointClass.observed);
      result.classNames.push_back(JointClassName(jointClass));
    }
  }
  result.hypothesis = hypothesis;
  result.alpha = alpha;
  Judge(std::move(observed), result);
  return result;
}

// For classes that the caller has counted itself. No lengths are checked here: `observed` must
// have as many entries as the ratio has parts, and `classNames` should follow the same order.
HypothesisResult TestRatioOver(const Hypothesis& hypothesis, std::string trait,
                               std::vector<std::string> classNames, std::vector<double> observed,
                               double alpha) {
  HypothesisResult result;
  result.hypothesis = hypothesis;
  result.trait = std::move(trait);
  result.classNames = std::move(classNames);
  result.alpha = alpha;
  Judge(std::move(observed), result);
  return result;
}

}  // namespace tolvane
