/*
 * Reads and writes tagged text line by line. ReadTagged cuts the text into lines and walks them
 * with a single index, which ReadBlock moves past a block's lines, so no line is taken twice. The
 * Append functions add the same form to the end of a caller's string. The split lines are views
 * into the input, while the entries hold copies and may outlive it.
 */
#include "authoring/tagged_text.h"

#include "data/data_lines.h"

namespace tolvane {

namespace {

// Splits text into lines at LF, dropping a CR before it; a last line without LF still counts.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // Without this break, npos + 1 would wrap to 0, nothing would be removed and the loop would
    // never end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string ClosingTag(std::string_view tag) { return "</" + std::string(tag.substr(1)); }

// The block's lines from `next` on, up to its closing tag; `next` ends past what was taken.
std::string ReadBlock(const std::vector<std::string_view>& lines, std::size_t& next, std::string_view tag) {
  const std::string closing = ClosingTag(tag);
  std::string block;
  for (; next < lines.size() && !lines[next].empty() && lines[next][0] == '|'; ++next) {
    block.append(lines[next].substr(1));
    block.push_back('\n');
  }
  // Any other line is left for ReadTagged, so a tag right after an unclosed block is still read as
  // a tag.
  if (next < lines.size() && TrimmedText(lines[next]) == closing) ++next;
  return block;
}

}  // namespace

TagKinds KindsOf(std::initializer_list<std::string_view> values,
                 std::initializer_list<std::string_view> structures,
                 std::initializer_list<std::string_view> blocks) {
  TagKinds kinds;
  for (const std::string_view tag : values) kinds.emplace(tag, TagKind::kValue);
  for (const std::string_view tag : structures) kinds.emplace(tag, TagKind::kStructure);
  for (const std::string_view tag : blocks) kinds.emplace(tag, TagKind::kBlock);
  return kinds;
}

std::vector<TaggedEntry> ReadTagged(std::string_view text, const TagKinds& kinds) {
  const std::vector<std::string_view> lines = SplitLines(text);
  std::vector<TaggedEntry> entries;
  for (std::size_t next = 0; next < lines.size();) {
    const std::size_t at = next++;
    if (lines[at].substr(0, 4) == "<!--") continue;
    const auto kind = kinds.find(TrimmedText(lines[at]));
    if (kind == kinds.end()) continue;
    TaggedEntry& entry = entries.emplace_back();
    entry.tag = kind->first;
    entry.line = static_cast<int>(at) + 1;
    if (kind->second == TagKind::kBlock) {
      entry.value = ReadBlock(lines, next, entry.tag);
    } else if (kind->second == TagKind::kValue && next < lines.size()) {
      // The next line is taken whatever it holds: a value that looks like a tag stays a value, and
      // a tag whose value line is left out takes the following tag as its value.
      entry.value = std::string(TrimmedText(lines[next++]));
    }
  }
  return entries;
}

const TaggedEntry* FindTag(const std::vector<TaggedEntry>& entries, std::string_view tag) {
  for (const TaggedEntry& entry : entries) {
    if (entry.tag == tag) return &entry;
  }
  return nullptr;
}

void AppendValue(std::string& out, std::string_view tag, std::string_view value) {
  AppendTag(out, tag);
  for (const char c : value) out.push_back(c == '\n' || c == '\r' ? ' ' : c);
  out.push_back('\n');
}

void AppendTag(std::string& out, std::string_view tag) {
  out.append(tag);
  out.push_back('\n');
}

void AppendBlock(std::string& out, std::string_view tag, std::string_view text) {
  AppendTag(out, tag);
  // The text "a\n\nb" is written as "|a", "|", "|b" and reads back as "a\n\nb\n": the empty line
  // survives and the last line gains its LF.
  for (const std::string_view line : SplitLines(text)) {
    out.push_back('|');
    out.append(line);
    out.push_back('\n');
  }
  AppendTag(out, ClosingTag(tag));
}

}  // namespace tolvane
