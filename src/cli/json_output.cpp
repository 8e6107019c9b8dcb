#include "cli/json_output.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "results/display_text.h"

namespace tolvane::cli {

namespace {

using Json = nlohmann::ordered_json;

// Writes one object member by member: each value is serialized by the JSON library as soon as it is
// given, and an array member can be filled item by item.
class JsonObjectWriter {
 public:
  explicit JsonObjectWriter(std::ostream& out) : out_(out) { out_ << '{'; }

  void Member(std::string_view key, const Json& value) {
    Key(key);
    out_ << Indented(value.dump(kIndent));
  }

  void BeginArray(std::string_view key) {
    Key(key);
    out_ << '[';
    firstItem_ = true;
  }
  void Item(const Json& value) {
    out_ << (firstItem_ ? "\n" : ",\n") << kItemIndent << value.dump();
    firstItem_ = false;
  }
  void EndArray() { out_ << (firstItem_ ? "]" : "\n  ]"); }

  void End() { out_ << (firstMember_ ? "}\n" : "\n}\n"); }

 private:
  static constexpr int kIndent = 2;
  static constexpr std::string_view kMemberIndent = "  ";
  static constexpr std::string_view kItemIndent = "    ";

  void Key(std::string_view key) {
    out_ << (firstMember_ ? "\n" : ",\n") << kMemberIndent << Json(key).dump() << ": ";
    firstMember_ = false;
  }

  // A nested value's lines moved in by one level, as the member stands one level in.
  static std::string Indented(const std::string& text) {
    std::string indented;
    indented.reserve(text.size());
    for (const char c : text) {
      indented.push_back(c);
      if (c == '\n') indented += kMemberIndent;
    }
    return indented;
  }

  std::ostream& out_;
  bool firstMember_ = true;
  bool firstItem_ = true;
};

Json ResultJson(const PositionResult& result) {
  return Json{{"trait", result.trait},
              {"dominantName", result.dominantName},
              {"recessiveName", result.recessiveName},
              {"dominantSymbol", result.dominantSymbol},
              {"recessiveSymbol", result.recessiveSymbol},
              {"homozygousDominant", result.homozygousDominant},
              {"heterozygous", result.heterozygous},
              {"homozygousRecessive", result.homozygousRecessive}};
}

Json ExpectedJson(const PositionResult& result, const PositionExpectation& position) {
  return Json{{"trait", result.trait},
              {"homozygousDominant", position.counts[0]},
              {"heterozygous", position.counts[1]},
              {"homozygousRecessive", position.counts[2]},
              {"chiSquare", position.fit.chiSquare},
              {"degreesOfFreedom", position.fit.degreesOfFreedom},
              {"pValue", position.fit.pValue}};
}

// [[strand 1, strand 2], ...] per chromosome, each strand as a data file gives it.
Json ChromosomesJson(const OffspringPhases& phases, std::size_t index) {
  Json chromosomes = Json::array();
  for (const auto& [strand1, strand2] : phases.StrandTexts(index)) {
    chromosomes.push_back(Json::array({ShownText(strand1), ShownText(strand2)}));
  }
  return chromosomes;
}

void WriteLoaded(const LoadedExperiment& loaded, JsonObjectWriter& object) {
  object.Member("dataFile", loaded.dataFile);
  object.Member("scientificName", loaded.scientificName);
  object.Member("commonName", loaded.commonName);
  object.Member("chromosomeCount", loaded.chromosomeCount);
  object.Member("geneListing", loaded.geneListing);
  object.Member("parent1Listing", loaded.parent1Listing);
  object.Member("parent2Listing", loaded.parent2Listing);
}

void WriteBred(const BredExperiment& bred, JsonObjectWriter& object) {
  object.Member("seed", bred.seed);
  object.Member("offspringCount", bred.offspringCount);
  object.Member("resultsListing", bred.resultsListing);
  Json results = Json::array();
  for (const PositionResult& result : bred.results) results.push_back(ResultJson(result));
  object.Member("results", results);
  object.Member("crossoverTotal", bred.crossoverTotal);

  if (bred.expected) {
    Json expected = Json::array();
    const auto& positions = bred.expected->positions;
    for (std::size_t b = 0; b < positions.size() && b < bred.results.size(); ++b) {
      expected.push_back(ExpectedJson(bred.results[b], positions[b]));
    }
    object.Member("expected", expected);
    object.Member("expectedCrossoverTotal", bred.expected->crossoverTotal);
  }

  if (bred.statistics) {
    for (const auto& [key, value] : StatisticsJson(*bred.statistics)) object.Member(key, value);
  }

  if (bred.offspring != nullptr) {
    object.BeginArray("offspring");
    for (std::size_t n = 0; n < bred.offspring->size(); ++n) {
      const Offspring& child = (*bred.offspring)[n];
      Json item{{"genotype", ShownText(child.genotype)}, {"crossover", child.crossover}};
      if (bred.phases != nullptr) item["chromosomes"] = ChromosomesJson(*bred.phases, n);
      object.Item(item);
    }
    object.EndArray();
  }
}

Json FindingsJson(const std::vector<Finding>& findings) {
  Json array = Json::array();
  for (const Finding& finding : findings) {
    array.push_back(Json{{"line", finding.line},
                         {"severity", SeverityName(finding.severity)},
                         {"code", finding.code},
                         {"message", finding.message}});
  }
  return array;
}

}  // namespace

void WriteJson(const ExperimentSummary& summary, std::ostream& out, const std::vector<Finding>* findings) {
  JsonObjectWriter object(out);
  WriteLoaded(summary.loaded, object);
  if (summary.bred) WriteBred(*summary.bred, object);
  if (findings != nullptr) object.Member("findings", FindingsJson(*findings));
  object.End();
}

void WriteCheckJson(const std::string& dataFile, const std::vector<Finding>& findings, std::ostream& out) {
  const FindingCounts counts = CountFindings(findings);
  JsonObjectWriter object(out);
  object.Member("dataFile", dataFile);
  object.Member("findings", FindingsJson(findings));
  object.Member("counts",
                Json{{"errors", counts.errors}, {"warnings", counts.warnings}, {"notes", counts.notes}});
  object.End();
}

}  // namespace tolvane::cli
