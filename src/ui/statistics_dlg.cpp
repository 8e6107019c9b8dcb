/*
 * Shows the latest run's statistics and lets the user test a ratio, export a CSV file and save the
 * chart. ReadLatestRun fills latest_, and View builds from it, with the options now set, the
 * tables that the chooser, the grid and the chart show. Reading comes before drawing: the chooser
 * is refilled with its signals blocked, and the caller then runs ShowChosenTable. A hypothesis
 * test leaves its result in testedResult_, which the CSV export takes along. The column widths
 * measured while drawing are kept for later resizes and for the window's minimum size.
 */
#include "ui/statistics_dlg.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <vector>

#include "base/report_file.h"
#include "data/data_file_reader.h"
#include "experiment/front_end_texts.h"
#include "experiment/latest_statistics.h"
#include "experiment/simulation.h"
#include "experiment/statistics_chart.h"
#include "ui/chart_painter.h"
#include "ui/save_prompts.h"
#include "ui/toolkit/message_box.h"

namespace tolvane {
namespace {

QString LevelProblem() { return QString::fromStdString(messages::LevelInvalid().text); }

// The window's size where the screen has room for it; it never needs more to be read.
constexpr int kPreferredWidth = 960;
constexpr int kPreferredHeight = 720;

// The order is that of the header labels set in the constructor, so a new column needs its label
// at the same place. kColumnCount stays last: it counts the columns before it, eight.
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

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The new item belongs to nobody until setItem hands it to the table, which then deletes it. The
// flags leave out Qt::ItemIsEditable, so a cell can be selected but not changed.
QTableWidgetItem* Cell(const std::string& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* item = new QTableWidgetItem(Text(text));
  item->setTextAlignment(alignment);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

QTableWidgetItem* NumberCell(const std::string& text) {
  return Cell(text, Qt::AlignRight | Qt::AlignVCenter);
}

// What the file name asks for by its ending: a PNG or an SVG picture, or neither.
enum class PictureFormat { None, Png, Svg };

// Case does not matter: "Chart.PNG" gives Png. Only the very end counts, so "chart.png.txt" gives
// None.
PictureFormat FormatOf(const QString& fileName) {
  if (fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) return PictureFormat::Png;
  if (fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) return PictureFormat::Svg;
  return PictureFormat::None;
}

// A saved picture is fit for a worksheet: at least this many pixels wide.
constexpr int kPictureWidth = 1600;

// The chart of `table` as a file's bytes: SVG text, or a PNG picture at least kPictureWidth wide.
std::string ChartFile(const StatisticsTable& table, PictureFormat format, const QFont& font) {
  const ChartScene scene = LayOutChart(table, 0.0, kChartHeight);
  if (format == PictureFormat::Svg) return ChartSvg(scene);
  QByteArray bytes;
  // The buffer writes straight into bytes, which is declared first so that it outlives the buffer.
  // A null image writes nothing, and the empty string that results is what OnSaveChart reports as
  // a chart not drawn.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ChartImage(scene, kPictureWidth, font).save(&buffer, "PNG");
  return bytes.toStdString();
}

}  // namespace

// Builds the widgets, lays them out, connects them and calls Refresh last, because Refresh uses
// nearly all of them. The simulation and the reader are kept as references and read again at later
// refreshes, so both must outlive the window.
CStatisticsDlg::CStatisticsDlg(QWidget* owner, const Simulation& simulation, const DataFileReader& reader)
    : QDialog(owner), simulation_(simulation), reader_(reader) {
  setWindowTitle(QStringLiteral("Statistics"));
  setAccessibleName(QStringLiteral("Statistics"));
  setModal(false);

  summary_ = new QLabel(this);
  summary_->setAccessibleName(QStringLiteral("Summary"));
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* chooserLabel = new QLabel(QStringLiteral("&Show:"), this);
  tableChoice_ = new QComboBox(this);
  tableChoice_->setAccessibleName(QStringLiteral("Show"));
  tableChoice_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The & in a label's text makes a shortcut only when the label has a buddy to give the focus to;
  // without one the ampersand would be shown as a plain character.
  chooserLabel->setBuddy(tableChoice_);
  auto* jointLabel = new QLabel(QStringLiteral("&Genes in the joint table:"), this);
  jointEdit_ = new QLineEdit(this);
  jointEdit_->setAccessibleName(QStringLiteral("Genes in the joint table"));
  jointEdit_->setPlaceholderText(QStringLiteral("all, or such as 1,2"));
  jointLabel->setBuddy(jointEdit_);
  showEmpty_ = new QCheckBox(QStringLiteral("Show &empty classes"), this);
  showEmpty_->setAccessibleName(QStringLiteral("Show empty classes"));
  showEmpty_->setToolTip(QStringLiteral("Also the joint classes that are neither expected nor observed"));

  table_ = new QTableWidget(0, kColumnCount, this);
  table_->setAccessibleName(QStringLiteral("Observed and expected counts"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Classes"), QStringLiteral("Class"),
                                     QStringLiteral("Observed"), QStringLiteral("Expected"),
                                     QStringLiteral("Chi-square"), QStringLiteral("df"),
                                     QStringLiteral("p-value"), QStringLiteral("Verdict")});
  table_->verticalHeader()->hide();
  // A third of the font's height is added as air: a font 15 pixels high gives 15 + 5 = 20. This is
  // the height of a row until resizeRowsToContents fits it to its text.
  table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + fontMetrics().height() / 3);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Tab then leaves the table for the next field instead of walking through every cell, so the
  // keyboard gets to the rest of the window.
  table_->setTabKeyNavigation(false);
  table_->setWordWrap(true);  // a long joint class wraps in its cell, whole, never cut short
  table_->setTextElideMode(Qt::ElideNone);
  // The rows grow to their wrapped texts whenever the class column's width changes.
  connect(table_->horizontalHeader(), &QHeaderView::sectionResized, table_, [this](int column) {
    // The signal also comes for the widths that FitWrappedColumns sets, so the rows follow a
    // resize of the window without a call of their own there.
    if (column == kClassColumn || column == kVerdictColumn) table_->resizeRowsToContents();
  });
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The class and verdict columns take the room the others leave (FitWrappedColumns).
  table_->horizontalHeader()->setSectionResizeMode(kClassColumn, QHeaderView::Fixed);
  table_->horizontalHeader()->setSectionResizeMode(kVerdictColumn, QHeaderView::Fixed);
  // The viewport is watched rather than the table, as its width is the columns' real room: it also
  // changes when a vertical scroll bar comes or goes.
  table_->viewport()->installEventFilter(this);

