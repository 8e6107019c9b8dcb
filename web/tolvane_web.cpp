// The page's way into the engine: each function does what one of the window's handlers asks of the
// engine and hands back what the window would show, as UTF-8 text. The page holds no rule of its own;
// every line it shows comes from here. The data file arrives as its bytes (a Uint8Array); the report
// is written into the module's own file system, from where the page hands it to the browser.
#include <emscripten/bind.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/data_file_reader.h"
#include "data/data_snapshot.h"
#include "genetics/simulation.h"
#include "results/display_text.h"
#include "results/line_sink.h"
#include "results/organism_listing.h"

namespace tolvane::web {
namespace {

using Lines = std::vector<std::string>;

// A list box line as the window shows it.
std::string Shown(const std::string& bytes) { return DisplayUtf8(UpToNul(bytes)); }

Lines Shown(const Lines& lines) {
  Lines shown;
  shown.reserve(lines.size());
  for (const std::string& line : lines) shown.push_back(Shown(line));
  return shown;
}

// A parent the data file did not give lists as one without chromosomes.
const Organism& Listed(const std::unique_ptr<Organism>& parent) {
  static const Organism kNoParent;
  return parent ? *parent : kNoParent;
}

// What a successful load shows: the organism's three boxes and the three listings.
struct LoadedExperiment {
  std::string scientificName;
  std::string commonName;
  int chromosomeCount = 0;
  Lines geneLines;
  Lines parent1Lines;
  Lines parent2Lines;
};

void FillScientificName(DataFileReader& reader) {
  reader.scientificName = reader.genus + " " + reader.species;
}

// Loads the chosen file's bytes, as Initialize Simulation loads a file; `fileName` only names them.
// False, the experiment left as it was, for more bytes than the reader takes from a file: such a file
// does not open.
bool Load(const std::string& fileName, std::string bytes, const unsigned* seed) {
  if (bytes.size() > kMaxDataFileSize) return false;
  DataFileReader& reader = DataFileReader::Instance();
  if (!reader.ReadOrganismInfo(fileName, std::move(bytes))) return false;
  Simulation& simulation = Simulation::Instance();
  if (seed) {
    simulation.Initialize(*seed);
  } else {
    simulation.Initialize();
  }
  FillScientificName(reader);
  return true;
}

bool InitializeSimulation(const std::string& fileName, std::string bytes) {
  return Load(fileName, std::move(bytes), nullptr);
}

// The same load with the generator seeded, so that the next experiment repeats exactly.
bool InitializeSimulationSeeded(const std::string& fileName, std::string bytes, unsigned seed) {
  return Load(fileName, std::move(bytes), &seed);
}

LoadedExperiment Loaded() {
  const DataFileReader& reader = DataFileReader::Instance();
  const Simulation& simulation = Simulation::Instance();
  LoadedExperiment loaded;
  loaded.scientificName = Shown(reader.scientificName);
  loaded.commonName = Shown(reader.commonName);
  loaded.chromosomeCount = reader.numChromosomes;
  loaded.geneLines = Shown(GeneListingLines(Listed(simulation.parent1)));
  loaded.parent1Lines = Shown(GenotypeListingLines(Listed(simulation.parent1)));
  loaded.parent2Lines = Shown(GenotypeListingLines(Listed(simulation.parent2)));
  return loaded;
}

// The number of offspring an entry asks for, read as the window reads it.
int OffspringCount(const std::string& typed) { return LeadingInteger(typed); }

BreedingStatus Breedability() { return Simulation::Instance().Breedability(); }

bool RunExperiment(int count) { return Simulation::Instance().RunExperiment(count); }

Lines ResultLines() {
  LineList results;
  Simulation::Instance().ShowResults(results);
  return Shown(results.lines);
}

bool WriteReport(const std::string& fileName) { return Simulation::Instance().WriteResults(fileName); }

unsigned Seed() { return Simulation::Instance().seed; }

// The largest data file that opens, so that the page need not read a larger one at all.
double LargestDataFile() { return static_cast<double>(kMaxDataFileSize); }

}  // namespace
}  // namespace tolvane::web

// Emscripten starts with a umask of 0777: without this every file the module writes has mode 000 and
// cannot be read back or replaced.
int main() {
  ::umask(022);
  return 0;
}

EMSCRIPTEN_BINDINGS(tolvane) {
  using namespace emscripten;
  using namespace tolvane::web;
  register_vector<std::string>("Lines");
  enum_<tolvane::BreedingStatus>("BreedingStatus")
      .value("Ready", tolvane::BreedingStatus::Ready)
      .value("NotLoaded", tolvane::BreedingStatus::NotLoaded)
      .value("ParentsMismatch", tolvane::BreedingStatus::ParentsMismatch);
  value_object<LoadedExperiment>("LoadedExperiment")
      .field("scientificName", &LoadedExperiment::scientificName)
      .field("commonName", &LoadedExperiment::commonName)
      .field("chromosomeCount", &LoadedExperiment::chromosomeCount)
      .field("geneLines", &LoadedExperiment::geneLines)
      .field("parent1Lines", &LoadedExperiment::parent1Lines)
      .field("parent2Lines", &LoadedExperiment::parent2Lines);
  function("initializeSimulation", &InitializeSimulation);
  function("initializeSimulationSeeded", &InitializeSimulationSeeded);
  function("loaded", &Loaded);
  function("offspringCount", &OffspringCount);
  function("breedability", &Breedability);
  function("runExperiment", &RunExperiment);
  function("resultLines", &ResultLines);
  function("writeReport", &WriteReport);
  function("seed", &Seed);
  function("largestDataFile", &LargestDataFile);
}
