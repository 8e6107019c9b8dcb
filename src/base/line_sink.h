// What the engine needs of a list box: a list of text lines that can be emptied and appended to.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void Clear() = 0;
  // Appends one line at the end; the list keeps lines in the order appended.
  virtual void Append(std::string_view line) = 0;
};

// A sink that keeps the lines in memory: for the command line and for tests.
class LineList final : public LineSink {
 public:
  void Clear() override { lines.clear(); }
  void Append(std::string_view line) override { lines.emplace_back(line); }

  std::vector<std::string> lines;
};

// A sink that keeps its lines in one text, each followed by '\n', and where each ends: a listing of
// thousands of lines held in two blocks of memory rather than one block per line. A line that holds a
// '\n' of its own stays one line.
class LineBlock final : public LineSink {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const LineBlock* block, std::size_t at) : block_(block), at_(at) {}
    std::string_view operator*() const { return (*block_)[at_]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }

   private:
    const LineBlock* block_ = nullptr;
    std::size_t at_ = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;
  using size_type = std::size_t;

  LineBlock() = default;
  LineBlock(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) Append(line);
  }

  void Clear() override {
    text_.clear();
    ends_.clear();
  }
  void Append(std::string_view line) override {
    text_.append(line);
    ends_.push_back(text_.size());
    text_.push_back('\n');
  }

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // Line `at`, without its '\n'.
  std::string_view operator[](std::size_t at) const {
    const std::size_t begin = at == 0 ? 0 : ends_[at - 1] + 1;
    const std::string_view text = text_;
    return text.substr(begin, ends_[at] - begin);
  }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  // Every line followed by '\n', as a text file holds them.
  std::string_view Text() const { return text_; }
  // The lines, each its own string.
  std::vector<std::string> Lines() const { return std::vector<std::string>(begin(), end()); }

  bool operator==(const LineBlock& other) const { return text_ == other.text_ && ends_ == other.ends_; }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;  // where each line's '\n' stands in text_
};

}  // namespace tolvane
