// Check Data File... as a teacher reaches it: a data file loaded with the mouse, the system menu opened
// with a right click on the dialog's background and the entry clicked, the findings read off the
// dialog and the dialog closed again.
#include "ui/check_data_file_dlg.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "authoring/data_file_check.h"
#include "base/display_text.h"
#include "support/example_recipe.h"
#include "support/temp_file.h"
#include "ui/dialog_templates.h"
#include "ui/tolvane_dlg_fixture.h"
#include "ui/toolkit/clipboard.h"
#include "ui/toolkit/dialog_units.h"

namespace tolvane::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The entry's text before a load; after one it names the count of errors: "Check &Data File (2 errors)...".
const std::string kCheckEntry = "Check &Data File...";

// The menu's Check Data File entry, whatever count it names; empty when there is none.
std::string CheckEntryOf(const QMenu* menu) {
  for (const std::string& text : MenuEntryTexts(menu)) {
    if (text.starts_with("Check &Data File")) return text;
  }
  return {};
}

// The example with a mistyped tag, <DOMINANT_SYMBL>: one error that costs two more.
std::string TypoBytes() { return ExampleBytes({{Replace(29, "<DOMINANT_SYMBL>")}}); }

// What the Check Data File dialog showed when it opened.
struct ShownCheck {
  std::string title;
  std::string fileName;
  std::vector<std::string> headings;
  Rows rows;
  std::string counts;
  std::string details;
  std::string focusedClass;
  std::string currentRowLine;
};

template <class Widget>
Widget* ControlOf(QWidget* window, int id) {
  for (Widget* widget : window->findChildren<Widget*>()) {
    if (widget->property("controlId").toInt() == id) return widget;
  }
  return nullptr;
}

ShownCheck Read(QWidget* modal) {
  ShownCheck shown;
  shown.title = modal->windowTitle().toStdString();
  if (const auto* edit = ControlOf<QLineEdit>(modal, kCheckedFileEdit))
    shown.fileName = edit->text().toStdString();
  if (const auto* label = ControlOf<QLabel>(modal, kFindingCountsLabel))
    shown.counts = label->text().toStdString();
  if (const auto* label = ControlOf<QLabel>(modal, kFindingDetailsLabel)) {
    shown.details = label->text().toStdString();
  }
  if (const auto* view = ControlOf<QTreeWidget>(modal, kFindingsView)) {
    for (int column = 0; column < view->columnCount(); ++column) {
      shown.headings.push_back(view->headerItem()->text(column).toStdString());
    }
    for (int row = 0; row < view->topLevelItemCount(); ++row) {
      std::vector<std::string>& cells = shown.rows.emplace_back();
      for (int column = 0; column < view->columnCount(); ++column) {
        cells.push_back(view->topLevelItem(row)->text(column).toStdString());
      }
    }
    if (view->currentItem() != nullptr) shown.currentRowLine = view->currentItem()->text(0).toStdString();
  }
  if (const QWidget* focused = modal->focusWidget()) shown.focusedClass = focused->metaObject()->className();
  return shown;
}

class CheckDataFileTest : public TolvaneDlgTest {
 protected:
  // Types the name into Data File and clicks Initialize Simulation where it shows.
  void LoadByMouse(const std::string& dataFile) {
    Type(kDataFileEdit, dataFile);
    ASSERT_EQ(ClickAtCentreOf(Button(kInitializeSimulationButton)), Button(kInitializeSimulationButton));
  }

  // Opens the system menu with a right click on the background between the two lower group boxes and
  // clicks the entry; `onModal` meets the window it opens.
  bool ChooseCheckDataFile(std::function<void(QWidget*)> onModal) {
    const QPoint background(dialog.Client()->width() / 4, toolkit::VerticalPixels(226, dialog.Units()));
    EXPECT_EQ(ClickAt(dialog.Window(), background, Qt::RightButton), dialog.Client());
    QMenu* menu = VisibleMenuOf(dialog.Window());
    if (menu == nullptr) {
      ADD_FAILURE() << "no system menu opened";
      return false;
    }
    ModalWatcher watcher(std::move(onModal), dialog.Window());
    entryChosen = CheckEntryOf(menu);
    if (!ClickMenuEntry(menu, entryChosen)) {
      ADD_FAILURE() << "no " << kCheckEntry << " entry";
      menu->close();
      return false;
    }
    QTest::qWait(20);
    return watcher.Seen();
  }

  // The text of the Check Data File entry as it was last chosen.
  std::string entryChosen;

