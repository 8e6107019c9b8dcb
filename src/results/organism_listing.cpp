#include "results/organism_listing.h"

#include "results/display_text.h"
#include "results/line_format.h"
#include "results/line_sink.h"

namespace tolvane {

namespace {

void AppendAsListBoxLine(LineSink& sink, const std::string& line) { sink.Append(std::string(UpToNul(line))); }

}  // namespace

void ListGenes(const Organism& parent, LineSink& geneList) {
  geneList.Clear();
  int number = 0;
  for (const Chromosome& chromosome : parent.chromosomes) {
    AppendAsListBoxLine(geneList, FormatLine("Chromosome %d", ++number));
    for (const Gene& gene : chromosome.genes) {
      const GeneDefinition& definition = *gene.definition;
      AppendAsListBoxLine(geneList, FormatLine("    Trait Name: %s", definition.traitName.c_str()));
      AppendAsListBoxLine(geneList, FormatLine("        Dominant Name: %s (%c)",
                                               definition.dominantName.c_str(), definition.dominantSymbol));
      AppendAsListBoxLine(geneList, FormatLine("        Recessive Name: %s (%c)",
                                               definition.recessiveName.c_str(), definition.recessiveSymbol));
      AppendAsListBoxLine(geneList, FormatLine("        Chance of crossover: %s",
                                               FixedTwoDecimals(definition.crossoverChance).c_str()));
    }
  }
}

std::string GenotypeLine(const Gene& gene) {
  const GeneDefinition& definition = *gene.definition;
  char first = gene.strand1Allele;
  char second = gene.strand2Allele;
  if (gene.crossover) std::swap(first, second);

  std::string line;
  if (first == second) {
    const bool dominant = IsUpperLetter(first);
    line = FormatLine(
        dominant ? "%c%c - Homozygous Dominant - %s = %s" : "%c%c - Homozygous Recessive - %s = %s", first,
        second, definition.traitName.c_str(),
        (dominant ? definition.dominantName : definition.recessiveName).c_str());
  } else {
    if (!IsUpperLetter(first)) std::swap(first, second);
    line = FormatLine("%c%c - Heterozygous Dominant - %s = %s", first, second, definition.traitName.c_str(),
                      definition.dominantName.c_str());
  }
  return std::string(UpToNul(line));
}

void ListGenotype(const Organism& parent, LineSink& parentList) {
  parentList.Clear();
  for (const Chromosome& chromosome : parent.chromosomes) {
    for (const Gene& gene : chromosome.genes) parentList.Append(GenotypeLine(gene));
  }
}

}  // namespace tolvane
