// From dialog units to pixels, with the metrics of a dialog's font.
#pragma once

#include <QFont>
#include <QRect>

#include "ui/toolkit/dialog_template.h"

namespace tolvane::toolkit {

// The font's base units in pixels: across, the average width of "A".."Z" and "a".."z", rounded;
// down, the font's height.
struct BaseUnits {
  int x = 0;
  int y = 0;
};

BaseUnits BaseUnitsOf(const QFont& font);

// value * numerator / denominator, rounded half away from zero (denominator > 0).
int ScaleRounded(int value, int numerator, int denominator);

int HorizontalPixels(int dialogUnits, BaseUnits base);  // dialogUnits * base.x / 4, rounded
int VerticalPixels(int dialogUnits, BaseUnits base);    // dialogUnits * base.y / 8, rounded

// The control's rectangle in pixels of the client area.
QRect PixelRect(const ControlTemplate& control, BaseUnits base);

// The template's font: its families in order (a missing one is passed over), size and weight.
QFont TemplateFont(const DialogFont& font);

}  // namespace tolvane::toolkit
