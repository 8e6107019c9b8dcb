// The application shell: start-up and end, the entries of the stand-in system menu and the icons.
#include "ui/tolvane_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "ui/tolvane_dlg_fixture.h"
#include "ui/toolkit/system_menu.h"

namespace tolvane::testing {
namespace {

// Tests the dialog's system menu, its commands and icons, the program's start-up and its end when
// memory runs out. The ShellTest cases start from the fixture's freshly shown dialog with the
// shared Simulation cleared, and reach the menu by key, by mouse or by sending a command number
// directly. Where a modal box may open, a ModalWatcher has to exist before the call that opens it,
// because that call returns only once the box has closed. The watcher runs its callback on the
// box, usually ClickOk, and afterwards tells whether one was seen and its title.
void ClickOk(QWidget* modal) {
  QPushButton* ok = ButtonWithText(modal, QStringLiteral("OK"));
  ASSERT_NE(ok, nullptr) << "no OK button on " << modal->windowTitle().toStdString();
  EXPECT_EQ(ClickAtCentreOf(ok), ok);
}

using ShellTest = TolvaneDlgTest;

TEST(ShellMemory, AnAllocationThatFailsEndsWithOneLineAndExitCodeSeven) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reports an allocation this large itself";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer reports an allocation this large itself";
#endif
#endif
  // The block runs in a child process, so neither the failure handling it installs nor the exit
  // touches the other tests. If the allocation did succeed, exit code 0 would fail the expectation
  // of 7.
  EXPECT_EXIT(
      {
        EndOnAllocationFailure();
        volatile std::size_t size = std::size_t{1} << 62;  // more than any machine has
        void* block = ::operator new(size);
        std::printf("allocated %p\n", block);
        std::exit(0);
      },
      ::testing::ExitedWithCode(7), "(^|\n)tolvane: out of memory\n$");
}

TEST_F(ShellTest, TheSystemMenuHasCheckDataFileAboveTheSeparatorAndTheAboutEntryThatEndIt) {
  const std::vector<toolkit::SystemMenu::Entry> entries = dialog.GetSystemMenu()->Entries();
  // Stops here on a shorter menu: with one entry, the unsigned size() - 2 below would wrap round
  // to a huge index.
  ASSERT_GE(entries.size(), 2u);
  EXPECT_TRUE(entries[entries.size() - 2].separator);
  EXPECT_EQ(entries.back().text, "&About Tolvane...");
  EXPECT_EQ(entries.back().command, 16u);

  const QKeyCombination keys[] = {Qt::ALT | Qt::Key_Space, Qt::SHIFT | Qt::Key_F10,
                                  QKeyCombination(Qt::Key_Menu)};
  for (const QKeyCombination key : keys) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    // The key goes to an edit field, not the window, so the menu must open while a control has the
    // focus.
    QTest::keyClick(Edit(kDataFileEdit), key.key(), key.keyboardModifiers());
    QMenu* menu = VisibleMenuOf(dialog.Window());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->pos(), dialog.Window()->frameGeometry().topLeft());
    EXPECT_EQ(MenuEntryTexts(menu),
              (std::vector<std::string>{"&Close", "-", "&Next Generation...", "&Statistics...",
                                        "Check &Data File...", "&Open Data File...", "&Help...", "Ans&wer...",
                                        "Note&book...", "-", "&About Tolvane..."}));
    // Closed before the next round, so that the menu found there was opened by that round's key.
    menu->close();
  }
}

TEST_F(ShellTest, ARightClickOnTheBackgroundOpensTheSystemMenu) {
  // Between the Test Organism and Experiment boxes, left of the middle.
  const QPoint background(dialog.Client()->width() / 4, toolkit::VerticalPixels(226, dialog.Units()));
  // A null child means bare background; over a control, the click would test that control's
  // handling instead.
  ASSERT_EQ(dialog.Client()->childAt(background), nullptr);
  QTest::mouseClick(dialog.Window()->windowHandle(), Qt::RightButton, Qt::NoModifier, background);
  QMenu* menu = VisibleMenuOf(dialog.Window());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->actions().back()->text(), QStringLiteral("&About Tolvane..."));
  menu->close();
}

TEST_F(ShellTest, CommandsSixteenToThirtyOneOpenTheAboutBox) {
  // These sixteen numbers differ only in their low four bits: 31 & 0xFFF0 is 16, as is 16 &
  // 0xFFF0, while 15 & 0xFFF0 is 0.
  for (unsigned command = 16; command <= 31; ++command) {
    ModalWatcher watcher(ClickOk);
    dialog.SendSystemCommand(command);
    EXPECT_TRUE(watcher.Seen()) << command;
    EXPECT_EQ(watcher.Title(), "About Tolvane") << command;
    EXPECT_FALSE(Ended()) << command;
  }
}

