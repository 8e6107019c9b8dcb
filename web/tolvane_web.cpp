// The page's way into the engine: each function does what one of the window's handlers asks of the
// engine and hands back what the window would show, as UTF-8 text. The page holds no rule of its own;
// every line it shows comes from here. The data file arrives as its bytes (a Uint8Array); the report
// is written into the module's own file system, from where the page hands it to the browser.
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "authoring/data_file_check.h"
#include "authoring/problem.h"
#include "base/data_snapshot.h"
#include "base/display_text.h"
#include "base/line_sink.h"
#include "base/report_file.h"
#include "data/data_file_reader.h"
#include "data/data_lines.h"
#include "experiment/experiment_statistics.h"
#include "experiment/front_end_texts.h"
#include "experiment/grading.h"
#include "experiment/hidden_view.h"
#include "experiment/latest_statistics.h"
#include "experiment/loaded_experiment.h"
#include "experiment/next_cross.h"
#include "experiment/problem_session.h"
#include "experiment/problem_statistics.h"
#include "experiment/simulation.h"
#include "experiment/statistics_chart.h"
#include "experiment/statistics_table.h"
#include "experiment/statistics_view.h"
#include "results/statistics.h"

namespace tolvane::web {
namespace {

using Lines = std::vector<std::string>;

// A list box's lines as the window shows them.
Lines Shown(const Lines& lines) {
  Lines shown;
  shown.reserve(lines.size());
  for (const std::string& line : lines) shown.push_back(ShownText(line));
  return shown;
}

// What became of a chosen file: loaded (with the check's findings where it found errors), or refused
// with the message that says why, the experiment loaded before staying as it was.
struct LoadOutcome {
  bool loaded = false;
  Message refusal;
  std::string errorsTitle;  // empty unless the check found errors
  Lines findings;           // FindingLine of each finding, where errorsTitle says there are errors
  std::string counts;       // "2 errors, 1 warning, 0 notes"
  bool problem = false;     // a problem file: everything it hides stays hidden
  Message problemFailure;   // a problem file that did not open (empty text otherwise); the load goes on
};

// Loads the chosen file's bytes, as Initialize Simulation loads a file; `fileName` only names them.
// Refused: more bytes than the reader takes from a file, or bytes that are plainly no data file.
LoadOutcome Refused(Message refusal) {
  LoadOutcome outcome;
  outcome.refusal = std::move(refusal);
  return outcome;
}

LoadOutcome Load(const std::string& fileName, std::string bytes, const unsigned* seed) {
  if (bytes.size() > kMaxDataFileSize) return Refused(messages::DataFileTooLarge(kMaxDataFileSize));
  const bool problemFile = IsProblemFile(bytes);
  if (!problemFile && !HoldsADataFileTag(bytes)) return Refused(messages::NoDataFile(fileName));
  LoadOutcome outcome;
  outcome.loaded = true;
  // A problem file's check would tell what it hides.
  const std::vector<Finding> findings = problemFile ? std::vector<Finding>() : CheckDataFile(bytes);
  const FindingCounts counts = CountFindings(findings);
  if (counts.errors > 0) {
    outcome.errorsTitle = LoadedWithErrorsTitle(fileName, counts.errors);
    for (const Finding& finding : findings) outcome.findings.push_back(FindingLine(fileName, finding));
    outcome.counts = FindingCountsLine(counts);
  }
  DataFileReader& reader = DataFileReader::Instance();
  reader.ReadOrganismInfo(fileName, std::move(bytes));  // always true over bytes
  ProblemSession& session = ProblemSession::Instance();
  if (session.TakeFrom(reader) == ProblemLoad::kDamaged) {
    outcome.problemFailure = messages::ProblemFileFailure(session.Failure());
  }
  outcome.problem = session.Active();
  Simulation& simulation = Simulation::Instance();
  if (seed) {
    simulation.Initialize(*seed);
  } else {
    simulation.Initialize();
  }
  return outcome;
}

LoadOutcome InitializeSimulation(const std::string& fileName, std::string bytes) {
  return Load(fileName, std::move(bytes), nullptr);
}

// The same load with the generator seeded, so that the next experiment repeats exactly.
LoadOutcome InitializeSimulationSeeded(const std::string& fileName, std::string bytes, unsigned seed) {
  return Load(fileName, std::move(bytes), &seed);
}

// The loaded experiment (LoadedExperiment) with each listing as the page's list of lines.
struct LoadedView {
  std::string scientificName;
  std::string commonName;
  int chromosomeCount = 0;
  Lines geneLines;
  Lines parent1Lines;
  Lines parent2Lines;
};

// The loaded experiment as the window lists it; a problem's as phenotypes only, its chromosome count
// hidden.
LoadedView Loaded() {
  const Simulation& simulation = Simulation::Instance();
  const LoadedExperiment loaded = SummarizeLoad(DataFileReader::Instance(), simulation);
  LoadedView view{loaded.scientificName,         loaded.commonName,
                  loaded.chromosomeCount,        loaded.geneListing.Lines(),
                  loaded.parent1Listing.Lines(), loaded.parent2Listing.Lines()};
  if (!ProblemSession::Instance().Active()) return view;
  const HiddenListings listings = HiddenLoadListings(simulation);
  view.geneLines = Shown(listings.genes);
  view.parent1Lines = Shown(listings.parent1);
  view.parent2Lines = Shown(listings.parent2);
  return view;
}

// The chromosome count as the window's box shows it: "?" for a problem.
std::string ShownChromosomeCount() {
  if (ProblemSession::Instance().Active()) return kHiddenChromosomeCount;
  return std::to_string(DataFileReader::Instance().numChromosomes);
}

// Why a command is not offered for the loaded problem (it would show what the problem hides); an empty
// text where there is no problem.
Message ProblemRefusal(const std::string& command) {
  // A problem's statistics, report and next generation are of phenotypes only (problem_statistics.h,
  // problem_session.h).
  if (!ProblemSession::Instance().Active() || command == "Statistics" || command == "Save Results" ||
      command == "Next Generation")
    return {};
  return messages::HiddenByProblem(command.c_str());
}

// An entry as the window reads it, with what to say beside it where that differs from what it shows.
struct EntryReading {
  bool valid = false;  // a count the dialog breeds, or a seed or nothing
  bool empty = false;  // a seed entry left empty
  double value = 0;    // the count, or the seed
  std::string note;    // "read as 1"
};

EntryReading ReadOffspringCount(const std::string& typed) {
  const int count = TypedOffspringCount(typed);
  return {kDialogOffspring.Holds(count), false, static_cast<double>(count), ReadAsNote(typed)};
}

EntryReading ReadSeed(const std::string& typed) {
  const SeedEntry entry = ReadSeedEntry(typed);
  return {entry.kind != SeedEntry::Kind::Invalid, entry.kind == SeedEntry::Kind::Empty,
          static_cast<double>(entry.seed), SeedNote(typed)};
}

// Whether the latest load bred anything yet, so that Save Results has something to save.
bool Bred() { return !Simulation::Instance().offspring.empty(); }

std::string SavedAs(const std::string& what, const std::string& fileName) {
  return SavedAsText(what, fileName);
}

BreedingStatus Breedability() { return Simulation::Instance().Breedability(); }

// Breeds as Run Experiment does; a problem's cross goes in its notebook, seeded as the window seeds it.
bool RunExperiment(int count) { return RunLatestExperiment(Simulation::Instance(), count); }

Lines ResultLines() {
  LineList results;
  ShowLatestResults(Simulation::Instance(), results);
  return Shown(results.lines);
}

bool WriteReport(const std::string& fileName) {
  return WriteLatestResults(Simulation::Instance(), fileName).ok();
}

// The largest data file that opens, so that the page need not read a larger one at all, and what to
// say of a larger one.
double LargestDataFile() { return static_cast<double>(kMaxDataFileSize); }
Message TooLarge() { return messages::DataFileTooLarge(kMaxDataFileSize); }

// ---- Check Data File --------------------------------------------------------------------------------

struct FindingRow {
  std::string line;  // empty for a finding on the whole file
  std::string severity;
  std::string message;
};

struct CheckView {
  bool loaded = false;  // false: nothing to check yet
  std::string fileName;
  std::vector<FindingRow> rows;
  std::string counts;
  std::string text;  // what Copy All copies: tolvane-cli --check's lines
};

// What the check finds in the loaded data file, as the window's Check Data File dialog shows it.
CheckView CheckLoaded() {
  const DataFileReader& reader = DataFileReader::Instance();
  if (Simulation::Instance().Breedability() == BreedingStatus::NotLoaded) return {};
  const std::vector<Finding> findings = CheckDataFile(reader.snapshot);
  CheckView view;
  view.loaded = true;
  view.fileName = ShownText(reader.fileName);
  for (std::vector<std::string>& cells : FindingRows(findings))
    view.rows.push_back({std::move(cells[0]), std::move(cells[1]), std::move(cells[2])});
  view.counts = FindingCountsLine(CountFindings(findings));
  view.text = FindingsText(view.fileName, findings);
  return view;
}

// ---- The catalogue ----------------------------------------------------------------------------------

// Every fixed message the page shows, by name, from the engine's catalogue.
emscripten::val Messages() {
  const std::pair<const char*, Message> named[] = {
      {"dataFileFailure", messages::DataFileFailure()},
      {"offspringCount", messages::OffspringCountInvalid()},
      {"notInitialized", messages::NotInitialized()},
      {"notInitializedForCheck", messages::NotInitializedForCheck()},
      {"parentsMismatch", messages::ParentsMismatch()},
      {"fileName", messages::ReportNameMissing()},
      {"saveFailure", messages::SaveFailure()},
      {"nothingToSave", messages::NothingToSave()},
      {"noOffspring", messages::NoOffspring()},
      {"newDataFileName", messages::NewDataFileNameMissing()},
      {"chooseParents", messages::ChooseBothParents()},
      {"sameAsDataFile", messages::NotTheDataFile()},
      {"crossUnwritable", messages::CrossUnwritable()},
      {"levelInvalid", messages::LevelInvalid()},
      {"csvFailure", messages::CsvFailure()},
      {"noProblem", messages::NoProblem()},
      {"noProblemNotebook", messages::NoProblemNotebook()},
      {"answerFileUnwritable", messages::AnswerFileUnwritable()},
      {"seed", messages::SeedInvalid()},
      {"pageFailure", messages::PageFailure()},
      {"moduleFailure", messages::ModuleFailure()},
  };
  emscripten::val all = emscripten::val::object();
  for (const auto& [name, message] : named) all.set(name, message);
  return all;
}

// The page's fixed lines, by name.
emscripten::val Texts() {
  emscripten::val all = emscripten::val::object();
  all.set("chooseDataFile", std::string(kChooseDataFile));
  all.set("findingsCopied", std::string(kFindingsCopied));
  all.set("notebookCopied", std::string(kNotebookCopied));
  all.set("versionLine", VersionLine());
  return all;
}

std::string ChosenLine(const std::string& fileName) { return ChosenText(fileName); }
std::string LoadedLine(const std::string& fileName) { return LoadedText(fileName); }
std::string BredLine(int count) { return BredText(count); }
std::string TypedDownloadName(const std::string& typed) { return DownloadName(typed); }

std::string EmptyNotebook() { return std::string(kEmptyNotebook); }
std::string AboutCaption() { return std::string(kAboutCaption); }
std::string AboutLine() { return std::string(kAboutLine); }
std::string Version() { return TOLVANE_VERSION; }

// ---- The next generation ----------------------------------------------------------------------------

// Whether the latest run can give the next cross (NextGenerationReady).
bool NextReady() { return NextGenerationReady(Simulation::Instance()); }

// The choices of the Next Generation's parent lists, as the window's dialog lists them.
std::vector<ParentChoice> NextChoices(bool withTester) {
  return ParentChoices(Simulation::Instance().offspring.size(), withTester);
}

// A problem's parent list, by phenotype, the known organisms among them; both lists are alike
// (ProblemSession::ParentRows).
std::vector<ProblemSession::ParentRow> ProblemRows() {
  return ProblemSession::Instance().ParentRows(Simulation::Instance());
}

Lines NextGenerationLines(bool withTester) {
  Lines lines;
  if (ProblemSession::Instance().Active()) {
    for (const ProblemSession::ParentRow& row : ProblemRows()) lines.push_back(ShownText(row.line));
    return lines;
  }
  for (const ParentChoice& choice : NextChoices(withTester)) {
    lines.push_back(ShownText(ChoiceLine(choice, Simulation::Instance())));
  }
  return lines;
}

// The row each list starts at, as in the window: an F1 x F1.
int FirstChoiceRow(bool withTester) {
  const ProblemSession& session = ProblemSession::Instance();
  if (session.Active()) {
    const ProblemSession::StartingRows start = session.StartAt(Simulation::Instance());
    return static_cast<int>(withTester ? start.second : start.first);
  }
  const std::size_t row =
      F1StartingRow(NextChoices(withTester), Simulation::Instance().offspring.size(), withTester);
  return static_cast<int>(row);
}

enum class CrossResult { Written, Refused, SameAsDataFile, Unwritable, NoChoice };

// What Write and Load met, and the message that says so where the file was not written.
struct CrossOutcome {
  CrossResult result = CrossResult::Written;
  Message message;
};

// Writes the data file of the cross of the lists' rows `row1` and `row2` to `fileName` in the module's
// files, from where the page downloads and loads it.
bool Chosen(int row, std::size_t rows) { return row >= 0 && static_cast<std::size_t>(row) < rows; }

// The data file of a data file's cross, or the problem file of a problem's (phenotypes only, its model
// sealed as the problem file's).
DataFileWriteOutcome WriteChosen(int row1, int row2, const std::string& fileName, bool& chosen) {
  const Simulation& simulation = Simulation::Instance();
  const DataFileReader& reader = DataFileReader::Instance();
  if (ProblemSession::Instance().Active()) {
    const std::vector<ProblemSession::ParentRow> rows = ProblemRows();
    chosen = Chosen(row1, rows.size()) && Chosen(row2, rows.size());
    if (!chosen) return {};
    return ProblemSession::Instance().WriteNextGeneration(
        simulation, reader, rows[static_cast<std::size_t>(row1)].word,
        rows[static_cast<std::size_t>(row2)].word, fileName);
  }
  const std::vector<ParentChoice> choices1 = NextChoices(false);
  const std::vector<ParentChoice> choices2 = NextChoices(true);
  chosen = Chosen(row1, choices1.size()) && Chosen(row2, choices2.size());
  if (!chosen) return {};
  return WriteNextCross(simulation, reader, choices1[static_cast<std::size_t>(row1)],
                        choices2[static_cast<std::size_t>(row2)], fileName);
}

CrossOutcome WriteCross(int row1, int row2, const std::string& fileName) {
  bool chosen = false;
  const DataFileWriteOutcome outcome = WriteChosen(row1, row2, fileName, chosen);
  if (!chosen) return {CrossResult::NoChoice, messages::ChooseBothParents()};
  switch (outcome.result) {
    case DataFileWriteResult::kWritten:
      return {CrossResult::Written, {}};
    case DataFileWriteResult::kRefused:
      return {CrossResult::Refused, messages::CrossRefused(outcome.problems)};
    case DataFileWriteResult::kSameAsDataFile:
      return {CrossResult::SameAsDataFile, messages::NotTheDataFile()};
    case DataFileWriteResult::kUnwritable:
      break;
  }
  return {CrossResult::Unwritable, messages::CrossUnwritable()};
}

// ---- A problem: its notebook and the answers ------------------------------------------------------

// What the page says of the loaded problem, if any.
struct ProblemInfo {
  bool active = false;
  bool practice = false;  // the Answer dialog offers Check
  std::string title;
  std::string student;
  std::string id;       // the problem's own, which its next generations keep
  std::string heading;  // "Pea seeds: two genes (Ada Lovelace)"
};

ProblemInfo LoadedProblem() {
  const ProblemSession& session = ProblemSession::Instance();
  if (!session.Active()) return {};
  const tolvane::Problem& problem = session.File().problem;
  return {true,
          problem.practice,
          ShownText(problem.title),
          ShownText(problem.student),
          ShownText(problem.id),
          ShownText(ProblemHeading(problem))};
}

Lines ItemNames() { return Shown(ProblemSession::Instance().ItemNames()); }

// The notebook's crosses in the order made, as the Notebook shows them (NotebookRows), as shown texts.
std::vector<tolvane::NotebookRow> NotebookRows() {
  std::vector<tolvane::NotebookRow> rows = tolvane::NotebookRows(ProblemSession::Instance().Notebook());
  for (tolvane::NotebookRow& row : rows) {
    row.parent1 = ShownText(row.parent1);
    row.parent2 = ShownText(row.parent2);
    row.counts = Shown(row.counts);
  }
  return rows;
}

// What the Notebook's Copy All puts on the clipboard (NotebookCopyText).
std::string NotebookCopy() { return ShownText(NotebookCopyText(ProblemSession::Instance().Notebook())); }

// The answers as the Answer dialog holds them: a value and a cross text per item, in ItemNames' order.
std::vector<Answer> Typed(const Lines& values, const Lines& crosses) {
  return ProblemSession::Instance().TypedAnswers(values, crosses);
}

// A practice problem's check of the typed answers, as the window's box says it; an empty text for a
// class problem.
Message PracticeCheck(const Lines& values, const Lines& crosses) {
  const std::vector<std::string> check = ProblemSession::Instance().Check(Typed(values, crosses));
  if (check.empty()) return {};
  return messages::PracticeCheck(check);
}

// Writes the answer file of the typed answers with the notebook so far to `fileName` in the module's
// files, as tolvane-cli --answer-file writes it; the page downloads it from there.
bool WriteAnswerFile(const Lines& values, const Lines& crosses, const std::string& fileName) {
  const ProblemSession& session = ProblemSession::Instance();
  if (!session.Active()) return false;
  return WriteFileReplacing(fileName, {AnswerFileText(session.Answers(Typed(values, crosses)))}).ok();
}

// ---- Statistics -----------------------------------------------------------------------------------

// The statistics of the latest run, as the engine's view builds them for the page: a table per gene
// position (its phenotypes, as tolvane-cli --phenotypes lists them), the joint phenotypes, the crossover
// line. `showEmptyClasses`: also the joint classes neither expected nor observed.
StatisticsView StatisticsOf(bool showEmptyClasses) {
  const Simulation& simulation = Simulation::Instance();
  StatisticsViewOptions options;
  options.showEmptyClasses = showEmptyClasses;
  return BuildLatestView(ReadLatestStatistics(simulation, options), simulation, DataFileReader::Instance(),
                         StatisticsAudience::kPage, options);
}

// Every class shown, as the page has always listed them.
StatisticsView Statistics() { return StatisticsOf(true); }

// The table to show once the statistics are read again, as the window chooses it (TableToShow).
int StatisticsTableToShow(const std::string& titleShownBefore) {
  return static_cast<int>(TableToShow(Statistics(), titleShownBefore));
}

// The chart of table `index` of the view as SVG, laid out for `width` pixels (wider where its labels
// need it), the same scene the window paints and tolvane-cli --chart writes; empty for no such table.
std::string StatisticsChartSvg(bool showEmptyClasses, int index, double width) {
  const StatisticsView view = StatisticsOf(showEmptyClasses);
  if (index < 0 || static_cast<std::size_t>(index) >= view.tables.size()) return {};
  return ChartSvg(LayOutChart(view.tables[static_cast<std::size_t>(index)], width, kChartHeight));
}

// Test: what the window says of the typed hypothesis at the typed significance level.
std::string TestTypedHypothesis(const std::string& typed, const std::string& typedAlpha) {
  const std::optional<double> alpha = ParseAlpha(typedAlpha);
  if (!alpha) return messages::LevelInvalid().text;
  return SayLatestHypothesis(ReadLatestStatistics(Simulation::Instance(), {}), typed, *alpha).text;
}

// Export CSV: the statistics table written to `fileName` in the module's files, as the window writes it:
// the verdicts at the typed level (the default where it does not read), the typed hypothesis's test with
// them where it tests.
bool WriteCsv(const std::string& fileName, const std::string& typed, const std::string& typedAlpha) {
  const LatestStatistics latest = ReadLatestStatistics(Simulation::Instance(), {});
  const double alpha = ParseAlpha(typedAlpha).value_or(kDefaultAlpha);
  std::vector<HypothesisResult> tested;
  if (std::optional<HypothesisResult> result = SayLatestHypothesis(latest, typed, alpha).result)
    tested.push_back(std::move(*result));
  return WriteLatestCsv(latest, fileName, {}, alpha, tested).ok();
}

}  // namespace
}  // namespace tolvane::web

