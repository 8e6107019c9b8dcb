// The dialogs as the user sees them: every control where its template places it, in dialog units of
// the dialog's own font.
#include "ui/dialog_templates.h"
#include "ui/answer_dlg.h"
#include "ui/notebook_dlg.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <string>
#include <vector>

#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "ui/about_dlg.h"
#include "ui/check_data_file_dlg.h"
#include "ui/next_generation_dlg.h"
#include "ui/tolvane_dlg.h"
#include "ui/tolvane_resources.h"
#include "ui/toolkit/dialog_units.h"

namespace tolvane::testing {
namespace {

// The Answer dialog of a practice problem with three items, every button it can have.
const toolkit::DialogTemplate& PracticeAnswerTemplate() {
  // Built at the first call and kept for the rest of the program, so the reference stays valid;
  // the overlap test below stores its address in a list.
  static const toolkit::DialogTemplate answer = AnswerTemplate(
      {"parent 1: Seed shape", "dominant: Seed shape", "linkage: Seed shape + Seed color"}, true);
  return answer;
}

// Default and Button are both push buttons, told apart by isDefault(). Label and Icon are both a
// QLabel, and differ only in whether ExpectLayout compares the size.
enum class Kind { Default, Button, Group, Label, Edit, List, Icon };

// One expected control. The rectangle is in dialog units, which ExpectLayout turns into pixels
// with the units of the dialog under test, so a table holds for whatever font was resolved.
struct Row {
  int id;
  Kind kind;
  const char* text;
  int x, y, width, height;
};

// The order matters: ExpectLayout pairs row i with the i-th child of the client area. A control
// added or moved in the template must be added or moved at the same place here.
const std::vector<Row> kMainDialog = {
    {1, Kind::Default, "End Simulation", 357, 16, 86, 14},
    {-1, Kind::Group, "", 7, 7, 449, 28},
    {-1, Kind::Label, "Data File:", 19, 19, 37, 10},
    {kDataFileEdit, Kind::Edit, "", 54, 17, 178, 13},
    {kInitializeSimulationButton, Kind::Button, "Initialize Simulation", 250, 17, 89, 13},
    {-1, Kind::Group, "Test Organism", 7, 38, 449, 187},
    {-1, Kind::Label, "Genus-Species:", 26, 50, 55, 11},
    {kScientificNameEdit, Kind::Edit, "", 79, 48, 108, 12},
    {-1, Kind::Label, "Common Name:", 198, 51, 51, 8},
    {kCommonNameEdit, Kind::Edit, "", 251, 49, 90, 12},
    {-1, Kind::Label, "# Chromosomes:", 358, 51, 54, 8},
    {kChromosomeCountEdit, Kind::Edit, "", 415, 49, 28, 12},
    {-1, Kind::Label, "Genes/Chromosomes Included in Study", 17, 73, 128, 8},
    {kGeneList, Kind::List, "", 16, 85, 130, 131},
    {-1, Kind::Label, "Parent 1 Genotype", 169, 74, 62, 8},
    {kParent1List, Kind::List, "", 169, 85, 276, 56},
    {-1, Kind::Label, "Parent 2 Genotype", 171, 147, 62, 8},
    {kParent2List, Kind::List, "", 169, 159, 277, 57},
    {-1, Kind::Group, "Experiment", 7, 227, 449, 168},
    {-1, Kind::Label, "# Offspring To Generate:", 15, 246, 82, 8},
    {kOffspringCountEdit, Kind::Edit, "", 98, 245, 35, 11},
    {kRunExperimentButton, Kind::Button, "Run Experiment", 18, 263, 115, 14},
    {-1, Kind::Label, "Output File Name", 43, 340, 57, 8},
    {kOutputFileEdit, Kind::Edit, "", 19, 350, 111, 13},
    {kSaveResultsButton, Kind::Button, "Save Results", 20, 371, 109, 13},
    {-1, Kind::Label, "Experimental Results", 269, 241, 68, 8},
    {kResultsList, Kind::List, "", 160, 253, 287, 131},
};

// The icon's 21 by 20 is never compared, since ExpectLayout leaves out the size of icons; only its
// position counts.
const std::vector<Row> kAboutBox = {
    {-1, Kind::Icon, "", 14, 14, 21, 20},
    {-1, Kind::Label, "Tolvane, Version 1.0", 42, 14, 114, 8},
    {1, Kind::Default, "OK", 113, 41, 50, 14},
};

// Tries the widget classes in turn, as qobject_cast gives null for a class that does not fit. A
// list box falls through to the empty string, and a QLabel holding a pixmap has no text, so both
// kinds of row carry "" in the tables.
std::string ShownText(const QWidget* widget) {
  if (const auto* button = qobject_cast<const QPushButton*>(widget)) return button->text().toStdString();
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title().toStdString();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text().toStdString();
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text().toStdString();
  return "";
}

// Checks the properties that set a kind apart as well as the widget's class, so a push button that
// wrongly became the default fails a Button row.
bool IsOfKind(const QWidget* widget, Kind kind) {
  const auto* button = qobject_cast<const QPushButton*>(widget);
  switch (kind) {
    case Kind::Default:
      return button != nullptr && button->isDefault();
    case Kind::Button:
      return button != nullptr && !button->isDefault();
    case Kind::Group:
      return qobject_cast<const QGroupBox*>(widget) != nullptr;
    case Kind::Label:
    case Kind::Icon:
      return qobject_cast<const QLabel*>(widget) != nullptr;
    // An edit has to be framed and open to typing; a read-only one, such as the file name of the
    // Check Data File dialog, would not pass as this kind.
    case Kind::Edit: {
      const auto* edit = qobject_cast<const QLineEdit*>(widget);
      return edit != nullptr && edit->hasFrame() && !edit->isReadOnly();
    }
    // The vertical scroll bar may come and go with the content, but a horizontal one is ruled out
    // altogether.
    case Kind::List: {
      const auto* list = qobject_cast<const QListWidget*>(widget);
      return list != nullptr && list->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
             list->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
             list->frameShape() != QFrame::NoFrame;
    }
  }
  // Each enumerator returns inside the switch, so this line serves only a value outside the enum.
  return false;
}

// Compares the dialog's widgets with the table one by one, going on after a mismatch so that a
// single run lists all wrong controls. The dialog must have been created first.
void ExpectLayout(const toolkit::Dialog& dialog, const std::vector<Row>& rows) {
  // Only direct children count: a list box has inner widgets of its own, such as its viewport,
  // which would upset the pairing with the rows.
  const auto children = dialog.Client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  // Stops here on a different count, since the loop would otherwise index past the end of the
  // children. The assertion leaves only this helper; the calling test goes on.
  ASSERT_EQ(children.size(), static_cast<qsizetype>(rows.size()));
  const toolkit::BaseUnits units = dialog.Units();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const QWidget* widget = children[static_cast<qsizetype>(i)];
    SCOPED_TRACE("row " + std::to_string(i) + ", id " + std::to_string(row.id));
    // A widget without the property would read as 0, so it cannot pass for a row whose id is -1.
    EXPECT_EQ(widget->property("controlId").toInt(), row.id);
    EXPECT_TRUE(IsOfKind(widget, row.kind));
    EXPECT_EQ(ShownText(widget), row.text);
    const QPoint at(toolkit::HorizontalPixels(row.x, units), toolkit::VerticalPixels(row.y, units));
    EXPECT_EQ(widget->pos(), at);
    if (row.kind != Kind::Icon) {  // an icon takes its own size
      EXPECT_EQ(widget->size(), QSize(toolkit::HorizontalPixels(row.width, units),
                                      toolkit::VerticalPixels(row.height, units)));
    }
  }
}

// Tells whether exact pixel numbers can be expected: they depend on both the font found and the
// screen's resolution, so elsewhere the tests compare only converted dialog units.
bool LiberationSansAt96Dpi() {
  return QFontDatabase::families().contains(QStringLiteral("Liberation Sans")) &&
         QGuiApplication::primaryScreen()->logicalDotsPerInchY() == 96.0;
}

// Registers the resources once, before the first test of the suite, rather than before each test.
class DialogTemplatesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterTolvaneResources(); }
};

