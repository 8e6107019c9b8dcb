#include "ui/toolkit/system_menu.h"

#include <utility>

namespace tolvane::toolkit {

SystemMenu::SystemMenu() { AppendItem(kCloseCommand, "&Close"); }

void SystemMenu::AppendSeparator() { entries.push_back(Entry{true, 0, {}}); }

void SystemMenu::AppendItem(unsigned command, std::string text) {
  entries.push_back(Entry{false, command, std::move(text)});
}

}  // namespace tolvane::toolkit
