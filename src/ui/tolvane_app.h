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

// What tolvane --help prints: the usage, the two options, and where the command line and the manual
// are.
std::string UsageText();

class CTolvaneApp : public toolkit::Application {
 public:
  CTolvaneApp();
  ~CTolvaneApp() override;

  // Runs the main dialog modally. Returns false: the application ends when the dialog has ended.
  bool InitializeApplication() override;
  // --help (or -h) prints the usage and --version "tolvane 1.0.0.1" on standard output, each with exit
  // code 0 and no window; any other command line opens the window.
  std::optional<int> AnswerWithoutWindow(const std::vector<std::string>& arguments) override;
  // "tolvane: no display; the command line is tolvane-cli" on standard error, exit code 1.
  int NoWindowSystem() override;
};

}  // namespace tolvane
