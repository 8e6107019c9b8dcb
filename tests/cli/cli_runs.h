// tolvane-cli as the tests run the real executable (TOLVANE_CLI_PATH, set by each test target): the
// files they give it and what it answers.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "process_runner.h"

namespace tolvane::cli::testing {

inline const std::string kGardenPea = TOLVANE_EXAMPLES_DIR "/garden_pea.txt";

inline std::string Fixture(const std::string& name) { return TOLVANE_FIXTURES_DIR "/" + name; }

inline ProcessResult Cli(const std::vector<std::string>& args, const ProcessLimits& limits = {}) {
  return RunProcess(TOLVANE_CLI_PATH, args, limits);
}

// The JSON object of a run given `args` and --json; the run must succeed.
inline nlohmann::ordered_json CliJson(std::vector<std::string> args) {
  args.push_back("--json");
  const ProcessResult run = Cli(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return nlohmann::ordered_json::parse(run.out);
}

}  // namespace tolvane::cli::testing
