#include "cli/json_output.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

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
  EXPECT_EQ(json["geneListing"], nlohmann::ordered_json(SmallLoad().geneListing));
}

TEST(JsonOutputTest, EveryPartAskedForAddsItsKeys) {
  const std::vector<Offspring> offspring = SmallOffspring();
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
  const std::vector<Offspring> none;
  BredExperiment bred = SmallBreeding();
  bred.offspring = &none;
  EXPECT_EQ(Parsed({SmallLoad(), bred})["offspring"], nlohmann::ordered_json::array());
}

TEST(JsonOutputTest, QuotesControlCharactersAndUnicodeSurviveTheRoundTrip) {
  LoadedExperiment loaded = SmallLoad();
  loaded.commonName = "Erbse \"gr\xC3\xBCn\"\t\\";
  loaded.geneListing = {"a\nb", ""};
  const auto json = Parsed({loaded, std::nullopt});
  EXPECT_EQ(json["commonName"], loaded.commonName);
  EXPECT_EQ(json["geneListing"], nlohmann::ordered_json(loaded.geneListing));
}

}  // namespace
}  // namespace tolvane::cli
