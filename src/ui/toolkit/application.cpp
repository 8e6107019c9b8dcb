#include "ui/toolkit/application.h"

#include <QApplication>
#include <QString>

namespace tolvane::toolkit {

int Application::Run(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (InitializeApplication()) {
    return QApplication::exec();
  }
  return 0;
}

void Application::SetRegistryKey(const std::string& key) {
  QApplication::setOrganizationName(QString::fromStdString(key));
}

}  // namespace tolvane::toolkit
