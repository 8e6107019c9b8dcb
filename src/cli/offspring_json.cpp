#include "cli/offspring_json.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/display_text.h"
#include "cli/json_text.h"

namespace tolvane::cli {

namespace {

// Each offspring's line starts a line four spaces in, after a comma; the first's comma becomes '['.
constexpr std::string_view kLineStart = ",\n    ";
constexpr std::string_view kArrayEnd = "\n  ]";

// The output gathered in one large block and handed to the stream whole: a file's stream writes a piece
// this large straight to the file, without copying it into a buffer of its own.
class BlockWriter {
 public:
  explicit BlockWriter(std::ostream& out) : out_(out), block_(std::make_unique<char[]>(capacity_)) {}
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;
  ~BlockWriter() { Flush(); }

  // The block's free part, at least `bytes` long (what the block held written out first where it was
  // shorter): the caller writes from its start and gives Keep the end of what it wrote.
  struct Free {
    char* start;
    char* end;
  };
  Free FreePart(std::size_t bytes) {
    if (capacity_ - used_ < bytes) MakeRoom(bytes);
    return {block_.get() + used_, block_.get() + capacity_};
  }
  void Keep(const char* end) { used_ = static_cast<std::size_t>(end - block_.get()); }

  void Append(std::string_view text) {
    char* const start = FreePart(text.size()).start;
    std::memcpy(start, text.data(), text.size());
    Keep(start + text.size());
  }

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 18;

  void Flush() {
    out_.write(block_.get(), static_cast<std::streamsize>(used_));
    used_ = 0;
  }

  // Writes what the block holds, and takes a larger block where `bytes` would not fit in an empty one.
  void MakeRoom(std::size_t bytes) {
    Flush();
    if (bytes <= capacity_) return;
    capacity_ = bytes;
    block_ = std::make_unique<char[]>(capacity_);
  }

  std::ostream& out_;
  std::size_t capacity_ = kBlock;
  std::size_t used_ = 0;
  std::unique_ptr<char[]> block_;
};

// The text as a JSON string, as the library writes ShownText of it.
void AppendShownString(std::string_view text, std::string& out) {
  // A text written as it is is also its own ShownText.
  if (WrittenAsItIs(text)) {
    AppendJsonString(text, out);
  } else {
    AppendJsonString(ShownText(text), out);
  }
}

using StrandTextList = std::vector<std::pair<std::string, std::string>>;

// The object the library writes for offspring `index`, written without building it; its chromosomes
// when `phases` are given (`strands` is room for their texts, kept from offspring to offspring).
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

// Copies `size` bytes from `from` to `to`, and where `from` has at least `Wide` bytes before `fromEnd`,
// up to `Wide` bytes in all: a copy of a fixed length compiles to a few wide moves, where a copy of any
// length is a call. The bytes written past `size` are for the caller to write over or leave.
template <std::size_t Wide>
void CopyWide(char* to, const char* from, std::size_t size, const char* fromEnd) {
  if (fromEnd - from < static_cast<std::ptrdiff_t>(Wide)) {
    std::memcpy(to, from, size);
    return;
  }
  std::memcpy(to, from, Wide);
  if (size > Wide) std::memcpy(to + Wide, from + Wide, size - Wide);
}

// An offspring's line where each of its texts is written as it is (the usual case), laid out once for
// the run: per offspring the fixed bytes are copied and only its genotype and alleles are put in.
class LineTemplate {
 public:
  // What a line holds before the genotype: kLineStart, then the object up to the genotype's text.
  static constexpr std::string_view kHead = ",\n    {\"genotype\":\"";
  // How many bytes past a line's end PutLine may write.
  static constexpr std::size_t kOverwrite = 64;

  // What follows the genotype, the crossover flag and the chromosomes, its bytes readable for kOverwrite
  // more; and where the offspring's alleles go in it, in the phases' order.
  struct Tail {
    const char* bytes;
    std::size_t size;
    const std::uint32_t* alleleAt;
  };

  explicit LineTemplate(const OffspringPhases* phases) {
    for (const bool crossover : {false, true}) Build(crossover, phases);
  }
  Tail TailOf(bool crossover) const {
    const std::size_t flag = crossover ? 1 : 0;
    return {tails_[flag].data(), tailSizes_[flag], alleleAt_[flag].data()};
  }
  std::size_t AlleleCount() const { return alleleAt_[0].size(); }

