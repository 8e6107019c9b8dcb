#include "ui/statistics_dlg.h"

#include <QBuffer>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <vector>

#include "base/report_file.h"
#include "data/data_file_reader.h"
#include "experiment/front_end_texts.h"
#include "experiment/run_seed.h"
#include "experiment/simulation.h"
#include "experiment/statistics_table.h"
#include "ui/save_prompts.h"
#include "ui/toolkit/message_box.h"

#ifdef TOLVANE_HAVE_QT_CHARTS
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>
#endif
#ifdef TOLVANE_HAVE_QT_SVG
#include <QSvgGenerator>
#endif

namespace tolvane {
namespace {

QString LevelProblem() { return QString::fromStdString(messages::LevelInvalid().text); }

// The window's size where the screen has room for it; it never needs more to be read.
constexpr int kPreferredWidth = 960;
constexpr int kPreferredHeight = 720;

enum Column {
  kKindColumn,
  kClassColumn,
  kObservedColumn,
  kExpectedColumn,
  kChiSquareColumn,
  kDfColumn,
  kPColumn,
  kVerdictColumn,
  kColumnCount
};

// One class of a table: its name, its count and what the model expects.
struct ClassRow {
  std::string name;  // UTF-8
  int observed = 0;
  double expected = 0.0;
  std::string label;  // under its bars in the chart, lines apart; empty: the name
};

// Classes tested together: a position's genotype classes, its phenotypes, the joint classes.
struct RowGroup {
  std::string kind;
  std::vector<ClassRow> rows;
  ChiSquareResult fit;
};

struct ChosenTable {
  std::string title;  // UTF-8
  std::vector<RowGroup> groups;
};

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

ChosenTable PositionTable(const PositionStatistics& position) {
  ChosenTable table;
  table.title = GeneTitle(position);
  RowGroup genotypes{"Genotype", {}, position.genotypeFit};
  const auto genotypeNames = GenotypeClassNames(position);
  const std::string& d = position.dominantSymbol;
  const std::string& r = position.recessiveSymbol;
  const std::string genotypeLabels[] = {d + d, d + r, r + r};
  for (std::size_t k = 0; k < genotypeNames.size(); ++k) {
    genotypes.rows.push_back(
        {genotypeNames[k], position.genotypeObserved[k], position.genotypeExpected[k], genotypeLabels[k]});
  }
  RowGroup phenotypes{"Phenotype", {}, position.phenotypeFit};
  const auto phenotypeNames = PhenotypeClassNames(position);
  for (std::size_t k = 0; k < phenotypeNames.size(); ++k) {
    if (k == kNoPhenotype && !ShowsNoPhenotypeRow(position)) continue;
    phenotypes.rows.push_back(
        {phenotypeNames[k], position.phenotypeObserved[k], position.phenotypeExpected[k], {}});
  }
  table.groups = {std::move(genotypes), std::move(phenotypes)};
  return table;
}

ChosenTable JointTable(const JointStatistics& joint) {
  ChosenTable table;
  table.title = JointTitle(joint);
  RowGroup group{"Joint phenotype", {}, joint.fit};
  for (const JointClass& jointClass : joint.classes) {
    group.rows.push_back({Joined(jointClass.phenotype, ", "), jointClass.observed, jointClass.expected,
                          Joined(jointClass.phenotype, "\n")});
  }
  if (ShowsUnclassifiedRow(joint))
    group.rows.push_back({"unclassified", joint.unclassified, joint.unclassifiedExpected, {}});
  table.groups = {std::move(group)};
  return table;
}

ChosenTable CrossoverTable(const ExperimentStatistics& statistics) {
  const CrossoverStatistics& crossover = statistics.crossover;
  const int count = statistics.offspringCount;
  return {"Crossover",
          {{"Crossover",
            {{"at least one crossover gene", crossover.observed, crossover.expected, {}},
             {"no crossover gene", count - crossover.observed, count - crossover.expected, {}}},
            crossover.fit}}};
}

// "consistent", "not consistent" or "no test", with the small-sample caution in brief.
std::string ShortVerdict(const ChiSquareResult& fit, double alpha) {
  if (!fit.tested) return "no test";
  std::string verdict = Consistent(fit, alpha) ? "consistent" : "not consistent";
  if (fit.caution) verdict += " (small sample)";
  return verdict;
}

// "Genotype: chi-square 0.048, df 2, p-value 0.9763: consistent with the expected counts (p = 0.98)".
std::string FitSentence(const RowGroup& group, double alpha) {
  return group.kind + ": " + TestFigures(group.fit) + Verdict(group.fit, kModelName, alpha);
}

// An engine's error phrase as the window shows it: a sentence, its first letter upper case.
std::string Sentence(std::string phrase) {
  if (!phrase.empty()) phrase[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(phrase[0])));
  return phrase + ".";
}

QTableWidgetItem* Cell(const std::string& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* item = new QTableWidgetItem(Text(text));
  item->setTextAlignment(alignment);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

QTableWidgetItem* NumberCell(const std::string& text) {
  return Cell(text, Qt::AlignRight | Qt::AlignVCenter);
}

#ifdef TOLVANE_HAVE_QT_CHARTS
// What the file name asks for by its ending: a PNG or an SVG picture, or neither.
enum class PictureFormat { None, Png, Svg };

PictureFormat FormatOf(const QString& fileName) {
  if (fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) return PictureFormat::Png;
  if (fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) return PictureFormat::Svg;
  return PictureFormat::None;
}

// One pair of bars, observed and expected, for every row of the table.
void DrawChart(QChart& chart, QChartView& view, const ChosenTable& chosen) {
  chart.removeAllSeries();
  for (QAbstractAxis* axis : chart.axes()) {
    chart.removeAxis(axis);
    delete axis;
  }
  chart.setTitle(Text(chosen.title));
  if (chosen.groups.empty()) {
    view.setAccessibleDescription(QString());
    return;
  }
  auto* observed = new QBarSet(QStringLiteral("Observed"));
  auto* expected = new QBarSet(QStringLiteral("Expected"));
  QStringList categories;
  QStringList description;
  double highest = 0.0;
  for (const RowGroup& group : chosen.groups) {
    for (const ClassRow& row : group.rows) {
      *observed << row.observed;
      *expected << row.expected;
      // The axis reads its labels as rich text.
      categories << Text(row.label.empty() ? row.name : row.label).toHtmlEscaped().replace('\n', "<br>");
      description << Text(row.name + ": " + std::to_string(row.observed) + " observed, " +
                          FormatFixed(row.expected, 2) + " expected");
      highest = std::max({highest, static_cast<double>(row.observed), row.expected});
    }
  }
  auto* series = new QBarSeries();
  series->append(observed);
  series->append(expected);
  chart.addSeries(series);
  auto* classAxis = new QBarCategoryAxis();
  classAxis->append(categories);
  if (categories.size() > 8) classAxis->setLabelsAngle(-90);
  chart.addAxis(classAxis, Qt::AlignBottom);
  series->attachAxis(classAxis);
  auto* countAxis = new QValueAxis();
  countAxis->setRange(0.0, highest > 0.0 ? highest * 1.1 : 1.0);
  countAxis->applyNiceNumbers();
  countAxis->setLabelFormat(QStringLiteral("%.0f"));
  countAxis->setTitleText(QStringLiteral("Offspring"));
  chart.addAxis(countAxis, Qt::AlignLeft);
  series->attachAxis(countAxis);
  view.setAccessibleDescription(description.join(QStringLiteral("; ")));
}

// The chart as it shows, in the format asked for.
QByteArray ChartPicture(QChartView& view, PictureFormat format, [[maybe_unused]] const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (format == PictureFormat::Png) {
    view.grab().save(&buffer, "PNG");
  } else {
#ifdef TOLVANE_HAVE_QT_SVG
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(view.size());
    generator.setViewBox(QRect(QPoint(0, 0), view.size()));
    generator.setTitle(title);
    generator.setDescription(QStringLiteral("Observed and expected counts, drawn by Tolvane"));
    QPainter painter(&generator);
    view.render(&painter);
#endif
  }
  return bytes;
}
#endif

}  // namespace

CStatisticsDlg::CStatisticsDlg(QWidget* owner, const Simulation& simulation)
    : QDialog(owner), simulation_(simulation) {
  setWindowTitle(QStringLiteral("Statistics"));
  setAccessibleName(QStringLiteral("Statistics"));
  setModal(false);

  summary_ = new QLabel(this);
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* chooserLabel = new QLabel(QStringLiteral("&Show:"), this);
  tableChoice_ = new QComboBox(this);
  tableChoice_->setAccessibleName(QStringLiteral("Show"));
  tableChoice_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  chooserLabel->setBuddy(tableChoice_);
  auto* jointLabel = new QLabel(QStringLiteral("&Genes in the joint table:"), this);
  jointEdit_ = new QLineEdit(this);
  jointEdit_->setAccessibleName(QStringLiteral("Genes in the joint table"));
  jointEdit_->setPlaceholderText(QStringLiteral("all, or such as 1,2"));
  jointLabel->setBuddy(jointEdit_);

  table_ = new QTableWidget(0, kColumnCount, this);
  table_->setAccessibleName(QStringLiteral("Observed and expected counts"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Classes"), QStringLiteral("Class"),
                                     QStringLiteral("Observed"), QStringLiteral("Expected"),
                                     QStringLiteral("Chi-square"), QStringLiteral("df"),
                                     QStringLiteral("p-value"), QStringLiteral("Verdict")});
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + fontMetrics().height() / 3);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setTabKeyNavigation(false);
  table_->setWordWrap(false);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(kClassColumn, QHeaderView::Stretch);

