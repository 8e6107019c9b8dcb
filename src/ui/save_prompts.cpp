/*
 * Turns a typed name into one that may be written; an empty string tells the caller to write
 * nothing.
 */
#include "ui/save_prompts.h"

#include "base/report_file.h"
#include "ui/engine_controls.h"
#include "ui/toolkit/message_box.h"

namespace tolvane {

bool ConfirmReplacing(QWidget* owner, const std::string& fileName) {
  // The || stops at a name that is free, so the box appears only for a taken one.
  return !FileNameTaken(fileName) ||
         toolkit::ShowMessage(owner, BoxOf(messages::FileExists(), toolkit::MessageButtons::YesNo)) !=
             toolkit::MessageAnswer::No;
}

std::string ConfirmedSaveName(QWidget* owner, const EngineEdit& edit) {
  const std::string fileName = edit.TypedFileName();
  if (fileName.empty()) {
    toolkit::ShowMessage(owner, BoxOf(messages::ReportNameMissing()));
    return {};
  }
  return ConfirmReplacing(owner, fileName) ? fileName : std::string();
}

}  // namespace tolvane
