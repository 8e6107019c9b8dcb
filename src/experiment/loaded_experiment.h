// What every front end shows right after a load, before any breeding: the organism's names, its
// chromosome count and the three listings (the genes, each parent's genotype). Every text is as it is
// shown (ShownText of base/display_text.h): cut at its first NUL and in UTF-8.
#pragma once

#include <string>

#include "base/line_sink.h"

namespace tolvane {

class DataFileReader;
class Simulation;

struct LoadedExperiment {
  std::string scientificName;  // "GENUS SPECIES" (ShownScientificName)
  std::string commonName;
  int chromosomeCount = 0;   // as the data file gives it
  LineBlock geneListing;     // ListGenes of parent 1
  LineBlock parent1Listing;  // ListGenotype of each parent
  LineBlock parent2Listing;
};

// The loaded experiment of `reader` and `simulation`; a parent the simulation lacks lists no lines.
LoadedExperiment SummarizeLoad(const DataFileReader& reader, const Simulation& simulation);

}  // namespace tolvane
