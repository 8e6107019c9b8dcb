// The menu that stands in for the window system's menu of a dialog: the window system's own menu is
// not the application's to extend here. The dialog opens it with a right click on its background, with
// Alt+Space, Shift+F10 and the Menu key; a chosen entry reaches the dialog as a system command.
//
// The menu reads, top to bottom: the standard entries ("&Close"); the program's own entries, after a
// separator; and the About block, a separator and the About entry, which always ends the menu. A dialog
// adds its own entries with Dialog::AddSystemMenuEntry (which also takes the handler), usually in its
// InitializeDialog:
//
//   AddSystemMenuEntry("&Statistics...", [this] { OnStatistics(); });
//
// Commands are compared after masking with kSystemCommandMask, since the window system uses the low
// four bits. The About command is 16, so 17 to 31 mean About too: the program's entries take 32, 48,
// 64 and on, in the order added, and never reach the standard commands' range (0xF000 and up).
#pragma once

#include <string>
#include <vector>

namespace tolvane::toolkit {

// System command values of the standard entries; the low four bits are the window system's own.
inline constexpr unsigned kCloseCommand = 0xF060;
inline constexpr unsigned kSystemCommandMask = 0xFFF0;
// The About entry's command, and the first of the program's own.
inline constexpr unsigned kAboutCommand = 0x0010;
inline constexpr unsigned kFirstProgramCommand = 0x0020;
inline constexpr unsigned kFirstStandardCommand = 0xF000;

class SystemMenu {
 public:
  struct Entry {
    bool separator = false;
    unsigned command = 0;
    std::string text;  // UTF-8; an ampersand marks the access key, "&&" shows one ampersand
  };

  // Holds the standard entries: "&Close".
  SystemMenu();

  // Ends the menu with a separator and the About entry (command kAboutCommand); replaces an earlier one.
  // Throws std::logic_error when one of the program's entries has its access key.
  void SetAboutEntry(std::string text);

  // Adds one of the program's own entries after those added before, above the About block, and returns
  // its command: kFirstProgramCommand for the first, then 16 more for each. Throws std::logic_error
  // when `text` marks no access key or one that another entry of the menu already has.
  unsigned AddEntry(std::string text);

  // Gives the program's entry `command` the text `text`, in its place; what the menu shows the next time
  // it opens (as the window system's ModifyMenu). Throws std::logic_error when no entry of the program
  // has that command, or when `text` marks no access key or one that another entry already has.
  void SetEntryText(unsigned command, std::string text);

  // The whole menu in order, separators included.
  std::vector<Entry> Entries() const;

 private:
  // True when an entry other than `except` marks `key`.
  bool AccessKeyTaken(const std::string& key, unsigned except = 0) const;
  // Throws std::logic_error when `text` marks no access key or one taken by an entry other than `except`.
  void CheckAccessKey(const std::string& text, unsigned except = 0) const;

  std::vector<Entry> standardEntries_;
  std::vector<Entry> programEntries_;
  std::string aboutText_;  // empty: no About block
};

// The access key `text` marks, lower-cased where it is an ASCII letter; empty when it marks none.
std::string AccessKeyOf(const std::string& text);

}  // namespace tolvane::toolkit
