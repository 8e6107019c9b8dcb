// The Next Generation dialog, reached from the main dialog's system menu: any offspring of the latest
// run, or one of its parents, or the tester, becomes a parent of the next cross, whose data file it
// writes. The main dialog then loads that file as Initialize Simulation does.
//
// Two lists choose the parents, each listing "Parent 1", "Parent 2" (and, for parent 2, "Tester":
// homozygous recessive at every gene parent 1 carries) and then every offspring by number with its
// genotype and a crossover mark. The new file's name goes in the edit box; Write and Load (the default
// button) writes it, asking before it replaces a file and refusing the loaded data file, and ends the
// dialog with kOkId; Cancel, Esc and the close box end it with kCancelId and write nothing.
//
// While a problem is loaded the lists show phenotypes (ProblemSession::ParentRows), both lists offer
// the problem's known organisms, and the new file is a problem file of its own.
#pragma once

#include <string>
#include <vector>

#include "experiment/next_cross.h"
#include "ui/engine_controls.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/dialog.h"

namespace tolvane {

class DataFileReader;
class Simulation;

inline constexpr int kNextGenerationTemplate = 130;
// The main dialog's system menu entry that opens it.
inline constexpr const char* kNextGenerationMenuText = "&Next Generation...";

// Control ids of the Next Generation dialog.
inline constexpr int kWriteAndLoadButton = 1;  // the default button
inline constexpr int kNextParent1List = 1101;
inline constexpr int kNextParent2List = 1102;
inline constexpr int kNewDataFileEdit = 1103;
inline constexpr int kNextSeedLabel = 1104;

// "Next Generation", 330 x 236 dialog units, in the main dialog's font; above the buttons, the seed of
// the run its offspring come from (LatestRunSeedText).
const toolkit::DialogTemplate& NextGenerationTemplate();

class CNextGenerationDlg : public toolkit::Dialog {
 public:
  // Lists the simulation's latest run; both must outlive the dialog. The run's strands must have been
  // kept (Simulation::keepPhases).
  CNextGenerationDlg(const DataFileReader& reader, const Simulation& simulation);
  ~CNextGenerationDlg() override;

  EngineListBox parent1List;         // 1101
  EngineListBox parent2List;         // 1102
  EngineEdit newDataFileEdit;        // 1103
  toolkit::StaticControl seedLabel;  // 1104

  // After kOkId: the written file's name, as typed (UTF-8) and as a file name.
  const std::string& WrittenName() const { return writtenName_; }

 protected:
  void BindControls() override;
  // Fills both lists and selects offspring 1 for parent 1 and offspring 2 (or 1) for parent 2.
  bool InitializeDialog() override;
  // The same for a loaded problem.
  void ListProblemRows();
  // Writes the chosen rows' cross: a problem file while a problem is loaded, else a data file.
  DataFileWriteOutcome WriteChosen(std::size_t row1, std::size_t row2, const std::string& fileName) const;

  // The default button: writes the new data file and ends the dialog.
  void OnWriteAndLoad();

 private:
  const DataFileReader& reader_;
  const Simulation& simulation_;
  std::vector<ParentChoice> choices1_;  // one per line of parent1List
  std::vector<ParentChoice> choices2_;
  std::vector<std::string> problemWords1_;  // a problem's rows: the word of each line of the lists
  std::vector<std::string> problemWords2_;
  std::string writtenName_;
};

}  // namespace tolvane
