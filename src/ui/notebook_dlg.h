// The Notebook dialog, reached from the main dialog's system menu and from the Answer dialog while a
// problem is loaded: every cross of the student's notebook in the order made, a row each with its
// number, where its parents come from, its offspring count and its seed; below them the phenotype
// counts of the current cross. Copy All puts the whole notebook on the clipboard as text. It shows the
// notebook it is given and ends with Close, Enter, Esc or the close box.
#pragma once

#include <string>
#include <vector>

#include "experiment/notebook.h"
#include "ui/engine_controls.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/dialog.h"

namespace tolvane {

inline constexpr int kNotebookTemplate = 180;
inline constexpr const char* kNotebookMenuText = "Note&book...";

// Control ids of the Notebook dialog; Close is toolkit::kOkId, the default button.
inline constexpr int kNotebookProblemLabel = 1300;
inline constexpr int kNotebookCrossesView = 1301;
inline constexpr int kNotebookCountsHeading = 1302;
inline constexpr int kNotebookCountsList = 1303;
inline constexpr int kCopyNotebookButton = 1304;

// "Notebook", 400 x 230 dialog units, in the main dialog's font.
const toolkit::DialogTemplate& NotebookTemplate();

class CNotebookDlg : public toolkit::Dialog {
 public:
  // `problem` names the problem and its student ("Pea seeds: two genes (Ada Lovelace)").
  CNotebookDlg(std::string problem, std::vector<NotebookCross> notebook);
  ~CNotebookDlg() override;

  toolkit::StaticControl problemLabel;   // 1300
  toolkit::ListViewControl crossesView;  // 1301: Cross, Parent 1, Parent 2, Offspring, Seed
  toolkit::StaticControl countsHeading;  // 1302: "Phenotype counts"
  EngineListBox countsList;              // 1303: the current cross's counts

 protected:
  void BindControls() override;
  // Fills the controls, makes the latest cross the current one and puts the focus on the crosses.
  bool InitializeDialog() override;
  // The crosses' current row changed: lists that cross's counts.
  void OnCrossChanged();
  // Button 1304: the notebook on the clipboard (NotebookCopyText).
  void OnCopy();

 private:
  std::string problem_;
  std::vector<NotebookCross> notebook_;
};

}  // namespace tolvane
