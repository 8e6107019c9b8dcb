/*
 * Exercises the toolkit's Dialog through a sample class, checking the window it builds from a
 * template, its focus and keys, its system menu and its message boxes. Create has to come first:
 * it makes the controls and binds them to the members, and the fixture then shows the window so
 * that keys and clicks reach it. Button ids go to handlers registered with OnClicked or else to
 * the standard ending; menu commands pass through OnSystemCommand. Ending hides the window and
 * leaves a result, and tests read both.
 */
#include "ui/toolkit/dialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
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
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <vector>

#include "ui/toolkit/controls.h"
#include "ui/ui_test_support.h"

namespace tolvane::toolkit {
namespace {

using tolvane::testing::ClickAtCentreOf;
using tolvane::testing::MenuEntryTexts;
using tolvane::testing::ModalWatcher;
using tolvane::testing::ScriptedMessages;
using tolvane::testing::VisibleMenuOf;

constexpr int kNameEdit = 100;
constexpr int kApplyButton = 101;
constexpr int kLinesList = 102;
constexpr int kUnboundEdit = 103;

// The order of the controls matters as much as their places: creation, Tab order, stacking and the
// label that names an edit box follow it, and a test matches controls to it by index.
DialogTemplate SampleTemplate() {
  // Places and sizes are in dialog units. The last two controls cover buttons completely: the
  // label spans 128 to 182 across and 34 to 52 down, around Apply at 130 to 180 and 36 to 50; the
  // group box does the same to Done.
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
          // Laid over the buttons and after them, so above them in the stacking order.
          {kStaticId, ControlKind::GroupBox, "", 136, 2, 60, 20},
          {kStaticId, ControlKind::Label, "Over Apply", 128, 34, 54, 18},
      },
  };
}

// A dialog with a handler of its own and a system menu entry, as a program's dialogs have.
class SampleDialog : public Dialog {
 public:
  SampleDialog() : Dialog(SampleTemplate()) {
    OnClicked(kApplyButton, [this] { OnApply(); });
  }

  EditControl nameEdit;
  ListBoxControl linesList;
  std::vector<unsigned> systemCommands;
  int applied = 0;
  int hellos = 0;
  unsigned helloCommand = 0;

 protected:
  bool InitializeDialog() override {
    Dialog::InitializeDialog();
    GetSystemMenu()->SetAboutEntry("&About Sample...");
    // About is set before this entry is added, yet the menu lists the added entry above it, so
    // call order does not decide the place. The returned number is the command that selects the
    // entry.
    helloCommand = AddSystemMenuEntry("&Hello", [this] { ++hellos; });
    return true;
  }
  void BindControls() override {
    BindControl(kNameEdit, nameEdit);
    BindControl(kLinesList, linesList);
  }
  void OnSystemCommand(unsigned command, ScreenPoint cursor) override {
    // Noted before the base class acts on it, and passed on because the base class runs the
    // entries' handlers and closes the dialog.
    systemCommands.push_back(command);
    Dialog::OnSystemCommand(command, cursor);
  }

 private:
  void OnApply() {
    ++applied;
    linesList.AddString(nameEdit.Text());
  }
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.Create();
    dialog.Window()->show();
    // Grabbed images, clicks by position and focus need a window that is really on screen;
    // activating it lets the first tab stop have the focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.Window()));
    QApplication::setActiveWindow(dialog.Window());
  }

  template <class Widget>
  Widget* Get(int id) {
    // qobject_cast gives null for an unknown id as well as for a control of another class. ASSERT
    // cannot be used in a function that returns a value, so the failure is noted and the null
    // handed back.
    auto* widget = qobject_cast<Widget*>(dialog.Control(id));
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
  }

  // A dialog counts as ended when its window is hidden, so a test that goes on has to show it
  // again.
  bool Ended() const { return !dialog.Window()->isVisible(); }
  int Result() const { return dialog.Window()->result(); }

  SampleDialog dialog;
};

