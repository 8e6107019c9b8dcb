/*
 * Turns a StatisticsTable into a ChartScene of placed lines, rectangles and texts, and a scene
 * into SVG. LayOutChart finds the ticks from the highest count, then the margins from the tick
 * texts and wrapped labels, then the scene's size, and only then places legend, axes and bars,
 * since each step uses the figures before it. Text is measured as a character count times an
 * average width, so no font is needed. Coordinates grow rightwards and downwards, so a taller bar
 * has a smaller y.
 */
#include "experiment/statistics_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "base/line_format.h"

namespace tolvane {

namespace {

constexpr double kFontSize = 12.0;
constexpr double kTitleSize = 14.0;
constexpr double kLineHeight = 15.0;
constexpr double kCharWidth = 7.2;  // a generous average for a 12-unit sans-serif face
// The least slot still holds two bars of (44 - 12) / 2 = 16 units, with 6 units free on either
// side.
constexpr double kMinimumSlot = 44.0;
constexpr double kSlotPadding = 12.0;
constexpr double kMaximumBar = 32.0;
constexpr double kGroupGap = 24.0;
constexpr double kTop = 60.0;  // the title, the legend and the axis name above the plot
constexpr double kRight = 16.0;
constexpr double kMaximumStretch = 2.5;
constexpr std::size_t kLabelWrap = 14;  // characters a label line holds before it wraps at a space
constexpr int kTickTarget = 5;

// Characters of a UTF-8 text: its bytes that begin one.
std::size_t Characters(const std::string& text) {
  // A continuation byte has the bits 10xxxxxx, so the mask gives 0x80 and it is skipped: the two
  // bytes C3 A9 of an accented e count as 1.
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

double TextWidth(const std::string& text) { return static_cast<double>(Characters(text)) * kCharWidth; }

// A line of a label wrapped at spaces into lines of about kLabelWrap characters; a longer word stays
// whole on its own line.
void WrapLine(const std::string& line, std::vector<std::string>& lines) {
  std::string current;
  std::size_t start = 0;
  // With the limit of 14, "Purple flowers tall" gives "Purple flowers" (6 + 1 + 7 = 14) and
  // "tall", since 14 + 1 + 4 = 19 is too many.
  while (start <= line.size()) {
    // Where no space is left, find gives npos; the min turns that into the end of the line.
    // Without it, space + 1 would wrap round to 0 and the loop would not end.
    const std::size_t space = std::min(line.find(' ', start), line.size());
    const std::string word = line.substr(start, space - start);
    if (!current.empty() && Characters(current) + 1 + Characters(word) > kLabelWrap) {
      lines.push_back(current);
      current = word;
    } else {
      current += (current.empty() ? "" : " ") + word;
    }
    start = space + 1;
  }
  // Pushed even when empty, so a call adds at least one line.
  lines.push_back(current);
}

// Splits at line ends first and wraps each part on its own, so the phenotypes of a joint class
// never share a line. Even an empty label gives one line.
std::vector<std::string> LabelLines(const std::string& label) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = label.find('\n', start);
    WrapLine(label.substr(start, end == std::string::npos ? std::string::npos : end - start), lines);
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

// The widest wrapped line decides: "Smooth" needs 6 * 7.2 + 12 = 55.2, while "SS" at 26.4 gets the
// minimum of 44.
double SlotWidth(const StatisticsRow& row) {
  double widest = 0.0;
  for (const std::string& line : LabelLines(row.label)) widest = std::max(widest, TextWidth(line));
  return std::max(kMinimumSlot, widest + kSlotPadding);
}

// The widths of a group's class slots, stretched so that the group's name fits under them.
std::vector<double> GroupSlots(const StatisticsGroup& group) {
  std::vector<double> slots;
  double total = 0.0;
  for (const StatisticsRow& row : group.rows) {
    slots.push_back(SlotWidth(row));
    total += slots.back();
  }
  const double name = TextWidth(group.kind) + kSlotPadding;
  // Three slots of 44 make 132; under a name of 20 characters, which needs 20 * 7.2 + 12 = 156,
  // each grows to 52. Slots that are wide enough already stay as they are.
  if (total > 0.0 && total < name) {
    for (double& slot : slots) slot *= name / total;
  }
  return slots;
}

// Round ticks from 0 to at least the highest count: steps of 1, 2 or 5 times a power of ten.
struct Ticks {
  double step = 1.0;
  double top = 1.0;
};

Ticks TicksFor(double highest) {
  Ticks ticks;
  // The negated comparison catches NaN as well as 0. The default top of 1 then keeps AddAxes and
  // AddBars from dividing by 0.
  if (!(highest > 0.0) || !std::isfinite(highest)) return ticks;
  // For 160, raw is 32, magnitude 10 and normal 3.2, so the step is 50 and the top 200. For 2, raw
  // is 0.4 and the step would be 0.5; the max lifts it to 1, as offspring are counted whole.
  const double raw = highest / kTickTarget;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double normal = raw / magnitude;
  ticks.step = std::max(1.0, (normal <= 1.0   ? 1.0
                              : normal <= 2.0 ? 2.0
                              : normal <= 5.0 ? 5.0
                                              : 10.0) *
                                 magnitude);
  ticks.top = std::ceil(highest / ticks.step) * ticks.step;
  return ticks;
}

std::string TickText(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.0f", value);  // whole numbers: no decimal point
  return text.data();
}

// What the page of a table needs around its plot: the left margin (tick labels) and the bottom one
// (label lines and the group names).
struct Margins {
  double left = 0.0;
  double bottom = 0.0;
  // The most lines that a label of the table takes; the group names stand below that many lines,
  // so they share one baseline.
  std::size_t labelLines = 1;
};

Margins MarginsFor(const StatisticsTable& table, const Ticks& ticks) {
  Margins margins;
  margins.left = TextWidth(TickText(ticks.top)) + 18.0;
  for (const StatisticsGroup& group : table.groups) {
    for (const StatisticsRow& row : group.rows)
      margins.labelLines = std::max(margins.labelLines, LabelLines(row.label).size());
  }
  // Gap, labels, gap, group name and edge: 52 units for labels of one line, 67 for two.
  // LayOutChart places the group names by the same sums, so the two must change together.
  margins.bottom = 8.0 + kLineHeight * static_cast<double>(margins.labelLines) + 8.0 + kLineHeight + 6.0;
  return margins;
}

double Highest(const StatisticsTable& table) {
  double highest = 0.0;
  for (const StatisticsGroup& group : table.groups) {
    for (const StatisticsRow& row : group.rows)
      highest = std::max({highest, static_cast<double>(row.observed), table.expects ? row.expected : 0.0});
  }
  return highest;
}

double ClassesWidth(const StatisticsTable& table) {
  double width = 0.0;
  for (const StatisticsGroup& group : table.groups) {
    for (const double slot : GroupSlots(group)) width += slot;
  }
  // A gap for each group: LayOutChart puts half of it before the group and half after.
  return width + kGroupGap * static_cast<double>(table.groups.size());
}

// The series a table's chart shows: the observed counts, and the expected ones where it expects any.
std::vector<ChartSeries> SeriesOf(const StatisticsTable& table) {
  if (!table.expects) return {ChartSeries::kObserved};
  return {ChartSeries::kObserved, ChartSeries::kExpected};
}

// Needs scene.width to be set. At a width of 600 "Expected" starts at 584 - 57.6 = 526.4 and its
// sample at 508.4, and "Observed" ends at 492.4.
void AddLegend(ChartScene& scene, const std::vector<ChartSeries>& series) {
  double x = scene.width - kRight;
  for (std::size_t k = series.size(); k-- > 0;) {  // from the right: the last series rightmost
    const ChartSeries shown = series[k];
    const std::string name = shown == ChartSeries::kObserved ? "Observed" : "Expected";
    x -= TextWidth(name);
    scene.texts.push_back({x, 46.0, name, ChartAnchor::kStart, false, kFontSize});
    x -= 18.0;
    scene.rects.push_back({x, 36.0, 12.0, 12.0, shown, true, {}});
    x -= 16.0;
  }
}

void AddAxes(ChartScene& scene, const Margins& margins, const Ticks& ticks, double plotBottom) {
  const double plotHeight = plotBottom - kTop;
  // Rounded to the nearest whole number, since the quotient can fall a hair short and a plain cast
  // would then lose the top tick. 150 / 50 gives 3, hence ticks at 0, 50, 100 and 150.
  const auto tickCount = static_cast<int>(std::floor(ticks.top / ticks.step + 0.5));
  for (int tick = 0; tick <= tickCount; ++tick) {
    const double value = tick * ticks.step;
    const double y = plotBottom - value / ticks.top * plotHeight;
    // The line at 0 is not marked as grid, so it gets the axis colour and forms the base of the
    // bars.
    scene.lines.push_back({margins.left, y, scene.width - kRight, y, value > 0.0});
    scene.texts.push_back(
        {margins.left - 6.0, y + 4.0, TickText(value), ChartAnchor::kEnd, false, kFontSize});
  }
  scene.lines.push_back({margins.left, kTop, margins.left, plotBottom, false});
  scene.texts.push_back({margins.left, kTop - 8.0, "Offspring", ChartAnchor::kStart, false, kFontSize});
}

// The bars of one class (a bar of each series shown), centred in its slot from `left`.
void AddBars(ChartScene& scene, const StatisticsRow& row, const std::vector<ChartSeries>& series, double left,
             double slot, double plotBottom, const Ticks& ticks) {
  const double plotHeight = plotBottom - kTop;
  // Halved even when a single series is shown, so the observed bar is as wide alone as beside an
  // expected one. A slot stretched to 110 would give 49 and is held to 32.
  const double bar = std::min(kMaximumBar, (slot - kSlotPadding) / 2.0);
  double x = left + slot / 2.0 - bar * static_cast<double>(series.size()) / 2.0;
  for (const ChartSeries shown : series) {
    const bool observed = shown == ChartSeries::kObserved;
    const double value = observed ? static_cast<double>(row.observed) : row.expected;
    const double height = std::max(0.0, value / ticks.top * plotHeight);
    const std::string tip =
        row.name + ": " +
        (observed ? std::to_string(row.observed) + " observed" : row.expectedText + " expected");
    scene.rects.push_back({x, plotBottom - height, bar, height, shown, false, tip});
    x += bar;
  }
  // The first label line has its baseline 20 units below the plot, within the bottom margin that
  // MarginsFor reserved.
  double y = plotBottom + 8.0 + kLineHeight - 3.0;
  for (const std::string& line : LabelLines(row.label)) {
    scene.texts.push_back({left + slot / 2.0, y, line, ChartAnchor::kMiddle, false, kFontSize});
    y += kLineHeight;
  }
}

std::string Description(const StatisticsTable& table) {
  std::string description = table.title + ". ";
  // Spans all the groups, so a semicolon also parts the last class of one group from the first of
  // the next.
  bool first = true;
  for (const StatisticsGroup& group : table.groups) {
    for (const StatisticsRow& row : group.rows) {
      description += (first ? "" : "; ") + row.name + ": " + std::to_string(row.observed) + " observed";
      if (table.expects) description += ", " + row.expectedText + " expected";
      first = false;
    }
  }
  return description;
}

// Works byte by byte: the bytes of a multi-byte UTF-8 character are 0x80 or more as unsigned
// values, so they pass unchanged.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        // XML allows no control character but tab and line ends; the texts are shown text (UTF-8).
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') escaped += c;
    }
  }
  return escaped;
}

