/*
 * Lets the user pick two parents and a file name, and writes their cross to that file. The rows
 * come from one of two sources, depending on whether a ProblemSession is active: ParentChoice
 * records or a problem's words. InitializeDialog fills each list and its vector in the same order,
 * so that a selected row number is also the index that WriteChosen uses. OnWriteAndLoad makes its
 * checks before anything is written, and ends the dialog only after the file is.
 */
#include "ui/next_generation_dlg.h"

#include <QDialog>
#include <filesystem>
#include <system_error>

#include "base/display_text.h"
#include "base/report_file.h"
#include "data/data_file_reader.h"
#include "experiment/front_end_texts.h"
#include "experiment/problem_session.h"
#include "experiment/run_seed.h"
#include "experiment/simulation.h"
#include "platform/platform.h"
#include "ui/dialog_templates.h"
#include "ui/save_prompts.h"

namespace tolvane {
namespace {

using toolkit::ControlKind;
using toolkit::kStaticId;

// Said when the new file's name is the loaded data file's, however spelled; Write and Load checks before
// it asks about replacing, and the writer again as it writes.
constexpr unsigned kListStyle =
    toolkit::kBorder | toolkit::kVerticalScroll | toolkit::kHorizontalScroll | toolkit::kTabStop;
constexpr unsigned kEditStyle = toolkit::kBorder | toolkit::kTabStop;

toolkit::DialogTemplate BuildTemplate() {
  // The rows share a right edge at 323, which leaves a margin of 7 in the width of 330: the second
  // list ends at 168 + 155, the edit box at 60 + 263 and Cancel at 266 + 57. The lists and the
  // seed label are empty here and are filled by InitializeDialog.
  toolkit::DialogTemplate dialogTemplate{
      kNextGenerationTemplate,
      "Next Generation",
      330,
      236,
      MainDialogTemplate().font,
      {
          {kStaticId, ControlKind::Label, "Choose both parents of the next cross and name its data file.", 7,
           7, 316, 8},
          {kStaticId, ControlKind::Label, "Parent 1", 7, 21, 100, 8},
          {kNextParent1List, ControlKind::ListBox, "", 7, 31, 155, 140, kListStyle},
          {kStaticId, ControlKind::Label, "Parent 2", 168, 21, 100, 8},
          {kNextParent2List, ControlKind::ListBox, "", 168, 31, 155, 140, kListStyle},
          {kStaticId, ControlKind::Label, "New Data File:", 7, 181, 52, 10},
          {kNewDataFileEdit, ControlKind::Edit, "", 60, 179, 263, 13, kEditStyle},
          {kNextSeedLabel, ControlKind::Label, "", 7, 196, 316, 18, toolkit::kWordWrap},
          {kWriteAndLoadButton, ControlKind::DefaultPushButton, "Write and Load", 181, 215, 80, 14,
           toolkit::kTabStop},
          {toolkit::kCancelId, ControlKind::PushButton, "Cancel", 266, 215, 57, 14, toolkit::kTabStop},
      },
  };
  return dialogTemplate;
}

// Write and Load reads the new file back at once: a name that exists and is no plain file, links
// followed (a device, a FIFO, a folder), would load something else, nothing, or wait for a writer.
bool LoadsBack(const std::string& fileName) {
  std::error_code error;
  // With an error code the look-up does not throw; a failed one gives a status that does not count
  // as existing.
  const std::filesystem::file_status status = std::filesystem::status(platform::FilePath(fileName), error);
  // A name that does not exist yet passes, since writing will create the file.
  return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

}  // namespace

const toolkit::DialogTemplate& NextGenerationTemplate() {
  // Built on the first call and kept until the program ends, so the reference stays valid for
  // every dialog made from it.
  static const toolkit::DialogTemplate dialogTemplate = BuildTemplate();
  return dialogTemplate;
}

CNextGenerationDlg::CNextGenerationDlg(const DataFileReader& reader, const Simulation& simulation)
    : toolkit::Dialog(NextGenerationTemplate()), reader_(reader), simulation_(simulation) {
  OnClicked(kWriteAndLoadButton, [this] { OnWriteAndLoad(); });
}

CNextGenerationDlg::~CNextGenerationDlg() = default;

void CNextGenerationDlg::BindControls() {
  BindControl(kNextParent1List, parent1List);
  BindControl(kNextParent2List, parent2List);
  BindControl(kNewDataFileEdit, newDataFileEdit);
  BindControl(kNextSeedLabel, seedLabel);
}

bool CNextGenerationDlg::InitializeDialog() {
  Dialog::InitializeDialog();
  seedLabel.SetText(LatestRunSeedText(simulation_));
  // WriteChosen asks the same question again, so the answer must not change while the dialog is
  // open: in a problem choices1_ and choices2_ stay empty, and otherwise the word vectors do.
  if (ProblemSession::Instance().Active()) {
    ListProblemRows();
    return true;
  }
  const std::size_t count = simulation_.offspring.size();
  // The flag is true for parent 2, whose list also offers the tester. That makes the two lists
  // differ in their rows, so each needs its own vector.
  choices1_ = ParentChoices(count, false);
  choices2_ = ParentChoices(count, true);
  parent1List.Clear();
  for (const ParentChoice& choice : choices1_) parent1List.Append(ChoiceLine(choice, simulation_));
  parent2List.Clear();
  for (const ParentChoice& choice : choices2_) parent2List.Append(ChoiceLine(choice, simulation_));
  // An F1 x F1 unless the user chooses otherwise.
  parent1List.SetCurrentSelection(static_cast<int>(F1StartingRow(choices1_, count, false)));
  parent2List.SetCurrentSelection(static_cast<int>(F1StartingRow(choices2_, count, true)));
  return true;
}

void CNextGenerationDlg::ListProblemRows() {
  const ProblemSession& session = ProblemSession::Instance();
  // Line and word are added in step, because WriteChosen finds the word by the row selected in the
  // list. Clearing both first keeps them the same length if the lists are filled again.
  const auto fill = [this, &session](EngineListBox& list, std::vector<std::string>& words) {
    list.Clear();
    words.clear();
    for (const ProblemSession::ParentRow& row : session.ParentRows(simulation_)) {
      list.Append(row.line);
      words.push_back(row.word);
    }
  };
  fill(parent1List, problemWords1_);
  fill(parent2List, problemWords2_);
  const ProblemSession::StartingRows start = session.StartAt(simulation_);
  parent1List.SetCurrentSelection(static_cast<int>(start.first));
  parent2List.SetCurrentSelection(static_cast<int>(start.second));
}

// Both rows must be current selections of the filled lists: they index the vectors directly.
DataFileWriteOutcome CNextGenerationDlg::WriteChosen(std::size_t row1, std::size_t row2,
                                                     const std::string& fileName) const {
  if (ProblemSession::Instance().Active()) {
    return ProblemSession::Instance().WriteNextGeneration(simulation_, reader_, problemWords1_[row1],
                                                          problemWords2_[row2], fileName);
  }
  return WriteNextCross(simulation_, reader_, choices1_[row1], choices2_[row2], fileName);
}

void CNextGenerationDlg::OnWriteAndLoad() {
  const std::string typedName = newDataFileEdit.Typed();
  // The name is read in two forms: this one, in the platform's encoding, goes to the file
  // functions, and the UTF-8 one is kept for WrittenName.
  const std::string fileName = newDataFileEdit.TypedFileName();
  if (fileName.empty()) {
    toolkit::ShowMessage(Window(), BoxOf(messages::NewDataFileNameMissing()));
    return;
  }
  const int row1 = parent1List.CurrentSelection();
  const int row2 = parent2List.CurrentSelection();
  // A negative row means that nothing is selected. It has to stop here, because the cast to
  // std::size_t below would turn it into a huge index.
  if (row1 < 0 || row2 < 0) {
    toolkit::ShowMessage(Window(), BoxOf(messages::ChooseBothParents()));
    return;
  }
  if (IsSameFile(fileName, reader_.fileName)) {
    toolkit::ShowMessage(Window(), BoxOf(messages::NotTheDataFile()));
    return;
  }
  // Stands before ConfirmReplacing, so that the user is not asked about replacing a folder or a
  // device that would be turned down anyway.
  if (!LoadsBack(fileName)) {
    toolkit::ShowMessage(Window(), BoxOf(messages::NotAPlainFile()));
    return;
  }
  // Declining returns to the open dialog, with the name and the chosen parents untouched.
  if (!ConfirmReplacing(Window(), fileName)) {
    return;
  }

  const DataFileWriteOutcome outcome =
      WriteChosen(static_cast<std::size_t>(row1), static_cast<std::size_t>(row2), fileName);
  // Only kWritten ends the dialog. The other results show a message and return, so the user can
  // change the name or the parents and try again.
  switch (outcome.result) {
    case DataFileWriteResult::kWritten:
      // Stored before the dialog ends, so the name is there for whoever acts on kOkId.
      writtenName_ = typedName;
      EndDialog(toolkit::kOkId);
      return;
    case DataFileWriteResult::kSameAsDataFile:
      toolkit::ShowMessage(Window(), BoxOf(messages::NotTheDataFile()));
      return;
    case DataFileWriteResult::kRefused:
      toolkit::ShowMessage(Window(), BoxOf(messages::CrossRefused(outcome.problems)));
      return;
    case DataFileWriteResult::kUnwritable:
      // The failure sentence is made from a WriteOutcome, so the reason is wrapped in one with the
      // matching result.
      toolkit::ShowMessage(Window(), BoxOf(messages::CrossUnwritable(WriteFailureSentence(
                                         WriteOutcome{WriteResult::kUnwritable, outcome.reason}))));
      return;
  }
}

}  // namespace tolvane
