// The main dialog, created and shown as the program shows it, with scripted message boxes and an engine
// that holds no earlier load.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "experiment/simulation.h"
#include "ui/dialog_templates.h"
#include "ui/tolvane_dlg.h"
#include "ui/tolvane_resources.h"
#include "ui/ui_test_support.h"

namespace tolvane::testing {

inline const std::string kGardenPea = TOLVANE_EXAMPLES_DIR "/garden_pea.txt";

inline std::string Fixture(const char* name) { return std::string(TOLVANE_FIXTURES_DIR "/") + name; }

class TolvaneDlgTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterTolvaneResources(); }

  void SetUp() override {
    ForgetEarlierLoads();
    dialog.Create();
    dialog.Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.Window()));
    QApplication::setActiveWindow(dialog.Window());
  }

  // The engine lives as long as the process; each test starts as the program does, with nothing loaded.
  static void ForgetEarlierLoads() {
    Simulation& simulation = Simulation::Instance();
    simulation.parent1.reset();
    simulation.parent2.reset();
    simulation.offspring.clear();
    simulation.geneTable.clear();
  }

  QLineEdit* Edit(int id) { return ControlAs<QLineEdit>(id); }
  QListWidget* List(int id) { return ControlAs<QListWidget>(id); }
  QPushButton* Button(int id) { return ControlAs<QPushButton>(id); }

  void Type(int id, const std::string& text) {
    QLineEdit* edit = Edit(id);
    edit->clear();
    QTest::keyClicks(edit, QString::fromStdString(text));
  }
  // A click at the button's centre, where Qt finds the widget as it does for a mouse.
  void Press(int id) { EXPECT_EQ(ClickAtCentreOf(Button(id)), Button(id)) << "button " << id; }
  void Load(const std::string& dataFile) {
    Type(kDataFileEdit, dataFile);
    Press(kInitializeSimulationButton);
  }
  void Run(const std::string& count) {
    Type(kOffspringCountEdit, count);
    Press(kRunExperimentButton);
  }

  std::string Text(int id) { return Edit(id)->text().toStdString(); }
  std::vector<std::string> ListLines(int id) {
    std::vector<std::string> lines;
    for (int row = 0; row < List(id)->count(); ++row) {
      lines.push_back(List(id)->item(row)->text().toStdString());
    }
    return lines;
  }

  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const toolkit::Message& message : messages.shown) {
      captions.push_back(message.caption);
    }
    return captions;
  }

  bool Ended() const { return !dialog.Window()->isVisible(); }

  ScriptedMessages messages;
  CTolvaneDlg dialog;

 private:
  template <class Widget>
  Widget* ControlAs(int id) {
    auto* widget = qobject_cast<Widget*>(dialog.Control(id));
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
  }
};

}  // namespace tolvane::testing
