/*
 * Checks the list box and edit box wrappers against the Qt widgets they are attached to. Each
 * fixture attaches its wrapper in SetUp. The tests then write through one side and read from the
 * other, with text in UTF-8 on the wrapper's side and as QString on the widget's.
 */
#include "ui/toolkit/controls.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <string>
#include <vector>

namespace tolvane::toolkit {
namespace {

using Lines = std::vector<std::string>;

class ListBoxControlTest : public ::testing::Test {
 protected:
  void SetUp() override { list.Attach(&widget); }
  // Declared before the wrapper, so it is destroyed after it.
  QListWidget widget;
  ListBoxControl list;
};

TEST_F(ListBoxControlTest, KeepsLinesInTheOrderAddedAndEmptiesOnReset) {
  list.AddString("zebra");
  list.AddString("Gr\xC3\xBCn");
  list.AddString("");
  EXPECT_EQ(widget.item(1)->text(), QStringLiteral("Gr\u00FCn"));
  EXPECT_EQ(list.Lines(), (Lines{"zebra", "Gr\xC3\xBCn", ""}));
  list.ResetContent();
  list.AddString("next");
  EXPECT_EQ(list.Lines(), (Lines{"next"}));
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(ListBoxControlTest, SelectsOneLineAndForgetsItOnReset) {
  for (const char* line : {"one", "two", "three"}) list.AddString(line);
  EXPECT_EQ(list.CurrentSelection(), -1);
  list.SetCurrentSelection(2);
  EXPECT_EQ(list.CurrentSelection(), 2);
  list.SetCurrentSelection(0);
  EXPECT_EQ(list.CurrentSelection(), 0);
  EXPECT_EQ(widget.selectedItems().size(), 1);
  list.SetCurrentSelection(3);  // beyond the lines: none
  EXPECT_EQ(list.CurrentSelection(), -1);
  list.SetCurrentSelection(1);
  list.ResetContent();
  EXPECT_EQ(list.CurrentSelection(), -1);
}

class EditControlTest : public ::testing::Test {
 protected:
  void SetUp() override { edit.Attach(&widget); }
  QLineEdit widget;
  EditControl edit;
};

TEST_F(EditControlTest, SetsAndGivesTheWholeTextInUtf8) {
  widget.setText(QStringLiteral("earlier text"));
  edit.SetText("Erbse gr\xC3\xBCn");
  EXPECT_EQ(widget.text(), QStringLiteral("Erbse gr\u00FCn"));
  // Both lengths include the literal's closing zero: 14 UTF-16 units and one make 15, and in
  // UTF-8, where the umlaut takes two bytes, 15 and one make 16. A text cut at the inner zero
  // would fail.
  widget.setText(QString::fromUtf16(u"12 gr\u00FCne\0 more", 15));
  EXPECT_EQ(edit.Text(), std::string("12 gr\xC3\xBCne\0 more", 16));
}

TEST_F(EditControlTest, GivesFileNamesInThePlatformsFileNameEncoding) {
  const QString name = QStringLiteral("/tmp/Erbsen \u00FC\u00DF/garden pea.txt");
  widget.setText(name);
  EXPECT_EQ(edit.FileName(), QFile::encodeName(name).toStdString());
}

}  // namespace
}  // namespace tolvane::toolkit
