// Every push button of every window answers a real click: the press and release go to the top-level
// window at the button's centre and Qt finds the widget under that point, as it does for a mouse.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

#include "ui/about_dlg.h"
#include "ui/answer_dlg.h"
#include "ui/check_data_file_dlg.h"
#include "ui/dialog_templates.h"
#include "ui/next_generation_dlg.h"
#include "ui/notebook_dlg.h"
#include "ui/tolvane_dlg_fixture.h"
#include "ui/tolvane_resources.h"
#include "ui/toolkit/dialog.h"
#include "ui/toolkit/message_box.h"

namespace tolvane::testing {
namespace {

// The Answer dialog of a practice problem with three items, every button it can have.
const toolkit::DialogTemplate& PracticeAnswerTemplate() {
  static const toolkit::DialogTemplate answer = AnswerTemplate(
      {"parent 1: Seed shape", "dominant: Seed shape", "linkage: Seed shape + Seed color"}, true);
  return answer;
}

using MouseClicksTest = TolvaneDlgTest;

bool IsPushButton(const toolkit::ControlTemplate& control) {
  return control.kind == toolkit::ControlKind::PushButton ||
         control.kind == toolkit::ControlKind::DefaultPushButton;
}

// A window of one of the program's templates whose push buttons only note that they were clicked.
class ClickRecorder : public toolkit::Dialog {
 public:
  explicit ClickRecorder(const toolkit::DialogTemplate& dialogTemplate) : Dialog(dialogTemplate) {
    for (const toolkit::ControlTemplate& control : dialogTemplate.controls) {
      if (IsPushButton(control)) {
        OnClicked(control.id, [this, id = control.id] { clicked.push_back(id); });
      }
    }
  }

  std::vector<int> clicked;
};

// Whatever the stacking order of a template puts over a button, a click anywhere on the button (its
// centre, and just inside each corner) reaches it.
TEST(TemplateClicksTest, EveryPushButtonOfEveryTemplateTakesTheClickAnywhereOnIt) {
  RegisterTolvaneResources();
  // Every template of the program: a new dialog's joins them here.
  for (const toolkit::DialogTemplate* shown :
       {&MainDialogTemplate(), &AboutBoxTemplate(), &NextGenerationTemplate(), &CheckDataFileTemplate(),
        &NotebookTemplate(), &PracticeAnswerTemplate()}) {
    SCOPED_TRACE(shown->title);
    ClickRecorder dialog(*shown);
    dialog.Create();
    dialog.Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.Window()));
    std::vector<int> expected;
    for (const toolkit::ControlTemplate& control : shown->controls) {
      if (!IsPushButton(control)) {
        continue;
      }
      QWidget* button = dialog.Control(control.id);
      ASSERT_NE(qobject_cast<QPushButton*>(button), nullptr) << control.text;
      const QRect inside = button->rect().adjusted(2, 2, -2, -2);
      for (const QPoint at : {inside.center(), inside.topLeft(), inside.topRight(), inside.bottomLeft(),
                              inside.bottomRight()}) {
        EXPECT_EQ(ClickAt(dialog.Window(), button->mapTo(dialog.Window(), at)), button)
            << control.text << " at " << at.x() << "," << at.y();
        expected.push_back(control.id);
      }
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(dialog.clicked, expected);
  }
}

TEST_F(MouseClicksTest, EveryButtonOfTheMainDialogTakesTheClickAtItsCentre) {
  Type(kDataFileEdit, kGardenPea);  // Initialize Simulation then loads rather than ending the program
  for (int id :
       {kInitializeSimulationButton, kRunExperimentButton, kSaveResultsButton, kEndSimulationButton}) {
    QPushButton* button = Button(id);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    EXPECT_EQ(ClickAtCentreOf(button), button) << "button " << id;
    EXPECT_EQ(clicked.count(), 1) << "button " << id;
  }
  EXPECT_EQ(Text(kScientificNameEdit), "Pisum sativum");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Invalid Offspring Count", "Invalid File Name"}));
  EXPECT_TRUE(Ended());
  EXPECT_EQ(dialog.Window()->result(), toolkit::kOkId);
}

TEST_F(MouseClicksTest, TheAboutBoxsOkTakesTheClickAtItsCentre) {
  CAboutDlg about;
  QWidget* hit = nullptr;
  ModalWatcher watcher([&hit, &about](QWidget*) {
    auto* ok = qobject_cast<QPushButton*>(about.Control(toolkit::kOkId));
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