  fitSentences_ = new QLabel(this);
  fitSentences_->setAccessibleName(QStringLiteral("Tests"));
  fitSentences_->setWordWrap(true);
  fitSentences_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  // The chart scrolls sideways where its classes need more room than the window gives.
  auto* chartArea = new QScrollArea(this);
  chartArea->setWidgetResizable(true);
  chartArea->setFocusPolicy(Qt::NoFocus);
  chartArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chartArea->setMinimumHeight(220);
  chart_ = new ChartWidget(chartArea);
  chart_->setAccessibleName(QStringLiteral("Bar chart of observed and expected counts"));
  chartArea->setWidget(chart_);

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
    // Push buttons in a QDialog are auto-default, and Enter in a line edit would click one of them
    // besides sending returnPressed. With this off, Enter does just what the field's own
    // connection says.
    button->setAutoDefault(false);
  }

  // The contents scroll where the screen is too small for them (a small display, or a large scale
  // factor), laid out as always, as the main dialog's do.
  auto* scroller = new QScrollArea(this);
  scroller->setWidgetResizable(true);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  auto* contents = new QWidget(scroller);
  auto* layout = new QVBoxLayout(contents);
  layout->addWidget(summary_);
  auto* chooserRow = new QHBoxLayout;
  chooserRow->addWidget(chooserLabel);
  chooserRow->addWidget(tableChoice_);
  chooserRow->addStretch(1);
  chooserRow->addWidget(showEmpty_);
  layout->addLayout(chooserRow);
  // A row of its own, so that the window stays narrow enough to stand beside the main dialog.
  auto* jointRow = new QHBoxLayout;
  jointRow->addWidget(jointLabel);
  jointRow->addWidget(jointEdit_, 1);
  layout->addLayout(jointRow);
  layout->addWidget(table_, 2);
  layout->addWidget(fitSentences_);
  layout->addWidget(chartArea, 3);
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
  scroller->setWidget(contents);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroller);

  // The lines that quote what was typed or read wrap at the window's width; a word longer than that is
  // cut at its edge rather than widening the window past the screen.
  for (QLabel* line : {summary_, fitSentences_, hypothesisVerdict_}) {
    // The policy is read, changed and written back rather than replaced, so that the label keeps
    // its vertical policy and the height-for-width that its word wrap relies on.
    QSizePolicy policy = line->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    line->setSizePolicy(policy);
  }

  // Another table or the check box needs only a new drawing from latest_. New joint genes go
  // through ApplyTypedJoint instead, because the run has to be read again with them.
  connect(tableChoice_, &QComboBox::currentIndexChanged, this, [this] { ShowChosenTable(); });
  connect(jointEdit_, &QLineEdit::returnPressed, this, [this] { ApplyTypedJoint(); });
  connect(showEmpty_, &QCheckBox::toggled, this, [this] { ShowChosenTable(); });
  connect(testButton_, &QPushButton::clicked, this, [this] { OnTest(); });
  connect(hypothesisEdit_, &QLineEdit::returnPressed, this, [this] { OnTest(); });
  connect(alphaEdit_, &QLineEdit::returnPressed, this, [this] { OnLevelEntered(); });
  connect(exportCsvButton_, &QPushButton::clicked, this, [this] { OnExportCsv(); });
  connect(saveChartButton_, &QPushButton::clicked, this, [this] { OnSaveChart(); });
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);

  // Without an owner the primary screen counts, and without any screen the preferred size. An
  // available area of 800 x 600 gives a window of 800 x 600; one of 1920 x 1040 gives 960 x 720.
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const QSize room = screen != nullptr ? screen->availableSize() : QSize(kPreferredWidth, kPreferredHeight);
  resize(std::min(kPreferredWidth, room.width()), std::min(kPreferredHeight, room.height()));
  Refresh();
}

