// Every push button of every window answers a real click: the press and release go to the top-level
// window at the button's centre and Qt finds the widget under that point, as it does for a mouse.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ui/about_dlg.h"
#include "ui/tolvane_dlg_fixture.h"
#include "ui/toolkit/message_box.h"

namespace tolvane::testing {
namespace {

using MouseClicksTest = TolvaneDlgTest;

TEST_F(MouseClicksTest, EveryButtonOfTheMainDialogTakesTheClickAtItsCentre) {
  Type(1000, kGardenPea);  // Initialize Simulation then loads rather than ending the program
  for (int id : {1001, 1009, 1011, 1}) {
    QPushButton* button = Button(id);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    EXPECT_EQ(ClickAtCentreOf(button), button) << "button " << id;
    EXPECT_EQ(clicked.count(), 1) << "button " << id;
  }
  EXPECT_EQ(Text(1002), "Pisum sativum");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Invalid Offspring Count", "Invalid File Name"}));
  EXPECT_TRUE(Ended());
  EXPECT_EQ(dialog.Window()->result(), 1);
}

TEST_F(MouseClicksTest, TheAboutBoxsOkTakesTheClickAtItsCentre) {
  CAboutDlg about;
  QWidget* hit = nullptr;
  ModalWatcher watcher([&hit, &about](QWidget*) {
    auto* ok = qobject_cast<QPushButton*>(about.Control(1));
    ASSERT_NE(ok, nullptr);
    hit = ClickAtCentreOf(ok);
    EXPECT_EQ(hit, ok);
  });
  EXPECT_EQ(about.RunModal(), 1);
  EXPECT_TRUE(watcher.Seen());
}

TEST(MessageBoxClicksTest, EveryButtonOfTheBoxesTakesTheClickAtItsCentre) {
  const struct {
    toolkit::MessageButtons buttons;
    QMessageBox::StandardButton clicked;
    toolkit::MessageAnswer answer;
  } cases[] = {
      {toolkit::MessageButtons::Ok, QMessageBox::Ok, toolkit::MessageAnswer::Ok},
      {toolkit::MessageButtons::YesNo, QMessageBox::Yes, toolkit::MessageAnswer::Yes},
      {toolkit::MessageButtons::YesNo, QMessageBox::No, toolkit::MessageAnswer::No},
  };
  for (const auto& c : cases) {
    ModalWatcher watcher([&c](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      QAbstractButton* button = box->button(c.clicked);
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(ClickAtCentreOf(button), button);
    });
    const toolkit::Message message{"File already exists. OK to overwrite?", "File Exists",
                                   toolkit::MessageIcon::Warning, c.buttons};
    EXPECT_EQ(toolkit::PresentMessageBox(nullptr, message), c.answer);
    EXPECT_TRUE(watcher.Seen());
  }
}

}  // namespace
}  // namespace tolvane::testing
