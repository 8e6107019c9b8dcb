// What a tolvane-cli command line asks for, once its options have been parsed and checked.
#pragma once

#include <optional>
#include <string>

namespace tolvane::cli {

inline constexpr int kMinOffspring = 1;
inline constexpr int kMaxOffspring = 1000000;

struct CommandOptions {
  std::string dataFile;
  std::optional<int> offspringCount;      // breed this many (kMinOffspring to kMaxOffspring); none: only list
  std::optional<unsigned> seed;           // srand() seed; none: the time in seconds
  std::optional<std::string> reportFile;  // write the results report here
  bool json = false;                      // one JSON object in place of the text
  bool genotypes = false;                 // every offspring's genotype and crossover flag
  bool expected = false;                  // expected counts and the chi-square test per gene position
  bool check = false;                     // the data file check's findings
};

}  // namespace tolvane::cli
