// The About box: the application icon and its name and version, closed with OK, Esc or the close box.
#pragma once

#include "ui/toolkit/dialog.h"

namespace tolvane {

class CAboutDlg : public toolkit::Dialog {
 public:
  CAboutDlg();
  ~CAboutDlg() override;
};

}  // namespace tolvane
