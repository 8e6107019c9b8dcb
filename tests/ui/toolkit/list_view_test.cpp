// A dialog with a list view, a read-only edit box and a label the program sets, driven as a user does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "ui/toolkit/controls.h"
#include "ui/toolkit/dialog.h"
#include "ui/ui_test_support.h"

namespace tolvane::toolkit {
namespace {

using tolvane::testing::ClickAt;
using tolvane::testing::ClickAtCentreOf;
using Rows = std::vector<std::vector<std::string>>;

constexpr int kNameEdit = 200;
constexpr int kRowsView = 201;
constexpr int kCountLabel = 202;

// The tests lean on this layout. The edit box, the view and the button are the tab stops, expected
// to be reached in this order. The view has no text of its own, so its accessible name has to come
// from elsewhere. The font names a second family for machines without the first.
DialogTemplate ViewTemplate() {
  return DialogTemplate{
      8,
      "Rows",
      200,
      140,
      DialogFont{{"Liberation Sans", "DejaVu Sans"}, 8, 400},
      {
          {kStaticId, ControlKind::Label, "Name:", 6, 8, 30, 8},
          {kNameEdit, ControlKind::Edit, "", 38, 6, 100, 12, kBorder | kTabStop | kReadOnly},
          {kStaticId, ControlKind::Label, "Rows", 6, 24, 30, 8},
          {kRowsView, ControlKind::ListView, "", 6, 34, 188, 80, kBorder | kTabStop},
          {kCountLabel, ControlKind::Label, "", 6, 122, 100, 8},
          {kOkId, ControlKind::DefaultPushButton, "Close", 144, 120, 50, 14, kTabStop},
      },
  };
}

const std::vector<ListViewColumn> kColumns = {{"Line", 20}, {"Kind", 30}, {"Text", 100}};

class ViewDialog : public Dialog {
 public:
  ViewDialog() : Dialog(ViewTemplate()) {
    // The handler is registered before Create has made any widget, and it reads the current row at
    // the moment it is called. It captures this, so the dialog has to stay where it was
    // constructed.
    OnSelectionChanged(kRowsView, [this] { currentRows.push_back(rowsView.CurrentRow()); });
  }

  EditControl nameEdit;
  ListViewControl rowsView;
  StaticControl countLabel;
  std::vector<int> currentRows;  // the current row at each change

 protected:
  // Ties each member to the widget made for its id. A member of the wrong kind makes Create throw,
  // as the Misbound dialog below shows.
  void BindControls() override {
    BindControl(kNameEdit, nameEdit);
    BindControl(kRowsView, rowsView);
    BindControl(kCountLabel, countLabel);
  }
  // The columns are set here because the template has no place for them, and SetColumns needs the
  // view to be bound already.
  bool InitializeDialog() override {
    Dialog::InitializeDialog();
    rowsView.SetColumns(kColumns);
    return true;
  }
};

class ListViewTest : public ::testing::Test {
 protected:
  // Create has to come first, since Window() is used right after it. The window must be exposed
  // before rows have positions to click, and active before focusWidget() can name one of its
  // controls. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    dialog.Create();
    dialog.Window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.Window()));
    QApplication::setActiveWindow(dialog.Window());
  }

  QTreeWidget* View() { return dialog.rowsView.Widget(); }
  // Converts with the dialog's own base units, so the expected widths hold for whichever font the
  // template got.
  int Pixels(int dialogUnits) { return HorizontalPixels(dialogUnits, dialog.Units()); }

  // Each test gets a new fixture and so a new dialog, with no rows and an empty currentRows.
  ViewDialog dialog;
};

