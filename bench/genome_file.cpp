// genome_file GENES CHROMOSOMES: prints the generated data file the benchmarks load for that
// genome, for the whole-process comparisons.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "generated_files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: genome_file GENES CHROMOSOMES\n");
    return 2;
  }
  try {
    std::cout << tolvane::bench::GenomeText(std::atoi(argv[1]), std::atoi(argv[2]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "genome_file: %s\n", error.what());
    return 2;
  }
  return std::cout.flush() ? 0 : 1;
}
