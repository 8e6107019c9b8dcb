// The program's numbered resources: the two dialog templates, string 101 and icon 128.
#pragma once

namespace tolvane {

inline constexpr int kAboutBoxTemplate = 100;
inline constexpr int kAboutMenuString = 101;  // "&About Tolvane..."
inline constexpr int kMainDialogTemplate = 102;
inline constexpr int kApplicationIcon = 128;

// Registers string 101 and icon 128 with the toolkit. The icon comes from the PNG renders built into
// the program; without them it is a null icon. Safe to call more than once.
void RegisterTolvaneResources();

}  // namespace tolvane
