#include "ui/toolkit/dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <vector>

#include "ui/toolkit/command_table.h"
#include "ui/toolkit/controls.h"
#include "ui/ui_test_support.h"

namespace tolvane::toolkit {
namespace {

using tolvane::testing::ModalWatcher;
using tolvane::testing::ScriptedMessages;

constexpr int kNameEdit = 100;
constexpr int kApplyButton = 101;
constexpr int kLinesList = 102;
constexpr int kUnboundEdit = 103;
constexpr unsigned kHelloCommand = 0x20;

DialogTemplate SampleTemplate() {
  return DialogTemplate{
      7,
      "Sample",
      200,
      120,
      DialogFont{{"Liberation Sans", "DejaVu Sans"}, 8, 700},
      {
          {kOkId, ControlKind::DefaultPushButton, "Done", 140, 6, 50, 14, kTabStop},
          {kStaticId, ControlKind::GroupBox, "Frame", 4, 24, 192, 90},
          {kStaticId, ControlKind::Label, "Name:", 10, 38, 30, 8},
          {kNameEdit, ControlKind::Edit, "", 42, 36, 80, 12, kBorder | kTabStop},
          {kApplyButton, ControlKind::PushButton, "Apply", 130, 36, 50, 14, kTabStop},
          {kLinesList, ControlKind::ListBox, "", 10, 56, 120, 50, kBorder | kVerticalScroll | kTabStop},
          {kUnboundEdit, ControlKind::Edit, "", 140, 56, 40, 12, kBorder},
      },
  };
}

// A dialog with a command table, as a program's dialogs have.
class SampleDialog : public Dialog {
 public:
  SampleDialog() : Dialog(SampleTemplate()) {}

  EditControl nameEdit;
  ListBoxControl linesList;
  std::vector<unsigned> systemCommands;
  int applied = 0;

 protected:
  bool OnCommand(int id) override { return Commands().Dispatch(*this, id) || Dialog::OnCommand(id); }
  void BindControls() override {
    BindControl(kNameEdit, nameEdit);
    BindControl(kLinesList, linesList);
  }
  void OnSystemCommand(unsigned command, ScreenPoint cursor) override {
    systemCommands.push_back(command);
    Dialog::OnSystemCommand(command, cursor);
  }

 private:
  void OnApply() {
    ++applied;
    linesList.Append(nameEdit.Text());
  }
  static const CommandTable<SampleDialog>& Commands() {
    static const CommandTable<SampleDialog> table{{kApplyButton, &SampleDialog::OnApply}};
    return table;
  }
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.Create();
    dialog.Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.Window()));
    QApplication::setActiveWindow(dialog.Window());
  }

  template <class Widget>
  Widget* Get(int id) {
    auto* widget = qobject_cast<Widget*>(dialog.Control(id));
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
  }

  bool Ended() const { return !dialog.Window()->isVisible(); }
  int Result() const { return dialog.Window()->result(); }

  SampleDialog dialog;
};

