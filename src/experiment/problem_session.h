// The problem a front end has loaded, if any: the sealed problem file opened in place of a data file,
// the notebook kept as the student breeds, the next generation written as a problem file of its own
// and the answer file. The window, the command line and the page each keep one, the process's Instance.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/data_file_writer.h"
#include "authoring/problem.h"
#include "base/line_sink.h"
#include "base/outcome.h"
#include "base/report_file.h"
#include "experiment/grading.h"
#include "experiment/next_cross.h"
#include "experiment/notebook.h"

namespace tolvane {

class DataFileReader;
class Simulation;

enum class ProblemLoad {
  kDataFile,  // the file is an ordinary data file: nothing changed
  kProblem,   // a problem file: the reader now holds the data file of its parents
  kDamaged,   // a problem file that cannot be opened: see Failure
};

class ProblemSession {
 public:
  static ProblemSession& Instance();

  // Right after the reader's ReadOrganismInfo: when its snapshot is a problem file, opens it and reads
  // the data file of the problem's current parents into the reader in its place (the reader's file name
  // stays the problem file's). A problem file of the same problem keeps the notebook so far when the
  // file's notebook is the start of it; any other load replaces it. A data file ends the problem.
  ProblemLoad TakeFrom(DataFileReader& reader);

  bool Active() const { return file_.has_value(); }
  const ProblemFile& File() const { return *file_; }
  const std::string& Failure() const { return failure_; }
  const std::vector<NotebookCross>& Notebook() const { return notebook_; }
  // The known organisms the student may cross with any offspring: "tester", "stock 1"...
  std::vector<std::string> KnownLabels() const;

  // Breeds `count` offspring of the loaded parents, each offspring's strands kept, seeded with `seed`,
  // and writes the cross in the notebook. False, and nothing recorded, when they cannot be bred.
  bool Breed(Simulation& simulation, int count, unsigned seed);
  // The seed of the next Breed in a window: the load's seed for the first cross, then one more each.
  unsigned NextSeed(const Simulation& simulation) const;

  // The results report of the latest cross, what Save Results and -o write for a problem: the report's
  // banner, the problem's title and student, then its results lines (HiddenResultLines), phenotypes
  // only. `keepIntact`: the file no write may replace (the problem file).
  WriteOutcome WriteResults(const Simulation& simulation, const std::string& fileName,
                            const std::string& keepIntact) const;

  // The notebook label of a parent choice of the latest cross.
  std::string LabelOf(const ParentChoice& choice) const;

  // One row of a parent list of the next generation: its line ("Parent 1 (Smooth, Green)", "12: Smooth,
  // Green", "Tester (Wrinkled, Green)") and the word that chooses it ("p1", "p2", "12", "tester",
  // "stock 1").
  struct ParentRow {
    std::string line;
    std::string word;
  };
  // The rows of either parent list: parent 1, parent 2, the known organisms, then every offspring of the
  // latest run.
  std::vector<ParentRow> ParentRows(const Simulation& simulation) const;
  // The rows those lists start at: offspring 1 for the first, the first known organism (or else
  // offspring 2) for the second, a test cross.
  struct StartingRows {
    std::size_t first = 0;
    std::size_t second = 0;
  };
  StartingRows StartAt(const Simulation& simulation) const;

  // Writes the next generation as a problem file: the first parent's word with the second's, each an
  // offspring number, p1 or p2, or for one of the two a known organism's label ("tester", "stock 1" or
  // "stock1"), which is then of the other parent's layout and the other sex. Refused with one problem
  // when a choice cannot be met, the tester is not among the known organisms, both are known organisms,
  // or in a problem with sexes parent 1 is not the female and parent 2 the male.
  DataFileWriteOutcome WriteNextGeneration(const Simulation& simulation, const DataFileReader& reader,
                                           const std::string& first, const std::string& second,
                                           const std::string& fileName) const;
  // The bytes of that problem file (for a front end that hands bytes on, such as the page), or why not.
  Outcome<std::string> NextGenerationText(const Simulation& simulation, const DataFileReader& reader,
                                          const std::string& first, const std::string& second) const;

  // The answer file of the loaded problem with the notebook so far.
  AnswerFile Answers(std::vector<Answer> answers) const;
  // The hidden items the student answers, by name, in order.
  std::vector<std::string> ItemNames() const;
  // A practice problem's check of the answers ("ITEM: right"); empty for a class problem.
  std::vector<std::string> Check(const std::vector<Answer>& answers) const;
  // The answers as an Answer dialog holds them, a value and a cross text for each item of ItemNames in
  // order: a value without the blanks at either end, the cross its leading whole number (0, no cross,
  // for none); an item whose value is empty is not answered.
  std::vector<Answer> TypedAnswers(const std::vector<std::string>& values,
                                   const std::vector<std::string>& crosses) const;

 private:
  // A parent of the next cross and its notebook label.
  struct Chosen {
    Organism organism;
    std::string label;
  };
  struct CrossParents {
    Chosen first;
    Chosen second;
  };
  // The known organism's label a word names ("stock1" or "stock 1"), or none.
  std::optional<std::string> KnownLabelOf(const std::string& word) const;
  // A parent or an offspring of the latest run by its word (p1, p2 or an offspring number).
  Outcome<Chosen> BredParent(const Simulation& simulation, const std::string& word, bool second) const;
  // Both parents by their words: one may be a known organism, which takes the other's layout (and the
  // other sex); where the run has sexes parent 1 is the female.
  Outcome<CrossParents> NextParents(const Simulation& simulation, const std::string& first,
                                    const std::string& second) const;

  std::optional<ProblemFile> file_;
  std::vector<NotebookCross> notebook_;
  std::string failure_;
  std::size_t latestCross_ = 0;  // the notebook number of the latest run since the load; 0 before any
};

// Why a front end refuses a command while a problem is loaded: "Save Results is not available for a
// problem file: it would show what the problem hides".
std::string HiddenRefusal(std::string_view what);

// The known organism of that label in the layout of `layout` (an organism of the problem, its genes
// those of `geneTable`, which is in the model's order): the tester (TesterFor) is homozygous recessive at
// every gene, a stock homozygous for its allele at each. None for a label the problem does not give.
std::optional<Organism> KnownOrganism(const Problem& problem, const GeneTable& geneTable,
                                      const Organism& layout, std::string_view label);

// The label a parent list names a known organism by: "Tester", "Stock 1 (Smooth, Green)".
std::string KnownOrganismLine(const std::string& label, const Simulation& simulation);

// ---- The latest run, as the window and the page run, list and save it --------------------------------

// Run Experiment: the loaded problem's next cross of `count` offspring (Breed, seeded as NextSeed says,
// written in its notebook), or else the simulation's run. False where nothing could be bred.
bool RunLatestExperiment(Simulation& simulation, int count);
// The results list of the latest run: a problem's phenotype counts of its latest cross
// (HiddenResultLines; nothing before its first), else the simulation's listing (Simulation::ShowResults).
void ShowLatestResults(const Simulation& simulation, LineSink& resultsList);
// Save Results: a problem's report (ProblemSession::WriteResults), else the simulation's; neither
// replaces the file the reader read.
WriteOutcome WriteLatestResults(const Simulation& simulation, const std::string& fileName);

}  // namespace tolvane
