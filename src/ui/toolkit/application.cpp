#include "ui/toolkit/application.h"

#include <QApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tolvane::toolkit {
namespace {

Application* starting = nullptr;  // while the Qt application is being made
QString startMessages;            // what Qt says meanwhile, shown once it has started

// Qt ends the process with a fatal message where no window system can be had: the program's own end
// takes its place. Qt's other messages wait until the start is known to have worked.
void OnStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fflush(stdout);
    const int code = starting->NoWindowSystem();
    std::fflush(stderr);
    std::_Exit(code);
  }
  startMessages += qFormatLogMessage(type, context, message) + QLatin1Char('\n');
}

std::unique_ptr<QApplication> StartQt(Application& application, int& argc, char* argv[]) {
  starting = &application;
  const QtMessageHandler previous = qInstallMessageHandler(OnStartMessage);
  auto qt = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  starting = nullptr;
  std::fputs(startMessages.toLocal8Bit().constData(), stderr);
  startMessages.clear();
  return qt;
}

}  // namespace

int Application::Run(int argc, char* argv[]) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  if (const std::optional<int> answer = AnswerWithoutWindow(arguments)) return *answer;
  const std::unique_ptr<QApplication> qt = StartQt(*this, argc, argv);
  if (InitializeApplication()) {
    return QApplication::exec();
  }
  return 0;
}

std::optional<int> Application::AnswerWithoutWindow(const std::vector<std::string>& /*arguments*/) {
  return std::nullopt;
}

int Application::NoWindowSystem() { return 1; }

void Application::SetRegistryKey(const std::string& key) {
  QApplication::setOrganizationName(QString::fromStdString(key));
}

}  // namespace tolvane::toolkit
