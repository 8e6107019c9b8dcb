/*
 * Takes one input through loading, checking, breeding, writing a next cross, results, report and
 * command line output, and returns a text for each broken promise, so an empty list means that
 * none was seen broken. The load and the breeding are done twice with one seed, and the two
 * outcomes must agree. Steps work on the process-wide reader and simulation, so their order
 * matters: the next cross needs the strands kept by the second breeding, and the report is
 * compared with text built while the results are checked. Most failures are recorded and the run
 * goes on; it ends early only when the data file cannot be written or opened.
 */
#include "whole_road.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "authoring/data_file_check.h"
#include "base/line_sink.h"
#include "cli/experiment_summary.h"
#include "cli/json_output.h"
#include "cli/text_output.h"
#include "data/data_file_reader.h"
#include "data/data_tags.h"
#include "experiment/next_cross.h"
#include "experiment/simulation.h"
#include "genetics/factories.h"
#include "results/expected_counts.h"
#include "results/mode_statistics.h"
#include "results/organism_listing.h"
#include "results/result_lines.h"
#include "results/tally.h"

namespace tolvane::fuzzing {

namespace {

// What a load leaves behind, in a form two loads can be compared by.
struct LoadedState {
  int numGenes = 0;
  int numChromosomes = 0;
  int nextGene = 0;
  int nextParent1Chromosome = 0;
  int nextParent2Chromosome = 0;
  std::string genus;
  std::string species;
  std::string commonName;
  std::vector<std::string> geneTable;  // every field of each definition
  std::vector<std::string> parents;    // per chromosome: its genes' table entries and alleles

  // Compares member by member, so a field added here takes part by itself, but it only tells loads
  // apart once Snapshot fills it.
  bool operator==(const LoadedState&) const = default;
};

// The symbols go through int so that they are written as numbers: an 'A' appears as 65, and an
// unprintable symbol still gives readable text.
std::string Describe(const GeneDefinition& definition) {
  std::ostringstream text;
  text << definition.traitName << '|' << definition.dominantName << '|' << definition.recessiveName << '|'
       << static_cast<int>(definition.dominantSymbol) << '|' << static_cast<int>(definition.recessiveSymbol)
       << '|' << definition.crossoverChance;
  return text.str();
}

// Finds the entry by address, not by content, so two entries with equal fields stay distinct. The
// index is what can be compared between loads, since the addresses themselves may differ each
// time.
std::size_t TableIndex(const Simulation& simulation, const GeneDefinition* definition) {
  for (std::size_t i = 0; i < simulation.geneTable.size(); ++i) {
    if (simulation.geneTable[i].get() == definition) return i;
  }
  return simulation.geneTable.size();  // refers to no entry: broken in itself
}

// Appends to `lines`, so both parents can share one vector, the "parent" line marking where each
// begins. A gene that refers to entry 2 with alleles 1 and 0 is written "2:1,0 ". A chromosome
// without genes still adds an empty line, so a lost chromosome shows in the comparison.
void DescribeParent(const Simulation& simulation, const Organism* parent, std::vector<std::string>& lines) {
  if (parent == nullptr) {
    lines.emplace_back("none");
    return;
  }
  lines.push_back("parent " + parent->name);
  for (const Chromosome& chromosome : parent->chromosomes) {
    std::ostringstream text;
    for (const Gene& gene : chromosome.genes) {
      text << TableIndex(simulation, gene.definition) << ':' << static_cast<int>(gene.strand1Allele) << ','
           << static_cast<int>(gene.strand2Allele) << ' ';
    }
    lines.push_back(text.str());
  }
}

// Builds everything as text and numbers of its own, with no pointers into the simulation, so the
// result stays usable after the next load replaces the gene table and parents.
LoadedState Snapshot(const DataFileReader& reader, const Simulation& simulation) {
  LoadedState state;
  state.numGenes = reader.numGenes;
  state.numChromosomes = reader.numChromosomes;
  state.nextGene = reader.nextGene;
  state.nextParent1Chromosome = reader.nextParent1Chromosome;
  state.nextParent2Chromosome = reader.nextParent2Chromosome;
  state.genus = reader.genus;
  state.species = reader.species;
  state.commonName = reader.commonName;
  for (const auto& definition : simulation.geneTable) state.geneTable.push_back(Describe(*definition));
  DescribeParent(simulation, simulation.parent1.get(), state.parents);
  DescribeParent(simulation, simulation.parent2.get(), state.parents);
  return state;
}

// Serves one run: broken_ is never cleared, so a second Run on the same object would report the
// first one's failures again.
class Road {
 public:
  explicit Road(const RoadFiles& files) : files_(files) {}

