// The chart scene every front end draws: bars in proportion to the counts, every label whole within the
// scene, the tick axis round, and the SVG a well-formed picture of the same scene.
#include "experiment/statistics_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace tolvane {
namespace {

// A joint table of `genes` genes, 2^genes classes named as the joint table names them, in order.
StatisticsTable JointOf(int genes) {
  StatisticsGroup group;
  group.kind = "Joint phenotype";
  const std::size_t classes = std::size_t{1} << genes;
  for (std::size_t c = 0; c < classes; ++c) {
    std::string label;
    for (int g = 0; g < genes; ++g) {
      if (g > 0) label += '\n';
      label += ((c >> (genes - 1 - g)) & 1U) != 0 ? "Wrinkled" : "Smooth";
    }
    group.rows.push_back({"class", static_cast<int>(c), static_cast<double>(c) + 0.5, "", label});
  }
  return TitledTable("Joint phenotypes", "Joint phenotypes", {group});
}

// The width a text of the scene takes at most: each character as wide as the widest letter of a
// sans-serif face at its size (0.75 of the size), an estimate independent of the layout's own.
double MostWidth(const ChartText& text) { return 0.75 * text.size * static_cast<double>(text.text.size()); }

TEST(LayOutChart, EveryLabelOfSixGenesStandsWholeAndApart) {
  const StatisticsTable table = JointOf(6);
  const ChartScene scene = LayOutChart(table, 600.0, kChartHeight);
  EXPECT_GT(scene.width, 600.0);  // 64 classes need more room: the scene is wider, never cut
  std::vector<const ChartText*> labels;
  for (const ChartText& text : scene.texts) {
    EXPECT_FALSE(text.text.empty());
    if (text.text == "Smooth" || text.text == "Wrinkled") labels.push_back(&text);
  }
  ASSERT_EQ(labels.size(), 64u * 6u);
  // Labels of one line stand apart: centres of neighbouring classes at least a label's width apart.
  std::set<double> centres;
  for (const ChartText* label : labels) centres.insert(label->x);
  ASSERT_EQ(centres.size(), 64u);
  double previous = -1e9;
  for (const double centre : centres) {
    EXPECT_GE(centre - previous, 0.6 * 12.0 * 8.0) << centre;  // "Wrinkled" at 12 units
    previous = centre;
  }
  for (const ChartText* label : labels) {
    EXPECT_GE(label->x - MostWidth(*label) / 2.0, 0.0);
    EXPECT_LE(label->x + MostWidth(*label) / 2.0, scene.width);
    EXPECT_LE(label->y, scene.height);
  }
}

TEST(LayOutChart, BarsStandInProportionToTheCountsOnRoundTicks) {
  const StatisticsTable table = JointOf(2);  // observed 0 to 3, expected 0.5 to 3.5
  const ChartScene scene = LayOutChart(table, 0.0, kChartHeight);
  std::vector<double> observed;
  std::vector<double> expected;
  for (const ChartRect& rect : scene.rects) {
    if (rect.legend) continue;
    (rect.series == ChartSeries::kObserved ? observed : expected).push_back(rect.height);
  }
  ASSERT_EQ(observed.size(), 4u);
  ASSERT_EQ(expected.size(), 4u);
  EXPECT_EQ(observed[0], 0.0);
  EXPECT_NEAR(observed[3] / observed[1], 3.0, 1e-9);
  EXPECT_NEAR(expected[3] / expected[0], 7.0, 1e-9);
  std::vector<std::string> ticks;
  for (const ChartText& text : scene.texts) {
    if (text.anchor == ChartAnchor::kEnd) ticks.push_back(text.text);
  }
  EXPECT_EQ(ticks, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

TEST(ChartColours, ObservedAndExpectedDifferInLightnessNotOnlyInHue) {
  // Relative luminance (sRGB, linearised): readers without one cone type still tell the two apart.
  const auto luminance = [](const ChartColour& c) {
    const auto channel = [](double v) {
      v /= 255.0;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
  };
  const double light = luminance(kExpectedColour);
  const double dark = luminance(kObservedColour);
  EXPECT_GT((light + 0.05) / (dark + 0.05), 2.0);
  EXPECT_EQ(kObservedColour.Hex(), "#0072b2");
  EXPECT_EQ(kExpectedColour.Hex(), "#e69f00");
}

TEST(ChartSvg, WritesTheSceneWithItsTextsEscaped) {
  StatisticsTable table = JointOf(1);
  table.title = "Seed <shape> & \"colour\"";
  const std::string svg = ChartSvg(LayOutChart(table, 400.0, kChartHeight));
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\"", 0), 0u) << svg.substr(0, 80);
  EXPECT_NE(svg.find("<title>Seed &lt;shape&gt; &amp; &quot;colour&quot;</title>"), std::string::npos);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  EXPECT_NE(svg.find("fill=\"#0072b2\""), std::string::npos);
}

// A table that expects nothing (a problem's): a bar of each observed count alone, centred under its label;
// the legend, the axis, the tips and the description name no expected series.
TEST(LayOutChart, ATableThatExpectsNothingShowsTheObservedCountsAlone) {
  StatisticsTable table = JointOf(2);  // observed 0 to 3; the expectations (to 3.5) are not shown
  table.expects = false;
  const ChartScene scene = LayOutChart(table, 0.0, kChartHeight);
  std::vector<const ChartRect*> bars;
  std::size_t legends = 0;
  for (const ChartRect& rect : scene.rects) {
    EXPECT_EQ(rect.series, ChartSeries::kObserved);
    EXPECT_EQ(rect.tip.find("expected"), std::string::npos) << rect.tip;
    if (rect.legend) {
      ++legends;
    } else {
      bars.push_back(&rect);
    }
  }
  EXPECT_EQ(legends, 1u);
  ASSERT_EQ(bars.size(), 4u);
  EXPECT_NEAR(bars[3]->height / bars[1]->height, 3.0, 1e-9);
  // Each bar stands in the middle of its class, under which its first label line stands.
  std::vector<double> centres;
  for (const ChartText& text : scene.texts) {
    if (text.anchor == ChartAnchor::kMiddle && !text.bold &&
        (text.text == "Smooth" || text.text == "Wrinkled"))
      centres.push_back(text.x);
  }
  ASSERT_EQ(centres.size(), 8u);  // two lines a class
  for (std::size_t k = 0; k < bars.size(); ++k)
    EXPECT_NEAR(bars[k]->x + bars[k]->width / 2.0, centres[2 * k], 1e-9) << k;
  std::vector<std::string> ticks;
  std::vector<std::string> words;
  for (const ChartText& text : scene.texts) {
    if (text.anchor == ChartAnchor::kEnd) ticks.push_back(text.text);
    words.push_back(text.text);
  }
  EXPECT_EQ(ticks, (std::vector<std::string>{"0", "1", "2", "3"}));  // the highest observed count, 3
  EXPECT_EQ(std::count(words.begin(), words.end(), "Observed"), 1);
  EXPECT_EQ(std::count(words.begin(), words.end(), "Expected"), 0);
  EXPECT_EQ(scene.description.find("expected"), std::string::npos) << scene.description;
  const std::string svg = ChartSvg(scene);
  EXPECT_EQ(svg.find("xpected"), std::string::npos);
  // The same table expecting draws both series, and a legend of two.
  table.expects = true;
  EXPECT_NE(ChartSvg(LayOutChart(table, 0.0, kChartHeight)).find(">Expected</text>"), std::string::npos);
}

TEST(LayOutChart, ATableWithoutRowsGivesTheTitleAlone) {
  const ChartScene scene = LayOutChart(TitledTable("Crossover", "Crossover"), 300.0, 200.0);
  for (const ChartRect& rect : scene.rects) EXPECT_TRUE(rect.legend);
  EXPECT_EQ(scene.title, "Crossover");
}

}  // namespace
}  // namespace tolvane
