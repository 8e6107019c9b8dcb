// The Statistics window as a user meets it: opened from the system menu with real clicks, live for the
// latest run, its tables and chart the engine's statistics, a typed hypothesis tested, and the table and
// chart saved by the report writer's rules.
#include "ui/statistics_dlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <charconv>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "base/report_file.h"
#include "data/data_file_reader.h"
#include "experiment/experiment_statistics.h"
#include "experiment/front_end_texts.h"
#include "experiment/statistics_table.h"
#include "support/temp_file.h"
#include "ui/chart_painter.h"
#include "ui/dialog_templates.h"
#include "ui/tolvane_dlg_fixture.h"
#include "ui/toolkit/dialog_units.h"

namespace tolvane::testing {
namespace {

std::string Str(const QString& text) { return text.toStdString(); }

// The parts of the window a user meets, found as a screen reader finds them: by their names (a button
// by its text).
template <typename Part>
Part* Named(const QWidget& window, const char* name) {
  for (Part* part : window.findChildren<Part*>()) {
    const auto* button = qobject_cast<const QAbstractButton*>(part);
    if (part->accessibleName() == QString::fromUtf8(name) ||
        (button != nullptr && button->text() == QString::fromUtf8(name)))
      return part;
  }
  ADD_FAILURE() << "no part named " << name;
  return nullptr;
}

QLabel* Summary(const QWidget& window) { return Named<QLabel>(window, "Summary"); }
QComboBox* TableChoice(const QWidget& window) { return Named<QComboBox>(window, "Show"); }
QLineEdit* JointEdit(const QWidget& window) { return Named<QLineEdit>(window, "Genes in the joint table"); }
QTableWidget* Table(const QWidget& window) {
  return Named<QTableWidget>(window, "Observed and expected counts");
}
QLineEdit* HypothesisEdit(const QWidget& window) { return Named<QLineEdit>(window, "Hypothesis"); }
QLineEdit* AlphaEdit(const QWidget& window) { return Named<QLineEdit>(window, "Significance level"); }
QPushButton* TestButton(const QWidget& window) { return Named<QPushButton>(window, "&Test"); }
QLabel* HypothesisVerdict(const QWidget& window) { return Named<QLabel>(window, "Hypothesis verdict"); }
QLineEdit* FileNameEdit(const QWidget& window) { return Named<QLineEdit>(window, "File name"); }
QPushButton* ExportCsvButton(const QWidget& window) { return Named<QPushButton>(window, "Export &CSV"); }
QPushButton* SaveChartButton(const QWidget& window) { return Named<QPushButton>(window, "Sa&ve Chart"); }
QPushButton* CloseButton(const QWidget& window) { return Named<QPushButton>(window, "Close"); }
QLabel* FitSentences(const QWidget& window) { return Named<QLabel>(window, "Tests"); }
ChartWidget* ChartView(const QWidget& window) {
  return Named<ChartWidget>(window, "Bar chart of observed and expected counts");
}
QCheckBox* ShowEmpty(const QWidget& window) { return Named<QCheckBox>(window, "Show empty classes"); }

// A screen of offscreen_screens.json by its name.
QScreen* ScreenNamed(const char* name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == QString::fromUtf8(name)) return screen;
  }
  return QGuiApplication::primaryScreen();
}

class StatisticsDlgTest : public TolvaneDlgTest {
 protected:
  // With the main dialog at `mainLeft` on screen `screen` (the desk: 1920 pixels wide), the Statistics window
  // opens on the screen, beside the main dialog where the screen holds both (the main dialog moved once, on
  // the screen, where neither side has room as it stands), and never over Run Experiment, the offspring count
  // or Initialize Simulation.
  void ExpectPlacedWithTheButtonsInReach(int mainLeft, bool beside, const char* screen = "desk") {
    const QRect desk = ScreenNamed(screen)->availableGeometry();
    dialog.Window()->move(desk.left() + mainLeft, desk.top());
    QTest::qWait(20);
    CStatisticsDlg* statistics = OpenStatistics();
    ASSERT_NE(statistics, nullptr);
    const QRect shown = statistics->frameGeometry();
    EXPECT_TRUE(desk.contains(shown)) << "off the screen";
    EXPECT_TRUE(desk.contains(dialog.Window()->frameGeometry())) << "the main dialog off the screen";
    EXPECT_EQ(!shown.intersects(dialog.Window()->frameGeometry()), beside);
    for (int id : {kRunExperimentButton, kOffspringCountEdit, kInitializeSimulationButton}) {
      QWidget* control = dialog.Control(id);
      EXPECT_FALSE(shown.contains(control->mapToGlobal(control->rect().center()))) << "control " << id;
    }
  }