TEST_F(DialogTest, WindowIsTheTemplatesTitleAndFixedSizeInItsFontsUnits) {
  const QDialog* window = dialog.Window();
  // Compared with the units of the font the window really got, since the template names two
  // families and either may be found.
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
  // Direct children only, as a list box has inner widgets of its own. Labels and group boxes share
  // kStaticId, so controls are matched by position and not looked up by id.
  const auto children = dialog.Client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(children.size(), static_cast<qsizetype>(sample.controls.size()));
  EXPECT_EQ(dialog.Client()->size(), dialog.Window()->size());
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

TEST_F(DialogTest, AnEmptyListBoxMarksTheFocusWhereItsFirstLineWouldStand) {
  auto* list = Get<QListWidget>(kLinesList);
  const QImage unfocused = list->grab().toImage();
  // Apply stands just before the list in Tab order. Coming from there by key gives the list its
  // focus from the keyboard, which is when many styles draw their focus marks.
  dialog.Control(kApplyButton)->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), list);
  ASSERT_EQ(list->count(), 0);
  const QImage focused = list->grab().toImage();
  ASSERT_EQ(focused.size(), unfocused.size());
  // The mark stands in the top line of the list; the rest of the list stays as it was.
  const int lineHeight = list->fontMetrics().height() + 4;
  const int frame = list->frameWidth();
  const QRect firstLine(0, 0, focused.width(), frame + lineHeight);
  int changedInFirstLine = 0;
  int changedBelow = 0;
  for (int y = 0; y < focused.height(); ++y) {
    for (int x = 0; x < focused.width(); ++x) {
      if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
        ++(firstLine.contains(x, y) ? changedInFirstLine : changedBelow);
      }
    }
  }
  EXPECT_GT(changedInFirstLine, list->width());  // a line across at least
  // Below the first line only the list's own focus frame changes, at the edges.
  EXPECT_LT(changedBelow, 4 * (focused.height() + frame));
}

TEST_F(DialogTest, FocusStartsOnTheFirstTabStopAndTabFollowsTemplateOrder) {
  EXPECT_EQ(QApplication::focusWidget(), dialog.Control(kOkId));
  const std::vector<int> expected{kNameEdit, kApplyButton, kLinesList, kOkId};
  for (int id : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.Control(id)) << "expected control " << id;
  }
}

TEST_F(DialogTest, AClickReachesTheButtonsHandlerThroughTheLabelAndGroupBoxOverIt) {
  auto* edit = Get<QLineEdit>(kNameEdit);
  QTest::keyClicks(edit, "Gr");
  // keyClicks types ASCII, so the umlaut is sent as a key event that carries its text.
  QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QStringLiteral("\u00FC"), Qt::NoModifier);
  QTest::keyClicks(edit, "n");
  auto* apply = Get<QPushButton>(kApplyButton);
  // ClickAtCentreOf gives the widget that received the click. Both buttons lie under later
  // controls, so equality shows that the click passed through these.
  EXPECT_EQ(ClickAtCentreOf(apply), apply);
  EXPECT_EQ(dialog.applied, 1);
  EXPECT_EQ(dialog.linesList.Lines(), (std::vector<std::string>{"Gr\xC3\xBCn"}));
  EXPECT_FALSE(Ended());

  auto* done = Get<QPushButton>(kOkId);
  EXPECT_EQ(ClickAtCentreOf(done), done);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Result(), kOkId);
}

TEST_F(DialogTest, AHandlerForOkTakesThePlaceOfEndingTheDialog) {
  int handled = 0;
  struct Confirming : SampleDialog {
    // The handler is registered after SampleDialog's constructor has run and keeps a reference to
    // the counter, which therefore has to outlive the dialog.
    explicit Confirming(int& count) {
      OnClicked(kOkId, [&count] { ++count; });
    }
  } confirming(handled);
  confirming.Create();
  confirming.SendCommand(kOkId);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(confirming.Window()->result(), 0);
  confirming.SendCommand(kCancelId);  // still the standard effect
  EXPECT_EQ(confirming.Window()->result(), kCancelId);
}

