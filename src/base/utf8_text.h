// UTF-8 as the data file's texts may hold it: the file has no declared encoding, so a value is taken as
// UTF-8 exactly when it is valid UTF-8, and as single bytes (Latin-1) otherwise.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvane {

// The length of the well-formed UTF-8 sequence at text[at] (no overlong forms, no surrogates, nothing
// above U+10FFFF), or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

// The value cut to at most `width` bytes: where it is valid UTF-8, at the last whole character that
// fits; otherwise after exactly `width` bytes.
std::string_view CutToWidth(std::string_view value, std::size_t width);

}  // namespace tolvane
