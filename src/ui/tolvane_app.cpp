#include "ui/tolvane_app.h"

#include <QApplication>

#include "ui/tolvane_dlg.h"
#include "ui/tolvane_resources.h"
#include "ui/toolkit/resources.h"

namespace tolvane {

CTolvaneApp::CTolvaneApp() = default;

CTolvaneApp::~CTolvaneApp() = default;

bool CTolvaneApp::InitializeApplication() {
  RegisterTolvaneResources();
  SetRegistryKey(kRegistryKey);
  QApplication::setWindowIcon(toolkit::LoadIconResource(kApplicationIcon));

  CTolvaneDlg dialog;
  dialog.RunModal();
  return false;
}

}  // namespace tolvane