  // A right click on the main dialog's background, then a click on the menu's Statistics entry.
  CStatisticsDlg* OpenStatistics() {
    const QPoint background(dialog.Client()->width() / 4, toolkit::VerticalPixels(226, dialog.Units()));
    EXPECT_EQ(dialog.Client()->childAt(background), nullptr);
    QTest::mouseClick(dialog.Window()->windowHandle(), Qt::RightButton, Qt::NoModifier, background);
    QMenu* menu = nullptr;
    for (QMenu* candidate : dialog.Window()->findChildren<QMenu*>()) {
      if (candidate->isVisible()) menu = candidate;
    }
    if (menu == nullptr) {
      ADD_FAILURE() << "no system menu";
      return nullptr;
    }
    QAction* entry = nullptr;
    for (QAction* action : menu->actions()) {
      if (action->text() == QStringLiteral("&Statistics...")) entry = action;
    }
    if (entry == nullptr) {
      ADD_FAILURE() << "no Statistics entry";
      return nullptr;
    }
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      menu->actionGeometry(entry).center());
    auto* statistics = dialog.Window()->findChild<CStatisticsDlg*>();
    if (statistics == nullptr || !QTest::qWaitForWindowExposed(statistics)) {
      ADD_FAILURE() << "the Statistics window did not show";
      return nullptr;
    }
    return statistics;
  }

  // Clicks at the centre of a control of the Statistics window, as a mouse does.
  static void Click(QWidget* control) { EXPECT_EQ(ClickAtCentreOf(control), control); }

  static void TypeInto(QLineEdit* edit, const std::string& text) {
    Click(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromStdString(text));
  }

  // The table's rows: class, observed, expected.
  static std::vector<std::vector<std::string>> Rows(const CStatisticsDlg& statistics) {
    std::vector<std::vector<std::string>> rows;
    const QTableWidget* table = Table(statistics);
    for (int row = 0; row < table->rowCount(); ++row) {
      rows.push_back({Str(table->item(row, 1)->text()), Str(table->item(row, 2)->text()),
                      Str(table->item(row, 3)->text())});
    }
    return rows;
  }

  static ExperimentStatistics Expected() {
    const Simulation& simulation = Simulation::Instance();
    return ComputeStatistics(simulation, DefaultJointPositions(simulation.geneTable.size()));
  }

  static std::vector<std::vector<std::string>> PositionRows(const PositionStatistics& position) {
    std::vector<std::vector<std::string>> rows;
    const auto genotypes = GenotypeClassNames(position);
    for (std::size_t k = 0; k < 3; ++k) {
      rows.push_back({genotypes[k], std::to_string(position.genotypeObserved[k]),
                      FormatFixed(position.genotypeExpected[k], 2)});
    }
    const auto phenotypes = PhenotypeClassNames(position);
    for (std::size_t k = 0; k < 2; ++k) {
      rows.push_back({phenotypes[k], std::to_string(position.phenotypeObserved[k]),
                      FormatFixed(position.phenotypeExpected[k], 2)});
    }
    return rows;
  }

  QTemporaryDir folder;
};

TEST_F(StatisticsDlgTest, OpensFromTheSystemMenuAndSaysWhatToDoFirst) {
  CStatisticsDlg* statistics = OpenStatistics();
  ASSERT_NE(statistics, nullptr);
  EXPECT_EQ(Str(statistics->windowTitle()), "Statistics");
  EXPECT_FALSE(statistics->isModal());
  EXPECT_NE(Str(Summary(*statistics)->text()).find("press Initialize Simulation"), std::string::npos);
  for (QWidget* part :
       std::initializer_list<QWidget*>{TableChoice(*statistics), TestButton(*statistics),
                                       ExportCsvButton(*statistics), SaveChartButton(*statistics)}) {
    EXPECT_FALSE(part->isEnabled()) << Str(part->accessibleName());
  }
  EXPECT_EQ(Table(*statistics)->rowCount(), 0);

  // The main dialog still answers while the window is open, which follows it.
  Load(kGardenPea);
  EXPECT_NE(Str(Summary(*statistics)->text()).find("No offspring yet"), std::string::npos);
  Run("40");
  EXPECT_EQ(Str(Summary(*statistics)->text())
                .rfind("The latest run: 40 offspring of Pisum sativum (Garden pea)", 0),
            0u);
  EXPECT_TRUE(ExportCsvButton(*statistics)->isEnabled());
  EXPECT_TRUE(messages.shown.empty());

  Click(CloseButton(*statistics));
  EXPECT_FALSE(statistics->isVisible());
  EXPECT_FALSE(Ended());
  EXPECT_EQ(OpenStatistics(), statistics);  // the same window again, brought up to date
}

