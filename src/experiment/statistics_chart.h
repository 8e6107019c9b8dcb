// The bar chart of a statistics table, laid out once for every front end: a pair of bars (observed,
// expected) for each class (the observed alone where nothing is expected), the classes of a group side by
// side under the group's name, a count axis with round ticks, a legend, and colours a colour-blind reader
// tells apart (blue and orange). The window paints the scene with its painter, the page and tolvane-cli
// --chart write it as SVG: the same bars everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "experiment/statistics_view.h"

namespace tolvane {

struct ChartColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::string Hex() const;  // "#0072b2"
};

inline constexpr ChartColour kObservedColour{0x00, 0x72, 0xB2};  // blue
inline constexpr ChartColour kExpectedColour{0xE6, 0x9F, 0x00};  // orange
inline constexpr ChartColour kInkColour{0x22, 0x22, 0x22};       // texts and the axes
inline constexpr ChartColour kGridColour{0xD0, 0xD0, 0xD0};

// What a rectangle stands for: a bar of a series, or the legend's sample of one.
enum class ChartSeries : std::uint8_t { kObserved, kExpected };

struct ChartRect {
  double x = 0.0;  // left
  double y = 0.0;  // top
  double width = 0.0;
  double height = 0.0;
  ChartSeries series = ChartSeries::kObserved;
  bool legend = false;
  std::string tip;  // "Smooth: 150 observed" (none for the legend)
};

struct ChartLine {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  bool grid = false;  // a tick's line across the plot, or an axis
};

enum class ChartAnchor : std::uint8_t { kStart, kMiddle, kEnd };

struct ChartText {
  double x = 0.0;
  double y = 0.0;  // the baseline
  std::string text;
  ChartAnchor anchor = ChartAnchor::kStart;
  bool bold = false;
  double size = 0.0;  // font size in the scene's units
};

struct ChartScene {
  double width = 0.0;
  double height = 0.0;
  std::string title;
  std::string description;  // every class in words, for a screen reader
  std::vector<ChartLine> lines;
  std::vector<ChartRect> rects;
  std::vector<ChartText> texts;
};

ChartColour ColourOf(ChartSeries series);

// The height of a chart as tolvane-cli writes it and the window saves it, in pixels at 100%.
inline constexpr double kChartHeight = 360.0;

// The chart of `table` laid out in a `width` x `height` area (units: pixels at 100%). Where the classes
// need more room than `width` to show every label whole, the scene is wider (a front end scrolls it);
// labels wrap at spaces and never shorten. A table without rows gives the title alone. A table that
// expects nothing (StatisticsTable::expects) has the observed bars alone, and its legend names them only.
ChartScene LayOutChart(const StatisticsTable& table, double width, double height);

// The width the chart of `table` needs at the least, to show every label whole.
double ChartNaturalWidth(const StatisticsTable& table);

// The scene as an SVG document (UTF-8), self-contained, with its title and description.
std::string ChartSvg(const ChartScene& scene);

}  // namespace tolvane
