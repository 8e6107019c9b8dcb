// The main dialog on a screen too small for it: the window takes the screen's available area and the
// template's client area scrolls inside it, laid out as before.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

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
  QWidget* results = dialog.Control(1012);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), results);
  const QWidget* viewport = dialog.ScrollArea()->viewport();
  const QRect shown(results->mapTo(viewport, QPoint(0, 0)), results->size());
  EXPECT_TRUE(viewport->rect().contains(shown));

  // A click on a scrolled button still reaches it.
  QTest::keyClick(results, Qt::Key_Backtab);
  QPushButton* save = Button(1011);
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

}  // namespace
}  // namespace tolvane::testing