TEST_F(StatisticsDlgTest, OpensBesideTheMainDialogWhereTheRightHasRoom) {
  ExpectPlacedWithTheButtonsInReach(0, true);
}

TEST_F(StatisticsDlgTest, OpensBesideTheMainDialogWhereTheLeftHasRoom) {
  ExpectPlacedWithTheButtonsInReach(1920 - dialog.Window()->frameGeometry().width(), true);
}

// A centred main dialog on a screen that holds both: it moves once, and the two stand side by side.
TEST_F(StatisticsDlgTest, WhereNeitherSideHasRoomTheMainDialogMovesOnceAndBothStandSideBySide) {
  ExpectPlacedWithTheButtonsInReach((1920 - dialog.Window()->frameGeometry().width()) / 2, true);
}

TEST_F(StatisticsDlgTest, TheSummaryNamesTheOrganismAsTheMainDialogDoes) {
  // A UTF-8 genus beside a Latin-1 species: each is shown in its own encoding.
  Load(Fixture("cli_long_utf8_names.txt"));
  Run("10");
  CStatisticsDlg* statistics = OpenStatistics();
  ASSERT_NE(statistics, nullptr);
  EXPECT_EQ(
      Str(Summary(*statistics)->text())
          .rfind("The latest run: 10 offspring of P\u00edsum sat\u00edvum (\u0413\u043e\u0440\u043e\u0445 "
                 "\u043f\u043e\u0441\u0435\u0432\u043d\u043e\u0439).",
                 0),
      0u)
      << Str(Summary(*statistics)->text());
}

TEST_F(StatisticsDlgTest, EachTableShowsTheLatestRunsCountsAndTheirTests) {
  Load(kGardenPea);
  Run("200");
  CStatisticsDlg* statistics = OpenStatistics();
  ASSERT_NE(statistics, nullptr);
  ExperimentStatistics expected = Expected();
  EXPECT_EQ(Rows(*statistics), PositionRows(expected.positions[0]));
  const QTableWidget* table = Table(*statistics);
  EXPECT_EQ(Str(table->item(0, 4)->text()), FormatFixed(expected.positions[0].genotypeFit.chiSquare, 3));
  EXPECT_EQ(Str(table->item(0, 5)->text()), "2");
  EXPECT_EQ(Str(table->item(3, 6)->text()), FormatFixed(expected.positions[0].phenotypeFit.pValue, 4));
  EXPECT_EQ(table->rowSpan(0, 4), 3);
  EXPECT_EQ(table->rowSpan(3, 7), 2);
  const std::string sentences = Str(FitSentences(*statistics)->text());
  EXPECT_NE(sentences.find(Verdict(expected.positions[0].phenotypeFit, kModelName, kDefaultAlpha)),
            std::string::npos);

  // A new run replaces the counts in view, and the table chosen stays.
  QComboBox* choice = TableChoice(*statistics);
  choice->setFocus();
  QTest::keyClick(choice, Qt::Key_Down);
  ASSERT_EQ(Str(choice->currentText()), "Gene 2: Seed color");
  Run("30");
  expected = Expected();
  EXPECT_EQ(Str(choice->currentText()), "Gene 2: Seed color");
  EXPECT_EQ(Rows(*statistics), PositionRows(expected.positions[1]));

  // Loading again empties the tables, as it empties the results list.
  Load(kGardenPea);
  EXPECT_EQ(Table(*statistics)->rowCount(), 0);
  EXPECT_FALSE(ExportCsvButton(*statistics)->isEnabled());
}

// At its narrowest (where it is placed beside a main dialog that fills the screen), and in a font twice
// as large as at 200%, the window shows every column of the table, and each class whole: wrapped at its
// spaces, no word wider than its column, its row as tall as its lines.
TEST_F(StatisticsDlgTest, AtItsNarrowestEveryClassShowsWholeWrappedAtItsSpaces) {
  Load(kGardenPea);
  Run("200");
  CStatisticsDlg* statistics = OpenStatistics();
  ASSERT_NE(statistics, nullptr);
  for (const int scale : {1, 2}) {
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * scale);
    statistics->setFont(font);
    statistics->Refresh();
    statistics->resize(statistics->minimumSizeHint().width(), statistics->height());
    QTest::qWait(20);
    const QTableWidget* table = Table(*statistics);
    int columns = 0;
    for (int column = 0; column < table->columnCount(); ++column) columns += table->columnWidth(column);
    EXPECT_LE(columns, table->viewport()->width()) << "scale " << scale;
    const QFontMetrics metrics = table->fontMetrics();
    for (int row = 0; row < table->rowCount(); ++row) {
      const QString name = table->item(row, 1)->text();
      const int width = table->columnWidth(1) - 6;  // the cell's margins
      for (const QString& word : name.split(' '))
        EXPECT_LE(metrics.horizontalAdvance(word), width) << Str(word) << " at scale " << scale;
      const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, name);
      EXPECT_GE(table->rowHeight(row), wrapped.height()) << Str(name) << " at scale " << scale;
    }
  }
}

