#include "authoring/data_file_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "authoring/mode_check.h"
#include "base/display_text.h"
#include "data/data_file_reader.h"
#include "data/data_lines.h"
#include "data/data_sections.h"
#include "data/data_tags.h"
#include "data/leading_number.h"
#include "data/text_field.h"
#include "genetics/factories.h"
#include "genetics/records.h"

namespace tolvane {

namespace {

// ---------------------------------------------------------------------------------------------------
// The tags (data/data_tags.h) and what each gene field is called.

enum Field { kTrait, kDominantName, kDominantSymbol, kRecessiveName, kRecessiveSymbol, kChance };
constexpr std::array<std::string_view, 6> kFieldWords = {"trait name",       "dominant allele's name",
                                                         "dominant symbol",  "recessive allele's name",
                                                         "recessive symbol", "crossover chance"};

template <std::size_t N>
int IndexIn(const std::array<std::string_view, N>& tags, std::string_view text) {
  for (std::size_t i = 0; i < N; ++i) {
    if (tags[i] == text) return static_cast<int>(i);
  }
  return -1;
}

// Every tag begins with '<': most values are found to be none at their first character.
bool IsTag(std::string_view text) { return text.starts_with('<') && IndexIn(kAllTags, text) >= 0; }

// A number read up to a comma that a digit follows: "2,5" meant as 2.5.
bool IsDecimalComma(std::string_view value, std::size_t used) {
  return used + 1 < value.size() && value[used] == ',' && value[used + 1] >= '0' && value[used + 1] <= '9';
}
bool IsValueTag(std::string_view text) {
  if (!text.starts_with('<')) return false;
  return IndexIn(kHeaderTags, text) >= 0 || IndexIn(kFieldTags, text) >= 0 || IndexIn(kStrandTags, text) >= 0;
}

// ---------------------------------------------------------------------------------------------------
// The lines of the file as the reader sees them.

bool IsAlphanumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// What the lines of a file tell beyond the significant lines the reader's scan took.
struct LineWalk {
  bool byteOrderMark = false;
  int firstCrLfLine = 0;    // 0: none
  int firstBareCrLine = 0;  // the first line with a CR that no LF follows and text after it; 0: none
  bool utf16 = false;       // the bytes are UTF-16 text, not UTF-8
  DataLinesEnd end = DataLinesEnd::kEndOfFile;
  int endLine = 0;                // the unterminated or long line
  std::size_t endLineLength = 0;  // its characters, the line end not counted
  bool endLineHasText = false;    // it is neither empty nor a comment nor only white space
  int significantLinesAfterEnd = 0;
};

// The raw line at `offset`, without its line end; `next` is where the line after it starts.
std::string_view RawLineAt(std::string_view bytes, std::size_t offset, std::size_t& next) {
  const std::size_t lineFeed = bytes.find('\n', offset);
  next = lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1;
  std::string_view raw = bytes.substr(offset, next - offset);
  if (raw.ends_with('\n')) raw.remove_suffix(1);
  if (lineFeed != std::string_view::npos && raw.ends_with('\r')) raw.remove_suffix(1);
  return raw;
}

bool HasText(std::string_view raw) {
  const std::string_view beforeNul = raw.substr(0, raw.find('\0'));
  return !beforeNul.starts_with(kCommentMarker) && !TrimmedText(beforeNul).empty();
}

// The significant lines of `bytes` and what ended the reading.
// Where lines end with CR alone (the line of the first CR that no LF follows), told when such CRs
// outnumber the LFs: one CR inside a value is a control character, not a line end. 0: none.
int FirstBareCrLine(std::string_view bytes) {
  std::size_t bare = 0;
  std::size_t first = std::string_view::npos;
  for (std::size_t at = bytes.find('\r'); at != std::string_view::npos; at = bytes.find('\r', at + 1)) {
    if (at + 1 < bytes.size() && bytes[at + 1] == '\n') continue;
    if (bare++ == 0) first = at;
  }
  if (bare < 2) return 0;
  const auto lineFeeds = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  if (bare <= lineFeeds) return 0;
  return 1 + static_cast<int>(
                 std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(first), '\n'));
}

// UTF-16 text: its byte-order mark, or a first character that is ASCII with a NUL beside it ("<" of a
// tag, "<!--").
bool IsUtf16(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
  return bytes.size() >= 2 && ((bytes[0] == '\0') != (bytes[1] == '\0')) &&
         (bytes[0] == '<' || bytes[1] == '<');
}

// The first line the reading took (one that starts before `readTo`) that ends with CR LF; 0: none. A
// line's CR before its LF belongs to its line end, so the first CR LF of the bytes is at a line's end.
int FirstCrLfLine(std::string_view bytes, std::size_t readTo) {
  const std::size_t at = bytes.find("\r\n");
  if (at == std::string_view::npos || at >= readTo) return 0;
  return 1 +
         static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The walk over the lines of the snapshot that `reader` scanned, where its scan's walk ended.
LineWalk WalkLines(const DataFileReader& reader) {
  const std::string_view bytes = reader.snapshot;
  const DataLinePosition endedAt = reader.LinesEndPosition();
  LineWalk walk;
  walk.byteOrderMark = bytes.starts_with("\xEF\xBB\xBF");
  walk.firstBareCrLine = FirstBareCrLine(bytes);
  walk.utf16 = IsUtf16(bytes);
  walk.firstCrLfLine = FirstCrLfLine(bytes, endedAt.offset);
  walk.end = reader.LinesEnd();
  if (walk.end == DataLinesEnd::kEndOfFile) return walk;
  walk.endLine = endedAt.number;
  std::size_t next = 0;
  const std::string_view ending = RawLineAt(bytes, endedAt.offset, next);
  walk.endLineLength = ending.size();
  walk.endLineHasText = HasText(ending);
  while (next < bytes.size()) {
    if (HasText(RawLineAt(bytes, next, next))) ++walk.significantLinesAfterEnd;
  }
  return walk;
}

// ---------------------------------------------------------------------------------------------------
// Texts of the messages.

// A value from the file as it is shown, in quotes, with control characters written as escapes.
// A value in a finding: shown as the window shows it, with every control character escaped (the C1
// controls that a Latin-1 byte shows as included), so that a finding stays one line.
std::string Quoted(std::string_view bytes) {
  return '"' + TerminalText(DisplayUtf8(bytes), KeptControls::kNone) + '"';
}

std::string Symbol(char symbol) {
  return symbol == '\0' ? std::string("none") : Quoted(std::string_view(&symbol, 1));
}

std::string Count(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string Line(int number) { return "line " + std::to_string(number); }

// The findings by line, those of one line in the order they were found. Their order is settled on
// indices, and each finding moves once: a file of many records gives many findings.
std::vector<Finding> InLineOrder(std::vector<Finding> findings) {
  std::vector<std::size_t> order(findings.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&findings](std::size_t a, std::size_t b) { return findings[a].line < findings[b].line; });
  std::vector<Finding> sorted;
  sorted.reserve(findings.size());
  for (const std::size_t k : order) sorted.push_back(std::move(findings[k]));
  return sorted;
}

// Why parent 2 cannot be bred with parent 1, which has chromosome `b` or one of its gene positions that
// parent 2 lacks (FirstChromosomeParent2Lacks), in words: "parent 2 lacks chromosome 2, which carries
// "Flower color" in parent 1".
std::string MismatchReason(const Organism& parent1, const Organism& parent2, std::size_t b) {
  const auto& genes1 = parent1.chromosomes[b].genes;
  const auto trait = [&](std::size_t g) {
    const GeneDefinition* definition = genes1[g].definition;
    return definition == nullptr || definition->traitName.empty() ? std::string("an unnamed gene")
                                                                  : Quoted(definition->traitName);
  };
  if (b >= parent2.chromosomes.size()) {
    return "parent 2 lacks chromosome " + std::to_string(b + 1) + ", which carries " + trait(0) +
           " in parent 1";
  }
  const auto& genes2 = parent2.chromosomes[b].genes;
  return "parent 2's chromosome " + std::to_string(b + 1) + " lacks gene position " +
         std::to_string(genes2.size() + 1) + ", which is " + trait(genes2.size()) + " in parent 1";
}

// ---------------------------------------------------------------------------------------------------
// The load, as the program makes it, with the lines each step used.

enum class Use : std::uint8_t { None, Tag, Value, Covered };

struct TakenValue {
  int tagIndex = -1;    // the tag's line in the walk
  int valueIndex = -1;  // its value's line; -1 when the reading ended first
};

struct GeneRead {
  int number = 0;        // from 1
  std::size_t read = 0;  // its read among the reader's gene records
  int startIndex = 0;    // its "<GENE>" line
  bool complete = false;
  int endIndex = -1;                           // its "</GENE>" line
  int innerGeneIndex = -1;                     // the first "<GENE>" line inside it: the record was not closed
  int valueMissingIndex = -1;                  // a field tag that is the last line read
  std::array<const SectionValue*, 6> last{};   // each field's last value; none when it is not given
  const GeneDefinition* definition = nullptr;  // the load's, when the record was read
};

struct ChromosomeRead {
  int parent = 1;
  int number = 0;        // from 1, within its parent
  std::size_t read = 0;  // its read among the reader's chromosome sections
  int startIndex = 0;
  bool selected = false;  // a section was found for it
  bool complete = false;
  int endIndex = -1;
  int innerChromosomeIndex = -1;
  int valueMissingIndex = -1;
  std::array<const SectionValue*, 2> last{};  // each strand's last value
  std::string strand1;
  std::string strand2;
  const Chromosome* chromosome = nullptr;  // the one the load built, while the load tells of it
  ChromosomeStop stop;                     // why it built none
};

TakenValue Taken(const SectionValue& value) { return TakenValue{value.tagLine, value.valueLine}; }

// The reads of a chain share their ends, and so their values: each part of a chain is handled by the
// first read that reaches it. Tells, for each chain, from which of its values on everything is handled.
class HandledValues {
 public:
  // The values of read k that no read handled before it; from then on they count as handled.
  std::span<const SectionValue> Take(const DataSections& sections, std::size_t k) {
    if (from_.size() < sections.ChainCount()) from_.resize(sections.ChainCount(), SIZE_MAX);
    const std::span<const SectionValue> values = sections.ChainValues(k);
    const std::size_t begin = values.size() - sections.Values(k).size();
    std::size_t& handled = from_[sections.Read(k).chain];
    const std::size_t end = std::min(handled, values.size());
    handled = std::min(handled, begin);
    if (begin >= end) return {};
    return {values.data() + begin, end - begin};
  }

 private:
  std::vector<std::size_t> from_;
};

// Sets the reads of `reader` to its first gene record and chromosome section.
void StartReads(DataFileReader& reader) {
  reader.nextGene = 0;
  reader.nextParent1Chromosome = 0;
  reader.nextParent2Chromosome = 0;
}

// The reads of `reader` from its first gene record and chromosome section on, for a load of its own,
// until this goes: then the reads stand where they stood, and so does the scientific name a load writes.
class ReadsFromStart {
 public:
  explicit ReadsFromStart(DataFileReader& reader)
      : reader_(reader),
        nextGene_(reader.nextGene),
        nextParent1Chromosome_(reader.nextParent1Chromosome),
        nextParent2Chromosome_(reader.nextParent2Chromosome),
        scientificName_(reader.scientificName) {
    StartReads(reader);
  }
  ~ReadsFromStart() {
    reader_.nextGene = nextGene_;
    reader_.nextParent1Chromosome = nextParent1Chromosome_;
    reader_.nextParent2Chromosome = nextParent2Chromosome_;
    reader_.scientificName = std::move(scientificName_);
  }
  ReadsFromStart(const ReadsFromStart&) = delete;
  ReadsFromStart& operator=(const ReadsFromStart&) = delete;

 private:
  DataFileReader& reader_;
  int nextGene_;
  int nextParent1Chromosome_;
  int nextParent2Chromosome_;
  std::string scientificName_;
};

// The check loads the file through the loader itself (LoadOrganisms), which tells it each record and
// section it takes and why each one stops; the check finds the lines each step used.
class Checker : public LoadObserver {
 public:
  // `countOnly`: the findings are counted by severity, and no message text is made.
  Checker(std::string_view bytes, bool countOnly)
      : ownReader_(std::make_unique<DataFileReader>()), reader_(*ownReader_), countOnly_(countOnly) {
    // The load itself is the reader's, on a reader of the check's own: the walk below only finds the
    // lines each of its steps took.
    reader_.ReadOrganismInfo("", std::string(bytes));
    FindTagLines();
  }

  // The check of `scanned`'s snapshot, on its scan: the check's load reads it from the start.
  Checker(DataFileReader& scanned, bool countOnly) : reader_(scanned), countOnly_(countOnly) {
    FindTagLines();
  }

  std::vector<Finding> Run() {
    CheckAll();
    return InLineOrder(std::move(findings_));
  }

  FindingCounts RunCounts() {
    CheckAll();
    return counts_;
  }

  // RunCounts, and the load: the reader's reads stay where it left them.
  CountedLoad RunCountsAndLoad() {
    keepLoad_ = true;
    CheckAll();
    *loaded_.parent1 = std::move(parent1_);
    *loaded_.parent2 = std::move(parent2_);
    return CountedLoad{counts_, std::move(loaded_)};
  }

 private:
  void FindTagLines() {
    walk_ = WalkLines(reader_);
    use_.assign(reader_.LineCount(), Use::None);
    // Every line that is an opening tag starts a read, whether it is met as a tag or as a value.
    const auto openLines = [](const DataSections& sections, std::vector<int>& lines) {
      lines.reserve(sections.size());
      for (std::size_t k = 0; k < sections.size(); ++k) lines.push_back(sections.Read(k).openLine);
    };
    openLines(reader_.GeneRecords(), geneLines_);
    openLines(reader_.ChromosomeSections(), chromosomeLines_);
    parentLines_ = reader_.ParentLines();
  }

  void CheckAll() {
    CheckWalk();
    ScanHeader();
    {
      // Room for every gene record the load may read: one per "<GENE>" line.
      const auto records = static_cast<std::size_t>(std::max(0, reader_.numGenes));
      genes_.reserve(records);
      geneTable_.reserve(records);
      geneNumbers_.reserve(records);
      // A load handed on leaves the reads where it ends; any other puts them back.
      std::optional<ReadsFromStart> fromStart;
      if (keepLoad_) {
        StartReads(reader_);
      } else {
        fromStart.emplace(reader_);
      }
      loaded_ = LoadOrganisms(reader_, this);
    }
    parent1_ = std::move(*loaded_.parent1);
    parent2_ = std::move(*loaded_.parent2);
    CheckHeader();
    CheckGenes();
    CheckChromosomeCount();
    CheckGenesCarried();
    CheckParents();
    CheckUnusedLines();
    // A file none of whose lines is a mode tag has no finding of the mode check.
    if (!reader_.ModeTagMet()) return;
    for (Finding& finding : CheckModeTags(reader_.snapshot)) {
      Add(finding.line, finding.severity, finding.code, std::move(finding.message));
    }
  }

  int LineOf(int index) const { return index < 0 ? 0 : reader_.LineNumber(static_cast<std::size_t>(index)); }
  std::string_view TextOf(int index) const { return reader_.LineText(static_cast<std::size_t>(index)); }
  std::string TagText(int index) const { return std::string(TextOf(index)); }  // for a message
  int LineCount() const { return static_cast<int>(reader_.LineCount()); }
  void Mark(int index, Use use) {
    if (index >= 0 && use_[static_cast<std::size_t>(index)] != Use::Value)
      use_[static_cast<std::size_t>(index)] = use;
  }

  void Add(int line, Severity severity, std::string_view code, std::string message) {
    Add(line, severity, code, [&message] { return std::move(message); });
  }

  // A finding whose message `makeMessage()` makes only when the findings are listed: for the kinds a
  // large file gives by the thousand.
  template <typename MakeMessage>
  requires std::is_invocable_r_v<std::string, MakeMessage>
  void Add(int line, Severity severity, std::string_view code, MakeMessage&& makeMessage) {
    if (countOnly_) {
      counts_.Add(severity);
    } else {
      findings_.push_back(
          Finding{line, severity, std::string(code), std::forward<MakeMessage>(makeMessage)()});
    }
  }

  // ------------------------------------------------------------------ the lines

  void CheckWalk() {
    if (walk_.utf16) {
      Add(0, Severity::Error, "utf16",
          "the file is UTF-16 text: the reader takes UTF-8 (or ASCII) text, so it finds none of its tags; "
          "save the file as UTF-8");
    }
    if (walk_.firstBareCrLine > 0) {
      Add(walk_.firstBareCrLine, Severity::Error, "cr-line-ends",
          "lines end with CR alone, without LF: the reader takes every such line end as part of one long "
          "line; save the file with LF (or CR LF) line ends");
    }
    if (walk_.byteOrderMark) {
      Add(1, Severity::Note, "byte-order-mark",
          "a UTF-8 byte-order mark at the start of the file is skipped");
    }
    if (walk_.firstCrLfLine > 0) {
      Add(walk_.firstCrLfLine, Severity::Note, "crlf-line-ends",
          "lines end with CR LF; the CR is not part of the line");
    }
    if (walk_.end == DataLinesEnd::kUnterminatedLastLine) {
      Add(walk_.endLine, walk_.endLineHasText ? Severity::Warning : Severity::Note, "no-final-line-end",
          "the last line has no line end and is not read; end it with a line end");
    } else if (walk_.end == DataLinesEnd::kLongLine) {
      const bool lost = walk_.endLineHasText || walk_.significantLinesAfterEnd > 0;
      std::string message = "the line is " + std::to_string(walk_.endLineLength) +
                            " characters long, more than the " + std::to_string(kMaxLineLength) +
                            " a line may hold: the reading ends here, and neither it nor the " +
                            Count(static_cast<std::size_t>(walk_.significantLinesAfterEnd), "line", "lines") +
                            " after it are read";
      Add(walk_.endLine, lost ? Severity::Error : Severity::Warning, "line-too-long", std::move(message));
    }
  }

  // ------------------------------------------------------------------ the header scan

  void ScanHeader() {
    for (int i = 0; i < LineCount(); ++i) {
      const std::string_view text = TextOf(i);
      if (text == kGeneTag) {
        Mark(i, Use::Tag);
        continue;
      }
      const int header = IndexIn(kHeaderTags, text);
      if (header < 0) continue;
      Mark(i, Use::Tag);
      const TakenValue taken{i, i + 1 < LineCount() ? i + 1 : -1};
      header_[static_cast<std::size_t>(header)].push_back(taken);
      if (taken.valueIndex >= 0) {
        Mark(taken.valueIndex, Use::Value);
        ++i;
      }
    }
  }

  // ------------------------------------------------------------------ the gene reads

  // Marks the lines read k of `sections` took that no earlier read marked: its value tags, their
  // values and its end tag.
  void MarkRead(const DataSections& sections, std::size_t k, HandledValues& marked) {
    for (const SectionValue& value : marked.Take(sections, k)) {
      Mark(value.tagLine, Use::Tag);
      Mark(value.valueLine, Use::Value);
    }
    const SectionChain& chain = sections.ChainOf(k);
    if (chain.complete) Mark(chain.endLine, Use::Tag);
    Mark(chain.valueMissingLine, Use::Tag);
  }

  // The values of read k's part of its chain that `handled` had not yet reached, each tag's in a list
  // of `taken` (whose room is kept from read to read); none without `handled`.
  template <std::size_t N>
  static const std::array<std::vector<TakenValue>, N>& Unhandled(
      const DataSections& sections, std::size_t k, HandledValues* handled,
      std::array<std::vector<TakenValue>, N>& taken) {
    for (std::vector<TakenValue>& values : taken) values.clear();
    if (handled == nullptr) return taken;
    for (const SectionValue& value : handled->Take(sections, k)) taken[value.tag].push_back(Taken(value));
    return taken;
  }

  // The load stops at the first record that cannot be read.
  void OnGene(int record, const GeneDefinition* definition) override {
    const DataSections& records = reader_.GeneRecords();
    GeneRead read;
    read.number = record + 1;
    read.read = static_cast<std::size_t>(record);
    const SectionRead& section = records.Read(read.read);
    const SectionChain& chain = records.ChainOf(read.read);
    read.startIndex = section.openLine;
    Mark(read.startIndex, Use::Tag);
    MarkRead(records, read.read, geneMarks_);
    read.innerGeneIndex = section.innerOpenLine;
    read.endIndex = chain.complete ? chain.endLine : -1;
    read.valueMissingIndex = chain.valueMissingLine;
    for (std::size_t f = 0; f < read.last.size(); ++f) read.last[f] = records.LastValue(read.read, f);
    read.definition = definition;
    read.complete = definition != nullptr;
    if (read.complete) AddToGeneTable(definition);
    genes_.push_back(read);
  }

  // ------------------------------------------------------------------ the chromosome reads

  // The section the load read for chromosome `index` of `parent`, and the lines it took.
  ChromosomeRead ReadOfSection(const ChromosomeLoad& load) {
    const int parent = load.parent;
    const int index = load.index;
    ChromosomeRead read;
    read.parent = parent;
    read.number = index + 1;
    read.complete = load.complete;
    read.strand1 = load.strand1;
    read.strand2 = load.strand2;
    read.chromosome = load.chromosome;
    read.stop = load.stop;
    if (static_cast<int>(parentLines_.size()) < parent) return read;
    const DataSections& sections = reader_.ChromosomeSections();
    const std::size_t first = sections.FirstAfter(parentLines_[static_cast<std::size_t>(parent - 1)]);
    if (sections.size() - first <= static_cast<std::size_t>(index)) return read;
    for (int p = 0; p < parent; ++p) Mark(parentLines_[static_cast<std::size_t>(p)], Use::Tag);
    read.selected = true;
    read.read = first + static_cast<std::size_t>(index);
    const SectionChain& chain = sections.ChainOf(read.read);
    read.startIndex = sections.Read(read.read).openLine;
    Mark(read.startIndex, Use::Tag);
    MarkRead(sections, read.read, chromosomeMarks_);
    read.innerChromosomeIndex = sections.Read(read.read).innerOpenLine;
    read.endIndex = chain.complete ? chain.endLine : -1;
    read.valueMissingIndex = chain.valueMissingLine;
    for (std::size_t s = 0; s < read.last.size(); ++s) read.last[s] = sections.LastValue(read.read, s);
    return read;
  }

  // The first table entry with that dominant or recessive symbol, as a strand names it.
  const GeneDefinition* FindBySymbol(char symbol) const { return symbols_.Find(symbol); }

  // The number of a gene of the table, from 1; 0 for one that is not in it. Found among the table's
  // definitions ordered by address, ordered at the first look after the table grew.
  int GeneNumber(const GeneDefinition* definition) const {
    const auto byAddress = [](const std::pair<const GeneDefinition*, int>& a,
                              const std::pair<const GeneDefinition*, int>& b) {
      return std::less<const GeneDefinition*>{}(a.first, b.first);
    };
    if (!geneNumbersOrdered_) {
      std::sort(geneNumbers_.begin(), geneNumbers_.end(), byAddress);
      geneNumbersOrdered_ = true;
    }
    const auto found = std::lower_bound(geneNumbers_.begin(), geneNumbers_.end(),
                                        std::pair<const GeneDefinition*, int>{definition, 0}, byAddress);
    return found == geneNumbers_.end() || found->first != definition ? 0 : found->second;
  }

  void AddToGeneTable(const GeneDefinition* definition) {
    geneTable_.push_back(definition);
    geneNumbers_.emplace_back(definition, static_cast<int>(geneTable_.size()));
    geneNumbersOrdered_ = false;
    symbols_.Add(definition);
  }

  // A failed read ends the load of that parent's chromosomes.
  void OnChromosome(const ChromosomeLoad& load) override {
    ChromosomeRead read = ReadOfSection(load);
    const bool built = load.chromosome != nullptr;
    if (read.selected && !built) chromosomeLeftOut_ = true;
    if (built) builtFrom_[static_cast<std::size_t>(load.parent - 1)].push_back(chromosomes_.size());
    if (read.selected) CheckChromosomeRead(read, built, load.moreToRead);
    read.chromosome = nullptr;  // the load's, which moves on
    chromosomes_.push_back(std::move(read));
  }

  std::string ParentsSection(const ChromosomeRead& read) const {
    return "parent " + std::to_string(read.parent) + "'s chromosome section " + std::to_string(read.number);
  }

  void CheckChromosomeRead(const ChromosomeRead& read, bool built, bool moreToRead) {
    const int line = LineOf(read.startIndex);
    const std::string section = ParentsSection(read);
    if (read.innerChromosomeIndex >= 0 && read.complete) {
      Add(line, Severity::Error, "chromosome-not-closed",
          section + " has no " + std::string(kChromosomeEndTag) + " before the next " +
              std::string(kChromosomeTag) + " on " + Line(LineOf(read.innerChromosomeIndex)) +
              ": it runs on to " + Line(LineOf(read.endIndex)) +
              ", and that section's strands replace its own");
    }
    if (!read.complete) {
      std::string why = read.valueMissingIndex >= 0
                            ? "its " + TagText(read.valueMissingIndex) + " on " +
                                  Line(LineOf(read.valueMissingIndex)) +
                                  " is the last line read and has no value"
                            : "the reading ends before its " + std::string(kChromosomeEndTag);
      std::string message = section + " cannot be read to its end: " + why;
      if (moreToRead)
        message += "; no later chromosome of parent " + std::to_string(read.parent) + " is read";
      Add(line, moreToRead || !built ? Severity::Error : Severity::Warning, "chromosome-unreadable",
          std::move(message));
    }
    const DataSections& sections = reader_.ChromosomeSections();
    // A section not closed takes the next section's strands: their repeats are that section's to tell.
    const auto& repeats = Unhandled(
        sections, read.read, read.innerChromosomeIndex < 0 ? &chromosomeRepeats_ : nullptr, strandRepeats_);
    const auto& values = Unhandled(sections, read.read, &chromosomeValues_, strandValues_);
    for (std::size_t s = 0; s < 2; ++s) {
      if (read.last[s] == nullptr) {
        Add(line, Severity::Error, "strand-missing",
            section + " has no " + std::string(kStrandTags[s]) + ": parent " + std::to_string(read.parent) +
                " is built without this section");
      }
      CheckRepeated(repeats[s], "strand " + std::to_string(s + 1));
      for (const TakenValue& value : values[s]) {
        CheckTextValue(value, kValueBufferWidth - 1, Severity::Warning, /*strand=*/true);
      }
    }
    if (read.last[0] == nullptr || read.last[1] == nullptr) return;
    CheckStrands(read);
  }

  void CheckStrands(const ChromosomeRead& read) {
    const TakenValue strand1 = Taken(*read.last[0]);
    const TakenValue strand2 = Taken(*read.last[1]);
    const std::string section = ParentsSection(read);
    const Chromosome* chromosome = read.chromosome;
    const ChromosomeStop& failure = read.stop;
    if (chromosome == nullptr) {
      const std::size_t k = failure.position;
      const std::string column = std::to_string(k + 1);
      std::string message;
      if (failure.strand2Short) {
        message = "strand 2 " + Quoted(read.strand2) + " is shorter than strand 1 " + Quoted(read.strand1) +
                  ": it has no allele at column " + column + "; parent " + std::to_string(read.parent) +
                  " is built without this section";
        Add(LineOf(strand2.valueIndex), Severity::Error, "strand2-too-short", std::move(message));
        return;
      }
      const std::string& text = read.strand1;
      const int line = LineOf(strand1.valueIndex);
      const std::string leftOut = "; parent " + std::to_string(read.parent) + " is built without " +
                                  section.substr(section.find("chromosome section"));
      const std::string oneSeparator = ": write one separator between two alleles, as in \"S Y\"";
      if (text.empty()) {
        Add(line, Severity::Error, "strand-symbol-unknown", "strand 1 is empty: it names no gene" + leftOut);
      } else if (k >= text.size()) {
        const std::string last = text.substr(k - 1, 1);
        if (FindBySymbol(last[0]) != nullptr) {
          message = "strand 1 " + Quoted(text) + " has no separator before its " + Quoted(last) +
                    " at column " + std::to_string(k) + ", which is read as a separator" + oneSeparator +
                    leftOut;
        } else {
          message = "strand 1 " + Quoted(text) + " ends with the separator " + Quoted(last) +
                    " where an allele is expected" + leftOut;
        }
        Add(line, Severity::Error, "strand-separator", std::move(message));
      } else if (k > 0 &&
                 (IsDataWhiteSpace(text[k]) ||
                  (!IsAlphanumeric(text[k]) && FindBySymbol(k + 1 < text.size() ? text[k + 1] : '\0')))) {
        message = "strand 1 " + Quoted(text) + " has a separator of more than one character at column " +
                  std::to_string(k) + oneSeparator + leftOut;
        Add(line, Severity::Error, "strand-separator", std::move(message));
      } else {
        message = "strand 1 " + Quoted(text) + ": the allele " + Quoted(text.substr(k, 1)) + " at column " +
                  column + " is a symbol of no gene" + leftOut;
        Add(line, Severity::Error, "strand-symbol-unknown", std::move(message));
      }
      return;
    }
    for (std::size_t g = 0; g < chromosome->genes.size(); ++g) {
      const Gene& gene = chromosome->genes[g];
      const GeneDefinition& definition = *gene.definition;
      // A Y strand's "-" in a file that names an X is the check of the modes' to tell of.
      const bool yAllele = gene.strand2Allele == kYAllele && reader_.xChromosome > 0;
      if (gene.strand2Allele != definition.dominantSymbol &&
          gene.strand2Allele != definition.recessiveSymbol && !yAllele) {
        Add(LineOf(strand2.valueIndex), Severity::Warning, "strand2-symbol-foreign",
            "strand 2 " + Quoted(read.strand2) + ": the allele " + Symbol(gene.strand2Allele) +
                " at column " + std::to_string(2 * g + 1) + " is not a symbol of " + GeneName(definition) +
                ", which strand 1 names there");
      }
    }
    for (std::size_t k = 1; k + 1 < read.strand1.size(); k += 2) {
      if (FindBySymbol(read.strand1[k]) == nullptr) continue;
      Add(LineOf(strand1.valueIndex), Severity::Warning, "separator-is-symbol",
          "strand 1 " + Quoted(read.strand1) + ": the separator " + Quoted(read.strand1.substr(k, 1)) +
              " at column " + std::to_string(k + 1) +
              " is a gene symbol, but it is skipped, not read as an allele");
    }
    if (read.strand2.size() > 2 * chromosome->genes.size() - 1) {
      Add(LineOf(strand2.valueIndex), Severity::Warning, "strand2-too-long",
          "strand 2 " + Quoted(read.strand2) + " is longer than strand 1 " + Quoted(read.strand1) +
              ": what stands after its column " + std::to_string(2 * chromosome->genes.size() - 1) +
              " is ignored");
    }
  }

  // Named once for each gene of the table: a file of many genes names them in many findings.
  std::string GeneName(const GeneDefinition& definition) const {
    const int number = GeneNumber(&definition);
    if (number != 0) {
      const auto named = geneNames_.find(&definition);
      if (named != geneNames_.end()) return named->second;
    }
    std::string name = "gene " + std::to_string(number);
    if (!definition.traitName.empty()) name += " (" + Quoted(definition.traitName) + ")";
    if (number != 0) geneNames_.emplace(&definition, name);
    return name;
  }

  // ------------------------------------------------------------------ the values

  // A value that is a tag was most likely meant as one: the tag before it lacks its value.
  bool CheckTagAsValue(const TakenValue& taken) {
    const std::string_view value = TextOf(taken.valueIndex);
    if (value.starts_with(kCommentMarker)) {
      Add(LineOf(taken.valueIndex), Severity::Error, "comment-not-at-start",
          "white space stands before <!--, so the line is no comment: " + TagText(taken.tagIndex) + " on " +
              Line(LineOf(taken.tagIndex)) + " takes it as its value");
      return true;
    }
    if (!IsTag(value)) return false;
    Add(LineOf(taken.tagIndex), Severity::Error, "value-is-tag",
        TagText(taken.tagIndex) + " has no value: it takes the next line, " + std::string(value) + " on " +
            Line(LineOf(taken.valueIndex)) + ", as its value, and that tag is not seen there");
    return true;
  }

  // A text is kept as its field keeps it (FitField: whole UTF-8 characters), a strand byte for byte.
  void CheckTextValue(const TakenValue& taken, std::size_t width, Severity cutSeverity, bool strand = false) {
    if (CheckTagAsValue(taken)) return;
    const std::string_view value = TextOf(taken.valueIndex);
    const int line = LineOf(taken.valueIndex);
    if (value.size() > width) {
      const std::string kept = strand ? FitStrand(value, width + 1) : FitField(value, width + 1);
      // A field's width is in bytes, which are characters only in plain ASCII.
      const bool ascii = std::all_of(value.begin(), value.end(), [](char c) { return (c & 0x80) == 0; });
      Add(line, cutSeverity, "value-cut",
          "the " + TagText(taken.tagIndex) + " value is " + std::to_string(value.size()) +
              (ascii ? " characters" : " bytes") + " long: only its first " + std::to_string(kept.size()) +
              " are kept, " + Quoted(kept));
    }
    if (!IsValidUtf8(value)) {
      Add(line, Severity::Note, "not-utf8",
          "the " + TagText(taken.tagIndex) + " value is not valid UTF-8: it is shown as Latin-1, " +
              Quoted(value));
    }
  }

  void CheckRepeated(const std::vector<TakenValue>& taken, std::string_view what) {
    for (std::size_t i = 1; i < taken.size(); ++i) {
      if (taken[i].valueIndex < 0) continue;  // told as a value missing at the end
      Add(LineOf(taken[i].tagIndex), Severity::Warning, "value-repeated",
          TagText(taken[i].tagIndex) + " is given again: the " + std::string(what) + " on " +
              Line(LineOf(taken[i].valueIndex)) + " replaces the one on " +
              Line(LineOf(taken[i - 1].valueIndex)));
    }
  }

  bool TagIsMentioned(std::string_view tag) const {
    for (std::size_t i = 0; i < reader_.LineCount(); ++i) {
      const std::string_view text = reader_.LineText(i);
      if (text == tag || (text.starts_with("<") && NearestKnownTag(text) == tag)) return true;
    }
    return false;
  }

  void CheckHeader() {
    constexpr std::array<std::string_view, 4> kWords = {"genus", "species", "common name",
                                                        "chromosome count"};
    constexpr std::array<std::size_t, 4> kWidths = {kGenusWidth - 1, kSpeciesWidth - 1, kCommonNameWidth - 1,
                                                    0};
    for (std::size_t h = 0; h < kHeaderTags.size(); ++h) {
      const auto& taken = header_[h];
      const std::string word(kWords[h]);
      if (taken.empty()) {
        // A tag taken as a value or mistyped is told where it stands.
        if (TagIsMentioned(kHeaderTags[h])) continue;
        if (h < 3) {
          Add(0, Severity::Warning, "header-missing",
              "the file has no " + std::string(kHeaderTags[h]) + " line: the " + word + " is empty");
        } else {
          Add(0, Severity::Error, "header-missing",
              "the file has no " + std::string(kCountTag) +
                  " line: the count is 0, and no chromosome is read");
        }
        continue;
      }
      CheckRepeated(taken, word);
      const TakenValue& last = taken.back();
      if (last.valueIndex < 0) {
        Add(LineOf(last.tagIndex), Severity::Error, "value-missing-at-end",
            std::string(kHeaderTags[h]) + " is the last line read and has no value: the " + word +
                (h < 3 ? " is empty" : " is 0"));
      }
      for (const TakenValue& value : taken) {
        if (value.valueIndex < 0) continue;
        if (h < 3) {
          CheckTextValue(value, kWidths[h], Severity::Warning);
        } else if (!CheckTagAsValue(value)) {
          CheckNumber(value, /*integer=*/true, Severity::Error, "the count");
        }
      }
    }
  }

  // A number the text does not begin with, or one followed by more text.
  void CheckNumber(const TakenValue& taken, bool integer, Severity notANumber, std::string_view what) {
    const std::string_view value = TextOf(taken.valueIndex);
    // As the reader takes the number: a count with strtol (LeadingInteger), a chance with LeadingDecimal,
    // whose reading no locale changes.
    std::size_t used = 0;
    if (integer) {
      char* end = nullptr;
      const std::string terminated(value);
      (void)std::strtol(terminated.c_str(), &end, 10);
      used = static_cast<std::size_t>(end - terminated.c_str());
    } else {
      used = LeadingDecimalLength(value);
    }
    const int line = LineOf(taken.valueIndex);
    if (used == 0) {
      Add(line, notANumber, "not-a-number",
          "the " + TagText(taken.tagIndex) + " value " + Quoted(value) +
              " is not a number: " + std::string(what) + " is 0");
    } else if (!integer && IsDecimalComma(value, used)) {
      // 2,5 read as 2 changes the experiment: a warning, not a note.
      Add(line, Severity::Warning, "decimal-comma",
          "the " + TagText(taken.tagIndex) + " value " + Quoted(value) + " is read as " +
              Quoted(value.substr(0, used)) + ": a comma is no decimal mark, so the rest is ignored; write " +
              Quoted(std::string(value.substr(0, used)).append(".").append(value.substr(used + 1))));
    } else if (used < value.size()) {
      Add(line, Severity::Note, "number-trailing-text",
          "the " + TagText(taken.tagIndex) + " value " + Quoted(value) + " is read as " +
              Quoted(value.substr(0, used)) + ": the rest is ignored");
    }
  }

  void CheckGenes() {
    if (reader_.numGenes == 0) {
      Add(0, Severity::Error, "no-genes",
          "the file has no " + std::string(kGeneTag) + " record: there is no gene to study");
    }
    for (const GeneRead& read : genes_) {
      const int line = LineOf(read.startIndex);
      if (!read.complete) {
        std::string message =
            RecordName(read.number) + " cannot be read: " +
            (read.valueMissingIndex >= 0
                 ? "its " + TagText(read.valueMissingIndex) + " on " + Line(LineOf(read.valueMissingIndex)) +
                       " is the last line read and has no value"
                 : "the reading ends before its " + std::string(kGeneEndTag));
        const int rest = reader_.numGenes - read.number;
        message += rest > 0 ? "; neither it nor the " +
                                  Count(static_cast<std::size_t>(rest), "record", "records") +
                                  " after it is loaded"
                            : "; it is not loaded";
        Add(line, Severity::Error, "gene-unreadable", std::move(message));
        continue;
      }
      if (read.innerGeneIndex >= 0) {
        Add(line, Severity::Error, "gene-not-closed",
            RecordName(read.number) + " has no " + std::string(kGeneEndTag) + " before the next " +
                std::string(kGeneTag) + " on " + Line(LineOf(read.innerGeneIndex)) + ": it runs on to the " +
                std::string(kGeneEndTag) + " on " + Line(LineOf(read.endIndex)) +
                ", and that record's fields replace its own");
      }
      CheckGeneFields(read, line);
    }
    CheckSharedSymbols();
  }

  // "gene record 3": made only for a message that is made.
  static std::string RecordName(int number) { return "gene record " + std::to_string(number); }

  void CheckGeneFields(const GeneRead& read, int line) {
    const int number = read.number;
    const GeneDefinition& definition = *read.definition;
    const DataSections& records = reader_.GeneRecords();
    // A record not closed takes the next record's fields: their repeats are that record's to tell.
    const auto& repeats =
        Unhandled(records, read.read, read.innerGeneIndex < 0 ? &geneRepeats_ : nullptr, fieldRepeats_);
    const auto& values = Unhandled(records, read.read, &geneValues_, fieldValues_);
    for (std::size_t f = 0; f < kFieldTags.size(); ++f) {
      if (read.last[f] == nullptr) {
        const bool symbol = f == kDominantSymbol || f == kRecessiveSymbol;
        const std::string_view what = symbol         ? "none, and no strand can name the allele"
                                      : f == kChance ? "0"
                                                     : "empty";
        Add(line, symbol ? Severity::Error : Severity::Warning, "gene-field-missing", [number, f, what] {
          const std::string record = RecordName(number);
          std::string message;  // in one piece: an empty record misses every field
          message.reserve(record.size() + kFieldTags[f].size() + kFieldWords[f].size() + what.size() + 16);
          message.append(record).append(" has no ").append(kFieldTags[f]);
          message.append(": its ").append(kFieldWords[f]).append(" is ").append(what);
          return message;
        });
        continue;
      }
      const std::string_view word = kFieldWords[f];
      CheckRepeated(repeats[f], word);
      for (const TakenValue& value : values[f]) {
        if (f == kDominantSymbol || f == kRecessiveSymbol) {
          CheckSymbolValue(value, word);
        } else if (f == kChance) {
          if (!CheckTagAsValue(value)) CheckNumber(value, /*integer=*/false, Severity::Warning, "the chance");
        } else {
          CheckTextValue(value, kValueBufferWidth - 1, Severity::Warning);
        }
      }
    }
    const int dominantLine =
        read.last[kDominantSymbol] == nullptr ? line : LineOf(read.last[kDominantSymbol]->valueLine);
    const int recessiveLine =
        read.last[kRecessiveSymbol] == nullptr ? line : LineOf(read.last[kRecessiveSymbol]->valueLine);
    const char dominant = definition.dominantSymbol;
    const char recessive = definition.recessiveSymbol;
    if (dominant != '\0' && !IsUpperLetter(dominant)) {
      Add(dominantLine, Severity::Warning, "symbol-case", [&] {
        return "the dominant symbol " + Symbol(dominant) + " of " + RecordName(number) +
               " is not an upper-case letter: the dominant allele is told by its upper case";
      });
    }
    if (recessive != '\0' && IsUpperLetter(recessive)) {
      Add(recessiveLine, Severity::Warning, "symbol-case", [&] {
        return "the recessive symbol " + Symbol(recessive) + " of " + RecordName(number) +
               " is an upper-case letter: it is taken for a dominant allele";
      });
    }
    if (dominant != '\0' && dominant == recessive) {
      Add(recessiveLine, Severity::Error, "symbols-equal",
          "the dominant and the recessive symbol of " + RecordName(number) + " are both " + Symbol(dominant) +
              ": the two alleles cannot be told apart");
    }
    const double chance = definition.crossoverChance;
    if (read.last[kChance] != nullptr && !(chance >= 0.0 && chance <= 100.0)) {
      Add(LineOf(read.last[kChance]->valueLine), Severity::Warning, "chance-out-of-range",
          "the crossover chance of " + RecordName(number) + " is " +
              Quoted(TextOf(read.last[kChance]->valueLine)) + ": a chance is a percentage from 0 to 100");
    }
  }

  void CheckSymbolValue(const TakenValue& taken, std::string_view word) {
    if (CheckTagAsValue(taken)) return;
    const std::string_view value = TextOf(taken.valueIndex);
    const int line = LineOf(taken.valueIndex);
    if (value.empty()) {
      Add(line, Severity::Error, "symbol-empty",
          "the " + TagText(taken.tagIndex) + " value is empty: the " + std::string(word) +
              " is none, and no strand can name it");
    } else if (value.size() > 1) {
      Add(line, Severity::Warning, "symbol-cut",
          "the " + TagText(taken.tagIndex) + " value " + Quoted(value) + " is more than one character: the " +
              std::string(word) + " is its first, " + Quoted(value.substr(0, 1)));
    }
  }

  void CheckSharedSymbols() {
    for (std::size_t later = 0; later < geneTable_.size(); ++later) {
      const GeneDefinition& definition = *geneTable_[later];
      for (const char symbol : {definition.dominantSymbol, definition.recessiveSymbol}) {
        if (symbol == '\0') continue;
        const GeneDefinition* first = FindBySymbol(symbol);
        if (first == nullptr || first == &definition) continue;
        Add(LineOf(genes_[later].startIndex), Severity::Warning, "symbol-shared", [&, symbol, first] {
          return "the symbol " + Symbol(symbol) + " of " + GeneName(definition) + " is also a symbol of " +
                 GeneName(*first) + " on " +
                 Line(LineOf(genes_[static_cast<std::size_t>(GeneNumber(first) - 1)].startIndex)) +
                 ": in a strand it names " + GeneName(*first);
        });
      }
    }
  }

  // ------------------------------------------------------------------ the parents

  void CheckChromosomeCount() {
    if (parentLines_.empty()) {
      Add(0, Severity::Error, "parent-missing",
          "the file has no " + std::string(kParentTag) + " line: neither parent has a chromosome");
      return;
    }
    if (parentLines_.size() == 1) {
      Add(LineOf(parentLines_[0]), Severity::Error, "parent-missing",
          "the file has only one " + std::string(kParentTag) + " line: parent 2 has no chromosome");
    }
    for (std::size_t p = 2; p < parentLines_.size(); ++p) {
      Add(LineOf(parentLines_[p]), Severity::Warning, "parent-extra",
          "a third " + std::string(kParentTag) +
              " line is no parent of its own: the chromosome sections after it "
              "count on for parent 2");
    }
    const auto sectionsBetween = [&](int from, int to) {
      std::vector<int> sections;
      for (const int c : chromosomeLines_) {
        if (c > from && c < to) sections.push_back(c);
      }
      return sections;
    };
    for (const int c : chromosomeLines_) {
      if (c > parentLines_[0]) break;
      Add(LineOf(c), Severity::Warning, "chromosome-outside-parent",
          "a chromosome section before the first " + std::string(kParentTag) +
              " line belongs to neither parent "
              "and is not read");
      Cover(c);
    }
    if (header_[3].empty()) return;
    const int countLine =
        LineOf(header_[3].back().valueIndex >= 0 ? header_[3].back().valueIndex : header_[3].back().tagIndex);
    const std::string count =
        "the chromosome count is " + std::to_string(reader_.numChromosomes) + " (" + Line(countLine) + ")";
    for (int parent = 1; parent <= std::min<int>(2, static_cast<int>(parentLines_.size())); ++parent) {
      const int from = parentLines_[static_cast<std::size_t>(parent - 1)];
      const int to = parent == 1 && parentLines_.size() > 1 ? parentLines_[1] : LineCount();
      const std::vector<int> own = sectionsBetween(from, to);
      const int found = static_cast<int>(own.size());
      const std::string who = "parent " + std::to_string(parent);
      const std::string holds =
          who + "'s section holds " + Count(own.size(), "chromosome section", "chromosome sections");
      if (found < reader_.numChromosomes) {
        std::string message = count + ", but " + holds;
        if (parent == 1 && parentLines_.size() > 1) message += ": the rest are taken from parent 2's section";
        Add(LineOf(from), Severity::Error, "chromosome-count", std::move(message));
      } else if (found > reader_.numChromosomes) {
        const int firstUnread = own[static_cast<std::size_t>(std::max(0, reader_.numChromosomes))];
        Add(LineOf(firstUnread), Severity::Error, "chromosome-count",
            count + ", but " + holds + ": the sections from this line on are not read");
      }
    }
  }

  // Lines of a section that no read took: they count as told by the finding on the section.
  void Cover(int start) {
    for (int j = start; j < LineCount(); ++j) {
      if (use_[static_cast<std::size_t>(j)] == Use::None) use_[static_cast<std::size_t>(j)] = Use::Covered;
      if (TextOf(j) == kChromosomeEndTag) return;
      if (j > start && TextOf(j) == kChromosomeTag) return;
    }
  }

  // The results show one block per gene of the table, for parent 1's first gene positions (all its
  // chromosomes in order, as many positions as genes): a gene's later positions are never shown.
  void CheckGenesCarried() {
    std::vector<std::vector<std::size_t>> positions(geneTable_.size());  // each gene's, from 1
    std::size_t position = 0;
    for (const Chromosome& chromosome : parent1_.chromosomes) {
      for (const Gene& gene : chromosome.genes)
        positions[static_cast<std::size_t>(GeneNumber(gene.definition) - 1)].push_back(++position);
    }
    const std::size_t shown = geneTable_.size();
    for (std::size_t g = 0; g < geneTable_.size(); ++g) {
      const int line = LineOf(genes_[g].startIndex);
      const std::vector<std::size_t>& at = positions[g];
      const auto firstUnshown = std::find_if(at.begin(), at.end(), [&](std::size_t p) { return p > shown; });
      const auto seenCount = static_cast<std::size_t>(firstUnshown - at.begin());
      const std::span<const std::size_t> seen(at.data(), seenCount);
      const std::span<const std::size_t> unseen(at.data() + seenCount, at.size() - seenCount);
      const auto after = [shown] {
        return "the results show only parent 1's first " + Count(shown, "gene position", "gene positions") +
               ", one per gene";
      };
      if (at.empty()) {
        Add(line, Severity::Error, "gene-not-carried", [&, g] {
          return GeneName(*geneTable_[g]) + " is on no chromosome of parent 1: its results count nothing";
        });
      } else if (seen.empty()) {
        Add(line, Severity::Error, "gene-not-shown",
            GeneName(*geneTable_[g]) + " stands only at " + PositionList(unseen) + " of parent 1, but " +
                after() + ": its counts are never shown");
      } else if (at.size() > 1) {
        std::string message = GeneName(*geneTable_[g]) + " stands at " + PositionList(at) + " of parent 1: ";
        if (unseen.empty()) {
          message += "the results count it at each of them as a gene of its own";
        } else {
          message += "the results count it at " + PositionList(seen) +
                     (seen.size() == 1 ? " only; " : ", each as a gene of its own; ") + PositionList(unseen) +
                     (unseen.size() == 1 ? " is" : " are") + " not counted, as " + after();
        }
        Add(line, Severity::Warning, "gene-carried-twice", std::move(message));
      }
    }
  }

  // "gene position 3", "gene positions 1 and 2", "gene positions 1, 2 and 4".
  static std::string PositionList(std::span<const std::size_t> positions) {
    std::string list = positions.size() == 1 ? "gene position " : "gene positions ";
    for (std::size_t i = 0; i < positions.size(); ++i) {
      if (i > 0) list += i + 1 == positions.size() ? " and " : ", ";
      list += std::to_string(positions[i]);
    }
    return list;
  }

  // Parent 2's chromosome section that gave its chromosome `index` (from 0), or its "<PARENT>" line.
  int Parent2Line(std::size_t index) const {
    const auto& built = builtFrom_[1];
    if (index < built.size()) return LineOf(chromosomes_[built[index]].startIndex);
    if (parentLines_.size() > 1) return LineOf(parentLines_[1]);
    return parentLines_.empty() ? 0 : LineOf(parentLines_.back());
  }

  void CheckParents() {
    if (const auto lacking = FirstChromosomeParent2Lacks(parent1_, parent2_)) {
      Add(Parent2Line(*lacking), Severity::Error, "parents-mismatch",
          "the parents cannot be bred: " + MismatchReason(parent1_, parent2_, *lacking));
      return;
    }
    const auto& chromosomes1 = parent1_.chromosomes;
    const auto& chromosomes2 = parent2_.chromosomes;
    // Where a chromosome was left out, the parents differ as a consequence that is told already.
    if (chromosomeLeftOut_) return;
    for (std::size_t b = 0; b < chromosomes1.size(); ++b) {
      const auto& genes1 = chromosomes1[b].genes;
      const auto& genes2 = chromosomes2[b].genes;
      for (std::size_t g = 0; g < genes1.size(); ++g) {
        if (genes1[g].definition == genes2[g].definition) continue;
        Add(Parent2Line(b), Severity::Warning, "position-differs",
            "gene position " + std::to_string(g + 1) + " of chromosome " + std::to_string(b + 1) + " is " +
                GeneName(*genes1[g].definition) + " in parent 1 but " + GeneName(*genes2[g].definition) +
                " in parent 2: the offspring pair them all the same");
      }
      if (genes2.size() > genes1.size()) {
        Add(Parent2Line(b), Severity::Warning, "position-extra",
            "parent 2's chromosome " + std::to_string(b + 1) + " has " + std::to_string(genes2.size()) +
                " gene positions, parent 1's " + std::to_string(genes1.size()) + ": the rest are not bred");
      }
    }
  }

  // ------------------------------------------------------------------ what no read took

  void CheckUnusedLines() {
    int lastUsed = -1;
    for (int i = 0; i < LineCount(); ++i) {
      if (use_[static_cast<std::size_t>(i)] == Use::Tag || use_[static_cast<std::size_t>(i)] == Use::Value)
        lastUsed = i;
    }
    for (int i = 0; i < LineCount(); ++i) {
      if (use_[static_cast<std::size_t>(i)] != Use::None) continue;
      const std::string_view text = TextOf(i);
      const int line = LineOf(i);
      const bool valueTag = IsValueTag(text);
      if (IndexIn(kFieldTags, text) >= 0) {
        Add(line, Severity::Warning, "field-outside-gene",
            std::string(text) + " stands outside a gene record and is ignored" + WithItsValue(i));
      } else if (IndexIn(kStrandTags, text) >= 0) {
        Add(line, Severity::Warning, "strand-outside-chromosome",
            std::string(text) + " stands outside a chromosome section that is read, and is ignored" +
                WithItsValue(i));
      } else if (text == kGeneEndTag || text == kChromosomeEndTag) {
        Add(line, Severity::Warning, "end-tag-unmatched",
            std::string(text) + " closes no " + (text == kGeneEndTag ? "gene record" : "chromosome section") +
                " and is ignored");
      } else if (text == kChromosomeTag) {
        Cover(i);  // beyond the count or after a failed read: told with the count
      } else if (IndexIn(kModeTags, text) >= 0) {
        // A mode tag and its value: the check of the modes (authoring/mode_check.h) tells of them.
        const auto value = static_cast<std::size_t>(i) + 1;
        if (i + 1 < LineCount() && use_[value] == Use::None) use_[value] = Use::Covered;
      } else if (valueTag || IsTag(text)) {
        continue;  // every other tag is taken by a read
      } else if (text.starts_with(kCommentMarker)) {
        Add(line, Severity::Warning, "comment-not-at-start",
            "white space stands before <!--, so the line is no comment; it is ignored as text");
      } else if (text == "</PARENT>") {
        Add(line, Severity::Note, "parent-end-tag",
            "the format has no </PARENT>: a parent's section runs on to the next <PARENT>; the line is "
            "ignored");
      } else if (text.size() > 2 && text.front() == '<' && text.back() == '>') {
        const auto nearest = NearestKnownTag(text);
        if (nearest) {
          Add(line, Severity::Error, "unknown-tag",
              "unknown tag " + Quoted(text) + " is ignored" +
                  (IsValueTag(*nearest) ? WithItsValue(i) : std::string()) + "; did you mean " +
                  std::string(*nearest) + "?");
        } else {
          Add(line, Severity::Warning, "unknown-tag", "unknown tag " + Quoted(text) + " is ignored");
        }
      } else if (text.empty()) {
        Add(line, Severity::Note, "blank-line",
            "a line of only white space stands after no value tag and is ignored");
      } else if (lastUsed >= 0 && i > lastUsed) {
        Add(line, Severity::Warning, "after-last-read",
            "the line " + Quoted(text) + " stands after everything that is read and is ignored");
      } else {
        Add(line, Severity::Warning, "stray-line",
            "the line " + Quoted(text) + " follows no value tag and is ignored");
      }
    }
  }

  // ", with its value on line N" when the line after `i` is an ignored text that is no tag.
  std::string WithItsValue(int i) {
    const int next = i + 1;
    if (next >= LineCount() || use_[static_cast<std::size_t>(next)] != Use::None || IsTag(TextOf(next)))
      return {};
    const std::string_view value = TextOf(next);
    if (value.size() > 2 && value.front() == '<' && value.back() == '>') return {};
    use_[static_cast<std::size_t>(next)] = Use::Covered;
    return ", with its value " + Quoted(value) + " on " + Line(LineOf(next));
  }

  std::unique_ptr<DataFileReader> ownReader_;  // the reader of bytes given to the check
  DataFileReader& reader_;
  LineWalk walk_;
  std::vector<Use> use_;
  std::vector<int> geneLines_;
  std::vector<int> parentLines_;
  std::vector<int> chromosomeLines_;
  std::vector<Finding> findings_;
  bool countOnly_ = false;
  FindingCounts counts_;  // when countOnly_

  std::array<std::vector<TakenValue>, 4> header_;  // each header tag's lines, in kHeaderTags' order
  std::vector<GeneRead> genes_;
  // Which parts of the chains of reads were marked, and whose values and repeats were checked.
  HandledValues geneMarks_;
  HandledValues geneValues_;
  HandledValues geneRepeats_;
  HandledValues chromosomeMarks_;
  HandledValues chromosomeValues_;
  HandledValues chromosomeRepeats_;
  // The room of the values each read's check takes in turn (Unhandled).
  std::array<std::vector<TakenValue>, 6> fieldRepeats_;
  std::array<std::vector<TakenValue>, 6> fieldValues_;
  std::array<std::vector<TakenValue>, 2> strandRepeats_;
  std::array<std::vector<TakenValue>, 2> strandValues_;
  std::vector<const GeneDefinition*> geneTable_;
  mutable std::vector<std::pair<const GeneDefinition*, int>> geneNumbers_;    // each one's, from 1
  mutable bool geneNumbersOrdered_ = true;                                    // by address
  mutable std::unordered_map<const GeneDefinition*, std::string> geneNames_;  // GeneName's, as made
  GeneSymbols symbols_;
  LoadedOrganisms loaded_;
  bool keepLoad_ = false;  // the load is handed on (RunCountsAndLoad): the reads stay where it left them
  std::vector<ChromosomeRead> chromosomes_;
  std::array<std::vector<std::size_t>, 2> builtFrom_;  // per parent: the read of each chromosome
  Organism parent1_;
  Organism parent2_;
  bool chromosomeLeftOut_ = false;
};

std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

}  // namespace

std::vector<Finding> CheckDataFile(std::string_view bytes) { return Checker(bytes, false).Run(); }

FindingCounts CountDataFileFindings(std::string_view bytes) { return Checker(bytes, true).RunCounts(); }

FindingCounts CountDataFileFindings(DataFileReader& scanned) {
  // A reader whose file did not open holds no bytes, but still the header values of an earlier file.
  if (scanned.snapshot.empty()) return CountDataFileFindings(std::string_view());
  return Checker(scanned, true).RunCounts();
}

CountedLoad CountDataFileFindingsAndLoad(DataFileReader& scanned) {
  if (scanned.snapshot.empty()) return {CountDataFileFindings(std::string_view()), LoadOrganisms(scanned)};
  return Checker(scanned, true).RunCountsAndLoad();
}

std::string_view SeverityName(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Note:
      return "note";
  }
  return "note";
}

