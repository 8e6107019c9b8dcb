// The engine's chart scenes painted with QPainter: on the screen in the Statistics window, and into a
// picture of any size for Save Chart.
#pragma once

#include <QImage>
#include <QWidget>

#include "experiment/statistics_chart.h"

class QPainter;

namespace tolvane {

// Paints `scene` from the painter's origin, one scene unit a pixel of the painter's coordinates.
void PaintChart(QPainter& painter, const ChartScene& scene, const QFont& font);

// The scene as a picture at least `minimumWidth` pixels wide, scaled evenly, on white.
QImage ChartImage(const ChartScene& scene, int minimumWidth, const QFont& font);

// Shows the chart of one statistics table, laid out for the width it is given: as wide as its labels
// need at the least, so that a scroll area around it scrolls where the classes need more room.
class ChartWidget : public QWidget {
 public:
  explicit ChartWidget(QWidget* parent);

  void SetTable(StatisticsTable table);
  const StatisticsTable& Table() const { return table_; }
  // The scene as it shows now.
  ChartScene Scene() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StatisticsTable table_;
};

}  // namespace tolvane
