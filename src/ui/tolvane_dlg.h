// The main dialog: the data file row, the test organism with its genes and parents, and the experiment
// with its results. It holds no experiment data of its own: everything it shows comes from the data
// file reader and the simulation, which it reaches through their Instance accessors and never owns.
#pragma once

#include <memory>

#include "ui/engine_controls.h"
#include "ui/toolkit/dialog.h"

namespace tolvane {

class CHelpDlg;
class CStatisticsDlg;
class DataFileReader;
class Simulation;

class CTolvaneDlg : public toolkit::Dialog {
 public:
  CTolvaneDlg();
  ~CTolvaneDlg() override;

  toolkit::Icon icon;                // icon 128, the window's big and small icon
  EngineEdit dataFileEdit;           // 1000
  EngineEdit scientificNameEdit;     // 1002
  EngineEdit commonNameEdit;         // 1003
  EngineEdit chromosomeCountEdit;    // 1004
  EngineListBox geneList;            // 1005
  EngineListBox parent1List;         // 1006
  EngineListBox parent2List;         // 1007
  EngineEdit offspringCountEdit;     // 1008
  EngineListBox resultsList;         // 1012
  EngineEdit outputFileEdit;         // 1010
  DataFileReader* reader = nullptr;  // not owned
  Simulation* simulation = nullptr;  // not owned

 protected:
  void BindControls() override;
  // Adds the Next Generation, Statistics, Check Data File, Open Data File, Help, Answer, Notebook and
  // About entries
  // to the system menu and sets the window's icons.
  bool InitializeDialog() override;
  // The About entry opens the About box; the program's own entries run their handlers, and every other
  // command has its standard effect.
  void OnSystemCommand(unsigned command, toolkit::ScreenPoint cursor) override;

  // Button 1001: loads the named data file and lists the organism, its genes and both parents; the
  // results of earlier offspring go, since they belong to the organism loaded before. A file that
  // cannot be opened ends the process, after a box that says so.
  void OnInitializeSimulation();
  // Button 1009: breeds the number of offspring asked for (1 to 1000) and lists the results.
  void OnRunExperiment();
  // Button 1011: writes the results report under the name given, asking before it replaces a file.
  void OnSaveResults();
  // System menu entry "Next Generation...": the data file of a cross of the latest run's offspring or
  // parents, written in a dialog of its own and then loaded as Initialize Simulation loads a file.
  void OnNextGeneration();
  // "Check Data File...": lists what the check finds in the bytes of the loaded data file, the very
  // bytes the load read; before a load, says to initialize the simulation first.
  void OnCheckDataFile();
  // "Open Data File...": a file dialog that starts in the examples folder; the file chosen goes into the
  // Data File box and is loaded as Initialize Simulation loads it.
  void OnOpenDataFile();
  // "Help...": shows the manual in the Help window beside this one, made the first time.
  void OnHelp();
  // "Answer...": while a problem file is loaded, the answers to its hidden items and the answer file.
  void OnAnswer();
  // "Notebook...": while a problem file is loaded, every cross bred so far (ui/notebook_dlg.h).
  void OnNotebook();

 private:
  // A loaded problem file's listings: phenotypes only, the chromosome count hidden.
  void ShowProblem();
  // True, after a box that says why, when a problem is loaded and `command` would show what it hides.
  bool RefusedForProblem(const char* command);
  // True when the simulation can breed; otherwise says why in a box.
  bool ConfirmBreedable();
  // The Statistics entry: shows the Statistics window beside this one, made the first time.
  void OnStatistics();
  // Brings an open Statistics window up to date with the latest load or run.
  void RefreshStatistics();
  // The Check Data File entry names the count of errors of the file just loaded.
  void ShowErrorCount();

  // Made on first use, a child window of this one. As a member it goes before the base's window, its
  // Qt parent, which therefore never deletes it too.
  std::unique_ptr<CStatisticsDlg> statisticsDlg_;
  std::unique_ptr<CHelpDlg> helpDlg_;  // as statisticsDlg_
  unsigned checkDataFileCommand_ = 0;
};

}  // namespace tolvane
