/*
 * Writes and reads answer files, grades them against their problem and sums up the grades of a
 * class. Grading loads the model from the problem's text, breeds the notebook's crosses again from
 * their recorded seeds and compares the phenotype counts. An answer is then judged twice: whether
 * it matches the truth, and whether a cross that replays could have shown it. Crosses are replayed
 * in notebook order, because a later one may take a parent from an earlier one. They share one
 * budget of offspring and the common random generator, whose state is put back afterwards.
 */
#include "experiment/grading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "authoring/tagged_text.h"
#include "data/data_lines.h"
#include "data/leading_number.h"
#include "experiment/front_end_texts.h"
#include "experiment/hidden_view.h"
#include "experiment/next_cross.h"
#include "experiment/problem_session.h"
#include "genetics/generator.h"

namespace tolvane {

namespace {

constexpr std::string_view kFile = "<ANSWER_FILE>";
constexpr std::string_view kTitle = kProblemTitleTag;
constexpr std::string_view kStudent = kProblemStudentTag;
constexpr std::string_view kId = kProblemIdTag;
constexpr std::string_view kAnswer = "<ANSWER>";
constexpr std::string_view kItem = "<ANSWER_ITEM>";
constexpr std::string_view kValue = "<ANSWER_VALUE>";
constexpr std::string_view kCross = "<ANSWER_CROSS>";
constexpr std::string_view kAnswerEnd = "</ANSWER>";

// Far above a class's crosses; an edited notebook asking for more is not bred.
constexpr long long kMaxReplayedOffspring = 20000000;

// The first list holds the tags that carry a value, the second those that stand alone, as
// AnswerFileText writes them. A new tag has to be added both here and there, or it is not read
// back.
TagKinds AnswerKinds() {
  return KindsOf({kTitle, kStudent, kId, kItem, kValue, kCross}, {kFile, kAnswer, kAnswerEnd});
}

// Trims the text and lowers only A to Z, so letters outside ASCII still have to match in case.
std::string Lower(std::string_view text) {
  std::string lower(TrimmedText(text));
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// An allele's name in a genotype answer, case aside; a male's Y may be written "-" as in his genotype.
std::string AnswerAlleleName(std::string_view text) {
  std::string name = Lower(text);
  // The Y's name is lowered as well, so "-" and the spelled-out name compare equal.
  return name == "-" ? Lower(kYAlleleName) : name;
}

// The names are sorted so that the order of the alleles does not count: "Wrinkled/Smooth" and
// "smooth / wrinkled" both give {"smooth", "wrinkled"}. A text without a slash gives an empty
// list, which AnswerIsCorrect takes as no genotype.
std::vector<std::string> GenotypeNames(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return {};
  std::vector<std::string> names = {AnswerAlleleName(text.substr(0, slash)),
                                    AnswerAlleleName(text.substr(slash + 1))};
  std::sort(names.begin(), names.end());
  return names;
}

// Gives a percentage: "12.5%" and "12.5" are both 12.5, and "unlinked" is 50, the recombination
// frequency of genes that assort independently. The number must fill the whole text, so "12 or so"
// gives none, and a value too large for a finite double is refused.
std::optional<double> Frequency(std::string_view answer) {
  std::string text = Lower(answer);
  if (text == "unlinked") return 50.0;
  if (!text.empty() && text.back() == '%') text.pop_back();
  if (text.empty() || LeadingDecimalLength(text) != text.size()) return std::nullopt;
  const double value = LeadingDecimal(text);
  return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Definitions are compared by address, so the definition must come from the same gene table the
// organism was built on. The pointer returned points into the organism and is good only as long as
// that lives.
const Gene* FindGene(const Organism& organism, const GeneDefinition* definition) {
  for (const Chromosome& chromosome : organism.chromosomes) {
    for (const Gene& gene : chromosome.genes) {
      if (gene.definition == definition) return &gene;
    }
  }
  return nullptr;
}

// Heterozygous at the gene: two alleles, neither a male's Y.
bool Heterozygous(const Organism& organism, const GeneDefinition* definition) {
  // The Y is looked for on strand 2 alone, so this relies on a male's Y being kept there. An
  // organism without the gene counts as not heterozygous.
  const Gene* gene = FindGene(organism, definition);
  return gene != nullptr && gene->strand1Allele != gene->strand2Allele && gene->strand2Allele != kYAllele;
}

// The organism a notebook label names, from the model or an earlier replayed cross (an offspring with
// its sex where the cross had sexes); none for a known organism, which takes its partner's layout.
std::optional<Organism> Resolve(const ProblemModel& model, const std::vector<ReplayedCross>& earlier,
                                const std::string& label) {
  // The model's parents are returned as copies, so a replayed cross can own its parents without
  // changing the model.
  if (label == "parent 1") return *model.parent1;
  if (label == "parent 2") return *model.parent2;
  std::size_t cross = 0;
  std::size_t number = 0;
  if (!ParseOffspringLabel(label, cross, number)) return std::nullopt;
  // Crosses are numbered from 1, so cross 3 is earlier[2]. `earlier` holds just the crosses
  // already replayed, so a label naming the current or a later cross finds nothing, and neither
  // does one naming a cross that could not be bred.
  if (cross > earlier.size() || !earlier[cross - 1].bred) return std::nullopt;
  const std::unique_ptr<Organism> chosen =
      ChosenParent(*earlier[cross - 1].run, {ParentChoice::Kind::kOffspring, number});
  if (!chosen) return std::nullopt;
  return *chosen;
}

// Both parents of a notebook cross; a known organism is that of its partner (of the other sex where
// they have sexes). None when either cannot be found, or both are known organisms.
std::optional<std::pair<Organism, Organism>> ResolveParents(const Problem& problem, const ProblemModel& model,
                                                            const std::vector<ReplayedCross>& earlier,
                                                            const NotebookCross& cross) {
  std::optional<Organism> parent1 = Resolve(model, earlier, cross.parent1);
  std::optional<Organism> parent2 = Resolve(model, earlier, cross.parent2);
  // Both labels are looked up first, because a known organism is made from its partner. If neither
  // was found, both conditions fail and the cross has no parents.
  if (!parent1 && parent2) parent1 = KnownOrganism(problem, model.geneTable, *parent2, cross.parent1);
  if (parent1 && !parent2) parent2 = KnownOrganism(problem, model.geneTable, *parent1, cross.parent2);
  if (!parent1 || !parent2) return std::nullopt;
  return std::make_pair(std::move(*parent1), std::move(*parent2));
}

ReplayedCross Replay(const Problem& problem, const ProblemModel& model,
                     const std::vector<ReplayedCross>& earlier, const NotebookCross& cross,
                     long long& budget) {
  ReplayedCross replayed;
  std::optional<std::pair<Organism, Organism>> parents = ResolveParents(problem, model, earlier, cross);
  // A cross that cannot be bred comes back with `bred` and `replays` unset instead of stopping the
  // replay, so the crosses after it are still tried.
  if (!parents || !kCommandLineOffspring.Holds(cross.offspring) || budget < cross.offspring) return replayed;
  // The budget is shared by the whole notebook. From 20000000, twenty crosses of 1000000 offspring
  // use it up, and another cross is then not bred.
  budget -= cross.offspring;
  auto run = std::make_unique<Simulation>();
  run->parent1 = std::make_unique<Organism>(std::move(parents->first));
  run->parent2 = std::make_unique<Organism>(std::move(parents->second));
  run->keepPhases = true;
  run->seed = cross.seed;
  // Seeded once the parents are settled and directly before breeding, so that the run draws from
  // the start of the recorded seed's sequence. A draw in between would change the offspring and
  // the counts.
  Generator::Instance().Seed(cross.seed);
  if (!run->RunExperiment(cross.offspring)) return replayed;
  replayed.bred = true;
  // The counts must agree exactly. If they differ, the cross still counts as bred and its
  // offspring can be parents of later crosses, but it justifies no answer.
  replayed.replays = PhenotypeCounts(model.geneTable, *run->parent1, run->offspring) == cross.counts;
  replayed.run = std::move(run);
  return replayed;
}

// The first answer with exactly this item name is taken, so a repeated item further down is
// ignored. The pointer refers into the caller's vector.
const Answer* FindAnswer(const std::vector<Answer>& answers, const std::string& item) {
  for (const Answer& answer : answers) {
    if (answer.item == item) return &answer;
  }
  return nullptr;
}

// `replayed` must run parallel to `notebook`, one entry per cross. An answer with cross 0 names
// none, so any cross may justify it; an answer with cross 2 is held to notebook[1] alone. A number
// beyond the notebook matches nothing and gives false.
bool Justified(const ProblemItem& item, const ProblemModel& model, const Answer* answer,
               const std::vector<NotebookCross>& notebook, const std::vector<ReplayedCross>& replayed) {
  if (answer == nullptr) return false;
  for (std::size_t c = 0; c < notebook.size(); ++c) {
    if (answer->cross != 0 && static_cast<std::size_t>(answer->cross) != c + 1) continue;
    if (replayed[c].replays && CrossJustifies(item, model, notebook[c], replayed[c])) return true;
  }
  return false;
}

// Writes to the last answer, so ReadAnswerFile calls it only after an opening tag has added one.
// Other tags inside an answer are dropped.
void TakeAnswerEntry(AnswerFile& file, const TaggedEntry& entry) {
  Answer& answer = file.answers.back();
  if (entry.tag == kItem) answer.item = entry.value;
  if (entry.tag == kValue) answer.value = entry.value;
  if (entry.tag == kCross) answer.cross = LeadingInteger(entry.value);
}

}  // namespace

std::string AnswerFileText(const AnswerFile& answers) {
  std::string out =
      "<!-- A Tolvane answer file: the answers to a problem, and the notebook of its crosses. -->\n";
  AppendTag(out, kFile);
  AppendValue(out, kTitle, answers.title);
  AppendValue(out, kStudent, answers.student);
  AppendValue(out, kId, answers.id);
  for (const Answer& answer : answers.answers) {
    AppendTag(out, kAnswer);
    AppendValue(out, kItem, answer.item);
    AppendValue(out, kValue, answer.value);
    AppendValue(out, kCross, std::to_string(answer.cross));
    AppendTag(out, kAnswerEnd);
  }
  // The notebook follows the answers as text of its own, which ReadAnswerFile hands whole to
  // ReadNotebook.
  return out + NotebookText(answers.notebook);
}

std::optional<AnswerFile> ReadAnswerFile(std::string_view text, std::string& reason) {
  const std::vector<TaggedEntry> entries = ReadTagged(text, AnswerKinds());
  if (FindTag(entries, kFile) == nullptr) {
    reason = "it is no answer file (no <ANSWER_FILE> line)";
    return std::nullopt;
  }
  AnswerFile file;
  // Tells whether an answer is being read. An item, value or cross tag outside an answer is
  // skipped, which keeps TakeAnswerEntry from touching an empty list. A new opening tag starts
  // another answer even if the last one was not closed.
  bool open = false;
  for (const TaggedEntry& entry : entries) {
    if (entry.tag == kAnswer) {
      file.answers.emplace_back();
      open = true;
    } else if (entry.tag == kAnswerEnd) {
      open = false;
    } else if (open) {
      TakeAnswerEntry(file, entry);
    } else if (entry.tag == kTitle) {
      file.title = entry.value;
    } else if (entry.tag == kStudent) {
      file.student = entry.value;
    } else if (entry.tag == kId) {
      file.id = entry.value;
    }
  }
  // A second pass over the same text, since the kinds used above name none of the notebook's own
  // tags.
  file.notebook = ReadNotebook(text);
  return file;
}

bool AnswerIsCorrect(const ProblemItem& item, std::string_view answer, double tolerance) {
  switch (item.kind) {
    case ItemKind::kGenotype: {
      const std::vector<std::string> names = GenotypeNames(answer);
      // An answer without a slash gives no names and is wrong whatever the truth holds.
      return !names.empty() && names == GenotypeNames(item.truth);
    }
    case ItemKind::kDominance:
    case ItemKind::kMode:
      return !Lower(answer).empty() && Lower(answer) == Lower(item.truth);
    case ItemKind::kLinkage: {
      const std::optional<double> frequency = Frequency(answer);
      // Both values are percentages. With a truth of 47 and a tolerance of 5, "unlinked" is read
      // as 50, differs by 3 and is right. The small extra term keeps an answer exactly at the
      // limit from failing through rounding.
      return frequency && std::fabs(*frequency - item.frequency) <= tolerance + 1e-9;
    }
  }
  return false;
}

std::vector<ReplayedCross> ReplayNotebook(const Problem& problem, const ProblemModel& model,
                                          const std::vector<NotebookCross>& notebook) {
  // The generator is shared with the rest of the program, so its state is copied here and put back
  // below; without that, replaying a notebook would change the random numbers drawn afterwards.
  const Generator saved = Generator::Instance();
  long long budget = kMaxReplayedOffspring;
  std::vector<ReplayedCross> replayed;
  replayed.reserve(notebook.size());  // a replay refers to the earlier ones
  for (const NotebookCross& cross : notebook)
    replayed.push_back(Replay(problem, model, replayed, cross, budget));
  Generator::Instance() = saved;
  return replayed;
}

// Asks whether the cross could have shown the item at all, not whether the student read it
// correctly. Justified asks separately whether the counts replay.
bool CrossJustifies(const ProblemItem& item, const ProblemModel& model, const NotebookCross& cross,
                    const ReplayedCross& replayed) {
  if (!replayed.bred) return false;
  const Organism& parent1 = *replayed.run->parent1;
  const Organism& parent2 = *replayed.run->parent2;
  const GeneDefinition* gene = model.geneTable[item.gene].get();
  // Looked up before the kind is known, so otherGene must be a valid index into the gene table
  // even for an item about a single gene.
  const GeneDefinition* other = model.geneTable[item.otherGene].get();
  switch (item.kind) {
    case ItemKind::kGenotype: {
      const std::string parent = "parent " + std::to_string(item.parent);
      // The parent in question must itself be in the cross; a cross among its offspring does not
      // count.
      return cross.parent1 == parent || cross.parent2 == parent;
    }
    case ItemKind::kDominance:
    case ItemKind::kMode: {
      const Gene* first = FindGene(parent1, gene);
      const Gene* second = FindGene(parent2, gene);
      if (first == nullptr || second == nullptr) return false;
      std::string alleles = {first->strand1Allele, first->strand2Allele, second->strand1Allele,
                             second->strand2Allele};
      std::erase(alleles, kYAllele);  // a male's Y carries no allele of the gene
      // At least two different alleles must be present among the parents: "SSss" passes, "SSSS"
      // does not, since a single allele cannot show which one dominates. If nothing is left after
      // the Y is taken out, alleles[0] is the terminating null, the search finds nothing and the
      // result is false.
      return alleles.find_first_not_of(alleles[0]) != std::string::npos;
    }
    case ItemKind::kLinkage:
      // One and the same parent must be heterozygous at both genes, since only then do its
      // recombinant gametes differ from the parental ones. Two parents heterozygous at one gene
      // each do not qualify.
      return (Heterozygous(parent1, gene) && Heterozygous(parent1, other)) ||
             (Heterozygous(parent2, gene) && Heterozygous(parent2, other));
  }
  return false;
}

// Null `answers` means no answer file: the rows are still made, with empty answers and "no" in all
// three judgements. A model that does not load gives no rows at all.
std::vector<GradeRow> GradeStudent(const KeyEntry& entry, const AnswerFile* answers) {
  const std::optional<ProblemModel> model = LoadProblemModel(entry.problem.modelText);
  if (!model) return {};
  const std::vector<NotebookCross> notebook =
      answers != nullptr ? answers->notebook : std::vector<NotebookCross>();
  const std::vector<ReplayedCross> replayed = ReplayNotebook(entry.problem, *model, notebook);
  // An empty notebook in a file that was handed in counts as replaying, because all_of is true
  // over nothing.
  const bool replays = answers != nullptr && std::all_of(replayed.begin(), replayed.end(),
                                                         [](const ReplayedCross& c) { return c.replays; });
  std::vector<GradeRow> rows;
  // The rows follow the problem's items, so an answer to an item the problem does not have makes
  // no row.
  for (const ProblemItem& item : ProblemItems(entry.problem, *model)) {
    const Answer* answer = answers != nullptr ? FindAnswer(answers->answers, item.name) : nullptr;
    GradeRow& row = rows.emplace_back();
    row.student = entry.problem.student;
    row.fileName = entry.fileName;
    row.item = item.name;
    row.answer = answer != nullptr ? answer->value : std::string();
    row.truth = item.truth;
    row.correct = answer != nullptr && AnswerIsCorrect(item, answer->value, entry.problem.tolerance);
    row.justified = Justified(item, *model, answer, notebook, replayed);
    row.notebookReplays = replays;
  }
  return rows;
}

std::vector<std::string> GradeCsvHeader() {
  return {"student", "problem_file", "item", "answer", "truth", "correct", "justified", "notebook_replays"};
}

// The cells must stay in the order of GradeCsvHeader; nothing else ties a value to its column.
std::vector<std::vector<std::string>> GradeCsvRecords(const std::vector<GradeRow>& rows) {
  const auto yesNo = [](bool value) { return std::string(value ? "yes" : "no"); };
  std::vector<std::vector<std::string>> records;
  records.reserve(rows.size());
  for (const GradeRow& row : rows) {
    records.push_back({row.student, row.fileName, row.item, row.answer, row.truth, yesNo(row.correct),
                       yesNo(row.justified), yesNo(row.notebookReplays)});
  }
  return records;
}

std::vector<std::string> ClassSummary(const std::vector<GradeRow>& rows) {
  // The map sorts by name, so this list keeps the items in the order they first appear in the
  // rows.
  std::vector<std::string> order;
  std::map<std::string, std::array<int, 3>> tally;  // students, correct, justified
  for (const GradeRow& row : rows) {
    // Has to come before the lookup below, which adds the item with zero counts; after it the item
    // would no longer look new.
    if (tally.count(row.item) == 0) order.push_back(row.item);
    std::array<int, 3>& counts = tally[row.item];
    ++counts[0];
    counts[1] += row.correct ? 1 : 0;
    counts[2] += row.justified ? 1 : 0;
  }
  std::vector<std::string> lines;
  for (const std::string& item : order) {
    const std::array<int, 3>& counts = tally[item];
    // With 24 rows for an item, 18 correct and 15 justified, the line ends "18 of 24 correct, 15
    // justified". Unanswered rows are part of the 24.
    lines.push_back(item + ": " + std::to_string(counts[1]) + " of " + std::to_string(counts[0]) +
                    " correct, " + std::to_string(counts[2]) + " justified");
  }
  return lines;
}

// Judges the answers alone, with the same test as grading; no notebook is replayed, so a right
// answer is not checked for a cross that justifies it. The result is empty when the model does not
// load.
std::vector<std::string> PracticeCheck(const Problem& problem, const std::vector<Answer>& answers) {
  const std::optional<ProblemModel> model = LoadProblemModel(problem.modelText);
  if (!model) return {};
  std::vector<std::string> lines;
  for (const ProblemItem& item : ProblemItems(problem, *model)) {
    const Answer* answer = FindAnswer(answers, item.name);
    // A blank answer is reported as "no answer", not as a wrong one. The check also guards the
    // null pointer, which is not followed when the item has no answer.
    const bool answered = answer != nullptr && !TrimmedText(answer->value).empty();
    const char* verdict = !answered                                                 ? "no answer"
                          : AnswerIsCorrect(item, answer->value, problem.tolerance) ? "right"
                                                                                    : "not right";
    lines.push_back(item.name + ": " + verdict);
  }
  return lines;
}

}  // namespace tolvane
