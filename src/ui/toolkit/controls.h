// Control objects bound to a dialog's controls by id: an edit box whose text is read and set, a list
// box and a list view that are emptied and added to, and a label whose text is set. The dialog's
// window owns the widgets; a control object only refers to the widget it is bound to (see
// Dialog::BindControl) and must not outlive that window. Texts are UTF-8 both ways.
#pragma once

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace tolvane::toolkit {

class EditControl {
 public:
  void Attach(QLineEdit* widget) { edit_ = widget; }
  QLineEdit* Widget() const { return edit_; }

  // The whole text, NUL characters included.
  std::string Text() const;
  // The whole text as a file name in the platform's file name encoding.
  std::string FileName() const;
  void SetText(const std::string& text);

 private:
  QLineEdit* edit_ = nullptr;
};

// Lines stay in the order added; the user may select one.
class ListBoxControl {
 public:
  void Attach(QListWidget* widget) { list_ = widget; }
  QListWidget* Widget() const { return list_; }

  void ResetContent();
  void AddString(const std::string& line);

  int Count() const;
  std::vector<std::string> Lines() const;

  // The selected line, from 0; -1 when none is. The user selects one line at most.
  int CurrentSelection() const;
  // Selects line `row` (none for -1 or a row beyond the lines) and scrolls it into view.
  void SetCurrentSelection(int row);

 private:
  QListWidget* list_ = nullptr;
};

struct ListViewColumn {
  std::string heading;  // UTF-8
  int width = 0;        // dialog units of the control's font
};

// Rows stay in the order added. The last column is at least as wide as its widest cell, so that no
// cell of it is cut; the view scrolls across where the columns are wider than it.
class ListViewControl {
 public:
  void Attach(QTreeWidget* widget) { view_ = widget; }
  QTreeWidget* Widget() const { return view_; }

  // Replaces the columns and empties the view.
  void SetColumns(const std::vector<ListViewColumn>& columns);
  void DeleteAllRows();
  // Adds a row at the end: one cell a column, in column order; missing cells are empty and cells
  // beyond the last column are left out.
  void AddRow(const std::vector<std::string>& cells);
  // Adds rows at the end as AddRow does, in one go.
  void AddRows(const std::vector<std::vector<std::string>>& rows);

  std::vector<std::string> Headings() const;
  int RowCount() const;
  // The row with the keyboard's focus and the selection, from 0; -1 for none.
  int CurrentRow() const;
  // Makes `row` the current and selected row and scrolls it into view; -1 clears it.
  void SetCurrentRow(int row);
  std::vector<std::vector<std::string>> Rows() const;

 private:
  QTreeWidget* view_ = nullptr;
  int lastColumnWidth_ = 0;  // pixels: the width the columns gave it
};

// A label whose text the program sets.
class StaticControl {
 public:
  void Attach(QLabel* widget) { label_ = widget; }
  QLabel* Widget() const { return label_; }

  std::string Text() const;
  void SetText(const std::string& text);

 private:
  QLabel* label_ = nullptr;
};

}  // namespace tolvane::toolkit
