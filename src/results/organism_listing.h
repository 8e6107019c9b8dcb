// The listings of a loaded experiment: the genes per chromosome and each parent's genotype lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "genetics/records.h"

namespace tolvane {

class LineSink;

// The organism a parent's listings list: a parent the data file did not give lists as one without
// chromosomes, that is as no lines.
const Organism& ListedParent(const std::unique_ptr<Organism>& parent);

// Emptied, then per chromosome of `parent` (numbered from 1) "Chromosome %d" (" (X)" after it for the
// X) and four lines per gene, then its ModeListingLines,
// from the gene's own definition:
//   "    Trait Name: %s"
//   "        Dominant Name: %s (%c)"
//   "        Recessive Name: %s (%c)"
//   "        Chance of crossover: %.2f"   (a decimal point whatever the process's locale)
void ListGenes(const Organism& parent, LineSink& geneList);

// Emptied, then one genotype line per gene of `parent`, in genome order; no chromosome headers. In a
// file that uses a mode, a line ends with ModeGenotypeText, and a parent with a sex ends with
// "Sex: Female" or "Sex: Male".
void ListGenotype(const Organism& parent, LineSink& parentList);

// The lines ListGenes adds after a gene's four for its modes: "        Heterozygote: Pink",
// "        Lethal genotype: YY", "        When recessive, masks Coat colour as Yellow"; none without.
std::vector<std::string> ModeListingLines(const GeneDefinition& definition);

// What a genotype line adds for a mode: ", hemizygous, shows White (his Y carries no allele)" at a male's
// X gene (the line before it reads his pair as a heterozygote's),
// ", shows Pink" for an intermediate heterozygote; empty otherwise.
std::string ModeGenotypeText(const Gene& gene, const Chromosome& chromosome);

// The gene's line for the shown pair (the strands swapped when the gene's crossover flag is set):
//   equal alleles, the first an upper-case letter: "%c%c - Homozygous Dominant - %s = %s"
//     with the pair, traitName, dominantName;
//   equal alleles otherwise:                       "%c%c - Homozygous Recessive - %s = %s"
//     with the pair, traitName, recessiveName;
//   different alleles:                             "%c%c - Heterozygous Dominant - %s = %s"
//     with the pair, the second first unless the first is an upper-case letter, traitName,
//     dominantName.
// Lines are never cut; each ends at a NUL character, as a list box's line does.
std::string GenotypeLine(const Gene& gene);

}  // namespace tolvane
