#include "ui/tolvane_app.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/platform.h"
#include "ui/tolvane_dlg.h"
#include "ui/tolvane_resources.h"
#include "ui/toolkit/resources.h"

namespace tolvane {

namespace {

[[noreturn]] void EndOutOfMemory() {
  static constexpr char kLine[] = "tolvane: out of memory\n";
  std::fwrite(kLine, 1, sizeof kLine - 1, stderr);
  std::fflush(stderr);
  std::_Exit(7);
}

}  // namespace

void EndOnAllocationFailure() { std::set_new_handler(EndOutOfMemory); }

CTolvaneApp::CTolvaneApp() = default;

CTolvaneApp::~CTolvaneApp() = default;

bool CTolvaneApp::InitializeApplication() {
  EndOnAllocationFailure();
  // An interrupt or a termination while Save Results writes leaves no temporary file behind.
  platform::InstallInterruptCleanup();
  RegisterTolvaneResources();
  SetRegistryKey(kRegistryKey);
  QApplication::setWindowIcon(toolkit::LoadIconResource(kApplicationIcon));

  CTolvaneDlg dialog;
  dialog.RunModal();
  return false;
}

}  // namespace tolvane
