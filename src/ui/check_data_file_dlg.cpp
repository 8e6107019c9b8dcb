/*
 * Shows a finished list of findings as rows, spells out the current one below them and copies the
 * whole list as text. The constructor keeps the findings and registers the handlers, BindControls
 * ties the template's ids to the members, and InitializeDialog fills them. After that
 * OnFindingChanged follows the list's current row. A row's index is also its index in findings_,
 * except when there are no findings and a single row says so.
 */
#include "ui/check_data_file_dlg.h"

#include <QTreeWidget>
#include <utility>

#include "base/display_text.h"
#include "ui/dialog_templates.h"
#include "ui/toolkit/clipboard.h"

namespace tolvane {
namespace {

using toolkit::ControlKind;
using toolkit::kStaticId;

toolkit::DialogTemplate BuildTemplate() {
  return toolkit::DialogTemplate{
      kCheckDataFileTemplate,
      "Check Data File",
      460,
      222,
      MainDialogTemplate().font,
      {
          {kStaticId, ControlKind::Label, "Data File:", 7, 9, 34, 8},
          {kCheckedFileEdit, ControlKind::Edit, "", 44, 7, 409, 12,
           toolkit::kBorder | toolkit::kTabStop | toolkit::kReadOnly},
          {kStaticId, ControlKind::Label, "Findings", 7, 26, 60, 8},
          {kFindingsView, ControlKind::ListView, "", 7, 36, 446, 130, toolkit::kBorder | toolkit::kTabStop},
          {kFindingDetailsLabel, ControlKind::Label, "", 7, 172, 446, 24, toolkit::kWordWrap},
          {kFindingCountsLabel, ControlKind::Label, "", 7, 204, 300, 8},
          {kCopyFindingsButton, ControlKind::PushButton, "Copy All", 348, 201, 50, 14, toolkit::kTabStop},
          {toolkit::kOkId, ControlKind::DefaultPushButton, "Close", 403, 201, 50, 14, toolkit::kTabStop},
      },
  };
}

// Widths in dialog units; the message column widens to its longest message.
const std::vector<toolkit::ListViewColumn> kFindingColumns = {
    {"Line", 28},
    {"Severity", 38},
    {"Message", 366},
};

}  // namespace

const toolkit::DialogTemplate& CheckDataFileTemplate() {
  // Built at the first call and kept for the rest of the run, so the reference stays good for
  // every dialog opened later.
  static const toolkit::DialogTemplate dialogTemplate = BuildTemplate();
  return dialogTemplate;
}

std::string CheckDataFileMenuText(int errors) {
  return "Check &Data File (" + ErrorCountText(errors) + ")...";
}

std::string FindingDetails(const Finding& finding) {
  // A line of 0 or less gives no line prefix, and the text then starts with the severity.
  std::string details = finding.line > 0 ? "Line " + std::to_string(finding.line) + ", " : std::string();
  details += SeverityName(finding.severity);
  details += ": ";
  details += finding.message;
  return details;
}

// Both arguments are taken by value and moved in, so the dialog owns what it shows and does not
// depend on the caller's list while it is open.
CCheckDataFileDlg::CCheckDataFileDlg(std::string fileName, std::vector<Finding> findings)
    : toolkit::Dialog(CheckDataFileTemplate()),
      fileName_(std::move(fileName)),
      findings_(std::move(findings)) {
  OnSelectionChanged(kFindingsView, [this] { OnFindingChanged(); });
  OnClicked(kCopyFindingsButton, [this] { OnCopyFindings(); });
}

CCheckDataFileDlg::~CCheckDataFileDlg() = default;

void CCheckDataFileDlg::BindControls() {
  BindControl(kCheckedFileEdit, dataFileEdit);
  BindControl(kFindingsView, findingsView);
  BindControl(kFindingCountsLabel, countsLabel);
  BindControl(kFindingDetailsLabel, detailsLabel);
}

bool CCheckDataFileDlg::InitializeDialog() {
  Dialog::InitializeDialog();
  dataFileEdit.Show(fileName_);
  findingsView.SetColumns(kFindingColumns);
  findingsView.AddRows(FindingRows(findings_));
  countsLabel.SetText(FindingCountsLine(CountFindings(findings_)));
  if (findings_.empty()) {
    detailsLabel.SetText(kNothingFound);
  } else {
    // The details are not set here: making the first row current leaves them to OnFindingChanged.
    // That handler returns early on an empty list, which is why the other branch sets its text
    // itself.
    findingsView.SetCurrentRow(0);
  }
  findingsView.Widget()->setFocus(Qt::OtherFocusReason);
  return false;
}

void CCheckDataFileDlg::OnFindingChanged() {
  if (findings_.empty()) return;  // the one row says "No findings", and the details say so in full
  const int row = findingsView.CurrentRow();
  // With no current row (a negative index) or a row past the findings, the details go blank
  // instead of findings_ being read out of range.
  detailsLabel.SetText(row >= 0 && static_cast<std::size_t>(row) < findings_.size()
                           ? FindingDetails(findings_[static_cast<std::size_t>(row)])
                           : std::string());
}

void CCheckDataFileDlg::OnCopyFindings() {
  // The text tolvane-cli --check writes, byte for byte: the file's name as its messages show it.
  toolkit::SetClipboardText(FindingsText(MessageText(fileName_), findings_));
}

}  // namespace tolvane
