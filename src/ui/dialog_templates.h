// The program's two dialog templates: the main dialog (102) and the About box (100).
#pragma once

#include "ui/toolkit/dialog_template.h"

namespace tolvane {

// Control ids of the main dialog.
inline constexpr int kEndSimulationButton = 1;
inline constexpr int kDataFileEdit = 1000;
inline constexpr int kInitializeSimulationButton = 1001;
inline constexpr int kScientificNameEdit = 1002;
inline constexpr int kCommonNameEdit = 1003;
inline constexpr int kChromosomeCountEdit = 1004;
inline constexpr int kGeneList = 1005;
inline constexpr int kParent1List = 1006;
inline constexpr int kParent2List = 1007;
inline constexpr int kOffspringCountEdit = 1008;
inline constexpr int kRunExperimentButton = 1009;
inline constexpr int kOutputFileEdit = 1010;
inline constexpr int kSaveResultsButton = 1011;
inline constexpr int kResultsList = 1012;

// "Orvic Genetics Simulator", 463 x 407 dialog units, "Microsoft Sans Serif" 8 pt bold.
const toolkit::DialogTemplate& MainDialogTemplate();

// "About Tolvane", 170 x 62 dialog units, "MS Shell Dlg" 8 pt.
const toolkit::DialogTemplate& AboutBoxTemplate();

}  // namespace tolvane
