// Tolvane: breeding experiments in single-gene genetics, in one dialog window.
#include "ui/tolvane_app.h"

namespace {

tolvane::CTolvaneApp theApp;

}  // namespace

int main(int argc, char* argv[]) { return theApp.Run(argc, argv); }
