/*
 * Turns a choice of two parents, typed or picked from a list, into two organisms and writes them
 * as the data file of the next cross. ParseCross checks only the words and the number range;
 * ChooseParents then builds the organisms from the simulation's latest run, derives a tester from
 * the first parent and refuses a pair in the wrong sex order. No state is kept between calls: the
 * sexes are worked out afresh from the simulation's two parents. Choices count offspring from 1,
 * while the simulation's lists are indexed from 0.
 */
#include "experiment/next_cross.h"

#include "base/display_text.h"

#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "genetics/inheritance.h"

namespace tolvane {

namespace {

// Signs and spaces fail too, so the second word of "1, 2" is refused.
bool AllDigits(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// One word of "I,J"; `second` when it is J.
Outcome<ParentChoice> ParseChoice(std::string_view word, std::size_t offspringCount, bool second) {
  using Kind = ParentChoice::Kind;
  if (word == "p1") return ParentChoice{Kind::kParent1, 0};
  if (word == "p2") return ParentChoice{Kind::kParent2, 0};
  if (word == "tester") {
    // ChooseParents makes the tester from parent 1's genes, so parent 1 has to exist first.
    if (second) return ParentChoice{Kind::kTester, 0};
    return Failure{"the tester can only be the second parent, as in 3,tester"};
  }
  // Tested before from_chars, so that "3x" is told which words are allowed and not that it is out
  // of range.
  if (!AllDigits(word)) return Failure{InQuotes(word) + " is not an offspring number, p1, p2 or tester"};
  unsigned long long number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  // A number too long for the type comes back as an error and gets the same message as one out of
  // range. With 12 offspring "0" and "13" fail and "12" passes; with none bred, every number
  // fails.
  if (error != std::errc() || end != word.data() + word.size() || number < 1 || number > offspringCount) {
    return Failure{"offspring " + std::string(word) + " is not among those bred: the numbers run from 1 to " +
                   std::to_string(offspringCount)};
  }
  return ParentChoice{Kind::kOffspring, static_cast<std::size_t>(number)};
}

// The run's sexes, when its parents are a female and a male of a file that names an X.
std::optional<Inheritance> SexesOf(const Simulation& simulation) {
  // Inheritance is built from both organisms, so both must be there before they are dereferenced.
  if (!simulation.parent1 || !simulation.parent2) return std::nullopt;
  Inheritance inheritance(*simulation.parent1, *simulation.parent2);
  if (!inheritance.UsesSexes()) return std::nullopt;
  return inheritance;
}

// An offspring taken as a parent keeps its sex and its X (a son's strand 2 there is his Y).
void GiveSex(Organism& organism, const Simulation& simulation, OffspringView child) {
  const auto sexes = SexesOf(simulation);
  if (!sexes) return;
  organism.sex = sexes->SexOf(child.genotype);
  const auto& chromosomes = simulation.parent1->chromosomes;
  // The X is found by its position in parent 1's layout, so the organism must hold its chromosomes
  // in that same order.
  for (std::size_t b = 0; b < chromosomes.size(); ++b) {
    if (chromosomes[b].isX) MarkSexChromosome(organism, static_cast<int>(b));
  }
}

// " (female)" after a choice's line in a run with sexes.
std::string SexSuffix(Sex sex) {
  return sex == Sex::kUnspecified ? std::string() : " (" + std::string(SexName(sex)) + ")";
}

// The row of offspring `number` among `choices`, else `fallback`.
std::size_t StartingRow(const std::vector<ParentChoice>& choices, std::size_t number, std::size_t fallback) {
  // Searched and not computed, because the tester's row moves the offspring down by one.
  for (std::size_t row = 0; row < choices.size(); ++row) {
    if (choices[row].kind == ParentChoice::Kind::kOffspring && choices[row].offspringNumber == number)
      return row;
  }
  return fallback;
}

}  // namespace

std::string ChoiceLabel(const ParentChoice& choice) {
  using Kind = ParentChoice::Kind;
  switch (choice.kind) {
    case Kind::kOffspring:
      return "offspring " + std::to_string(choice.offspringNumber);
    case Kind::kParent1:
      return "parent 1";
    case Kind::kParent2:
      return "parent 2";
    case Kind::kTester:
      return "tester";
  }
  return {};
}

Outcome<CrossChoice> ParseCross(std::string_view text, std::size_t offspringCount) {
  const std::size_t comma = text.find(',');
  // Exactly one comma is accepted: "12" and "1,2,3" both stop here, before any word is looked at.
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
    return Failure{InQuotes(text) + " is not two parents I,J, as in 1,2 or 3,tester"};
  }
  // Parent 1 is parsed first, so when both words are bad the message names only the first.
  const Outcome<ParentChoice> parent1 = ParseChoice(text.substr(0, comma), offspringCount, false);
  if (!parent1) return Failure{parent1.reason()};
  const Outcome<ParentChoice> parent2 = ParseChoice(text.substr(comma + 1), offspringCount, true);
  if (!parent2) return Failure{parent2.reason()};
  return CrossChoice{*parent1, *parent2};
}

Organism TesterFor(const Organism& individual) {
  Organism tester;
  tester.name = individual.name;
  for (const Chromosome& chromosome : individual.chromosomes) {
    // Every chromosome gets its counterpart, even one without genes, so that an index means the
    // same chromosome in both organisms below.
    Chromosome& testerChromosome = tester.chromosomes.emplace_back();
    for (const Gene& gene : chromosome.genes) {
      // The symbol comes from the gene's definition and not from the individual's alleles: SS, Ss
      // and ss all get the tester ss.
      const char recessive = gene.definition->recessiveSymbol;
      testerChromosome.genes.push_back(Gene{gene.definition, false, recessive, recessive});
    }
  }
  // A female's tester is a male, a male's a female: his X pair has a Y as strand 2.
  if (individual.sex == Sex::kUnspecified) return tester;
  tester.sex = individual.sex == Sex::kFemale ? Sex::kMale : Sex::kFemale;
  for (std::size_t b = 0; b < individual.chromosomes.size(); ++b) {
    if (!individual.chromosomes[b].isX) continue;
    MarkSexChromosome(tester, static_cast<int>(b));
    // A female tester keeps the recessive symbol on both strands of her X pair.
    if (tester.sex != Sex::kMale) continue;
    for (Gene& gene : tester.chromosomes[b].genes) gene.strand2Allele = kYAllele;
  }
  return tester;
}

// Hands out copies, so a caller may change the organism without touching the simulation.
std::unique_ptr<Organism> ChosenParent(const Simulation& simulation, const ParentChoice& choice) {
  using Kind = ParentChoice::Kind;
  switch (choice.kind) {
    case Kind::kParent1:
      return simulation.parent1 ? std::make_unique<Organism>(*simulation.parent1) : nullptr;
    case Kind::kParent2:
      return simulation.parent2 ? std::make_unique<Organism>(*simulation.parent2) : nullptr;
    case Kind::kOffspring: {
      // For number 0 this wraps round to a huge value, but the first test below returns before the
      // index is used.
      const std::size_t index = choice.offspringNumber - 1;
      // The two lists can differ in length: an offspring may be listed although its strands were
      // not kept.
      if (choice.offspringNumber < 1 || choice.offspringNumber > simulation.offspring.size() ||
          index >= simulation.phases.size()) {
        return nullptr;
      }
      auto organism = std::make_unique<Organism>(simulation.phases.ToOrganism(index));
      GiveSex(*organism, simulation, simulation.offspring[index]);
      return organism;
    }
    // A tester needs the other parent, which is not known here; ChooseParents makes it.
    case Kind::kTester:
      break;
  }
  return nullptr;
}

std::string SexOrderProblem(const Simulation& simulation, const Organism& parent1, const std::string& label1,
                            const Organism& parent2, const std::string& label2) {
  // The tester has the opposite sex of its partner, so a male offspring as parent 1 with his
  // tester is refused here too.
  if (!SexesOf(simulation) || (parent1.sex == Sex::kFemale && parent2.sex == Sex::kMale)) return {};
  std::string problem = "The cross of ";
  problem += label1 + SexSuffix(parent1.sex) + " and " + label2 + SexSuffix(parent2.sex);
  return problem + " is not of a female and a male: parent 1 is the female, parent 2 the male";
}

Outcome<NextCross> ChooseParents(const Simulation& simulation, const ParentChoice& first,
                                 const ParentChoice& second) {
  auto parent1 = ChosenParent(simulation, first);
  std::unique_ptr<Organism> parent2;
  // Without a first parent the second stays null as well, so the one test below covers both.
  if (parent1 && second.kind == ParentChoice::Kind::kTester) {
    parent2 = std::make_unique<Organism>(TesterFor(*parent1));
  } else if (parent1) {
    parent2 = ChosenParent(simulation, second);
  }
  if (!parent2) {
    return Failure{"The cross of " + ChoiceLabel(first) + " and " + ChoiceLabel(second) +
                   " has no such parents"};
  }
  if (std::string problem =
          SexOrderProblem(simulation, *parent1, ChoiceLabel(first), *parent2, ChoiceLabel(second));
      !problem.empty()) {
    return Failure{std::move(problem)};
  }
  return NextCross{std::move(parent1), std::move(parent2)};
}

DataFileWriteOutcome WriteNextCross(const Simulation& simulation, const DataFileReader& reader,
                                    const ParentChoice& first, const ParentChoice& second,
                                    const std::string& fileName) {
  const Outcome<NextCross> parents = ChooseParents(simulation, first, second);
  if (!parents) return {DataFileWriteResult::kRefused, {parents.reason()}, {}};
  // The cross file only points at the organisms, so `parents` has to live until the write is done.
  CrossFile cross{{reader.genus, reader.species, reader.commonName},
                  &simulation.geneTable,
                  parents->parent1.get(),
                  parents->parent2.get(),
                  {reader.fileName, ChoiceLabel(first), ChoiceLabel(second), simulation.seed}};
  return WriteDataFile(fileName, cross, reader.fileName);
}

std::vector<ParentChoice> ParentChoices(std::size_t offspringCount, bool withTester) {
  using Kind = ParentChoice::Kind;
  // The order fixes the rows: offspring n stands at row n + 1, or at n + 2 when the tester is in
  // the list.
  std::vector<ParentChoice> choices = {{Kind::kParent1, 0}, {Kind::kParent2, 0}};
  if (withTester) choices.push_back({Kind::kTester, 0});
  for (std::size_t number = 1; number <= offspringCount; ++number)
    choices.push_back({Kind::kOffspring, number});
  return choices;
}

std::string ChoiceLine(const ParentChoice& choice, const Simulation& simulation) {
  using Kind = ParentChoice::Kind;
  // When this holds a value both parents exist, which is why the lines below test it before they
  // read a parent's sex.
  const auto sexes = SexesOf(simulation);
  switch (choice.kind) {
    case Kind::kParent1:
      return "Parent 1" + SexSuffix(sexes ? simulation.parent1->sex : Sex::kUnspecified);
    case Kind::kParent2:
      return "Parent 2" + SexSuffix(sexes ? simulation.parent2->sex : Sex::kUnspecified);
    case Kind::kTester:
      return "Tester";
    case Kind::kOffspring:
      break;
  }
  // Expects a number from 1 to the count of offspring, as ParentChoices gives for this run.
  const OffspringView child = simulation.offspring[choice.offspringNumber - 1];
  return OffspringChoiceLine(choice.offspringNumber, child) +
         SexSuffix(sexes ? sexes->SexOf(child.genotype) : Sex::kUnspecified);
}

std::string OffspringChoiceLine(std::size_t number, OffspringView child) {
  std::string line = std::to_string(number) + ": ";
  line += child.genotype;
  if (child.crossover) line += "  (crossover)";
  return line;
}

bool NextGenerationReady(const Simulation& simulation) {
  // Two empty lists would also be equal in size, so an empty run is ruled out first.
  return !simulation.offspring.empty() && simulation.phases.size() == simulation.offspring.size();
}

std::size_t F1StartingRow(const std::vector<ParentChoice>& choices, std::size_t offspringCount,
                          bool withTester) {
  // With two or more offspring the second list starts at row 4 (offspring 2, after the tester) and
  // the first at row 2. Without offspring the fallbacks 1 and 0 are the rows of parent 2 and
  // parent 1.
  return withTester ? StartingRow(choices, offspringCount > 1 ? 2 : 1, 1) : StartingRow(choices, 1, 0);
}

}  // namespace tolvane
