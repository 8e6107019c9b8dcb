// A dialog described as data: its window and its controls, placed in dialog units of its font.
//
// A dialog unit is a quarter of the font's average character width across and an eighth of its height
// down (see dialog_units.h). The controls stand in template order, which is also the tab order and the
// stacking order: a later control is drawn over an earlier one. Group boxes, labels and icons take no
// mouse input, so a click always reaches the control under them, whatever their place in the order.
// An edit box, list box or list view right after a label takes the label's text, without a trailing
// colon, as the name a screen reader gives it. A list view scrolls both ways as its rows need.
#pragma once

#include <string>
#include <vector>

namespace tolvane::toolkit {

// Control ids with a meaning of their own.
inline constexpr int kStaticId = -1;  // labels, group boxes and icons that nothing addresses
inline constexpr int kOkId = 1;       // ends the dialog with kOkId
inline constexpr int kCancelId = 2;   // ends the dialog with kCancelId: Esc and the close box send it

enum class ControlKind {
  PushButton,
  DefaultPushButton,  // pressed by Enter wherever the focus is, unless another button has the focus
  GroupBox,
  Label,  // left-aligned static text; ampersands show as typed; names the edit or list box after it
  Edit,   // single line; text scrolls as it is typed; no length limit
  ListBox,
  ListView,  // rows of cells under a header of columns, one row selected at a time; read only
  Icon,      // shows iconResource at the icon's own size
};

// Style flags that change what a control does; its kind gives the rest.
enum ControlStyle : unsigned {
  kNoStyle = 0,
  kTabStop = 1u << 0,           // in the tab order; otherwise reached by the mouse only
  kBorder = 1u << 1,            // edit and list box frame
  kVerticalScroll = 1u << 2,    // list box: scroll bar when the lines do not fit
  kHorizontalScroll = 1u << 3,  // list box: without it a wide line is cut at the right edge
  kReadOnly = 1u << 4,          // edit: its text can be selected and copied, not changed
  kWordWrap = 1u << 5,          // label: a text wider than the label goes on at word breaks below
};

struct ControlTemplate {
  int id = kStaticId;
  ControlKind kind = ControlKind::Label;
  std::string text;  // UTF-8
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  unsigned style = kNoStyle;
  int iconResource = 0;  // ControlKind::Icon only: the icon resource it shows (see resources.h)
};

struct DialogFont {
  std::vector<std::string> families;  // first installed one wins
  int pointSize = 8;
  int weight = 400;  // 400 normal, 700 bold
};

struct DialogTemplate {
  int id = 0;
  std::string title;  // UTF-8
  int width = 0;      // client area, dialog units
  int height = 0;
  DialogFont font;
  std::vector<ControlTemplate> controls;  // template order
};

}  // namespace tolvane::toolkit
