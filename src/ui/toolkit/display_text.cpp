#include "ui/toolkit/display_text.h"

#include <QFile>

#include "results/display_text.h"

namespace tolvane::toolkit {
namespace {

// A native text ends at its first NUL, as the window system's texts do.
QString UpToNul(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  return nul < 0 ? text : text.left(nul);
}

}  // namespace

QString ShownText(std::string_view bytes) {
  return QString::fromStdString(DisplayUtf8(tolvane::UpToNul(bytes)));
}

std::string TypedText(const QString& text) { return UpToNul(text).toStdString(); }

std::string TypedFileName(const QString& text) { return QFile::encodeName(UpToNul(text)).toStdString(); }

}  // namespace tolvane::toolkit
