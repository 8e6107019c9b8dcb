/*
 * Builds the About box from its ready-made template and adds no handlers.
 */
#include "ui/about_dlg.h"

#include "ui/dialog_templates.h"

namespace tolvane {

CAboutDlg::CAboutDlg() : toolkit::Dialog(AboutBoxTemplate()) {}

CAboutDlg::~CAboutDlg() = default;

}  // namespace tolvane