  std::vector<std::string> Run(std::string_view bytes) {
    if (!WriteDataFile(bytes)) {
      broken_.push_back("cannot write the data file " + files_.dataFile);
      return broken_;
    }
    if (!Load()) return broken_;
    // Taken before any check runs, as this is the reference both for the check of the data file
    // and for the second load.
    const LoadedState first = Snapshot(reader_, simulation_);
    CheckDataFileCheck(first);
    CheckParentListings();
    const OffspringList firstBreeding = Breed();

    // Loading again also puts the seed back, which the comparison of the two breedings rests on.
    if (!Load()) return broken_;
    if (!(Snapshot(reader_, simulation_) == first)) {
      broken_.emplace_back("a second load of the same file gives another experiment");
    }
    // The second run keeps the offspring's strands, as a next cross needs them: the offspring stay
    // the same.
    simulation_.keepPhases = true;
    const OffspringList secondBreeding = Breed();
    // Switched off again because the simulation outlives this run, and the first breeding of the
    // next input has to start without it. The strands already kept are still read by
    // CheckNextCross.
    simulation_.keepPhases = false;
    if (!SameOffspring(firstBreeding, secondBreeding)) {
      broken_.emplace_back("the same seed after a second load breeds other offspring");
    }
    CheckNextCross();

    // Must come before CheckReport, which compares the file with the expectedReport_ filled here.
    CheckResults();
    CheckReport();
    CheckCommandLine();
    return broken_;
  }

