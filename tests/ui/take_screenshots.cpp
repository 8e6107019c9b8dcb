// Saves what a user sees as PNGs: the main dialog after loading the garden pea example, the same after
// breeding 1000 offspring, the Next Generation dialog over it, the About box, the Statistics window
// with the first gene's table and with the joint phenotypes and a tested hypothesis, and the Check Data
// File dialog over a data file with a mistyped tag.
//
// Usage: tolvane_screenshots OUTPUT_FOLDER [--screen] [--screen-size WxH] [--suffix TEXT]
// With --screen, each picture is also taken from the screen (for a real window system, e.g. under
// xvfb-run), title bars and all where a window manager draws them. --screen-size gives the offscreen
// platform one screen of that many device pixels (QT_SCALE_FACTOR divides it); --suffix ends every
// file name, before ".png".
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>

#include "authoring/data_file_check.h"
#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "support/example_recipe.h"
#include "ui/about_dlg.h"
#include "ui/check_data_file_dlg.h"
#include "ui/dialog_templates.h"
#include "ui/next_generation_dlg.h"
#include "ui/statistics_dlg.h"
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

struct Options {
  const char* folder = nullptr;
  bool fromScreen = false;
  QByteArray screenSize;  // "WxH"; empty: the platform's own screens
  QString suffix;
};

bool Parse(int argc, char* argv[], Options& options) {
  for (int at = 1; at < argc; ++at) {
    if (std::strcmp(argv[at], "--screen") == 0) {
      options.fromScreen = true;
    } else if (std::strcmp(argv[at], "--screen-size") == 0 && at + 1 < argc) {
      options.screenSize = argv[++at];
    } else if (std::strcmp(argv[at], "--suffix") == 0 && at + 1 < argc) {
      options.suffix = QString::fromLocal8Bit(argv[++at]);
    } else if (options.folder == nullptr && argv[at][0] != '-') {
      options.folder = argv[at];
    } else {
      return false;
    }
  }
  return options.folder != nullptr;
}

// The offscreen platform with one screen of `size` ("WxH"), described in `config`, which must live
// until the application has started.
bool UseOffscreenScreen(const QByteArray& size, QTemporaryFile& config) {
  const QList<QByteArray> sides = size.split('x');
  if (sides.size() != 2 || sides[0].toInt() <= 0 || sides[1].toInt() <= 0 || !config.open()) {
    return false;
  }
  config.write(QByteArrayLiteral(R"({"screens": [{"name": "screenshot", "x": 0, "y": 0, "width": )") +
               sides[0] + QByteArrayLiteral(R"(, "height": )") + sides[1] +
               QByteArrayLiteral(R"(, "logicalDpi": 96, "dpr": 1}]})"));
  config.flush();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [--screen] [--screen-size WxH] [--suffix TEXT]\n", argv[0]);
    return 2;
  }
  QTemporaryFile screenConfig;
  if (!options.fromScreen && !options.screenSize.isEmpty()) {
    if (!UseOffscreenScreen(options.screenSize, screenConfig)) {
      std::fprintf(stderr, "bad screen size %s\n", options.screenSize.constData());
      return 2;
    }
  } else if (!options.fromScreen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  }
  const bool fromScreen = options.fromScreen;
  const QString suffix = options.suffix;
  QApplication application(argc, argv);
  const QDir folder(QDir::current().absoluteFilePath(QString::fromLocal8Bit(options.folder)));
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

  Type(dialog, tolvane::kDataFileEdit, QStringLiteral("garden_pea.txt"));
  Press(dialog, tolvane::kInitializeSimulationButton);
  bool saved = Take(dialog.Window(), folder, QStringLiteral("main-dialog-loaded") + suffix, fromScreen);

  Type(dialog, tolvane::kOffspringCountEdit, QStringLiteral("1000"));
  Press(dialog, tolvane::kRunExperimentButton);
  Type(dialog, tolvane::kOutputFileEdit, QStringLiteral("garden_pea_results.txt"));
  saved = Take(dialog.Window(), folder, QStringLiteral("main-dialog-results") + suffix, fromScreen) && saved;

  {
    tolvane::CNextGenerationDlg nextGeneration(tolvane::DataFileReader::Instance(),
                                               tolvane::Simulation::Instance());
    nextGeneration.Create(dialog.Window());
    nextGeneration.Window()->show();
    if (!QTest::qWaitForWindowExposed(nextGeneration.Window())) {
      return 1;
    }
    qobject_cast<QLineEdit*>(nextGeneration.Control(tolvane::kNewDataFileEdit))
        ->setText(QStringLiteral("garden_pea_f2.txt"));
    saved = Take(nextGeneration.Window(), folder, QStringLiteral("next-generation") + suffix, fromScreen) &&
            saved;
    nextGeneration.Window()->hide();
  }

  tolvane::CAboutDlg about;
  about.Create(dialog.Window());
  about.Window()->show();
  if (!QTest::qWaitForWindowExposed(about.Window())) {
    return 1;
  }
  saved = Take(about.Window(), folder, QStringLiteral("about-box") + suffix, fromScreen) && saved;
  about.Window()->hide();

  tolvane::CStatisticsDlg statistics(dialog.Window(), tolvane::Simulation::Instance(),
                                     tolvane::DataFileReader::Instance());
  statistics.show();
  if (!QTest::qWaitForWindowExposed(&statistics)) {
    return 1;
  }
  saved = Take(&statistics, folder, QStringLiteral("statistics-gene") + suffix, fromScreen) && saved;
  auto* choice = statistics.findChild<QComboBox*>();
  choice->setCurrentIndex(choice->findText(QStringLiteral("Joint phenotypes")));
  for (auto* edit : statistics.findChildren<QLineEdit*>()) {
    if (edit->accessibleName() == QStringLiteral("Hypothesis"))
      edit->setText(QStringLiteral("27:9:9:3:9:3:3:1"));
  }
  for (auto* button : statistics.findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("&Test")) button->click();
  }
  saved = Take(&statistics, folder, QStringLiteral("statistics-joint") + suffix, fromScreen) && saved;
  statistics.hide();

  // As the system menu's entry opens it over the loaded file: the example with a mistyped tag.
  QTemporaryDir scratch;
  const QString typo = scratch.filePath(QStringLiteral("garden_pea_typo.txt"));
  {
    QFile file(typo);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    const std::string bytes =
        tolvane::testing::ExampleBytes({{tolvane::testing::Replace(29, "<DOMINANT_SYMBL>")}});
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  Type(dialog, tolvane::kDataFileEdit, typo);
  Press(dialog, tolvane::kInitializeSimulationButton);
  const tolvane::DataFileReader& reader = tolvane::DataFileReader::Instance();
  tolvane::CCheckDataFileDlg check(reader.fileName, tolvane::CheckDataFile(reader.snapshot));
  check.Create(dialog.Window());
  check.findingsView.SetCurrentRow(3);  // the mistyped tag, shown in full below the list
  check.Window()->show();
  if (!QTest::qWaitForWindowExposed(check.Window())) {
    return 1;
  }
  saved = Take(check.Window(), folder, QStringLiteral("check-data-file") + suffix, fromScreen) && saved;
  return saved ? 0 : 1;
}
