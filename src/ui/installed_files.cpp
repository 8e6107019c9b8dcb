/*
 * Looks for a file or folder in a fixed order of places and returns the first that exists as a
 * clean absolute path. InstalledFile is given its folders, while ExamplesFolder and ManualFile ask
 * QCoreApplication for the executable's, so they need the application object to exist first.
 */
#include "ui/installed_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace tolvane {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

bool Inside(const QString& folder, const QString& outer) {
  const QString inner = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  const QString root = QDir::cleanPath(QFileInfo(outer).absoluteFilePath());
  // The slash keeps out a sibling with a longer name: /work/build-old is not inside /work/build.
  // Both paths are cleaned first, so that ".." parts cannot mislead the comparison.
  return inner == root || inner.startsWith(root + QLatin1Char('/'));
}

std::string FoundInThisBuild(const char* name) {
  return InstalledFile(QCoreApplication::applicationDirPath().toStdString(), TOLVANE_BUILD_FOLDER,
                       TOLVANE_SOURCE_FOLDER, name);
}

}  // namespace

std::string InstalledFile(const std::string& executableFolder, const std::string& buildFolder,
                          const std::string& sourceFolder, const std::string& name) {
  const QDir executable(Q(executableFolder));
  QStringList candidates = {executable.filePath(QStringLiteral("../share/tolvane/") + Q(name)),
                            executable.filePath(Q(name))};
  if (!buildFolder.empty() && Inside(Q(executableFolder), Q(buildFolder))) {
    candidates.push_back(QDir(Q(sourceFolder)).filePath(Q(name)));
  }
  for (const QString& candidate : candidates) {
    if (QFileInfo::exists(candidate))
      return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath()).toStdString();
  }
  return {};
}

std::string ExamplesFolder() { return FoundInThisBuild("examples"); }

std::string ManualFile() { return FoundInThisBuild("README.md"); }

}  // namespace tolvane