  // Opens the check over the loaded file, notes what it shows and closes it with a click on Close.
  ShownCheck OpenAndClose() {
    ShownCheck shown;
    const bool opened = ChooseCheckDataFile([&shown](QWidget* modal) {
      shown = Read(modal);
      QPushButton* close = ControlOf<QPushButton>(modal, toolkit::kOkId);
      ASSERT_NE(close, nullptr);
      EXPECT_EQ(ClickAtCentreOf(close), close);
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the check has gone
    return shown;
  }

  static Rows RowsOf(const std::vector<Finding>& findings) {
    Rows rows;
    for (const Finding& finding : findings) rows.push_back(FindingCells(finding));
    return rows;
  }
};

TEST_F(CheckDataFileTest, ListsTheLoadedFilesFindingsWithLineSeverityAndMessage) {
  const struct {
    const char* fileName;
    std::string bytes;
    std::vector<std::string> row;  // one row the dialog must show
    const char* counts;
  } cases[] = {
      {"typo.txt",
       TypoBytes(),
       {"29", "error",
        "unknown tag \"<DOMINANT_SYMBL>\" is ignored, with its value \"Y\" on line 30; did you mean "
        "<DOMINANT_SYMBOL>?"},
       "5 errors, 1 warning, 0 notes"},
      // A finding on the whole file has no line to show.
      {"header_missing.txt",
       ExampleBytes({{Remove(4, 2)}}),
       {"", "warning", "the file has no <SPECIES> line: the species is empty"},
       "0 errors, 1 warning, 0 notes"},
      // Why Run Experiment says the parents' chromosomes do not match.
      {"ui_mismatched_parents.txt",
       TempFolder::Read(Fixture("ui_mismatched_parents.txt")),
       {"51", "error",
        "the parents cannot be bred: parent 2 lacks chromosome 2, which carries \"Flower color\" in parent "
        "1"},
       "2 errors, 0 warnings, 0 notes"},
  };
  const TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    const std::string file = folder.Write(c.fileName, c.bytes);
    LoadByMouse(file);
    const ShownCheck shown = OpenAndClose();
    EXPECT_EQ(shown.title, "Check Data File");
    EXPECT_EQ(shown.fileName, file);
    EXPECT_EQ(shown.headings, (std::vector<std::string>{"Line", "Severity", "Message"}));
    const std::vector<Finding> findings = CheckDataFile(TempFolder::Read(file));
    EXPECT_EQ(shown.rows, RowsOf(findings));
    EXPECT_EQ(shown.details, FindingDetails(findings.front()));
    EXPECT_NE(std::find(shown.rows.begin(), shown.rows.end(), c.row), shown.rows.end());
    EXPECT_EQ(shown.counts, c.counts);
    // The keyboard starts on the findings, at the first of them.
    EXPECT_EQ(shown.focusedClass, "QTreeWidget");
    EXPECT_EQ(shown.currentRowLine, shown.rows.front().front());
  }
  EXPECT_FALSE(Ended());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CheckDataFileTest, TheFindingClickedOrReachedByKeyShowsInFullBelowTheList) {
  const TempFolder folder;
  LoadByMouse(folder.Write("typo.txt", TypoBytes()));
  std::vector<std::string> details;
  const bool opened = ChooseCheckDataFile([&details](QWidget* modal) {
    auto* view = ControlOf<QTreeWidget>(modal, kFindingsView);
    const auto* label = ControlOf<QLabel>(modal, kFindingDetailsLabel);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(label, nullptr);
    const auto typo = view->findItems(QStringLiteral("29"), Qt::MatchExactly, 0);
    ASSERT_EQ(typo.size(), 1);
    const QRect cell = view->visualItemRect(typo.front());
    EXPECT_EQ(ClickAt(modal, view->viewport()->mapTo(modal, cell.center())), view->viewport());
    details.push_back(label->text().toStdString());
    QTest::keyClick(view, Qt::Key_Down);
    details.push_back(label->text().toStdString());
    QTest::keyClick(view, Qt::Key_Home);
    details.push_back(label->text().toStdString());
    // The whole message shows, over more than one line where it must.
    EXPECT_TRUE(label->wordWrap());
    EXPECT_GE(label->heightForWidth(label->width()), 0);
    EXPECT_LE(label->heightForWidth(label->width()), label->height());
    QTest::keyClick(view, Qt::Key_Escape);
  });
  ASSERT_TRUE(opened);
  EXPECT_EQ(details,
            (std::vector<std::string>{
                "Line 29, error: unknown tag \"<DOMINANT_SYMBL>\" is ignored, with its value \"Y\" on "
                "line 30; did you mean <DOMINANT_SYMBOL>?",
                "Line 55, error: strand 1 \"S Y\": the allele \"Y\" at column 3 is a symbol of no gene; "
                "parent 1 is built without chromosome section 1",
                "Line 10, error: gene 1 (\"Seed shape\") is on no chromosome of parent 1: its results "
                "count nothing",
            }));
}

// Every finding of every fixture and example, and of bytes that are not UTF-8 at all, shows in the
// dialog exactly as the check words it, and the counts below match the rows.
TEST(CheckDataFileDlgTest, ShowsEveryFindingOfEveryFileWordForWord) {
  RegisterTolvaneResources();
  std::vector<std::string> inputs;
  for (const char* folder : {TOLVANE_EXAMPLES_DIR, TOLVANE_FIXTURES_DIR}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.is_regular_file()) inputs.push_back(TempFolder::Read(entry.path().string()));
    }
  }
  inputs.push_back(
      "<G\xFF"
      "ENE>\nx\n<GENE_TRAIT>\nGr\xFCn\xE9\xE9\n\xEF\xBB");
  int rows = 0;
  for (const std::string& bytes : inputs) {
    const std::vector<Finding> findings = CheckDataFile(bytes);
    CCheckDataFileDlg check("data.txt", findings);
    check.Create();
    const Rows shown = check.findingsView.Rows();
    if (findings.empty()) {
      EXPECT_EQ(shown, (Rows{{"", "", "No findings"}}));
      continue;
    }
    ASSERT_EQ(shown.size(), findings.size());
    for (std::size_t i = 0; i < findings.size(); ++i) {
      EXPECT_EQ(shown[i], FindingCells(findings[i])) << findings[i].code;
      EXPECT_EQ(shown[i][2], findings[i].message);
    }
    EXPECT_EQ(check.countsLabel.Text(), FindingCountsLine(CountFindings(findings)));
    rows += static_cast<int>(shown.size());
  }
  EXPECT_GT(rows, static_cast<int>(inputs.size()));  // the fixtures are there to be found
}

