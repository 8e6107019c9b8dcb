#include "results/organism_listing.h"

#include "base/display_text.h"
#include "base/line_format.h"
#include "base/line_sink.h"

namespace tolvane {

namespace {

ComposedLine Shown() { return ComposedLine(ComposedLine::Form::kShown); }

}  // namespace

const Organism& ListedParent(const std::unique_ptr<Organism>& parent) {
  static const Organism kNoParent;
  return parent ? *parent : kNoParent;
}

void ListGenes(const Organism& parent, LineSink& geneList) {
  geneList.Clear();
  int number = 0;
  for (const Chromosome& chromosome : parent.chromosomes) {
    geneList.Append(Shown().Text("Chromosome ").Number(++number).Line());
    for (const Gene& gene : chromosome.genes) {
      const GeneDefinition& definition = *gene.definition;
      geneList.Append(Shown().Text("    Trait Name: ").Value(definition.traitName).Line());
      geneList.Append(Shown()
                          .Text("        Dominant Name: ")
                          .Value(definition.dominantName)
                          .Text(" (")
                          .Symbol(definition.dominantSymbol)
                          .Text(")")
                          .Line());
      geneList.Append(Shown()
                          .Text("        Recessive Name: ")
                          .Value(definition.recessiveName)
                          .Text(" (")
                          .Symbol(definition.recessiveSymbol)
                          .Text(")")
                          .Line());
      geneList.Append(Shown()
                          .Text("        Chance of crossover: ")
                          .Text(FormatFixed(definition.crossoverChance, 2))
                          .Line());
    }
  }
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

void ListGenotype(const Organism& parent, LineSink& parentList) {
  parentList.Clear();
  for (const Chromosome& chromosome : parent.chromosomes) {
    for (const Gene& gene : chromosome.genes) parentList.Append(GenotypeLine(gene));
  }
}

}  // namespace tolvane