void FindingCounts::Add(Severity severity) {
  switch (severity) {
    case Severity::Error:
      ++errors;
      break;
    case Severity::Warning:
      ++warnings;
      break;
    case Severity::Note:
      ++notes;
      break;
  }
}

FindingCounts CountFindings(const std::vector<Finding>& findings) {
  FindingCounts counts;
  for (const Finding& finding : findings) counts.Add(finding.severity);
  return counts;
}

std::string ErrorCountText(int errors) { return Count(static_cast<std::size_t>(errors), "error", "errors"); }

std::string FindingCountsLine(const FindingCounts& counts) {
  return ErrorCountText(counts.errors) + ", " +
         Count(static_cast<std::size_t>(counts.warnings), "warning", "warnings") + ", " +
         Count(static_cast<std::size_t>(counts.notes), "note", "notes");
}

std::string FindingLine(std::string_view fileName, const Finding& finding) {
  std::string line(fileName);
  if (finding.line > 0) line += ":" + std::to_string(finding.line);
  line += ": ";
  line += SeverityName(finding.severity);
  line += ": ";
  line += finding.message;
  return line;
}

std::string FindingsText(std::string_view fileName, const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& finding : findings) text += FindingLine(fileName, finding) + '\n';
  text += FindingCountsLine(CountFindings(findings)) + '\n';
  return text;
}

std::optional<std::string_view> NearestKnownTag(std::string_view text) {
  if (IsTag(text) || IndexIn(kModeTags, text) >= 0) return std::nullopt;
  std::vector<std::string_view> known(kAllTags.begin(), kAllTags.end());
  known.insert(known.end(), kModeTags.begin(), kModeTags.end());
  for (const std::string_view tag : known) {
    if (EqualIgnoringCase(text, tag)) return tag;
  }
  std::optional<std::string_view> nearest;
  std::size_t best = 3;
  for (const std::string_view tag : known) {
    const std::size_t distance = EditDistance(text, tag);
    if (distance < best) {
      best = distance;
      nearest = tag;
    }
  }
  return nearest;
}

}  // namespace tolvane
