#include "ui/toolkit/controls.h"

#include <QLineEdit>
#include <QListWidget>

#include "ui/toolkit/display_text.h"

namespace tolvane::toolkit {

std::string EditControl::Text() const { return TypedText(edit->text()); }

std::string EditControl::FileName() const { return TypedFileName(edit->text()); }

void EditControl::SetText(std::string_view bytes) { edit->setText(ShownText(bytes)); }

void ListBoxControl::Clear() { list->clear(); }

void ListBoxControl::Append(const std::string& line) { list->addItem(ShownText(line)); }

int ListBoxControl::Count() const { return list->count(); }

std::vector<std::string> ListBoxControl::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(list->count()));
  for (int row = 0; row < list->count(); ++row) {
    lines.push_back(list->item(row)->text().toStdString());
  }
  return lines;
}

}  // namespace tolvane::toolkit
