// A folder of files that lives as long as its owner: created empty, removed with all it holds.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace tolvane::testing {

class ScratchFolder {
 public:
  // A folder of that name in the system's temporary folder; any earlier one of that name is emptied.
  explicit ScratchFolder(const std::string& name) : path_(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tolvane::testing
