// The menu that stands in for the window system's menu of a dialog: the window system's own menu is
// not the application's to extend here. The dialog opens it from the context menu of its background
// and with Alt+Space; a chosen entry reaches the dialog as a system command.
#pragma once

#include <string>
#include <vector>

namespace tolvane::toolkit {

// System command values of the standard entries; the low four bits are the window system's own.
inline constexpr unsigned kCloseCommand = 0xF060;
inline constexpr unsigned kSystemCommandMask = 0xFFF0;

class SystemMenu {
 public:
  struct Entry {
    bool separator = false;
    unsigned command = 0;
    std::string text;  // UTF-8; an ampersand marks the access key
  };

  // Holds the standard entries: "&Close".
  SystemMenu();

  void AppendSeparator();
  void AppendItem(unsigned command, std::string text);

  const std::vector<Entry>& Entries() const { return entries; }

 private:
  std::vector<Entry> entries;
};

}  // namespace tolvane::toolkit
