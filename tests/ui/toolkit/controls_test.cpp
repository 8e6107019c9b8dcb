#include "ui/toolkit/controls.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <string>
#include <vector>

#include "results/line_sink.h"

namespace tolvane::toolkit {
namespace {

using Lines = std::vector<std::string>;

class ListBoxControlTest : public ::testing::Test {
 protected:
  void SetUp() override { list.Attach(&widget); }
  QListWidget widget;
  ListBoxControl list;
};

TEST_F(ListBoxControlTest, KeepsLinesInTheOrderAppendedAndEmptiesOnClear) {
  LineSink& sink = list;
  sink.Append("zebra");
  sink.Append("apple");
  sink.Append("");
  EXPECT_EQ(list.Lines(), (Lines{"zebra", "apple", ""}));
  sink.Clear();
  sink.Append("next");
  EXPECT_EQ(list.Lines(), (Lines{"next"}));
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(ListBoxControlTest, ShowsUtf8AsItIsAndOtherBytesAsLatin1) {
  list.Append("Gr\xC3\xBCn");  // UTF-8
  list.Append("Gr\xFCn");      // Latin-1
  EXPECT_EQ(widget.item(0)->text(), QStringLiteral("Gr\u00FCn"));
  EXPECT_EQ(widget.item(1)->text(), QStringLiteral("Gr\u00FCn"));
}

TEST_F(ListBoxControlTest, ALineEndsAtItsFirstNul) {
  list.Append(std::string("Gene: Seed\0shape", 16));
  EXPECT_EQ(list.Lines(), (Lines{"Gene: Seed"}));
}

class EditControlTest : public ::testing::Test {
 protected:
  void SetUp() override { edit.Attach(&widget); }
  QLineEdit widget;
  EditControl edit;
};

TEST_F(EditControlTest, ShowsEngineBytesAndReplacesTheWholeText) {
  widget.setText(QStringLiteral("earlier text"));
  edit.SetText("Erbse gr\xFCn");
  EXPECT_EQ(widget.text(), QStringLiteral("Erbse gr\u00FCn"));
  edit.SetText("Pisum sativum");
  EXPECT_EQ(widget.text(), QStringLiteral("Pisum sativum"));
}

TEST_F(EditControlTest, GivesTypedTextAsUtf8UpToANul) {
  widget.setText(QStringLiteral("12 gr\u00FCne"));
  EXPECT_EQ(edit.Text(), "12 gr\xC3\xBCne");
  widget.setText(QString::fromUtf16(u"report.txt\0.png", 15));
  EXPECT_EQ(edit.Text(), "report.txt");
  EXPECT_EQ(edit.FileName(), "report.txt");
}

TEST_F(EditControlTest, GivesFileNamesInThePlatformsFileNameEncoding) {
  const QString name = QStringLiteral("/tmp/Erbsen \u00FC\u00DF/garden pea.txt");
  widget.setText(name);
  EXPECT_EQ(edit.FileName(), QFile::encodeName(name).toStdString());
}

}  // namespace
}  // namespace tolvane::toolkit
