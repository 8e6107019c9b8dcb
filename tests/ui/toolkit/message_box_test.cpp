/*
 * Checks the two halves of showing a message: the replaceable presenter that ShowMessage calls,
 * and PresentMessageBox, which opens a real QMessageBox. The real box blocks its caller until it
 * is closed, so each test sets up a ModalWatcher first. Its callback reads the open box, copies
 * out what the test compares later, and closes the box.
 */
#include "ui/toolkit/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "ui/ui_test_support.h"

namespace tolvane::toolkit {
namespace {

using tolvane::testing::ClickAtCentreOf;
using tolvane::testing::ModalWatcher;

TEST(MessageBoxTest, ThePresenterCanBeReplacedAndBroughtBack) {
  int calls = 0;
  // SetMessagePresenter returns the presenter it replaces, which is kept here to be put back.
  MessagePresenter first = SetMessagePresenter([&calls](QWidget*, const Message&) {
    ++calls;
    return MessageAnswer::Yes;
  });
  EXPECT_EQ(ShowMessage(nullptr, Message{"text", "caption", MessageIcon::Warning, MessageButtons::YesNo}),
            MessageAnswer::Yes);
  EXPECT_EQ(calls, 1);
  // Putting the first one back matters beyond this test: the presenter is shared, and the scripted
  // one refers to the local calls, which is gone when the test ends.
  MessagePresenter scripted = SetMessagePresenter(first);
  ASSERT_TRUE(scripted);
  // The scripted presenter comes back whole and can be called directly, which raises the count to
  // 2.
  EXPECT_EQ(scripted(nullptr, Message{}), MessageAnswer::Yes);
  EXPECT_EQ(calls, 2);
}

// What goes into the message, what Qt's box should then show, which button is clicked and the
// answer expected for it.
struct RealBoxCase {
  MessageIcon icon;
  MessageButtons buttons;
  QMessageBox::Icon shownIcon;
  QMessageBox::StandardButtons shownButtons;
  QMessageBox::StandardButton defaultButton;
  QMessageBox::StandardButton clicked;
  MessageAnswer answer;
};

// The first two cases differ just in the button clicked, so the answer has to follow the click and
// not the default button, which is Yes in both.
TEST(MessageBoxTest, TheRealBoxShowsTheIconAndButtonsAndAnswersWithTheButtonClicked) {
  const RealBoxCase cases[] = {
      {MessageIcon::Warning, MessageButtons::YesNo, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
       QMessageBox::Yes, QMessageBox::No, MessageAnswer::No},
      {MessageIcon::Warning, MessageButtons::YesNo, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
       QMessageBox::Yes, QMessageBox::Yes, MessageAnswer::Yes},
      {MessageIcon::Error, MessageButtons::Ok, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok,
       QMessageBox::Ok, MessageAnswer::Ok},
  };
  for (const RealBoxCase& c : cases) {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QAbstractButton* defaultButton = nullptr;
    bool defaultIsExpected = false;
    // The watcher must exist before PresentMessageBox is called, as that call does not return
    // while the box is open.
    ModalWatcher watcher([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      text = box->text();
      caption = box->windowTitle();
      icon = box->icon();
      buttons = box->standardButtons();
      defaultButton = box->defaultButton();
      // Compared while the box is open, since its buttons need not outlive the call.
      defaultIsExpected = defaultButton == box->button(c.defaultButton);
      // The click comes last because it closes the box and lets PresentMessageBox return.
      EXPECT_EQ(ClickAtCentreOf(box->button(c.clicked)), box->button(c.clicked));
    });
    const MessageAnswer answer =
        PresentMessageBox(nullptr, Message{"Two  blanks kept & shown.", "A caption", c.icon, c.buttons});
    // Without this, a callback that never ran would be noticed just through the starting values
    // above.
    EXPECT_TRUE(watcher.Seen());
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(text, QStringLiteral("Two  blanks kept & shown."));
    EXPECT_EQ(caption, QStringLiteral("A caption"));
    EXPECT_EQ(icon, c.shownIcon);
    EXPECT_EQ(buttons, c.shownButtons);
    EXPECT_TRUE(defaultIsExpected);
  }
}

// A screen reader announces the box by its caption and reads its text.
TEST(MessageBoxTest, TheRealBoxReadsItsCaptionAndText) {
  QString name;
  QString description;
  QStringList labels;
  QAccessible::Role role = QAccessible::NoRole;
  ModalWatcher watcher([&](QWidget* modal) {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(modal);
    ASSERT_NE(box, nullptr);
    name = box->text(QAccessible::Name);
    description = box->text(QAccessible::Description);
    // The text must also be there as a child of its own, so the static texts are gathered by role.
    for (int child = 0; child < box->childCount(); ++child) {
      if (box->child(child)->role() == QAccessible::StaticText) {
        labels.append(box->child(child)->text(QAccessible::Name));
      }
    }
    role = box->role();
    // Escape works here because Qt takes the single button of a box as its escape button. It ends
    // the modal call.
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  PresentMessageBox(nullptr, Message{"Failed to write the results file.", "Save Failure", MessageIcon::Error,
                                     MessageButtons::Ok});
  EXPECT_TRUE(watcher.Seen());
  EXPECT_EQ(role, QAccessible::AlertMessage);
  EXPECT_EQ(name.toStdString(), "Save Failure");
  EXPECT_EQ(description.toStdString(), "Failed to write the results file.");
  EXPECT_TRUE(labels.contains(QStringLiteral("Failed to write the results file.")))
      << labels.join(u'|').toStdString();
}

}  // namespace
}  // namespace tolvane::toolkit
