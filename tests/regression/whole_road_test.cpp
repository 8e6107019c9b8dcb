// Every example, every test fixture, every input that fuzzing kept (tests/fixtures/fuzz_*) and the data
// file of every case of the data file check taken through the whole road of a data file, as the fuzz
// target takes its inputs: no promise of the road may break, and the sanitizer build catches what a
// crash or an overrun would be.
#include "whole_road.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/finding_cases.h"
#include "support/temp_file.h"

namespace tolvane {
namespace {

// A data file on the road: its name in the case's name, and its bytes.
struct RoadFile {
  std::string name;
  std::string bytes;
};

void PrintTo(const RoadFile& file, std::ostream* out) { *out << file.name; }

std::string Named(std::string name) {
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// Every example and fixture file, then the data file of each case of the check's table.
std::vector<RoadFile> DataFilesToRoad() {
  std::vector<std::filesystem::path> paths;
  for (const char* folder : {TOLVANE_EXAMPLES_DIR, TOLVANE_FIXTURES_DIR}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.is_regular_file()) paths.push_back(entry.path());
    }
  }
  std::sort(paths.begin(), paths.end());
  std::vector<RoadFile> files;
  for (const auto& path : paths) {
    files.push_back({Named(path.parent_path().filename().string() + "_" + path.stem().string()),
                     testing::TempFolder::Read(path.string())});
  }
  std::set<std::string> cases;
  for (const testing::FindingCase& c : testing::FindingCases()) {
    if (c.fixture == nullptr && cases.insert(c.name).second) {
      files.push_back({Named(std::string("check_") + c.name), testing::CaseBytes(c)});
    }
  }
  return files;
}

std::string NameOf(const ::testing::TestParamInfo<RoadFile>& info) { return info.param.name; }

class WholeRoad : public ::testing::TestWithParam<RoadFile> {};

TEST_P(WholeRoad, KeepsEveryPromise) {
  testing::TempFolder folder;
  const fuzzing::RoadFiles files{(folder.path() / "data.txt").string(),
                                 (folder.path() / "report.txt").string()};
  const std::vector<std::string> broken = fuzzing::RunWholeRoad(GetParam().bytes, files);
  EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
}

INSTANTIATE_TEST_SUITE_P(DataFiles, WholeRoad, ::testing::ValuesIn(DataFilesToRoad()), NameOf);

}  // namespace
}  // namespace tolvane
