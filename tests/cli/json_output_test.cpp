#include "cli/json_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/display_text.h"
#include "cli_test_support.h"
#include "genetics/phased_offspring.h"

namespace tolvane::cli {
namespace {

using testing::SmallBreeding;
using testing::SmallExpectation;
using testing::SmallLoad;
using testing::SmallOffspring;

nlohmann::ordered_json Parsed(const ExperimentSummary& summary) {
  std::ostringstream out;
  WriteJson(summary, out);
  return nlohmann::ordered_json::parse(out.str());  // throws on anything that is not one JSON value
}

std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

const std::vector<std::string> kLoadKeys = {"dataFile",        "scientificName", "commonName",
                                            "chromosomeCount", "geneListing",    "parent1Listing",
                                            "parent2Listing"};

TEST(JsonOutputTest, ALoadHasItsSevenKeysInOrder) {
  const auto json = Parsed({SmallLoad(), std::nullopt});
  EXPECT_EQ(Keys(json), kLoadKeys);
  EXPECT_EQ(json["scientificName"], "Pisum sativum");
  EXPECT_EQ(json["chromosomeCount"], 1);
  EXPECT_EQ(json["geneListing"], nlohmann::ordered_json(SmallLoad().geneListing.Lines()));
}

TEST(JsonOutputTest, EveryPartAskedForAddsItsKeys) {
  const OffspringList offspring = SmallOffspring();
  BredExperiment bred = SmallBreeding();
  bred.expected = SmallExpectation();
  bred.offspring = &offspring;
  const auto json = Parsed({SmallLoad(), bred});

  std::vector<std::string> keys = kLoadKeys;
  for (const char* key : {"seed", "offspringCount", "resultsListing", "results", "crossoverTotal", "expected",
                          "expectedCrossoverTotal", "offspring"}) {
    keys.push_back(key);
  }
  EXPECT_EQ(Keys(json), keys);
  EXPECT_EQ(json["seed"], 42);
  EXPECT_EQ(json["resultsListing"].size(), 11u);
  EXPECT_EQ(
      Keys(json["results"][0]),
      (std::vector<std::string>{"trait", "dominantName", "recessiveName", "dominantSymbol", "recessiveSymbol",
                                "homozygousDominant", "heterozygous", "homozygousRecessive"}));
  EXPECT_EQ(json["results"][0]["heterozygous"], 3);
  EXPECT_EQ(Keys(json["expected"][1]),
            (std::vector<std::string>{"trait", "homozygousDominant", "heterozygous", "homozygousRecessive",
                                      "chiSquare", "degreesOfFreedom", "pValue"}));
  EXPECT_EQ(json["expected"][1]["trait"], "Seed color");
  EXPECT_DOUBLE_EQ(json["expected"][0]["pValue"].get<double>(), 0.31731050786291415);
  EXPECT_DOUBLE_EQ(json["expectedCrossoverTotal"].get<double>(), 0.5);
  ASSERT_EQ(json["offspring"].size(), 4u);
  EXPECT_EQ(json["offspring"][1], (nlohmann::ordered_json{{"genotype", "Ss YY"}, {"crossover", true}}));
}

TEST(JsonOutputTest, NoOffspringIsAnEmptyArray) {
  const OffspringList none;
  BredExperiment bred = SmallBreeding();
  bred.offspring = &none;
  EXPECT_EQ(Parsed({SmallLoad(), bred})["offspring"], nlohmann::ordered_json::array());
}

// The offspring member as the JSON library writes each offspring's object on a line of its own (its
// chromosomes when `phases` are given), and the end of the top-level object after it.
std::string LibraryOffspringLines(const std::vector<Offspring>& offspring, const OffspringPhases* phases) {
  std::string lines = "\n  \"offspring\": [";
  for (std::size_t i = 0; i < offspring.size(); ++i) {
    nlohmann::ordered_json item{{"genotype", ShownText(offspring[i].genotype)},
                                {"crossover", offspring[i].crossover}};
    if (phases != nullptr) {
      item["chromosomes"] = nlohmann::ordered_json::array();
      for (const auto& [strand1, strand2] : phases->StrandTexts(i)) {
        item["chromosomes"].push_back({ShownText(strand1), ShownText(strand2)});
      }
    }
    lines += i == 0 ? "\n    " : ",\n    ";
    lines += item.dump();
  }
  lines += "\n  ]\n}\n";
  return lines;
}

// What WriteJson writes for the offspring of `list` after the run's other members.
std::string WrittenOffspring(const OffspringList& list, const OffspringPhases* phases, std::size_t size) {
  BredExperiment bred = SmallBreeding();
  bred.offspring = &list;
  bred.phases = phases;
  std::ostringstream out;
  WriteJson({SmallLoad(), bred}, out);
  const std::string written = out.str();
  return written.substr(written.size() - std::min(size, written.size()));
}

// A layout of parent 1 with `genes[c]` genes on chromosome c, for phases to take.
Organism LayoutOf(const std::vector<std::size_t>& genes) {
  static const GeneDefinition gene("Trait", "Dominant", 'A', "recessive", 'a', 0.0);
  Organism parent1;
  parent1.chromosomes.resize(genes.size());
  for (std::size_t c = 0; c < genes.size(); ++c) parent1.chromosomes[c].genes.resize(genes[c], {&gene});
  return parent1;
}

// Each offspring stands on its own line as the JSON library writes its object (its chromosomes when
// the phases are given), whatever bytes the genotype and the strands hold, and however many lines
// there are (they are written in large pieces).
TEST(JsonOutputTest, EachOffspringLineIsTheLibrarysObject) {
  std::vector<Offspring> offspring = {
      {false, "Ss Yy"},
      {true, ""},
      {true, "A\"a B\\b"},
      {false, "Cc\tDd\x01"},
      {false, "\x7F~ !"},
      {true, "\xC3\xBC\xC3\xBC"},  // valid UTF-8
      {false, "\xFC\xE9"},         // Latin-1
      {false, std::string("Ee\0Ff", 5)},
  };
  for (int i = 0; i < 3000; ++i) {
    std::string genotype;
    for (int k = 0; k < 42; ++k) genotype += std::string(1, static_cast<char>('A' + (i + k) % 26)) + "a ";
    genotype.pop_back();
    if (i % 500 == 7) genotype[static_cast<std::size_t>(i % 40)] = '"';
    offspring.push_back({i % 3 == 0, genotype});
  }

  // Three genes on two chromosomes; each offspring's strands cycle through bytes of every kind.
  OffspringPhases phases;
  phases.Reset(LayoutOf({2, 1}));
  const std::string alleles = std::string("AaBb\"\\\t\x01\x7F\xFC\xC3\xBC", 12) + '\0';
  for (std::size_t i = 0; i < offspring.size(); ++i) {
    char* strands = phases.Append();
    for (std::size_t k = 0; k < 2 * phases.genomeLength(); ++k)
      strands[k] = alleles[(i + 5 * k) % alleles.size()];
  }

  const OffspringList list(offspring);
  for (const bool withPhases : {false, true}) {
    SCOPED_TRACE(withPhases ? "with the phases" : "without the phases");
    const OffspringPhases* given = withPhases ? &phases : nullptr;
    const std::string expected = LibraryOffspringLines(offspring, given);
    EXPECT_EQ(WrittenOffspring(list, given, expected.size()), expected);
  }
}

// The usual run: every text plain and every genotype of one length, so that each line is made from one
// pattern. The lines are still the library's, for either crossover flag in any order, the first and the
// last, genotypes shorter and longer than a wide copy, chromosomes of no gene, of one and of many, no
// chromosome at all, lines that fill many blocks, and a line longer than a block.
TEST(JsonOutputTest, PlainLinesOfOneLengthAreTheLibrarysObjects) {
  struct Case {
    const char* name;
    bool withPhases;
    std::vector<std::size_t> genes;  // per chromosome of parent 1
    std::size_t genotypeLength;
    std::size_t count;
  };
  const Case cases[] = {
      {"the example's layout", true, {2, 1}, 8, 6000},
      {"a chromosome without genes first and last", true, {0, 3, 1, 0}, 20, 3000},
      {"no chromosome", true, {}, 6, 40},
      {"genotypes only", false, {2, 1}, 14, 5000},
      {"one gene, one offspring", true, {1}, 2, 1},
      {"a line longer than a block", true, {90000, 70000}, 40, 3},
  };
  const std::string symbols = "SsYyPp AaBbz~! 09";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OffspringPhases phases;
    phases.Reset(LayoutOf(c.genes));
    std::vector<Offspring> offspring;
    for (std::size_t i = 0; i < c.count; ++i) {
      std::string genotype;
      for (std::size_t k = 0; k < c.genotypeLength; ++k) genotype += symbols[(3 * i + k) % symbols.size()];
      offspring.push_back({i % 3 == 0 || i % 7 == 4, genotype});
      char* strands = phases.Append();
      for (std::size_t k = 0; k < 2 * phases.genomeLength(); ++k) strands[k] = "SsYyPp"[(i + 5 * k) % 6];
    }
    const OffspringList list(offspring);
    ASSERT_EQ(list.TextLength(), c.genotypeLength);
    const OffspringPhases* given = c.withPhases ? &phases : nullptr;
    const std::string expected = LibraryOffspringLines(offspring, given);
    EXPECT_EQ(WrittenOffspring(list, given, expected.size()), expected);
  }
}

TEST(JsonOutputTest, QuotesControlCharactersAndUnicodeSurviveTheRoundTrip) {
  LoadedExperiment loaded = SmallLoad();
  loaded.commonName = "Erbse \"gr\xC3\xBCn\"\t\\";
  loaded.geneListing = {"a\nb", ""};
  const auto json = Parsed({loaded, std::nullopt});
  EXPECT_EQ(json["commonName"], loaded.commonName);
  EXPECT_EQ(json["geneListing"], nlohmann::ordered_json(loaded.geneListing.Lines()));
}

}  // namespace
}  // namespace tolvane::cli
