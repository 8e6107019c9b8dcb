#include "experiment/hidden_view.h"

#include <algorithm>
#include <map>

namespace tolvane {

namespace {

// Where each gene of the table stands in the genome of `organism` (chromosomes in order); the table's
// size where the organism lacks it.
std::vector<std::size_t> GenomePositions(const GeneTable& geneTable, const Organism& organism) {
  std::vector<std::size_t> positions(geneTable.size(), geneTable.size());
  std::size_t k = 0;
  for (const Chromosome& chromosome : organism.chromosomes) {
    for (const Gene& gene : chromosome.genes) {
      for (std::size_t g = 0; g < geneTable.size(); ++g) {
        if (geneTable[g].get() == gene.definition) positions[g] = k;
      }
      ++k;
    }
  }
  return positions;
}

const Gene* FindGene(const Organism& organism, const GeneDefinition* definition) {
  for (const Chromosome& chromosome : organism.chromosomes) {
    for (const Gene& gene : chromosome.genes) {
      if (gene.definition == definition) return &gene;
    }
  }
  return nullptr;
}

void AppendPhenotype(std::string& text, const std::string& phenotype) {
  if (!text.empty()) text += ", ";
  text += phenotype;
}

// The phenotype of a genotype text whose gene g stands at genome position positions[g].
std::string PhenotypeAt(const GeneTable& geneTable, const std::vector<std::size_t>& positions,
                        const Offspring& child) {
  std::string text;
  for (std::size_t g = 0; g < geneTable.size(); ++g) {
    const std::size_t at = 3 * positions[g];
    const bool carried = at + 1 < child.genotype.size();
    AppendPhenotype(
        text, carried ? ShownPhenotype(*geneTable[g], child.genotype[at], child.genotype[at + 1]) : "?");
  }
  return text;
}

}  // namespace

const std::string& ShownPhenotype(const GeneDefinition& definition, char first, char second) {
  const bool dominant = first == definition.dominantSymbol || second == definition.dominantSymbol;
  return dominant ? definition.dominantName : definition.recessiveName;
}

std::string OrganismPhenotype(const GeneTable& geneTable, const Organism& organism) {
  std::string text;
  for (const auto& definition : geneTable) {
    const Gene* gene = FindGene(organism, definition.get());
    AppendPhenotype(text, gene ? ShownPhenotype(*definition, gene->strand1Allele, gene->strand2Allele) : "?");
  }
  return text;
}

std::string OffspringPhenotype(const GeneTable& geneTable, const Organism& parent1, const Offspring& child) {
  return PhenotypeAt(geneTable, GenomePositions(geneTable, parent1), child);
}

std::vector<PhenotypeCount> PhenotypeCounts(const GeneTable& geneTable, const Organism& parent1,
                                            const std::vector<Offspring>& offspring) {
  const std::vector<std::size_t> positions = GenomePositions(geneTable, parent1);
  std::map<std::string, int> counts;
  for (const Offspring& child : offspring) ++counts[PhenotypeAt(geneTable, positions, child)];
  std::vector<PhenotypeCount> sorted;
  sorted.reserve(counts.size());
  for (const auto& [phenotype, count] : counts) sorted.push_back({phenotype, count});
  return sorted;
}

std::vector<std::string> HiddenGeneListing(const GeneTable& geneTable) {
  std::vector<std::string> lines;
  for (const auto& definition : geneTable) {
    const auto [first, second] = std::minmax(definition->dominantName, definition->recessiveName);
    lines.push_back("    Trait Name: " + definition->traitName);
    lines.push_back("        Phenotypes: " + first + " or " + second);
  }
  return lines;
}

std::vector<std::string> HiddenParentListing(const GeneTable& geneTable, const Organism& parent) {
  std::vector<std::string> lines;
  for (const auto& definition : geneTable) {
    const Gene* gene = FindGene(parent, definition.get());
    if (gene == nullptr) continue;
    lines.push_back(definition->traitName + " = " +
                    ShownPhenotype(*definition, gene->strand1Allele, gene->strand2Allele));
  }
  return lines;
}

std::vector<std::string> HiddenResultLines(const std::vector<PhenotypeCount>& counts, std::size_t offspring) {
  std::vector<std::string> lines = {"Offspring: " + std::to_string(offspring)};
  for (const PhenotypeCount& count : counts)
    lines.push_back(std::to_string(count.count) + " " + count.phenotype);
  return lines;
}

std::string HiddenOffspringLine(const GeneTable& geneTable, const Organism& parent1, std::size_t number,
                                const Offspring& child) {
  return std::to_string(number) + ": " + OffspringPhenotype(geneTable, parent1, child);
}

}  // namespace tolvane