  fitSentences_ = new QLabel(this);
  fitSentences_->setAccessibleName(QStringLiteral("Tests"));
  fitSentences_->setWordWrap(true);
  fitSentences_->setTextInteractionFlags(Qt::TextSelectableByMouse);

#ifdef TOLVANE_HAVE_QT_CHARTS
  chart_ = new QChart();
  chart_->setAnimationOptions(QChart::NoAnimation);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  chartView_ = new QChartView(chart_, this);
  chartView_->setRenderHint(QPainter::Antialiasing);
  chartView_->setAccessibleName(QStringLiteral("Bar chart of observed and expected counts"));
  chartView_->setFocusPolicy(Qt::NoFocus);
  chartView_->setMinimumHeight(220);
#endif

  auto* hypothesisLabel = new QLabel(QStringLiteral("&Hypothesis:"), this);
  hypothesisEdit_ = new QLineEdit(this);
  hypothesisEdit_->setAccessibleName(QStringLiteral("Hypothesis"));
  hypothesisEdit_->setPlaceholderText(QStringLiteral("9:3:3:1 for the joint table, 2=3:1 for gene 2"));
  hypothesisLabel->setBuddy(hypothesisEdit_);
  auto* alphaLabel = new QLabel(QStringLiteral("Significance &level:"), this);
  alphaEdit_ = new QLineEdit(QStringLiteral("0.05"), this);
  alphaEdit_->setAccessibleName(QStringLiteral("Significance level"));
  alphaEdit_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0.0000000")));
  alphaLabel->setBuddy(alphaEdit_);
  testButton_ = new QPushButton(QStringLiteral("&Test"), this);
  hypothesisVerdict_ = new QLabel(this);
  hypothesisVerdict_->setAccessibleName(QStringLiteral("Hypothesis verdict"));
  hypothesisVerdict_->setWordWrap(true);
  hypothesisVerdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* fileLabel = new QLabel(QStringLiteral("&File name:"), this);
  fileNameEdit_ = new QLineEdit(this);
  fileNameEdit_->setAccessibleName(QStringLiteral("File name"));
  fileNameEdit_->setPlaceholderText(QStringLiteral("statistics.csv, chart.png or chart.svg"));
  fileLabel->setBuddy(fileNameEdit_);
  fileName_.Attach(fileNameEdit_);
  exportCsvButton_ = new QPushButton(QStringLiteral("Export &CSV"), this);
  saveChartButton_ = new QPushButton(QStringLiteral("Sa&ve Chart"), this);
  closeButton_ = new QPushButton(QStringLiteral("Close"), this);
  for (QPushButton* button : {testButton_, exportCsvButton_, saveChartButton_, closeButton_}) {
    button->setAutoDefault(false);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary_);
  auto* chooserRow = new QHBoxLayout;
  chooserRow->addWidget(chooserLabel);
  chooserRow->addWidget(tableChoice_);
  chooserRow->addStretch(1);
  chooserRow->addWidget(jointLabel);
  chooserRow->addWidget(jointEdit_);
  layout->addLayout(chooserRow);
  layout->addWidget(table_, 2);
  layout->addWidget(fitSentences_);
#ifdef TOLVANE_HAVE_QT_CHARTS
  layout->addWidget(chartView_, 3);
#else
  saveChartButton_->hide();
  fileNameEdit_->setPlaceholderText(QStringLiteral("statistics.csv"));
#endif
  auto* hypothesisRow = new QHBoxLayout;
  hypothesisRow->addWidget(hypothesisLabel);
  hypothesisRow->addWidget(hypothesisEdit_, 1);
  hypothesisRow->addWidget(alphaLabel);
  hypothesisRow->addWidget(alphaEdit_);
  hypothesisRow->addWidget(testButton_);
  layout->addLayout(hypothesisRow);
  layout->addWidget(hypothesisVerdict_);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fileLabel);
  fileRow->addWidget(fileNameEdit_, 1);
  fileRow->addWidget(exportCsvButton_);
  fileRow->addWidget(saveChartButton_);
  fileRow->addSpacing(fontMetrics().averageCharWidth() * 2);
  fileRow->addWidget(closeButton_);
  layout->addLayout(fileRow);

  // The lines that quote what was typed or read wrap at the window's width; a word longer than that is
  // cut at its edge rather than widening the window past the screen.
  for (QLabel* line : {summary_, fitSentences_, hypothesisVerdict_}) {
    QSizePolicy policy = line->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    line->setSizePolicy(policy);
  }

  connect(tableChoice_, &QComboBox::currentIndexChanged, this, [this] { ShowChosenTable(); });
  connect(jointEdit_, &QLineEdit::returnPressed, this, [this] { ApplyTypedJoint(); });
  connect(testButton_, &QPushButton::clicked, this, [this] { OnTest(); });
  connect(hypothesisEdit_, &QLineEdit::returnPressed, this, [this] { OnTest(); });
  connect(alphaEdit_, &QLineEdit::returnPressed, this, [this] { OnLevelEntered(); });
  connect(exportCsvButton_, &QPushButton::clicked, this, [this] { OnExportCsv(); });
  connect(saveChartButton_, &QPushButton::clicked, this, [this] { OnSaveChart(); });
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);

  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const QSize room = screen != nullptr ? screen->availableSize() : QSize(kPreferredWidth, kPreferredHeight);
  resize(std::min(kPreferredWidth, room.width()), std::min(kPreferredHeight, room.height()));
  Refresh();
}