CStatisticsDlg::~CStatisticsDlg() = default;

std::optional<double> CStatisticsDlg::TypedAlpha() const {
  return ParseAlpha(alphaEdit_->text().trimmed().toStdString());
}

// The tables and the CSV file need a level even while the field holds something unreadable, so
// this falls back to kDefaultAlpha. TestTypedHypothesis asks TypedAlpha instead, because it must
// refuse to test at a level the user did not type.
double CStatisticsDlg::Alpha() const { return TypedAlpha().value_or(kDefaultAlpha); }

// Reads, then tests, then draws: the test works on latest_, and may itself take new genes that the
// drawing must show. A hypothesis is tested again only if one was tested before and the run has
// bred; otherwise the verdict is cleared, so that none from an earlier run is left standing.
void CStatisticsDlg::Refresh() {
  ReadLatestRun();
  if (hypothesisTested_ && Bred()) {
    TestTypedHypothesis(Asker::Refresh);
  } else {
    ForgetTest();
  }
  ShowChosenTable();
}

// Built anew at each call rather than stored, so that a changed level or check box shows at the
// next drawing without the run being read again.
StatisticsView CStatisticsDlg::View() const {
  StatisticsViewOptions options;
  options.jointPositions = jointPositions_;
  options.alpha = Alpha();
  options.showEmptyClasses = showEmpty_->isChecked();
  return BuildLatestView(latest_, simulation_, reader_, StatisticsAudience::kWindow, options);
}

// Only the joint genes go into the reading; the level and the empty classes come in later, through
// View. latest_ has to be filled before View is called here, or the summary and the chooser would
// describe the run before.
void CStatisticsDlg::ReadLatestRun() {
  StatisticsViewOptions options;
  options.jointPositions = jointPositions_;
  latest_ = ReadLatestStatistics(simulation_, options);
  // A problem's joint table is every phenotype its results list, and it has no empty classes to show.
  jointEdit_->setEnabled(!latest_.problem);
  showEmpty_->setEnabled(!latest_.problem);
  const StatisticsView view = View();
  summary_->setText(Text(view.summary));

  // Each entry carries its table's title as data, so the choice is remembered by title and not by
  // index, and TableToShow finds the index for it in the new view. On the first call the box has
  // no entry and the remembered title is empty.
  const std::string shownBefore = tableChoice_->currentData().toString().toStdString();
  {
    // Clearing and refilling would send currentIndexChanged and draw half-way through. The blocker
    // ends with this scope, after the index is set, and the drawing is left to the caller.
    const QSignalBlocker quiet(tableChoice_);
    tableChoice_->clear();
    for (const StatisticsTable& table : view.tables)
      tableChoice_->addItem(Text(table.choice), Text(table.title));
    if (!view.tables.empty()) tableChoice_->setCurrentIndex(static_cast<int>(TableToShow(view, shownBefore)));
  }
  for (QWidget* part :
       std::initializer_list<QWidget*>{tableChoice_, testButton_, exportCsvButton_, saveChartButton_}) {
    part->setEnabled(view.bred);
  }
}

