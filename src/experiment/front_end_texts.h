// What the front ends say and the limits they hold the user to, in one place: the texts and captions of
// the window's and the page's message boxes, the offspring counts each front end breeds, the seed's
// range and how a typed seed and a typed count are read. The window, the command line and the page all
// take them from here; none keeps a text or a limit of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/data_file_check.h"
#include "experiment/experiment_statistics.h"

namespace tolvane {

struct ProblemStatistics;

// ---- Limits ---------------------------------------------------------------------------------------

struct CountRange {
  int fewest = 0;
  int most = 0;
  constexpr bool Holds(int count) const { return count >= fewest && count <= most; }
};

// The window and the page breed at most a thousand offspring, so that each can be a next parent.
inline constexpr CountRange kDialogOffspring{1, 1000};
// The command line breeds up to a million.
inline constexpr CountRange kCommandLineOffspring{1, 1000000};
// A seed is a whole number from 0 to this (the generator's 32-bit seed).
inline constexpr std::uint32_t kLargestSeed = 4294967295U;

// A seed as written: decimal digits only, at most kLargestSeed; none for anything else (an empty text,
// a sign, blanks, a fraction).
std::optional<std::uint32_t> ParseSeed(std::string_view text);

// What a seed entry holds once the blanks at either end are set aside.
struct SeedEntry {
  enum class Kind { Empty, Seed, Invalid };
  Kind kind = Kind::Empty;
  std::uint32_t seed = 0;  // for Kind::Seed
};
SeedEntry ReadSeedEntry(std::string_view typed);

// The offspring count a dialog's entry asks for, read as the window reads it: the leading whole number
// ("12 offspring" asks for 12, "1,000" for 1).
int TypedOffspringCount(std::string_view typed);

// What to say beside a count entry whose text is read as another number than it shows ("read as 1" for
// "1,000"); empty where the text is the number itself, with blanks around it or not, or is empty.
std::string ReadAsNote(std::string_view typed);
// What to say beside a seed entry that holds no seed; empty for a seed or nothing.
std::string SeedNote(std::string_view typed);

// ---- Messages -------------------------------------------------------------------------------------

enum class MessageKind { Warning, Error, Information };

// A message box: its text, its caption and its icon.
struct Message {
  std::string text;
  std::string caption;
  MessageKind kind = MessageKind::Warning;
};

namespace messages {

// The main dialog's.
Message DataFileFailureTerminating();  // the window, which then ends
Message OffspringCountInvalid();
Message NotInitialized();
Message NotInitializedForCheck();
Message ParentsMismatch();
Message ReportNameMissing();
Message FileExists();  // a question, answered Yes or No
// The file was not written; `why`, where given, follows on a line of its own.
Message SaveFailure(const std::string& why = {});
Message NoOffspring();

// The Next Generation dialog's.
Message NewDataFileNameMissing();
Message ChooseBothParents();
Message NotTheDataFile();
Message NotAPlainFile();
// "These parents cannot be written as a data file:" and each problem on a line of its own, as shown.
Message CrossRefused(const std::vector<std::string>& problems);
Message CrossUnwritable(const std::string& why = {});

// A problem file's.
Message ProblemFileFailure(const std::string& failure);  // a problem file that does not open
Message HiddenByProblem(const char* command);            // a command that would show what it hides
Message NoProblemNotebook();                             // the notebook with no problem loaded
Message NoProblem();                                     // answering with no problem loaded

// The Answer dialog's.
// "Practice check:" and each line of a practice problem's check ("ITEM: right"), as shown.
Message PracticeCheck(const std::vector<std::string>& lines);
Message AnswerFileUnwritable(const std::string& why = {});  // why: WriteFailureSentence

// The Statistics window's (and the page's, where it has the same command).
Message LevelInvalid();
Message GenePositionsInvalid(const std::string& problem);
// The CSV file was not written; `why`, where given, follows on a line of its own.
Message CsvFailure(const std::string& why = {});
Message ChartNameInvalid();  // a file name that asks for neither a PNG nor an SVG picture
Message ChartFailure(const std::string& why = {});

// The page's own: it has a seed entry, it stays open where the window would end, and a browser can
// fail in ways a window cannot.
Message DataFileFailure();
Message DataFileTooLarge(std::size_t largest);  // why, as the snapshot says it (SizeLimitText)
Message NoDataFile(std::string_view fileName);
Message NothingToSave();
Message SeedInvalid();
Message PageFailure();
Message ModuleFailure();

}  // namespace messages

// Why a chart was not saved where no picture could be drawn of it.
inline constexpr const char* kChartNotDrawn = "the chart could not be drawn";

// The heading over the check's findings of a data file that loaded with errors: "pea.txt loaded, but
// the check found 2 errors in it: ...".
std::string LoadedWithErrorsTitle(std::string_view fileName, int errors);

// The status line after a report or a file was saved under `fileName` ("Results saved as r.txt.").
std::string SavedAsText(std::string_view what, std::string_view fileName);

// The one row of the Check Data File dialog's findings when the check found nothing, in its Message
// column, and what the dialog shows in place of a finding then.
inline constexpr const char* kNoFindings = "No findings";
inline constexpr const char* kNothingFound = "Tolvane read everything in the data file as it is written.";

// The cells of a finding's row in the Check Data File dialog: its line number (empty for a finding on
// the whole file), its severity and its message.
std::vector<std::string> FindingCells(const Finding& finding);
// The dialog's rows: each finding's cells in order, or the one row of kNoFindings where there is none.
std::vector<std::vector<std::string>> FindingRows(const std::vector<Finding>& findings);

// An engine's error phrase as a front end shows it: a sentence, its first letter upper case.
std::string ErrorSentence(std::string phrase);

// What the Statistics window and the page say of a typed hypothesis ("9:3:3:1", "2=3:1") tested at
// `alpha` over the latest run's statistics: the test and its verdict, why it cannot be tested, or (for
// nothing typed) what to type. `result` where it was tested.
struct HypothesisSaying {
  std::string text;
  std::optional<HypothesisResult> result;
};
HypothesisSaying SayHypothesis(const ExperimentStatistics& statistics, std::string_view typed, double alpha);
// The same over a problem's phenotype tables (TestProblemHypothesis), with what to type for a problem.
HypothesisSaying SayHypothesis(const ProblemStatistics& statistics, std::string_view typed, double alpha);

// The Answer dialog: its caption, what it says above the items, its two column headings, the label of
// the answer file's name and its buttons (Check is a practice problem's only).
struct AnswerTexts {
  std::string caption;
  std::string hint;
  std::string answerHeading;
  std::string crossHeading;
  std::string fileLabel;
  std::string checkButton;
  std::string writeButton;
  std::string cancelButton;
};
AnswerTexts AnswerDialogTexts();

// The Notebook, the window's and the page's: its caption, its column headings, the heading of the
// current cross's counts, its buttons, and the button of the Answer dialog that opens it.
struct NotebookTexts {
  std::string caption;
  std::string crossHeading;
  std::string parent1Heading;
  std::string parent2Heading;
  std::string offspringHeading;
  std::string seedHeading;
  std::string countsHeading;
  std::string copyButton;
  std::string closeButton;
  std::string openButton;
};
NotebookTexts NotebookDialogTexts();

// What the Notebook says of a problem not bred yet.
inline constexpr std::string_view kEmptyNotebook = "No cross yet: run an experiment first.";

// ---- The page's status line and names ---------------------------------------------------------------

// What the page's file chooser says of the file loaded: "Chosen: pea.txt".
std::string ChosenText(std::string_view fileName);
// What its status line says once a data file loaded ("Data file pea.txt loaded.") and once a run bred
// ("Experimental Results: 10 offspring bred.").
std::string LoadedText(std::string_view fileName);
std::string BredText(int count);
inline constexpr const char* kChooseDataFile = "Choose a data file, or an example.";
inline constexpr const char* kFindingsCopied = "The findings are on the clipboard.";
inline constexpr const char* kNotebookCopied = "The notebook is on the clipboard.";

// The name a download gets from a typed file name: what follows its last folder separator ("/" or a
// backslash); empty where nothing does.
std::string DownloadName(std::string_view typed);

// The About box's version line under kAboutLine: "Version 1.0.0.1".
std::string VersionLine();

// The window's About box: its caption and its one line.
inline constexpr std::string_view kAboutCaption = "About Tolvane";
inline constexpr std::string_view kAboutLine = "Tolvane, Version 1.0";

}  // namespace tolvane
