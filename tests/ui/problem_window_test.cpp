// A problem file in the window, driven as a student drives it: opened, bred, crossed with the tester
// through Next Generation, answered through Answer... in the system menu, with the practice check; no
// list of the window shows a genotype, and the answer file's notebook replays against the key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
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
#include "ui/chart_painter.h"
#include "ui/notebook_dlg.h"
#include "ui/statistics_dlg.h"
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

TEST_F(ProblemWindowTest, SaveResultsWritesPhenotypeCountsAndCheckDataFileSaysWhyItIsNotAvailable) {
  Load(problemFile_);
  Run("40");
  const std::filesystem::path report = folder_.path() / "report.txt";
  Type(kOutputFileEdit, report.string());
  Press(kSaveResultsButton);
  EXPECT_TRUE(Captions().empty()) << ::testing::PrintToString(Captions());
  const std::string written = TempFolder::Read(report.string());
  for (const std::string& line : ListLines(kResultsList))
    EXPECT_NE(written.find(line + "\n"), std::string::npos) << line << "\n" << written;
  for (const char* word : {"Qq", "qq", "Zz", "zz", "QQ", "ZZ", "omozygous", "eterozygous", "crossover"})
    EXPECT_EQ(written.find(word), std::string::npos) << word;
  QApplication::setActiveWindow(dialog.Window());
  Edit(kDataFileEdit)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier);
  QMenu* menu = VisibleMenuOf(dialog.Window());
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_D);
  QTest::qWait(20);
  ASSERT_EQ(Captions(), (std::vector<std::string>{"Problem File"}));
  EXPECT_EQ(messages.shown[0].text,
            "Check Data File is not available for a problem file: it would show what the problem hides.");
}

// The Statistics window on a problem: a table per gene and the joint phenotypes, each of observed counts
// with nothing expected, until the student's own ratio, tested with a click on Test.
TEST_F(ProblemWindowTest, TheStatisticsWindowShowsPhenotypeTablesOnlyAndTestsTheStudentsRatio) {
  Load(problemFile_);
  Run("200");
  QApplication::setActiveWindow(dialog.Window());
  Edit(kDataFileEdit)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier);
  QMenu* menu = VisibleMenuOf(dialog.Window());
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_S);
  auto* statistics = dialog.Window()->findChild<CStatisticsDlg*>();
  ASSERT_NE(statistics, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(statistics));
  auto* choice = statistics->findChild<QComboBox*>();
  auto* table = statistics->findChild<QTableWidget*>();
  ASSERT_EQ(choice->count(), 3);  // two genes and the joint phenotypes
  std::vector<std::string> joint;
  for (int index = 0; index < choice->count(); ++index) {
    choice->setCurrentIndex(index);
    for (int row = 0; row < table->rowCount(); ++row) {
      const std::string name = table->item(row, 1)->text().toStdString();
      EXPECT_EQ(table->item(row, 3)->text(), "-") << name;
      for (const char* word : {"omozygous", "eterozygous", "rossover", "Qq", "Zz", "(Q", "(Z"})
        EXPECT_EQ(name.find(word), std::string::npos) << name;
      if (index == 2) joint.push_back(table->item(row, 2)->text().toStdString() + " " + name);
    }
  }
  // The joint table counts what the results list, in their order.
  std::vector<std::string> results = ListLines(kResultsList);
  results.erase(results.begin());
  EXPECT_EQ(joint, results);

  // Nothing is expected: the chart shows a bar of each observed count alone, and its legend names
  // nothing else; the window draws no expected colour.
  ChartWidget* chart = nullptr;  // not a Q_OBJECT of its own: found by its name
  for (QWidget* part : statistics->findChildren<QWidget*>()) {
    if (part->accessibleName() == "Bar chart of observed and expected counts")
      chart = static_cast<ChartWidget*>(part);
  }
  ASSERT_NE(chart, nullptr);
  const ChartScene scene = chart->Scene();
  std::size_t bars = 0;
  std::size_t legends = 0;
  for (const ChartRect& rect : scene.rects) {
    EXPECT_EQ(rect.series, ChartSeries::kObserved);
    (rect.legend ? legends : bars) += 1;
  }
  EXPECT_EQ(bars, joint.size());
  EXPECT_EQ(legends, 1U);
  for (const ChartText& text : scene.texts)
    EXPECT_EQ(text.text.find("xpected"), std::string::npos) << text.text;
  EXPECT_EQ(chart->accessibleDescription().indexOf("expected"), -1)
      << chart->accessibleDescription().toStdString();
  const QImage drawn = chart->grab().toImage();
  const QRgb orange = qRgb(kExpectedColour.red, kExpectedColour.green, kExpectedColour.blue) & 0xFFFFFF;
  int orangePixels = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) orangePixels += (drawn.pixel(x, y) & 0xFFFFFF) == orange ? 1 : 0;
  }
  EXPECT_EQ(orangePixels, 0);

  // Parent 2 recessive at both genes: a test cross of four phenotypes, tested 1:1:1:1.
  QPushButton* test = nullptr;
  for (QPushButton* button : statistics->findChildren<QPushButton*>())
    if (button->text() == "&Test") test = button;
  ASSERT_NE(test, nullptr);
  QLineEdit* hypothesis = nullptr;
  for (QLineEdit* edit : statistics->findChildren<QLineEdit*>())
    if (edit->accessibleName() == "Hypothesis") hypothesis = edit;
  ASSERT_NE(hypothesis, nullptr);
  hypothesis->setFocus();
  QTest::keyClicks(hypothesis, "1:1:1:1");
  EXPECT_EQ(ClickAtCentreOf(test), test);
  std::string verdicts;
  for (QLabel* label : statistics->findChildren<QLabel*>()) verdicts += label->text().toStdString() + "\n";
  EXPECT_NE(verdicts.find("The joint phenotypes, 1:1:1:1: chi-square"), std::string::npos) << verdicts;
  hypothesis->selectAll();
  QTest::keyClicks(hypothesis, "1=1:2:1");
  EXPECT_EQ(ClickAtCentreOf(test), test);
  verdicts.clear();
  for (QLabel* label : statistics->findChildren<QLabel*>()) verdicts += label->text().toStdString() + "\n";
  EXPECT_NE(verdicts.find("has 3 parts"), std::string::npos) << verdicts;
}

