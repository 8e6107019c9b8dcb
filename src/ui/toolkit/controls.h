// Control objects bound to a dialog's controls by id: an edit box whose text is read and set, and a
// list box that is emptied and added to. The dialog's window owns the widgets; a control object only
// refers to the widget it is bound to (see Dialog::BindControl) and must not outlive that window.
// Texts are UTF-8 both ways.
#pragma once

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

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

}  // namespace tolvane::toolkit