void CStatisticsDlg::ShowChosenTable() {
  const StatisticsView view = View();
  const int index = tableChoice_->currentIndex();
  // An empty chooser has index -1. That, or an index past the view's tables, gives a table without
  // groups, so the code below empties the grid and the sentences instead of reading outside the
  // vector.
  const StatisticsTable chosen = index >= 0 && static_cast<std::size_t>(index) < view.tables.size()
                                     ? view.tables[index]
                                     : StatisticsTable{};

  // Spans and rows are both cleared before the filling, so that no merged cell of the former table
  // lies over the new rows.
  table_->clearSpans();
  table_->setRowCount(0);
  for (const StatisticsGroup& group : chosen.groups) {
    // Groups are appended one under the other. With groups of 3 and 4 classes, the first takes
    // rows 0 to 2; the second starts at first = 3 and takes rows 3 to 6.
    const int first = table_->rowCount();
    table_->setRowCount(first + static_cast<int>(group.rows.size()));
    for (std::size_t k = 0; k < group.rows.size(); ++k) {
      const int row = first + static_cast<int>(k);
      const StatisticsRow& classRow = group.rows[k];
      table_->setItem(row, kClassColumn, Cell(classRow.name));
      table_->setItem(row, kObservedColumn, NumberCell(std::to_string(classRow.observed)));
      table_->setItem(row, kExpectedColumn, NumberCell(classRow.expectedText));
    }
    // What holds for the group as a whole goes into its first row only, and the spans below
    // stretch it over the others. A group therefore needs at least one row.
    table_->setItem(first, kKindColumn, Cell(group.kind, Qt::AlignLeft | Qt::AlignTop));
    table_->setItem(first, kChiSquareColumn, NumberCell(group.chiSquareText));
    table_->setItem(first, kDfColumn, NumberCell(group.degreesText));
    table_->setItem(first, kPColumn, NumberCell(group.pValueText));
    table_->setItem(first, kVerdictColumn, Cell(group.shortVerdict));
    // A span must cover more than one cell, so a group with a single class is left as it is.
    if (group.rows.size() > 1) {
      for (const int column : {kKindColumn, kChiSquareColumn, kDfColumn, kPColumn, kVerdictColumn})
        table_->setSpan(first, column, static_cast<int>(group.rows.size()), 1);
    }
  }
  // Spanned cells do not count in the columns' fit to their contents.
  int kindWidth = table_->horizontalHeader()->sectionSizeHint(kKindColumn);
  for (const StatisticsGroup& group : chosen.groups) {
    // The text gets two average characters of air. A kind 90 pixels wide with an average character
    // of 7 needs 90 + 14 = 104, and the widest kind or the header decides.
    kindWidth = std::max(kindWidth, table_->fontMetrics().horizontalAdvance(Text(group.kind)) +
                                        2 * table_->fontMetrics().averageCharWidth());
  }
  // The constructor set this column to ResizeToContents, under which the header would choose the
  // width itself; it has to be Fixed for the width below to hold.
  table_->horizontalHeader()->setSectionResizeMode(kKindColumn, QHeaderView::Fixed);
  table_->setColumnWidth(kKindColumn, kindWidth);
  std::vector<std::string> classes;
  std::vector<std::string> verdicts;
  for (const StatisticsGroup& group : chosen.groups) {
    for (const StatisticsRow& row : group.rows) classes.push_back(row.name);
    verdicts.push_back(group.shortVerdict);
  }
  // These measures are kept as members because FitWrappedColumns and minimumSizeHint are called
  // later, on resizes and layout requests, when the texts are no longer at hand.
  classWidths_ = WidthsOf(classes, kClassColumn);
  verdictWidths_ = WidthsOf(verdicts, kVerdictColumn);
  // The order counts: the fit needs both measures and the kind column's final width, and the rows'
  // heights follow from the widths it sets. The rows are fitted explicitly because new texts can
  // need other heights even where no width changed and no sectionResized came.
  FitWrappedColumns();
  table_->resizeRowsToContents();
  QStringList sentences;
  for (const std::string& line : chosen.tests) sentences << Text(line);
  fitSentences_->setText(sentences.join('\n'));
  chart_->SetTable(chosen);
}

