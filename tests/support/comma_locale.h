// Switching the C library to a locale whose decimal mark is a comma, as a Qt application does when the
// user's locale is such a one. Where no such locale is installed, one is compiled into a temporary folder
// with localedef (from the locale sources that glibc's locales package ships).
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tolvane::testing {

class CommaLocale {
 public:
  // Switches LC_ALL; false when no comma locale can be had here.
  bool Switch() {
    saved_ = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
      if (std::setlocale(LC_ALL, name) != nullptr) {
        switched_ = true;
        return HasDecimalComma();
      }
    }
#ifdef _WIN32
    // Windows names its locales otherwise, and every Windows has them.
    for (const char* name : {"German_Germany.1252", "German", "de-DE"}) {
      if (std::setlocale(LC_ALL, name) != nullptr) {
        switched_ = true;
        return HasDecimalComma();
      }
    }
    return false;
#else
    // A folder of this process's own: test programs run side by side.
    folder_ = std::filesystem::temp_directory_path() / ("tolvane-test-locales-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (folder_ / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return false;
    setenv("LOCPATH", folder_.c_str(), 1);
    switched_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    return switched_ && HasDecimalComma();
#endif
  }

  ~CommaLocale() {
    if (switched_) std::setlocale(LC_ALL, saved_.c_str());
#ifndef _WIN32
    if (!folder_.empty()) {
      unsetenv("LOCPATH");
      std::error_code ignored;
      std::filesystem::remove_all(folder_, ignored);
    }
#endif
  }

 private:
  // A C library may take a locale's name and keep its decimal point (emscripten's does).
  static bool HasDecimalComma() { return std::localeconv()->decimal_point[0] == ','; }

  std::string saved_;
  std::filesystem::path folder_;
  bool switched_ = false;
};

}  // namespace tolvane::testing
