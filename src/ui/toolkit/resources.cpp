/*
 * Keeps strings and icons in two process-wide maps, so a string and an icon may share a number.
 * Registering a number again replaces its value.
 */
#include "ui/toolkit/resources.h"

#include <QFile>
#include <QPixmap>
#include <QString>
#include <map>
#include <utility>

namespace tolvane::toolkit {
namespace {

std::map<int, std::string>& Strings() {
  static std::map<int, std::string> strings;
  return strings;
}

std::map<int, Icon>& Icons() {
  static std::map<int, Icon> icons;
  return icons;
}

}  // namespace

void RegisterStringResource(int id, std::string text) { Strings()[id] = std::move(text); }

std::string LoadStringResource(int id) {
  // Looks up with find, since operator[] would add an entry for an unknown number.
  const auto found = Strings().find(id);
  return found == Strings().end() ? std::string() : found->second;
}

void RegisterIconResource(int id, Icon icon) { Icons()[id] = std::move(icon); }

Icon LoadIconResource(int id) {
  const auto found = Icons().find(id);
  return found == Icons().end() ? Icon() : found->second;
}

Icon IconFromImages(const std::vector<std::string>& imageFiles) {
  Icon icon;
  for (const std::string& file : imageFiles) {
    const QString name = QString::fromStdString(file);
    if (!QFile::exists(name)) {
      continue;
    }
    const QPixmap image(name);
    // A file that exists but cannot be decoded gives a null pixmap; skipping it leaves the icon
    // null when no image loads.
    if (!image.isNull()) {
      icon.addPixmap(image);
    }
  }
  return icon;
}

}  // namespace tolvane::toolkit
