// Files written by a test into a folder of its own, removed when the test ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

namespace tolvane::testing {

// A scratch folder named after the test that owns it, with a random part, so that two runs of the suite
// at once (two checkouts on one machine) never share one.
class TempFolder : public ScratchFolder {
 public:
  TempFolder() : ScratchFolder(NameOfCurrentTest()) {}

  // Writes `bytes` exactly (no line-end translation) and returns the file's path.
  std::string Write(std::string_view fileName, std::string_view bytes) const {
    const auto file = path() / fileName;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }

  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  static std::string NameOfCurrentTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "tolvane-";
    if (info != nullptr) name += std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    return name + "-" + std::to_string(std::random_device{}());
  }
};

// Joins lines, each ended with `lineEnd`.
inline std::string Lines(std::initializer_list<std::string_view> lines, std::string_view lineEnd = "\n") {
  std::string text;
  for (auto line : lines) {
    text += line;
    text += lineEnd;
  }
  return text;
}

}  // namespace tolvane::testing