CStatisticsDlg::~CStatisticsDlg() = default;

std::optional<double> CStatisticsDlg::TypedAlpha() const {
  return ParseAlpha(alphaEdit_->text().trimmed().toStdString());
}

double CStatisticsDlg::Alpha() const { return TypedAlpha().value_or(kDefaultAlpha); }

void CStatisticsDlg::Refresh() {
  ReadLatestRun();
  if (hypothesisTested_ && statistics_) {
    TestTypedHypothesis(Asker::Refresh);
  } else {
    ForgetTest();
  }
  ShowChosenTable();
}

void CStatisticsDlg::ReadLatestRun() {
  statistics_.reset();
  const BreedingStatus status = simulation_.Breedability();
  if (status == BreedingStatus::NotLoaded) {
    summary_->setText(
        QStringLiteral("Nothing is loaded yet. In the main window, type the name of a data file and press "
                       "Initialize Simulation, then enter a number of offspring and press Run Experiment: "
                       "the statistics of the offspring appear here."));
  } else if (simulation_.offspring.empty()) {
    summary_->setText(
        QStringLiteral("No offspring yet. In the main window, enter a number of offspring and press Run "
                       "Experiment: the statistics of the offspring appear here."));
  } else {
    const std::size_t positionCount = simulation_.geneTable.size();
    std::string unfit;
    const bool typedFits = jointPositions_ && JointPositionsFit(*jointPositions_, positionCount, unfit);
    statistics_ =
        ComputeStatistics(simulation_, typedFits ? *jointPositions_ : DefaultJointPositions(positionCount));
    std::string text = LatestRunSummary(*statistics_, DataFileReader::Instance());
    if (jointPositions_ && !typedFits) {
      text += " The genes typed for the joint table do not fit this organism (" + unfit +
              "): the table shows the default.";
    }
    if (!typedFits) text += JointLimitNote(*statistics_);
    text += ' ';  // appended apart: GCC 12 warns falsely (-Wrestrict) on " " + a string at -O3
    text += LatestRunSeedText(simulation_);
    summary_->setText(Text(text));
  }

  const int earlier = tableChoice_->currentIndex();
  const int earlierCount = tableChoice_->count();
  {
    const QSignalBlocker quiet(tableChoice_);
    tableChoice_->clear();
    if (statistics_) {
      for (const PositionStatistics& position : statistics_->positions) {
        tableChoice_->addItem(Text(GeneTitle(position)),
                              QVariant::fromValue(static_cast<int>(position.position)));
      }
      if (statistics_->joint) tableChoice_->addItem(QStringLiteral("Joint phenotypes"), QVariant(-1));
      tableChoice_->addItem(QStringLiteral("Crossover"), QVariant(-2));
      // A new run of the same organism keeps the table in view.
      tableChoice_->setCurrentIndex(earlierCount == tableChoice_->count() && earlier >= 0 ? earlier : 0);
    }
  }
  const bool run = statistics_.has_value();
  for (QWidget* part :
       std::initializer_list<QWidget*>{tableChoice_, testButton_, exportCsvButton_, saveChartButton_}) {
    part->setEnabled(run);
  }
}

