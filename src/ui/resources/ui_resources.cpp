#include "ui_resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE declares the registering function where it is used, so it is used outside any
// namespace: the function rcc generates has no namespace.
static void RegisterIconResources() { Q_INIT_RESOURCE(tolvane_icons); }

namespace tolvane {

void InitUiResources() { RegisterIconResources(); }

}  // namespace tolvane
