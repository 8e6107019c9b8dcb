// The POSIX version of the platform file.
#include "platform/platform.h"

namespace tolvane::platform {

std::filesystem::path FilePath(const std::string& fileName) { return std::filesystem::path(fileName); }

}  // namespace tolvane::platform
