/*
 * Shows a notebook as a table of crosses, with the phenotype counts of the current cross below.
 * InitializeDialog fills the table once in the notebook's order, so a table row serves as an index
 * into notebook_. OnCrossChanged uses it to list the counts afresh, while OnCopy works from
 * notebook_ itself, whichever row is current.
 */
#include "ui/notebook_dlg.h"

#include <QTreeWidget>
#include <utility>

#include "experiment/front_end_texts.h"
#include "experiment/hidden_view.h"
#include "ui/dialog_templates.h"
#include "ui/toolkit/clipboard.h"

namespace tolvane {
namespace {

using toolkit::ControlKind;

constexpr unsigned kListStyle = toolkit::kBorder | toolkit::kVerticalScroll | toolkit::kTabStop;

toolkit::DialogTemplate BuildTemplate() {
  const NotebookTexts texts = NotebookDialogTexts();
  return toolkit::DialogTemplate{
      kNotebookTemplate,
      texts.caption,
      400,
      230,
      MainDialogTemplate().font,
      {
          {kNotebookProblemLabel, ControlKind::Label, "", 7, 7, 386, 8},
          {kNotebookCrossesView, ControlKind::ListView, "", 7, 19, 386, 100,
           toolkit::kBorder | toolkit::kTabStop},
          {kNotebookCountsHeading, ControlKind::Label, texts.countsHeading, 7, 125, 386, 8},
          {kNotebookCountsList, ControlKind::ListBox, "", 7, 135, 386, 70,
           kListStyle | toolkit::kHorizontalScroll},
          {kCopyNotebookButton, ControlKind::PushButton, texts.copyButton, 288, 211, 50, 14,
           toolkit::kTabStop},
          {toolkit::kOkId, ControlKind::DefaultPushButton, texts.closeButton, 343, 211, 50, 14,
           toolkit::kTabStop},
      },
  };
}

// Widths in dialog units; a wider cell widens its column.
std::vector<toolkit::ListViewColumn> CrossColumns() {
  const NotebookTexts texts = NotebookDialogTexts();
  // The order must match the five cells that InitializeDialog puts in each row. The widths add up
  // to 382 of the view's 386 units.
  return {{texts.crossHeading, 28},
          {texts.parent1Heading, 110},
          {texts.parent2Heading, 110},
          {texts.offspringHeading, 44},
          {texts.seedHeading, 90}};
}

}  // namespace

const toolkit::DialogTemplate& NotebookTemplate() {
  static const toolkit::DialogTemplate dialogTemplate = BuildTemplate();
  return dialogTemplate;
}

// Both arguments are taken by value and moved into members, so the caller's own string and vector
// need not outlive the dialog.
CNotebookDlg::CNotebookDlg(std::string problem, std::vector<NotebookCross> notebook)
    : toolkit::Dialog(NotebookTemplate()), problem_(std::move(problem)), notebook_(std::move(notebook)) {
  OnSelectionChanged(kNotebookCrossesView, [this] { OnCrossChanged(); });
  OnClicked(kCopyNotebookButton, [this] { OnCopy(); });
}

CNotebookDlg::~CNotebookDlg() = default;

void CNotebookDlg::BindControls() {
  BindControl(kNotebookProblemLabel, problemLabel);
  BindControl(kNotebookCrossesView, crossesView);
  BindControl(kNotebookCountsHeading, countsHeading);
  BindControl(kNotebookCountsList, countsList);
}

bool CNotebookDlg::InitializeDialog() {
  Dialog::InitializeDialog();
  problemLabel.SetText(problem_);
  crossesView.SetColumns(CrossColumns());
  std::vector<std::vector<std::string>> rows;
  for (const NotebookRow& row : NotebookRows(notebook_))
    rows.push_back({row.number, row.parent1, row.parent2, row.offspring, row.seed});
  // The placeholder text goes in the second column, which is wider than the first. This row stands
  // for no cross: notebook_ stays empty, so OnCrossChanged stops at row 0, because 0 >= 0.
  if (rows.empty()) rows.push_back({"", std::string(kEmptyNotebook)});
  crossesView.AddRows(rows);
  // With three crosses this selects row 2, the latest. An empty notebook is left out, as its size
  // less one would be -1.
  if (!notebook_.empty()) crossesView.SetCurrentRow(static_cast<int>(notebook_.size()) - 1);
  crossesView.Widget()->setFocus(Qt::OtherFocusReason);
  return false;
}

void CNotebookDlg::OnCrossChanged() {
  // Cleared before the row is checked, so that with no current cross the list is empty and does
  // not keep the counts of the one before.
  countsList.Clear();
  const int row = crossesView.CurrentRow();
  if (row < 0 || static_cast<std::size_t>(row) >= notebook_.size()) return;
  for (const PhenotypeCount& count : notebook_[static_cast<std::size_t>(row)].counts)
    countsList.Append(PhenotypeCountLine(count));
}

void CNotebookDlg::OnCopy() { toolkit::SetClipboardText(NotebookCopyText(notebook_)); }

}  // namespace tolvane