TEST(CheckDataFileDlgTest, AFindingOnTheWholeFileShowsWithoutALine) {
  EXPECT_EQ(FindingDetails(Finding{0, Severity::Warning, "header-missing", "no species"}),
            "warning: no species");
  EXPECT_EQ(FindingCells(Finding{0, Severity::Note, "byte-order-mark", "skipped"}),
            (std::vector<std::string>{"", "note", "skipped"}));
}

TEST_F(CheckDataFileTest, CopyAllPutsTheFindingsOnTheClipboardAsTheCommandLineWritesThem) {
  const TempFolder folder;
  const std::string file = folder.Write("typo.txt", TypoBytes());
  LoadByMouse(file);
  toolkit::SetClipboardText("earlier");
  bool stillOpen = false;
  ASSERT_TRUE(ChooseCheckDataFile([&stillOpen](QWidget* modal) {
    QPushButton* copy = ControlOf<QPushButton>(modal, kCopyFindingsButton);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("Copy All"));
    EXPECT_EQ(ClickAtCentreOf(copy), copy);
    stillOpen = modal->isVisible();
    QTest::keyClick(modal, Qt::Key_Escape);
  }));
  EXPECT_TRUE(stillOpen);
  const std::string copied = toolkit::ClipboardText();
  EXPECT_EQ(copied, FindingsText(file, CheckDataFile(TempFolder::Read(file))));
  EXPECT_NE(copied.find(file + ":29: error: unknown tag \"<DOMINANT_SYMBL>\""), std::string::npos) << copied;
  EXPECT_EQ(copied.substr(copied.rfind('\n', copied.size() - 2) + 1), "5 errors, 1 warning, 0 notes\n");
}

TEST_F(CheckDataFileTest, CopyAllEscapesAControlCharacterInTheFileNameAsTheCommandLineDoes) {
  TempFolder folder;
  const std::string file = folder.Write("typo\tfile.txt", TypoBytes());
  // A tab cannot be typed into the box (it moves the focus on), so the name is pasted.
  toolkit::SetClipboardText(file);
  Edit(kDataFileEdit)->clear();
  Edit(kDataFileEdit)->setFocus();
  QTest::keyClick(Edit(kDataFileEdit), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(Edit(kDataFileEdit)->text().toStdString(), file);
  ASSERT_EQ(ClickAtCentreOf(Button(kInitializeSimulationButton)), Button(kInitializeSimulationButton));
  ASSERT_TRUE(ChooseCheckDataFile([](QWidget* modal) {
    QPushButton* copy = ControlOf<QPushButton>(modal, kCopyFindingsButton);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ClickAtCentreOf(copy), copy);
    QTest::keyClick(modal, Qt::Key_Escape);
  }));
  const std::string copied = toolkit::ClipboardText();
  EXPECT_EQ(copied, FindingsText(MessageText(file), CheckDataFile(TempFolder::Read(file))));
  EXPECT_NE(copied.find("typo\\x09file.txt:29: error:"), std::string::npos) << copied;
  EXPECT_EQ(copied.find('\t'), std::string::npos) << copied;
}