TEST_F(DialogTemplatesTest, TheMainDialogIsTemplate102) {
  CTolvaneDlg dialog;
  dialog.Create();
  const QDialog* window = dialog.Window();
  EXPECT_EQ(window->windowTitle().toStdString(), "Orvic Genetics Simulator");
  EXPECT_EQ(window->size(), QSize(toolkit::HorizontalPixels(463, dialog.Units()),
                                  toolkit::VerticalPixels(407, dialog.Units())));
  // Equal smallest and largest sizes mean that the user cannot resize the window.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  // The masked flags are zero only when both hints are absent, so either button alone fails the
  // check.
  EXPECT_FALSE(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  ExpectLayout(dialog, kMainDialog);
}

TEST_F(DialogTemplatesTest, TheMainDialogsFontIsMicrosoftSansSerifBoldOrAMetricTwin) {
  CTolvaneDlg dialog;
  dialog.Create();
  const QFont font = dialog.Window()->font();
  ASSERT_FALSE(font.families().isEmpty());
  EXPECT_EQ(font.families().front(), QStringLiteral("Microsoft Sans Serif"));
  EXPECT_TRUE(font.families().contains(QStringLiteral("Liberation Sans")));
  // QFont holds what was asked for, while QFontInfo tells what the system matched; size and weight
  // are checked on the match.
  const QFontInfo resolved(font);
  EXPECT_EQ(resolved.pointSize(), 8);
  EXPECT_EQ(resolved.weight(), QFont::Bold);
  // The exact metrics are checked only where the first family is missing and Liberation Sans can
  // stand in for it.
  if (!QFontDatabase::families().contains(QStringLiteral("Microsoft Sans Serif")) &&
      LiberationSansAt96Dpi()) {
    EXPECT_EQ(resolved.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(dialog.Units().x, 7);
    EXPECT_EQ(dialog.Units().y, 12);
    // With base units 7 and 12, the width is 463 * 7 / 4 = 810.25, so 810, and the height is 407 *
    // 12 / 8 = 610.5, rounded up to 611.
    EXPECT_EQ(dialog.Window()->size(), QSize(810, 611));
  }
}

// Group boxes count as static although they surround other controls; both the mouse test and the
// overlap test rely on this.
bool IsStaticKind(toolkit::ControlKind kind) {
  return kind == toolkit::ControlKind::GroupBox || kind == toolkit::ControlKind::Label ||
         kind == toolkit::ControlKind::Icon;
}

// Labels, group boxes and icons only show, whether the program addresses them or not.
TEST_F(DialogTemplatesTest, NoStaticControlTakesTheMouse) {
  CTolvaneDlg dialog;
  dialog.Create();
  CAboutDlg about;
  about.Create();
  CNextGenerationDlg nextGeneration(DataFileReader::Instance(), Simulation::Instance());
  nextGeneration.Create();
  CCheckDataFileDlg check("garden_pea.txt", {});
  check.Create();
  // The casts give the braced list a single element type; pointers to four different classes would
  // not deduce one.
  for (const toolkit::Dialog* shown :
       {static_cast<const toolkit::Dialog*>(&dialog), static_cast<const toolkit::Dialog*>(&about),
        static_cast<const toolkit::Dialog*>(&nextGeneration), static_cast<const toolkit::Dialog*>(&check)}) {
    const auto children = shown->Client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Control i of the template is looked up as child i below, so the counts must agree before the
    // loop.
    ASSERT_EQ(children.size(), static_cast<qsizetype>(shown->Template().controls.size()));
    for (std::size_t i = 0; i < shown->Template().controls.size(); ++i) {
      const QWidget* widget = children[static_cast<qsizetype>(i)];
      const bool isStatic = IsStaticKind(shown->Template().controls[i].kind);
      // With this attribute Qt passes the mouse on to whatever lies beneath. The comparison works
      // both ways: a static control must have it, and a control that takes input must not.
      EXPECT_EQ(widget->testAttribute(Qt::WA_TransparentForMouseEvents), isStatic)
          << shown->Template().title << ": " << widget->metaObject()->className() << " " << ShownText(widget);
    }
  }
}

// Every control a user works lies wholly inside its dialog and clear of every other such control, so
// that a click at any point of it reaches it.
TEST_F(DialogTemplatesTest, NoControlThatTakesInputOverlapsAnotherOrTheDialogsEdge) {
  // Works on the templates alone, in dialog units, so no window is created and no font plays a
  // part.
  for (const toolkit::DialogTemplate* shown :
       {&MainDialogTemplate(), &AboutBoxTemplate(), &NextGenerationTemplate(), &CheckDataFileTemplate(),
        &NotebookTemplate(), &PracticeAnswerTemplate()}) {
    const QRect client(0, 0, shown->width, shown->height);
    std::vector<QRect> taken;
    for (const toolkit::ControlTemplate& control : shown->controls) {
      // QRect covers x to x + width - 1, so controls that only touch do not intersect: one at x 10
      // of width 5 ends at 14, and a neighbour at 15 is clear.
      const QRect rect(control.x, control.y, control.width, control.height);
      EXPECT_TRUE(client.contains(rect)) << shown->title << ": control " << control.id;
      // Static controls must still lie inside the dialog, but may be overlapped: Run Experiment at
      // 18, 263 lies within the Experiment group box, which starts at 7, 227.
      if (IsStaticKind(control.kind)) continue;
      // The list holds only earlier controls, so each pair is compared once and no control with
      // itself.
      for (const QRect& other : taken) {
        EXPECT_FALSE(rect.intersects(other)) << shown->title << ": control " << control.id;
      }
      taken.push_back(rect);
    }
  }
}

TEST_F(DialogTemplatesTest, EveryEditAndListBoxOfTheMainDialogIsNamedByItsLabel) {
  CTolvaneDlg dialog;
  dialog.Create();
  // The expected names are the label texts without their closing colon: "Data File:" names its
  // edit "Data File".
  const std::pair<int, const char*> names[] = {
      {kDataFileEdit, "Data File"},
      {kScientificNameEdit, "Genus-Species"},
      {kCommonNameEdit, "Common Name"},
      {kChromosomeCountEdit, "# Chromosomes"},
      {kGeneList, "Genes/Chromosomes Included in Study"},
      {kParent1List, "Parent 1 Genotype"},
      {kParent2List, "Parent 2 Genotype"},
      {kOffspringCountEdit, "# Offspring To Generate"},
      {kOutputFileEdit, "Output File Name"},
      {kResultsList, "Experimental Results"},
  };
  for (const auto& [id, name] : names) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog.Control(id));
    ASSERT_NE(accessible, nullptr) << id;
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name) << id;
  }
  // The labels themselves keep their colons, as the template gives them.
  EXPECT_EQ(ShownText(dialog.Client()->findChildren<QLabel*>().front()), "Data File:");
}

