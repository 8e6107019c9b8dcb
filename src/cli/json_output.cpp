#include "cli/json_output.h"

#include <cstddef>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/display_text.h"

namespace tolvane::cli {

namespace {

using Json = nlohmann::ordered_json;

// Writes one object member by member: each value is serialized by the JSON library as soon as it is
// given, and an array member can be given item by item, each already serialized.
class JsonObjectWriter {
 public:
  explicit JsonObjectWriter(std::ostream& out) : out_(out) { out_ << '{'; }

  void Member(std::string_view key, const Json& value) {
    Key(key);
    out_ << Indented(value.dump(kIndent));
  }

  // An array member of `count` items that `appendItem(i, text)` appends already serialized, gathered
  // into large pieces before they are written.
  template <typename AppendItem>
  void ArrayMember(std::string_view key, std::size_t count, AppendItem appendItem) {
    constexpr std::size_t kPiece = std::size_t{1} << 16;
    Key(key);
    std::string piece = "[";
    piece.reserve(kPiece + 256);
    for (std::size_t i = 0; i < count; ++i) {
      piece += i == 0 ? "\n" : ",\n";
      piece += kItemIndent;
      appendItem(i, piece);
      if (piece.size() >= kPiece) {
        out_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        piece.clear();
      }
    }
    piece += count == 0 ? "]" : "\n  ]";
    out_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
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
};

// Whether the JSON library writes the text as it is between its quotes: printable ASCII other than the
// quote and the backslash. Such a text is also its own ShownText.
bool WrittenAsItIs(std::string_view text) {
  // Without a branch per character, so that a long text is checked many characters at a time.
  unsigned plain = 1;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    plain &= static_cast<unsigned>(code - 0x20U < 0x5FU) & static_cast<unsigned>(c != '"') &
             static_cast<unsigned>(c != '\\');
  }
  return plain != 0;
}

// The text as a JSON string, as the library writes ShownText of it.
void AppendShownString(std::string_view text, std::string& out) {
  if (WrittenAsItIs(text)) {
    out += '"';
    out += text;
    out += '"';
  } else {
    out += Json(ShownText(text)).dump();
  }
}

using StrandTextList = std::vector<std::pair<std::string, std::string>>;

// {"genotype":"Ss Yy","crossover":false,"chromosomes":[["S Y","s y"]]}: the object the library writes
// for offspring `index`, written without building it; its chromosomes when `phases` are given (`strands`
// is room for their texts, kept from offspring to offspring).
void AppendOffspring(OffspringView child, const OffspringPhases* phases, std::size_t index,
                     StrandTextList& strands, std::string& out) {
  out += "{\"genotype\":";
  AppendShownString(child.genotype, out);
  out += child.crossover ? ",\"crossover\":true" : ",\"crossover\":false";
  if (phases != nullptr) {
    out += ",\"chromosomes\":[";
    bool first = true;
    phases->StrandTexts(index, strands);
    for (const auto& [strand1, strand2] : strands) {
      out += first ? "[" : ",[";
      AppendShownString(strand1, out);
      out += ',';
      AppendShownString(strand2, out);
      out += ']';
      first = false;
    }
    out += ']';
  }
  out += '}';
}

// Writes the bytes of `from` at `to` and returns the end of them.
char* Put(char* to, std::string_view from) {
  std::memcpy(to, from.data(), from.size());
  return to + from.size();
}

// The offspring's alleles of one strand as a JSON string: the symbols with one space between each two
// (OffspringPhases::StrandTexts), all of them written as they are.
char* PutStrand(char* to, const char* alleles, std::size_t genes) {
  *to++ = '"';
  for (std::size_t i = 0; i < genes; ++i) {
    if (i > 0) *to++ = ' ';
    *to++ = alleles[i];
  }
  *to++ = '"';
  return to;
}

// AppendOffspring's bytes, written straight into `out` where every text of the object is written as it
// is (the usual case); false, with nothing written, where one needs the library's escaping. `plain`:
// every text of every offspring is known to be written as it is.
bool AppendPlainOffspring(OffspringView child, const OffspringPhases* phases, std::size_t index, bool plain,
                          std::string& scratch, std::string& out) {
  const std::string_view alleles = phases != nullptr ? phases->Alleles(index) : std::string_view();
  if (!plain && (!WrittenAsItIs(child.genotype) || !WrittenAsItIs(alleles))) return false;
  const std::size_t chromosomes = phases != nullptr ? phases->chromosomeSizes().size() : 0;
  scratch.resize(64 + child.genotype.size() + 2 * alleles.size() + 8 * chromosomes);
  char* const start = scratch.data();
  char* to = Put(start, "{\"genotype\":\"");
  to = Put(to, child.genotype);
  to = Put(to, child.crossover ? "\",\"crossover\":true" : "\",\"crossover\":false");
  if (phases != nullptr) {
    to = Put(to, ",\"chromosomes\":[");
    const std::size_t genome = phases->genomeLength();
    std::size_t k = 0;
    for (std::size_t b = 0; b < chromosomes; ++b) {
      const std::size_t genes = phases->chromosomeSizes()[b];
      to = Put(to, b == 0 ? "[" : ",[");
      to = PutStrand(to, alleles.data() + k, genes);
      *to++ = ',';
      to = PutStrand(to, alleles.data() + genome + k, genes);
      *to++ = ']';
      k += genes;
    }
    *to++ = ']';
  }
  *to++ = '}';
  out.append(start, static_cast<std::size_t>(to - start));
  return true;
}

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

void WriteLoaded(const LoadedExperiment& loaded, JsonObjectWriter& object) {
  object.Member("dataFile", loaded.dataFile);
  object.Member("scientificName", loaded.scientificName);
  object.Member("commonName", loaded.commonName);
  object.Member("chromosomeCount", loaded.chromosomeCount);
  object.Member("geneListing", loaded.geneListing);
  object.Member("parent1Listing", loaded.parent1Listing);
  object.Member("parent2Listing", loaded.parent2Listing);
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
  Json results = Json::array();
  for (const PositionResult& result : bred.results) results.push_back(ResultJson(result));
  object.Member("results", results);
  object.Member("crossoverTotal", bred.crossoverTotal);
  if (!bred.modes.tables.empty()) {
    // Only a file that uses a mode of inheritance beyond complete dominance has these.
    object.Member("zygotes", bred.zygotes);
    object.Member("dead", bred.zygotes - bred.offspringCount);
    object.Member("modes", ModesJson(bred.modes));
  }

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
    const OffspringList& offspring = *bred.offspring;
    const OffspringPhases* phases = bred.phases;
    StrandTextList strands;
    std::string scratch;
    // One look at all the texts at once saves one at each offspring's.
    const bool plain =
        WrittenAsItIs(offspring.Texts()) && (phases == nullptr || WrittenAsItIs(phases->Alleles()));
    object.ArrayMember("offspring", offspring.size(),
                       [&offspring, phases, plain, &strands, &scratch](std::size_t i, std::string& out) {
                         if (!AppendPlainOffspring(offspring[i], phases, i, plain, scratch, out)) {
                           AppendOffspring(offspring[i], phases, i, strands, out);
                         }
                       });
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