TEST_F(ListViewTest, RowsKeepTheirOrderAndTheirCellsTheirColumns) {
  EXPECT_EQ(dialog.rowsView.Headings(), (std::vector<std::string>{"Line", "Kind", "Text"}));
  // The bytes C3 BC are the UTF-8 form of U+00FC. The text goes in as UTF-8 and is checked twice:
  // read back through Rows() as the same bytes, and in the widget as the single character.
  dialog.rowsView.AddRow({"12", "error", "Gr\xC3\xBCn"});
  dialog.rowsView.AddRow({"3"});                              // missing cells stay empty
  dialog.rowsView.AddRow({"", "note", "whole", "left out"});  // a cell past the last column goes
  EXPECT_EQ(dialog.rowsView.Rows(),
            (Rows{{"12", "error", "Gr\xC3\xBCn"}, {"3", "", ""}, {"", "note", "whole"}}));
  EXPECT_EQ(dialog.rowsView.RowCount(), 3);
  EXPECT_EQ(View()->topLevelItem(0)->text(2), QStringLiteral("Gr\u00FCn"));

  // Deleting the rows leaves the columns standing, so the next row fits in without another
  // SetColumns.
  dialog.rowsView.DeleteAllRows();
  EXPECT_EQ(dialog.rowsView.RowCount(), 0);
  dialog.rowsView.AddRow({"1", "warning", "again"});
  EXPECT_EQ(dialog.rowsView.Rows(), (Rows{{"1", "warning", "again"}}));
  EXPECT_EQ(dialog.rowsView.Headings().size(), 3u);

  dialog.rowsView.SetColumns({{"Only", 40}});  // new columns start empty
  EXPECT_EQ(dialog.rowsView.RowCount(), 0);
  EXPECT_EQ(dialog.rowsView.Headings(), (std::vector<std::string>{"Only"}));
}

TEST_F(ListViewTest, ColumnsAreAsWideAsTheirDialogUnitsAndTheLastOneAsItsWidestCell) {
  for (int column = 0; column < 3; ++column) {
    EXPECT_EQ(View()->header()->sectionSize(column), Pixels(kColumns[static_cast<std::size_t>(column)].width))
        << column;
  }
  dialog.rowsView.AddRow({"1", "note", "short"});
  EXPECT_EQ(View()->header()->sectionSize(2), Pixels(100));  // wide enough already

  // 120 of the widest letters, to go well past the 100 units the last column starts with.
  const std::string longText(120, 'W');
  dialog.rowsView.AddRow({"2", "error", longText});
  dialog.rowsView.AddRow({"3", "note", "short again"});  // a shorter cell keeps the width
  const int textWidth = View()->fontMetrics().horizontalAdvance(QString::fromStdString(longText));
  // Greater, not equal: the cell needs some room around its text.
  EXPECT_GT(View()->header()->sectionSize(2), textWidth);
  EXPECT_EQ(View()->header()->sectionSize(0), Pixels(20));
  // The scroll bar appears when the view lays itself out again, which happens as pending events
  // are handled.
  QApplication::processEvents();
  // The whole cell shows, as the view scrolls across to it.
  EXPECT_TRUE(View()->horizontalScrollBar()->isVisible());
  EXPECT_GT(View()->visualRect(View()->model()->index(1, 2)).width(), textWidth);

  dialog.rowsView.DeleteAllRows();  // and with its rows goes the width they needed
  EXPECT_EQ(View()->header()->sectionSize(2), Pixels(100));

  // Rows added in one go widen it as much.
  dialog.rowsView.AddRows({{"1", "note", "short"}, {"2", "error", longText}, {"3", "note", "x"}});
  // AddRows has to measure all its rows: the long cell is in the middle one, so looking at the
  // first or the last alone would leave the column too narrow.
  EXPECT_EQ(dialog.rowsView.RowCount(), 3);
  EXPECT_GT(View()->header()->sectionSize(2), textWidth);
  EXPECT_EQ(dialog.rowsView.Rows()[1], (std::vector<std::string>{"2", "error", longText}));
}