TEST_F(DialogTemplatesTest, TheNextGenerationDialogNamesEveryControlAndKeepsThemInside) {
  CNextGenerationDlg dialog(DataFileReader::Instance(), Simulation::Instance());
  dialog.Create();
  EXPECT_EQ(dialog.Template().font.families, MainDialogTemplate().font.families);
  const std::pair<int, const char*> names[] = {
      {kNextParent1List, "Parent 1"},      {kNextParent2List, "Parent 2"},
      {kNewDataFileEdit, "New Data File"}, {kWriteAndLoadButton, "Write and Load"},
      {toolkit::kCancelId, "Cancel"},
  };
  for (const auto& [id, name] : names) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog.Control(id));
    ASSERT_NE(accessible, nullptr) << id;
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name) << id;
  }
  // Measured in pixels on the created widgets, after rounding, and with labels included, which
  // makes this stricter than the template check that skips static controls.
  const QRect client = dialog.Client()->rect();
  const QList<QWidget*> controls =
      dialog.Client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (qsizetype a = 0; a < controls.size(); ++a) {
    EXPECT_TRUE(client.contains(controls[a]->geometry())) << ShownText(controls[a]);
    for (qsizetype b = a + 1; b < controls.size(); ++b) {
      EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
          << ShownText(controls[a]) << " / " << ShownText(controls[b]);
    }
  }
}

