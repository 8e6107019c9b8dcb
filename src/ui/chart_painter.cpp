/*
 * Draws laid-out chart scenes with QPainter. PaintChart does the drawing for both targets:
 * ChartWidget lays its table out for its current size at every paint, while ChartImage scales the
 * painter so that the same scene coordinates fill a larger picture.
 */
#include "ui/chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvane {

namespace {

QColor Colour(const ChartColour& colour) { return {colour.red, colour.green, colour.blue}; }

void PaintText(QPainter& painter, const ChartText& text, QFont font) {
  // Qt takes no pixel size below 1, so a text size of 0.3, which rounds to 0, is drawn at 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(text.size))));
  font.setBold(text.bold);
  painter.setFont(font);
  const QString shown = QString::fromStdString(text.text);
  // Measured only after size and weight are set, since both change the width. A text 40 wide
  // anchored at x = 100 starts at 80 for the middle and at 60 for the end; y is the baseline.
  const double width = QFontMetricsF(font).horizontalAdvance(shown);
  double x = text.x;
  if (text.anchor == ChartAnchor::kMiddle) x -= width / 2.0;
  if (text.anchor == ChartAnchor::kEnd) x -= width;
  painter.drawText(QPointF(x, text.y), shown);
}

}  // namespace

void PaintChart(QPainter& painter, const ChartScene& scene, const QFont& font) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillRect(QRectF(0, 0, scene.width, scene.height), Qt::white);
  // Later shapes cover earlier ones: the lines lie under the bars, and the texts come last, on top
  // of both.
  for (const ChartLine& line : scene.lines) {
    painter.setPen(QPen(Colour(line.grid ? kGridColour : kInkColour), 1.0));
    painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
  }
  painter.setPen(Qt::NoPen);
  for (const ChartRect& rect : scene.rects) {
    painter.fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), Colour(ColourOf(rect.series)));
  }
  painter.setPen(Colour(kInkColour));
  for (const ChartText& text : scene.texts) PaintText(painter, text, font);
}

QImage ChartImage(const ChartScene& scene, int minimumWidth, const QFont& font) {
  // Enlarges but does not shrink: a scene 400 wide with a minimum of 1000 is scaled by 2.5, one
  // 1200 wide stays as it is. The inner maximum keeps a scene of no width from dividing by zero.
  const double scale = std::max(1.0, minimumWidth / std::max(1.0, scene.width));
  QImage image(static_cast<int>(std::ceil(scene.width * scale)),
               static_cast<int>(std::ceil(scene.height * scale)), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(scale, scale);
  PaintChart(painter, scene, font);
  return image;
}

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Chart"));
  setMinimumHeight(220);
}

void ChartWidget::SetTable(StatisticsTable table) {
  table_ = std::move(table);
  // An empty table gives up the minimum width and the description of the table before it, and
  // paintEvent then shows plain background.
  setMinimumWidth(table_.groups.empty() ? 0 : static_cast<int>(ChartNaturalWidth(table_)));
  setAccessibleDescription(table_.groups.empty() ? QString() : QString::fromStdString(Scene().description));
  update();
}

ChartScene ChartWidget::Scene() const { return LayOutChart(table_, width(), height()); }

void ChartWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (table_.groups.empty()) {
    painter.fillRect(rect(), palette().base());
    return;
  }
  PaintChart(painter, Scene(), font());
}

}  // namespace tolvane
