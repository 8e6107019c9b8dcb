/*
 * Turns the main dialog's buttons and system menu entries into loads, runs and reports on the
 * shared reader, problem session and simulation. OnInitializeSimulation is the one way in for a
 * data file: Open Data File and Next Generation put a name in the Data File box and then call it.
 * The reader and simulation pointers stay null until a handler sets them, so a handler tests or
 * sets them before use. A loaded problem file switches the listings to the hidden view. Loads and
 * runs also refresh the Statistics window once it has been made.
 */
#include "ui/tolvane_dlg.h"

#include <QDialog>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "authoring/data_file_check.h"
#include "base/display_text.h"
#include "base/report_file.h"
#include "data/data_file_reader.h"
#include "experiment/front_end_texts.h"
#include "experiment/hidden_view.h"
#include "experiment/next_cross.h"
#include "experiment/problem_session.h"
#include "experiment/simulation.h"
#include "genetics/factories.h"
#include "results/organism_listing.h"
#include "ui/about_dlg.h"
#include "ui/answer_dlg.h"
#include "ui/check_data_file_dlg.h"
#include "ui/dialog_templates.h"
#include "ui/help_dlg.h"
#include "ui/installed_files.h"
#include "ui/next_generation_dlg.h"
#include "ui/notebook_dlg.h"
#include "ui/open_data_file.h"
#include "ui/save_prompts.h"
#include "ui/statistics_dlg.h"
#include "ui/tolvane_resources.h"

