// The commands a dialog class answers: control id to handler. A dialog's OnCommand dispatches through
// its table first and passes what the table does not hold to its base.
#pragma once

#include <initializer_list>
#include <map>
#include <utility>

namespace tolvane::toolkit {

template <class DialogClass>
class CommandTable {
 public:
  using Handler = void (DialogClass::*)();

  CommandTable(std::initializer_list<std::pair<const int, Handler>> entries) : handlers(entries) {}

  // Runs the handler of `id` on `dialog`. False, and nothing run, when the table has none.
  bool Dispatch(DialogClass& dialog, int id) const {
    const auto entry = handlers.find(id);
    if (entry == handlers.end()) {
      return false;
    }
    (dialog.*(entry->second))();
    return true;
  }

  bool Handles(int id) const { return handlers.count(id) != 0; }

 private:
  std::map<int, Handler> handlers;
};

}  // namespace tolvane::toolkit