TEST_F(DialogTest, AnEditOrListBoxIsNamedByTheLabelBeforeIt) {
  // The name is taken from the control directly before in the template, if that is a label, and
  // loses its colon. The unbound edit box follows a list box and stays unnamed.
  const std::pair<int, const char*> cases[] = {
      {kNameEdit, "Name"},  // "Name:" stands before it
      {kLinesList, ""},     // a push button stands before it
      {kUnboundEdit, ""},
  };
  for (const auto& [id, name] : cases) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog.Control(id));
    ASSERT_NE(accessible, nullptr) << id;
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name) << id;
  }
}

TEST_F(DialogTest, EnterInAnEditOrListBoxPressesTheDefaultButton) {
  for (int id : {kNameEdit, kLinesList}) {
    dialog.Window()->show();
    dialog.Control(id)->setFocus();
    QTest::keyClick(dialog.Control(id), Qt::Key_Return);
    EXPECT_TRUE(Ended()) << "control " << id;
    EXPECT_EQ(Result(), kOkId);
  }
  // Apply stands right next to the edit box but is not the default button, so Enter leaves it
  // alone.
  EXPECT_EQ(dialog.applied, 0);
}

TEST_F(DialogTest, EscAndTheCloseBoxCancel) {
  QTest::keyClick(Get<QLineEdit>(kNameEdit), Qt::Key_Escape);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Result(), kCancelId);

  dialog.Window()->show();
  // Esc left kCancelId behind; clearing it makes the check below prove what closing the window
  // sets.
  dialog.Window()->setResult(0);
  dialog.Window()->close();
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Result(), kCancelId);
}

TEST_F(DialogTest, RunModalReturnsWhatEndDialogWasGiven) {
  SampleDialog modal;
  // Set up before RunModal, which does not return until the dialog has ended; the watcher ends it
  // from within.
  ModalWatcher watcher([&modal](QWidget*) { modal.EndDialog(42); });
  EXPECT_EQ(modal.RunModal(), 42);
  EXPECT_TRUE(watcher.Seen());
  EXPECT_EQ(watcher.Title(), "Sample");
}

TEST_F(DialogTest, BindingAControlOfAnotherKindIsRefused) {
  struct Misbound : Dialog {
    Misbound() : Dialog(SampleTemplate()) {}
    // An edit control is bound to a push button. The mismatch shows in Create, before the member
    // is ever used.
    void BindControls() override { BindControl(kApplyButton, edit); }
    EditControl edit;
  } misbound;
  EXPECT_THROW(misbound.Create(), std::logic_error);
}

TEST_F(DialogTest, TheSystemMenuKeysOpenItAtTheTopLeftWithTheAddedEntryAboveAbout) {
  const QKeyCombination keys[] = {Qt::ALT | Qt::Key_Space, Qt::SHIFT | Qt::Key_F10,
                                  QKeyCombination(Qt::Key_Menu)};
  for (const QKeyCombination key : keys) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    QTest::keyClick(Get<QLineEdit>(kNameEdit), key.key(), key.keyboardModifiers());
    QMenu* menu = VisibleMenuOf(dialog.Window());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->pos(), dialog.Window()->frameGeometry().topLeft());
    EXPECT_EQ(MenuEntryTexts(menu),
              (std::vector<std::string>{"&Close", "-", "&Hello", "-", "&About Sample..."}));
    // Index 2 is "&Hello", after "&Close" and a separator. Triggering an action by code does not
    // close the menu, so it is closed by hand before the next key opens another.
    menu->actions()[2]->trigger();
    menu->close();
  }
  EXPECT_EQ(dialog.hellos, 3);
  EXPECT_EQ(dialog.helloCommand, 32u);
  EXPECT_EQ(dialog.systemCommands, (std::vector<unsigned>{32u, 32u, 32u}));
  EXPECT_FALSE(Ended());
}

