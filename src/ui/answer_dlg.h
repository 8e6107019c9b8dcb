// The Answer dialog, reached from the main dialog's system menu while a problem is loaded: one row for
// every hidden item, with the answer and the notebook cross that shows it, and the answer file's name.
// Write Answers (the default button) writes the answer file with the notebook so far and ends the
// dialog with kOkId; a practice problem first says which answers are right. Check (a practice problem
// only) says so without writing; Notebook... shows the crosses to name; Cancel, Esc and the close box end it
// with kCancelId and write nothing.
#pragma once

#include <string>
#include <vector>

#include "experiment/grading.h"
#include "ui/engine_controls.h"
#include "ui/toolkit/dialog.h"

namespace tolvane {

inline constexpr int kAnswerTemplate = 170;
inline constexpr const char* kAnswerMenuText = "Ans&wer...";

// Control ids of the Answer dialog: item i's answer edit is kFirstAnswerEdit + 2i, its cross edit the
// one after it.
inline constexpr int kWriteAnswersButton = 1;  // the default button
inline constexpr int kCheckAnswersButton = 1201;
inline constexpr int kAnswerFileEdit = 1202;
inline constexpr int kAnswerNotebookButton = 1203;  // opens the Notebook over the dialog
inline constexpr int kFirstAnswerEdit = 1210;

// The dialog for these items, 330 dialog units wide and as high as its rows need.
toolkit::DialogTemplate AnswerTemplate(const std::vector<std::string>& items, bool practice);

class CAnswerDlg : public toolkit::Dialog {
 public:
  // The items and the practice flag of the loaded problem (experiment/problem_session.h).
  CAnswerDlg(std::vector<std::string> items, bool practice);
  ~CAnswerDlg() override;

  std::vector<EngineEdit> answerEdits;  // one per item
  std::vector<EngineEdit> crossEdits;
  EngineEdit answerFileEdit;

  // The answers as typed: an empty cross edit names no cross.
  std::vector<Answer> TypedAnswers() const;

 protected:
  void BindControls() override;
  void OnCheck();
  void OnWrite();
  void OnNotebook();

 private:
  std::vector<std::string> items_;
};

}  // namespace tolvane