// Emscripten starts with a umask of 0777: without this every file the module writes has mode 000 and
// cannot be read back or replaced.
// The page offers the next generation, which needs every offspring's strands in phase.
int main() {
  ::umask(022);
  tolvane::Simulation::Instance().keepPhases = true;
  return 0;
}

EMSCRIPTEN_BINDINGS(tolvane) {
  using namespace emscripten;
  using namespace tolvane::web;
  using tolvane::StatisticsGroup;
  using tolvane::StatisticsRow;
  using tolvane::StatisticsTable;
  using tolvane::StatisticsView;
  register_vector<std::string>("Lines");
  enum_<tolvane::MessageKind>("MessageKind")
      .value("Warning", tolvane::MessageKind::Warning)
      .value("Error", tolvane::MessageKind::Error)
      .value("Information", tolvane::MessageKind::Information);
  value_object<tolvane::Message>("Message")
      .field("text", &tolvane::Message::text)
      .field("caption", &tolvane::Message::caption)
      .field("kind", &tolvane::Message::kind);
  function("messages", &Messages);
  function("texts", &Texts);
  function("chosenText", &ChosenLine);
  function("loadedText", &LoadedLine);
  function("bredText", &BredLine);
  function("downloadName", &TypedDownloadName);
  function("aboutCaption", &AboutCaption);
  function("emptyNotebook", &EmptyNotebook);
  function("aboutLine", &AboutLine);
  function("version", &Version);
  value_object<LoadOutcome>("LoadOutcome")
      .field("loaded", &LoadOutcome::loaded)
      .field("refusal", &LoadOutcome::refusal)
      .field("errorsTitle", &LoadOutcome::errorsTitle)
      .field("findings", &LoadOutcome::findings)
      .field("counts", &LoadOutcome::counts)
      .field("problem", &LoadOutcome::problem)
      .field("problemFailure", &LoadOutcome::problemFailure);
  function("shownChromosomeCount", &ShownChromosomeCount);
  function("problemRefusal", &ProblemRefusal);
  value_object<EntryReading>("EntryReading")
      .field("valid", &EntryReading::valid)
      .field("empty", &EntryReading::empty)
      .field("value", &EntryReading::value)
      .field("note", &EntryReading::note);
  function("readOffspringCount", &ReadOffspringCount);
  function("readSeed", &ReadSeed);
  function("bred", &Bred);
  function("savedAs", &SavedAs);
  function("tooLarge", &TooLarge);
  value_object<FindingRow>("FindingRow")
      .field("line", &FindingRow::line)
      .field("severity", &FindingRow::severity)
      .field("message", &FindingRow::message);
  register_vector<FindingRow>("FindingRows");
  value_object<CheckView>("CheckView")
      .field("loaded", &CheckView::loaded)
      .field("fileName", &CheckView::fileName)
      .field("rows", &CheckView::rows)
      .field("counts", &CheckView::counts)
      .field("text", &CheckView::text);
  function("checkLoaded", &CheckLoaded);
  enum_<tolvane::BreedingStatus>("BreedingStatus")
      .value("Ready", tolvane::BreedingStatus::Ready)
      .value("NotLoaded", tolvane::BreedingStatus::NotLoaded)
      .value("ParentsMismatch", tolvane::BreedingStatus::ParentsMismatch);
  value_object<LoadedView>("LoadedExperiment")
      .field("scientificName", &LoadedView::scientificName)
      .field("commonName", &LoadedView::commonName)
      .field("chromosomeCount", &LoadedView::chromosomeCount)
      .field("geneLines", &LoadedView::geneLines)
      .field("parent1Lines", &LoadedView::parent1Lines)
      .field("parent2Lines", &LoadedView::parent2Lines);
  function("initializeSimulation", &InitializeSimulation);
  function("initializeSimulationSeeded", &InitializeSimulationSeeded);
  function("loaded", &Loaded);
  function("breedability", &Breedability);
  function("runExperiment", &RunExperiment);
  function("resultLines", &ResultLines);
  function("writeReport", &WriteReport);
  function("largestDataFile", &LargestDataFile);

  function("nextGenerationReady", &NextReady);
  function("nextGenerationLines", &NextGenerationLines);
  function("firstChoiceRow", &FirstChoiceRow);
  enum_<CrossResult>("CrossResult")
      .value("Written", CrossResult::Written)
      .value("Refused", CrossResult::Refused)
      .value("SameAsDataFile", CrossResult::SameAsDataFile)
      .value("Unwritable", CrossResult::Unwritable)
      .value("NoChoice", CrossResult::NoChoice);
  value_object<CrossOutcome>("CrossOutcome")
      .field("result", &CrossOutcome::result)
      .field("message", &CrossOutcome::message);
  function("writeCross", &WriteCross);

  value_object<ProblemInfo>("ProblemInfo")
      .field("active", &ProblemInfo::active)
      .field("practice", &ProblemInfo::practice)
      .field("title", &ProblemInfo::title)
      .field("student", &ProblemInfo::student)
      .field("id", &ProblemInfo::id)
      .field("heading", &ProblemInfo::heading);
  function("problem", &LoadedProblem);
  function("itemNames", &ItemNames);
  value_object<tolvane::NotebookRow>("NotebookRow")
      .field("number", &tolvane::NotebookRow::number)
      .field("parent1", &tolvane::NotebookRow::parent1)
      .field("parent2", &tolvane::NotebookRow::parent2)
      .field("offspring", &tolvane::NotebookRow::offspring)
      .field("seed", &tolvane::NotebookRow::seed)
      .field("counts", &tolvane::NotebookRow::counts);
  register_vector<tolvane::NotebookRow>("NotebookRows");
  function("notebookRows", &NotebookRows);
  function("notebookCopy", &NotebookCopy);
  value_object<tolvane::NotebookTexts>("NotebookTexts")
      .field("caption", &tolvane::NotebookTexts::caption)
      .field("crossHeading", &tolvane::NotebookTexts::crossHeading)
      .field("parent1Heading", &tolvane::NotebookTexts::parent1Heading)
      .field("parent2Heading", &tolvane::NotebookTexts::parent2Heading)
      .field("offspringHeading", &tolvane::NotebookTexts::offspringHeading)
      .field("seedHeading", &tolvane::NotebookTexts::seedHeading)
      .field("countsHeading", &tolvane::NotebookTexts::countsHeading)
      .field("copyButton", &tolvane::NotebookTexts::copyButton)
      .field("closeButton", &tolvane::NotebookTexts::closeButton)
      .field("openButton", &tolvane::NotebookTexts::openButton);
  function("notebookTexts", &tolvane::NotebookDialogTexts);
  value_object<tolvane::AnswerTexts>("AnswerTexts")
      .field("caption", &tolvane::AnswerTexts::caption)
      .field("hint", &tolvane::AnswerTexts::hint)
      .field("answerHeading", &tolvane::AnswerTexts::answerHeading)
      .field("crossHeading", &tolvane::AnswerTexts::crossHeading)
      .field("fileLabel", &tolvane::AnswerTexts::fileLabel)
      .field("checkButton", &tolvane::AnswerTexts::checkButton)
      .field("writeButton", &tolvane::AnswerTexts::writeButton)
      .field("cancelButton", &tolvane::AnswerTexts::cancelButton);
  function("answerTexts", &tolvane::AnswerDialogTexts);
  function("practiceCheck", &PracticeCheck);
  function("writeAnswerFile", &WriteAnswerFile);

  value_object<StatisticsRow>("ClassRow")
      .field("name", &StatisticsRow::name)
      .field("observed", &StatisticsRow::observed)
      .field("expected", &StatisticsRow::expected)
      .field("expectedText", &StatisticsRow::expectedText)
      .field("label", &StatisticsRow::label);
  register_vector<StatisticsRow>("ClassRows");
  value_object<StatisticsGroup>("RowGroup")
      .field("kind", &StatisticsGroup::kind)
      .field("rows", &StatisticsGroup::rows)
      .field("chiSquareText", &StatisticsGroup::chiSquareText)
      .field("degreesText", &StatisticsGroup::degreesText)
      .field("pValueText", &StatisticsGroup::pValueText)
      .field("shortVerdict", &StatisticsGroup::shortVerdict)
      .field("sentence", &StatisticsGroup::sentence);
  register_vector<StatisticsGroup>("RowGroups");
  value_object<StatisticsTable>("StatisticsTable")
      .field("title", &StatisticsTable::title)
      .field("choice", &StatisticsTable::choice)
      .field("groups", &StatisticsTable::groups)
      .field("hiddenClasses", &StatisticsTable::hiddenClasses)
      .field("expects", &StatisticsTable::expects)
      .field("tests", &StatisticsTable::tests);
  register_vector<StatisticsTable>("StatisticsTables");
  value_object<StatisticsView>("StatisticsView")
      .field("bred", &StatisticsView::bred)
      .field("summary", &StatisticsView::summary)
      .field("tables", &StatisticsView::tables);
  function("statisticsView", &StatisticsOf);
  function("statisticsChartSvg", &StatisticsChartSvg);
  function("statistics", &Statistics);
  function("statisticsTableToShow", &StatisticsTableToShow);
  function("testHypothesis", &TestTypedHypothesis);
  function("writeCsv", &WriteCsv);
}
