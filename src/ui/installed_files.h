// Where the window finds what is installed beside it, relative to its executable: the example data
// files and the manual (the README, installed as README.md). Installed on a Unix system they are in
// BIN/../share/tolvane/; in the Windows folder beside Tolvane.exe; and when the program runs from its
// build folder, the source tree's own are found.
#pragma once

#include <string>

namespace tolvane {

// The folder of the example data files, UTF-8, without a closing separator; empty when none is found.
std::string ExamplesFolder();

// The manual's Markdown file, UTF-8; empty when none is found.
std::string ManualFile();

// Where the files are looked for, for an executable in `executableFolder` (UTF-8), first match wins:
// the installed folder, the Windows folder, then the source tree's when `executableFolder` lies inside
// the build folder `buildFolder`, whose sources are in `sourceFolder`. `name` is "examples" or
// "README.md"; empty when none exists.
std::string InstalledFile(const std::string& executableFolder, const std::string& buildFolder,
                          const std::string& sourceFolder, const std::string& name);

}  // namespace tolvane
