#include "experiment/next_cross.h"

#include <charconv>
#include <system_error>

#include "data/data_file_reader.h"
#include "experiment/simulation.h"

namespace tolvane {

namespace {

// The word in double quotes. (Built by appending: GCC 12 warns falsely about "\"" + std::string.)
std::string Quoted(std::string_view word) {
  std::string quoted(1, '"');
  quoted.append(word);
  quoted.push_back('"');
  return quoted;
}

bool AllDigits(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// One word of "I,J"; `second` when it is J.
std::optional<ParentChoice> ParseChoice(std::string_view word, std::size_t offspringCount, bool second,
                                        std::string& problem) {
  using Kind = ParentChoice::Kind;
  if (word == "p1") return ParentChoice{Kind::kParent1, 0};
  if (word == "p2") return ParentChoice{Kind::kParent2, 0};
  if (word == "tester") {
    if (second) return ParentChoice{Kind::kTester, 0};
    problem = "the tester can only be the second parent, as in 3,tester";
    return std::nullopt;
  }
  if (!AllDigits(word)) {
    problem = Quoted(word) + " is not an offspring number, p1, p2 or tester";
    return std::nullopt;
  }
  unsigned long long number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (error != std::errc() || end != word.data() + word.size() || number < 1 || number > offspringCount) {
    problem = "offspring " + std::string(word) + " is not among those bred: the numbers run from 1 to " +
              std::to_string(offspringCount);
    return std::nullopt;
  }
  return ParentChoice{Kind::kOffspring, static_cast<std::size_t>(number)};
}

std::unique_ptr<Organism> Chosen(const Simulation& simulation, const ParentChoice& choice) {
  using Kind = ParentChoice::Kind;
  switch (choice.kind) {
    case Kind::kParent1:
      return simulation.parent1 ? std::make_unique<Organism>(*simulation.parent1) : nullptr;
    case Kind::kParent2:
      return simulation.parent2 ? std::make_unique<Organism>(*simulation.parent2) : nullptr;
    case Kind::kOffspring: {
      const std::size_t index = choice.offspringNumber - 1;
      if (choice.offspringNumber < 1 || choice.offspringNumber > simulation.offspring.size() ||
          index >= simulation.phases.size()) {
        return nullptr;
      }
      return std::make_unique<Organism>(simulation.phases.ToOrganism(index));
    }
    case Kind::kTester:
      break;
  }
  return nullptr;
}

// The row of offspring `number` among `choices`, else `fallback`.
std::size_t StartingRow(const std::vector<ParentChoice>& choices, std::size_t number, std::size_t fallback) {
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

ParsedCross ParseCross(std::string_view text, std::size_t offspringCount) {
  ParsedCross parsed;
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
    parsed.problem = Quoted(text) + " is not two parents I,J, as in 1,2 or 3,tester";
    return parsed;
  }
  parsed.parent1 = ParseChoice(text.substr(0, comma), offspringCount, false, parsed.problem);
  if (parsed.parent1)
    parsed.parent2 = ParseChoice(text.substr(comma + 1), offspringCount, true, parsed.problem);
  if (!parsed.parent2) parsed.parent1.reset();
  return parsed;
}

Organism TesterFor(const Organism& individual) {
  Organism tester;
  tester.name = individual.name;
  for (const Chromosome& chromosome : individual.chromosomes) {
    Chromosome& testerChromosome = tester.chromosomes.emplace_back();
    for (const Gene& gene : chromosome.genes) {
      const char recessive = gene.definition->recessiveSymbol;
      testerChromosome.genes.push_back(Gene{gene.definition, false, recessive, recessive});
    }
  }
  return tester;
}

NextCross ChooseParents(const Simulation& simulation, const ParentChoice& first, const ParentChoice& second) {
  NextCross cross;
  auto parent1 = Chosen(simulation, first);
  if (!parent1) return cross;
  auto parent2 = second.kind == ParentChoice::Kind::kTester ? std::make_unique<Organism>(TesterFor(*parent1))
                                                            : Chosen(simulation, second);
  if (!parent2) return cross;
  cross.parent1 = std::move(parent1);
  cross.parent2 = std::move(parent2);
  return cross;
}

DataFileWriteOutcome WriteNextCross(const Simulation& simulation, const DataFileReader& reader,
                                    const ParentChoice& first, const ParentChoice& second,
                                    const std::string& fileName) {
  const NextCross parents = ChooseParents(simulation, first, second);
  if (!parents.parent1) {
    return {DataFileWriteResult::kRefused,
            {"The cross of " + ChoiceLabel(first) + " and " + ChoiceLabel(second) + " has no such parents"}};
  }
  CrossFile cross{{reader.genus, reader.species, reader.commonName},
                  &simulation.geneTable,
                  parents.parent1.get(),
                  parents.parent2.get(),
                  {reader.fileName, ChoiceLabel(first), ChoiceLabel(second), simulation.seed}};
  return WriteDataFile(fileName, cross, reader.fileName);
}

std::vector<ParentChoice> ParentChoices(std::size_t offspringCount, bool withTester) {
  using Kind = ParentChoice::Kind;
  std::vector<ParentChoice> choices = {{Kind::kParent1, 0}, {Kind::kParent2, 0}};
  if (withTester) choices.push_back({Kind::kTester, 0});
  for (std::size_t number = 1; number <= offspringCount; ++number)
    choices.push_back({Kind::kOffspring, number});
  return choices;
}

std::string ChoiceLine(const ParentChoice& choice, const Simulation& simulation) {
  using Kind = ParentChoice::Kind;
  switch (choice.kind) {
    case Kind::kParent1:
      return "Parent 1";
    case Kind::kParent2:
      return "Parent 2";
    case Kind::kTester:
      return "Tester";
    case Kind::kOffspring:
      break;
  }
  return OffspringChoiceLine(choice.offspringNumber, simulation.offspring[choice.offspringNumber - 1]);
}

std::string OffspringChoiceLine(std::size_t number, const Offspring& child) {
  std::string line = std::to_string(number) + ": " + child.genotype;
  if (child.crossover) line += "  (crossover)";
  return line;
}

bool NextGenerationReady(const Simulation& simulation) {
  return !simulation.offspring.empty() && simulation.phases.size() == simulation.offspring.size();
}

std::size_t F1StartingRow(const std::vector<ParentChoice>& choices, std::size_t offspringCount,
                          bool withTester) {
  return withTester ? StartingRow(choices, offspringCount > 1 ? 2 : 1, 1) : StartingRow(choices, 1, 0);
}

}  // namespace tolvane
