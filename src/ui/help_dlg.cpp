/*
 * Builds the manual's Markdown from a preface and a file read at run time, and shows it in a
 * modeless window with a find row. The text functions touch no widget: their result is a plain
 * string that the constructor takes and renders. Searching keeps no position of its own, because
 * the browser's text cursor is the current match: FindNext moves it, and MatchPosition reads it
 * back to number the match.
 */
#include "ui/help_dlg.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace tolvane {
namespace {

constexpr int kPreferredWidth = 900;
constexpr int kPreferredHeight = 760;
constexpr int kFrameRoom = 16;  // pixels a window system's frame may take on each side

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Reads `fileName` whole as UTF-8; nothing when it does not open.
std::optional<std::string> ReadText(const std::string& fileName) {
  QFile file(Q(fileName));
  // An empty name is turned away before the open, so a manual that was not found ends the same way
  // as one that cannot be read: with nothing, and ManualText then says so.
  if (fileName.empty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll().toStdString();
}

QPushButton* Button(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  // Qt makes a push button in a dialog auto-default unless told otherwise, and Enter in the find
  // box would then also press one of these buttons.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

std::string ManualPreface(const std::string& version, const std::string& examplesFolder) {
  std::string preface = "**Tolvane " + version + "**. Free software under the MIT License.\n\n";
  preface += examplesFolder.empty()
                 ? std::string("The example data files were not found beside the program.\n\n")
                 : "The example data files are in `" + examplesFolder + "`.\n\n";
  // Both sentences above end with a blank line, and the rule depends on it: directly under a line
  // of text, Markdown reads dashes as the mark of a heading.
  return preface + "---\n\n";
}

std::string ManualText(const std::string& manualFile, const std::string& examplesFolder) {
  const std::string preface = ManualPreface(TOLVANE_VERSION, examplesFolder);
  if (const std::optional<std::string> manual = ReadText(manualFile)) return preface + *manual;
  return preface + "The manual (README.md) was not found beside the program.\n";
}

CHelpDlg::CHelpDlg(QWidget* owner, const std::string& markdown) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Tolvane Help"));
  setAccessibleName(QStringLiteral("Tolvane Help"));
  setModal(false);

  auto* findLabel = new QLabel(QStringLiteral("&Find:"), this);
  findEdit_ = new QLineEdit(this);
  findEdit_->setAccessibleName(QStringLiteral("Find"));
  findEdit_->setPlaceholderText(QStringLiteral("a word of the manual"));
  findEdit_->setClearButtonEnabled(true);
  findLabel->setBuddy(findEdit_);
  nextButton_ = Button(QStringLiteral("&Next"), this);
  previousButton_ = Button(QStringLiteral("&Previous"), this);
  findStatus_ = new QLabel(this);
  findStatus_->setAccessibleName(QStringLiteral("Found"));

  manual_ = new QTextBrowser(this);
  manual_->setAccessibleName(QStringLiteral("Manual"));
  manual_->setOpenLinks(false);  // offline: a link leaves neither the window nor the machine
  manual_->document()->setMarkdown(Q(markdown), QTextDocument::MarkdownDialectGitHub);
  closeButton_ = Button(QStringLiteral("Close"), this);

  auto* findRow = new QHBoxLayout;
  findRow->addWidget(findLabel);
  findRow->addWidget(findEdit_, 1);
  findRow->addWidget(nextButton_);
  findRow->addWidget(previousButton_);
  findRow->addWidget(findStatus_);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  closeRow->addWidget(closeButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(findRow);
  layout->addWidget(manual_, 1);
  layout->addLayout(closeRow);

  connect(findEdit_, &QLineEdit::returnPressed, this, [this] { FindNext(); });
  // The lambdas take no argument, so the bool that the clicked signal carries does not end up in
  // `backwards`.
  connect(nextButton_, &QPushButton::clicked, this, [this] { FindNext(); });
  connect(previousButton_, &QPushButton::clicked, this, [this] { FindNext(true); });
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
  // FindNext searches from the cursor, so the first search has to begin at the top.
  manual_->moveCursor(QTextCursor::Start);
  FitToScreen();
}

void CHelpDlg::FitToScreen() {
  // Where the screen is smaller (a large scale factor), the window takes what it offers, frame and
  // title bar left out, so that Close stays in reach.
  const QScreen* shown = parentWidget() != nullptr ? parentWidget()->screen() : screen();
  QSize size(kPreferredWidth, kPreferredHeight);
  if (shown != nullptr) {
    // The height gives up three times as much as the width, to leave room for a title bar. An
    // available area of 1024 x 600 leaves 1008 x 552, and the window becomes 900 x 552.
    const QSize room = shown->availableGeometry().size() - QSize(kFrameRoom, kFrameRoom * 3);
    size = size.boundedTo(room);
  }
  resize(size);
}

CHelpDlg::~CHelpDlg() = default;

void CHelpDlg::FindNext(bool backwards) {
  const QString text = findEdit_->text();
  // An empty box only clears the status; the last match stays selected.
  if (text.isEmpty()) {
    findStatus_->clear();
    return;
  }
  const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  if (!manual_->find(text, flags)) {
    // Around the end: from the other end of the manual.
    QTextCursor cursor = manual_->textCursor();
    cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    manual_->setTextCursor(cursor);
    // If this fails too, the text stands nowhere in the manual, and the cursor stays at the end it
    // was moved to, with nothing selected.
    manual_->find(text, flags);
  }
  const auto [count, at] = MatchPosition(text);
  findStatus_->setText(count == 0 ? QStringLiteral("Not found")
                                  : QStringLiteral("%1 of %2").arg(at).arg(count));
}

std::pair<int, int> CHelpDlg::MatchPosition(const QString& text) const {
  // No match ends at -1, so without a selection the position stays 0.
  const int selectionEnd = manual_->textCursor().hasSelection() ? manual_->textCursor().selectionEnd() : -1;
  int count = 0;
  int at = 0;
  // Counts from the top of the document, each search going on from the match before. With matches
  // ending at 5, 20 and 31 and the selection ending at 20, the result is {3, 2}.
  for (QTextCursor found = manual_->document()->find(text); !found.isNull();
       found = manual_->document()->find(text, found)) {
    ++count;
    if (found.selectionEnd() == selectionEnd) at = count;
  }
  return {count, at};
}

}  // namespace tolvane
