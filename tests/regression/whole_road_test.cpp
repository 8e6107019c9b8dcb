// Every example, every test fixture and every input that fuzzing kept (tests/fixtures/fuzz_*) taken
// through the whole road of a data file, as the fuzz target takes its inputs: no promise of the road may
// break, and the sanitizer build catches what a crash or an overrun would be.
#include "whole_road.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_file.h"

namespace tolvane {
namespace {

std::vector<std::string> DataFilesToRoad() {
  std::vector<std::string> files;
  for (const char* folder : {TOLVANE_EXAMPLES_DIR, TOLVANE_FIXTURES_DIR}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string NameOf(const ::testing::TestParamInfo<std::string>& info) {
  const std::filesystem::path path(info.param);
  std::string name = path.parent_path().filename().string() + "_" + path.stem().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class WholeRoad : public ::testing::TestWithParam<std::string> {};

TEST_P(WholeRoad, KeepsEveryPromise) {
  std::ifstream in(GetParam(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  testing::TempFolder folder;
  const fuzzing::RoadFiles files{(folder.path() / "data.txt").string(),
                                 (folder.path() / "report.txt").string()};
  const std::vector<std::string> broken = fuzzing::RunWholeRoad(bytes, files);
  EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
}

INSTANTIATE_TEST_SUITE_P(DataFiles, WholeRoad, ::testing::ValuesIn(DataFilesToRoad()), NameOf);

}  // namespace
}  // namespace tolvane
