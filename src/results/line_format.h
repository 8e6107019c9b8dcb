// Composing a text line with a C-style format, as wide as the line needs: nothing is ever cut.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The text `format` gives with its arguments (`%d`, `%s` of a terminated text, `%c`), whole. A `%c` of
// a NUL character puts that NUL into the text, which then runs on past it.
[[gnu::format(printf, 1, 2)]] std::string FormatLine(const char* format, ...);

// A number as "%.2f" writes it in the C locale, whatever locale the process runs in (a window
// toolkit may switch the C library to the user's locale and its decimal comma).
std::string FixedTwoDecimals(double value);

}  // namespace tolvane
