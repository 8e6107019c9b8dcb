/*
 * Answers the command line without a window where it can, and otherwise prepares the process and
 * runs the main dialog. Application::Run asks AnswerWithoutWindow first, then starts Qt, then
 * calls InitializeApplication, which returns only when the dialog has ended. NoWindowSystem gives
 * the exit code when Qt finds no window system.
 */
#include "ui/tolvane_app.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/tolvane_dlg.h"
#include "ui/tolvane_resources.h"
#include "ui/toolkit/resources.h"

namespace tolvane {

namespace {

// Runs as the new handler, when memory is short, so the line is a static array and no string is
// built; sizeof counts the ending null, hence the 1 taken off. _Exit skips destructors and exit
// handlers, which might allocate again.
[[noreturn]] void EndOutOfMemory() {
  static constexpr char kLine[] = "tolvane: out of memory\n";
  std::fwrite(kLine, 1, sizeof kLine - 1, stderr);
  std::fflush(stderr);
  std::_Exit(7);
}

void Print(const std::string& text, std::FILE* stream) {
  std::fputs(text.c_str(), stream);
  std::fflush(stream);
}

}  // namespace

std::string UsageText() {
  return "Usage: tolvane [-h | --help] [--version]\n"
         "\n"
         "Breeding experiments in single-gene genetics, in one window: it loads an organism data file,\n"
         "lists the organism, its genes and both parents, breeds offspring and saves the results report.\n"
         "\n"
         "Options:\n"
         "  -h, --help  print this help and exit\n"
         "  --version   print the version and exit\n"
         "\n"
         "Without a display it says so and exits with code 1: the command line is tolvane-cli\n"
         "(tolvane-cli --help). The manual is Help... in the window's system menu (a right click on the\n"
         "window's background, or Alt+Space).\n";
}

std::optional<int> CTolvaneApp::AnswerWithoutWindow(const std::vector<std::string>& arguments) {
  // The first argument recognised decides: "--version --help" prints the version. Unknown
  // arguments are passed over.
  for (const std::string& argument : arguments) {
    const bool help = argument == "--help" || argument == "-h";
    if (help || argument == "--version") {
      platform::UseStartingConsole();
      Print(help ? UsageText() : std::string("tolvane " TOLVANE_VERSION "\n"), stdout);
      return 0;
    }
  }
  return std::nullopt;
}

int CTolvaneApp::NoWindowSystem() {
  Print("tolvane: no display; the command line is tolvane-cli\n", stderr);
  return 1;
}

void EndOnAllocationFailure() { std::set_new_handler(EndOutOfMemory); }

CTolvaneApp::CTolvaneApp() = default;

CTolvaneApp::~CTolvaneApp() = default;

bool CTolvaneApp::InitializeApplication() {
  EndOnAllocationFailure();
  // An interrupt or a termination while Save Results writes leaves no temporary file behind.
  platform::InstallInterruptCleanup();
  // Must come before the icon lookup below and before the dialog, whose constructor loads the same
  // icon.
  RegisterTolvaneResources();
  SetRegistryKey(kRegistryKey);
  QApplication::setWindowIcon(toolkit::LoadIconResource(kApplicationIcon));

  CTolvaneDlg dialog;
  dialog.RunModal();
  return false;
}

}  // namespace tolvane