std::string Number(double value) { return ShortestNumber(std::round(value * 100.0) / 100.0); }

const char* AnchorName(ChartAnchor anchor) {
  switch (anchor) {
    case ChartAnchor::kStart:
      return "start";
    case ChartAnchor::kMiddle:
      return "middle";
    case ChartAnchor::kEnd:
      // Leaves the switch for the return below, so every path gives a value. With no default, a
      // compiler can warn when an anchor is added.
      break;
  }
  return "end";
}

}  // namespace

std::string ChartColour::Hex() const {
  // Room for the hash sign, six digits and the closing null.
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "#%02x%02x%02x", red, green, blue);
  return text.data();
}

ChartColour ColourOf(ChartSeries series) {
  return series == ChartSeries::kObserved ? kObservedColour : kExpectedColour;
}

double ChartNaturalWidth(const StatisticsTable& table) {
  const Margins margins = MarginsFor(table, TicksFor(Highest(table)));
  return std::ceil(margins.left + ClassesWidth(table) + kRight);
}

ChartScene LayOutChart(const StatisticsTable& table, double width, double height) {
  ChartScene scene;
  const Ticks ticks = TicksFor(Highest(table));
  const Margins margins = MarginsFor(table, ticks);
  const double natural = ChartNaturalWidth(table);
  // At least the natural width, so the room for the classes is not smaller than they need and no
  // slot shrinks below its label.
  scene.width = std::max(width, natural);
  // Keeps the plot at least 80 units tall, however small a height is asked for.
  scene.height = std::max(height, kTop + 80.0 + margins.bottom);
  scene.title = table.title;
  scene.description = Description(table);
  scene.texts.push_back({scene.width / 2.0, 20.0, table.title, ChartAnchor::kMiddle, true, kTitleSize});
  const std::vector<ChartSeries> series = SeriesOf(table);
  AddLegend(scene, series);
  const double plotBottom = scene.height - margins.bottom;
  AddAxes(scene, margins, ticks, plotBottom);

  const double classes = ClassesWidth(table);
  const double room = scene.width - margins.left - kRight;
  // Classes of 400 in a room of 600 stretch by 1.5. In a room of 1200 the factor 3 is cut to 2.5,
  // and 200 units at the right stay empty.
  const double stretch = classes > 0.0 ? std::clamp(room / classes, 1.0, kMaximumStretch) : 1.0;
  double left = margins.left + kGroupGap * stretch / 2.0;
  for (const StatisticsGroup& group : table.groups) {
    const double groupLeft = left;
    const std::vector<double> slots = GroupSlots(group);
    // GroupSlots gives one width per row in row order, so k indexes both.
    for (std::size_t k = 0; k < slots.size(); ++k) {
      AddBars(scene, group.rows[k], series, left, slots[k] * stretch, plotBottom, ticks);
      left += slots[k] * stretch;
    }
    const double nameY =
        plotBottom + 8.0 + kLineHeight * static_cast<double>(margins.labelLines) + 8.0 + 10.0;
    scene.texts.push_back(
        {(groupLeft + left) / 2.0, nameY, group.kind, ChartAnchor::kMiddle, true, kFontSize});
    left += kGroupGap * stretch;
  }
  return scene;
}

