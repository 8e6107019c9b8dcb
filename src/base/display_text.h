// The engine's texts are bytes as the data file holds them; front ends show them as Unicode.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

// The text itself when it is valid UTF-8; otherwise each byte as the code point of the same number
// (Latin-1), encoded in UTF-8.
std::string DisplayUtf8(std::string_view bytes);
// Appends DisplayUtf8(bytes) to `text`.
void AppendDisplayUtf8(std::string& text, std::string_view bytes);

// The text up to its first NUL character, as a list box line shows it.
std::string_view UpToNul(std::string_view text);

// Whether a byte is ASCII and not NUL: a text of such bytes is shown as it is.
constexpr bool IsPlainAscii(char byte) { return static_cast<unsigned char>(byte) - 1U < 0x7FU; }

// An engine text as every front end shows it: up to its first NUL, in UTF-8 (DisplayUtf8).
std::string ShownText(std::string_view bytes);
// Appends ShownText(bytes) to `text`.
void AppendShownText(std::string& text, std::string_view bytes);

// `text` between double quotes, as it is. (Built by appending: GCC 12 at -O3 warns falsely, -Wrestrict,
// about "\"" + a std::string.)
std::string InQuotes(std::string_view text);
// An allele symbol as shown: one character, or empty for a NUL symbol.
std::string ShownSymbol(char symbol);

// The organism's scientific name, "GENUS SPECIES", as shown: each of the two values decoded on its own.
std::string ShownScientificName(std::string_view genus, std::string_view species);

// Which control characters a terminal text keeps as they are.
enum class KeptControls { kTab, kNone };

// A shown text (UTF-8) as it may go to a terminal: every control character (U+0000 to U+001F, U+007F
// and the C1 controls U+0080 to U+009F, which some terminals also obey) written as "\xHH", its code
// point in hexadecimal, so that no escape sequence of a hostile data file or file name reaches the
// terminal raw and a message stays one line. Tab stays as it is in a listing (kTab); a message on
// standard error escapes it too (kNone).
std::string TerminalText(std::string_view shown, KeptControls kept = KeptControls::kTab);
// Appends TerminalText(shown, kept) to `text`.
void AppendTerminalText(std::string& text, std::string_view shown, KeptControls kept = KeptControls::kTab);

// How many bytes of `text` may begin a control character: where none does, TerminalText(text) is `text`
// itself (and where only known line feeds do, each line of the text is as TerminalText gives it).
std::size_t CountMayBeginControl(std::string_view text);

// Engine bytes (a file name, a value, a phrase made of them) as a one-line message shows them: shown
// (ShownText) with every control character escaped (KeptControls::kNone).
std::string MessageText(std::string_view bytes);

}  // namespace tolvane
