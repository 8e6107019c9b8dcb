// The application: it registers its resources and runs the main dialog modally; when the dialog ends,
// the application ends.
#pragma once

#include "ui/toolkit/application.h"

namespace tolvane {

// The organization name under which settings would be kept; the program stores nothing there.
inline constexpr const char* kRegistryKey = "Local AppWizard-Generated Applications";

// Makes an allocation failure anywhere in the window end the program with the line
// "tolvane: out of memory" on standard error and exit code 7 (tolvane-cli's), instead of an exception
// that no event handler may let through (the toolkit would abort). The application does it at its start.
void EndOnAllocationFailure();

class CTolvaneApp : public toolkit::Application {
 public:
  CTolvaneApp();
  ~CTolvaneApp() override;

  // Runs the main dialog modally. Returns false: the application ends when the dialog has ended.
  bool InitializeApplication() override;
};

}  // namespace tolvane