void CStatisticsDlg::ShowChosenTable() {
  ChosenTable chosen;
  if (statistics_ && tableChoice_->currentIndex() >= 0) {
    const int which = tableChoice_->currentData().toInt();
    if (which >= 0 && static_cast<std::size_t>(which) < statistics_->positions.size()) {
      chosen = PositionTable(statistics_->positions[static_cast<std::size_t>(which)]);
    } else if (which == -1 && statistics_->joint) {
      chosen = JointTable(*statistics_->joint);
    } else {
      chosen = CrossoverTable(*statistics_);
    }
  }
  const double alpha = Alpha();

  table_->clearSpans();
  table_->setRowCount(0);
  QStringList sentences;
  for (const RowGroup& group : chosen.groups) {
    const int first = table_->rowCount();
    table_->setRowCount(first + static_cast<int>(group.rows.size()));
    for (std::size_t k = 0; k < group.rows.size(); ++k) {
      const int row = first + static_cast<int>(k);
      const ClassRow& classRow = group.rows[k];
      table_->setItem(row, kClassColumn, Cell(classRow.name));
      table_->setItem(row, kObservedColumn, NumberCell(std::to_string(classRow.observed)));
      table_->setItem(row, kExpectedColumn, NumberCell(FormatFixed(classRow.expected, 2)));
    }
    const bool tested = group.fit.tested;
    table_->setItem(first, kKindColumn, Cell(group.kind, Qt::AlignLeft | Qt::AlignTop));
    table_->setItem(first, kChiSquareColumn, NumberCell(tested ? FormatFixed(group.fit.chiSquare, 3) : "-"));
    table_->setItem(first, kDfColumn, NumberCell(tested ? std::to_string(group.fit.degreesOfFreedom) : "-"));
    table_->setItem(first, kPColumn, NumberCell(tested ? FormatFixed(group.fit.pValue, 4) : "-"));
    table_->setItem(first, kVerdictColumn, Cell(ShortVerdict(group.fit, alpha)));
    if (group.rows.size() > 1) {
      for (const int column : {kKindColumn, kChiSquareColumn, kDfColumn, kPColumn, kVerdictColumn})
        table_->setSpan(first, column, static_cast<int>(group.rows.size()), 1);
    }
    sentences << Text(FitSentence(group, alpha));
  }
  // Spanned cells do not count in the columns' fit to their contents.
  int kindWidth = table_->horizontalHeader()->sectionSizeHint(kKindColumn);
  for (const RowGroup& group : chosen.groups) {
    kindWidth = std::max(kindWidth, table_->fontMetrics().horizontalAdvance(Text(group.kind)) +
                                        2 * table_->fontMetrics().averageCharWidth());
  }
  table_->horizontalHeader()->setSectionResizeMode(kKindColumn, QHeaderView::Fixed);
  table_->setColumnWidth(kKindColumn, kindWidth);
  fitSentences_->setText(sentences.join('\n'));

#ifdef TOLVANE_HAVE_QT_CHARTS
  DrawChart(*chart_, *chartView_, chosen);
#endif
}