// Both widths start at the header's need, which is also the result for an empty list. Take a
// header of 60, margins of 14 and a text 55 wide whose words are 20 and 30: word stays at 60,
// since 30 + 14 = 44 is less, and whole becomes 55 + 14 = 69.
CStatisticsDlg::WrapWidths CStatisticsDlg::WidthsOf(const std::vector<std::string>& texts, int column) const {
  // The cell's margins, as the style lays a cell's text out, the grid line and a character to spare for
  // the rounding of the text's layout; and the header's own need.
  const QFontMetrics metrics = table_->fontMetrics();
  const int margins = 2 * (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) +
                      1 + metrics.averageCharWidth();
  const int header = table_->horizontalHeader()->sectionSizeHint(column);
  WrapWidths widths{header, header};
  for (const std::string& text : texts) {
    const QString shown = Text(text);
    widths.whole = std::max(widths.whole, metrics.horizontalAdvance(shown) + margins);
    for (const QString& word : shown.split(' ', Qt::SkipEmptyParts))
      widths.word = std::max(widths.word, metrics.horizontalAdvance(word) + margins);
  }
  return widths;
}

// Adds up the widths as they stand at the moment, so the other columns must have been filled and
// sized before the result is used.
int CStatisticsDlg::FixedColumnsWidth() const {
  int width = 0;
  for (int column = 0; column < kColumnCount; ++column) {
    if (column != kClassColumn && column != kVerdictColumn) width += table_->columnWidth(column);
  }
  return width;
}

// Say the class column's longest word needs 80, and the verdicts 60 by word and 150 whole. With
// room for 400, the verdicts get 150 and the classes 250. With 200, the verdicts shrink to 200 -
// 80 = 120 and the classes get 80. With 120, both stay at their longest words, 60 and 80, and the
// table scrolls sideways.
void CStatisticsDlg::FitWrappedColumns() {
  const int room = table_->viewport()->width() - FixedColumnsWidth();
  const int verdict = std::max(verdictWidths_.word, std::min(verdictWidths_.whole, room - classWidths_.word));
  const int classes = std::max(classWidths_.word, room - verdict);
  // A new width makes the rows be fitted again, which can bring or remove the vertical scroll bar,
  // resize the viewport and lead back here. Widths that are already right are therefore left
  // alone.
  if (table_->columnWidth(kVerdictColumn) != verdict) table_->setColumnWidth(kVerdictColumn, verdict);
  if (table_->columnWidth(kClassColumn) != classes) table_->setColumnWidth(kClassColumn, classes);
}

QSize CStatisticsDlg::minimumSizeHint() const {
  // Room for the table shown with its classes wrapped at their longest word and its verdicts whole, as
  // far as the contents' layout and the scroll bars leave it, so that a window placed at its narrowest
  // still shows every column where the screen has room for them.
  QSize hint = QDialog::minimumSizeHint();
  // table_ is null until the constructor has made it; a request before that gets the base class's
  // hint.
  if (table_ == nullptr) return hint;
  const int columns = FixedColumnsWidth() + classWidths_.word + verdictWidths_.whole;
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const QMargins margins = table_->parentWidget()->layout()->contentsMargins();
  // Two scroll bars are allowed for, the table's own and that of the scroll area around the
  // contents. Columns of 500, a frame of 1, bars of 16 and margins of 9 give 500 + 2 + 32 + 18 =
  // 552.
  const int needed = columns + 2 * table_->frameWidth() + 2 * scrollBar + margins.left() + margins.right();
  hint.setWidth(std::max(hint.width(), needed));
  return hint;
}

// The viewport already has its new width when its resize event arrives, so the fit can read it
// there. The event is not consumed: the base class's answer is returned, and the viewport still
// handles it.
bool CStatisticsDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == table_->viewport() && event->type() == QEvent::Resize) FitWrappedColumns();
  return QDialog::eventFilter(watched, event);
}

// Nothing is stored until the text has passed both checks, that it parses and that its positions
// fit the number of genes. On failure the genes taken last stay in force, with their text. A blank
// field passes and leaves no positions, which stands for the default.
bool CStatisticsDlg::TakeTypedJoint(std::string& problem) {
  const std::string typed = jointEdit_->text().trimmed().toStdString();
  std::optional<std::vector<std::size_t>> positions;
  if (!typed.empty()) {
    std::string error;
    positions = ParseJointPositions(typed, error);
    if (positions && !JointPositionsFit(*positions, simulation_.geneTable.size(), error)) positions.reset();
    if (!positions) {
      problem = ErrorSentence(error);
      return false;
    }
  }
  // Stored untrimmed, because TestTypedHypothesis compares it with the field's raw text. A trimmed
  // copy would differ from " 1,2" every time, and each test would read the run again.
  appliedJointText_ = jointEdit_->text();
  jointPositions_ = std::move(positions);
  return true;
}

