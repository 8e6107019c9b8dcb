// What the standard library lacks for Tolvane's files, with one version for POSIX systems and one for
// Windows. No other file of the engine includes a system header.
#pragma once

#include <filesystem>
#include <string>

namespace tolvane::platform {

// A file name as the user gave it as a path: the bytes as they are on POSIX systems, UTF-8 on Windows.
std::filesystem::path FilePath(const std::string& fileName);

}  // namespace tolvane::platform