std::string ChartSvg(const ChartScene& scene) {
  const std::string width = Number(scene.width);
  const std::string height = Number(scene.height);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
                    "\" viewBox=\"0 0 " + width + " " + height +
                    "\" font-family=\"sans-serif\" role=\"img\">\n<title>" + Escaped(scene.title) +
                    "</title>\n<desc>" + Escaped(scene.description) + "</desc>\n";
  // SVG paints in document order: the white ground first, then grid and axes, the bars over them,
  // and the texts on top.
  svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n";
  for (const ChartLine& line : scene.lines) {
    svg += "<line x1=\"" + Number(line.x1) + "\" y1=\"" + Number(line.y1) + "\" x2=\"" + Number(line.x2) +
           "\" y2=\"" + Number(line.y2) + "\" stroke=\"" + (line.grid ? kGridColour : kInkColour).Hex() +
           "\" stroke-width=\"1\"/>\n";
  }
  for (const ChartRect& rect : scene.rects) {
    svg += std::string("<rect class=\"") + (rect.series == ChartSeries::kObserved ? "observed" : "expected") +
           (rect.legend ? " legend" : "") + "\" x=\"" + Number(rect.x) + "\" y=\"" + Number(rect.y) +
           "\" width=\"" + Number(rect.width) + "\" height=\"" + Number(rect.height) + "\" fill=\"" +
           ColourOf(rect.series).Hex() + "\">" +
           (rect.tip.empty() ? "" : "<title>" + Escaped(rect.tip) + "</title>") + "</rect>\n";
  }
  for (const ChartText& text : scene.texts) {
    svg += "<text x=\"" + Number(text.x) + "\" y=\"" + Number(text.y) + "\" font-size=\"" +
           Number(text.size) + "\" text-anchor=\"" + AnchorName(text.anchor) + "\"" +
           (text.bold ? " font-weight=\"bold\"" : "") + " fill=\"" + kInkColour.Hex() + "\">" +
           Escaped(text.text) + "</text>\n";
  }
  return svg + "</svg>\n";
}

}  // namespace tolvane
