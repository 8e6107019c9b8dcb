// A problem file in the window, driven as a student drives it: opened, bred, crossed with the tester
// through Next Generation, answered through Answer... in the system menu, with the practice check; no
// list of the window shows a genotype, and the answer file's notebook replays against the key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "authoring/problem_template.h"
#include "data/data_file_reader.h"
#include "experiment/grading.h"
#include "experiment/problem_session.h"
#include "support/temp_file.h"
#include "ui/answer_dlg.h"
#include "ui/tolvane_dlg_fixture.h"

namespace tolvane::testing {
namespace {

class ProblemWindowTest : public TolvaneDlgTest {
 protected:
  // A practice problem drawn from the test cross template (parent 1 heterozygous at both genes, parent 2
  // recessive at both), written where the window can open it.
  void SetUp() override {
    TolvaneDlgTest::SetUp();
    std::string bytes = TempFolder::Read(Fixture("problems_test_cross_template.txt"));
    bytes.insert(bytes.find("</PROBLEM>"), "<PROBLEM_PRACTICE>\nyes\n");
    const TemplateRead read = ReadProblemTemplate(bytes);
    ASSERT_TRUE(read.problemTemplate) << read.reason;
    key_.fileName = "student.txt";
    key_.problem = DrawClass(*read.problemTemplate, {"Student"}, 4).front();
    ProblemFile file{key_.problem, key_.problem.modelText};
    problemFile_ = folder_.Write("student.txt", ProblemFileText(file));
  }

  // Ends the problem, so that nothing after this test finds one loaded.
  void TearDown() override {
    DataFileReader reader;
    reader.ReadOrganismInfo("no problem", std::string());
    ProblemSession::Instance().TakeFrom(reader);
  }

  // Opens the system menu with Alt+Space and chooses the entry of `accessKey`; `inDialog` drives the
  // dialog that opens (Cancel after it, if it is still open).
  bool ThroughSystemMenu(Qt::Key accessKey, const std::function<void(QWidget*)>& inDialog) {
    QApplication::setActiveWindow(dialog.Window());
    Edit(kDataFileEdit)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier);
    QMenu* menu = VisibleMenuOf(dialog.Window());
    EXPECT_NE(menu, nullptr);
    if (menu == nullptr) return false;
    ModalWatcher watcher([&](QWidget* modal) {
      inDialog(modal);
      if (modal->isVisible()) ButtonWithText(modal, "Cancel")->click();
    });
    QTest::keyClick(menu, accessKey);
    QTest::qWait(50);
    return watcher.Seen();
  }

  // Every line of the main dialog's lists.
  std::string AllListed() {
    std::string text;
    for (const int id : {kGeneList, kParent1List, kParent2List, kResultsList}) {
      for (const std::string& line : ListLines(id)) text += line + "\n";
    }
    return text;
  }

  const TempFolder folder_;
  KeyEntry key_;
  std::string problemFile_;
};

void TypeInFocus(const std::string& text) {
  QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(text));
}

TEST_F(ProblemWindowTest, AStudentOpensBreedsCrossesWithTheTesterAndAnswers) {
  Load(problemFile_);
  EXPECT_EQ(Text(kChromosomeCountEdit), "?");
  for (const std::string& line : ListLines(kParent1List)) EXPECT_EQ(line.rfind("Seed ", 0), 0U) << line;
  EXPECT_EQ(ListLines(kParent2List).size(), 2U);
  Run("200");
  ASSERT_FALSE(ListLines(kResultsList).empty());
  EXPECT_EQ(ListLines(kResultsList)[0], "Offspring: 200");

  // Next Generation: offspring 1 and the tester are chosen at the start; a name, then Enter.
  const std::string next = (folder_.path() / "testcross.txt").string();
  std::vector<std::string> secondList;
  EXPECT_TRUE(ThroughSystemMenu(Qt::Key_N, [&](QWidget* modal) {
    for (QListWidget* list : modal->findChildren<QListWidget*>()) {
      for (int row = 0; row < list->count(); ++row)
        secondList.push_back(list->item(row)->text().toStdString());
    }
    QLineEdit* name = modal->findChildren<QLineEdit*>().front();
    name->setFocus();
    QTest::keyClicks(name, QString::fromStdString(next));
    QTest::keyClick(name, Qt::Key_Return);
  }));
  EXPECT_TRUE(std::any_of(secondList.begin(), secondList.end(), [](const std::string& line) {
    return line.rfind("Tester (", 0) == 0;
  })) << ::testing::PrintToString(secondList);
  EXPECT_EQ(Text(kDataFileEdit), next);
  EXPECT_TRUE(IsProblemFile(TempFolder::Read(next)));
  Run("300");
  const std::string listed = AllListed();
  for (const char* word : {"Qq", "qq", "Zz", "zz", "QQ", "ZZ", "Homozygous", "Heterozygous", "(Q)", "(z)"})
    EXPECT_EQ(listed.find(word), std::string::npos) << word;

  // Answer...: the first item right, naming cross 1; a practice problem says so before it writes.
  const std::optional<ProblemModel> model = LoadProblemModel(key_.problem.modelText);
  const std::vector<ProblemItem> items = ProblemItems(key_.problem, *model);
  const std::string answers = (folder_.path() / "answers.txt").string();
  EXPECT_TRUE(ThroughSystemMenu(Qt::Key_W, [&](QWidget* modal) {
    const QList<QLineEdit*> edits = modal->findChildren<QLineEdit*>();
    edits[0]->setFocus();
    TypeInFocus(items[0].truth);
    QTest::keyClick(edits[0], Qt::Key_Tab);
    TypeInFocus("1");
    QLineEdit* fileEdit = edits.back();
    fileEdit->setFocus();
    TypeInFocus(answers);
    QTest::keyClick(fileEdit, Qt::Key_Return);
  }));
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().caption, "Practice Check");
  EXPECT_NE(messages.shown.back().text.find(items[0].name + ": right"), std::string::npos)
      << messages.shown.back().text;
  std::string reason;
  const std::optional<AnswerFile> handedIn = ReadAnswerFile(TempFolder::Read(answers), reason);
  ASSERT_TRUE(handedIn) << reason;
  EXPECT_EQ(handedIn->notebook.size(), 2U);
  const std::vector<GradeRow> rows = GradeStudent(key_, &*handedIn);
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(rows[0].correct);
  EXPECT_TRUE(rows[0].justified);
  EXPECT_TRUE(rows[0].notebookReplays);
}

TEST_F(ProblemWindowTest, WhatWouldShowGenotypeClassesSaysWhyItIsNotAvailable) {
  Load(problemFile_);
  Run("10");
  Type(kOutputFileEdit, (folder_.path() / "report.txt").string());
  Press(kSaveResultsButton);
  ASSERT_EQ(Captions(), (std::vector<std::string>{"Problem File"}));
  EXPECT_EQ(messages.shown[0].text,
            "Save Results is not available for a problem file: it would show what the problem hides.");
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "report.txt"));
}

}  // namespace
}  // namespace tolvane::testing
