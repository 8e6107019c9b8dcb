// The records and sections of a data file as the reads take them, found in one pass. A read starts
// after an opening line ("<GENE>", "<CHROMOSOME>") and runs to the first end tag it meets as a tag,
// taking the significant line after each value tag as that tag's value. Two reads that meet the same
// line from the same state go on alike, and an opening line is met as a tag or as a value, both of which
// leave a read expecting a tag on the next line: so every read that starts inside another read's lines
// runs on with it, and the reads of a file form runs ("chains") that share their ends. One pass finds
// every chain's values; a read is the part of its chain after its opening line. Time and memory are
// linear in the file however the sections nest.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tolvane {

// A value tag and the value a read takes for it; lines are counted as significant lines, from 0.
struct SectionValue {
  std::size_t tag = 0;  // its index in the value tags
  int tagLine = 0;
  int valueLine = 0;
  std::string_view text;  // the value's text, as DataLine::text gives it
};

// A run of reads that share their end.
struct SectionChain {
  std::size_t firstValue = 0;  // where its values start among every chain's (DataSections::ChainValues)
  std::size_t valueCount = 0;
  bool complete = false;      // read up to an end tag
  int endLine = -1;           // that end tag's line
  int valueMissingLine = -1;  // a value tag on the last line read, which ends the reading
};

// One read: from an opening line to its chain's end.
struct SectionRead {
  int openLine = 0;
  std::size_t chain = 0;
  int innerOpenLine = -1;  // the first opening line the read meets as a tag; -1: none
};

// The reads of one kind of section, filled line by line. Every tag begins with '<' (data_tags.h), so a
// line that does not is only ever a value.
class DataSections {
 public:
  // The values of the value tags before `keptFrom` are read (their lines are values) but not kept:
  // the reads know only the others' values.
  DataSections(std::string_view openTag, std::string_view endTag, std::span<const std::string_view> valueTags,
               std::size_t keptFrom = 0);

  // Room for the values of a file of `lines` significant lines, so that they never move as they are
  // taken: each value follows its tag's line, so there are at most half as many.
  void Reserve(std::size_t lines) { values_.reserve(lines / 2); }
  // Takes the next significant line of the file and its text; `Finish` after the last.
  void Take(int line, std::string_view text);
  void Finish();

  std::size_t size() const { return reads_.size(); }
  std::size_t ChainCount() const { return chains_.size(); }
  const SectionRead& Read(std::size_t k) const { return reads_[k]; }
  const SectionChain& ChainOf(std::size_t k) const { return chains_[reads_[k].chain]; }
  bool Complete(std::size_t k) const { return ChainOf(k).complete; }
  // Every value the first read of read k's chain takes, in file order.
  std::span<const SectionValue> ChainValues(std::size_t k) const;
  // Read k's values, in file order: its chain's values after its opening line.
  std::span<const SectionValue> Values(std::size_t k) const;
  // The last value read k takes for value tag `tag`; none when it meets no such tag.
  const SectionValue* LastValue(std::size_t k, std::size_t tag) const;
  // The first read that opens after significant line `line`; size() when none does.
  std::size_t FirstAfter(int line) const;

 private:
  std::string_view openTag_;
  std::string_view endTag_;
  std::span<const std::string_view> valueTags_;
  std::size_t keptFrom_ = 0;
  std::vector<SectionChain> chains_;
  std::vector<SectionRead> reads_;
  std::vector<SectionValue> values_;      // every chain's values, chain after chain
  std::vector<std::size_t> lastOf_;       // per chain, per tag: the index of its last value in values_ + 1
  std::optional<std::size_t> expecting_;  // a value tag waiting for its value
  int expectingLine_ = 0;
  bool open_ = false;              // a chain is being read
  std::size_t firstOpenRead_ = 0;  // the first read of the open chain
};

}  // namespace tolvane
