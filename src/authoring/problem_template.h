// A problem template: an ordinary data file (its genes, its two parents) with a problem section in the
// data file's own tag style, which the reader skips as unknown tags. The section says what is hidden
// and what is drawn anew for every student:
//
//   <PROBLEM>
//   <PROBLEM_TITLE>          the problem's name
//   <PROBLEM_HIDE>           what the student must find: any of "genotypes dominance modes linkage"
//   <PROBLEM_PARENT1>        "S Ss SS": parent 1's genotype at gene S is drawn from Ss and SS
//   <PROBLEM_PARENT2>        (repeatable; a gene not named keeps the template parent's alleles)
//   <PROBLEM_PHASE>          "drawn": which strand carries which allele is drawn for every gene
//   <PROBLEM_DOMINANCE>      "S Y": the genes whose dominant allele is drawn (the two names may swap)
//   <PROBLEM_LINKAGE>        "S Y 50 5 30": S and Y share a chromosome with a chance of 50 percent,
//                            and then recombine with a frequency drawn from 5 to 30 percent
//   <PROBLEM_MODE>           "R complete intermediate=Pink lethal=RR x-linked masks=B:recessive:Yellow":
//                            gene R's mode is drawn from these: complete dominance, an intermediate
//                            heterozygote of that name, that genotype lethal, complete dominance on the
//                            X, or masking gene B's phenotype as Yellow while R shows its recessive (or
//                            dominant) phenotype (repeatable, one gene each)
//   <PROBLEM_TOLERANCE>      percentage points a recombination frequency answer may be off (5)
//   <PROBLEM_KNOWN>          "tester", or "stock S y P": a true-breeding stock, one allele per gene in
//                            the data file's gene order (repeatable)
//   <PROBLEM_PRACTICE>       "yes": every problem file carries its answers, for a student to check alone
//   </PROBLEM>
//
// A template whose data file names an X, or which offers x-linked for a gene, has sexes: every problem
// drawn from it has a female parent 1 and a male parent 2 and at least one gene on the X (a draw of the
// modes that leaves the X empty is drawn again). A gene whose mode draw offers x-linked is on the X when
// it draws x-linked and on an autosome of its own otherwise; every other gene stays where the data file
// puts it. The male's X allele at a gene of the X is the first of his drawn (or phased) pair; his Y
// stands as strand 2.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/problem.h"
#include "genetics/generator.h"

namespace tolvane {

struct GenotypeDraw {
  char gene = '\0';                  // the gene's symbol (either of its two)
  std::vector<std::string> choices;  // two allele symbols each
};

// A gene's mode drawn from its options: complete dominance, an intermediate heterozygote of a name, or
// a lethal genotype (genetics/records.h, GeneModes).
struct ModeOption {
  std::string heterozygoteName{};  // empty: no intermediate heterozygote
  std::string lethalGenotype{};    // empty: none
  bool xLinked = false;            // complete dominance, on the X
  std::string masksTrait{};        // the trait of the gene it masks; empty: none (GeneModes)
  bool masksWhenDominant = false;
  std::string maskedAs{};
};
struct ModeDraw {
  char gene = '\0';
  std::vector<ModeOption> options;
};

struct LinkageDraw {
  char first = '\0';
  char second = '\0';
  double linkedPercent = 100;  // the chance that the two share a chromosome
  double lowest = 0;           // the range of the recombination frequency when they do, percent
  double highest = 0;
};

struct ProblemTemplate {
  std::string title;
  std::string dataText;  // the template's bytes: its genes and parents are the starting point
  ProblemHides hides;
  std::vector<GenotypeDraw> parent1;
  std::vector<GenotypeDraw> parent2;
  bool drawPhase = false;
  std::vector<char> dominance;
  std::vector<ModeDraw> modes;
  std::vector<LinkageDraw> linkage;
  double tolerance = 5;
  std::vector<std::string> known;
  bool practice = false;
  bool sexes = false;  // the data file names an X, or a mode draw offers x-linked
};

// The template in `bytes`, or the first reason it cannot serve, as "line N: ...".
struct TemplateRead {
  std::optional<ProblemTemplate> problemTemplate;
  std::string reason;
};
TemplateRead ReadProblemTemplate(std::string bytes);

// What the teacher should know of a template that serves, a sentence each: a tester offered beside a
// hidden dominance gives the dominance away, for the tester shows the recessive phenotype of every gene.
std::vector<std::string> TemplateCautions(const ProblemTemplate& problemTemplate);

// One student's problem drawn from the template with `generator`; `id` names it.
Problem DrawProblem(const ProblemTemplate& problemTemplate, Generator& generator, const std::string& student,
                    const std::string& id);

// A class: one problem per student, each drawn with its own draws from `seed`. A student whose drawn
// model equals an earlier student's is drawn again (up to 200 times), so that neighbours differ
// wherever the template leaves room.
std::vector<Problem> DrawClass(const ProblemTemplate& problemTemplate,
                               const std::vector<std::string>& students, unsigned seed);

// The student names of a class list: one a line, trimmed; empty lines and "#" lines skipped.
std::vector<std::string> ReadClassList(std::string_view text);

// A file name for a student's problem: the name's letters and digits in lower case, other runs as one
// '_', then ".txt"; "student_N.txt" when nothing is left; a name taken earlier gets "_2", "_3"...
std::vector<std::string> ProblemFileNames(const std::vector<std::string>& students);

}  // namespace tolvane
