#include "genetics/simulation.h"

#include <ctime>

#include "data/data_file_reader.h"
#include "genetics/breeder.h"
#include "genetics/factories.h"
#include "genetics/generator.h"
#include "results/result_lines.h"
#include "results/tally.h"

namespace tolvane {

Simulation& Simulation::Instance() {
  static Simulation simulation;
  return simulation;
}

void Simulation::Initialize() { Initialize(static_cast<unsigned>(std::time(nullptr))); }

void Simulation::Initialize(unsigned seedValue) {
  seed = seedValue;
  Generator::Instance().Seed(seed);
  Build();
}

void Simulation::Build() {
  // The parents refer to the table's definitions: release them first.
  parent1.reset();
  parent2.reset();
  std::vector<Offspring>().swap(offspring);
  geneTable.clear();
  OrganismFactory::organismsCreated = 0;

  const DataFileReader& reader = DataFileReader::Instance();
  GeneFactory& genes = GeneFactory::Instance();
  for (int i = 0; i < reader.numGenes; ++i) {
    auto definition = genes.CreateGene();
    // A record that fails to read stays the reader's next one, and every further read fails on it in
    // the same way: the rest of the loop would add nothing, only rescan the file once per "<GENE>"
    // line (a file of unclosed records would take time quadratic in its length).
    if (!definition) break;
    geneTable.push_back(std::move(definition));
  }

  // The factory's count was set back above: the first organism is parent 1, the second parent 2.
  OrganismFactory& organisms = OrganismFactory::Instance();
  parent1 = organisms.CreateOrganism();
  parent2 = organisms.CreateOrganism();
}

BreedingStatus Simulation::Breedability() const {
  if (!parent1 || !parent2) return BreedingStatus::NotLoaded;
  const auto& chromosomes1 = parent1->chromosomes;
  const auto& chromosomes2 = parent2->chromosomes;
  if (chromosomes2.size() < chromosomes1.size()) return BreedingStatus::ParentsMismatch;
  for (std::size_t b = 0; b < chromosomes1.size(); ++b) {
    if (chromosomes2[b].genes.size() < chromosomes1[b].genes.size()) {
      return BreedingStatus::ParentsMismatch;
    }
  }
  return BreedingStatus::Ready;
}

bool Simulation::RunExperiment(int count) {
  if (Breedability() != BreedingStatus::Ready) return false;
  offspring.clear();
  if (count <= 0) return true;
  offspring.reserve(static_cast<std::size_t>(count));

  Breeder breeder(*parent1, *parent2);
  for (int i = 0; i < count; ++i) breeder.Next(offspring.emplace_back());
  breeder.LeaveFlags();
  return true;
}

// Both presentations tally the current offspring afresh and change nothing in the Simulation.
void Simulation::ShowResults(LineSink& resultsList) const {
  ListResults(TallyResults(geneTable, offspring), resultsList);
}

bool Simulation::WriteResults(const std::string& fileName) const {
  return WriteReport(TallyResults(geneTable, offspring), fileName, DataFileReader::Instance().fileName);
}

}  // namespace tolvane
