// What a tolvane-cli command line asks for, once its options have been parsed and checked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "experiment/front_end_texts.h"
#include "experiment/next_cross.h"

namespace tolvane::cli {

inline constexpr int kMinOffspring = kCommandLineOffspring.fewest;
inline constexpr int kMaxOffspring = kCommandLineOffspring.most;

// The next cross to write as a data file after breeding.
struct CrossRequest {
  ParentChoice parent1;
  ParentChoice parent2;
  std::string file;
};

struct CommandOptions {
  std::string dataFile;
  std::optional<int> offspringCount;      // breed this many (kMinOffspring to kMaxOffspring); none: only list
  std::optional<unsigned> seed;           // srand() seed; none: the time in seconds
  std::optional<std::string> reportFile;  // write the results report here
  bool json = false;                      // one JSON object in place of the text
  bool genotypes = false;                 // every offspring's genotype and crossover flag
  bool expected = false;                  // expected counts and the chi-square test per gene position
  bool check = false;                     // the data file check's findings
  bool phenotypes = false;                // phenotype classes per gene and across genes, with their tests
  std::vector<std::string> hypotheses;    // "[POSITION=]RATIO" each, as given
  std::optional<std::string> alpha;       // the significance level, as given
  std::optional<std::string> csvFile;     // write the statistics table here
  std::optional<std::string> chartFile;   // write the chart of the statistics as SVG here
  std::optional<std::string> joint;       // the gene positions of the joint table, "1,3"
  std::optional<CrossRequest> cross;      // write this next cross's data file
  // A problem file's run: --cross as given (either parent may be a known organism such as
  // "stock1"), why a data file's run would refuse it, the answers and the answer file.
  std::string crossText;
  std::string crossFile;
  std::string crossProblem;
  std::vector<std::string> answers;       // "ITEM=VALUE[@CROSS]" each
  std::optional<std::string> answerFile;  // write the answer file here
  bool items = false;                     // list the items to answer
};

}  // namespace tolvane::cli