TEST_F(StatisticsDlgTest, TheJointTableAndTheCrossoverLineAreReachedByKeyboard) {
  Load(kGardenPea);
  Run("300");
  CStatisticsDlg* statistics = OpenStatistics();
  ASSERT_NE(statistics, nullptr);
  const ExperimentStatistics expected = Expected();
  ASSERT_TRUE(expected.joint);
  // Alt+S reaches the chooser through its label; End chooses the last table, Up the one before.
  QTest::keyClick(statistics, Qt::Key_S, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), TableChoice(*statistics));
  QTest::keyClick(TableChoice(*statistics), Qt::Key_End);
  EXPECT_EQ(Rows(*statistics),
            (std::vector<std::vector<std::string>>{
                {"at least one crossover gene", std::to_string(expected.crossover.observed),
                 FormatFixed(expected.crossover.expected, 2)},
                {"no crossover gene", std::to_string(300 - expected.crossover.observed),
                 FormatFixed(300 - expected.crossover.expected, 2)}}));
  QTest::keyClick(TableChoice(*statistics), Qt::Key_Up);
  EXPECT_EQ(Str(TableChoice(*statistics)->currentText()), "Joint phenotypes");
  std::vector<std::vector<std::string>> joint;
  for (const JointClass& jointClass : expected.joint->classes) {
    std::string name;
    for (const std::string& part : jointClass.phenotype) name += (name.empty() ? "" : ", ") + part;
    joint.push_back({name, std::to_string(jointClass.observed), FormatFixed(jointClass.expected, 2)});
  }
  const auto rows = Rows(*statistics);
  EXPECT_EQ(rows, joint);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows.front()[0], "Smooth, Yellow, Purple");
  EXPECT_EQ(rows[1][0], "Smooth, Yellow, White");
  EXPECT_EQ(rows.back()[0], "Wrinkled, Green, White");
}

TEST_F(StatisticsDlgTest, ATypedHypothesisIsTestedAtTheTypedLevel) {
  Load(kGardenPea);
  Run("500");
  CStatisticsDlg* statistics = OpenStatistics();
  ASSERT_NE(statistics, nullptr);
  const ExperimentStatistics expected = Expected();
  std::string error;

  const struct {
    std::string typed;
    std::string alpha;
    std::string shown;  // what the verdict line begins with or holds
  } cases[] = {
      {"3=1:1", "0.05", "Gene 3 (Flower color), 1:1: chi-square "},
      {"1=1:2:1", "0.01", "Gene 1 (Seed shape), 1:2:1: chi-square "},
      {"27:9:9:3:9:3:3:1", "0.05", "The joint phenotypes, 27:9:9:3:9:3:3:1: chi-square "},
      {"9:3:3", "0.05",
       "The ratio \"9:3:3\" has 3 parts; the joint table of 3 gene positions has 8 classes."},
      {"4=3:1", "0.05", "The hypothesis \"4=3:1\" names gene position 4, but there are 3."},
      // Exponent forms read; parts of 0 rule a class out.
      {"3=1e2:1E2", "1e-3", "Gene 3 (Flower color), 1e2:1E2: chi-square "},
      {"1=0:0", "0.05", "The ratio \"0:0\" has no part above 0; at least one must be."},
      {"1=1:0", "0.05", "Gene 1 (Seed shape), 1:0: not consistent with 1:0: "},
      {"3:x", "0.05", "The ratio"},
      {"3=1:1", "1.5", "The significance level must be a number between 0 and 1, such as 0.05."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed + " at " + c.alpha);
    TypeInto(AlphaEdit(*statistics), c.alpha);
    TypeInto(HypothesisEdit(*statistics), c.typed);
    Click(TestButton(*statistics));
    const std::string shown = Str(HypothesisVerdict(*statistics)->text());
    EXPECT_EQ(shown.rfind(c.shown, 0), 0u) << shown;
    const auto hypothesis = ParseHypothesis(c.typed, error);
    const auto alpha = ParseAlpha(c.alpha);
    if (hypothesis && alpha) {
      const auto result = TestHypothesis(expected, *hypothesis, *alpha, error);
      if (result) {
        EXPECT_NE(shown.find(": " + result->verdict), std::string::npos) << shown;
        if (result->fit.tested) {
          EXPECT_NE(shown.find(FormatFixed(result->fit.pValue, 4)), std::string::npos) << shown;
        }
      }
    }
  }

  // Enter in the field tests too, and a new run tests the same hypothesis again.
  TypeInto(AlphaEdit(*statistics), "0.05");
  TypeInto(HypothesisEdit(*statistics), "2=3:1");
  QTest::keyClick(HypothesisEdit(*statistics), Qt::Key_Return);
  EXPECT_EQ(Str(HypothesisVerdict(*statistics)->text()).rfind("Gene 2 (Seed color), 3:1:", 0), 0u);
  EXPECT_TRUE(statistics->isVisible());
  EXPECT_FALSE(Ended());
  Run("20");
  const auto result = TestHypothesis(Expected(), *ParseHypothesis("2=3:1", error), 0.05, error);
  ASSERT_TRUE(result);
  EXPECT_NE(Str(HypothesisVerdict(*statistics)->text()).find(result->verdict), std::string::npos);
}

