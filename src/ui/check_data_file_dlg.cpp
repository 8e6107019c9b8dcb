#include "ui/check_data_file_dlg.h"

#include <QTreeWidget>
#include <utility>

#include "ui/dialog_templates.h"

namespace tolvane {
namespace {

// Widths in dialog units; the message column widens to its longest message.
const std::vector<toolkit::ListViewColumn> kFindingColumns = {
    {"Line", 28},
    {"Severity", 38},
    {"Message", 366},
};

}  // namespace

std::vector<std::string> FindingCells(const Finding& finding) {
  return {finding.line > 0 ? std::to_string(finding.line) : std::string(),
          std::string(SeverityName(finding.severity)), finding.message};
}

std::string FindingDetails(const Finding& finding) {
  std::string details = finding.line > 0 ? "Line " + std::to_string(finding.line) + ", " : std::string();
  details += SeverityName(finding.severity);
  details += ": ";
  details += finding.message;
  return details;
}

CCheckDataFileDlg::CCheckDataFileDlg(std::string fileName, std::vector<Finding> findings)
    : toolkit::Dialog(CheckDataFileTemplate()),
      fileName_(std::move(fileName)),
      findings_(std::move(findings)) {
  OnSelectionChanged(kFindingsView, [this] { OnFindingChanged(); });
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
  for (const Finding& finding : findings_) findingsView.AddRow(FindingCells(finding));
  countsLabel.SetText(FindingCountsLine(CountFindings(findings_)));
  if (findings_.empty()) {
    detailsLabel.SetText(kNothingFound);
  } else {
    findingsView.SetCurrentRow(0);
  }
  findingsView.Widget()->setFocus(Qt::OtherFocusReason);
  return false;
}

void CCheckDataFileDlg::OnFindingChanged() {
  const int row = findingsView.CurrentRow();
  detailsLabel.SetText(row >= 0 && static_cast<std::size_t>(row) < findings_.size()
                           ? FindingDetails(findings_[static_cast<std::size_t>(row)])
                           : std::string());
}

}  // namespace tolvane
