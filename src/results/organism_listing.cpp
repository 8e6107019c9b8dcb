/*
 * Turns an organism into two listings: its genes chromosome by chromosome, and its genotype with
 * one line per gene. Both start by emptying the sink and giving it an expected line count, then
 * append through ListingLines, which hands one buffer on from line to line. ComposeGenotypeLine
 * words a gene's pair for the listing and for GenotypeLine alike, so the two agree. What a gene's
 * modes add comes from separate functions, as extra lines under its definition or as an ending to
 * its genotype line.
 */
#include "results/organism_listing.h"

#include <string_view>
#include <utility>

#include "base/display_text.h"
#include "base/line_format.h"
#include "base/line_sink.h"
#include "genetics/inheritance.h"

namespace tolvane {

namespace {

// For text that is returned as a string rather than appended through ListingLines: each call
// starts a line of its own.
ComposedLine Shown() { return ComposedLine(ComposedLine::Form::kShown); }

// Composes a listing's lines one after another in one buffer and appends each to the sink as it is
// done, so that a listing of thousands of lines needs no memory of its own for each.
class ListingLines {
 public:
  explicit ListingLines(LineSink& sink) : sink_(sink) {}
  // A line to compose in the buffer.
  ComposedLine Line() { return ComposedLine(ComposedLine::Form::kShown, std::move(buffer_)); }
  // Appends the line composed, then `after` as it is.
  void Add(ComposedLine& line, std::string_view after = {}) {
    // Line() moved the buffer into the composed line, so this assignment gives the class its text
    // back. Finish one line with Add before asking for the next, or the next starts from a
    // moved-from buffer.
    buffer_ = line.Line();
    buffer_.append(after);
    sink_.Append(buffer_);
  }

 private:
  LineSink& sink_;
  std::string buffer_;
};

// The genotype line of GenotypeLine, composed in `line`.
ComposedLine& ComposeGenotypeLine(const Gene& gene, ComposedLine& line) {
  // The definition is dereferenced unchecked here and in the functions below, so each gene must
  // have one.
  const GeneDefinition& definition = *gene.definition;
  char first = gene.strand1Allele;
  char second = gene.strand2Allele;
  // For a pair such as A and a this swap does not show, because the upper-case letter is put first
  // below anyway. It shows when both letters are upper-case: A and B are written as BA.
  if (gene.crossover) std::swap(first, second);

  const char* kind = nullptr;
  const std::string* name = nullptr;
  if (first == second) {
    const bool dominant = IsUpperLetter(first);
    kind = dominant ? " - Homozygous Dominant - " : " - Homozygous Recessive - ";
    name = dominant ? &definition.dominantName : &definition.recessiveName;
  } else {
    // Strands a and A are written as Aa. Two different letters that are both not upper-case are
    // swapped as well, so a and b give ba.
    if (!IsUpperLetter(first)) std::swap(first, second);
    kind = " - Heterozygous Dominant - ";
    name = &definition.dominantName;
  }
  return line.Symbol(first).Symbol(second).Text(kind).Value(definition.traitName).Text(" = ").Value(*name);
}

}  // namespace

const Organism& ListedParent(const std::unique_ptr<Organism>& parent) {
  // Static, so that the reference returned stays valid after the call.
  static const Organism kNoParent;
  return parent ? *parent : kNoParent;
}

void ListGenes(const Organism& parent, LineSink& geneList) {
  geneList.Clear();
  // One header per chromosome and four lines per gene: 2 chromosomes with 7 genes give 2 + 28 =
  // 30. Mode lines come on top and are not counted.
  geneList.Expect(parent.chromosomes.size() + 4 * parent.GeneCount());
  ListingLines lines(geneList);
  int number = 0;
  for (const Chromosome& chromosome : parent.chromosomes) {
    ComposedLine header = lines.Line();
    header.Text("Chromosome ").Number(++number);
    if (chromosome.isX) header.Text(" (X)");
    lines.Add(header);
    for (const Gene& gene : chromosome.genes) {
      const GeneDefinition& definition = *gene.definition;
      lines.Add(lines.Line().Text("    Trait Name: ").Value(definition.traitName));
      lines.Add(lines.Line()
                    .Text("        Dominant Name: ")
                    .Value(definition.dominantName)
                    .Text(" (")
                    .Symbol(definition.dominantSymbol)
                    .Text(")"));
      lines.Add(lines.Line()
                    .Text("        Recessive Name: ")
                    .Value(definition.recessiveName)
                    .Text(" (")
                    .Symbol(definition.recessiveSymbol)
                    .Text(")"));
      lines.Add(lines.Line()
                    .Text("        Chance of crossover: ")
                    .Text(FormatFixed(definition.crossoverChance, 2)));
      // These lines are already complete, so they go straight to the sink. The order holds because
      // Add has appended the gene's four lines by now.
      for (const std::string& line : ModeListingLines(definition)) geneList.Append(line);
    }
  }
}

// Gives the pair's wording only, without the ending for modes that ListGenotype adds.
std::string GenotypeLine(const Gene& gene) {
  ComposedLine line = Shown();
  return ComposeGenotypeLine(gene, line).Line();
}

void ListGenotype(const Organism& parent, LineSink& parentList) {
  parentList.Clear();
  // The extra one is for the sex line, counted even when the parent has no sex.
  parentList.Expect(parent.GeneCount() + 1);
  ListingLines lines(parentList);
  for (const Chromosome& chromosome : parent.chromosomes) {
    for (const Gene& gene : chromosome.genes) {
      ComposedLine line = lines.Line();
      // The mode text is joined on after the line is composed, and is built in a line of its own,
      // so it does not disturb the shared buffer.
      lines.Add(ComposeGenotypeLine(gene, line), ModeGenotypeText(gene, chromosome));
    }
  }
  if (parent.sex != Sex::kUnspecified) {
    parentList.Append(parent.sex == Sex::kFemale ? "Sex: Female" : "Sex: Male");
  }
}

std::vector<std::string> ModeListingLines(const GeneDefinition& definition) {
  const GeneModes& modes = definition.modes;
  std::vector<std::string> lines;
  // The three tests are independent: a gene with several modes gets a line for each, in this
  // order.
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
  // Tested first, so that a gene on such a chromosome gets this text alone and never the
  // heterozygote's ending as well.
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
  // Empty text leaves the genotype line as it was composed.
  if (!heterozygous) return {};
  return Shown().Text(", shows ").Value(definition.modes.heterozygoteName).Line();
}

}  // namespace tolvane
