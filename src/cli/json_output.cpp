#include "cli/json_output.h"

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_sink.h"
#include "cli/json_text.h"
#include "cli/offspring_json.h"

namespace tolvane::cli {

namespace {

using Json = nlohmann::ordered_json;

// Writes one object member by member: each value is serialized by the JSON library as soon as it is
// given, or written by a writer of its own (the offspring, a million of them in large blocks).
class JsonObjectWriter {
 public:
  explicit JsonObjectWriter(std::ostream& out) : out_(out) { out_ << '{'; }

  // A long array is written an item at a time, as ArrayMember writes one.
  void Member(std::string_view key, const Json& value) {
    if (value.is_array() && value.size() > 1) {
      ArrayMember(key, value.size(), [&value](std::size_t i) -> const Json& { return value[i]; });
      return;
    }
    Key(key);
    out_ << Indented(value.dump(kIndent));
  }

  // An array member of `count` items, item i the value `item(i)` gives: each made, written and let go in
  // turn, as the library writes the whole array, so that a long array is never held whole.
  template <typename Item>
  void ArrayMember(std::string_view key, std::size_t count, Item item) {
    TextArrayMember(key, count, [&item](std::size_t i, std::string& text) {
      AppendIndented(item(i).dump(kIndent), kItemIndent, text);
    });
  }

  // An array member of `count` items, item i written by `appendItem(i, text)` at the end of `text` as
  // an item of this object's array stands (JsonObjectText at depth 2).
  template <typename AppendItem>
  void TextArrayMember(std::string_view key, std::size_t count, AppendItem appendItem) {
    Key(key);
    if (count == 0) {
      out_ << "[]";
      return;
    }
    constexpr std::size_t kPiece = std::size_t{1} << 16;
    std::string piece = "[";
    for (std::size_t i = 0; i < count; ++i) {
      piece += i == 0 ? "\n" : ",\n";
      piece += kItemIndent;
      appendItem(i, piece);
      if (piece.size() >= kPiece) {
        out_ << piece;
        piece.clear();
      }
    }
    piece += "\n";
    piece += kMemberIndent;
    piece += ']';
    out_ << piece;
  }

  // A member whose value `writeValue(out)` writes itself, as a member one level in stands.
  template <typename WriteValue>
  void WrittenMember(std::string_view key, WriteValue writeValue) {
    Key(key);
    writeValue(out_);
  }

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
  static std::string Indented(std::string_view text) {
    std::string indented;
    indented.reserve(text.size() + text.size() / 8);
    AppendIndented(text, kMemberIndent, indented);
    return indented;
  }
  // The text with `indent` after each of its line ends, appended to `out`.
  static void AppendIndented(std::string_view text, std::string_view indent, std::string& out) {
    for (std::size_t lineEnd = text.find('\n'); lineEnd != std::string_view::npos;
         lineEnd = text.find('\n')) {
      out.append(text.substr(0, lineEnd + 1));
      out.append(indent);
      text.remove_prefix(lineEnd + 1);
    }
    out.append(text);
  }

  std::ostream& out_;
  bool firstMember_ = true;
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

void AppendExpected(const PositionResult& result, const PositionExpectation& position, std::string& out) {
  JsonObjectText(out, kMemberItemDepth)
      .Member("trait", result.trait)
      .Member("homozygousDominant", position.counts[0])
      .Member("heterozygous", position.counts[1])
      .Member("homozygousRecessive", position.counts[2])
      .Member("chiSquare", position.fit.chiSquare)
      .Member("degreesOfFreedom", position.fit.degreesOfFreedom)
      .Member("pValue", position.fit.pValue)
      .End();
}

// A listing as an array of its lines, each written in turn.
void ListingMember(std::string_view key, const LineBlock& lines, JsonObjectWriter& object) {
  object.TextArrayMember(key, lines.size(),
                         [&lines](std::size_t i, std::string& text) { AppendJsonString(lines[i], text); });
}

void WriteLoaded(const LoadedExperiment& loaded, JsonObjectWriter& object) {
  object.Member("dataFile", loaded.dataFile);
  object.Member("scientificName", loaded.scientificName);
  object.Member("commonName", loaded.commonName);
  object.Member("chromosomeCount", loaded.chromosomeCount);
  ListingMember("geneListing", loaded.geneListing, object);
  ListingMember("parent1Listing", loaded.parent1Listing, object);
  ListingMember("parent2Listing", loaded.parent2Listing, object);
}

std::string_view ModeKindName(ModeTableKind kind) {
  switch (kind) {
    case ModeTableKind::kSurvival:
      return "survival";
    case ModeTableKind::kSexes:
      return "sexes";
    case ModeTableKind::kIntermediate:
      return "intermediate";
    case ModeTableKind::kXLinked:
      return "xLinked";
    case ModeTableKind::kInteraction:
      break;
  }
  return "interaction";
}

Json ModesJson(const ModeStatistics& modes) {
  Json tables = Json::array();
  for (const ModeTable& table : modes.tables) {
    Json classes = Json::array();
    for (const ModeClass& c : table.classes) {
      classes.push_back(Json{{"name", c.name}, {"observed", c.observed}, {"expected", c.expected}});
    }
    tables.push_back(Json{{"kind", ModeKindName(table.kind)},
                          {"title", table.title},
                          {"classes", classes},
                          {"tested", table.fit.tested},
                          {"chiSquare", table.fit.chiSquare},
                          {"degreesOfFreedom", table.fit.degreesOfFreedom},
                          {"pValue", table.fit.pValue}});
  }
  return tables;
}

void WriteBred(const BredExperiment& bred, JsonObjectWriter& object) {
  object.Member("seed", bred.seed);
  object.Member("offspringCount", bred.offspringCount);
  object.Member("resultsListing", bred.resultsListing);
  object.ArrayMember("results", bred.results.size(),
                     [&bred](std::size_t b) { return ResultJson(bred.results[b]); });
  object.Member("crossoverTotal", bred.crossoverTotal);
  if (!bred.modes.tables.empty()) {
    // Only a file that uses a mode of inheritance beyond complete dominance has these.
    object.Member("zygotes", bred.zygotes);
    object.Member("dead", bred.zygotes - bred.offspringCount);
    object.Member("modes", ModesJson(bred.modes));
  }

  if (bred.expected) {
    const auto& positions = bred.expected->positions;
    object.TextArrayMember("expected", std::min(positions.size(), bred.results.size()),
                           [&bred, &positions](std::size_t b, std::string& text) {
                             AppendExpected(bred.results[b], positions[b], text);
                           });
    object.Member("expectedCrossoverTotal", bred.expected->crossoverTotal);
  }

  if (bred.statistics) {
    for (const JsonMember& member : StatisticsJson(*bred.statistics)) {
      if (member.appendItem) {
        object.TextArrayMember(member.key, member.items, member.appendItem);
      } else {
        object.Member(member.key, member.value);
      }
    }
  }

  if (bred.offspring != nullptr) {
    object.WrittenMember(
        "offspring", [&bred](std::ostream& out) { WriteOffspringArray(*bred.offspring, bred.phases, out); });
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
