// The command line's standard streams, made the same on every system before anything is written.
#pragma once

namespace tolvane::cli {

// Standard output takes the bytes as they are: on Windows the C runtime would otherwise write every
// line end as CR LF, and a script comparing the text or JSON of two systems would see them differ. A
// Windows console is also told that the text is UTF-8, so that names such as "grün" show as written.
void PrepareStandardStreams();

}  // namespace tolvane::cli