// Ratios at the edge of the double range once threw out of the Test click and ended the program.
TEST_F(StatisticsDlgTest, RatiosAtTheEdgeOfTheNumbersGiveAVerdictLineByClick) {
  Load(kGardenPea);
  Run("200");
  CStatisticsDlg* statistics = OpenStatistics();
  ASSERT_NE(statistics, nullptr);
  std::array<char, 400> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(),
                                     std::numeric_limits<double>::max(), std::chars_format::fixed);
  const std::string largest(digits.data(), written.ptr);
  const std::string tiny = "0." + std::string(319, '0') + "1";
  const struct {
    std::string typed;
    std::string shown;
  } cases[] = {{"1=" + largest + ":1", "Gene 1 (Seed shape), " + largest.substr(0, 20)},
               {"1=" + tiny + ":1", "Gene 1 (Seed shape), 0.000"},
               {"1=" + largest + ":" + largest, "Gene 1 (Seed shape), "},
               {"1=1e-320:" + largest, "The ratio \"1e-320:1797"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.substr(0, 40));
    TypeInto(HypothesisEdit(*statistics), c.typed);
    Click(TestButton(*statistics));
    const std::string shown = Str(HypothesisVerdict(*statistics)->text());
    EXPECT_EQ(shown.rfind(c.shown, 0), 0u) << shown;
    EXPECT_EQ(shown.find("nan"), std::string::npos) << shown;
  }
  EXPECT_TRUE(statistics->isVisible());
  EXPECT_FALSE(Ended());
}

TEST_F(StatisticsDlgTest, ALevelThatIsNoNumberIsNamedAlsoWithoutAHypothesis) {
  Load(kGardenPea);
  Run("100");
  CStatisticsDlg* statistics = OpenStatistics();
  ASSERT_NE(statistics, nullptr);
  // A decimal comma, as many students write it: the tables cannot be at that level, and the window says so.
  TypeInto(AlphaEdit(*statistics), "0,1");
  QTest::keyClick(AlphaEdit(*statistics), Qt::Key_Return);
  EXPECT_EQ(Str(HypothesisVerdict(*statistics)->text()),
            "The significance level must be a number between 0 and 1, such as 0.05.");
  // A level that reads clears the line again.
  TypeInto(AlphaEdit(*statistics), "0.1");
  QTest::keyClick(AlphaEdit(*statistics), Qt::Key_Return);
  EXPECT_EQ(Str(HypothesisVerdict(*statistics)->text()), "");
}

TEST_F(StatisticsDlgTest, ALongTypedRatioKeepsTheWindowOnTheScreen) {
  Load(kGardenPea);
  Run("20");
  CStatisticsDlg* statistics = OpenStatistics();
  ASSERT_NE(statistics, nullptr);
  const int width = statistics->width();
  // The verdict line quotes at most 60 characters of what was typed; a word longer than the window
  // cannot wrap.
  TypeInto(HypothesisEdit(*statistics), std::string(300, 'x'));
  QTest::keyClick(HypothesisEdit(*statistics), Qt::Key_Return);
  ASSERT_NE(Str(HypothesisVerdict(*statistics)->text()).find("\"" + std::string(60, 'x') + "...\""),
            std::string::npos);
  QApplication::processEvents();
  EXPECT_LE(statistics->minimumSizeHint().width(), width);
  EXPECT_EQ(statistics->width(), width);
  EXPECT_TRUE(statistics->rect().contains(CloseButton(*statistics)->geometry()));
}

