// A test program under node starts with emscripten's umask of 0777, not the 022 a process inherits
// from its shell: files it created would get mode 000 and could not be written again. Every test
// program of the browser build links this, as the page's module sets the same mask when it starts.
#include <sys/stat.h>

namespace {

[[maybe_unused]] const mode_t kInheritedMask = ::umask(022);

}  // namespace
