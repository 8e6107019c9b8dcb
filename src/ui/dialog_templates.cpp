/*
 * Describes the main dialog and the About box as data: caption, size, font and one entry per
 * control. Each template is built by the first call of its accessor, which returns the same object
 * from then on. Both fonts pass through FamiliesWithFallback, because the positions are fixed
 * numbers that fit only while the text keeps about the same width.
 */
#include "ui/dialog_templates.h"

#include <string>

#include "experiment/front_end_texts.h"
#include "ui/tolvane_resources.h"

namespace tolvane {
namespace {

using toolkit::ControlKind;
using toolkit::kStaticId;

constexpr unsigned kEditStyle = toolkit::kBorder | toolkit::kTabStop;
// Adds the scroll bar to what the edits have, as a list can hold more lines than fit its height.
constexpr unsigned kListBoxStyle = toolkit::kBorder | toolkit::kVerticalScroll | toolkit::kTabStop;
constexpr unsigned kButtonStyle = toolkit::kTabStop;

// Where a font is missing, a sans with the same metrics keeps the layout's proportions.
const std::vector<std::string> kMetricCompatibleSans = {"Arial", "Liberation Sans"};

// The families asked for stay in front and the substitutes follow: "Microsoft Sans Serif" becomes
// Microsoft Sans Serif, Arial, Liberation Sans. The list is taken by value, so the caller's own is
// not changed.
std::vector<std::string> FamiliesWithFallback(std::vector<std::string> families) {
  families.insert(families.end(), kMetricCompatibleSans.begin(), kMetricCompatibleSans.end());
  return families;
}

// The four numbers of an entry are x, y, width and height, and nothing here checks that they fit.
// When moving a control, add them up: the gene list ends at 85 + 131 = 216, inside its group box,
// which ends at 38 + 187 = 225. The Answer and Check Data File templates take their font from this
// one, so a change of font here alters those dialogs too.
toolkit::DialogTemplate BuildMainDialogTemplate() {
  return toolkit::DialogTemplate{
      kMainDialogTemplate,
      "Orvic Genetics Simulator",
      463,
      407,
      toolkit::DialogFont{FamiliesWithFallback({"Microsoft Sans Serif"}), 8, 700},
      {
          {kEndSimulationButton, ControlKind::DefaultPushButton, "End Simulation", 357, 16, 86, 14,
           kButtonStyle},
          {kStaticId, ControlKind::GroupBox, "", 7, 7, 449, 28},
          {kStaticId, ControlKind::Label, "Data File:", 19, 19, 37, 10},
          {kDataFileEdit, ControlKind::Edit, "", 54, 17, 178, 13, kEditStyle},
          {kInitializeSimulationButton, ControlKind::PushButton, "Initialize Simulation", 250, 17, 89, 13,
           kButtonStyle},
          {kStaticId, ControlKind::GroupBox, "Test Organism", 7, 38, 449, 187},
          {kStaticId, ControlKind::Label, "Genus-Species:", 26, 50, 55, 11},
          {kScientificNameEdit, ControlKind::Edit, "", 79, 48, 108, 12, kEditStyle},
          {kStaticId, ControlKind::Label, "Common Name:", 198, 51, 51, 8},
          {kCommonNameEdit, ControlKind::Edit, "", 251, 49, 90, 12, kEditStyle},
          {kStaticId, ControlKind::Label, "# Chromosomes:", 358, 51, 54, 8},
          {kChromosomeCountEdit, ControlKind::Edit, "", 415, 49, 28, 12, kEditStyle},
          {kStaticId, ControlKind::Label, "Genes/Chromosomes Included in Study", 17, 73, 128, 8},
          {kGeneList, ControlKind::ListBox, "", 16, 85, 130, 131, kListBoxStyle},
          {kStaticId, ControlKind::Label, "Parent 1 Genotype", 169, 74, 62, 8},
          {kParent1List, ControlKind::ListBox, "", 169, 85, 276, 56, kListBoxStyle},
          {kStaticId, ControlKind::Label, "Parent 2 Genotype", 171, 147, 62, 8},
          {kParent2List, ControlKind::ListBox, "", 169, 159, 277, 57, kListBoxStyle},
          {kStaticId, ControlKind::GroupBox, "Experiment", 7, 227, 449, 168},
          {kStaticId, ControlKind::Label, "# Offspring To Generate:", 15, 246, 82, 8},
          {kOffspringCountEdit, ControlKind::Edit, "", 98, 245, 35, 11, kEditStyle},
          {kRunExperimentButton, ControlKind::PushButton, "Run Experiment", 18, 263, 115, 14, kButtonStyle},
          {kStaticId, ControlKind::Label, "Output File Name", 43, 340, 57, 8},
          {kOutputFileEdit, ControlKind::Edit, "", 19, 350, 111, 13, kEditStyle},
          {kSaveResultsButton, ControlKind::PushButton, "Save Results", 20, 371, 109, 13, kButtonStyle},
          {kStaticId, ControlKind::Label, "Experimental Results", 269, 241, 68, 8},
          {kResultsList, ControlKind::ListBox, "", 160, 253, 287, 131, kListBoxStyle},
      },
  };
}

toolkit::DialogTemplate BuildAboutBoxTemplate() {
  toolkit::ControlTemplate icon{kStaticId, ControlKind::Icon, "", 14, 14, 21, 20};
  // Set by name, since the braces above stop at the size; it has to be done before the icon is
  // copied into the control list.
  icon.iconResource = kApplicationIcon;
  // The OK button ends at 113 + 50 = 163 and 41 + 14 = 55, which leaves a margin of 7 units to the
  // right and below.
  return toolkit::DialogTemplate{
      kAboutBoxTemplate,
      std::string(kAboutCaption),
      170,
      62,
      toolkit::DialogFont{FamiliesWithFallback({"MS Shell Dlg", "Microsoft Sans Serif"}), 8, 400},
      {
          icon,
          {kStaticId, ControlKind::Label, std::string(kAboutLine), 42, 14, 114, 8},
          {toolkit::kOkId, ControlKind::DefaultPushButton, "OK", 113, 41, 50, 14, kButtonStyle},
      },
  };
}

}  // namespace

const toolkit::DialogTemplate& MainDialogTemplate() {
  // Built at the first call, not at program start. Do not call this from another source's static
  // initialisers: kMetricCompatibleSans is itself filled at start-up, in no fixed order relative
  // to them, and might not exist yet.
  static const toolkit::DialogTemplate dialogTemplate = BuildMainDialogTemplate();
  return dialogTemplate;
}

const toolkit::DialogTemplate& AboutBoxTemplate() {
  // Uses the same font list, so the same limit on early calls holds here.
  static const toolkit::DialogTemplate dialogTemplate = BuildAboutBoxTemplate();
  return dialogTemplate;
}

}  // namespace tolvane