TEST_F(StatisticsDlgTest, TheJointTableTakesTheTypedGenes) {
  Load(kGardenPea);
  Run("400");
  CStatisticsDlg* statistics = OpenStatistics();
  ASSERT_NE(statistics, nullptr);
  std::string error;

  // Typed and tested at once: 9:3:3:1 over seed shape and seed color, which lie on one chromosome.
  TypeInto(JointEdit(*statistics), "2,1");
  TypeInto(HypothesisEdit(*statistics), "9:3:3:1");
  Click(TestButton(*statistics));
  const Simulation& simulation = Simulation::Instance();
  const ExperimentStatistics twoGenes = ComputeStatistics(simulation, {0, 1});
  const auto result = TestHypothesis(twoGenes, *ParseHypothesis("9:3:3:1", error), kDefaultAlpha, error);
  ASSERT_TRUE(result);
  EXPECT_EQ(Str(HypothesisVerdict(*statistics)->text()),
            "The joint phenotypes, 9:3:3:1: chi-square " + FormatFixed(result->fit.chiSquare, 3) +
                ", df 3, p-value " + FormatFixed(result->fit.pValue, 4) + ": " + result->verdict);
  QComboBox* choice = TableChoice(*statistics);
  choice->setCurrentIndex(choice->findText(QStringLiteral("Joint phenotypes")));
  std::vector<std::vector<std::string>> joint;
  for (const JointClass& jointClass : twoGenes.joint->classes) {
    joint.push_back({jointClass.phenotype[0] + ", " + jointClass.phenotype[1],
                     std::to_string(jointClass.observed), FormatFixed(jointClass.expected, 2)});
  }
  EXPECT_EQ(Rows(*statistics), joint);
  EXPECT_TRUE(messages.shown.empty());

  // A position the organism lacks is refused with a box, and the table stays.
  TypeInto(JointEdit(*statistics), "1,4");
  QTest::keyClick(JointEdit(*statistics), Qt::Key_Return);
  ASSERT_EQ(messages.shown.size(), 1u);
  // The engine's box, with the engine's reason.
  const Message refusal =
      tolvane::messages::GenePositionsInvalid("Gene position 4 is not one of the 3 gene positions.");
  EXPECT_EQ(messages.shown[0].caption, refusal.caption);
  EXPECT_EQ(messages.shown[0].text, refusal.text);
  EXPECT_EQ(messages.shown[0].icon, toolkit::MessageIcon::Warning);
  EXPECT_EQ(Rows(*statistics), joint);

  // Nothing typed: every position again, and the choice lasts over a new run.
  TypeInto(JointEdit(*statistics), "");
  QTest::keyClick(JointEdit(*statistics), Qt::Key_Return);
  choice->setCurrentIndex(choice->findText(QStringLiteral("Joint phenotypes")));
  EXPECT_EQ(Rows(*statistics).size(), 8u);
  TypeInto(JointEdit(*statistics), "3");
  QTest::keyClick(JointEdit(*statistics), Qt::Key_Return);
  Run("50");
  choice->setCurrentIndex(choice->findText(QStringLiteral("Joint phenotypes")));
  EXPECT_EQ(Rows(*statistics).size(), 2u);
  EXPECT_EQ(Rows(*statistics)[0][0], "Purple");
}

