#include "genetics/records.h"

#include <cstdlib>

namespace tolvane {

std::string FitField(std::string_view text, std::size_t width) {
  const std::size_t room = width == 0 ? 0 : width - 1;
  return std::string(text.substr(0, room));
}

GeneDefinition::GeneDefinition(std::string_view traitName, std::string_view dominantName,
                               char dominantSymbol, std::string_view recessiveName,
                               char recessiveSymbol, double crossoverChance)
    : traitName(FitField(traitName, kTraitNameWidth)),
      dominantName(FitField(dominantName, kAlleleNameWidth)),
      recessiveName(FitField(recessiveName, kAlleleNameWidth)),
      dominantSymbol(dominantSymbol),
      recessiveSymbol(recessiveSymbol),
      crossoverChance(crossoverChance) {}

namespace {

// Lays out a gamete: each gene's allele from `ownStrand`, or from the other strand where it crosses
// over; a space between two alleles.
void TakeGamete(Chromosome& chromosome, bool fromStrand1, std::string& gamete) {
  gamete.clear();
  chromosome.crossoverOccurred = false;
  bool first = true;
  for (const Gene& gene : chromosome.genes) {
    if (!first) gamete.push_back(' ');
    first = false;
    const bool takeStrand1 = gene.crossover ? !fromStrand1 : fromStrand1;
    gamete.push_back(takeStrand1 ? gene.strand1Allele : gene.strand2Allele);
    if (gene.crossover) chromosome.crossoverOccurred = true;
  }
}

}  // namespace

void Chromosome::Strand1Gamete(std::string& gamete) { TakeGamete(*this, true, gamete); }
void Chromosome::Strand2Gamete(std::string& gamete) { TakeGamete(*this, false, gamete); }

std::string Chromosome::Strand1Gamete() {
  std::string gamete;
  Strand1Gamete(gamete);
  return gamete;
}

std::string Chromosome::Strand2Gamete() {
  std::string gamete;
  Strand2Gamete(gamete);
  return gamete;
}

void Organism::RollCrossovers() {
  crossoverOccurred = false;
  for (Chromosome& chromosome : chromosomes) {
    for (Gene& gene : chromosome.genes) {
      gene.crossover = CrossesOver(gene.definition->crossoverChance, std::rand());
    }
  }
}

bool Organism::MakeGamete(int index, std::string& gamete) {
  if (index < 0 || static_cast<std::size_t>(index) >= chromosomes.size()) return false;
  Chromosome& chromosome = chromosomes[static_cast<std::size_t>(index)];
  if (std::rand() % 2 == 0) {
    chromosome.Strand1Gamete(gamete);
  } else {
    chromosome.Strand2Gamete(gamete);
  }
  if (chromosome.crossoverOccurred) crossoverOccurred = true;
  return true;
}

std::optional<std::string> Organism::MakeGamete(int index) {
  std::string gamete;
  if (!MakeGamete(index, gamete)) return std::nullopt;
  return gamete;
}

}  // namespace tolvane
