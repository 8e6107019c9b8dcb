// Saves what a user sees as PNGs: the main dialog after loading the garden pea example, the same after
// breeding 1000 offspring, and the About box over it.
//
// Usage: tolvane_screenshots OUTPUT_FOLDER [--screen]
// With --screen, each picture is also taken from the screen (for a real window system, e.g. under
// xvfb-run), title bars and all where a window manager draws them.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <cstring>

#include "ui/about_dlg.h"
#include "ui/tolvane_dlg.h"
#include "ui/tolvane_resources.h"

namespace {

bool Save(const QPixmap& picture, const QDir& folder, const QString& name) {
  const QString path = folder.filePath(name);
  if (!picture.save(path)) {
    std::fprintf(stderr, "could not save %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

bool Take(QWidget* window, const QDir& folder, const QString& name, bool fromScreen) {
  window->raise();
  window->activateWindow();
  QTest::qWait(200);
  bool saved = Save(window->grab(), folder, name + QStringLiteral(".png"));
  if (fromScreen) {
    const QRect frame = window->frameGeometry();
    saved = Save(window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()), folder,
                 name + QStringLiteral("-screen.png")) &&
            saved;
  }
  return saved;
}

void Press(tolvane::CTolvaneDlg& dialog, int id) { qobject_cast<QPushButton*>(dialog.Control(id))->click(); }

void Type(tolvane::CTolvaneDlg& dialog, int id, const QString& text) {
  qobject_cast<QLineEdit*>(dialog.Control(id))->setText(text);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [--screen]\n", argv[0]);
    return 2;
  }
  const bool fromScreen = argc > 2 && std::strcmp(argv[2], "--screen") == 0;
  if (!fromScreen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  }
  QApplication application(argc, argv);
  const QDir folder(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
  if (!QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "could not make %s\n", qPrintable(folder.path()));
    return 1;
  }

  tolvane::RegisterTolvaneResources();
  // Typed as a user in the examples folder would type it.
  QDir::setCurrent(QStringLiteral(TOLVANE_EXAMPLES_DIR));
  tolvane::CTolvaneDlg dialog;
  dialog.Create();
  dialog.Window()->show();
  if (!QTest::qWaitForWindowExposed(dialog.Window())) {
    return 1;
  }

  Type(dialog, 1000, QStringLiteral("garden_pea.txt"));
  Press(dialog, 1001);
  bool saved = Take(dialog.Window(), folder, QStringLiteral("main-dialog-loaded"), fromScreen);

  Type(dialog, 1008, QStringLiteral("1000"));
  Press(dialog, 1009);
  Type(dialog, 1010, QStringLiteral("garden_pea_results.txt"));
  saved = Take(dialog.Window(), folder, QStringLiteral("main-dialog-results"), fromScreen) && saved;

  tolvane::CAboutDlg about;
  about.Create(dialog.Window());
  about.Window()->show();
  if (!QTest::qWaitForWindowExposed(about.Window())) {
    return 1;
  }
  saved = Take(about.Window(), folder, QStringLiteral("about-box"), fromScreen) && saved;
  return saved ? 0 : 1;
}