TEST_F(StatisticsDlgTest, GenesTypedForTheJointTableAndNotEnteredAreJudgedWithTheTest) {
  Load(kGardenPea);
  Run("200");
  CStatisticsDlg* statistics = OpenStatistics();
  ASSERT_NE(statistics, nullptr);
  TypeInto(HypothesisEdit(*statistics), "2=3:1");
  Click(TestButton(*statistics));
  ASSERT_EQ(Str(HypothesisVerdict(*statistics)->text()).rfind("Gene 2 (Seed color), 3:1:", 0), 0u);

  // Typed without Enter, then Test: the box and the verdict line both say why there is no verdict.
  const std::string problem = "Gene position 4 is not one of the 3 gene positions.";
  TypeInto(JointEdit(*statistics), "1,4");
  Click(TestButton(*statistics));
  ASSERT_EQ(Captions(), std::vector<std::string>{"Invalid Gene Positions"});
  EXPECT_EQ(messages.shown[0].text, problem);
  EXPECT_EQ(Str(HypothesisVerdict(*statistics)->text()), problem);

  // A run in the main window brings no box up over it; the line goes on saying why, and shows no
  // figures of an earlier run under the new run's tables.
  Run("30");
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(Str(HypothesisVerdict(*statistics)->text()), problem);
  EXPECT_EQ(Rows(*statistics), PositionRows(Expected().positions[0]));

  // Mended, still without Enter: the next run takes the genes and tests over them.
  TypeInto(JointEdit(*statistics), "2,1");
  TypeInto(HypothesisEdit(*statistics), "9:3:3:1");
  Run("50");
  std::string error;
  const auto result = TestHypothesis(ComputeStatistics(Simulation::Instance(), {0, 1}),
                                     *ParseHypothesis("9:3:3:1", error), kDefaultAlpha, error);
  ASSERT_TRUE(result);
  EXPECT_EQ(Str(HypothesisVerdict(*statistics)->text()),
            "The joint phenotypes, 9:3:3:1: chi-square " + FormatFixed(result->fit.chiSquare, 3) +
                ", df 3, p-value " + FormatFixed(result->fit.pValue, 4) + ": " + result->verdict);
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(StatisticsDlgTest, ExportCsvAsksBeforeReplacingAndWritesAsTheReportWriterDoes) {
  Load(kGardenPea);
  Run("100");
  CStatisticsDlg* statistics = OpenStatistics();
  ASSERT_NE(statistics, nullptr);
  const std::string fileName = QDir(folder.path()).filePath(QStringLiteral("statistics.csv")).toStdString();
  TypeInto(FileNameEdit(*statistics), fileName);
  Click(ExportCsvButton(*statistics));
  const ExperimentStatistics expected = Expected();
  std::string table = CsvLine(StatisticsCsvHeader());
  for (const CsvRecord& record : StatisticsCsvRecords(expected)) table += CsvLine(record);
  EXPECT_EQ(table.rfind("position,gene,class kind,class,observed,expected,chi-square,degrees of "
                        "freedom,p-value,verdict\r\n",
                        0),
            0u);
  EXPECT_EQ(TempFolder::Read(fileName), table);
  EXPECT_TRUE(messages.shown.empty());

  { std::ofstream(fileName, std::ios::binary) << "kept"; }
  messages.Answer(toolkit::MessageAnswer::No);
  Click(ExportCsvButton(*statistics));
  EXPECT_EQ(TempFolder::Read(fileName), "kept");
  messages.Answer(toolkit::MessageAnswer::Yes);
  Click(ExportCsvButton(*statistics));
  EXPECT_EQ(TempFolder::Read(fileName), table);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"File Exists", "File Exists"}));
  EXPECT_EQ(messages.owners.back(), statistics);

  // The loaded data file is never written over.
  const std::string data = TempFolder::Read(kGardenPea);
  TypeInto(FileNameEdit(*statistics), kGardenPea);
  messages.Answer(toolkit::MessageAnswer::Yes);
  Click(ExportCsvButton(*statistics));
  EXPECT_EQ(TempFolder::Read(kGardenPea), data);
  // The engine's box for the CSV file, its reason below: the writer's for the data file.
  const Message failure = tolvane::messages::CsvFailure(
      WriteFailureSentence(WriteFileReplacing(kGardenPea, {"x"}, DataFileReader::Instance().fileName)));
  EXPECT_EQ(messages.shown.back().caption, failure.caption);
  EXPECT_EQ(messages.shown.back().text, failure.text);
  EXPECT_EQ(messages.shown.back().icon, toolkit::MessageIcon::Error);
  EXPECT_NE(failure.text.find("Failed to write the CSV file.\n"), std::string::npos) << failure.text;

  TypeInto(FileNameEdit(*statistics), "");
  Click(ExportCsvButton(*statistics));
  EXPECT_EQ(messages.shown.back().text, "You must enter a file name for saving data.");
}

// The number of pixels of `image` in `colour`.
int PixelsOf(const QImage& image, const ChartColour& colour) {
  const QRgb wanted = qRgb(colour.red, colour.green, colour.blue) & 0xFFFFFF;
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == wanted ? 1 : 0;
  }
  return count;
}