TEST_F(DialogTest, WindowIsTheTemplatesTitleAndFixedSizeInItsFontsUnits) {
  const QDialog* window = dialog.Window();
  const BaseUnits units = dialog.Units();
  EXPECT_EQ(units.x, BaseUnitsOf(window->font()).x);
  EXPECT_EQ(units.y, BaseUnitsOf(window->font()).y);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Sample"));
  EXPECT_EQ(window->size(), QSize(HorizontalPixels(200, units), VerticalPixels(120, units)));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(DialogTest, ControlsStandWhereTheTemplatePlacesThem) {
  const DialogTemplate& sample = dialog.Template();
  ASSERT_EQ(dialog.Window()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(),
            static_cast<qsizetype>(sample.controls.size()));
  const auto children = dialog.Window()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (std::size_t i = 0; i < sample.controls.size(); ++i) {
    const ControlTemplate& control = sample.controls[i];
    QWidget* widget = children[static_cast<qsizetype>(i)];  // creation order is template order
    EXPECT_EQ(widget->property("controlId").toInt(), control.id) << i;
    EXPECT_EQ(widget->geometry(), PixelRect(control, dialog.Units())) << i;
  }
  EXPECT_EQ(Get<QPushButton>(kOkId)->text(), QStringLiteral("Done"));
  EXPECT_TRUE(Get<QPushButton>(kOkId)->isDefault());
  EXPECT_FALSE(Get<QPushButton>(kApplyButton)->isDefault());
  EXPECT_EQ(dialog.Control(999), nullptr);
}

TEST_F(DialogTest, ListBoxesScrollDownButNotAcrossAndKeepTheirOrder) {
  auto* list = Get<QListWidget>(kLinesList);
  EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
  EXPECT_FALSE(list->isSortingEnabled());
}

TEST_F(DialogTest, FocusStartsOnTheFirstTabStopAndTabFollowsTemplateOrder) {
  EXPECT_EQ(QApplication::focusWidget(), dialog.Control(kOkId));
  const std::vector<int> expected{kNameEdit, kApplyButton, kLinesList, kOkId};
  for (int id : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.Control(id)) << "expected control " << id;
  }
}

TEST_F(DialogTest, ButtonsReachTheirHandlerThroughTheCommandTable) {
  auto* edit = Get<QLineEdit>(kNameEdit);
  QTest::keyClicks(edit, "Gr");
  QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QStringLiteral("\u00FC"), Qt::NoModifier);
  QTest::keyClicks(edit, "n");
  QTest::mouseClick(Get<QPushButton>(kApplyButton), Qt::LeftButton);
  EXPECT_EQ(dialog.applied, 1);
  EXPECT_EQ(dialog.linesList.Lines(), (std::vector<std::string>{"Gr\xC3\xBCn"}));
  EXPECT_FALSE(Ended());
}

TEST_F(DialogTest, EnterInAnEditOrListBoxPressesTheDefaultButton) {
  for (int id : {kNameEdit, kLinesList}) {
    dialog.Window()->show();
    dialog.Control(id)->setFocus();
    QTest::keyClick(dialog.Control(id), Qt::Key_Return);
    EXPECT_TRUE(Ended()) << "control " << id;
    EXPECT_EQ(Result(), kOkId);
  }
  EXPECT_EQ(dialog.applied, 0);
}

TEST_F(DialogTest, EscAndTheCloseBoxCancel) {
  QTest::keyClick(Get<QLineEdit>(kNameEdit), Qt::Key_Escape);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Result(), kCancelId);

  dialog.Window()->show();
  dialog.Window()->setResult(0);
  dialog.Window()->close();
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Result(), kCancelId);
}

TEST_F(DialogTest, RunModalReturnsWhatEndDialogWasGiven) {
  SampleDialog modal;
  ModalWatcher watcher([&modal](QWidget*) { modal.EndDialog(42); });
  EXPECT_EQ(modal.RunModal(), 42);
  EXPECT_TRUE(watcher.Seen());
  EXPECT_EQ(watcher.Title(), "Sample");
}

TEST_F(DialogTest, BindingAControlOfAnotherKindIsRefused) {
  struct Misbound : Dialog {
    Misbound() : Dialog(SampleTemplate()) {}
    void BindControls() override { BindControl(kApplyButton, edit); }
    EditControl edit;
  } misbound;
  EXPECT_THROW(misbound.Create(), std::logic_error);
}

TEST_F(DialogTest, SystemMenuHoldsCloseAndWhatTheDialogAppends) {
  SystemMenu* menu = dialog.GetSystemMenu();
  ASSERT_NE(menu, nullptr);
  menu->AppendSeparator();
  menu->AppendItem(kHelloCommand, "&Hello");
  const auto& entries = menu->Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].command, kCloseCommand);
  EXPECT_TRUE(entries[1].separator);
  EXPECT_EQ(entries[2].text, "&Hello");
  EXPECT_EQ(entries[2].command, kHelloCommand);
}

