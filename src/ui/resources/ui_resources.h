#pragma once

// The application's pictures, compiled into the static library tolvane_ui_resources as the Qt resource
// files :/icons/tolvane-N.png (N = 16, 32, 48, 64, 128, 256: the application icon at those sizes).

namespace tolvane {

// Registers the resource files with Qt. Call it once at start-up, and in every test that loads an
// icon, before the first use of :/icons/...: a static library's resources are not always registered
// on their own (the linker may leave out the object that would register them). Calling it again is
// harmless.
void InitUiResources();

// The application's identifier on the desktop: the name of the installed .desktop file (without
// ".desktop"), of the AppStream component and of the hicolor theme icon.
inline constexpr const char* kDesktopId = TOLVANE_DESKTOP_ID;

}  // namespace tolvane