void CStatisticsDlg::ShowJointProblem(const std::string& problem) {
  toolkit::ShowMessage(this, BoxOf(messages::GenePositionsInvalid(problem)));
}

// Calls Refresh rather than only drawing, since the run must be read with the new genes and a
// hypothesis already tested has to be tested against them. Refused genes leave the tables as they
// were.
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
  // Drawn whatever the test returned: the groups' verdicts go by Alpha(), which may have changed
  // even when the hypothesis could not be tested.
  ShowChosenTable();
}

void CStatisticsDlg::ForgetTest() {
  hypothesisVerdict_->clear();
  testedResult_.reset();
  hypothesisTested_ = false;
}

bool CStatisticsDlg::TestTypedHypothesis(Asker asker) {
  // Set before the early returns, so that an attempt stopped by bad genes or a bad level is tried
  // again at the next Refresh. The old result goes at once, so that the CSV export cannot carry a
  // verdict that is no longer shown.
  hypothesisTested_ = true;
  testedResult_.reset();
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
    // latest_ still holds the run as read with the former genes. Without this second reading the
    // hypothesis would be tested against the old joint table.
    ReadLatestRun();
    taken = true;
  }
  // The Test button is disabled without a bred run, but Enter in the hypothesis or level field
  // still leads here.
  if (!Bred()) {
    if (taken) ForgetTest();
    return taken;
  }
  const auto alpha = TypedAlpha();
  if (!alpha) {
    hypothesisVerdict_->setText(LevelProblem());
    // Returns taken and not false: genes taken above have to be drawn even though the level
    // stopped the test.
    return taken;
  }
  SayVerdict(*alpha);
  return true;
}

void CStatisticsDlg::SayVerdict(double alpha) {
  const std::string typed = hypothesisEdit_->text().trimmed().toStdString();
  HypothesisSaying said = SayLatestHypothesis(latest_, typed, alpha);
  hypothesisVerdict_->setText(Text(said.text));
  // An empty entry gets its text in the line but does not count as a test, so the next Refresh
  // clears the line instead of testing again. testedResult_ stays empty, as TestTypedHypothesis
  // has reset it.
  if (typed.empty()) {
    hypothesisTested_ = false;
    return;
  }
  testedResult_ = std::move(said.result);
}

void CStatisticsDlg::OnExportCsv() {
  if (!Bred()) return;
  const std::string fileName = ConfirmedSaveName(this, fileName_);
  // An empty name means that the user has seen the box for a missing name or has chosen to keep
  // the file, so there is nothing more to say.
  if (fileName.empty()) return;
  std::vector<HypothesisResult> tested;
  // At most one result goes along, the one behind the verdict shown. After a failed or cleared
  // test the list is empty.
  if (testedResult_) tested.push_back(*testedResult_);
  const WriteOutcome written = WriteLatestCsv(latest_, fileName, reader_.fileName, Alpha(), tested);
  if (!written.ok()) {
    toolkit::ShowMessage(this, BoxOf(messages::CsvFailure(WriteFailureSentence(written))));
  }
}

void CStatisticsDlg::OnSaveChart() {
  if (!Bred()) return;
  const PictureFormat format = FormatOf(fileNameEdit_->text());
  // An empty field is let through, because ConfirmedSaveName has its own box for a missing name.
  // Any other ending is refused here, before the user is asked about replacing a file.
  if (format == PictureFormat::None && !fileNameEdit_->text().isEmpty()) {
    toolkit::ShowMessage(this, BoxOf(messages::ChartNameInvalid()));
    return;
  }
  const std::string fileName = ConfirmedSaveName(this, fileName_);
  if (fileName.empty()) return;
  // The format is read again from the confirmed name, since that is the file to be written. The
  // picture is made from the chart's own table, not from a newly built view.
  const std::string picture = ChartFile(chart_->Table(), FormatOf(Text(fileName)), font());
  // An empty picture is turned into a failed outcome without calling WriteFileReplacing, so an
  // existing file is not replaced by an empty one and the user gets the same kind of box as for a
  // failed write.
  const WriteOutcome written = picture.empty() ? WriteOutcome{WriteResult::kUnwritable, kChartNotDrawn}
                                               : WriteFileReplacing(fileName, {picture}, reader_.fileName);
  if (!written.ok()) {
    toolkit::ShowMessage(this, BoxOf(messages::ChartFailure(WriteFailureSentence(written))));
  }
}

}  // namespace tolvane
