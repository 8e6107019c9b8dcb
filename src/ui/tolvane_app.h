// The application: it registers its resources and runs the main dialog modally; when the dialog ends,
// the application ends.
#pragma once

#include "ui/toolkit/application.h"

namespace tolvane {

// The organization name under which settings would be kept; the program stores nothing there.
inline constexpr const char* kRegistryKey = "Local AppWizard-Generated Applications";

class CTolvaneApp : public toolkit::Application {
 public:
  CTolvaneApp();
  ~CTolvaneApp() override;

  // Runs the main dialog modally. Returns false: the application ends when the dialog has ended.
  bool InitializeApplication() override;
};

}  // namespace tolvane
