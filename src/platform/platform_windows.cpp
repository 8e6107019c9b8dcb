// The Windows version of the platform file.
#include "platform/platform.h"

namespace tolvane::platform {

std::filesystem::path FilePath(const std::string& fileName) {
  return std::filesystem::path(std::u8string(fileName.begin(), fileName.end()));
}

}  // namespace tolvane::platform
