/*
 * Makes a parent's gametes as text, one draw at a time. For each offspring RollCrossovers first
 * marks every gene, then MakeGamete picks a strand per chromosome and builds its text from those
 * marks. All draws come from the one shared generator, so changing the order of calls changes the
 * offspring a seed gives.
 */
#include "genetics/records.h"

#include "genetics/generator.h"

namespace tolvane {

GeneDefinition::GeneDefinition(std::string_view traitName, std::string_view dominantName, char dominantSymbol,
                               std::string_view recessiveName, char recessiveSymbol, double crossoverChance)
    : traitName(FitField(traitName, kTraitNameWidth)),
      dominantName(FitField(dominantName, kAlleleNameWidth)),
      recessiveName(FitField(recessiveName, kAlleleNameWidth)),
      dominantSymbol(dominantSymbol),
      recessiveSymbol(recessiveSymbol),
      crossoverChance(crossoverChance) {}

int CrossoverThreshold(double chance) {
  // The first roll that does not cross over, by bisection over 0 to 10000.
  int low = 0;
  // Stands for "every roll crosses over" and is never tested itself: middle stays below high, so
  // at most 9999.
  int high = 10000;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (CrossesOver(chance, middle)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // A chance of 1.5 gives 151, since roll 150 still crosses over and 151 does not; a chance of 0
  // gives 1, a NaN 0.
  return low;
}

namespace {

// Lays out a gamete: each gene's allele from strand 1 (or 2), or from the other strand where it
// crosses over; a space between two alleles.
std::string TakeGamete(Chromosome& chromosome, bool fromStrand1) {
  std::string gamete;
  chromosome.crossoverOccurred = false;
  for (const Gene& gene : chromosome.genes) {
    if (!gamete.empty()) gamete.push_back(' ');
    // A crossover swaps this gene alone, not the rest of the strand: strands "A b" and "a B" with
    // the second gene crossing give "A B" from strand 1.
    gamete.push_back(GivesStrand1Allele(fromStrand1, gene.crossover) ? gene.strand1Allele
                                                                     : gene.strand2Allele);
    if (gene.crossover) chromosome.crossoverOccurred = true;
  }
  return gamete;
}

}  // namespace

std::string Chromosome::Strand1Gamete() { return TakeGamete(*this, true); }
std::string Chromosome::Strand2Gamete() { return TakeGamete(*this, false); }

std::size_t Organism::GeneCount() const {
  std::size_t count = 0;
  for (const Chromosome& chromosome : chromosomes) count += chromosome.genes.size();
  return count;
}

void Organism::RollCrossovers() {
  // Cleared once per offspring, as MakeGamete only ever raises it.
  crossoverOccurred = false;
  for (Chromosome& chromosome : chromosomes) {
    for (Gene& gene : chromosome.genes) {
      gene.crossover = CrossesOver(gene.definition->crossoverChance, Generator::Instance().Next());
    }
  }
}

std::optional<std::string> Organism::MakeGamete(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= chromosomes.size()) return std::nullopt;
  Chromosome& chromosome = chromosomes[static_cast<std::size_t>(index)];
  std::string gamete =
      TakesStrand1(Generator::Instance().Next()) ? chromosome.Strand1Gamete() : chromosome.Strand2Gamete();
  if (chromosome.crossoverOccurred) crossoverOccurred = true;
  return gamete;
}

std::optional<std::size_t> FirstChromosomeParent2Lacks(const Organism& parent1, const Organism& parent2) {
  const auto& chromosomes1 = parent1.chromosomes;
  const auto& chromosomes2 = parent2.chromosomes;
  for (std::size_t b = 0; b < chromosomes1.size(); ++b) {
    // The size test comes first and guards the index. Extra genes or chromosomes of parent 2 are
    // accepted: sizes 3, 2 against 3, 1, 4 return 1.
    if (b >= chromosomes2.size() || chromosomes2[b].genes.size() < chromosomes1[b].genes.size()) return b;
  }
  return std::nullopt;
}

}  // namespace tolvane
