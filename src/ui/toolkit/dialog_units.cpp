/*
 * Turns a template's font and dialog units into pixels: the font's metrics give the base units,
 * and each coordinate is then scaled by them in integer arithmetic. The base units must come from
 * the font the dialog is drawn in, or the controls will not fit their text.
 */
#include "ui/toolkit/dialog_units.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <cstdlib>

namespace tolvane::toolkit {

BaseUnits BaseUnitsOf(const QFont& font) {
  static const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const QFontMetrics metrics(font);
  const int alphabetWidth = metrics.horizontalAdvance(kAlphabet);
  // An alphabet 390 pixels wide over 52 letters gives (390 + 26) / 52 = 8 across.
  return BaseUnits{ScaleRounded(alphabetWidth, 1, static_cast<int>(kAlphabet.size())), metrics.height()};
}

int ScaleRounded(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  // Division truncates toward zero, so half is added away from it: 42 / 4 becomes (42 + 2) / 4 =
  // 11, and -42 gives -11.
  const long long half = denominator / 2;
  const long long rounded = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
  return static_cast<int>(rounded);
}

int HorizontalPixels(int dialogUnits, BaseUnits base) { return ScaleRounded(dialogUnits, base.x, 4); }

int VerticalPixels(int dialogUnits, BaseUnits base) { return ScaleRounded(dialogUnits, base.y, 8); }

QRect PixelRect(const ControlTemplate& control, BaseUnits base) {
  return QRect(HorizontalPixels(control.x, base), VerticalPixels(control.y, base),
               HorizontalPixels(control.width, base), VerticalPixels(control.height, base));
}

QFont TemplateFont(const DialogFont& font) {
  QStringList families;
  for (const std::string& family : font.families) {
    families.append(QString::fromStdString(family));
  }
  QFont result;
  result.setFamilies(families);
  result.setPointSize(font.pointSize);
  result.setWeight(static_cast<QFont::Weight>(font.weight));
  return result;
}

}  // namespace tolvane::toolkit
