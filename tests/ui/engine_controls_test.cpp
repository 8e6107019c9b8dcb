/*
 * Checks the adapters that carry byte strings into Qt list and edit widgets and bring typed text
 * back. Each fixture attaches an adapter to a real widget before the test body runs. The tests
 * then write through the adapter and read the widget, or the reverse, with attention to encoding
 * and embedded NULs.
 */
#include "ui/engine_controls.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <string>
#include <vector>

#include "base/line_sink.h"

namespace tolvane {
namespace {

using Lines = std::vector<std::string>;

class EngineListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { list.Attach(&widget); }
  // Declared before the adapter, so it is destroyed after it.
  QListWidget widget;
  EngineListBox list;
};

TEST_F(EngineListBoxTest, TakesTheEnginesLinesInOrderAndEmptiesOnClear) {
  LineSink& sink = list;
  sink.Append("zebra");
  sink.Append("apple");
  sink.Append("");
  EXPECT_EQ(list.Lines(), (Lines{"zebra", "apple", ""}));
  sink.Clear();
  sink.Append("next");
  EXPECT_EQ(list.Lines(), (Lines{"next"}));
}

TEST_F(EngineListBoxTest, ShowsUtf8AsItIsAndOtherBytesAsLatin1UpToANul) {
  list.Append("Gr\xC3\xBCn");  // UTF-8
  list.Append("Gr\xFCn");      // Latin-1
  // The explicit length keeps the bytes after the NUL: 10 + 1 + 5 = 16.
  list.Append(std::string("Gene: Seed\0shape", 16));
  EXPECT_EQ(widget.item(0)->text(), QStringLiteral("Gr\u00FCn"));
  EXPECT_EQ(widget.item(1)->text(), QStringLiteral("Gr\u00FCn"));
  EXPECT_EQ(widget.item(2)->text(), QStringLiteral("Gene: Seed"));
}

class EngineEditTest : public ::testing::Test {
 protected:
  void SetUp() override { edit.Attach(&widget); }
  QLineEdit widget;
  EngineEdit edit;
};

TEST_F(EngineEditTest, ShowsEngineBytesAndReplacesTheWholeText) {
  widget.setText(QStringLiteral("earlier text"));
  edit.Show(
      "Erbse gr\xFC"
      "n");
  EXPECT_EQ(widget.text(), QStringLiteral("Erbse gr\u00FCn"));
  edit.Show(std::string("Pisum\0sativum", 13));
  EXPECT_EQ(widget.text(), QStringLiteral("Pisum"));
}

TEST_F(EngineEditTest, GivesWhatWasTypedUpToANul) {
  widget.setText(QStringLiteral("12 gr\u00FCne"));
  EXPECT_EQ(edit.Typed(), "12 gr\xC3\xBCne");
  // Length 15 takes in the NUL and ".png" after it.
  widget.setText(QString::fromUtf16(u"report.txt\0.png", 15));
  EXPECT_EQ(edit.Typed(), "report.txt");
  EXPECT_EQ(edit.TypedFileName(), "report.txt");
  const QString name = QStringLiteral("/tmp/Erbsen \u00FC\u00DF/garden pea.txt");
  widget.setText(name);
  // File names use Qt's file-name encoding, whereas Typed() gives UTF-8.
  EXPECT_EQ(edit.TypedFileName(), QFile::encodeName(name).toStdString());
}

}  // namespace
}  // namespace tolvane
