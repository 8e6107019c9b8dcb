/*
 * Wraps Qt's edit, list, tree and label widgets so that callers deal in UTF-8 strings and row
 * numbers counted from 0, with -1 for no row. In the list view, SetColumns must come before rows
 * are added, since AddRows drops rows while there are no columns. SetColumns records the last
 * column's width, AddRows may widen that column to fit its text, and DeleteAllRows puts the
 * recorded width back.
 */
#include "ui/toolkit/controls.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "ui/toolkit/dialog_units.h"

namespace tolvane::toolkit {

std::string EditControl::Text() const { return edit_->text().toStdString(); }

// Gives the bytes Qt uses for file names on this platform, which need not be the UTF-8 that Text
// returns.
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
  // Asks for the selected items and not the current row, because a Qt list can have a current item
  // that is not selected.
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  return selected.isEmpty() ? -1 : list_->row(selected.front());
}

void ListBoxControl::SetCurrentSelection(int row) {
  // A row outside the list clears the selection: with three rows, both -1 and 3 do.
  if (row < 0 || row >= list_->count()) {
    list_->clearSelection();
    return;
  }
  list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  list_->scrollToItem(list_->item(row));
}

void ListViewControl::SetColumns(const std::vector<ListViewColumn>& columns) {
  view_->clear();
  view_->setColumnCount(static_cast<int>(columns.size()));
  QStringList headings;
  for (const ListViewColumn& column : columns) headings.append(QString::fromStdString(column.heading));
  view_->setHeaderLabels(headings);
  // Column widths are given in dialog units and turned into pixels by the view's own font, so they
  // grow with it.
  const BaseUnits units = BaseUnitsOf(view_->font());
  for (std::size_t index = 0; index < columns.size(); ++index) {
    view_->header()->resizeSection(static_cast<int>(index), HorizontalPixels(columns[index].width, units));
  }
  lastColumnWidth_ = columns.empty() ? 0 : HorizontalPixels(columns.back().width, units);
}

void ListViewControl::DeleteAllRows() {
  view_->clear();
  // clear() removes the rows but keeps the columns, so the last one would stay as wide as the
  // longest text removed.
  const int last = view_->columnCount() - 1;
  if (last >= 0) view_->header()->resizeSection(last, lastColumnWidth_);
}

void ListViewControl::AddRow(const std::vector<std::string>& cells) { AddRows({cells}); }

void ListViewControl::AddRows(const std::vector<std::vector<std::string>>& rows) {
  const int columns = view_->columnCount();
  if (columns == 0 || rows.empty()) return;
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(rows.size()));
  int widest = 0;
  const QFontMetrics metrics = view_->fontMetrics();
  for (const std::vector<std::string>& cells : rows) {
    auto row = std::make_unique<QTreeWidgetItem>();
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    // Stops at the shorter of the two: with three columns, a row of two cells leaves the third
    // blank, and a row of five loses its last two.
    for (int column = 0; column < columns && static_cast<std::size_t>(column) < cells.size(); ++column) {
      const QString text = QString::fromStdString(cells[static_cast<std::size_t>(column)]);
      row->setText(column, text);
      // The tool tip carries the whole text, for a cell whose column is too narrow to show it.
      row->setToolTip(column, text);
    }
    widest = std::max(widest, metrics.horizontalAdvance(row->text(columns - 1)));
    // The unique_ptr holds the row while it is filled; release() then passes the bare pointer to
    // the list for the view.
    items.append(row.release());
  }
  view_->addTopLevelItems(items);  // the view owns them from here
  // The item view's text margin on either side of a cell, and a pixel for rounding.
  const int margin = view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
  // A widest text of 120 with a margin of 3 needs 120 + 2 * 3 + 1 = 127 pixels. A last column of
  // 100 grows to 127 and one of 150 stays, so adding rows never narrows it.
  const int needed = widest + 2 * margin + 1;
  if (needed > view_->header()->sectionSize(columns - 1)) view_->header()->resizeSection(columns - 1, needed);
}

std::vector<std::string> ListViewControl::Headings() const {
  std::vector<std::string> headings;
  headings.reserve(static_cast<std::size_t>(view_->columnCount()));
  const QTreeWidgetItem* header = view_->headerItem();
  for (int column = 0; column < view_->columnCount(); ++column) {
    headings.push_back(header->text(column).toStdString());
  }
  return headings;
}

int ListViewControl::RowCount() const { return view_->topLevelItemCount(); }

int ListViewControl::CurrentRow() const {
  QTreeWidgetItem* current = view_->currentItem();
  return current != nullptr ? view_->indexOfTopLevelItem(current) : -1;
}

void ListViewControl::SetCurrentRow(int row) {
  // A negative row or one past the end gives a null item, which leaves the view with no current
  // row.
  QTreeWidgetItem* item = row >= 0 ? view_->topLevelItem(row) : nullptr;
  view_->setCurrentItem(item);
  if (item != nullptr) view_->scrollToItem(item);
}

std::vector<std::vector<std::string>> ListViewControl::Rows() const {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(static_cast<std::size_t>(view_->topLevelItemCount()));
  for (int index = 0; index < view_->topLevelItemCount(); ++index) {
    const QTreeWidgetItem* item = view_->topLevelItem(index);
    std::vector<std::string>& cells = rows.emplace_back();
    // Goes by the view's columns, so each row comes back at full width, with empty strings for
    // cells never set.
    for (int column = 0; column < view_->columnCount(); ++column)
      cells.push_back(item->text(column).toStdString());
  }
  return rows;
}

std::string StaticControl::Text() const { return label_->text().toStdString(); }

void StaticControl::SetText(const std::string& text) { label_->setText(QString::fromStdString(text)); }

}  // namespace tolvane::toolkit
