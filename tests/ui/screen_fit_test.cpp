// The main dialog on a screen too small for it: the window takes the screen's available area and the
// template's client area scrolls inside it, laid out as before. And on a screen at 1.5 times scale.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cmath>

#include "ui/check_data_file_dlg.h"
#include "ui/tolvane_dlg_fixture.h"
#include "ui/toolkit/dialog_units.h"

namespace tolvane::testing {
namespace {

QScreen* ScreenNamed(const QString& name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == name) return screen;
  }
  return nullptr;
}

class ScreenFitTest : public TolvaneDlgTest {
 protected:
  void MoveTo(QScreen* screen, QPoint offset = {}) {
    dialog.Window()->move(screen->availableGeometry().topLeft() + offset);
    QTest::qWait(20);
    ASSERT_EQ(dialog.Window()->screen(), screen);
  }

  bool Scrolls() const {
    const QScrollArea* area = dialog.ScrollArea();
    return area->verticalScrollBar()->isVisible() || area->horizontalScrollBar()->isVisible();
  }

  void ExpectTheTemplatesLayout() {
    const toolkit::BaseUnits units = dialog.Units();
    const toolkit::DialogTemplate& layout = dialog.Template();
    EXPECT_EQ(dialog.Client()->size(), QSize(toolkit::HorizontalPixels(layout.width, units),
                                             toolkit::VerticalPixels(layout.height, units)));
    for (const toolkit::ControlTemplate& control : layout.controls) {
      if (control.id != toolkit::kStaticId) {
        EXPECT_EQ(dialog.Control(control.id)->geometry(), toolkit::PixelRect(control, units)) << control.id;
      }
    }
  }
};

TEST_F(ScreenFitTest, WhereTheDialogDoesNotFitItsContentsScroll) {
  QScreen* desk = ScreenNamed(QStringLiteral("desk"));
  QScreen* small = ScreenNamed(QStringLiteral("small"));
  if (desk == nullptr || small == nullptr) {
    GTEST_SKIP() << "needs the offscreen platform's desk and small screens";
  }
  QDialog* window = dialog.Window();
  ASSERT_EQ(window->screen(), desk);
  const QSize full = dialog.Client()->size();
  EXPECT_EQ(window->size(), full);
  EXPECT_FALSE(Scrolls());

  MoveTo(small);
  const QRect room = small->availableGeometry();
  EXPECT_LE(window->frameGeometry().width(), room.width());
  EXPECT_LE(window->frameGeometry().height(), room.height());
  EXPECT_TRUE(dialog.ScrollArea()->verticalScrollBar()->isVisible());
  EXPECT_TRUE(dialog.ScrollArea()->horizontalScrollBar()->isVisible());
  ExpectTheTemplatesLayout();

  // Tabbing backwards from End Simulation reaches the results list at the bottom right, and the
  // contents scroll to show it.
  QWidget* results = dialog.Control(kResultsList);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), results);
  const QWidget* viewport = dialog.ScrollArea()->viewport();
  const QRect shown(results->mapTo(viewport, QPoint(0, 0)), results->size());
  EXPECT_TRUE(viewport->rect().contains(shown));

  // A click on a scrolled button still reaches it.
  QTest::keyClick(results, Qt::Key_Backtab);
  QPushButton* save = Button(kSaveResultsButton);
  ASSERT_EQ(QApplication::focusWidget(), save);
  EXPECT_EQ(ClickAtCentreOf(save), save);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Invalid File Name"}));

  // Back on a screen that holds it, the window has the template's size again and nothing scrolls.
  MoveTo(desk, QPoint(40, 40));
  QTest::qWait(20);
  EXPECT_EQ(window->size(), full);
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_FALSE(Scrolls());
  ExpectTheTemplatesLayout();
}

// Whether the band of `image` (device pixels) across the logical line `edge` holds a pixel of a frame,
// at `along` (logical) on the other axis: a pixel much darker than the window's background.
bool FrameAcross(const QImage& image, double scale, bool vertical, int edge, int along, int background) {
  const int from = static_cast<int>(std::floor((edge - 1) * scale));
  const int to = static_cast<int>(std::ceil((edge + 1) * scale));
  const int at = static_cast<int>(along * scale);
  for (int across = std::max(from, 0); across <= to; ++across) {
    const QPoint pixel = vertical ? QPoint(across, at) : QPoint(at, across);
    if (image.rect().contains(pixel) && qGray(image.pixel(pixel)) < background - 24) {
      return true;
    }
  }
  return false;
}

// Each framed list of `shown`'s client area shows all four edges of its frame in `image`.
void ExpectWholeFrames(const toolkit::Dialog& shown, const QImage& image, double scale) {
  const int background = qGray(shown.Client()->palette().color(QPalette::Window).rgb());
  int framed = 0;
  for (const QAbstractItemView* list :
       shown.Client()->findChildren<QAbstractItemView*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (list->frameShape() == QFrame::NoFrame) continue;
    ++framed;
    const QRect box = list->geometry();
    const int middleX = box.center().x();
    const int middleY = box.center().y();
    const std::string name = shown.Template().title + ", " + list->accessibleName().toStdString();
    EXPECT_TRUE(FrameAcross(image, scale, true, box.left(), middleY, background)) << name << ": left";
    EXPECT_TRUE(FrameAcross(image, scale, true, box.left() + box.width() - 1, middleY, background))
        << name << ": right";
    EXPECT_TRUE(FrameAcross(image, scale, false, box.top(), middleX, background)) << name << ": top";
    EXPECT_TRUE(FrameAcross(image, scale, false, box.top() + box.height() - 1, middleX, background))
        << name << ": bottom";
  }
  EXPECT_GT(framed, 0) << shown.Template().title;
}

// At a scale factor of 1.5 a line of one pixel can fall between the screen's pixels; each list box and
// list view still shows all four edges of its frame.
TEST_F(ScreenFitTest, AtOneAndAHalfTimesEveryListShowsItsWholeFrame) {
  QScreen* scaled = ScreenNamed(QStringLiteral("scaled"));
  if (scaled == nullptr || scaled->devicePixelRatio() != 1.5) {
    GTEST_SKIP() << "needs the offscreen platform's screen at 1.5 times";
  }
  MoveTo(scaled, QPoint(20, 20));
  const QImage main = dialog.Client()->grab().toImage();
  ASSERT_EQ(main.width(), static_cast<int>(std::ceil(dialog.Client()->width() * 1.5)));
  ExpectWholeFrames(dialog, main, 1.5);

  CCheckDataFileDlg check(kGardenPea, {});
  check.Create();
  check.Window()->move(scaled->availableGeometry().topLeft() + QPoint(20, 20));
  check.Window()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(check.Window()));
  ASSERT_EQ(check.Window()->screen(), scaled);
  ExpectWholeFrames(check, check.Client()->grab().toImage(), 1.5);
}

}  // namespace
}  // namespace tolvane::testing
