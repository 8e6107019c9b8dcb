// The data files the benchmarks load: the example, and generated genomes of a given size.
#pragma once

#include <string>

namespace tolvane::bench {

// examples/garden_pea.txt.
std::string ExampleFile();

// A well-formed data file of `genes` genes spread as evenly as possible over `chromosomes` chromosome
// pairs (at most 16 genes each, the most a strand text holds), both parents heterozygous at every
// other gene, crossover chances from 0 to 45 percent. The first 42 genes have symbols of their own;
// beyond that the symbols repeat, which only the loading benchmarks use. Written once into a
// temporary folder, removed when the process ends; returns its path.
std::string GeneratedFile(int genes, int chromosomes);
// The text of that file.
std::string GenomeText(int genes, int chromosomes);

// The example followed by `records` gene records that never close: every one after the example's
// stays unread. Written once, like GeneratedFile.
std::string UnclosedRecordsFile(int records);

}  // namespace tolvane::bench