// The Notebook, from the system menu and from the Answer dialog: a row for every cross in the order bred,
// the latest one's counts below; Copy All gives the whole notebook as text.
TEST_F(ProblemWindowTest, TheNotebookListsEveryCrossWithItsCountsFromTheMenuAndFromAnswer) {
  Load(problemFile_);
  Run("200");
  Run("120");
  const std::vector<NotebookCross>& kept = ProblemSession::Instance().Notebook();
  ASSERT_EQ(kept.size(), 2U);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> counts;
  EXPECT_TRUE(ThroughSystemMenu(Qt::Key_B, [&](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "Notebook");
    auto* crosses = modal->findChild<QTreeWidget*>();
    for (int row = 0; row < crosses->topLevelItemCount(); ++row) {
      std::vector<std::string>& cells = rows.emplace_back();
      for (int column = 0; column < crosses->columnCount(); ++column)
        cells.push_back(crosses->topLevelItem(row)->text(column).toStdString());
    }
    auto* list = modal->findChild<QListWidget*>();
    for (int row = 0; row < list->count(); ++row) counts.push_back(list->item(row)->text().toStdString());
    EXPECT_EQ(ClickAtCentreOf(ButtonWithText(modal, "Copy All")), ButtonWithText(modal, "Copy All"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  }));
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"1", "parent 1", "parent 2", "200", std::to_string(kept[0].seed)}));
  EXPECT_EQ(rows[1],
            (std::vector<std::string>{"2", "parent 1", "parent 2", "120", std::to_string(kept[1].seed)}));
  // The latest cross is the current one: its counts are the results list's.
  std::vector<std::string> results = ListLines(kResultsList);
  results.erase(results.begin());
  EXPECT_EQ(counts, results);
  std::string expected;
  for (std::size_t c = 0; c < kept.size(); ++c) {
    expected += "Cross " + std::to_string(c + 1) + ": parent 1 x parent 2, " +
                std::to_string(kept[c].offspring) + " offspring, seed " + std::to_string(kept[c].seed) + "\n";
    for (const PhenotypeCount& count : kept[c].counts)
      expected += "    " + std::to_string(count.count) + " " + count.phenotype + "\n";
  }
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);

  // The Answer dialog's Notebook... opens it over the dialog, which stays open beneath it.
  bool notebookSeen = false;
  EXPECT_TRUE(ThroughSystemMenu(Qt::Key_W, [&](QWidget* answer) {
    ModalWatcher notebook(
        [&](QWidget* modal) {
          notebookSeen = modal->windowTitle() == "Notebook";
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Close, the default button
        },
        answer);
    QPushButton* open = ButtonWithText(answer, "Notebook...");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(ClickAtCentreOf(open), open);
    EXPECT_TRUE(answer->isVisible());
  }));
  EXPECT_TRUE(notebookSeen);
}

// An answer file named as the problem file is refused with the reason, and the problem file (the
// problem and its notebook) stays as it was.
TEST_F(ProblemWindowTest, AnAnswerFileNeverReplacesTheProblemFile) {
  Load(problemFile_);
  Run("50");
  const std::string before = TempFolder::Read(problemFile_);
  messages.Answer(toolkit::MessageAnswer::Yes);  // "already exists": replace it
  EXPECT_TRUE(ThroughSystemMenu(Qt::Key_W, [&](QWidget* modal) {
    QLineEdit* fileEdit = modal->findChildren<QLineEdit*>().back();
    fileEdit->setFocus();
    TypeInFocus(problemFile_);
    QTest::keyClick(fileEdit, Qt::Key_Return);
  }));
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().caption, "Save Failure");
  EXPECT_EQ(messages.shown.back().text,
            "Failed to write the answer file.\nIt is the data file, which is never replaced.");
  EXPECT_EQ(TempFolder::Read(problemFile_), before);
}

}  // namespace
}  // namespace tolvane::testing