namespace tolvane {
namespace {

// The Statistics window is not made narrower than this beside the main dialog.
constexpr int kNarrowest = 540;

// Beside the main dialog, on the side that has room for a readable window (as wide as its contents need
// at the least, and kNarrowest). Where neither side has but the screen holds both side by side, the main
// dialog moves once, never off the screen, and the two stand side by side, centred. Where the screen
// cannot hold both, at the screen's edge on the roomier side, so that it covers only that side of the
// main dialog and leaves the rest (Run Experiment, the boxes on the other side) in reach. The window is
// never taller than the screen has room for below its top.
void PlaceBeside(QWidget& window, QWidget& mainDialog) {
  const QScreen* screen = mainDialog.screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  const QRect main = mainDialog.frameGeometry();
  // A window not shown yet has no frame: the main dialog's tells what the window system will add.
  const int frameWidth =
      std::max(window.frameGeometry().width() - window.width(), main.width() - mainDialog.width());
  const int frameHeight =
      std::max(window.frameGeometry().height() - window.height(), main.height() - mainDialog.height());
  const int narrowest = std::max(kNarrowest, window.minimumSizeHint().width());
  const int top = std::max(room.top(), main.top());
  // QRect::bottom() is the last row inside the screen, hence the + 1. With bottom 1039, top 100
  // and a frame of 30, the contents get at most 1039 + 1 - 100 - 30 = 910 pixels.
  window.resize(window.width(), std::min(window.height(), room.bottom() + 1 - top - frameHeight));
  // The widths left for the window's contents on either side, its frame already taken off. On a
  // screen from 0 to 1919, with the main dialog from 100 to 799 and a frame of 2, the right has
  // 1919 - 799 - 2 = 1118 and the left 100 - 0 - 2 = 98, so the window goes right. The right also
  // wins when both sides are wide enough.
  const int roomRight = room.right() - main.right() - frameWidth;
  const int roomLeft = main.left() - room.left() - frameWidth;
  if (roomRight >= narrowest || roomLeft >= narrowest) {
    const bool right = roomRight >= narrowest;
    const int width = std::min(window.width(), right ? roomRight : roomLeft);
    window.resize(width, window.height());
    window.move(right ? main.right() + 1 : main.left() - width - frameWidth, top);
    return;
  }
  // Here the main dialog may move, so only the sum of the widths counts. On a screen 1366 wide, a
  // main dialog of 700 at 333 leaves 331 on either side, too little, but 664 in all. A window of
  // 600 fits: left becomes (1366 - 700 - 600 - 2) / 2 = 32, and the window starts at 732.
  const int besideWidth = std::min(window.width(), room.width() - main.width() - frameWidth);
  if (besideWidth >= narrowest) {
    const int left = room.left() + (room.width() - main.width() - besideWidth - frameWidth) / 2;
    mainDialog.move(left, main.top());
    window.resize(besideWidth, window.height());
    window.move(left + main.width(), top);
    return;
  }
  // The two must overlap, so the window takes no more than the narrowest readable width, and less
  // if the screen itself is narrower.
  const int width = std::min({window.width(), narrowest, room.width() - frameWidth});
  window.resize(width, window.height());
  window.move(roomRight >= roomLeft ? room.right() + 1 - width - frameWidth : room.left(), top);
}

}  // namespace

// The icon is loaded here and not set until InitializeDialog. The buttons are tied to their
// handlers by control id; the system menu entries follow in InitializeDialog.
CTolvaneDlg::CTolvaneDlg()
    : toolkit::Dialog(MainDialogTemplate()), icon(toolkit::LoadIconResource(kApplicationIcon)) {
  OnClicked(kInitializeSimulationButton, [this] { OnInitializeSimulation(); });
  OnClicked(kRunExperimentButton, [this] { OnRunExperiment(); });
  OnClicked(kSaveResultsButton, [this] { OnSaveResults(); });
}

// Defined here and not in the header, where CStatisticsDlg and CHelpDlg are only declared:
// unique_ptr needs the complete types to delete them.
CTolvaneDlg::~CTolvaneDlg() = default;

// The ids here must be those of the main dialog's template; the handlers then work on the members
// and name no ids.
void CTolvaneDlg::BindControls() {
  BindControl(kScientificNameEdit, scientificNameEdit);
  BindControl(kCommonNameEdit, commonNameEdit);
  BindControl(kChromosomeCountEdit, chromosomeCountEdit);
  BindControl(kGeneList, geneList);
  BindControl(kParent1List, parent1List);
  BindControl(kParent2List, parent2List);
  BindControl(kOffspringCountEdit, offspringCountEdit);
  BindControl(kResultsList, resultsList);
  BindControl(kOutputFileEdit, outputFileEdit);
  BindControl(kDataFileEdit, dataFileEdit);
}

bool CTolvaneDlg::InitializeDialog() {
  Dialog::InitializeDialog();
  // There may be no system menu, and the About entry gets its text only when the string resource
  // is found and not empty.
  if (toolkit::SystemMenu* systemMenu = GetSystemMenu()) {
    const std::string aboutText = toolkit::LoadStringResource(kAboutMenuString);
    if (!aboutText.empty()) {
      systemMenu->SetAboutEntry(aboutText);
    }
  }
  AddSystemMenuEntry(kNextGenerationMenuText, [this] { OnNextGeneration(); });
  AddSystemMenuEntry("&Statistics...", [this] { OnStatistics(); });
  // This is the one entry whose command is kept, because ShowErrorCount rewrites its text after a
  // load.
  checkDataFileCommand_ = AddSystemMenuEntry(kCheckDataFileMenuText, [this] { OnCheckDataFile(); });
  AddSystemMenuEntry(kOpenDataFileMenuText, [this] { OnOpenDataFile(); });
  AddSystemMenuEntry(kHelpMenuText, [this] { OnHelp(); });
  AddSystemMenuEntry(kAnswerMenuText, [this] { OnAnswer(); });
  AddSystemMenuEntry(kNotebookMenuText, [this] { OnNotebook(); });
  // A run of at most 1000 offspring keeps their strands, so that any of them can be a parent.
  Simulation::Instance().keepPhases = true;
  SetIcon(icon, true);
  SetIcon(icon, false);
  return true;
}

// Only the About command is taken here, compared after masking. The base must get the rest, or the
// standard commands would stop working.
void CTolvaneDlg::OnSystemCommand(unsigned command, toolkit::ScreenPoint cursor) {
  if ((command & toolkit::kSystemCommandMask) == toolkit::kAboutCommand) {
    CAboutDlg about;
    about.RunModal();
  } else {
    Dialog::OnSystemCommand(command, cursor);
  }
}

void CTolvaneDlg::OnInitializeSimulation() {
  const std::string dataFileName = dataFileEdit.TypedFileName();
  reader = &DataFileReader::Instance();
  // A failed read ends the process here with exit code 0, so nothing below runs with a reader that
  // could not read its file.
  if (!reader->ReadOrganismInfo(dataFileName)) {
    toolkit::ShowMessage(Window(), BoxOf(messages::DataFileFailureTerminating()));
    std::exit(0);
  }
  // The problem session takes its data from the reader, so it comes after the read. A damaged
  // problem file brings up a box but does not stop the load; Active() below decides which listings
  // appear.
  ProblemSession& problem = ProblemSession::Instance();
  if (problem.TakeFrom(*reader) == ProblemLoad::kDamaged) {
    toolkit::ShowMessage(Window(), BoxOf(messages::ProblemFileFailure(problem.Failure())));
  }

  simulation = &Simulation::Instance();
  simulation->Initialize();

  reader->scientificName = ScientificName(reader->genus, reader->species);
  // Shown from its two values, each in its own encoding; the bytes stay the reader's.
  scientificNameEdit.Show(ShownScientificName(reader->genus, reader->species));
  commonNameEdit.Show(reader->commonName);
  // Cleared before the two paths part, so that earlier offspring go whether or not the new file is
  // a problem.
  resultsList.Clear();
  // Returning here keeps the chromosome count, the parents' genotypes and the error count of a
  // problem file from being listed. ShowProblem fills the same boxes from the hidden view and
  // refreshes the statistics itself.
  if (problem.Active()) {
    ShowProblem();
    return;
  }
  chromosomeCountEdit.Show(std::to_string(reader->numChromosomes));

  ListGenes(ListedParent(simulation->parent1), geneList);
  ListGenotype(ListedParent(simulation->parent1), parent1List);
  ListGenotype(ListedParent(simulation->parent2), parent2List);
  RefreshStatistics();
  ShowErrorCount();
}

// Needs the simulation pointer already set and initialized, as OnInitializeSimulation does before
// the call.
void CTolvaneDlg::ShowProblem() {
  RefreshStatistics();  // the problem's phenotype tables only (CStatisticsDlg)
  chromosomeCountEdit.Show(kHiddenChromosomeCount);
  // Clears first, since the box may still hold the lines of the file loaded before.
  const auto fill = [](EngineListBox& list, const std::vector<std::string>& lines) {
    list.Clear();
    for (const std::string& line : lines) list.Append(line);
  };
  const HiddenListings listings = HiddenLoadListings(*simulation);
  fill(geneList, listings.genes);
  fill(parent1List, listings.parent1);
  fill(parent2List, listings.parent2);
}

// Without a problem it returns false and shows nothing, so the caller goes on; on true the caller
// must return at once.
bool CTolvaneDlg::RefusedForProblem(const char* command) {
  if (!ProblemSession::Instance().Active()) return false;
  toolkit::ShowMessage(Window(), BoxOf(messages::HiddenByProblem(command)));
  return true;
}

void CTolvaneDlg::OnAnswer() {
  const ProblemSession& problem = ProblemSession::Instance();
  // Tested before the problem's items and file are used; the notebook handler keeps the same
  // order.
  if (!problem.Active()) {
    toolkit::ShowMessage(Window(), BoxOf(messages::NoProblem()));
    return;
  }
  CAnswerDlg answer(problem.ItemNames(), problem.File().problem.practice);
  answer.RunModal();
}

void CTolvaneDlg::OnNotebook() {
  const ProblemSession& problem = ProblemSession::Instance();
  if (!problem.Active()) {
    toolkit::ShowMessage(Window(), BoxOf(messages::NoProblemNotebook()));
    return;
  }
  CNotebookDlg notebook(ProblemHeading(problem.File().problem), problem.Notebook());
  notebook.RunModal();
}

void CTolvaneDlg::OnRunExperiment() {
  const int offspringCount = TypedOffspringCount(offspringCountEdit.Typed());
  // The count is checked before the simulation, so a bad count such as 0 or 1001 is reported even
  // when nothing is loaded, and nothing is bred.
  if (!kDialogOffspring.Holds(offspringCount)) {
    toolkit::ShowMessage(Window(), BoxOf(messages::OffspringCountInvalid()));
    return;
  }

  // Set before ConfirmBreedable, which follows this pointer: it is still null if no file has been
  // loaded.
  simulation = &Simulation::Instance();
  if (!ConfirmBreedable()) {
    return;
  }
  RunLatestExperiment(*simulation, offspringCount);
  ShowLatestResults(*simulation, resultsList);
  RefreshStatistics();
}

void CTolvaneDlg::OnSaveResults() {
  const std::string reportFileName = ConfirmedSaveName(Window(), outputFileEdit);
  // An empty name means there is nothing to write to, and the handler ends without a message.
  if (reportFileName.empty()) {
    return;
  }

  simulation = &Simulation::Instance();
  // A problem's report is of phenotype counts only. The box's own text, and below it why.
  const WriteOutcome written = WriteLatestResults(*simulation, reportFileName);
  if (!written.ok()) {
    toolkit::ShowMessage(Window(), BoxOf(messages::SaveFailure(WriteFailureSentence(written))));
  }
}

void CTolvaneDlg::OnNextGeneration() {
  Simulation& latest = Simulation::Instance();
  // A null reader means no load has been asked for yet; it is tested first because the dialog
  // below takes a reference to it.
  if (reader == nullptr || !NextGenerationReady(latest)) {
    toolkit::ShowMessage(Window(), BoxOf(messages::NoOffspring()));
    return;
  }
  CNextGenerationDlg nextGeneration(*reader, latest);
  if (nextGeneration.RunModal() != toolkit::kOkId) {
    return;
  }
  // OnInitializeSimulation takes its file name from the box alone, so the new name has to be there
  // before the call.
  dataFileEdit.SetText(nextGeneration.WrittenName());
  OnInitializeSimulation();
}

void CTolvaneDlg::OnStatistics() {
  // The window is built and placed once. Later calls refresh its contents but leave its position
  // alone, so a place the user has chosen is kept.
  if (!statisticsDlg_) {
    statisticsDlg_ =
        std::make_unique<CStatisticsDlg>(Window(), Simulation::Instance(), DataFileReader::Instance());
    PlaceBeside(*statisticsDlg_, *Window());
  } else {
    statisticsDlg_->Refresh();
  }
  statisticsDlg_->show();
  // show() does nothing for a window already visible, so it is also raised above the others and
  // given the focus.
  statisticsDlg_->raise();
  statisticsDlg_->activateWindow();
}

void CTolvaneDlg::RefreshStatistics() {
  if (statisticsDlg_) statisticsDlg_->Refresh();
}

void CTolvaneDlg::OnCheckDataFile() {
  // The problem is asked about first, so that a loaded problem's findings are never listed.
  if (RefusedForProblem("Check Data File")) return;
  if (reader == nullptr) {
    toolkit::ShowMessage(Window(), BoxOf(messages::NotInitializedForCheck()));
    return;
  }
  CCheckDataFileDlg check(reader->fileName, CheckDataFile(reader->snapshot));
  check.RunModal();
}

// Needs a loaded reader and the command kept by InitializeDialog. The count comes from the
// snapshot, so a later change to the file on disk does not alter it.
void CTolvaneDlg::ShowErrorCount() {
  SetSystemMenuEntryText(checkDataFileCommand_,
                         CheckDataFileMenuText(CountDataFileFindings(reader->snapshot).errors));
}

void CTolvaneDlg::OnOpenDataFile() {
  const std::string chosen = ChooseDataFile(Window(), ExamplesFolder());
  // With no file chosen, the box and the loaded organism stay as they are.
  if (chosen.empty()) {
    return;
  }
  dataFileEdit.SetText(chosen);
  OnInitializeSimulation();
}

void CTolvaneDlg::OnHelp() {
  if (!helpDlg_) {
    // The manual's text is put together once, when the window is first made; later calls bring the
    // same window forward.
    helpDlg_ = std::make_unique<CHelpDlg>(Window(), ManualText(ManualFile(), ExamplesFolder()));
    PlaceBeside(*helpDlg_, *Window());
  }
  helpDlg_->show();
  helpDlg_->raise();
  helpDlg_->activateWindow();
}

bool CTolvaneDlg::ConfirmBreedable() {
  switch (simulation->Breedability()) {
    case BreedingStatus::Ready:
      return true;
    case BreedingStatus::NotLoaded:
      toolkit::ShowMessage(Window(), BoxOf(messages::NotInitialized()));
      return false;
    case BreedingStatus::ParentsMismatch:
      toolkit::ShowMessage(Window(), BoxOf(messages::ParentsMismatch()));
      return false;
  }
  // Reached only for a status the switch does not name: it refuses to breed, without a box.
  return false;
}

}  // namespace tolvane
