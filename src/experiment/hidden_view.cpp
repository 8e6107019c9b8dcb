/*
 * Turns organisms, offspring genotype texts and notebook crosses into lines that name phenotypes
 * only. An organism's alleles are read by PairsOf and an offspring's text by PairsAt; both give
 * pairs indexed by table gene, which ShownNames masks together and Joined writes as one text.
 * Offspring texts carry no gene names, so they are read through GenomePositions of parent 1, whose
 * genome must have the layout the texts were written in. The counting functions work out those
 * positions once per run and then tally each child.
 */
#include "experiment/hidden_view.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "experiment/front_end_texts.h"
#include "experiment/simulation.h"
#include "genetics/inheritance.h"
#include "results/organism_listing.h"

namespace tolvane {

namespace {

// Where each gene of the table stands in the genome of `organism` (chromosomes in order); the table's
// size where the organism lacks it.
std::vector<std::size_t> GenomePositions(const GeneTable& geneTable, const Organism& organism) {
  // The table's size marks a gene not found. PairsAt then looks past the end of the text and
  // leaves the pair empty, which holds while the genome has no more genes than the table: with two
  // genes the mark is 2, so it would read from character 6 of a text that has ended by then.
  std::vector<std::size_t> positions(geneTable.size(), geneTable.size());
  std::size_t k = 0;
  for (const Chromosome& chromosome : organism.chromosomes) {
    for (const Gene& gene : chromosome.genes) {
      for (std::size_t g = 0; g < geneTable.size(); ++g) {
        // Genes are matched by address, so the organism's definitions must be the very objects
        // this table owns; an equal copy would not be found. `k` moves on for genes outside the
        // table too, or later positions would slip.
        if (geneTable[g].get() == gene.definition) positions[g] = k;
      }
      ++k;
    }
  }
  return positions;
}

// The result points into `organism` and lasts no longer than its gene lists stay unchanged; null
// when the gene is not carried.
const Gene* FindGene(const Organism& organism, const GeneDefinition* definition) {
  for (const Chromosome& chromosome : organism.chromosomes) {
    for (const Gene& gene : chromosome.genes) {
      if (gene.definition == definition) return &gene;
    }
  }
  return nullptr;
}

using GenePairs = std::vector<std::optional<std::pair<char, char>>>;  // per table gene; none: not carried

// The shown phenotype of each of the table's genes for its pair, after the masks among them; "?" for a
// gene not carried.
std::vector<std::string> ShownNames(const GeneTable& geneTable, const GenePairs& pairs) {
  // Only carried genes go to the masking, in two lists that must stay in step: entry i of
  // `carried` belongs to entry i of `genes`.
  std::vector<const GeneDefinition*> genes;
  std::vector<std::pair<char, char>> carried;
  for (std::size_t g = 0; g < geneTable.size(); ++g) {
    if (!pairs[g]) continue;
    genes.push_back(geneTable[g].get());
    carried.push_back(*pairs[g]);
  }
  const std::vector<std::string> shown = MaskedPhenotypes(genes, carried);
  std::vector<std::string> names;
  // `shown` has no entry for a gene not carried, so `next` advances only on carried ones. With
  // three genes and the middle one missing, the names are shown[0], "?", shown[1].
  for (std::size_t g = 0, next = 0; g < geneTable.size(); ++g)
    names.push_back(pairs[g] ? shown[next++] : "?");
  return names;
}

// The shown phenotypes joined by ", ", then the sex where there is one.
std::string Joined(const GeneTable& geneTable, const GenePairs& pairs, Sex sex) {
  std::string text;
  for (const std::string& name : ShownNames(geneTable, pairs)) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  if (sex != Sex::kUnspecified) text += ", " + std::string(SexName(sex));
  return text;
}

GenePairs PairsOf(const GeneTable& geneTable, const Organism& organism) {
  GenePairs pairs(geneTable.size());
  for (std::size_t g = 0; g < geneTable.size(); ++g) {
    if (const Gene* gene = FindGene(organism, geneTable[g].get()))
      pairs[g] = std::make_pair(gene->strand1Allele, gene->strand2Allele);
  }
  return pairs;
}

// The pairs of a genotype text whose gene g stands at genome position positions[g].
GenePairs PairsAt(const std::vector<std::size_t>& positions, OffspringView child) {
  GenePairs pairs(positions.size());
  for (std::size_t g = 0; g < positions.size(); ++g) {
    // Each gene takes three characters of the text, its two alleles and one that is skipped:
    // position 2 is read from characters 6 and 7.
    const std::size_t at = 3 * positions[g];
    // Both alleles must lie within the text, but the third character need not, so a last gene with
    // nothing after it is still read.
    if (at + 1 < child.genotype.size()) pairs[g] = std::make_pair(child.genotype[at], child.genotype[at + 1]);
  }
  return pairs;
}

// The phenotype of such a genotype text; a son holds a Y's allele at the genes of his X.
std::string PhenotypeAt(const GeneTable& geneTable, const std::vector<std::size_t>& positions, bool sexes,
                        OffspringView child) {
  const GenePairs pairs = PairsAt(positions, child);
  Sex sex = Sex::kUnspecified;
  // The whole text is searched for the Y's allele, not just the table's genes. `sexes` has to be
  // asked first, since without it every offspring of a sexless cross would be named female.
  if (sexes) sex = child.genotype.find(kYAllele) != std::string::npos ? Sex::kMale : Sex::kFemale;
  return Joined(geneTable, pairs, sex);
}

// Whether offspring of a cross with this parent 1 have a sex: the data file gave the parents' sexes.
bool HasSexes(const Organism& parent1) { return parent1.sex != Sex::kUnspecified; }

}  // namespace

std::string ShownPhenotype(const GeneDefinition& definition, char first, char second) {
  return PhenotypeName(definition, PhenotypeOfPair(definition, first, second));
}

std::string OrganismPhenotype(const GeneTable& geneTable, const Organism& organism) {
  return Joined(geneTable, PairsOf(geneTable, organism), organism.sex);
}

// Parent 1's positions are worked out anew on each call; for a whole run PhenotypeCounts does that
// once.
std::string OffspringPhenotype(const GeneTable& geneTable, const Organism& parent1, OffspringView child) {
  return PhenotypeAt(geneTable, GenomePositions(geneTable, parent1), HasSexes(parent1), child);
}

std::vector<PhenotypeCount> PhenotypeCounts(const GeneTable& geneTable, const Organism& parent1,
                                            const OffspringList& offspring) {
  const std::vector<std::size_t> positions = GenomePositions(geneTable, parent1);
  const bool sexes = HasSexes(parent1);
  // The map's key order is what sorts the result by text. A phenotype no offspring shows gets no
  // entry here, unlike in GenePhenotypeCounts.
  std::map<std::string, int> counts;
  for (OffspringView child : offspring) ++counts[PhenotypeAt(geneTable, positions, sexes, child)];
  std::vector<PhenotypeCount> sorted;
  sorted.reserve(counts.size());
  for (const auto& [phenotype, count] : counts) sorted.push_back({phenotype, count});
  return sorted;
}

std::vector<std::vector<PhenotypeCount>> GenePhenotypeCounts(const GeneTable& geneTable,
                                                             const Organism& parent1,
                                                             const OffspringList& offspring) {
  const std::vector<std::size_t> positions = GenomePositions(geneTable, parent1);
  std::vector<std::map<std::string, int>> counts(geneTable.size());
  for (std::size_t g = 0; g < geneTable.size(); ++g) {
    // Starting both allele names at 0 keeps them listed when unseen: three offspring all "Smooth"
    // give Smooth 3 and Wrinkled 0. Other names, such as a heterozygote's own or "?", appear only
    // once counted.
    counts[g][geneTable[g]->dominantName] = 0;
    counts[g][geneTable[g]->recessiveName] = 0;
  }
  for (OffspringView child : offspring) {
    // One gene can mask another, so a child's names are worked out for all genes together before
    // being spread over the per-gene tallies.
    const std::vector<std::string> names = ShownNames(geneTable, PairsAt(positions, child));
    for (std::size_t g = 0; g < geneTable.size(); ++g) ++counts[g][names[g]];
  }
  std::vector<std::vector<PhenotypeCount>> sorted(geneTable.size());
  for (std::size_t g = 0; g < geneTable.size(); ++g) {
    for (const auto& [phenotype, count] : counts[g]) sorted[g].push_back({phenotype, count});
  }
  return sorted;
}

std::vector<std::string> HiddenGeneListing(const GeneTable& geneTable) {
  std::vector<std::string> lines;
  for (const auto& definition : geneTable) {
    // Sorting keeps the order from telling which allele is dominant: dominant Yellow with
    // recessive Green reads "Green or Yellow". The two names are references into the definition,
    // not copies.
    const auto [first, second] = std::minmax(definition->dominantName, definition->recessiveName);
    lines.push_back("    Trait Name: " + definition->traitName);
    lines.push_back("        Phenotypes: " + first + " or " + second);
  }
  return lines;
}

std::vector<std::string> HiddenParentListing(const GeneTable& geneTable, const Organism& parent) {
  const GenePairs pairs = PairsOf(geneTable, parent);
  const std::vector<std::string> names = ShownNames(geneTable, pairs);
  std::vector<std::string> lines;
  for (std::size_t g = 0; g < geneTable.size(); ++g) {
    // A gene the parent lacks is left out, so "?" is not listed here, though OrganismPhenotype
    // would show it.
    if (pairs[g]) lines.push_back(geneTable[g]->traitName + " = " + names[g]);
  }
  // The sex is added only after at least one gene line, so a parent with no listed genes gives an
  // empty listing.
  if (parent.sex != Sex::kUnspecified && !lines.empty())
    lines.push_back("Sex = " + std::string(SexName(parent.sex)));
  return lines;
}

HiddenListings HiddenLoadListings(const Simulation& simulation) {
  const GeneTable& genes = simulation.geneTable;
  return {HiddenGeneListing(genes), HiddenParentListing(genes, ListedParent(simulation.parent1)),
          HiddenParentListing(genes, ListedParent(simulation.parent2))};
}

std::string PhenotypeCountLine(const PhenotypeCount& count) {
  return std::to_string(count.count) + " " + count.phenotype;
}

std::vector<std::string> HiddenResultLines(const std::vector<PhenotypeCount>& counts, std::size_t offspring) {
  // The total is the caller's figure and is not checked against the sum of `counts`.
  std::vector<std::string> lines = {"Offspring: " + std::to_string(offspring)};
  for (const PhenotypeCount& count : counts) lines.push_back(PhenotypeCountLine(count));
  return lines;
}

std::string ProblemHeading(const Problem& problem) { return problem.title + " (" + problem.student + ")"; }

std::vector<NotebookRow> NotebookRows(const std::vector<NotebookCross>& notebook) {
  std::vector<NotebookRow> rows;
  rows.reserve(notebook.size());
  for (const NotebookCross& cross : notebook) {
    NotebookRow& row = rows.emplace_back();
    // The row is already in `rows` here, so the size counts it and numbering starts at 1, as
    // Answer::cross does.
    row.number = std::to_string(rows.size());
    row.parent1 = cross.parent1;
    row.parent2 = cross.parent2;
    row.offspring = std::to_string(cross.offspring);
    row.seed = std::to_string(cross.seed);
    for (const PhenotypeCount& count : cross.counts) row.counts.push_back(PhenotypeCountLine(count));
  }
  return rows;
}

std::string NotebookCopyText(const std::vector<NotebookCross>& notebook) {
  if (notebook.empty()) return std::string(kEmptyNotebook) + "\n";
  std::string text;
  // The text is built from the same rows the Notebook shows, so a change in NotebookRows changes
  // the copy too.
  for (const NotebookRow& row : NotebookRows(notebook)) {
    text += "Cross " + row.number + ": " + row.parent1 + " x " + row.parent2 + ", " + row.offspring +
            " offspring, seed " + row.seed + "\n";
    for (const std::string& count : row.counts) text += "    " + count + "\n";
  }
  return text;
}

// `number` is written as given; the caller decides where counting starts.
std::string HiddenOffspringLine(const GeneTable& geneTable, const Organism& parent1, std::size_t number,
                                OffspringView child) {
  return std::to_string(number) + ": " + OffspringPhenotype(geneTable, parent1, child);
}

}  // namespace tolvane
