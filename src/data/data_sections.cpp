#include "data/data_sections.h"

#include <algorithm>

namespace tolvane {

DataSections::DataSections(std::string_view openTag, std::string_view endTag,
                           std::span<const std::string_view> valueTags, std::size_t keptFrom)
    : openTag_(openTag), endTag_(endTag), valueTags_(valueTags), keptFrom_(keptFrom) {}

void DataSections::Take(int line, std::string_view text) {
  if (expecting_) {
    if (*expecting_ >= keptFrom_) {
      values_.push_back(SectionValue{*expecting_, expectingLine_, line, text});
      ++chains_.back().valueCount;
      lastOf_[(chains_.size() - 1) * valueTags_.size() + *expecting_] = values_.size();
    }
    expecting_.reset();
    // An opening line taken as a value still starts a read of its own, which goes on with this one.
    if (text == openTag_) reads_.push_back(SectionRead{line, chains_.size() - 1, -2});
    return;
  }
  if (!text.starts_with('<')) return;  // no tag
  if (text == openTag_) {
    if (!open_) {
      chains_.push_back(SectionChain{values_.size()});
      lastOf_.resize(lastOf_.size() + valueTags_.size(), 0);
      open_ = true;
      firstOpenRead_ = reads_.size();
    }
    // -1 marks a line met as a tag inside the chain, -2 one that is not: Finish tells the inner lines.
    reads_.push_back(SectionRead{line, chains_.size() - 1, reads_.size() > firstOpenRead_ ? -1 : -2});
    return;
  }
  if (!open_) return;
  if (text == endTag_) {
    chains_.back().complete = true;
    chains_.back().endLine = line;
    Finish();
    return;
  }
  const auto tag = std::find(valueTags_.begin(), valueTags_.end(), text);
  if (tag == valueTags_.end()) return;
  expecting_ = static_cast<std::size_t>(tag - valueTags_.begin());
  expectingLine_ = line;
}

// Closes the open chain: each read's first inner opening line is the next read's, when that one was met
// as a tag, or else the one after it.
void DataSections::Finish() {
  if (!open_) return;
  if (expecting_) chains_.back().valueMissingLine = expectingLine_;
  expecting_.reset();
  open_ = false;
  int inner = -1;
  for (std::size_t k = reads_.size(); k-- > firstOpenRead_;) {
    const bool metAsTag = reads_[k].innerOpenLine == -1;
    reads_[k].innerOpenLine = inner;
    if (metAsTag) inner = reads_[k].openLine;
  }
}

std::span<const SectionValue> DataSections::ChainValues(std::size_t k) const {
  const SectionChain& chain = ChainOf(k);
  return {values_.data() + chain.firstValue, chain.valueCount};
}

std::span<const SectionValue> DataSections::Values(std::size_t k) const {
  const std::span<const SectionValue> values = ChainValues(k);
  const int openLine = reads_[k].openLine;
  const auto first = std::partition_point(values.begin(), values.end(),
                                          [openLine](const SectionValue& v) { return v.tagLine < openLine; });
  return values.subspan(static_cast<std::size_t>(first - values.begin()));
}

const SectionValue* DataSections::LastValue(std::size_t k, std::size_t tag) const {
  const std::size_t last = lastOf_[reads_[k].chain * valueTags_.size() + tag];
  if (last == 0) return nullptr;
  const SectionValue& value = values_[last - 1];
  return value.tagLine > reads_[k].openLine ? &value : nullptr;
}

std::size_t DataSections::FirstAfter(int line) const {
  const auto first = std::partition_point(reads_.begin(), reads_.end(),
                                          [line](const SectionRead& read) { return read.openLine <= line; });
  return static_cast<std::size_t>(first - reads_.begin());
}

}  // namespace tolvane
