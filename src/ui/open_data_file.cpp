/*
 * Asks for one existing file with a modal Qt dialog, sized by its font but kept within nine tenths
 * of the owner's screen.
 */
#include "ui/open_data_file.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tolvane {

std::string ChooseDataFile(QWidget* owner, const std::string& folder) {
  QFileDialog dialog(owner, QString::fromLatin1(kOpenDataFileTitle), QString::fromStdString(folder));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("Data files (*.txt)"), QStringLiteral("All files (*)")});
  // Wide enough for a file's size and date beside its name, in the dialog's own font.
  const QFontMetrics metrics = dialog.fontMetrics();
  QSize size = dialog.sizeHint().expandedTo(QSize(metrics.averageCharWidth() * 110, metrics.height() * 30));
  // Without an owner no screen is consulted and the wished size stands. On a screen with 1000
  // pixels of available height the dialog gets at most 900.
  if (const QScreen* screen = owner != nullptr ? owner->screen() : nullptr) {
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  }
  dialog.resize(size);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace tolvane
