// The application object: it creates the Qt application and hands control to InitializeApplication,
// which runs the program's dialogs. When that returns false the application ends at once; true runs
// the event loop until the last window closes.
//
// Before any window, AnswerWithoutWindow may answer the command line itself (--help, --version). Where
// the window system cannot be reached (no display), the program ends through NoWindowSystem instead of
// the toolkit's abort; what Qt said while it tried is then not shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolvane::toolkit {

class Application {
 public:
  Application() = default;
  virtual ~Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The program's whole run; returns the process exit code.
  int Run(int argc, char* argv[]);

  virtual bool InitializeApplication() = 0;

  // The arguments after the program's name. An exit code ends the program before any window; none goes
  // on to the window. By default none.
  virtual std::optional<int> AnswerWithoutWindow(const std::vector<std::string>& arguments);
  // The window system cannot be reached: says so (on standard error) and returns the exit code, with
  // which the process then ends at once. By default 1, saying nothing.
  virtual int NoWindowSystem();

 protected:
  // Names the organization under which the program's settings would be kept.
  static void SetRegistryKey(const std::string& key);
};

}  // namespace tolvane::toolkit