TEST_F(DialogTemplatesTest, TheCheckDataFileDialogIsTemplate150InTheMainDialogsFont) {
  CCheckDataFileDlg check("garden_pea.txt", {});
  check.Create();
  const QDialog* window = check.Window();
  EXPECT_EQ(check.Template().id, 150);
  EXPECT_EQ(window->windowTitle().toStdString(), "Check Data File");
  EXPECT_EQ(window->size(), QSize(toolkit::HorizontalPixels(460, check.Units()),
                                  toolkit::VerticalPixels(222, check.Units())));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  CTolvaneDlg dialog;  // the added dialogs are in the main dialog's font
  dialog.Create();
  // Compares the fonts of two created windows, so a change to the main dialog's font has to reach
  // this one too.
  EXPECT_EQ(window->font(), dialog.Window()->font());
  const std::pair<int, const char*> names[] = {{kCheckedFileEdit, "Data File"}, {kFindingsView, "Findings"}};
  for (const auto& [id, name] : names) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(check.Control(id));
    ASSERT_NE(accessible, nullptr) << id;
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name) << id;
  }
  const auto* fileName = qobject_cast<const QLineEdit*>(check.Control(kCheckedFileEdit));
  ASSERT_NE(fileName, nullptr);
  EXPECT_TRUE(fileName->isReadOnly());
  EXPECT_EQ(fileName->text().toStdString(), "garden_pea.txt");
  EXPECT_TRUE(qobject_cast<const QPushButton*>(check.Control(toolkit::kOkId))->isDefault());
}

