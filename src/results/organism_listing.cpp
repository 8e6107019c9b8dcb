#include "results/organism_listing.h"

#include "base/display_text.h"
#include "base/line_format.h"
#include "base/line_sink.h"
#include "genetics/inheritance.h"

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
    ComposedLine header = Shown().Text("Chromosome ").Number(++number);
    if (chromosome.isX) header.Text(" (X)");
    geneList.Append(header.Line());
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
      for (const std::string& line : ModeListingLines(definition)) geneList.Append(line);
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
    for (const Gene& gene : chromosome.genes)
      parentList.Append(GenotypeLine(gene) + ModeGenotypeText(gene, chromosome));
  }
  if (parent.sex != Sex::kUnspecified) {
    parentList.Append(parent.sex == Sex::kFemale ? "Sex: Female" : "Sex: Male");
  }
}

std::vector<std::string> ModeListingLines(const GeneDefinition& definition) {
  const GeneModes& modes = definition.modes;
  std::vector<std::string> lines;
  if (modes.Intermediate())
    lines.push_back(Shown().Text("        Heterozygote: ").Value(modes.heterozygoteName).Line());
  if (modes.Lethal())
    lines.push_back(Shown().Text("        Lethal genotype: ").Value(modes.lethalGenotype).Line());
  if (modes.Masks()) {
    lines.push_back(Shown()
                        .Text(modes.masksWhenDominant ? "        When dominant, masks "
                                                      : "        When recessive, masks ")
                        .Value(modes.masksTrait)
                        .Text(" as ")
                        .Value(modes.maskedAs)
                        .Line());
  }
  return lines;
}

std::string ModeGenotypeText(const Gene& gene, const Chromosome& chromosome) {
  const GeneDefinition& definition = *gene.definition;
  if (chromosome.carriesY) {
    const PairPhenotype shown = PhenotypeOfPair(definition, gene.strand1Allele, gene.strand2Allele);
    return Shown()
        .Text(", hemizygous, shows ")
        .Value(PhenotypeName(definition, shown))
        .Text(" (his Y carries no allele)")
        .Line();
  }
  const bool heterozygous =
      gene.strand1Allele != gene.strand2Allele &&
      PhenotypeOfPair(definition, gene.strand1Allele, gene.strand2Allele) == PairPhenotype::kIntermediate;
  if (!heterozygous) return {};
  return Shown().Text(", shows ").Value(definition.modes.heterozygoteName).Line();
}

}  // namespace tolvane