TEST_F(StatisticsDlgTest, TheChartShowsTheTableAndIsSavedAsPngOrSvg) {
  Load(kGardenPea);
  Run("400");
  CStatisticsDlg* statistics = OpenStatistics();
  ASSERT_NE(statistics, nullptr);
  const ExperimentStatistics expectedStatistics = Expected();
  const PositionStatistics& seedShape = expectedStatistics.positions[0];

  // The chart draws the engine's scene of the table shown: a pair of bars for each class.
  ChartWidget* chart = ChartView(*statistics);
  ASSERT_NE(chart, nullptr);
  const ChartScene scene = chart->Scene();
  EXPECT_EQ(scene.title, "Gene 1: Seed shape");
  std::vector<double> observed;
  std::vector<double> expected;
  for (const ChartRect& rect : scene.rects) {
    if (rect.legend) continue;
    (rect.series == ChartSeries::kObserved ? observed : expected).push_back(rect.height);
  }
  ASSERT_EQ(observed.size(), 5u);
  ASSERT_EQ(expected.size(), 5u);
  // Bars stand in proportion to the counts: Ss against SS, as observed and as expected.
  EXPECT_NEAR(observed[1] * seedShape.genotypeObserved[0], observed[0] * seedShape.genotypeObserved[1], 1e-6);
  EXPECT_NEAR(expected[1] * seedShape.genotypeExpected[0], expected[0] * seedShape.genotypeExpected[1], 1e-6);
  EXPECT_NE(Str(chart->accessibleDescription()).find("Smooth: "), std::string::npos);

  // Both bar colours are drawn on the screen.
  const QImage drawn = chart->grab().toImage();
  EXPECT_GT(PixelsOf(drawn, kObservedColour), 100);
  EXPECT_GT(PixelsOf(drawn, kExpectedColour), 100);

  // PNG: fit for a worksheet, at least 1600 pixels wide, the same bars.
  const QDir dir(folder.path());
  const std::string png = dir.filePath(QStringLiteral("chart.PNG")).toStdString();
  TypeInto(FileNameEdit(*statistics), png);
  Click(SaveChartButton(*statistics));
  QImage saved;
  ASSERT_TRUE(saved.load(QString::fromStdString(png), "PNG"));
  EXPECT_GE(saved.width(), 1600);
  EXPECT_GT(PixelsOf(saved, kObservedColour), 1000);

  // SVG in every build: the engine writes it from the same scene.
  const std::string svg = dir.filePath(QStringLiteral("chart.svg")).toStdString();
  TypeInto(FileNameEdit(*statistics), svg);
  Click(SaveChartButton(*statistics));
  const std::string picture = TempFolder::Read(svg);
  EXPECT_EQ(picture, ChartSvg(LayOutChart(chart->Table(), 0.0, kChartHeight)));
  EXPECT_NE(picture.find("<title>Gene 1: Seed shape</title>"), std::string::npos);
  EXPECT_TRUE(messages.shown.empty());

  messages.Answer(toolkit::MessageAnswer::No);
  Click(SaveChartButton(*statistics));
  EXPECT_EQ(TempFolder::Read(svg), picture);
  EXPECT_EQ(messages.shown.back().caption, "File Exists");

  const std::string text = dir.filePath(QStringLiteral("chart.txt")).toStdString();
  TypeInto(FileNameEdit(*statistics), text);
  Click(SaveChartButton(*statistics));
  EXPECT_EQ(messages.shown.back().text, tolvane::messages::ChartNameInvalid().text);
  EXPECT_EQ(messages.shown.back().caption, tolvane::messages::ChartNameInvalid().caption);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(text)));

  // A chart that cannot be written: the engine's box, with the writer's reason below.
  const std::string lost = dir.filePath(QStringLiteral("no folder/chart.svg")).toStdString();
  TypeInto(FileNameEdit(*statistics), lost);
  Click(SaveChartButton(*statistics));
  const Message failure =
      tolvane::messages::ChartFailure(WriteFailureSentence(WriteFileReplacing(lost, {"x"})));
  EXPECT_EQ(messages.shown.back().text, failure.text);
  EXPECT_EQ(messages.shown.back().caption, failure.caption);
  EXPECT_EQ(messages.shown.back().icon, toolkit::MessageIcon::Error);
  EXPECT_NE(failure.text.find("Failed to save the chart.\n"), std::string::npos) << failure.text;
}

TEST_F(StatisticsDlgTest, TabGoesThroughTheControlsInOrderAndEachHasAName) {
  Load(kGardenPea);
  Run("10");
  CStatisticsDlg* statistics = OpenStatistics();
  ASSERT_NE(statistics, nullptr);
  std::vector<QWidget*> order = {
      TableChoice(*statistics),     JointEdit(*statistics),      ShowEmpty(*statistics),
      Table(*statistics),           HypothesisEdit(*statistics), AlphaEdit(*statistics),
      TestButton(*statistics),      FileNameEdit(*statistics),   ExportCsvButton(*statistics),
      SaveChartButton(*statistics), CloseButton(*statistics)};
  TableChoice(*statistics)->setFocus();
  for (std::size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(QApplication::focusWidget(), order[k]) << "stop " << k;
    EXPECT_FALSE(order[k]->accessibleName().isEmpty() && qobject_cast<QPushButton*>(order[k]) == nullptr)
        << "stop " << k;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(QApplication::focusWidget(), order.front());
  EXPECT_FALSE(ChartView(*statistics)->accessibleName().isEmpty());

  // Access keys through the labels, and Esc closes the window but not the program.
  QTest::keyClick(statistics, Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), HypothesisEdit(*statistics));
  QTest::keyClick(statistics, Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), FileNameEdit(*statistics));
  // Each letter marks one control: Alt+H moves nowhere else from the hypothesis.
  QTest::keyClick(statistics, Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), HypothesisEdit(*statistics));
  QTest::keyClick(statistics, Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), HypothesisEdit(*statistics));
  QTest::keyClick(statistics, Qt::Key_F, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(statistics->isVisible());
  EXPECT_FALSE(Ended());
}

}  // namespace
}  // namespace tolvane::testing