TEST_F(CheckDataFileTest, BeforeALoadTheEntrySaysToInitializeTheSimulationFirst) {
  EXPECT_FALSE(ChooseCheckDataFile([](QWidget* modal) { modal->close(); }));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "Simulation Not Initialized");
  EXPECT_EQ(messages.shown[0].text, "You must initialize the simulation before checking the data file.");
  EXPECT_EQ(messages.shown[0].icon, toolkit::MessageIcon::Warning);
  EXPECT_FALSE(Ended());
}

TEST_F(CheckDataFileTest, TheFindingsAreOfTheBytesLoadedAndOfTheLatestLoad) {
  TempFolder folder;
  const std::string typo = TypoBytes();
  const std::string file = folder.Write("organism.txt", typo);
  LoadByMouse(file);
  // Mended on disk after the load: what the window holds is still what it read.
  folder.Write("organism.txt", TempFolder::Read(kGardenPea));
  ShownCheck shown = OpenAndClose();
  EXPECT_EQ(shown.rows, RowsOf(CheckDataFile(typo)));
  EXPECT_EQ(shown.counts, "5 errors, 1 warning, 0 notes");
  EXPECT_EQ(entryChosen, "Check &Data File (5 errors)...");

  // Loaded again, the mended file has nothing to report, and one row says so.
  LoadByMouse(file);
  shown = OpenAndClose();
  EXPECT_EQ(entryChosen, "Check &Data File (0 errors)...");
  EXPECT_EQ(shown.fileName, file);
  EXPECT_EQ(shown.rows, (Rows{{"", "", "No findings"}}));
  EXPECT_EQ(shown.counts, "0 errors, 0 warnings, 0 notes");
  EXPECT_EQ(shown.details, kNothingFound);
  EXPECT_EQ(shown.headings.size(), 3u);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CheckDataFileTest, CloseEnterEscAndTheCloseBoxEndItAndTheMainDialogIsAsItWas) {
  LoadByMouse(kGardenPea);
  Run("30");
  Type(kOutputFileEdit, "report.txt");
  const auto snapshot = [this] {
    std::vector<std::vector<std::string>> state;
    for (int id : {kDataFileEdit, kScientificNameEdit, kCommonNameEdit, kChromosomeCountEdit,
                   kOffspringCountEdit, kOutputFileEdit})
      state.push_back({Text(id)});
    for (int id : {kGeneList, kParent1List, kParent2List, kResultsList}) state.push_back(ListLines(id));
    return state;
  };
  const auto before = snapshot();

  const struct {
    const char* how;
    void (*end)(QWidget* modal);
  } endings[] = {
      {"Close", [](QWidget* modal) { ClickAtCentreOf(ControlOf<QPushButton>(modal, toolkit::kOkId)); }},
      {"Enter", [](QWidget* modal) { QTest::keyClick(modal->focusWidget(), Qt::Key_Return); }},
      {"Esc", [](QWidget* modal) { QTest::keyClick(modal->focusWidget(), Qt::Key_Escape); }},
      {"close box", [](QWidget* modal) { modal->close(); }},
  };
  for (const auto& ending : endings) {
    EXPECT_TRUE(ChooseCheckDataFile(ending.end)) << ending.how;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << ending.how;
  }
  EXPECT_FALSE(Ended());
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(Simulation::Instance().offspring.size(), 30u);
  EXPECT_TRUE(messages.shown.empty());
}

TEST(CheckDataFileDlgTest, TheTabOrderRunsFromTheFindingsToCopyAllCloseAndTheFileName) {
  RegisterTolvaneResources();
  CCheckDataFileDlg check("garden_pea.txt", {Finding{3, Severity::Note, "blank-line", "a note"}});
  std::vector<QWidget*> reached;
  ModalWatcher watcher([&reached, &check](QWidget* modal) {
    for (int step = 0; step < 5; ++step) {
      reached.push_back(modal->focusWidget());
      QTest::keyClick(modal->focusWidget(), Qt::Key_Tab);
    }
    check.EndDialog(toolkit::kOkId);
  });
  EXPECT_EQ(check.RunModal(), toolkit::kOkId);
  EXPECT_EQ(reached, (std::vector<QWidget*>{check.Control(kFindingsView), check.Control(kCopyFindingsButton),
                                            check.Control(toolkit::kOkId), check.Control(kCheckedFileEdit),
                                            check.Control(kFindingsView)}));
  EXPECT_EQ(check.findingsView.Rows(), (Rows{{"3", "note", "a note"}}));
}

}  // namespace
}  // namespace tolvane::testing