TEST_F(ListViewTest, AClickOnARowSelectsTheWholeRowAndNothingIsEdited) {
  for (int row = 1; row <= 4; ++row) dialog.rowsView.AddRow({std::to_string(row), "note", "text"});
  // Lets the view lay out its new rows, so that visualRect gives their real places.
  QApplication::processEvents();
  const QRect third = View()->visualRect(View()->model()->index(2, 2));
  // visualRect counts from the viewport's corner while ClickAt takes a point in the window, hence
  // the mapping. ClickAt returns the widget that was hit, which shows that nothing covers the row.
  const QPoint at = View()->viewport()->mapTo(dialog.Window(), third.center());
  EXPECT_EQ(ClickAt(dialog.Window(), at), View()->viewport());
  ASSERT_EQ(View()->selectedItems().size(), 1);
  EXPECT_EQ(View()->selectedItems().front()->text(0), QStringLiteral("3"));
  EXPECT_EQ(View()->selectionModel()->selectedIndexes().size(), 3);  // every cell of the row

  // A double click and F2 are the usual ways to start editing in a Qt item view. An editor would
  // show up as a QLineEdit below the view.
  QTest::mouseDClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
  QTest::keyClick(View(), Qt::Key_F2);
  EXPECT_EQ(View()->findChild<QLineEdit*>(), nullptr);  // no editor opened
  EXPECT_EQ(dialog.rowsView.Rows()[2], (std::vector<std::string>{"3", "note", "text"}));
  EXPECT_TRUE(dialog.Window()->isVisible());
}

TEST_F(ListViewTest, TheHandlerHearsEveryChangeOfTheCurrentRowByProgramMouseAndKeyboard) {
  for (int row = 1; row <= 4; ++row) dialog.rowsView.AddRow({std::to_string(row), "note", "text"});
  // Adding rows makes none of them current.
  EXPECT_EQ(dialog.rowsView.CurrentRow(), -1);
  dialog.rowsView.SetCurrentRow(1);
  EXPECT_EQ(dialog.rowsView.CurrentRow(), 1);
  QApplication::processEvents();
  const QRect last = View()->visualRect(View()->model()->index(3, 0));
  ClickAt(dialog.Window(), View()->viewport()->mapTo(dialog.Window(), last.center()));
  QTest::keyClick(View(), Qt::Key_Up);
  dialog.rowsView.SetCurrentRow(2);  // no change: no news
  // -1 clears the current row, and that counts as a change as well.
  dialog.rowsView.SetCurrentRow(-1);
  EXPECT_EQ(dialog.rowsView.CurrentRow(), -1);
  // In order: the program sets 1, the click on the fourth row gives 3, Up moves to 2, setting 2
  // again adds nothing, and clearing gives -1.
  EXPECT_EQ(dialog.currentRows, (std::vector<int>{1, 3, 2, -1}));
}

TEST_F(ListViewTest, AWrappingLabelGoesOnBelowAndAPlainOneStaysOnOneLine) {
  // Both labels have the same text and the same size and differ in kWordWrap alone, so any
  // difference between them comes from that flag.
  struct Wrapping : Dialog {
    Wrapping()
        : Dialog(DialogTemplate{
              9,
              "Wrap",
              100,
              40,
              DialogFont{{"Liberation Sans", "DejaVu Sans"}, 8, 400},
              {{kStaticId, ControlKind::Label, "one two three four five six", 4, 4, 40, 24, kWordWrap},
               {kStaticId, ControlKind::Label, "one two three four five six", 50, 4, 40, 24}}}) {}
  } wrapping;
  wrapping.Create();
  // findChildren lists the labels in the order they were made, so the first is the wrapping one.
  const auto labels = wrapping.Client()->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 2);
  EXPECT_TRUE(labels[0]->wordWrap());
  // A height above that of one line at the label's own width means the text really breaks there.
  EXPECT_GT(labels[0]->heightForWidth(labels[0]->width()), labels[0]->fontMetrics().height());
  EXPECT_FALSE(labels[1]->wordWrap());
}

TEST_F(ListViewTest, TheViewIsNamedByItsLabelAndEnterInItPressesTheDefaultButton) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(View());
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Rows");

  dialog.rowsView.AddRow({"1", "note", "text"});
  View()->setFocus();
  // The view has to let Return through to the dialog. The default button then closes it, and its
  // id becomes the result.
  QTest::keyClick(View(), Qt::Key_Return);
  EXPECT_FALSE(dialog.Window()->isVisible());
  EXPECT_EQ(dialog.Window()->result(), kOkId);
}

