// The tag style of the problem files, keys and answer files: the data file's own (a tag alone on its
// line, its value on the next line), with structure tags that take no value and blocks whose every line
// is written with a leading '|', so that no line inside a block is ever read as a tag.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

enum class TagKind { kValue, kStructure, kBlock };
using TagKinds = std::map<std::string, TagKind, std::less<>>;

struct TaggedEntry {
  std::string tag;    // "<PROBLEM_TITLE>"
  std::string value;  // a value's text, trimmed; a block's lines (their '|' removed), each ending in LF
  int line = 0;       // 1-based line of the tag
};

// The kinds of a file's tags: its value tags, its structure tags and its blocks.
TagKinds KindsOf(std::initializer_list<std::string_view> values,
                 std::initializer_list<std::string_view> structures,
                 std::initializer_list<std::string_view> blocks = {});

// The entries of `text` for the tags `kinds` names, in file order. Lines are split at LF (a CR before it
// belongs to the line end); comment lines ("<!--") and every line that is no known tag are skipped. A
// value tag on the last line gets an empty value; a block ends at its closing tag ("</NAME>") or at the
// first line that does not start with '|'.
std::vector<TaggedEntry> ReadTagged(std::string_view text, const TagKinds& kinds);

// The first entry of `tag` among `entries`, or null.
const TaggedEntry* FindTag(const std::vector<TaggedEntry>& entries, std::string_view tag);

// Appends a tag with its value (one line: a line end in it is written as a space).
void AppendValue(std::string& out, std::string_view tag, std::string_view value);
// Appends a structure tag.
void AppendTag(std::string& out, std::string_view tag);
// Appends a block: the tag, every line of `text` behind a '|', then the closing tag.
void AppendBlock(std::string& out, std::string_view tag, std::string_view text);

}  // namespace tolvane
