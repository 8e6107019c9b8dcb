// The numbered resources that templates and dialogs name: strings and icons. A program registers its
// own at start-up; a number nobody registered loads as an empty string or a null icon.
#pragma once

#include <QIcon>
#include <string>
#include <vector>

namespace tolvane::toolkit {

using Icon = QIcon;

// The size a window system gives a standard icon, such as a dialog's icon control shows.
inline constexpr int kStandardIconSize = 32;

void RegisterStringResource(int id, std::string text);
std::string LoadStringResource(int id);

void RegisterIconResource(int id, Icon icon);
Icon LoadIconResource(int id);

// An icon of those image files that exist, each at its own size; null when none exists.
Icon IconFromImages(const std::vector<std::string>& imageFiles);

}  // namespace tolvane::toolkit