TEST_F(ListViewTest, AnEmptyViewMarksTheFocusWhereItsFirstRowWouldStand) {
  ASSERT_EQ(dialog.rowsView.RowCount(), 0);
  // The focus starts on the edit box, so the first picture shows the view without focus and one
  // Tab brings it there.
  dialog.nameEdit.Widget()->setFocus(Qt::OtherFocusReason);
  const QImage unfocused = View()->viewport()->grab().toImage();
  QTest::keyClick(dialog.nameEdit.Widget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), View());
  const QImage focused = View()->viewport()->grab().toImage();
  ASSERT_EQ(focused.size(), unfocused.size());
  // The height a row would have: one line of text and 4 pixels more.
  const int firstRow = View()->fontMetrics().height() + 4;
  int changedInFirstRow = 0;
  int changedBelow = 0;
  for (int y = 0; y < focused.height(); ++y) {
    for (int x = 0; x < focused.width(); ++x) {
      // Both pictures show the same empty view, so a pixel that differs belongs to the focus mark.
      // It is counted by whether it lies in the first row's strip or below it.
      if (focused.pixel(x, y) != unfocused.pixel(x, y)) ++(y < firstRow ? changedInFirstRow : changedBelow);
    }
  }
  EXPECT_GT(changedInFirstRow, View()->viewport()->width());  // a line across at least
  EXPECT_EQ(changedBelow, 0);
}

TEST_F(ListViewTest, AReadOnlyEditShowsItsTextTakesTheFocusAndRefusesTyping) {
  dialog.nameEdit.SetText("garden_pea.txt");
  auto* edit = dialog.nameEdit.Widget();
  // No test code set the focus, so it came from the dialog being shown.
  EXPECT_EQ(QApplication::focusWidget(), edit);  // still a tab stop, the first one here
  QTest::keyClicks(edit, "typed");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(dialog.nameEdit.Text(), "garden_pea.txt");
  edit->selectAll();
  EXPECT_EQ(edit->selectedText(), QStringLiteral("garden_pea.txt"));  // and it can be copied
  // Tab leaves the view instead of moving between its cells, so the Close button is one more Tab
  // away.
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), View());
  QTest::keyClick(View(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), dialog.Control(kOkId));
}

TEST_F(ListViewTest, ALabelTheProgramSetsShowsItsTextAndLetsTheMouseThrough) {
  dialog.countLabel.SetText("2 errors, 1 warning, 0 notes");
  EXPECT_EQ(dialog.countLabel.Text(), "2 errors, 1 warning, 0 notes");
  EXPECT_EQ(dialog.countLabel.Widget()->text(), QStringLiteral("2 errors, 1 warning, 0 notes"));
  // The click is aimed at the label's centre but must land on another widget, the one behind it.
  EXPECT_NE(ClickAtCentreOf(dialog.countLabel.Widget()), dialog.countLabel.Widget());
  EXPECT_TRUE(dialog.Window()->isVisible());
}

TEST_F(ListViewTest, BindingAListViewToAListBoxOrALabelToAButtonIsRefused) {
  // Create calls BindControls, and the exception from BindControl must come out through it. One
  // dialog binds a list view to the edit box's id, the other a label to the button's id.
  struct Misbound : Dialog {
    Misbound(bool view) : Dialog(ViewTemplate()), bindView(view) {}
    void BindControls() override {
      if (bindView) {
        BindControl(kNameEdit, rows);
      } else {
        BindControl(kOkId, label);
      }
    }
    bool bindView;
    ListViewControl rows;
    StaticControl label;
  };
  Misbound view(true);
  EXPECT_THROW(view.Create(), std::logic_error);
  Misbound label(false);
  EXPECT_THROW(label.Create(), std::logic_error);
}

}  // namespace
}  // namespace tolvane::toolkit
