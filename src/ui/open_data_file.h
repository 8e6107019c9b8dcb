// The file dialog of the main dialog's "Open Data File..." entry.
#pragma once

#include <string>

class QWidget;

namespace tolvane {

// The main dialog's system menu entry.
inline constexpr const char* kOpenDataFileMenuText = "&Open Data File...";
inline constexpr const char* kOpenDataFileTitle = "Open Data File";

// Asks over `owner`, in a file dialog titled "Open Data File" that starts in `folder` (UTF-8; the
// current folder when empty) and lists the text files first, which existing file to load. Returns its
// absolute name in UTF-8, or empty when the user cancels.
std::string ChooseDataFile(QWidget* owner, const std::string& folder);

}  // namespace tolvane
