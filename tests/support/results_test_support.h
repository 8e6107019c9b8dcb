// Building gene tables and offspring lists by hand for the results tests.
#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/line_sink.h"
#include "genetics/records.h"
#include "results/organism_listing.h"

namespace tolvane::testing {

struct DefinitionRecipe {
  std::string traitName;
  std::string dominantName;
  char dominantSymbol;
  std::string recessiveName;
  char recessiveSymbol;
  double crossoverChance = 0.0;
};

inline std::vector<std::unique_ptr<GeneDefinition>> MakeTable(const std::vector<DefinitionRecipe>& recipes) {
  std::vector<std::unique_ptr<GeneDefinition>> table;
  for (const DefinitionRecipe& s : recipes) {
    table.push_back(std::make_unique<GeneDefinition>(s.traitName, s.dominantName, s.dominantSymbol,
                                                     s.recessiveName, s.recessiveSymbol, s.crossoverChance));
  }
  return table;
}

// A gene of `trait` with symbols upper(letter) / letter, allele names "<trait> dominant" and
// "<trait> recessive".
inline DefinitionRecipe Letter(const std::string& trait, char dominant, char recessive) {
  return {trait, trait + " dominant", dominant, trait + " recessive", recessive, 0.0};
}

inline Offspring Child(std::string genotype, bool crossover = false) {
  Offspring child;
  child.crossover = crossover;
  child.genotype = std::move(genotype);
  return child;
}

// `count` offspring of the same genotype, into a list of records or a run's OffspringList.
template <class List>
void AddChildren(List& offspring, int count, const std::string& genotype, bool crossover = false) {
  for (int i = 0; i < count; ++i) offspring.push_back(Child(genotype, crossover));
}

// The lines ListGenes and ListGenotype put into a list box.
inline std::vector<std::string> GeneListingLines(const Organism& parent) {
  LineList list;
  ListGenes(parent, list);
  return list.lines;
}
inline std::vector<std::string> GenotypeListingLines(const Organism& parent) {
  LineList list;
  ListGenotype(parent, list);
  return list.lines;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `text` as this system's text files hold it, the report among them: each LF as CR LF on Windows, as it
// is elsewhere.
inline std::string AsTextFile(const std::string& text) {
#ifdef _WIN32
  std::string bytes;
  for (const char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
#else
  return text;
#endif
}

// The text of a text file's bytes: on Windows each CR LF back to LF.
inline std::string FromTextFile(std::string bytes) {
#ifdef _WIN32
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  }
  return text;
#else
  return bytes;
#endif
}

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace tolvane::testing
