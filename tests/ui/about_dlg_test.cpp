/*
 * Runs the About dialog modally and ends it from inside, through a ModalWatcher callback that must
 * be in place before RunModal, which returns only once the dialog has ended.
 */
#include "ui/about_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "ui/tolvane_resources.h"
#include "ui/ui_test_support.h"

namespace tolvane::testing {
namespace {

QPushButton* OkButton(QWidget* about) { return ButtonWithText(about, QStringLiteral("OK")); }

TEST(AboutDlgTest, OkEscAndTheCloseBoxEndIt) {
  RegisterTolvaneResources();
  struct Ending {
    const char* how;
    void (*end)(QWidget* about);
    // What RunModal must return: 1 for OK and Enter, 2 for Esc and the close box alike.
    int result;
  };
  const Ending endings[] = {
      {"OK", [](QWidget* about) { EXPECT_EQ(ClickAtCentreOf(OkButton(about)), OkButton(about)); }, 1},
      {"Enter", [](QWidget* about) { QTest::keyClick(about, Qt::Key_Return); }, 1},
      {"Esc", [](QWidget* about) { QTest::keyClick(about, Qt::Key_Escape); }, 2},
      {"close box", [](QWidget* about) { about->close(); }, 2},
  };
  for (const Ending& ending : endings) {
    // A new dialog each round, so no ending starts from the state the previous one left.
    CAboutDlg about;
    ModalWatcher watcher(ending.end);
    EXPECT_EQ(about.RunModal(), ending.result) << ending.how;
    EXPECT_EQ(watcher.Title(), "About Tolvane") << ending.how;
  }
}

TEST(AboutDlgTest, TheFocusStartsOnOk) {
  CAboutDlg about;
  QWidget* focused = nullptr;
  ModalWatcher watcher([&focused](QWidget* modal) {
    // Noted while the dialog is still open; the Esc after it is what lets RunModal return.
    focused = modal->focusWidget();
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  about.RunModal();
  EXPECT_EQ(focused, about.Control(toolkit::kOkId));
}

}  // namespace
}  // namespace tolvane::testing
