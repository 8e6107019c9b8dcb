#include "ui/tolvane_resources.h"

#include <QGuiApplication>
#include <QString>

#include "ui/toolkit/resources.h"

#ifdef TOLVANE_HAVE_UI_RESOURCES
#include "ui_resources.h"
#endif

namespace tolvane {

void RegisterTolvaneResources() {
#ifdef TOLVANE_HAVE_UI_RESOURCES
  InitUiResources();
  // Pairs the window with its desktop entry and icon where the desktop asks (Wayland).
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
#endif
  toolkit::RegisterStringResource(kAboutMenuString, "&About Tolvane...");
  toolkit::RegisterIconResource(
      kApplicationIcon, toolkit::IconFromImages({":/icons/tolvane-16.png", ":/icons/tolvane-32.png",
                                                 ":/icons/tolvane-48.png", ":/icons/tolvane-64.png",
                                                 ":/icons/tolvane-128.png", ":/icons/tolvane-256.png"}));
}

}  // namespace tolvane
