// The application object: it creates the Qt application and hands control to InitializeApplication,
// which runs the program's dialogs. When that returns false the application ends at once; true runs
// the event loop until the last window closes.
#pragma once

#include <string>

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

 protected:
  // Names the organization under which the program's settings would be kept.
  static void SetRegistryKey(const std::string& key);
};

}  // namespace tolvane::toolkit
