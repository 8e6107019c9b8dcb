/*
 * Cuts a byte buffer into lines without copying: each line handed out is a view into the caller's
 * bytes. NextLine alone moves the position and sets the end state; NextSignificant and
 * HoldsADataFileTag loop over it, so its limits on length and termination bind them too.
 */
#include "data/data_lines.h"

#include <cstring>

#include "data/data_tags.h"

namespace tolvane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool IsDataWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view TrimmedText(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsDataWhiteSpace(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && IsDataWhiteSpace(text[begin])) ++begin;
  return text.substr(begin, end - begin);
}

DataLines::DataLines(std::string_view bytes) : bytes_(bytes) {
  if (bytes_.starts_with(kByteOrderMark)) position_.offset = kByteOrderMark.size();
}

DataLines::DataLines(std::string_view bytes, DataLinePosition from) : bytes_(bytes), position_(from) {}

bool DataLines::NextLine(DataLine& line) {
  if (end_ != DataLinesEnd::kNotYet) return false;
  const std::size_t begin = position_.offset;
  if (begin >= bytes_.size()) {
    end_ = DataLinesEnd::kEndOfFile;
    return false;
  }
  const std::string_view rest = bytes_.substr(begin);
  const void* lineFeed = std::memchr(rest.data(), '\n', rest.size());
  std::size_t length = lineFeed == nullptr ? rest.size() : static_cast<const char*>(lineFeed) - rest.data();
  // Taken before the CR is dropped, so the position passes the whole line end: for "AB\r\n" length
  // goes from 3 to 2 while consumed stays 4.
  const std::size_t consumed = length + 1;
  if (lineFeed != nullptr && length > 0 && rest[length - 1] == '\r') --length;
  // Tested before the missing LF, so an overlong last line ends as kLongLine.
  if (length > kMaxLineLength) {
    end_ = DataLinesEnd::kLongLine;
    return false;
  }
  if (lineFeed == nullptr) {
    end_ = DataLinesEnd::kUnterminatedLastLine;
    return false;
  }
  line.number = position_.number;
  line.raw = rest.substr(0, length);
  const std::string_view beforeNul = line.raw.substr(0, line.raw.find('\0'));
  // Judged before trimming: a line of blanks is significant with empty text, and an indented
  // "<!--" is no comment.
  line.significant = !beforeNul.empty() && !beforeNul.starts_with(kCommentMarker);
  line.text = TrimmedText(beforeNul);
  position_.offset = begin + consumed;
  ++position_.number;
  return true;
}

bool DataLines::NextSignificant(DataLine& line) {
  while (NextLine(line)) {
    if (line.significant) return true;
  }
  return false;
}

bool HoldsADataFileTag(std::string_view bytes) {
  DataLines lines(bytes);
  DataLine line;
  while (lines.NextSignificant(line)) {
    // kAllTags leaves out the mode tags, so a mode tag alone does not count.
    for (const std::string_view tag : kAllTags) {
      if (line.text == tag) return true;
    }
  }
  return false;
}

}  // namespace tolvane