bool CStatisticsDlg::TakeTypedJoint(std::string& problem) {
  const std::string typed = jointEdit_->text().trimmed().toStdString();
  std::optional<std::vector<std::size_t>> positions;
  if (!typed.empty()) {
    std::string error;
    positions = ParseJointPositions(typed, error);
    if (positions && !JointPositionsFit(*positions, simulation_.geneTable.size(), error)) positions.reset();
    if (!positions) {
      problem = Sentence(error);
      return false;
    }
  }
  appliedJointText_ = jointEdit_->text();
  jointPositions_ = std::move(positions);
  return true;
}

void CStatisticsDlg::ShowJointProblem(const std::string& problem) {
  toolkit::ShowMessage(
      this, {problem, "Invalid Gene Positions", toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok});
}

void CStatisticsDlg::ApplyTypedJoint() {
  std::string problem;
  if (TakeTypedJoint(problem)) {
    Refresh();
  } else {
    ShowJointProblem(problem);
  }
}

void CStatisticsDlg::OnTest() {
  if (TestTypedHypothesis(Asker::User)) ShowChosenTable();
}

void CStatisticsDlg::OnLevelEntered() {
  if (hypothesisTested_ || !hypothesisEdit_->text().isEmpty()) {
    TestTypedHypothesis(Asker::User);
  } else {
    // The tables' verdicts stay at the default level then; the line says why.
    hypothesisVerdict_->setText(TypedAlpha() ? QString() : LevelProblem());
  }
  ShowChosenTable();
}

