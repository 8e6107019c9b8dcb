// What the engine needs of a list box: a list of text lines that can be emptied and appended to.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tolvane {

class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void Clear() = 0;
  // Appends one line at the end; the list keeps lines in the order appended.
  virtual void Append(std::string line) = 0;
};

// A sink that keeps the lines in memory: for the command line and for tests.
class LineList final : public LineSink {
 public:
  void Clear() override { lines.clear(); }
  void Append(std::string line) override { lines.push_back(std::move(line)); }

  std::vector<std::string> lines;
};

}  // namespace tolvane
