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
    {"Message", 306},
};

}  // namespace

std::vector<std::string> FindingCells(const Finding& finding) {
  return {finding.line > 0 ? std::to_string(finding.line) : std::string(),
          std::string(SeverityName(finding.severity)), finding.message};
}

CCheckDataFileDlg::CCheckDataFileDlg(std::string fileName, std::vector<Finding> findings)
    : toolkit::Dialog(CheckDataFileTemplate()),
      fileName_(std::move(fileName)),
      findings_(std::move(findings)) {}

CCheckDataFileDlg::~CCheckDataFileDlg() = default;

void CCheckDataFileDlg::BindControls() {
  BindControl(kCheckedFileEdit, dataFileEdit);
  BindControl(kFindingsView, findingsView);
  BindControl(kFindingCountsLabel, countsLabel);
}

bool CCheckDataFileDlg::InitializeDialog() {
  Dialog::InitializeDialog();
  dataFileEdit.Show(fileName_);
  findingsView.SetColumns(kFindingColumns);
  for (const Finding& finding : findings_) findingsView.AddRow(FindingCells(finding));
  if (findingsView.RowCount() > 0) {
    QTreeWidget* view = findingsView.Widget();
    view->setCurrentItem(view->topLevelItem(0));
  }
  countsLabel.SetText(FindingCountsLine(CountFindings(findings_)));
  findingsView.Widget()->setFocus(Qt::OtherFocusReason);
  return false;
}

}  // namespace tolvane
