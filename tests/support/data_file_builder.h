// Composes well-formed data files for tests: header values, gene records and the two parents.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tolvane::testing {

struct GeneRecipe {
  std::string trait;
  std::string dominantName;
  char dominantSymbol;
  std::string recessiveName;
  char recessiveSymbol;
  std::string chance = "0";
  // Further tag and value lines of the record, after the crossover chance (the modes' tags).
  std::vector<std::pair<std::string, std::string>> extraTags = {};
};

struct StrandPair {
  std::string strand1;
  std::string strand2;
};

struct DataFileRecipe {
  std::string genus = "Testus";
  std::string species = "exemplaris";
  std::string commonName = "Test organism";
  int chromosomeCount = -1;  // -1: as many as parent 1 has
  std::vector<GeneRecipe> genes;
  std::vector<StrandPair> parent1;
  std::vector<StrandPair> parent2;
  int xChromosome = 0;  // "<X_CHROMOSOME>" when above 0
  std::string sex1;     // "<SEX>" of parent 1 when not empty
  std::string sex2;

  std::string Text() const {
    std::string text;
    auto line = [&text](const std::string& l) { text += l + "\n"; };
    auto value = [&line](const std::string& tag, const std::string& v) {
      line(tag);
      line(v);
    };
    value("<GENUS>", genus);
    value("<SPECIES>", species);
    value("<COMMON_NAME>", commonName);
    value("<CHROMOSOME_COUNT>",
          std::to_string(chromosomeCount >= 0 ? chromosomeCount : static_cast<int>(parent1.size())));
    if (xChromosome > 0) value("<X_CHROMOSOME>", std::to_string(xChromosome));
    for (const auto& gene : genes) {
      line("<GENE>");
      value("<GENE_TRAIT>", gene.trait);
      value("<DOMINANT_ALLELE>", gene.dominantName);
      value("<DOMINANT_SYMBOL>", std::string(1, gene.dominantSymbol));
      value("<RECESSIVE_ALLELE>", gene.recessiveName);
      value("<RECESSIVE_SYMBOL>", std::string(1, gene.recessiveSymbol));
      value("<CROSSOVER_CHANCE>", gene.chance);
      for (const auto& [tag, tagValue] : gene.extraTags) value(tag, tagValue);
      line("</GENE>");
    }
    for (const auto* parent : {&parent1, &parent2}) {
      line("<PARENT>");
      const std::string& sex = parent == &parent1 ? sex1 : sex2;
      if (!sex.empty()) value("<SEX>", sex);
      for (const auto& pair : *parent) {
        line("<CHROMOSOME>");
        value("<STRAND1>", pair.strand1);
        value("<STRAND2>", pair.strand2);
        line("</CHROMOSOME>");
      }
    }
    return text;
  }
};

// A gene with symbols c (upper case) and its lower case, named after them.
inline GeneRecipe SimpleGene(char symbol, std::string chance = "0") {
  const char upper = static_cast<char>(symbol & ~0x20);
  const char lower = static_cast<char>(symbol | 0x20);
  return {std::string("Trait ") + upper,
          std::string("Dominant ") + upper,
          upper,
          std::string("recessive ") + lower,
          lower,
          std::move(chance)};
}

}  // namespace tolvane::testing
