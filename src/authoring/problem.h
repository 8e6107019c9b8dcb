// A classroom problem: a breeding experiment whose model (the parents' genotypes and phase, which allele
// of a gene is dominant, a gene's mode, which genes share a chromosome) is hidden from the student, who sees
// only phenotypes and answers for every hidden item. One Problem is what a template drew for one student; the
// class key holds every student's, and the student's problem file holds it sealed.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/data_file_writer.h"
#include "genetics/records.h"

namespace tolvane {

// The tags that name a problem and its student, in a problem file and in the answer file that answers it.
inline constexpr std::string_view kProblemTitleTag = "<PROBLEM_TITLE>";
inline constexpr std::string_view kProblemStudentTag = "<PROBLEM_STUDENT>";
inline constexpr std::string_view kProblemIdTag = "<PROBLEM_ID>";

// What the student has to find out; what is not hidden is not asked.
struct ProblemHides {
  bool genotypes = false;  // each parent's genotype at every gene
  bool dominance = false;  // which allele of each gene is dominant
  bool modes = false;      // each gene's mode: complete dominance, an intermediate heterozygote, lethal,
                           // on the X
  bool linkage = false;    // which genes share a chromosome, and their recombination frequencies
};

struct Problem {
  std::string title;
  std::string student;
  std::string id;  // tells one student's problem from another's: the key and the answer file carry it
  ProblemHides hides;
  double tolerance = 5;            // percentage points a recombination frequency may be off
  bool practice = false;           // the student's file carries the answers, to check alone
  std::vector<std::string> known;  // "tester" or "stock " + one allele symbol per gene, in table order
  bool interaction = false;        // a mode item names the gene's mask of another (drawn per student)
  std::string modelText;           // the true data file of the problem's two parents
};

// The true model, loaded from Problem::modelText with a reader of its own.
struct ProblemModel {
  DataFileHeader header;
  GeneTable geneTable;
  std::unique_ptr<Organism> parent1;
  std::unique_ptr<Organism> parent2;
};
// None when the text does not give a gene table and two parents that can be bred.
std::optional<ProblemModel> LoadProblemModel(const std::string& modelText);

// The names the known organisms are crossed by: "tester", "stock 1", "stock 2"... in the problem's
// order.
std::vector<std::string> KnownLabels(const Problem& problem);
enum class ItemKind { kGenotype, kDominance, kMode, kLinkage };

// One hidden item with its truth.
struct ProblemItem {
  ItemKind kind = ItemKind::kGenotype;
  std::string name;      // "parent 1: Seed shape", "dominant: Seed shape", "linkage: Seed shape + Seed color"
  std::string truth;     // "Smooth/Wrinkled" ("Red/Y" for a male at a gene of his X), "Smooth", a mode
                         // ("complete", "intermediate", "lethal", "intermediate lethal", "X-linked",
                         // "masks Coat colour when recessive"...),
                         // "unlinked" or a frequency such as "12.5"
  std::size_t gene = 0;  // gene table index
  std::size_t otherGene = 0;  // kLinkage: the second gene
  int parent = 0;             // kGenotype: 1 or 2
  double frequency = 50;      // kLinkage: the true recombination frequency, percent (50 when unlinked)
};

// The items the problem hides, in a fixed order: both parents' genotypes gene by gene, each gene's
// dominance, each gene's mode, then every pair of genes.
std::vector<ProblemItem> ProblemItems(const Problem& problem, const ProblemModel& model);

// Whether a gene of the model stands on the X (the model's parents are then a female and a male).
bool OnTheX(const ProblemModel& model, const GeneDefinition& definition);

// What a genotype answer calls a male's Y at a gene of his X: "Red/Y" is a hemizygous red male.
inline constexpr std::string_view kYAlleleName = "Y";

// The chance, in percent, that a gamete is recombinant for genes `a` and `b` of the model: exactly one
// of the two crosses over when both are on one chromosome, 50 otherwise.
double RecombinationFrequency(const ProblemModel& model, std::size_t a, std::size_t b);

// The problem as tagged text, and back. Reading fails with a reason when a field is missing or the
// model does not load.
std::string ProblemText(const Problem& problem);
struct ProblemRead {
  std::optional<Problem> problem;
  std::string reason;
};
ProblemRead ReadProblemText(std::string_view text);

// What a student's problem file holds: the problem, the parents it opens with (the problem's own, or
// offspring of an earlier cross with a known organism) and the notebook of the crosses so far.
struct ProblemFile {
  Problem problem;
  std::string currentText;                // the data file of the parents this file opens with
  std::string parent1Label = "parent 1";  // where they come from: "parent 1", "cross 2 offspring 5", ...
  std::string parent2Label = "parent 2";
  std::string notebookText{};  // the notebook's own tags (experiment/notebook.h), written as they are
};

// The file: a comment saying what it is, the title and the student in plain view, everything else
// sealed (a reversible scramble, not a cipher), then the notebook.
std::string ProblemFileText(const ProblemFile& file);

// Whether bytes are a problem file: they hold a "<PROBLEM_FILE>" line.
bool IsProblemFile(std::string_view bytes);

struct ProblemOpen {
  std::optional<ProblemFile> file;  // none when the bytes are no problem file, or a damaged one
  std::string reason;               // why a problem file could not be opened; empty otherwise
};
ProblemOpen OpenProblemFile(std::string_view bytes);

// The teacher's key of a class: for each student the problem file's name and the problem.
struct KeyEntry {
  std::string fileName;
  Problem problem;
};
std::string KeyText(const std::vector<KeyEntry>& entries);
struct KeyRead {
  std::vector<KeyEntry> entries;
  std::string reason;  // empty when the key was read
};
KeyRead ReadKey(std::string_view text);

}  // namespace tolvane
