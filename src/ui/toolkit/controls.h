// Control objects bound to a dialog's controls by id: an edit box whose text is read and set, and a
// list box that is emptied and appended to. The dialog's window owns the widgets; a control object only
// refers to the widget it is bound to (see Dialog::BindControl) and must not outlive that window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "results/line_sink.h"

class QLineEdit;
class QListWidget;

namespace tolvane::toolkit {

class EditControl {
 public:
  void Attach(QLineEdit* widget) { edit = widget; }
  QLineEdit* Widget() const { return edit; }

  // The whole text, up to a NUL character, as UTF-8 bytes.
  std::string Text() const;
  // The whole text as a file name in the platform's file name encoding.
  std::string FileName() const;
  // Replaces the text with engine bytes (see ShownText).
  void SetText(std::string_view bytes);

 private:
  QLineEdit* edit = nullptr;
};

// Lines stay in the order appended, unless the list box was made sorted.
class ListBoxControl final : public LineSink {
 public:
  void Attach(QListWidget* widget) { list = widget; }
  QListWidget* Widget() const { return list; }

  void Clear() override;
  // Appends engine bytes as one line, up to a NUL character (see ShownText).
  void Append(const std::string& line) override;

  int Count() const;
  // The lines as shown, in UTF-8.
  std::vector<std::string> Lines() const;

 private:
  QListWidget* list = nullptr;
};

}  // namespace tolvane::toolkit
