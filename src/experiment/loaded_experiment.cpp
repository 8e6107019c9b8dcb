#include "experiment/loaded_experiment.h"

#include "base/display_text.h"
#include "base/line_sink.h"
#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "results/organism_listing.h"

namespace tolvane {

namespace {

// The listings' lines are shown already (ComposedLine::Form::kShown): each value decoded, and a line
// ended at a NUL symbol.
template <class List>
LineBlock Listing(List list, const std::unique_ptr<Organism>& parent) {
  LineBlock lines;
  list(ListedParent(parent), lines);
  return lines;
}

}  // namespace

LoadedExperiment SummarizeLoad(const DataFileReader& reader, const Simulation& simulation) {
  LoadedExperiment loaded;
  loaded.scientificName = ShownScientificName(reader.genus, reader.species);
  loaded.commonName = ShownText(reader.commonName);
  loaded.chromosomeCount = reader.numChromosomes;
  loaded.geneListing = Listing(ListGenes, simulation.parent1);
  loaded.parent1Listing = Listing(ListGenotype, simulation.parent1);
  loaded.parent2Listing = Listing(ListGenotype, simulation.parent2);
  return loaded;
}

}  // namespace tolvane