std::vector<QMenu*> OpenMenus(const QDialog* window) {
  std::vector<QMenu*> open;
  for (QMenu* menu : window->findChildren<QMenu*>()) {
    if (menu->isVisible()) open.push_back(menu);
  }
  return open;
}

// Where the platform turns the Menu key into a context menu request for the focused control, as X11
// does, the request comes first and then the key itself.
TEST_F(DialogTest, TheMenuKeyAsAContextMenuRequestOpensTheSystemMenuOnce) {
  for (int id : {kNameEdit, kLinesList, kApplyButton}) {
    SCOPED_TRACE(id);
    QWidget* control = dialog.Control(id);
    control->setFocus(Qt::OtherFocusReason);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, control->rect().center(),
                              control->mapToGlobal(control->rect().center()));
    // Two events for one key press: sendEvent handles the request at once, and the key that
    // follows must not open a second menu.
    QApplication::sendEvent(control, &request);
    QTest::keyClick(control, Qt::Key_Menu);
    const std::vector<QMenu*> open = OpenMenus(dialog.Window());
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->actions().front()->text(), QStringLiteral("&Close"));
    EXPECT_EQ(open[0]->pos(), dialog.Window()->frameGeometry().topLeft());
    open[0]->close();
  }
}

TEST_F(DialogTest, ARightClickInAnEditBoxKeepsTheEditBoxsOwnMenu) {
  auto* edit = Get<QLineEdit>(kNameEdit);
  ClickAtCentreOf(edit, Qt::RightButton);
  const std::vector<QMenu*> open = OpenMenus(dialog.Window());
  ASSERT_EQ(open.size(), 1u);
  // The system menu begins with "&Close"; another first entry shows that this is the edit box's
  // menu.
  EXPECT_NE(open[0]->actions().front()->text(), QStringLiteral("&Close"));
  open[0]->close();
}

TEST_F(DialogTest, AnAddedEntrysHandlerAnswersItsCommandWhateverTheLowBits) {
  // 32 | 7 is 39, which differs from the entry's command in the low bits alone and still has to
  // reach its handler.
  dialog.SendSystemCommand(dialog.helloCommand | 0x7);
  EXPECT_EQ(dialog.hellos, 1);
  dialog.SendSystemCommand(0x10);  // About: the dialog's own to answer, not the entry's
  dialog.SendSystemCommand(0x40);  // no such entry
  EXPECT_EQ(dialog.hellos, 1);
  EXPECT_FALSE(Ended());
}

TEST_F(DialogTest, ARightClickOnALabelOpensTheSystemMenuThere) {
  auto* label = dialog.Window()->findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  // The label lets the click through to the dialog's background.
  EXPECT_NE(ClickAtCentreOf(label, Qt::RightButton), label);
  QMenu* menu = VisibleMenuOf(dialog.Window());
  ASSERT_NE(menu, nullptr);
  // A click opens the menu at the pointer, where the keys open it at the window's corner.
  EXPECT_EQ(menu->pos(), label->mapToGlobal(label->rect().center()));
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
  // Copies of an icon share its cache key, so equal keys mean the same icon. The small one serves
  // until a big one is set, and is kept beside it afterwards.
  EXPECT_EQ(dialog.Window()->windowIcon().cacheKey(), small.cacheKey());
  dialog.SetIcon(big, true);
  EXPECT_EQ(dialog.Window()->windowIcon().cacheKey(), big.cacheKey());
  EXPECT_EQ(dialog.GetIcon(false).cacheKey(), small.cacheKey());
  EXPECT_EQ(dialog.GetIcon(true).cacheKey(), big.cacheKey());
}

TEST_F(DialogTest, MessageBoxesGoThroughThePresenterOwnedByTheDialog) {
  ScriptedMessages messages;
  // One answer for two boxes: the first takes No, and the second, with none left, gives Ok.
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
