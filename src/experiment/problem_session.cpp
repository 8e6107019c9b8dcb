/*
 * Keeps the session of a loaded problem: it opens the problem file, breeds its crosses while
 * noting each in the notebook, and writes the next generation, the results and the answers. One
 * shared session holds the open file, the notebook and the number of the latest cross. TakeFrom
 * comes first after a load; Breed must follow before a next generation can be written, because
 * bred offspring are named by that cross number. The functions at the end send a run, its display
 * and its export to the session while a problem is active, else to the plain simulation.
 */
#include "experiment/problem_session.h"

#include <algorithm>

#include "base/report_file.h"
#include "data/data_file_reader.h"
#include "data/data_lines.h"
#include "data/leading_number.h"
#include "experiment/hidden_view.h"
#include "experiment/simulation.h"
#include "genetics/generator.h"
#include "results/result_lines.h"

namespace tolvane {

namespace {

// Two crosses are equal when parents, offspring count, seed and phenotype counts all agree. An
// empty `start` matches any notebook.
bool StartsWith(const std::vector<NotebookCross>& whole, const std::vector<NotebookCross>& start) {
  if (start.size() > whole.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    const NotebookCross& a = whole[i];
    const NotebookCross& b = start[i];
    if (a.parent1 != b.parent1 || a.parent2 != b.parent2 || a.offspring != b.offspring || a.seed != b.seed ||
        a.counts != b.counts) {
      return false;
    }
  }
  return true;
}

// Compared by address: the definition must be the very object the organism's genes point to, not
// one with equal contents.
Gene* FindGene(Organism& organism, const GeneDefinition* definition) {
  for (Chromosome& chromosome : organism.chromosomes) {
    for (Gene& gene : chromosome.genes) {
      if (gene.definition == definition) return &gene;
    }
  }
  return nullptr;
}

DataFileWriteOutcome Refused(std::string problem) {
  return {DataFileWriteResult::kRefused, {std::move(problem)}, {}};
}

}  // namespace

ProblemSession& ProblemSession::Instance() {
  static ProblemSession session;
  return session;
}

ProblemLoad ProblemSession::TakeFrom(DataFileReader& reader) {
  failure_.clear();
  // No cross has been bred from the parents now loaded; until Breed sets this, NextGenerationText
  // refuses and NextSeed leaves the seed as it is.
  latestCross_ = 0;
  if (!IsProblemFile(reader.snapshot)) {
    file_.reset();
    notebook_.clear();
    return ProblemLoad::kDataFile;
  }
  ProblemOpen open = OpenProblemFile(reader.snapshot);
  // Has to be worked out before `file_` is replaced or reset below, as it compares the open
  // problem with the new one.
  const bool sameProblem = file_ && open.file && file_->problem.id == open.file->problem.id;
  if (!open.file) {
    file_.reset();
    notebook_.clear();
    failure_ = open.reason;
    // What was read stays out of view: the reader keeps no parents.
    reader.ReadOrganismInfo(reader.fileName, std::string());
    return ProblemLoad::kDamaged;
  }
  const std::vector<NotebookCross> fileNotebook = ReadNotebook(open.file->notebookText);
  // When the same problem is loaded again, the longer notebook in memory survives: with three
  // crosses noted here and the first two of them in the file, all three stay. A file of another
  // problem, or one whose crosses differ from or go beyond those noted here, brings its own
  // notebook.
  if (!sameProblem || !StartsWith(notebook_, fileNotebook)) notebook_ = fileNotebook;
  file_ = std::move(open.file);
  // Reads the organisms again, now from the problem's current generation. It follows the move
  // above because the text is taken from `file_`.
  reader.ReadOrganismInfo(reader.fileName, file_->currentText);
  return ProblemLoad::kProblem;
}

std::vector<std::string> ProblemSession::KnownLabels() const {
  // The namespace is spelled out because this member hides the free function of the same name.
  return file_ ? tolvane::KnownLabels(file_->problem) : std::vector<std::string>();
}

bool ProblemSession::Breed(Simulation& simulation, int count, unsigned seed) {
  if (!file_) return false;
  // Without the strands kept, ChosenParent could not give any of these offspring as a parent of
  // the next cross.
  simulation.keepPhases = true;
  simulation.seed = seed;
  // Seeded directly before the run, so that the seed in the notebook gives the same offspring
  // again; a random draw in between would spoil the replay.
  Generator::Instance().Seed(seed);
  // A run that fails leaves here, before the notebook is touched, so only crosses really bred are
  // noted.
  if (!simulation.RunExperiment(count) || !simulation.parent1) return false;
  NotebookCross& cross = notebook_.emplace_back();
  // The file's labels tell where the present parents came from, for example "cross 1 offspring 4"
  // in a later generation.
  cross.parent1 = file_->parent1Label;
  cross.parent2 = file_->parent2Label;
  cross.offspring = count;
  cross.seed = seed;
  cross.counts = PhenotypeCounts(simulation.geneTable, *simulation.parent1, simulation.offspring);
  // The cross just added is the last, so the notebook's size is its number counted from 1, as
  // OffspringLabel expects.
  latestCross_ = notebook_.size();
  return true;
}

unsigned ProblemSession::NextSeed(const Simulation& simulation) const {
  // Breed stores the seed it used in the simulation, so a start at 40 gives 40, then 41, then 42.
  // The first cross after a load takes the seed unchanged.
  return latestCross_ == 0 ? simulation.seed : simulation.seed + 1;
}

// Needs an open problem, whose file names the parents. An offspring is named by the latest cross,
// so its label still finds it in the notebook generations later.
std::string ProblemSession::LabelOf(const ParentChoice& choice) const {
  switch (choice.kind) {
    case ParentChoice::Kind::kParent1:
      return file_->parent1Label;
    case ParentChoice::Kind::kParent2:
      return file_->parent2Label;
    case ParentChoice::Kind::kTester:
      return "tester";
    case ParentChoice::Kind::kOffspring:
      break;
  }
  return OffspringLabel(latestCross_, choice.offspringNumber);
}

std::vector<ProblemSession::ParentRow> ProblemSession::ParentRows(const Simulation& simulation) const {
  std::vector<ParentRow> rows;
  if (!file_ || !simulation.parent1 || !simulation.parent2) return rows;
  const GeneTable& table = simulation.geneTable;
  // The second text of each row is the word that NextParents accepts for it: "p1", "p2", a known
  // organism's label or an offspring number.
  rows.push_back({"Parent 1 (" + OrganismPhenotype(table, *simulation.parent1) + ")", "p1"});
  rows.push_back({"Parent 2 (" + OrganismPhenotype(table, *simulation.parent2) + ")", "p2"});
  // The known organisms stand between the parents and the offspring; StartAt counts its rows on
  // this order.
  for (const std::string& label : KnownLabels())
    rows.push_back({KnownOrganismLine(label, simulation), label});
  for (std::size_t n = 0; n < simulation.offspring.size(); ++n) {
    rows.push_back({HiddenOffspringLine(table, *simulation.parent1, n + 1, simulation.offspring[n]),
                    std::to_string(n + 1)});
  }
  return rows;
}

ProblemSession::StartingRows ProblemSession::StartAt(const Simulation& simulation) const {
  const std::size_t offspring = simulation.offspring.size();
  const std::size_t known = KnownLabels().size();
  const std::size_t offspring1 = 2 + known;  // the row of offspring 1, after the parents and the known
  // With two known organisms and ten offspring the lists start at rows 4 and 2: offspring 1 and
  // the first known organism. With none known they start at 2 and 3, offspring 1 and 2; after a
  // single offspring the second list starts at parent 2, and before breeding the first starts at
  // parent 1.
  return {offspring == 0 ? 0U : offspring1, known > 0 ? 2U : offspring > 1 ? offspring1 + 1 : 1U};
}

std::optional<std::string> ProblemSession::KnownLabelOf(const std::string& word) const {
  for (const std::string& label : KnownLabels()) {
    // Both "stock 1" and "stock1" are accepted, but the label is returned in its spaced form, the
    // one KnownOrganism looks up.
    std::string joined = label;
    joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
    if (word == label || word == joined) return label;
  }
  return std::nullopt;
}

Outcome<ProblemSession::Chosen> ProblemSession::BredParent(const Simulation& simulation,
                                                           const std::string& word, bool second) const {
  const std::size_t count = simulation.offspring.size();
  // ParseCross takes only whole crosses, so the word is paired with a parent that is then ignored:
  // "3" becomes "3,p2" as the first word and "p1,3" as the second.
  const Outcome<CrossChoice> parsed = ParseCross(second ? "p1," + word : word + ",p2", count);
  if (!parsed) return tolvane::Failure{parsed.reason()};
  const ParentChoice& choice = second ? parsed->parent2 : parsed->parent1;
  std::unique_ptr<Organism> organism = ChosenParent(simulation, choice);
  if (!organism) {
    return tolvane::Failure{second ? "The cross has no such second parent"
                                   : "The cross has no such first parent"};
  }
  return Chosen{std::move(*organism), LabelOf(choice)};
}

Outcome<ProblemSession::CrossParents> ProblemSession::NextParents(const Simulation& simulation,
                                                                  const std::string& first,
                                                                  const std::string& second) const {
  const std::optional<std::string> known1 = KnownLabelOf(first);
  const std::optional<std::string> known2 = KnownLabelOf(second);
  // Asked before anything is parsed, since ParseCross would accept "tester" as a second word even
  // when the problem offers none.
  if ((first == "tester" && !known1) || (second == "tester" && !known2))
    return tolvane::Failure{"This problem gives no tester"};
  // A known organism is built on the layout and sex of its partner, so one of the two must come
  // from the latest run.
  if (known1 && known2)
    return tolvane::Failure{"A known organism is crossed with a parent or an offspring of the latest run"};
  // When the first word is a known organism, the second is the bred one and is parsed in the
  // second place.
  Outcome<Chosen> bred = BredParent(simulation, known1 ? second : first, known1.has_value());
  if (!bred) return tolvane::Failure{bred.reason()};
  // Both places start as the bred parent; one of them is replaced below, by the known organism or
  // by the other bred parent.
  CrossParents parents{*bred, *bred};
  if (known1 || known2) {
    const std::string& label = known1 ? *known1 : *known2;
    std::optional<Organism> known =
        KnownOrganism(file_->problem, simulation.geneTable, bred->organism, label);
    if (!known) return tolvane::Failure{"The cross has no such known organism"};
    (known1 ? parents.first : parents.second) = Chosen{std::move(*known), label};
  } else {
    Outcome<Chosen> other = BredParent(simulation, second, true);
    if (!other) return tolvane::Failure{other.reason()};
    parents.second = std::move(*other);
  }
  // Comes last because it needs both organisms with their final sexes and labels.
  if (std::string problem = SexOrderProblem(simulation, parents.first.organism, parents.first.label,
                                            parents.second.organism, parents.second.label);
      !problem.empty()) {
    return tolvane::Failure{std::move(problem)};
  }
  return parents;
}

Outcome<std::string> ProblemSession::NextGenerationText(const Simulation& simulation,
                                                        const DataFileReader& reader,
                                                        const std::string& first,
                                                        const std::string& second) const {
  // Crosses read from the file's notebook do not count here: the parents now loaded must have been
  // bred since the load.
  if (!file_ || latestCross_ == 0) return tolvane::Failure{"Breed the problem's parents first"};
  const Outcome<CrossParents> parents = NextParents(simulation, first, second);
  if (!parents) return tolvane::Failure{parents.reason()};
  // Points into `parents`, which must outlive it. The lineage gets a fixed file name in place of
  // the loaded file's own.
  const CrossFile cross{{reader.genus, reader.species, reader.commonName},
                        &simulation.geneTable,
                        &parents->first.organism,
                        &parents->second.organism,
                        {"problem.txt", parents->first.label, parents->second.label, simulation.seed}};
  // Only the first problem found is reported.
  if (std::vector<std::string> problems = RoundTripProblems(cross); !problems.empty())
    return tolvane::Failure{problems.front()};
  // Works on a copy, so the open session stays as it is. The problem itself is carried over; the
  // organisms, their labels and the notebook are replaced.
  ProblemFile next = *file_;
  next.currentText = DataFileText(cross);
  next.parent1Label = parents->first.label;
  next.parent2Label = parents->second.label;
  next.notebookText = NotebookText(notebook_);
  return ProblemFileText(next);
}

DataFileWriteOutcome ProblemSession::WriteNextGeneration(const Simulation& simulation,
                                                         const DataFileReader& reader,
                                                         const std::string& first, const std::string& second,
                                                         const std::string& fileName) const {
  // The text is complete before the target is touched, so a refused cross leaves no file behind.
  const Outcome<std::string> text = NextGenerationText(simulation, reader, first, second);
  if (!text) return Refused(text.reason());
  if (IsSameFile(fileName, reader.fileName)) return {DataFileWriteResult::kSameAsDataFile, {}, {}};
  if (const WriteOutcome written = WriteFileReplacing(fileName, {*text}, reader.fileName); !written.ok())
    return {DataFileWriteResult::kUnwritable, {}, written.reason};
  return {};
}

// The whole notebook goes along with the answers, including crosses of earlier generations.
// Without an open problem the title, student and id are left at their defaults.
AnswerFile ProblemSession::Answers(std::vector<Answer> answers) const {
  AnswerFile file;
  if (file_) {
    file.title = file_->problem.title;
    file.student = file_->problem.student;
    file.id = file_->problem.id;
  }
  file.answers = std::move(answers);
  file.notebook = notebook_;
  return file;
}

std::vector<std::string> ProblemSession::ItemNames() const {
  std::vector<std::string> names;
  if (!file_) return names;
  // The model is read anew from its text on each call. If it cannot be read there are no names,
  // and TypedAnswers then gives no answers either.
  const std::optional<ProblemModel> model = LoadProblemModel(file_->problem.modelText);
  if (!model) return names;
  for (const ProblemItem& item : ProblemItems(file_->problem, *model)) names.push_back(item.name);
  return names;
}

// Needs an open problem, for its title and student.
WriteOutcome ProblemSession::WriteResults(const Simulation& simulation, const std::string& fileName,
                                          const std::string& keepIntact) const {
  std::vector<std::string> pieces = ReportBanner();
  pieces.push_back("Problem: " + file_->problem.title + "\n");
  pieces.push_back("Student: " + file_->problem.student + "\n\n");
  const std::vector<PhenotypeCount> none;
  // The counts come from the notebook's last cross, the total from the simulation's offspring.
  // With an empty notebook the counts are an empty list.
  for (const std::string& line :
       HiddenResultLines(notebook_.empty() ? none : notebook_.back().counts, simulation.offspring.size()))
    pieces.push_back(line + "\n");
  return WriteFileReplacing(fileName, pieces, keepIntact, LineEnds::kSystemText);
}

std::vector<std::string> ProblemSession::Check(const std::vector<Answer>& answers) const {
  // A problem not marked as practice gives no lines at all, whatever the answers.
  if (!file_ || !file_->problem.practice) return {};
  return PracticeCheck(file_->problem, answers);
}

std::vector<Answer> ProblemSession::TypedAnswers(const std::vector<std::string>& values,
                                                 const std::vector<std::string>& crosses) const {
  const std::vector<std::string> items = ItemNames();
  std::vector<Answer> answers;
  // Values and crosses are matched to the items by position, so both must be in ItemNames order.
  // The loop ends with the shorter of items and values.
  for (std::size_t i = 0; i < items.size() && i < values.size(); ++i) {
    const std::string_view value = TrimmedText(values[i]);
    // A blank value is left out without shifting the others, because each answer takes its name
    // from its own position.
    if (value.empty()) continue;
    // An item without an entry in `crosses` gets cross 0.
    answers.push_back({items[i], std::string(value), i < crosses.size() ? LeadingInteger(crosses[i]) : 0});
  }
  return answers;
}

std::optional<Organism> KnownOrganism(const Problem& problem, const GeneTable& geneTable,
                                      const Organism& layout, std::string_view label) {
  const std::vector<std::string> labels = KnownLabels(problem);
  const auto found = std::find(labels.begin(), labels.end(), label);
  if (found == labels.end()) return std::nullopt;
  // Every known organism starts as the tester of `layout`, which gives it the right chromosomes,
  // the opposite sex and recessive alleles; a stock then overwrites the alleles.
  Organism organism = TesterFor(layout);
  if (label == "tester") return organism;
  // The label's position is used as the index into `known`, so KnownLabels must list the labels in
  // that same order.
  const std::string& stock = problem.known[static_cast<std::size_t>(found - labels.begin())];
  for (std::size_t g = 0; g < geneTable.size(); ++g) {
    // Each allele is one character followed by a space: gene 0 is at 6, gene 1 at 8 and gene 2 at
    // 10.
    const std::size_t at = 6 + 2 * g;  // "stock S y P": the allele of gene g
    Gene* gene = FindGene(organism, geneTable[g].get());
    // A stock text that is too short, or a gene the layout lacks, gives no organism rather than a
    // partly filled one.
    if (at >= stock.size() || gene == nullptr) return std::nullopt;
    // The same allele goes on both strands, so a stock is homozygous apart from a male's X genes.
    gene->strand1Allele = stock[at];
    if (gene->strand2Allele != kYAllele) gene->strand2Allele = stock[at];  // a male's Y stays his Y
  }
  return organism;
}

std::string HiddenRefusal(std::string_view what) {
  return std::string(what) + " is not available for a problem file: it would show what the problem hides";
}

std::string KnownOrganismLine(const std::string& label, const Simulation& simulation) {
  const ProblemSession& session = ProblemSession::Instance();
  if (!session.Active() || !simulation.parent1) return label;
  // Parent 1 serves only as the layout here; the organism is built for its phenotype and then
  // dropped.
  std::optional<Organism> organism =
      KnownOrganism(session.File().problem, simulation.geneTable, *simulation.parent1, label);
  std::string line = label;
  // Expects a label that starts with a small letter: "stock 1" becomes "Stock 1".
  line[0] = static_cast<char>(line[0] - 'a' + 'A');
  if (!organism) return line;
  organism->sex = Sex::kUnspecified;  // it takes the sex its partner needs
  line += " (" + OrganismPhenotype(simulation.geneTable, *organism) + ")";
  return line;
}

bool RunLatestExperiment(Simulation& simulation, int count) {
  ProblemSession& session = ProblemSession::Instance();
  // The session chooses the seed here, so that repeated runs of the same parents differ and each
  // seed is noted.
  if (session.Active()) return session.Breed(simulation, count, session.NextSeed(simulation));
  return simulation.RunExperiment(count);
}

void ShowLatestResults(const Simulation& simulation, LineSink& resultsList) {
  const ProblemSession& session = ProblemSession::Instance();
  if (!session.Active()) {
    simulation.ShowResults(resultsList);
    return;
  }
  // Cleared before the test below, so that the lines of an earlier run do not stay when there is
  // nothing to show.
  resultsList.Clear();
  // Both are tested because a notebook taken from the file can hold crosses while the present
  // parents have no offspring yet.
  if (session.Notebook().empty() || simulation.offspring.empty()) return;
  for (const std::string& line :
       HiddenResultLines(session.Notebook().back().counts, simulation.offspring.size()))
    resultsList.Append(line);
}

WriteOutcome WriteLatestResults(const Simulation& simulation, const std::string& fileName) {
  const ProblemSession& session = ProblemSession::Instance();
  // The loaded problem's file name is passed as the file to keep intact, so the results are not
  // written over it.
  if (session.Active())
    return session.WriteResults(simulation, fileName, DataFileReader::Instance().fileName);
  return simulation.WriteResults(fileName);
}

}  // namespace tolvane