QMenu* OpenMenu(const QDialog* window) {
  for (QMenu* menu : window->findChildren<QMenu*>()) {
    if (menu->isVisible()) {
      return menu;
    }
  }
  return nullptr;
}

TEST_F(DialogTest, AltSpaceOpensTheSystemMenuAtTheTopLeftAndDeliversTheChoice) {
  dialog.GetSystemMenu()->AppendSeparator();
  dialog.GetSystemMenu()->AppendItem(kHelloCommand, "&Hello");
  QTest::keyClick(Get<QLineEdit>(kNameEdit), Qt::Key_Space, Qt::AltModifier);
  QMenu* menu = OpenMenu(dialog.Window());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->pos(), dialog.Window()->frameGeometry().topLeft());
  const QList<QAction*> actions = menu->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_EQ(actions[0]->text(), QStringLiteral("&Close"));
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_EQ(actions[2]->text(), QStringLiteral("&Hello"));
  actions[2]->trigger();
  EXPECT_EQ(dialog.systemCommands, (std::vector<unsigned>{kHelloCommand}));
  EXPECT_FALSE(Ended());
}

TEST_F(DialogTest, RightClickOnTheBackgroundOpensTheSystemMenu) {
  auto* label = dialog.Window()->findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  // A label passes the click on to the dialog, as the background does.
  QContextMenuEvent onLabel(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(label, &onLabel);
  QMenu* menu = OpenMenu(dialog.Window());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->pos(), label->mapToGlobal(QPoint(2, 2)));
  menu->actions().front()->trigger();  // "&Close"
  EXPECT_EQ(dialog.systemCommands, (std::vector<unsigned>{kCloseCommand}));
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Result(), kCancelId);
}

TEST_F(DialogTest, StandardSystemCommandsKeepTheirMeaning) {
  dialog.SendSystemCommand(0xF010);  // move: nothing to do here
  EXPECT_FALSE(Ended());
  dialog.SendSystemCommand(kCloseCommand | 0x2);  // the low bits are the window system's
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Result(), kCancelId);
}

TEST_F(DialogTest, TheWindowIconIsTheBigIconOrElseTheSmallOne) {
  QPixmap red(16, 16);
  red.fill(Qt::red);
  const Icon small(red);
  QPixmap blue(32, 32);
  blue.fill(Qt::blue);
  const Icon big(blue);
  dialog.SetIcon(small, false);
  EXPECT_EQ(dialog.Window()->windowIcon().cacheKey(), small.cacheKey());
  dialog.SetIcon(big, true);
  EXPECT_EQ(dialog.Window()->windowIcon().cacheKey(), big.cacheKey());
  EXPECT_EQ(dialog.GetIcon(false).cacheKey(), small.cacheKey());
  EXPECT_EQ(dialog.GetIcon(true).cacheKey(), big.cacheKey());
}

TEST_F(DialogTest, MessageBoxesGoThroughThePresenterOwnedByTheDialog) {
  ScriptedMessages messages;
  messages.Answer(MessageAnswer::No);
  EXPECT_EQ(dialog.ShowMessageBox("Replace it?", "Question", MessageIcon::Warning, MessageButtons::YesNo),
            MessageAnswer::No);
  EXPECT_EQ(dialog.ShowMessageBox("Broken.", "Failure", MessageIcon::Error), MessageAnswer::Ok);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, "Replace it?");
  EXPECT_EQ(messages.shown[0].caption, "Question");
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(messages.shown[1].icon, MessageIcon::Error);
  EXPECT_EQ(messages.shown[1].buttons, MessageButtons::Ok);
  EXPECT_EQ(messages.owners[0], dialog.Window());
}

}  // namespace
}  // namespace tolvane::toolkit
