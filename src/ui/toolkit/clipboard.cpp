/*
 * Passes plain text to and from the clipboard, converting between UTF-8 and QString; a
 * QGuiApplication must exist first.
 */
#include "ui/toolkit/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace tolvane::toolkit {

void SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

}  // namespace tolvane::toolkit