 private:
  // Binary mode keeps the input's bytes as they are on every platform, and truncation drops what a
  // longer earlier input left. The stream is closed before its state is tested, so that a write
  // that fails only on flushing is noticed too.
  bool WriteDataFile(std::string_view bytes) const {
    std::ofstream out(files_.dataFile, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
  }

  // False means that the file did not open and the run has to stop. A wrong seed is only recorded,
  // since the later checks can still run on what was loaded.
  bool Load() {
    if (!reader_.ReadOrganismInfo(files_.dataFile)) {
      broken_.emplace_back("the data file does not open");
      return false;
    }
    simulation_.Initialize(kRoadSeed);
    if (simulation_.seed != kRoadSeed) broken_.emplace_back("Initialize(seed) keeps another seed");
    return true;
  }

  // The check loads the same bytes on a reader of its own: what the process loaded stays as it was, and
  // the check finds the parents unbreedable exactly when the simulation does.
  void CheckDataFileCheck(const LoadedState& loaded) {
    const std::vector<Finding> findings = CheckDataFile(reader_.snapshot);
    if (!(Snapshot(reader_, simulation_) == loaded))
      broken_.emplace_back("the data file check changes the load");
    bool mismatch = false;
    for (const Finding& finding : findings) {
      if (finding.code == "parents-mismatch") mismatch = true;
      if (finding.line < 0 || finding.message.empty() || finding.message.find('\n') != std::string::npos ||
          !IsUtf8(finding.message)) {
        broken_.emplace_back("a finding has no line number or is not one line of UTF-8");
      }
    }
    const bool breedable = simulation_.Breedability() == BreedingStatus::Ready;
    // The two flags are opposites when all is well, so equal values are the failure: a mismatch
    // reported for breedable parents, or none reported for parents that cannot be bred.
    if (mismatch == breedable) broken_.emplace_back("the check and the simulation differ on breedability");
  }

  void CheckParentListings() {
    for (const Organism* parent : {simulation_.parent1.get(), simulation_.parent2.get()}) {
      if (parent == nullptr) {
        broken_.emplace_back("a load leaves a parent missing");
        continue;
      }
      std::size_t expectedGeneLines = 0;
      for (const Chromosome& chromosome : parent->chromosomes) {
        if (chromosome.genes.empty()) broken_.emplace_back("a parent holds a chromosome without genes");
        // One line for the chromosome and four for each gene, plus the lines of the gene's modes
        // added below. A chromosome of 3 genes without mode lines gives 1 + 4 * 3 = 13.
        expectedGeneLines += 1 + 4 * chromosome.genes.size();
        for (const Gene& gene : chromosome.genes)
          expectedGeneLines += ModeListingLines(*gene.definition).size();
      }
      LineList genes;
      // The listing has to replace what the list held. If it appended instead, this line would
      // remain and the count below would be one too high.
      genes.Append("left from before");
      ListGenes(*parent, genes);
      if (genes.lines.size() != expectedGeneLines) {
        broken_.emplace_back("the gene listing has the wrong number of lines");
      }
      CheckListBoxLines(genes);
      LineList genotype;
      genotype.Append("left from before");
      ListGenotype(*parent, genotype);
      // One line per gene and one more for the sex when it is specified: 5 genes give 6 lines with
      // a sex and 5 without.
      if (genotype.lines.size() != parent->GeneCount() + (parent->sex == Sex::kUnspecified ? 0 : 1)) {
        broken_.emplace_back("the genotype listing has the wrong number of lines");
      }
      CheckListBoxLines(genotype);
    }
  }

  // Breeds kRoadOffspring when the parents can be bred; otherwise checks that breeding is refused and
  // changes nothing.
  OffspringList Breed() {
    if (simulation_.Breedability() != BreedingStatus::Ready) {
      if (simulation_.RunExperiment(kRoadOffspring)) {
        broken_.emplace_back("RunExperiment breeds parents that cannot be bred");
      }
      if (!simulation_.offspring.empty()) broken_.emplace_back("a refused run leaves offspring");
      // An empty list for a refused run lets the two breedings of unbreedable parents compare as
      // equal.
      return {};
    }
    if (!simulation_.RunExperiment(kRoadOffspring)) {
      broken_.emplace_back("RunExperiment refuses parents that can be bred");
    }
    // Every zygote bred is a survivor counted or one dead of a lethal genotype.
    if (simulation_.zygotes != kRoadOffspring ||
        simulation_.offspring.size() > static_cast<std::size_t>(kRoadOffspring)) {
      broken_.emplace_back("RunExperiment breeds the wrong number of offspring");
    }
    // Three characters per gene of parent 1, less the separator after the last.
    const std::size_t genes = simulation_.parent1->GeneCount();
    // For 4 genes this is 3 * 4 - 1 = 11. Zero genes need their own case, because the unsigned
    // subtraction would wrap to a huge number and no text would ever be too long.
    const std::size_t longest = genes == 0 ? 0 : 3 * genes - 1;
    for (const OffspringView child : simulation_.offspring) {
      if (child.genotype.size() > longest) broken_.emplace_back("a genotype text is too long");
      if (child.genotype.find('\0') != std::string::npos) {
        broken_.emplace_back("a genotype text holds a NUL");
      }
    }
    // Returned by value, as the caller holds the first breeding's offspring while the second run
    // refills the simulation.
    return simulation_.offspring;
  }

  // The next cross of two offspring (or, without offspring, of the parents) is either refused with a
  // reason or written so that a reader, factories and gene table of their own give back the same
  // header, gene table and parents; the process's load stays as it was.
  void CheckNextCross() {
    const LoadedState loaded = Snapshot(reader_, simulation_);
    // False after a refused run, and also when a run was made but no zygote survived.
    const bool bred = !simulation_.offspring.empty();
    if (bred && simulation_.phases.size() != simulation_.offspring.size()) {
      broken_.emplace_back("a run that keeps strands keeps them for some offspring only");
      return;
    }
    // Offspring 1 is crossed with offspring 2, or with itself when it is the only one. Without
    // offspring, parent 1 is paired with the tester choice instead.
    const ParentChoice first = bred ? ParentChoice{ParentChoice::Kind::kOffspring, 1}
                                    : ParentChoice{ParentChoice::Kind::kParent1, 0};
    const ParentChoice second =
        bred ? ParentChoice{ParentChoice::Kind::kOffspring, simulation_.offspring.size() > 1 ? 2u : 1u}
             : ParentChoice{ParentChoice::Kind::kTester, 0};
    // Made separately from the file, so that what is read back can be compared with the parents as
    // they were chosen.
    const Outcome<NextCross> chosen = ChooseParents(simulation_, first, second);
    if (!chosen) {
      broken_.emplace_back("the parents of the next cross cannot be chosen");
      return;
    }
    // Derived from the data file's name, so it lies in the same folder and can never be the data
    // file itself. That is why kSameAsDataFile counts as a failure below.
    const std::string crossFile = files_.dataFile + ".cross";
    const DataFileWriteOutcome outcome = WriteNextCross(simulation_, reader_, first, second, crossFile);
    if (!(Snapshot(reader_, simulation_) == loaded))
      broken_.emplace_back("writing the next cross changes the load");
    switch (outcome.result) {
      case DataFileWriteResult::kRefused:
        // A refusal is a valid end of this check as long as it names at least one problem; there
        // is then no file to read back.
        if (outcome.problems.empty()) broken_.emplace_back("the next cross is refused without a reason");
        return;
      case DataFileWriteResult::kSameAsDataFile:
      case DataFileWriteResult::kUnwritable:
        broken_.emplace_back("the next cross's data file cannot be written");
        return;
      case DataFileWriteResult::kWritten:
        break;
    }
    // A separate reader, because reading into reader_ would replace the load that the checks after
    // this one still use.
    DataFileReader reader;
    if (!reader.ReadOrganismInfo(crossFile)) {
      broken_.emplace_back("the next cross's data file does not open");
      return;
    }
    const LoadedOrganisms back = LoadOrganisms(reader);
    // The names must match the loaded file's, but the chromosome count is held against the chosen
    // parent, whose chromosomes are the ones written.
    if (reader.genus != reader_.genus || reader.species != reader_.species ||
        reader.commonName != reader_.commonName ||
        reader.numChromosomes != static_cast<int>(chosen->parent1->chromosomes.size())) {
      broken_.emplace_back("the next cross's data file reads back another header");
    }
    std::vector<std::string> table;
    for (const auto& definition : back.geneTable) table.push_back(Describe(*definition));
    if (table != loaded.geneTable)
      broken_.emplace_back("the next cross's data file reads back another gene table");
    for (const auto& [written, read] : {std::pair{chosen->parent1.get(), back.parent1.get()},
                                        std::pair{chosen->parent2.get(), back.parent2.get()}}) {
      // Each side is described against its own gene table, since a definition read back has
      // another address than the one it was written from.
      if (read == nullptr || Alleles(*written, simulation_.geneTable) != Alleles(*read, back.geneTable)) {
        broken_.emplace_back("the next cross's data file reads back other parents");
      }
    }
  }

  // A parent's chromosomes as table indexes and alleles, comparable across gene tables.
  static std::string Alleles(const Organism& parent, const GeneTable& table) {
    std::ostringstream text;
    for (const Chromosome& chromosome : parent.chromosomes) {
      for (const Gene& gene : chromosome.genes) {
        std::size_t index = 0;
        while (index < table.size() && table[index].get() != gene.definition) ++index;
        text << index << ':' << static_cast<int>(gene.strand1Allele) << ','
             << static_cast<int>(gene.strand2Allele) << ' ';
      }
      text << '|';
    }
    return text.str();
  }

  // A list box line ends at a NUL: a listing hands over none, and its lines are already shown (UTF-8).
  void CheckListBoxLines(const LineList& list) {
    // Stops at the first bad line, so a listing adds one failure at most here, however many of its
    // lines are bad.
    for (const std::string& line : list.lines) {
      if (line.find('\0') != std::string::npos) {
        broken_.emplace_back("a listing line holds a NUL");
        return;
      }
      if (!IsUtf8(line)) {
        broken_.emplace_back("a listing line is not UTF-8");
        return;
      }
    }
  }

  // What a terminal would obey: C0 controls but tab and line end, DEL, and the C1 controls in UTF-8.
  static bool HoldsTerminalControls(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Plain char may be signed, and then every byte from 0x80 up would be negative and pass for
      // a C0 control, so ordinary UTF-8 letters would be reported.
      const auto code = static_cast<unsigned char>(text[i]);
      if ((code < 0x20 && code != '\t' && code != '\n') || code == 0x7F) return true;
      // U+0080 to U+009F are encoded as C2 followed by 80 to 9F, and the mask keeps just that
      // range: 9B & E0 is 80 and is caught, while A0 & E0 is A0, so the no-break space C2 A0
      // passes.
      if (code == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) {
        return true;
      }
    }
    return false;
  }

