/*
 * Keeps the standard entries, the program's entries and the About text apart and joins them afresh
 * whenever the menu is asked for. Adding or renaming a program entry first checks its access key
 * against that joined menu. A program entry's command follows from its position, so entries are
 * appended and never removed or reordered.
 */
#include "ui/toolkit/system_menu.h"

#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

namespace tolvane::toolkit {
namespace {

constexpr unsigned kCommandStep = 0x0010;

// The length of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string AccessKeyOf(const std::string& text) {
  // An ampersand at the very end has no character after it and marks nothing.
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    if (text[at] != '&') {
      continue;
    }
    if (text[at + 1] == '&') {  // a shown ampersand
      // Steps past the second ampersand, so "R&&D &x" gives "x" and not "d".
      ++at;
      continue;
    }
    std::string key = text.substr(at + 1, SequenceLength(static_cast<unsigned char>(text[at + 1])));
    // Only one-byte keys are folded; a longer UTF-8 key is compared by its exact bytes.
    if (key.size() == 1) {
      key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    }
    return key;
  }
  return {};
}

SystemMenu::SystemMenu() { standardEntries_.push_back(Entry{false, kCloseCommand, "&Close"}); }

void SystemMenu::SetAboutEntry(std::string text) {
  // The present About entry is not compared, so a new text may keep its key.
  for (const Entry& entry : programEntries_) {
    if (AccessKeyOf(entry.text) == AccessKeyOf(text)) {
      throw std::logic_error("the About entry \"" + text + "\" has an access key already taken");
    }
  }
  aboutText_ = std::move(text);
}

unsigned SystemMenu::AddEntry(std::string text) {
  CheckAccessKey(text);
  // With two entries present the next command is 0x20 + 0x10 * 2 = 0x40; the last that fits is
  // 0xEFF0.
  const unsigned command =
      kFirstProgramCommand + kCommandStep * static_cast<unsigned>(programEntries_.size());
  if (command >= kFirstStandardCommand) {
    throw std::logic_error("no system command left for \"" + text + "\"");
  }
  programEntries_.push_back(Entry{false, command, std::move(text)});
  return command;
}

void SystemMenu::SetEntryText(unsigned command, std::string text) {
  for (Entry& entry : programEntries_) {
    if (entry.command == command) {
      // Leaves this entry out of the comparison so it can keep its own key, and throws before the
      // old text is touched.
      CheckAccessKey(text, command);
      entry.text = std::move(text);
      return;
    }
  }
  throw std::logic_error("the system menu has no entry of the program's with command " +
                         std::to_string(command));
}

std::vector<SystemMenu::Entry> SystemMenu::Entries() const {
  std::vector<Entry> entries = standardEntries_;
  if (!programEntries_.empty()) {
    entries.push_back(Entry{true, 0, {}});
    entries.insert(entries.end(), programEntries_.begin(), programEntries_.end());
  }
  if (!aboutText_.empty()) {
    entries.push_back(Entry{true, 0, {}});
    entries.push_back(Entry{false, kAboutCommand, aboutText_});
  }
  return entries;
}

bool SystemMenu::AccessKeyTaken(const std::string& key, unsigned except) const {
  for (const Entry& entry : Entries()) {
    // Only separators carry command 0, so 0 can stand for no exception.
    if (!entry.separator && (except == 0 || entry.command != except) && AccessKeyOf(entry.text) == key) {
      return true;
    }
  }
  return false;
}

void SystemMenu::CheckAccessKey(const std::string& text, unsigned except) const {
  const std::string key = AccessKeyOf(text);
  if (key.empty()) {
    throw std::logic_error("system menu entry \"" + text + "\" marks no access key");
  }
  if (AccessKeyTaken(key, except)) {
    throw std::logic_error("system menu entry \"" + text + "\" has an access key already taken");
  }
}

}  // namespace tolvane::toolkit