TEST_F(DialogTemplatesTest, TheAboutBoxIsTemplate100) {
  CAboutDlg about;
  about.Create();
  const QDialog* window = about.Window();
  EXPECT_EQ(window->windowTitle().toStdString(), "About Tolvane");
  EXPECT_EQ(window->size(),
            QSize(toolkit::HorizontalPixels(170, about.Units()), toolkit::VerticalPixels(62, about.Units())));
  const QFontInfo resolved(window->font());
  EXPECT_EQ(resolved.pointSize(), 8);
  // The About box differs from the main dialog here: normal weight rather than bold, and another
  // family asked for first.
  EXPECT_EQ(resolved.weight(), QFont::Normal);
  EXPECT_EQ(window->font().families().front(), QStringLiteral("MS Shell Dlg"));
  ExpectLayout(about, kAboutBox);
}

TEST_F(DialogTemplatesTest, TheAboutBoxShowsTheApplicationIconAtItsOwnSize) {
#ifndef TOLVANE_HAVE_UI_RESOURCES
  // Skipping returns from the test, so nothing below runs in a build without the icons.
  GTEST_SKIP() << "built without the icon resources";
#endif
  CAboutDlg about;
  about.Create();
  // The icon comes first in the template, as in the first row of kAboutBox.
  const auto* icon = qobject_cast<const QLabel*>(
      about.Client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).front());
  ASSERT_NE(icon, nullptr);
  ASSERT_FALSE(icon->pixmap().isNull());
  // These are pixels, whatever the template's 21 by 20 dialog units come to.
  EXPECT_EQ(icon->size(), QSize(32, 32));
  // The size is divided by the pixmap's device pixel ratio, so 64 pixels at ratio 2 still count as
  // 32.
  EXPECT_EQ(icon->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
  const QImage shown = icon->pixmap().toImage();
  const QImage expected = toolkit::LoadIconResource(kApplicationIcon).pixmap(32, 32).toImage();
  // QImage treats images of different formats as unequal, so both are brought to one format before
  // their pixels are compared.
  EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
}  // namespace tolvane::testing
