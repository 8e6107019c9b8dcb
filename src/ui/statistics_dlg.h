// The Statistics window, opened from the main dialog's system menu: for the latest run, a table per gene
// position (its genotype and phenotype classes), the joint phenotype table and the crossover line, each
// with its observed and expected counts and Pearson's chi-square test against the expected counts; a
// bar chart of the table shown; a test of the student's own ratio; and the tables as a CSV file and the
// chart as a PNG or SVG picture. It computes nothing itself: it draws the engine's statistics view and
// chart scene.
//
// It is modeless and lives beside the main dialog, which calls Refresh after every load and run. Before
// a run it says what to do first.
#pragma once

#include <QDialog>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "experiment/experiment_statistics.h"
#include "experiment/latest_statistics.h"
#include "experiment/statistics_view.h"
#include "ui/engine_controls.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tolvane {

class ChartWidget;
class DataFileReader;
class Simulation;

class CStatisticsDlg : public QDialog {
 public:
  // A window over `owner` for the statistics of `simulation`'s latest run, read from the data file
  // `reader` read. `owner` is its Qt parent and deletes it when it goes first; a holder that owns it (a
  // std::unique_ptr) must delete it before `owner` goes, and then `owner` forgets it: a deleted child
  // leaves its parent's children.
  CStatisticsDlg(QWidget* owner, const Simulation& simulation, const DataFileReader& reader);
  ~CStatisticsDlg() override;

  // Reads the simulation's latest run again: the tables, the chart and the tested hypothesis.
  void Refresh();

  // At the least as wide as the table shown needs to show every column, its classes wrapped.
  QSize minimumSizeHint() const override;

 protected:
  // The table's room changed: the class column is fitted to it again.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Who asks for a test: the user in this window (Test, or Enter in a field), or the window brought up
  // to date (Refresh).
  enum class Asker { User, Refresh };

  // The view of latest_ at the typed level, with the empty classes as the box asks.
  StatisticsView View() const;
  // Reads the latest run into the summary, the chooser and latest_; draws nothing.
  void ReadLatestRun();
  // Draws the table chosen, its tests and its chart; each thing the user does draws it once, last.
  void ShowChosenTable();
  // Test, or Enter in the hypothesis: the verdict, and the table again where the test read new genes
  // or a level.
  void OnTest();
  // Enter in the significance level: the table's verdicts at that level, and the hypothesis tested
  // again once it has been (or is typed).
  void OnLevelEntered();
  // Clears the verdict line; a new run tests nothing until the user asks again.
  void ForgetTest();
  // Tests the typed hypothesis at the typed significance level and says the verdict, or why there is
  // none, in the verdict line; draws nothing. Gene positions typed for the joint table and not yet
  // taken are taken first, and the latest run read again for them; where they do not fit, the line
  // says why, and a box too when the user asked. True when the table is to be drawn again for what
  // the test read: the typed genes were taken, or the level reads.
  bool TestTypedHypothesis(Asker asker);
  // The verdict line for the typed hypothesis at `alpha`, over latest_.
  void SayVerdict(double alpha);
  // Takes the typed gene positions for the joint table (none typed: the default); false, with the
  // problem as a sentence, when they are not positions of the organism.
  bool TakeTypedJoint(std::string& problem);
  void ShowJointProblem(const std::string& problem);
  // Enter in the joint table's genes: takes them and shows the tables again, or says in a box why they
  // are not positions of the organism.
  void ApplyTypedJoint();
  void OnExportCsv();
  void OnSaveChart();
  // How wide a column of texts that wrap at their spaces must be at the least (its longest word, or its
  // header) and needs to be to show each text on one line.
  struct WrapWidths {
    int word = 0;
    int whole = 0;
  };
  WrapWidths WidthsOf(const std::vector<std::string>& texts, int column) const;
  // The class and verdict columns share the room the other columns leave: the verdicts whole where the
  // classes' longest word leaves room for them, the classes the rest. Neither is narrower than its
  // longest word, so that a text wraps at its spaces and no word is cut; the table scrolls sideways
  // where the window has no room for that.
  void FitWrappedColumns();
  // The width of the columns that fit their contents: all but the class and verdict columns.
  int FixedColumnsWidth() const;
  // The typed significance level (ParseAlpha); none when it does not read as one.
  std::optional<double> TypedAlpha() const;
  // The typed level, or the default where it does not read.
  double Alpha() const;

  const Simulation& simulation_;
  const DataFileReader& reader_;
  LatestStatistics latest_;  // the latest run's, read by ReadLatestRun
  bool Bred() const { return latest_.Bred(); }
  bool hypothesisTested_ = false;
  std::optional<HypothesisResult> testedResult_;            // the verdict shown, for the CSV file
  std::optional<std::vector<std::size_t>> jointPositions_;  // 0-based; none: the default
  QString appliedJointText_;
  WrapWidths classWidths_;  // of the table shown
  WrapWidths verdictWidths_;

  QLabel* summary_ = nullptr;
  QComboBox* tableChoice_ = nullptr;
  QLineEdit* jointEdit_ = nullptr;
  QCheckBox* showEmpty_ = nullptr;
  QTableWidget* table_ = nullptr;
  QLabel* fitSentences_ = nullptr;
  ChartWidget* chart_ = nullptr;
  QLineEdit* hypothesisEdit_ = nullptr;
  QLineEdit* alphaEdit_ = nullptr;
  QPushButton* testButton_ = nullptr;
  QLabel* hypothesisVerdict_ = nullptr;
  QLineEdit* fileNameEdit_ = nullptr;
  EngineEdit fileName_;  // over fileNameEdit_: the name as the report writer reads it
  QPushButton* exportCsvButton_ = nullptr;
  QPushButton* saveChartButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace tolvane
