/*
 * Checks how sizes in dialog units become pixels. The first tests use fixed base units, so they
 * need no font. The later ones build a font from a family list, measure it with BaseUnitsOf and
 * compare the result with Qt's own metrics. Tests that depend on an installed family or on the
 * screen's resolution skip themselves where that is absent.
 */
#include "ui/toolkit/dialog_units.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace tolvane::toolkit {
namespace {

struct ScaleCase {
  int value;
  int numerator;
  int denominator;
  int expected;
};

TEST(DialogUnitsTest, ScalingRoundsHalfAwayFromZero) {
  const ScaleCase cases[] = {
      {0, 7, 4, 0},     {1, 7, 4, 2},    {2, 7, 4, 4},     // 1.75, 3.5
      {357, 7, 4, 625},                                    // 624.75
      {13, 12, 8, 20},  {16, 12, 8, 24}, {11, 12, 8, 17},  // 19.5, 24, 16.5
      {-1, 7, 4, -2},   {-2, 7, 4, -4},                    // -1.75, -3.5
  };
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(ScaleRounded(c.value, c.numerator, c.denominator), c.expected)
        << c.value << " * " << c.numerator << " / " << c.denominator;
  }
}

TEST(DialogUnitsTest, AQuarterOfTheWidthAcrossAndAnEighthOfTheHeightDown) {
  // The base is given rather than measured, so these numbers are the same on every machine.
  const BaseUnits base{7, 12};
  EXPECT_EQ(HorizontalPixels(4, base), 7);
  EXPECT_EQ(VerticalPixels(8, base), 12);
  EXPECT_EQ(HorizontalPixels(463, base), 810);  // 810.25
  EXPECT_EQ(VerticalPixels(407, base), 611);    // 610.5

  ControlTemplate control;
  control.x = 54;
  control.y = 17;
  control.width = 178;
  control.height = 13;
  // Width and height are scaled by themselves, not taken from scaled edges. The right edge would
  // be (54 + 178) * 7 / 4 = 406, and 406 - 95 gives 311 instead of 312.
  EXPECT_EQ(PixelRect(control, base), QRect(95, 26, 312, 20));  // 94.5, 25.5, 311.5, 19.5
}

bool HasFamily(const char* family) { return QFontDatabase::families().contains(QString::fromLatin1(family)); }

TEST(DialogUnitsTest, AMissingFamilyGivesWayToTheNextOne) {
  if (!HasFamily("Liberation Sans")) {
    GTEST_SKIP() << "Liberation Sans is not installed";
  }
  const QFont font = TemplateFont(DialogFont{{"No Such Family Anywhere", "Liberation Sans"}, 8, 700});
  const QFontInfo resolved(font);
  EXPECT_EQ(resolved.family().toStdString(), "Liberation Sans");
  EXPECT_EQ(resolved.pointSize(), 8);
  EXPECT_EQ(resolved.weight(), QFont::Bold);
}

TEST(DialogUnitsTest, LiberationSansBoldEightPointAtNinetySixDotsPerInch) {
  if (!HasFamily("Liberation Sans")) {
    GTEST_SKIP() << "Liberation Sans is not installed";
  }
  // A point size turns into pixels through the resolution, so the 7 and 12 below hold at 96 dpi
  // alone.
  if (QGuiApplication::primaryScreen()->logicalDotsPerInchY() != 96.0) {
    GTEST_SKIP() << "the screen is not at 96 dpi";
  }
  const BaseUnits base = BaseUnitsOf(TemplateFont(DialogFont{{"Liberation Sans"}, 8, 700}));
  EXPECT_EQ(base.x, 7);
  EXPECT_EQ(base.y, 12);
}

TEST(DialogUnitsTest, TheWidthIsTheAlphabetsAverageNotTheFontsAverageCharacter) {
  const QFont font = TemplateFont(DialogFont{{"Liberation Sans", "DejaVu Sans"}, 8, 400});
  const QFontMetrics metrics(font);
  const int alphabet =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  const BaseUnits base = BaseUnitsOf(font);
  // Adding 26, half of 52, makes the integer division round to the nearest: a sum of 338 gives 7,
  // and 337 gives 6.
  EXPECT_EQ(base.x, (alphabet + 26) / 52);
  EXPECT_EQ(base.y, metrics.height());
}

}  // namespace
}  // namespace tolvane::toolkit
