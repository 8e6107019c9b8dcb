// The steps before a window writes a file the user named: a name must be typed, and an existing file
// is replaced only when the user says so. Each box is modal over the window that asks.
#pragma once

#include <string>

class QWidget;

namespace tolvane {

class EngineEdit;

// Asks over `owner` before `fileName` replaces what is there: true when nothing of that name exists
// (FileNameTaken) or the user answers Yes to "File already exists. OK to overwrite?".
bool ConfirmReplacing(QWidget* owner, const std::string& fileName);

// The file name typed in `edit` (EngineEdit::TypedFileName) for saving data: after a box when none is
// typed, and the question of ConfirmReplacing. Empty when there is none or the user keeps the file.
std::string ConfirmedSaveName(QWidget* owner, const EngineEdit& edit);

}  // namespace tolvane
