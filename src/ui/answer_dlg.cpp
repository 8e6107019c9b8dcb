/*
 * Lays out and runs the dialog in which the answers to a problem's hidden items are typed. The
 * items handed to the constructor size both the template and the edit vectors, so rows, control
 * ids, edits and items share one index. Check and Write both read the edits through TypedAnswers
 * and leave the judging to the ProblemSession singleton. Only Write touches a file, and it ends
 * the dialog only after the write has succeeded.
 */
#include "ui/answer_dlg.h"

#include <QDialog>

#include "base/report_file.h"
#include "data/data_file_reader.h"
#include "experiment/front_end_texts.h"
#include "experiment/hidden_view.h"
#include "experiment/problem_session.h"
#include "ui/dialog_templates.h"
#include "ui/notebook_dlg.h"
#include "ui/save_prompts.h"

namespace tolvane {
namespace {

using toolkit::ControlKind;
using toolkit::kStaticId;

constexpr unsigned kEditStyle = toolkit::kBorder | toolkit::kTabStop;
// Edits are 13 units high, so rows 16 apart leave 3 between them; the first row at 40 clears the
// headings, which end at 29 + 8 = 37.
constexpr int kRowHeight = 16;
constexpr int kFirstRow = 40;

}  // namespace

toolkit::DialogTemplate AnswerTemplate(const std::vector<std::string>& items, bool practice) {
  const int rows = static_cast<int>(items.size());
  // The file name and the buttons hang from this lower edge of the rows. Three items give 40 + 3 *
  // 16 = 88: file edit at 94, buttons at 113, dialog 132 high.
  const int bottom = kFirstRow + rows * kRowHeight;
  const AnswerTexts texts = AnswerDialogTexts();
  toolkit::DialogTemplate dialogTemplate{
      kAnswerTemplate, texts.caption, 330, bottom + 44, MainDialogTemplate().font, {}};
  auto& controls = dialogTemplate.controls;
  controls.push_back({kStaticId, ControlKind::Label, texts.hint, 7, 5, 316, 20, toolkit::kWordWrap});
  controls.push_back({kStaticId, ControlKind::Label, texts.answerHeading, 182, 29, 100, 8});
  controls.push_back({kStaticId, ControlKind::Label, texts.crossHeading, 290, 29, 30, 8});
  for (int i = 0; i < rows; ++i) {
    const int y = kFirstRow + i * kRowHeight;
    controls.push_back({kStaticId, ControlKind::Label, items[static_cast<std::size_t>(i)], 7, y + 2, 172, 8});
    // Two ids a row: item 2 gets 1214 for its answer and 1215 for its cross. BindControls computes
    // the same ids, so the two must change together.
    controls.push_back({kFirstAnswerEdit + 2 * i, ControlKind::Edit, "", 182, y, 104, 13, kEditStyle});
    controls.push_back({kFirstAnswerEdit + 2 * i + 1, ControlKind::Edit, "", 290, y, 33, 13, kEditStyle});
  }
  controls.push_back({kStaticId, ControlKind::Label, texts.fileLabel, 7, bottom + 8, 48, 10});
  controls.push_back({kAnswerFileEdit, ControlKind::Edit, "", 56, bottom + 6, 267, 13, kEditStyle});
  controls.push_back({kAnswerNotebookButton, ControlKind::PushButton, NotebookDialogTexts().openButton, 7,
                      bottom + 25, 57, 14, toolkit::kTabStop});
  if (practice) {
    controls.push_back({kCheckAnswersButton, ControlKind::PushButton, texts.checkButton, 119, bottom + 25, 57,
                        14, toolkit::kTabStop});
  }
  controls.push_back({kWriteAnswersButton, ControlKind::DefaultPushButton, texts.writeButton, 181,
                      bottom + 25, 80, 14, toolkit::kTabStop});
  controls.push_back({toolkit::kCancelId, ControlKind::PushButton, texts.cancelButton, 266, bottom + 25, 57,
                      14, toolkit::kTabStop});
  return dialogTemplate;
}

// The move into items_ has to come last: the base class and both edit vectors still read the
// parameter. Members are initialised in the order the class declares them, so items_ must stay
// declared after the edit vectors.
CAnswerDlg::CAnswerDlg(std::vector<std::string> items, bool practice)
    : toolkit::Dialog(AnswerTemplate(items, practice)),
      answerEdits(items.size()),
      crossEdits(items.size()),
      items_(std::move(items)) {
  OnClicked(kWriteAnswersButton, [this] { OnWrite(); });
  // Registered for every problem, though AnswerTemplate adds the button for practice only.
  OnClicked(kCheckAnswersButton, [this] { OnCheck(); });
  OnClicked(kAnswerNotebookButton, [this] { OnNotebook(); });
}

CAnswerDlg::~CAnswerDlg() = default;

void CAnswerDlg::BindControls() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    BindControl(kFirstAnswerEdit + 2 * static_cast<int>(i), answerEdits[i]);
    BindControl(kFirstAnswerEdit + 2 * static_cast<int>(i) + 1, crossEdits[i]);
  }
  BindControl(kAnswerFileEdit, answerFileEdit);
}

std::vector<Answer> CAnswerDlg::TypedAnswers() const {
  std::vector<std::string> values;
  std::vector<std::string> crosses;
  // Empty edits are passed on too, so that entry i of both lists still belongs to item i.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    values.push_back(answerEdits[i].Typed());
    crosses.push_back(crossEdits[i].Typed());
  }
  return ProblemSession::Instance().TypedAnswers(values, crosses);
}

void CAnswerDlg::OnCheck() {
  toolkit::ShowMessage(Window(),
                       BoxOf(messages::PracticeCheck(ProblemSession::Instance().Check(TypedAnswers()))));
}

void CAnswerDlg::OnNotebook() {
  const ProblemSession& session = ProblemSession::Instance();
  CNotebookDlg notebook(ProblemHeading(session.File().problem), session.Notebook());
  notebook.RunModal();
}

void CAnswerDlg::OnWrite() {
  const std::string fileName = ConfirmedSaveName(Window(), answerFileEdit);
  // Without a name nothing is written, and the dialog stays open with what was typed.
  if (fileName.empty()) return;
  const ProblemSession& session = ProblemSession::Instance();
  // Read once, so that the file and the check below judge the same answers.
  const std::vector<Answer> answers = TypedAnswers();
  // Never over the problem file itself, which holds the problem and its notebook.
  const WriteOutcome written = WriteFileReplacing(fileName, {AnswerFileText(session.Answers(answers))},
                                                  DataFileReader::Instance().fileName);
  if (!written.ok()) {
    // The dialog stays open after a failure, so the answers are kept and another name can be
    // tried.
    toolkit::ShowMessage(Window(), BoxOf(messages::AnswerFileUnwritable(WriteFailureSentence(written))));
    return;
  }
  // The verdict comes only once the file is written; an empty one shows no box.
  const std::vector<std::string> check = session.Check(answers);
  if (!check.empty()) toolkit::ShowMessage(Window(), BoxOf(messages::PracticeCheck(check)));
  EndDialog(toolkit::kOkId);
}

}  // namespace tolvane
