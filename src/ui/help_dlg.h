// The Help window, opened from the main dialog's system menu: the manual (the README, as Markdown) shown
// inside the program, offline, under a preface that names the full version, the licence and where the
// example data files are; a find box searches it. It is modeless and lives beside the main dialog.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace tolvane {

// The main dialog's system menu entry that opens it.
inline constexpr const char* kHelpMenuText = "&Help...";

// The preface of the manual, Markdown: "Tolvane 1.0.0.1", the licence and the examples' folder (or that
// none was found).
std::string ManualPreface(const std::string& version, const std::string& examplesFolder);

// The manual as the window shows it: the preface, then the Markdown of `manualFile` (UTF-8 name), or a
// line that says it is missing.
std::string ManualText(const std::string& manualFile, const std::string& examplesFolder);

class CHelpDlg : public QDialog {
 public:
  // A window over `owner` (its Qt parent) that shows `markdown`. A holder that owns it must delete it
  // before `owner` goes, as for the Statistics window.
  CHelpDlg(QWidget* owner, const std::string& markdown);
  ~CHelpDlg() override;

  // Selects the next place (or the previous, `backwards`) where the find box's text stands, from the
  // current selection on, around the end; says which of how many it is, or that there is none.
  void FindNext(bool backwards = false);

  QLineEdit* FindEdit() const { return findEdit_; }
  QPushButton* NextButton() const { return nextButton_; }
  QPushButton* PreviousButton() const { return previousButton_; }
  QLabel* FindStatus() const { return findStatus_; }
  QTextBrowser* Manual() const { return manual_; }
  QPushButton* CloseButton() const { return closeButton_; }

 private:
  // The preferred size, or what the screen's available area leaves where that is smaller.
  void FitToScreen();
  // How many places hold `text`, and which of them ends where the selection ends (from 1; 0 for none).
  std::pair<int, int> MatchPosition(const QString& text) const;

  QLineEdit* findEdit_ = nullptr;
  QPushButton* nextButton_ = nullptr;
  QPushButton* previousButton_ = nullptr;
  QLabel* findStatus_ = nullptr;
  QTextBrowser* manual_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace tolvane
