// The student's notebook of a problem: every cross bred, in the order made, with where its parents came
// from, how many offspring, the seed and the phenotype counts the student saw. The teacher replays it
// cross by cross against the key, so an edited notebook shows as one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

struct PhenotypeCount {
  std::string phenotype;  // the phenotype of every gene in gene table order: "Smooth, Green"
  int count = 0;

  bool operator==(const PhenotypeCount&) const = default;
};

struct NotebookCross {
  // Where each parent comes from: "parent 1", "parent 2" (the problem's own), "tester", "stock 1" (a
  // known organism) or "cross 2 offspring 5" (offspring 5 of the notebook's second cross).
  std::string parent1;
  std::string parent2;
  int offspring = 0;
  unsigned seed = 0;                   // the generator was seeded with it right before this cross
  std::vector<PhenotypeCount> counts;  // in the order of their phenotype texts
};

// The notebook in the problem file's tag style: "<NOTEBOOK>", then per cross "<CROSS>" ... "</CROSS>"
// with its parents, offspring count, seed and one "<CROSS_COUNT>" line per phenotype ("56 Smooth, Green").
std::string NotebookText(const std::vector<NotebookCross>& notebook);
// The crosses of that text, in order; what is no cross is skipped.
std::vector<NotebookCross> ReadNotebook(std::string_view text);

// The label of offspring `number` (from 1) of notebook cross `cross` (from 1): "cross 2 offspring 5".
std::string OffspringLabel(std::size_t cross, std::size_t number);
// The cross and offspring numbers of such a label; false for any other label.
bool ParseOffspringLabel(std::string_view label, std::size_t& cross, std::size_t& number);

}  // namespace tolvane
