// The Check Data File dialog: what the check of the loaded data file found, one row a finding with its
// line, severity and message in the file's line order, or one row "No findings" when there is none;
// below them the current finding in full, over as many lines as it takes, and how many of each severity
// there are. Copy All puts them all on the clipboard as the command line's --check writes them. It shows
// the findings it is given and reads nothing itself; it ends with Close, Enter, Esc or the close box.
#pragma once

#include <string>
#include <vector>

#include "authoring/data_file_check.h"
#include "experiment/front_end_texts.h"
#include "ui/engine_controls.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/dialog.h"

namespace tolvane {

inline constexpr int kCheckDataFileTemplate = 150;
// The main dialog's system menu entry that opens it, before a load.
inline constexpr const char* kCheckDataFileMenuText = "Check &Data File...";
// The entry once a file is loaded, naming the count of its errors: "Check &Data File (2 errors)...".
std::string CheckDataFileMenuText(int errors);

// Control ids of the Check Data File dialog; Close is toolkit::kOkId, the default button.
inline constexpr int kCheckedFileEdit = 1100;
inline constexpr int kFindingsView = 1101;
inline constexpr int kFindingCountsLabel = 1102;
inline constexpr int kFindingDetailsLabel = 1103;
inline constexpr int kCopyFindingsButton = 1104;

// "Check Data File", 460 x 222 dialog units, in the main dialog's font: the data file's name, its
// findings, the current one in full, their counts, Copy All and Close.
const toolkit::DialogTemplate& CheckDataFileTemplate();

class CCheckDataFileDlg : public toolkit::Dialog {
 public:
  // `fileName` is the data file's name as it was loaded, in the platform's file name encoding.
  CCheckDataFileDlg(std::string fileName, std::vector<Finding> findings);
  ~CCheckDataFileDlg() override;

  EngineEdit dataFileEdit;                // 1100, read only
  toolkit::ListViewControl findingsView;  // 1101: Line, Severity, Message
  toolkit::StaticControl countsLabel;     // 1102: "2 errors, 1 warning, 0 notes"
  toolkit::StaticControl detailsLabel;    // 1103: the current finding in full

 protected:
  void BindControls() override;
  // Fills the controls, makes the first finding the current one and puts the focus on the findings,
  // where a keyboard user reads them.
  bool InitializeDialog() override;
  // The findings' current row changed: shows that finding in full.
  void OnFindingChanged();
  // Button 1104: puts the findings on the clipboard as tolvane-cli --check writes them (FindingsText),
  // with the file's name as the dialog shows it.
  void OnCopyFindings();

 private:
  std::string fileName_;
  std::vector<Finding> findings_;
};

// A finding in full, as the dialog shows the current one: "Line 29, error: unknown tag ...", or
// "warning: ..." for a finding on the whole file.
std::string FindingDetails(const Finding& finding);

}  // namespace tolvane
