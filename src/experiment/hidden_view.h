// What a problem shows in place of what it hides: phenotypes wherever a genotype, an allele symbol, a
// crossover chance or a chromosome would stand. Every front end draws a loaded problem through these.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "authoring/problem.h"
#include "experiment/notebook.h"
#include "genetics/offspring_list.h"
#include "genetics/records.h"

namespace tolvane {

class Simulation;

// The phenotype an allele pair shows for a gene, by its mode (genetics/inheritance.h): the dominant
// allele's name, the heterozygote's own or the recessive allele's.
std::string ShownPhenotype(const GeneDefinition& definition, char first, char second);

// The phenotype of an organism: each gene of the table (in table order, which a problem never draws)
// as its phenotype after the masks among them, joined by ", ", then its sex where it has one: "Smooth,
// Green" or "Red, White eyes, male".
std::string OrganismPhenotype(const GeneTable& geneTable, const Organism& organism);
// The same for an offspring's genotype text, laid out after `parent1`'s genome.
std::string OffspringPhenotype(const GeneTable& geneTable, const Organism& parent1, OffspringView child);

// The offspring of a run as phenotype counts, ordered by their texts (an order that says nothing of
// dominance or linkage).
std::vector<PhenotypeCount> PhenotypeCounts(const GeneTable& geneTable, const Organism& parent1,
                                            const OffspringList& offspring);

// The same per gene of the table: each gene's shown phenotypes (after the masks among the genes), each
// with its count, ordered by their texts; the gene's two allele names always among them, counted or not.
std::vector<std::vector<PhenotypeCount>> GenePhenotypeCounts(const GeneTable& geneTable,
                                                             const Organism& parent1,
                                                             const OffspringList& offspring);

// What a problem shows for its chromosome count, which it hides.
inline constexpr const char* kHiddenChromosomeCount = "?";

// The gene listing of a problem: per gene "    Trait Name: %s" and "        Phenotypes: %s or %s", the
// two names in alphabetical order; no symbols, chances or chromosomes.
std::vector<std::string> HiddenGeneListing(const GeneTable& geneTable);
// A parent's listing: one "%s = %s" line per gene, trait and phenotype, in table order.
std::vector<std::string> HiddenParentListing(const GeneTable& geneTable, const Organism& parent);

// The three listings of a loaded problem, as every front end lists them: its genes and each parent's
// phenotypes (none for a parent the simulation lacks).
struct HiddenListings {
  std::vector<std::string> genes;
  std::vector<std::string> parent1;
  std::vector<std::string> parent2;
};
HiddenListings HiddenLoadListings(const Simulation& simulation);
// A phenotype count as a line: "56 Smooth, Green".
std::string PhenotypeCountLine(const PhenotypeCount& count);
// The results listing of a run: "Offspring: %d", then a PhenotypeCountLine per phenotype count.
std::vector<std::string> HiddenResultLines(const std::vector<PhenotypeCount>& counts, std::size_t offspring);
// The problem and whose it is, as the Notebook names it: "Pea seeds: two genes (Ada Lovelace)".
std::string ProblemHeading(const Problem& problem);
// A cross of the notebook as the Notebook shows it, each field a shown text: its number ("2"), where
// its parents come from ("tester", "cross 1 offspring 5"), its offspring count, its seed and its
// phenotype counts as PhenotypeCountLine gives them.
struct NotebookRow {
  std::string number;
  std::string parent1;
  std::string parent2;
  std::string offspring;
  std::string seed;
  std::vector<std::string> counts;
};
// The notebook's crosses in the order made.
std::vector<NotebookRow> NotebookRows(const std::vector<NotebookCross>& notebook);
// The notebook as Copy All puts it on the clipboard, a line a cross ("Cross 1: parent 1 x parent 2, 200
// offspring, seed 17") each followed by its counts on lines of their own after four spaces; or
// kEmptyNotebook's text on a line when there is no cross yet.
std::string NotebookCopyText(const std::vector<NotebookCross>& notebook);
// An offspring's line in a parent list: "12: Smooth, Green" (no crossover flag).
std::string HiddenOffspringLine(const GeneTable& geneTable, const Organism& parent1, std::size_t number,
                                OffspringView child);

}  // namespace tolvane
