#include "ui/toolkit/controls.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QString>

namespace tolvane::toolkit {

std::string EditControl::Text() const { return edit_->text().toStdString(); }

std::string EditControl::FileName() const { return QFile::encodeName(edit_->text()).toStdString(); }

void EditControl::SetText(const std::string& text) { edit_->setText(QString::fromStdString(text)); }

void ListBoxControl::ResetContent() { list_->clear(); }

void ListBoxControl::AddString(const std::string& line) { list_->addItem(QString::fromStdString(line)); }

int ListBoxControl::Count() const { return list_->count(); }

std::vector<std::string> ListBoxControl::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(list_->count()));
  for (int row = 0; row < list_->count(); ++row) {
    lines.push_back(list_->item(row)->text().toStdString());
  }
  return lines;
}

int ListBoxControl::CurrentSelection() const {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  return selected.isEmpty() ? -1 : list_->row(selected.front());
}

void ListBoxControl::SetCurrentSelection(int row) {
  if (row < 0 || row >= list_->count()) {
    list_->clearSelection();
    return;
  }
  list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  list_->scrollToItem(list_->item(row));
}

}  // namespace tolvane::toolkit
