// A data file made from the example, examples/garden_pea.txt, with a line or two changed: how a test
// of the data file check writes the one mistake it is about, next to what the check must find.
#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvane::testing {

// One change to the example, by the number (from 1) of a line as the example has it.
struct LineEdit {
  enum class Kind { kReplace, kInsertAfter, kRemove };
  Kind kind = Kind::kReplace;
  int line = 0;
  std::string text;  // the new lines, '\n' between two
  int count = 1;     // kRemove: how many lines go
};

// Line `line` becomes the lines of `text`.
inline LineEdit Replace(int line, std::string text) {
  return {LineEdit::Kind::kReplace, line, std::move(text)};
}
// The lines of `text` come after line `line` (0: before the first).
inline LineEdit InsertAfter(int line, std::string text) {
  return {LineEdit::Kind::kInsertAfter, line, std::move(text)};
}
// Lines `line` to `line + count - 1` go.
inline LineEdit Remove(int line, int count = 1) { return {LineEdit::Kind::kRemove, line, {}, count}; }

struct ExampleRecipe {
  std::vector<LineEdit> edits;         // each on lines of its own
  bool crlfWithByteOrderMark = false;  // every line ended with CR LF, a UTF-8 byte-order mark first
  bool withoutFinalLineEnd = false;    // the last line without its line end
};

namespace recipe_detail {

inline std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

inline void AddInserted(const ExampleRecipe& recipe, int after, std::vector<std::string>& lines) {
  for (const LineEdit& edit : recipe.edits) {
    if (edit.kind != LineEdit::Kind::kInsertAfter || edit.line != after) continue;
    for (std::string& line : Lines(edit.text)) lines.push_back(std::move(line));
  }
}

// Line `number` of the example as the recipe leaves it: itself, its replacement or nothing.
inline void AddLine(const ExampleRecipe& recipe, int number, std::string line,
                    std::vector<std::string>& lines) {
  for (const LineEdit& edit : recipe.edits) {
    if (edit.kind == LineEdit::Kind::kRemove && number >= edit.line && number < edit.line + edit.count)
      return;
    if (edit.kind == LineEdit::Kind::kReplace && number == edit.line) {
      for (std::string& replaced : Lines(edit.text)) lines.push_back(std::move(replaced));
      return;
    }
  }
  lines.push_back(std::move(line));
}

}  // namespace recipe_detail

// The example's bytes with the recipe's changes.
inline std::string ExampleBytes(const ExampleRecipe& recipe) {
  std::ifstream in(TOLVANE_EXAMPLES_DIR "/garden_pea.txt", std::ios::binary);
  const std::string example((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The example ends with a line end: its last "line" is the empty text after it.
  std::vector<std::string> original = recipe_detail::Lines(example);
  original.pop_back();

  std::vector<std::string> lines;
  recipe_detail::AddInserted(recipe, 0, lines);
  for (std::size_t index = 0; index < original.size(); ++index) {
    const int number = static_cast<int>(index) + 1;
    recipe_detail::AddLine(recipe, number, std::move(original[index]), lines);
    recipe_detail::AddInserted(recipe, number, lines);
  }
  const std::string lineEnd = recipe.crlfWithByteOrderMark ? "\r\n" : "\n";
  std::string bytes = recipe.crlfWithByteOrderMark ? "\xEF\xBB\xBF" : "";
  for (const std::string& line : lines) bytes += line + lineEnd;
  if (recipe.withoutFinalLineEnd) bytes.resize(bytes.size() - lineEnd.size());
  return bytes;
}

}  // namespace tolvane::testing