 private:
  void Build(bool crossover, const OffspringPhases* phases) {
    std::string& tail = tails_[crossover ? 1 : 0];
    std::vector<std::uint32_t>& at = alleleAt_[crossover ? 1 : 0];
    tail = crossover ? "\",\"crossover\":true" : "\",\"crossover\":false";
    if (phases != nullptr) {
      const std::size_t genome = phases->genomeLength();
      at.resize(2 * genome);
      tail += ",\"chromosomes\":[";
      std::size_t k = 0;
      bool first = true;
      for (const std::size_t genes : phases->chromosomeSizes()) {
        tail += first ? "[" : ",[";
        PutStrand(k, genes, tail, at.data());
        tail += ',';
        PutStrand(k, genes, tail, at.data() + genome);
        tail += ']';
        k += genes;
        first = false;
      }
      tail += ']';
    }
    tail += '}';
    tailSizes_[crossover ? 1 : 0] = tail.size();
    tail.append(kOverwrite, ' ');
  }

  // A strand's text of `genes` alleles from gene `first` on, one space between each two, noting where
  // each allele stands.
  static void PutStrand(std::size_t first, std::size_t genes, std::string& tail, std::uint32_t* at) {
    tail += '"';
    for (std::size_t i = 0; i < genes; ++i) {
      if (i > 0) tail += ' ';
      at[first + i] = static_cast<std::uint32_t>(tail.size());
      tail += '?';
    }
    tail += '"';
  }

  std::array<std::string, 2> tails_;  // without and with a crossover
  std::array<std::size_t, 2> tailSizes_{};
  std::array<std::vector<std::uint32_t>, 2> alleleAt_;
};

// Writes a line of LineTemplate at `to`, which has room for its bytes and kOverwrite more: the genotype
// from a text that ends by `textsEnd`, `alleleCount` alleles from `alleles`.
inline void PutLine(char* to, std::string_view genotype, const LineTemplate::Tail& tail, const char* alleles,
                    std::size_t alleleCount, const char* textsEnd) {
  std::memcpy(to, LineTemplate::kHead.data(), LineTemplate::kHead.size());
  to += LineTemplate::kHead.size();
  CopyWide<16>(to, genotype.data(), genotype.size(), textsEnd);
  to += genotype.size();
  std::memcpy(to, tail.bytes, LineTemplate::kOverwrite);  // the tail is readable that far
  if (tail.size > LineTemplate::kOverwrite) {
    std::memcpy(to + LineTemplate::kOverwrite, tail.bytes + LineTemplate::kOverwrite,
                tail.size - LineTemplate::kOverwrite);
  }
  for (std::size_t k = 0; k < alleleCount; ++k) to[tail.alleleAt[k]] = alleles[k];
}

// Each offspring's line from the template where its texts are written as they are; the others through
// the library's escaping.
void WriteLines(const OffspringList& offspring, const OffspringPhases* phases, BlockWriter& out) {
  const LineTemplate line(phases);
  // Kept here, where no write of the lines' bytes can change them.
  const std::array<LineTemplate::Tail, 2> tails = {line.TailOf(false), line.TailOf(true)};
  const std::size_t alleleCount = line.AlleleCount();
  const std::string_view texts = offspring.Texts();
  const char* const textsEnd = texts.data() + texts.size();
  const std::string_view alleles = phases != nullptr ? phases->Alleles() : std::string_view();
  // One look at all the texts at once saves one at each offspring's.
  const bool plain = WrittenAsItIs(texts) && WrittenAsItIs(alleles);
  StrandTextList strands;
  std::string escaped;
  BlockWriter::Free free = out.FreePart(0);
  for (std::size_t i = 0; i < offspring.size(); ++i) {
    const OffspringView child = offspring[i];
    const char* const childAlleles = alleles.data() + i * alleleCount;
    if (plain || (WrittenAsItIs(child.genotype) && WrittenAsItIs({childAlleles, alleleCount}))) {
      const LineTemplate::Tail& tail = tails[child.crossover ? 1 : 0];
      const std::size_t size = LineTemplate::kHead.size() + child.genotype.size() + tail.size;
      if (static_cast<std::size_t>(free.end - free.start) < size + LineTemplate::kOverwrite) {
        out.Keep(free.start);
        free = out.FreePart(size + LineTemplate::kOverwrite);
      }
      PutLine(free.start, child.genotype, tail, childAlleles, alleleCount, textsEnd);
      if (i == 0) free.start[0] = '[';
      free.start += size;
    } else {
      escaped = kLineStart;
      if (i == 0) escaped[0] = '[';
      AppendOffspring(child, phases, i, strands, escaped);
      out.Keep(free.start);
      out.Append(escaped);
      free = out.FreePart(0);
    }
  }
  out.Keep(free.start);
}

}  // namespace

void WriteOffspringArray(const OffspringList& offspring, const OffspringPhases* phases, std::ostream& out) {
  if (offspring.empty()) {
    out << "[]";
    return;
  }
  BlockWriter block(out);
  WriteLines(offspring, phases, block);
  block.Append(kArrayEnd);
}

}  // namespace tolvane::cli
