#include "cli/standard_streams.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace tolvane::cli {

void PrepareStandardStreams() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  // Only a console has an output code page; for a pipe or a file this does nothing.
  ::SetConsoleOutputCP(CP_UTF8);
#endif
}

}  // namespace tolvane::cli
