#include "results/organism_listing.h"

#include "results/display_text.h"
#include "results/line_format.h"
#include "results/line_sink.h"

#include <utility>

namespace tolvane {

namespace {

void AppendAsListBoxLine(std::vector<std::string>& lines, const std::string& line) {
  lines.emplace_back(UpToNul(line));
}

void Fill(LineSink& sink, const std::vector<std::string>& lines) {
  sink.Clear();
  for (const std::string& line : lines) sink.Append(line);
}

}  // namespace

std::vector<std::string> GeneListingLines(const Organism& parent) {
  std::vector<std::string> lines;
  int number = 0;
  for (const Chromosome& chromosome : parent.chromosomes) {
    AppendAsListBoxLine(lines, FormatLine("Chromosome %d", ++number));
    for (const Gene& gene : chromosome.genes) {
      const GeneDefinition& definition = *gene.definition;
      AppendAsListBoxLine(lines, FormatLine("    Trait Name: %s", definition.traitName.c_str()));
      AppendAsListBoxLine(lines, FormatLine("        Dominant Name: %s (%c)", definition.dominantName.c_str(),
                                            definition.dominantSymbol));
      AppendAsListBoxLine(lines, FormatLine("        Recessive Name: %s (%c)",
                                            definition.recessiveName.c_str(), definition.recessiveSymbol));
      AppendAsListBoxLine(lines, FormatLine("        Chance of crossover: %s",
                                            FixedTwoDecimals(definition.crossoverChance).c_str()));
    }
  }
  return lines;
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

std::vector<std::string> GenotypeListingLines(const Organism& parent) {
  std::vector<std::string> lines;
  for (const Chromosome& chromosome : parent.chromosomes) {
    for (const Gene& gene : chromosome.genes) lines.push_back(GenotypeLine(gene));
  }
  return lines;
}

void ListGenes(const Organism& parent, LineSink& geneList) { Fill(geneList, GeneListingLines(parent)); }

void ListGenotype(const Organism& parent, LineSink& parentList) {
  Fill(parentList, GenotypeListingLines(parent));
}

}  // namespace tolvane
