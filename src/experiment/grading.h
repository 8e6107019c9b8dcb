// Answers to a problem and their marks: the answer file a student hands in (an answer and the cross
// that shows it for every hidden item, with the notebook), the replay of a notebook against the true
// model, and the grade of a class from the teacher's key.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/problem.h"
#include "experiment/notebook.h"
#include "experiment/simulation.h"

namespace tolvane {

struct Answer {
  std::string item;   // a ProblemItem's name
  std::string value;  // "Smooth/Wrinkled", "Smooth", "unlinked" or a frequency in percent ("12.5")
  int cross = 0;      // the notebook cross (from 1) that shows it; 0 when none is named
};

struct AnswerFile {
  std::string title;
  std::string student;
  std::string id;
  std::vector<Answer> answers;
  std::vector<NotebookCross> notebook;
};

std::string AnswerFileText(const AnswerFile& answers);
// None, with the reason, when the text is no answer file.
std::optional<AnswerFile> ReadAnswerFile(std::string_view text, std::string& reason);

// Whether an answer is the item's truth: a genotype's two names in either order (a male's Y at a gene
// of his X as "Y" or "-"), a dominant allele's name or a mode (case aside), a recombination frequency
// within `tolerance` points ("unlinked" counts as 50).
bool AnswerIsCorrect(const ProblemItem& item, std::string_view answer, double tolerance);

// One notebook cross bred again from the true model.
struct ReplayedCross {
  bool bred = false;                // its parents could be found and bred
  bool replays = false;             // bred, and to the notebook's counts and offspring count
  std::unique_ptr<Simulation> run;  // its parents and offspring (kept in phase), when bred
};

// Every cross of the notebook bred again in order from the model, each seeded as its notebook line
// says; the process's generator is left as it was. A known organism is of its partner's layout (and
// the other sex where the problem has sexes), as it was when the student crossed them. A cross whose
// parent names a later cross, an offspring beyond that cross's count or an organism the problem does
// not give, or of two known organisms, is not bred.
std::vector<ReplayedCross> ReplayNotebook(const Problem& problem, const ProblemModel& model,
                                          const std::vector<NotebookCross>& notebook);

// Whether a replayed cross shows the item: a genotype, a cross with that parent of the problem; a
// dominance or a mode, a cross whose parents carry both alleles of the gene; a linkage, a cross with a
// parent heterozygous at both genes (a male's Y is no allele of a gene).
bool CrossJustifies(const ProblemItem& item, const ProblemModel& model, const NotebookCross& cross,
                    const ReplayedCross& replayed);

// One row of the grade: a student and an item.
struct GradeRow {
  std::string student;
  std::string fileName;
  std::string item;
  std::string answer;
  std::string truth;
  bool correct = false;
  bool justified = false;
  bool notebookReplays = false;
};

// The rows of one student of the key: every item of the problem, marked against `answers` (none: a
// student who handed nothing in, every item unanswered).
std::vector<GradeRow> GradeStudent(const KeyEntry& entry, const AnswerFile* answers);

// The grade as CSV records, the header first.
std::vector<std::string> GradeCsvHeader();
std::vector<std::vector<std::string>> GradeCsvRecords(const std::vector<GradeRow>& rows);

// Per item, in the order first met: "ITEM: C of N correct, J justified".
std::vector<std::string> ClassSummary(const std::vector<GradeRow>& rows);

// A practice check: per item "ITEM: right" or "ITEM: not right" (or "ITEM: no answer").
std::vector<std::string> PracticeCheck(const Problem& problem, const std::vector<Answer>& answers);

}  // namespace tolvane
