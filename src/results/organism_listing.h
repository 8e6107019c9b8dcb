// The listings of a loaded experiment: the genes per chromosome and each parent's genotype lines.
#pragma once

#include <string>

#include "genetics/records.h"

namespace tolvane {

class LineSink;

// Emptied, then per chromosome of `parent` (numbered from 1) "Chromosome %d" and four lines per gene:
// trait name, dominant name and symbol, recessive name and symbol, chance of crossover ("%.2f").
void ListGenes(const Organism& parent, LineSink& geneList);

// Emptied, then one genotype line per gene of `parent`, in genome order.
void ListGenotype(const Organism& parent, LineSink& parentList);

// "%c%c - Homozygous Dominant - %s = %s" and its two siblings, for the gene's shown pair (the strands
// swapped when the gene's crossover flag is set), the upper-case allele first.
std::string GenotypeLine(const Gene& gene);

}  // namespace tolvane
