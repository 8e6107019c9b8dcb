// The window's program started as a user starts it, as a process: without a display it says where the
// command line is and exits 1, never with the toolkit's abort; --help and --version answer without a
// window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/process_runner.h"
#include "ui/tolvane_app.h"

namespace tolvane {
namespace {

using cli::testing::ProcessResult;
using cli::testing::RunProcess;

// tolvane with `arguments`, the environment's display taken away and `settings` (NAME=VALUE) added.
ProcessResult StartWithoutDisplay(const std::vector<std::string>& arguments,
                                  const std::vector<std::string>& settings = {}) {
  std::vector<std::string> args = {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
  args.insert(args.end(), settings.begin(), settings.end());
  args.push_back(TOLVANE_UI_PATH);
  args.insert(args.end(), arguments.begin(), arguments.end());
  return RunProcess("/usr/bin/env", args);
}

TEST(TolvaneStart, WithoutADisplayOneLineNamesTheCommandLineAndTheExitCodeIsOne) {
  // No display named, a display that no server answers, a window system that is not there.
  for (const std::vector<std::string>& settings :
       {std::vector<std::string>{}, std::vector<std::string>{"DISPLAY=:64999"},
        std::vector<std::string>{"QT_QPA_PLATFORM=no-such-window-system"}}) {
    const ProcessResult run = StartWithoutDisplay({}, settings);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tolvane: no display; the command line is tolvane-cli\n");
  }
}

TEST(TolvaneStart, HelpAndVersionAnswerWithoutAWindow) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  const Case cases[] = {
      {{"--help"}, UsageText()},
      {{"-h"}, UsageText()},
      {{"--version"}, "tolvane " TOLVANE_VERSION "\n"},
      {{"-platform", "xcb", "--version"}, "tolvane " TOLVANE_VERSION "\n"},
  };
  for (const Case& c : cases) {
    const ProcessResult run = StartWithoutDisplay(c.arguments);
    EXPECT_EQ(run.exitCode, 0) << c.arguments.back() << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
  EXPECT_NE(UsageText().find("tolvane-cli"), std::string::npos);
  EXPECT_NE(UsageText().find("--version"), std::string::npos);
}

}  // namespace
}  // namespace tolvane
