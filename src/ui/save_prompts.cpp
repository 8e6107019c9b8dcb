#include "ui/save_prompts.h"

#include "base/report_file.h"
#include "ui/engine_controls.h"
#include "ui/toolkit/message_box.h"

namespace tolvane {

bool ConfirmReplacing(QWidget* owner, const std::string& fileName) {
  return !FileNameTaken(fileName) ||
         toolkit::ShowMessage(owner, {"File already exists. OK to overwrite?", "File Exists",
                                      toolkit::MessageIcon::Warning, toolkit::MessageButtons::YesNo}) !=
             toolkit::MessageAnswer::No;
}

std::string ConfirmedSaveName(QWidget* owner, const EngineEdit& edit) {
  const std::string fileName = edit.TypedFileName();
  if (fileName.empty()) {
    toolkit::ShowMessage(owner, {"You must enter a file name for saving data.", "Invalid File Name",
                                 toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok});
    return {};
  }
  return ConfirmReplacing(owner, fileName) ? fileName : std::string();
}

}  // namespace tolvane