  // Order counts: offspring i of one run is compared with offspring i of the other, in its
  // genotype text and its crossover mark.
  static bool SameOffspring(const OffspringList& a, const OffspringList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].genotype != b[i].genotype || a[i].crossover != b[i].crossover) return false;
    }
    return true;
  }

  void CheckResults() {
    const Tally tally = TallyResults(simulation_.geneTable, simulation_.offspring);
    const int bred = static_cast<int>(simulation_.offspring.size());
    if (tally.positions.size() != simulation_.geneTable.size()) {
      broken_.emplace_back("the tally has the wrong number of gene positions");
    }
    for (const PositionTally& position : tally.positions) {
      if (position.naming == nullptr) broken_.emplace_back("a gene position has no naming definition");
      for (const int count :
           {position.homozygousDominant, position.heterozygous, position.homozygousRecessive}) {
        // Each count is held against the number of survivors on its own; the sum of the three is
        // not checked.
        if (count < 0 || count > bred) broken_.emplace_back("a class count is out of range");
      }
    }
    if (tally.crossoverTotal < 0 || tally.crossoverTotal > bred) {
      broken_.emplace_back("the crossover total is out of range");
    }

    LineList results;
    results.Append("left from before");
    simulation_.ShowResults(results);
    // The modes' lines follow a line of two spaces, and only a file with a mode tag has any.
    const std::vector<std::string> modeLines = ModeLines(simulation_.Modes());
    // Works in one direction only: a file with a mode tag may still list no mode lines.
    if (!modeLines.empty() && !HasModeTag(reader_.snapshot)) {
      broken_.emplace_back("a file without a mode tag lists lines of the modes");
    }
    const std::size_t modeListing = modeLines.empty() ? 0 : 1 + modeLines.size();
    // Four lines per gene, three more, and the modes' block if there is one. With 5 genes and 2
    // mode lines that is 20 + 3 + (1 + 2) = 26. The line appended beforehand would make it 27 if
    // ShowResults did not replace the list.
    if (results.lines.size() != 4 * simulation_.geneTable.size() + 3 + modeListing) {
      broken_.emplace_back("the results listing has the wrong number of lines");
    }
    CheckListBoxLines(results);
    // Built from the tally checked above and kept for CheckReport, so the report is tested against
    // its pieces and not against a second report.
    expectedReport_.clear();
    for (const std::string& piece : ReportPieces(tally, modeLines)) {
      for (const char c : piece) {
#ifdef _WIN32
        if (c == '\n') expectedReport_ += '\r';  // the report is a text file: CR LF on Windows
#endif
        expectedReport_ += c;
      }
    }
  }

  void CheckReport() {
    if (!simulation_.WriteResults(files_.reportFile)) {
      broken_.emplace_back("the report cannot be written");
      return;
    }
    // Read in binary mode so that line ends arrive as they stand in the file; text mode on Windows
    // would turn CR LF into a bare line end and the comparison would fail.
    std::ifstream in(files_.reportFile, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (written != expectedReport_) broken_.emplace_back("the report file differs from its pieces");
  }

  void CheckCommandLine() {
    cli::ExperimentSummary summary;
    summary.loaded = cli::SummarizeLoad(files_.dataFile, reader_, simulation_);
    // Without offspring `bred` stays unset, so the text and JSON writers are also tried on a
    // summary that holds a load alone.
    if (!simulation_.offspring.empty()) {
      summary.bred = cli::SummarizeBreeding(
          simulation_, TallyResults(simulation_.geneTable, simulation_.offspring), true, true);
      const auto& expected = summary.bred->expected;
      if (!expected || expected->positions.size() != simulation_.geneTable.size()) {
        broken_.emplace_back("the expected counts miss gene positions");
      }
    }

    // Asked again because missing counts were only recorded above, and reading them here would be
    // invalid.
    if (summary.bred && summary.bred->expected) CheckExpectation(*summary.bred->expected);

    std::ostringstream text;
    cli::WriteText(summary, text);
    if (!IsUtf8(text.str())) broken_.emplace_back("the command line's text is not UTF-8");
    if (HoldsTerminalControls(text.str())) {
      broken_.emplace_back("the command line's text holds a control character a terminal obeys");
    }
    std::ostringstream json;
    cli::WriteJson(summary, json);
    // Only parses, and reports bad syntax as false where parse would throw.
    if (!nlohmann::json::accept(json.str())) broken_.emplace_back("the command line writes invalid JSON");
  }

  void CheckExpectation(const Expectation& expected) {
    const double bred = static_cast<double>(simulation_.offspring.size());
    // Both bounds are included and there is no allowance for rounding: with 100 offspring an
    // expected count of exactly 100 passes, and anything above it is reported.
    const auto within = [](double value, double low, double high) {
      return value >= low && value <= high;  // false for NaN
    };
    for (const PositionExpectation& position : expected.positions) {
      for (const double count : position.counts) {
        if (!within(count, 0, bred)) broken_.emplace_back("an expected count is out of range");
      }
      if (!within(position.fit.pValue, 0, 1)) broken_.emplace_back("a p-value is out of range");
      // Negated on purpose: `chiSquare < 0` is false for NaN and would let it through. An infinite
      // value passes.
      if (!(position.fit.chiSquare >= 0)) broken_.emplace_back("a chi-square is negative or NaN");
    }
    if (!within(expected.crossoverTotal, 0, bred)) {
      broken_.emplace_back("the expected crossover total is out of range");
    }
  }

  // A plain search of the raw bytes, so a tag counts wherever it stands in the file, even inside
  // other text.
  static bool HasModeTag(std::string_view bytes) {
    return std::any_of(kModeTags.begin(), kModeTags.end(),
                       [bytes](std::string_view tag) { return bytes.find(tag) != std::string_view::npos; });
  }

  // The JSON library refuses to write a text that is not UTF-8.
  static bool IsUtf8(const std::string& text) {
    try {
      (void)nlohmann::json(text).dump();
      return true;
    } catch (const nlohmann::json::exception&) {
      return false;
    }
  }

  // Only a reference, so the caller's RoadFiles has to outlive this object.
  const RoadFiles& files_;
  // The reader and simulation are shared by all runs in the process, so a run starts with what the
  // previous input left in them until Load has succeeded.
  DataFileReader& reader_ = DataFileReader::Instance();
  Simulation& simulation_ = Simulation::Instance();
  std::vector<std::string> broken_;
  std::string expectedReport_;
};

}  // namespace

// A new Road for each input gives it an empty list of failures and an empty expected report.
std::vector<std::string> RunWholeRoad(std::string_view bytes, const RoadFiles& files) {
  return Road(files).Run(bytes);
}

}  // namespace tolvane::fuzzing
