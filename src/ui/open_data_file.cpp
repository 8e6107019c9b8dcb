#include "ui/open_data_file.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace tolvane {

std::string ChooseDataFile(QWidget* owner, const std::string& folder) {
  QFileDialog dialog(owner, QString::fromLatin1(kOpenDataFileTitle), QString::fromStdString(folder));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("Data files (*.txt)"), QStringLiteral("All files (*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace tolvane