TEST_F(ShellTest, OtherSystemCommandsKeepTheirStandardEffect) {
  for (unsigned command : {0u, 15u, 0x0E00u, 0xF010u}) {  // nothing, nothing, no entry's, move
    ModalWatcher watcher(ClickOk);
    dialog.SendSystemCommand(command);
    // Runs the event loop briefly, so that a box or a close that was only queued would show before
    // the checks.
    QTest::qWait(30);
    EXPECT_FALSE(watcher.Seen()) << command;
    EXPECT_FALSE(Ended()) << command;
  }
  ModalWatcher watcher(ClickOk);
  dialog.SendSystemCommand(0xF060);  // close
  QTest::qWait(30);
  EXPECT_FALSE(watcher.Seen());
  EXPECT_TRUE(Ended());
  EXPECT_EQ(dialog.Window()->result(), toolkit::kCancelId);
}

TEST_F(ShellTest, OkClosesTheAboutBoxAndTheDialogIsAsItWas) {
  Load(kGardenPea);
  Run("30");
  Type(kOutputFileEdit, "report.txt");
  std::vector<std::string> before;
  for (int id : {kDataFileEdit, kScientificNameEdit, kCommonNameEdit, kChromosomeCountEdit,
                 kOffspringCountEdit, kOutputFileEdit})
    before.push_back(Text(id));
  std::vector<std::vector<std::string>> listsBefore;
  for (int id : {kGeneList, kParent1List, kParent2List, kResultsList}) listsBefore.push_back(ListLines(id));

  QTest::keyClick(Edit(kOffspringCountEdit), Qt::Key_Space, Qt::AltModifier);
  QMenu* menu = VisibleMenuOf(dialog.Window());
  ASSERT_NE(menu, nullptr);
  ModalWatcher watcher(ClickOk);
  // Returns after ClickOk has closed the box, so the title and the state can be checked straight
  // away.
  menu->actions().back()->trigger();
  EXPECT_EQ(watcher.Title(), "About Tolvane");

  EXPECT_FALSE(Ended());
  std::vector<std::string> after;
  for (int id : {kDataFileEdit, kScientificNameEdit, kCommonNameEdit, kChromosomeCountEdit,
                 kOffspringCountEdit, kOutputFileEdit})
    after.push_back(Text(id));
  std::vector<std::vector<std::string>> listsAfter;
  for (int id : {kGeneList, kParent1List, kParent2List, kResultsList}) listsAfter.push_back(ListLines(id));
  EXPECT_EQ(after, before);
  EXPECT_EQ(listsAfter, listsBefore);
  EXPECT_EQ(Simulation::Instance().offspring.size(), 30u);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ShellTest, BothWindowIconsAreTheApplicationIcon) {
#ifndef TOLVANE_HAVE_UI_RESOURCES
  GTEST_SKIP() << "built without the icon resources";
#endif
  const toolkit::Icon applicationIcon = toolkit::LoadIconResource(kApplicationIcon);
  // Null icons all have cache key 0, so without this check the comparisons below could pass with
  // no icon loaded.
  ASSERT_FALSE(applicationIcon.isNull());
  for (int size : {16, 32, 48}) {
    EXPECT_TRUE(applicationIcon.availableSizes().contains(QSize(size, size))) << size;
  }
  // Copies of a QIcon share their cache key, so equal keys mean the same icon, not merely a
  // similar picture.
  EXPECT_EQ(dialog.icon.cacheKey(), applicationIcon.cacheKey());
  EXPECT_EQ(dialog.GetIcon(true).cacheKey(), applicationIcon.cacheKey());
  EXPECT_EQ(dialog.GetIcon(false).cacheKey(), applicationIcon.cacheKey());
  EXPECT_EQ(dialog.Window()->windowIcon().cacheKey(), applicationIcon.cacheKey());
}

TEST(TolvaneAppTest, StartUpRunsTheMainDialogModallyAndThenEnds) {
  CTolvaneApp application;
  // Escape ends the main dialog; without it InitializeApplication would not return.
  ModalWatcher watcher([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
  EXPECT_FALSE(application.InitializeApplication());
  EXPECT_EQ(watcher.Title(), "Orvic Genetics Simulator");
  EXPECT_EQ(QApplication::organizationName().toStdString(), "Local AppWizard-Generated Applications");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace tolvane::testing