void CStatisticsDlg::ForgetTest() {
  hypothesisVerdict_->clear();
  hypothesisTested_ = false;
}

bool CStatisticsDlg::TestTypedHypothesis(Asker asker) {
  hypothesisTested_ = true;
  // Genes typed for the joint table and not yet applied count for the test.
  bool taken = false;
  if (jointEdit_->text() != appliedJointText_) {
    std::string problem;
    if (!TakeTypedJoint(problem)) {
      // No verdict of an earlier table or run stays under the tables; a box only answers the user's own
      // Test or Enter, not a run in the main window.
      hypothesisVerdict_->setText(Text(problem));
      if (asker == Asker::User) ShowJointProblem(problem);
      return false;
    }
    ReadLatestRun();
    taken = true;
  }
  if (!statistics_) {
    if (taken) ForgetTest();
    return taken;
  }
  const auto alpha = TypedAlpha();
  if (!alpha) {
    hypothesisVerdict_->setText(LevelProblem());
    return taken;
  }
  SayVerdict(*alpha);
  return true;
}

void CStatisticsDlg::SayVerdict(double alpha) {
  const std::string typed = hypothesisEdit_->text().trimmed().toStdString();
  if (typed.empty()) {
    hypothesisVerdict_->setText(QStringLiteral(
        "Type a ratio to test: 9:3:3:1 over the joint phenotypes, or 2=3:1 over the phenotypes of gene 2 "
        "(2=1:2:1 over its genotype classes)."));
    hypothesisTested_ = false;
    return;
  }
  std::string error;
  const auto hypothesis = ParseHypothesis(typed, error);
  const auto result = hypothesis ? TestHypothesis(*statistics_, *hypothesis, alpha, error)
                                 : std::optional<HypothesisResult>();
  if (!result) {
    hypothesisVerdict_->setText(Text(Sentence(error)));
    return;
  }
  std::string text =
      result->hypothesis.position
          ? "Gene " + std::to_string(*result->hypothesis.position + 1) + " (" + result->trait + ")"
          : std::string("The joint phenotypes");
  text += ", " + result->hypothesis.ratio.text + ": " + TestFigures(result->fit);
  hypothesisVerdict_->setText(Text(text + result->verdict));
}

void CStatisticsDlg::OnExportCsv() {
  if (!statistics_) return;
  const std::string fileName = ConfirmedSaveName(this, fileName_);
  if (fileName.empty()) return;
  if (!WriteStatisticsCsv(fileName, *statistics_, DataFileReader::Instance().fileName)) {
    toolkit::ShowMessage(this, {"Failed to write the CSV file.", "Save Failure", toolkit::MessageIcon::Error,
                                toolkit::MessageButtons::Ok});
  }
}

void CStatisticsDlg::OnSaveChart() {
#ifdef TOLVANE_HAVE_QT_CHARTS
  if (!statistics_) return;
  const PictureFormat format = FormatOf(fileNameEdit_->text());
  if (format == PictureFormat::None && !fileNameEdit_->text().isEmpty()) {
    toolkit::ShowMessage(this, {"End the file name with .png or .svg to save the chart.", "Invalid File Name",
                                toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok});
    return;
  }
#ifndef TOLVANE_HAVE_QT_SVG
  if (format == PictureFormat::Svg) {
    toolkit::ShowMessage(
        this, {"This build saves the chart as PNG only: end the file name with .png.", "Invalid File Name",
               toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok});
    return;
  }
#endif
  const std::string fileName = ConfirmedSaveName(this, fileName_);
  if (fileName.empty()) return;
  const QByteArray picture = ChartPicture(*chartView_, format, chart_->title());
  if (picture.isEmpty() ||
      !WriteFileReplacing(fileName, {picture.toStdString()}, DataFileReader::Instance().fileName)) {
    toolkit::ShowMessage(this, {"Failed to save the chart.", "Save Failure", toolkit::MessageIcon::Error,
                                toolkit::MessageButtons::Ok});
  }
#endif
}

}  // namespace tolvane
