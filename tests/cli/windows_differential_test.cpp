// The Windows build of tolvane-cli (cross-built by `make windows-cli`, run under wine) against this
// system's: for every example and fixture, the same seed must give the same bytes, since the generator
// is the project's own and every text is written the same way everywhere. Only the report, a text
// file, ends its lines with CR LF on Windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "process_runner.h"
#include "support/temp_file.h"

namespace tolvane::cli {
namespace {

using testing::ProcessResult;
using tolvane::testing::TempFolder;
namespace fs = std::filesystem;

std::vector<std::string> DataFiles() {
  std::vector<std::string> files;
  for (const char* folder : {TOLVANE_EXAMPLES_DIR, TOLVANE_FIXTURES_DIR}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string WithoutCarriageReturns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

bool EveryLineEndsWithCrLf(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
  }
  return true;
}

// wine in a configuration of the build's own (made on first use), quiet, without the .NET and HTML
// installers that a new configuration would offer.
const std::vector<std::string> kWineEnvironment = {"WINEPREFIX=" TOLVANE_WINEPREFIX, "WINEDEBUG=-all",
                                                   "WINEDLLOVERRIDES=mscoree,mshtml="};

class WindowsDifferentialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(TOLVANE_WINDOWS_CLI)) {
      GTEST_SKIP() << TOLVANE_WINDOWS_CLI << " is not there: `make windows-cli` builds it";
    }
    if (!fs::exists(TOLVANE_WINE)) GTEST_SKIP() << "wine is not installed (scripts/install-deps windows)";
    // wine's server and its services started beforehand, away from the output pipes: those that a
    // run starts itself linger after it and hold its pipes open.
    std::string environment;
    for (const std::string& setting : kWineEnvironment) environment += setting + " ";
    const std::string quiet = " </dev/null >/dev/null 2>&1";
    (void)std::system((environment + TOLVANE_WINESERVER " -p 10" + quiet).c_str());  // fails if it runs
    ASSERT_EQ(std::system((environment + TOLVANE_WINE " " TOLVANE_WINDOWS_CLI " --version" + quiet).c_str()),
              0);
  }

  static ProcessResult Windows(const std::vector<std::string>& args) {
    std::vector<std::string> command = kWineEnvironment;
    command.push_back(TOLVANE_WINE);
    command.push_back(TOLVANE_WINDOWS_CLI);
    command.insert(command.end(), args.begin(), args.end());
    return testing::RunProcess("/usr/bin/env", command);
  }
  static ProcessResult Linux(const std::vector<std::string>& args) {
    return testing::RunProcess(TOLVANE_CLI_PATH, args);
  }
};

// One test for all files: the wine processes run one after another in one configuration.
TEST_F(WindowsDifferentialTest, EveryDataFileGivesTheSameBytesForTheSameSeed) {
  const TempFolder folder;
  int seed = 1;
  for (const std::string& file : DataFiles()) {
    SCOPED_TRACE(file);
    const std::string seedText = std::to_string(seed++ * 7919);
    const std::string linuxReport = (folder.path() / "linux.txt").string();
    const std::string windowsReport = (folder.path() / "windows.txt").string();
    const std::vector<std::string> options = {"-n",     "1000",        "-s",        seedText,
                                              "--json", "--genotypes", "--expected"};

    std::vector<std::string> linuxArgs = {file, "-o", linuxReport};
    linuxArgs.insert(linuxArgs.end(), options.begin(), options.end());
    std::vector<std::string> windowsArgs = {file, "-o", windowsReport};
    windowsArgs.insert(windowsArgs.end(), options.begin(), options.end());
    fs::remove(linuxReport);
    fs::remove(windowsReport);
    const ProcessResult linux = Linux(linuxArgs);
    const ProcessResult windows = Windows(windowsArgs);

    EXPECT_EQ(windows.exitCode, linux.exitCode) << windows.err;
    EXPECT_TRUE(windows.out == linux.out) << "the JSON differs";  // not printed: megabytes
    // Standard error is a console's text, with its own line ends.
    EXPECT_EQ(WithoutCarriageReturns(windows.err), linux.err);
    if (linux.exitCode != 0) continue;
    const std::string linuxBytes = TempFolder::Read(linuxReport);
    const std::string windowsBytes = TempFolder::Read(windowsReport);
    EXPECT_EQ(WithoutCarriageReturns(windowsBytes), linuxBytes);
    EXPECT_TRUE(EveryLineEndsWithCrLf(windowsBytes)) << "the Windows report is not in text mode";

    // The text output: the listings, the counts and the expectations.
    const std::vector<std::string> textArgs = {file, "-n", "500", "-s", seedText, "--expected"};
    EXPECT_EQ(Windows(textArgs).out, Linux(textArgs).out);
  }
}

}  // namespace
}  // namespace tolvane::cli
