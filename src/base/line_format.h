// Composing a text line with a C-style format, as wide as the line needs: nothing is ever cut.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace tolvane {

// The text `format` gives with its arguments (`%d`, `%s` of a terminated text, `%c`), whole. A `%c` of
// a NUL character puts that NUL into the text, which then runs on past it.
[[gnu::format(printf, 1, 2)]] std::string FormatLine(const char* format, ...);

// A line composed part by part, either as bytes (the report file's) or as a front end shows it (the
// listings'). Shown, each value from the data file is decoded on its own (DisplayUtf8), so that a stray
// byte in one value leaves the others as they are, and the line ends at a NUL symbol, as a list box
// line does; as bytes, every part is kept as a C-style format would write it.
class ComposedLine {
 public:
  enum class Form { kBytes, kShown };
  // Room for a listing's line at once, so that the parts seldom move it as they are added.
  explicit ComposedLine(Form form) : form_(form) { line_.reserve(64); }
  // Composes in `buffer`, emptied first: a buffer handed on from line to line (Line() gives it back)
  // keeps its room, so that a listing of many lines needs no new memory for each.
  ComposedLine(Form form, std::string&& buffer) : form_(form), line_(std::move(buffer)) { line_.clear(); }

  ComposedLine& Text(std::string_view words) {  // the line's own words
    if (!ended_) line_ += words;
    return *this;
  }
  ComposedLine& Value(std::string_view value);     // a value, up to its first NUL ("%s")
  ComposedLine& Symbol(char symbol);               // an allele symbol ("%c")
  ComposedLine& Number(int number);                // "%d"
  std::string Line() { return std::move(line_); }  // once, at the end

 private:
  Form form_;
  bool ended_ = false;
  std::string line_;
};

// `value` with `decimals` digits after the point, as "%.*f" writes it in the C locale, whatever locale
// the process runs in (a window toolkit may switch the C library to the user's locale and its decimal
// comma). Up to 89 decimals always fit; where the text would need more than 400 characters, "nan".
std::string FormatFixed(double value, int decimals);

// The shortest text that reads back as `value`, with a point whatever the locale.
std::string ShortestNumber(double value);

}  // namespace tolvane
