// The lines of a data file's bytes as the reader sees them: line ends, comment and empty lines, white
// space and the points where reading ends. The reader and the check of data files both walk a file
// through this, so a line number a check reports is the line the reader took.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvane {

inline constexpr std::size_t kMaxLineLength = 126;  // longest line read, line end not counted

// Where a walk stands: the byte offset of the next line in the bytes and that line's number.
struct DataLinePosition {
  std::size_t offset = 0;
  int number = 1;  // 1-based; a byte-order mark at the start is part of line 1's bytes, not a line
};

// Why a walk delivered no further line.
enum class DataLinesEnd {
  kNotYet,                // lines may follow
  kEndOfFile,             // every line was delivered
  kUnterminatedLastLine,  // the bytes after the last line end are no line: they are never read
  kLongLine,              // a line of more than kMaxLineLength characters ends the reading
};

struct DataLine {
  int number = 0;            // 1-based
  std::string_view raw;      // the line's bytes without its line end (LF, or CR LF); NULs included
  std::string_view text;     // what the reader takes: raw up to its first NUL, trimmed at both ends
  bool significant = false;  // not empty before any NUL and not a comment ("<!--" at its very start)
};

// Walks the lines of `bytes`, which must outlive the walk. Every line ends with LF, a CR right before it
// belongs to the line end; reading ends for good at the first line longer than kMaxLineLength and at an
// unterminated last line.
class DataLines {
 public:
  // From the first line, past a UTF-8 byte-order mark.
  explicit DataLines(std::string_view bytes);
  // From a position an earlier walk over the same bytes reported.
  DataLines(std::string_view bytes, DataLinePosition from);

  // The next line, comment and empty lines included; false once reading has ended.
  bool NextLine(DataLine& line);
  // The next significant line; false once reading has ended.
  bool NextSignificant(DataLine& line);

  // The line the next call reads (after the end: the line that ended the reading, or one past the last).
  DataLinePosition position() const { return position_; }
  DataLinesEnd end() const { return end_; }

 private:
  std::string_view bytes_;
  DataLinePosition position_;
  DataLinesEnd end_ = DataLinesEnd::kNotYet;
};

// Whether a character is white space in a data file: blank, tab, CR, LF, VT or FF, the characters C's
// isspace takes in the C locale (and so the white space strtod skips before a number there).
bool IsDataWhiteSpace(char c);

// The text without white space (IsDataWhiteSpace) at either end.
std::string_view TrimmedText(std::string_view text);

// Whether any line the reader takes is one of the data file's tags (data_tags.h): false for bytes that
// are plainly no data file at all (an empty file, prose, a program, a picture).
bool HoldsADataFileTag(std::string_view bytes);

}  // namespace tolvane
