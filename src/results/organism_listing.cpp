#include "results/organism_listing.h"

#include "results/display_text.h"
#include "results/line_format.h"
#include "results/line_sink.h"

#include <utility>

namespace tolvane {

namespace {

void Fill(LineSink& sink, const std::vector<std::string>& lines) {
  sink.Clear();
  for (const std::string& line : lines) sink.Append(line);
}

ComposedLine Shown() { return ComposedLine(ComposedLine::Form::kShown); }

}  // namespace

std::vector<std::string> GeneListingLines(const Organism& parent) {
  std::vector<std::string> lines;
  int number = 0;
  for (const Chromosome& chromosome : parent.chromosomes) {
    lines.push_back(Shown().Text("Chromosome ").Number(++number).Line());
    for (const Gene& gene : chromosome.genes) {
      const GeneDefinition& definition = *gene.definition;
      lines.push_back(Shown().Text("    Trait Name: ").Value(definition.traitName).Line());
      lines.push_back(Shown()
                          .Text("        Dominant Name: ")
                          .Value(definition.dominantName)
                          .Text(" (")
                          .Symbol(definition.dominantSymbol)
                          .Text(")")
                          .Line());
      lines.push_back(Shown()
                          .Text("        Recessive Name: ")
                          .Value(definition.recessiveName)
                          .Text(" (")
                          .Symbol(definition.recessiveSymbol)
                          .Text(")")
                          .Line());
      lines.push_back(Shown()
                          .Text("        Chance of crossover: ")
                          .Text(FixedTwoDecimals(definition.crossoverChance))
                          .Line());
    }
  }
  return lines;
}

std::string GenotypeLine(const Gene& gene) {
  const GeneDefinition& definition = *gene.definition;
  char first = gene.strand1Allele;
  char second = gene.strand2Allele;
  if (gene.crossover) std::swap(first, second);

  const char* kind = nullptr;
  const std::string* name = nullptr;
  if (first == second) {
    const bool dominant = IsUpperLetter(first);
    kind = dominant ? " - Homozygous Dominant - " : " - Homozygous Recessive - ";
    name = dominant ? &definition.dominantName : &definition.recessiveName;
  } else {
    if (!IsUpperLetter(first)) std::swap(first, second);
    kind = " - Heterozygous Dominant - ";
    name = &definition.dominantName;
  }
  return Shown()
      .Symbol(first)
      .Symbol(second)
      .Text(kind)
      .Value(definition.traitName)
      .Text(" = ")
      .Value(*name)
      .Line();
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
