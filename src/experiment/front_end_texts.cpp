/*
 * Reads what a user types into a dialog and words what the front ends say back. A typed entry is
 * trimmed and parsed into a value, or into a short note to show beside it. Message boxes are put
 * together by small helpers that set the icon and place the cause of a failure on a second line. A
 * typed hypothesis is parsed, tested against the statistics and worded as one text, with the parse
 * and the test sharing one error string. The functions keep no state between calls, so they can be
 * called in any order.
 */
#include "experiment/front_end_texts.h"

#include <algorithm>

#include "base/data_snapshot.h"
#include "base/display_text.h"
#include "data/data_lines.h"
#include "data/leading_number.h"
#include "experiment/problem_session.h"
#include "experiment/problem_statistics.h"

namespace tolvane {

// Digits are required throughout before any arithmetic, so a sign, a blank or a decimal point
// gives none. Leading zeros pass: "007" is 7.
std::optional<std::uint32_t> ParseSeed(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  // Held in 64 bits and compared after each digit, so the value cannot wrap however long the text
  // is. "4294967296" reaches 429496729 after nine digits and 4294967296 after the tenth, one above
  // kLargestSeed, and gives none.
  std::uint64_t value = 0;
  for (const char digit : text) {
    value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    if (value > kLargestSeed) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// Empty and Invalid are kept apart: blanks alone are Empty, while "12a" or "-1" is Invalid. Both
// leave the seed at 0, which is also a seed a user can type, so a caller must look at the kind
// first.
SeedEntry ReadSeedEntry(std::string_view typed) {
  const std::string_view text = TrimmedText(typed);
  if (text.empty()) return {};
  const std::optional<std::uint32_t> seed = ParseSeed(text);
  if (!seed) return {SeedEntry::Kind::Invalid, 0};
  return {SeedEntry::Kind::Seed, *seed};
}

// The number comes back without a range check; a caller compares it with its own CountRange before
// breeding.
int TypedOffspringCount(std::string_view typed) { return LeadingInteger(std::string(typed)); }

// Compares the trimmed text with the decimal form of the number read from it, so a note appears
// wherever the two are spelled differently. "1,000" is read as 1 and gives "read as 1"; a count
// with leading zeros gets a note too, because std::to_string writes none.
std::string ReadAsNote(std::string_view typed) {
  const std::string_view text = TrimmedText(typed);
  if (text.empty()) return {};
  const std::string read = std::to_string(TypedOffspringCount(typed));
  return text == read ? std::string() : "read as " + read;
}

// Leaves the decision to ReadSeedEntry, so the note cannot disagree with the seed that is actually
// read.
std::string SeedNote(std::string_view typed) {
  if (ReadSeedEntry(typed).kind != SeedEntry::Kind::Invalid) return {};
  return "no seed: a seed is a whole number from 0 to " + std::to_string(kLargestSeed);
}

namespace messages {
namespace {

constexpr std::string_view kInvalidFileName = "Invalid File Name";
constexpr std::string_view kNotInitializedCaption = "Simulation Not Initialized";
constexpr std::string_view kDataFileFailure = "Data File Failure";
constexpr std::string_view kSaveFailure = "Save Failure";
constexpr std::string_view kSimulatorFailure = "Simulator Failure";

Message Warning(std::string_view text, std::string_view caption) {
  return {std::string(text), std::string(caption), MessageKind::Warning};
}

Message Error(std::string_view text, std::string_view caption) {
  return {std::string(text), std::string(caption), MessageKind::Error};
}

// An empty reason adds no line break either, which the messages with a default `why` depend on.
std::string WithReason(std::string_view text, const std::string& why) {
  return why.empty() ? std::string(text) : std::string(text) + "\n" + why;
}

// For kDialogOffspring this gives "1-1000", so the message follows the limit when the constant
// changes.
std::string CountRangeText(const CountRange& range) {
  return std::to_string(range.fewest) + "-" + std::to_string(range.most);
}

}  // namespace

Message DataFileFailureTerminating() {
  return Error("Failed to open data file.  Application terminating.", kDataFileFailure);
}

Message OffspringCountInvalid() {
  return Warning("You must enter the number of offspring (" + CountRangeText(kDialogOffspring) + ").",
                 "Invalid Offspring Count");
}

Message NotInitialized() {
  return Warning("You must initialize the simulation before running an experiment.", kNotInitializedCaption);
}

Message NotInitializedForCheck() {
  return Warning("You must initialize the simulation before checking the data file.", kNotInitializedCaption);
}

Message ParentsMismatch() {
  return Warning("The parents' chromosomes do not match. Check the data file.", "Invalid Parents");
}

Message ReportNameMissing() {
  return Warning("You must enter a file name for saving data.", kInvalidFileName);
}

Message FileExists() { return Warning("File already exists. OK to overwrite?", "File Exists"); }

Message SaveFailure(const std::string& why) {
  return Error(WithReason("Failed to write the results file.", why), kSaveFailure);
}

Message NoOffspring() {
  return Warning("You must run an experiment before breeding the next generation.", "No Offspring");
}

Message NewDataFileNameMissing() {
  return Warning("You must enter a file name for the new data file.", kInvalidFileName);
}

Message ChooseBothParents() {
  return Warning("You must choose both parents of the next cross.", "Invalid Parents");
}

Message NotTheDataFile() {
  return Warning("The new data file cannot replace the loaded data file. Enter another name.",
                 kInvalidFileName);
}

Message NotAPlainFile() {
  return Warning("The new data file must be a plain file, which is loaded at once. Enter another name.",
                 kInvalidFileName);
}

// The full stop after each problem is added here, so problems must come as phrases without one.
// With an empty list the heading stands alone.
Message CrossRefused(const std::vector<std::string>& problems) {
  std::string text = "These parents cannot be written as a data file:";
  for (const std::string& problem : problems) {
    text += '\n';
    text += ShownText(problem) + ".";
  }
  return Warning(text, "Data File Refused");
}

Message CrossUnwritable(const std::string& why) {
  return Error(WithReason("Failed to write the new data file.", why), kSaveFailure);
}

Message ProblemFileFailure(const std::string& failure) {
  return Warning(ShownText(failure) + ".", "Problem File Failure");
}

Message HiddenByProblem(const char* command) { return Warning(HiddenRefusal(command) + ".", "Problem File"); }

Message NoProblem() { return Warning("You must load a problem file before answering.", "No Problem"); }

Message NoProblemNotebook() {
  return Warning("You must load a problem file before opening its notebook.", "No Problem");
}

// Built without the two helpers, because they set the Warning and Error icons and this one is
// Information.
Message PracticeCheck(const std::vector<std::string>& lines) {
  std::string text = "Practice check:";
  for (const std::string& line : lines) {
    text += '\n';
    text += ShownText(line);
  }
  return {std::move(text), "Practice Check", MessageKind::Information};
}

Message AnswerFileUnwritable(const std::string& why) {
  return Error(WithReason("Failed to write the answer file.", why), kSaveFailure);
}

Message LevelInvalid() {
  return Warning("The significance level must be a number between 0 and 1, such as 0.05.",
                 "Invalid Significance Level");
}

// The problem is shown just as it comes, with no full stop added, unlike the phrase given to
// ProblemFileFailure.
Message GenePositionsInvalid(const std::string& problem) {
  return Warning(problem, "Invalid Gene Positions");
}

Message CsvFailure(const std::string& why) {
  return Error(WithReason("Failed to write the CSV file.", why), kSaveFailure);
}

Message ChartNameInvalid() {
  return Warning("End the file name with .png or .svg to save the chart.", kInvalidFileName);
}

Message ChartFailure(const std::string& why) {
  return Error(WithReason("Failed to save the chart.", why), kSaveFailure);
}

Message DataFileFailure() { return Error("Failed to open data file.", kDataFileFailure); }

// The reason follows a colon on the same line here, not on a second line as WithReason would place
// it.
Message DataFileTooLarge(std::size_t largest) {
  return Error("Failed to open data file: " + SizeLimitText(largest) + ".", kDataFileFailure);
}

Message NoDataFile(std::string_view fileName) {
  return Error(ShownText(fileName) +
                   " is no data file: none of its lines is a tag of a data file, such as <GENE> or <PARENT>. "
                   "The experiment loaded before stays.",
               kDataFileFailure);
}

Message NothingToSave() {
  return Warning("There is nothing to save yet: run an experiment first, then save its results.",
                 "Nothing To Save");
}

Message SeedInvalid() {
  return Warning("You must enter a seed from 0 to " + std::to_string(kLargestSeed) + ", or leave it empty.",
                 "Invalid Seed");
}

Message PageFailure() {
  return Error("Something went wrong inside the simulator. Reload the page to start again.",
               kSimulatorFailure);
}

Message ModuleFailure() { return Error("The simulator could not start in this browser.", kSimulatorFailure); }

}  // namespace messages

// The singular is chosen for exactly 1, so the sentence suits a caller that has already found at
// least one error.
std::string LoadedWithErrorsTitle(std::string_view fileName, int errors) {
  return ShownText(fileName) + " loaded, but the check found " + std::to_string(errors) +
         (errors == 1 ? " error" : " errors") + " in it: breeding may fail, or lose genes or values.";
}

// A line number of 0 or below leaves the first cell empty. The order line, severity, message has
// to stay in step with the dialog's columns and with the placeholder row of FindingRows.
std::vector<std::string> FindingCells(const Finding& finding) {
  return {finding.line > 0 ? std::to_string(finding.line) : std::string(),
          std::string(SeverityName(finding.severity)), finding.message};
}

std::vector<std::vector<std::string>> FindingRows(const std::vector<Finding>& findings) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(findings.size());
  for (const Finding& finding : findings) rows.push_back(FindingCells(finding));
  // The text goes in the third cell, under the messages, so the table has a row even when there is
  // nothing to list.
  if (findings.empty()) rows.push_back({"", "", kNoFindings});
  return rows;
}

// Only a first letter from a to z is changed; a digit or a byte of a multi-byte UTF-8 character
// stays as it is. The phrase must come without its full stop, and an empty one gives "." alone.
std::string ErrorSentence(std::string phrase) {
  if (!phrase.empty() && phrase[0] >= 'a' && phrase[0] <= 'z')
    phrase[0] = static_cast<char>(phrase[0] - 'a' + 'A');
  return phrase + ".";
}

namespace {

// The saying of a hypothesis tested (`result`), or why it could not be (`error`).
HypothesisSaying Said(std::optional<HypothesisResult> result, const std::string& error) {
  // Without a result the parse or the test has left its reason in `error`, which becomes the whole
  // text.
  if (!result) return {ErrorSentence(error), std::nullopt};
  // The text is finished before `result` is moved into the return value, since it reads the
  // position, trait, ratio and fit from it. A position of 1 is worded "Gene 2". Nothing is put
  // between the figures and the verdict here, so any separator has to come from TestFigures.
  std::string text =
      result->hypothesis.position
          ? "Gene " + std::to_string(*result->hypothesis.position + 1) + " (" + result->trait + ")"
          : std::string("The joint phenotypes");
  text += ", " + result->hypothesis.ratio.text + ": " + TestFigures(result->fit) + result->verdict;
  return {std::move(text), std::move(result)};
}

}  // namespace

HypothesisSaying SayHypothesis(const ExperimentStatistics& statistics, std::string_view typed, double alpha) {
  if (TrimmedText(typed).empty()) {
    return {
        "Type a ratio to test: 9:3:3:1 over the joint phenotypes, or 2=3:1 over the phenotypes of gene 2 "
        "(2=1:2:1 over its genotype classes).",
        std::nullopt};
  }
  std::string error;
  const std::optional<Hypothesis> hypothesis = ParseHypothesis(TrimmedText(typed), error);
  // The test runs only on a hypothesis that parsed, so the parse's error is not overwritten.
  // "2=3:1" becomes position 1 with a ratio of two parts, which TestHypothesis sets against that
  // gene's dominant and recessive counts.
  std::optional<HypothesisResult> result =
      hypothesis ? TestHypothesis(statistics, *hypothesis, alpha, error) : std::nullopt;
  return Said(std::move(result), error);
}

// Takes the same steps as the overload above, but the hint and the test are those for a problem.
HypothesisSaying SayHypothesis(const ProblemStatistics& statistics, std::string_view typed, double alpha) {
  if (TrimmedText(typed).empty()) return {ProblemHypothesisHint(), std::nullopt};
  std::string error;
  const std::optional<Hypothesis> hypothesis = ParseHypothesis(TrimmedText(typed), error);
  std::optional<HypothesisResult> result =
      hypothesis ? TestProblemHypothesis(statistics, *hypothesis, alpha, error) : std::nullopt;
  return Said(std::move(result), error);
}

// Filled by position, and all the members are strings, so the compiler does not notice two that
// are swapped. Keep this list in the order of the fields of AnswerTexts.
AnswerTexts AnswerDialogTexts() {
  return {"Answer",
          "A genotype as Smooth/Wrinkled, a dominance as the dominant phenotype, a linkage as unlinked or a "
          "frequency in percent; the cross is a notebook number.",
          "Answer",
          "Cross",
          "Answer File:",
          "Check",
          "Write Answers",
          "Cancel"};
}

// Also filled by position: the ten strings must follow the order of the fields of NotebookTexts,
// in which the button that opens the notebook comes last.
NotebookTexts NotebookDialogTexts() {
  return {"Notebook",         "Cross",    "Parent 1", "Parent 2",   "Offspring", "Seed",
          "Phenotype counts", "Copy All", "Close",    "Notebook..."};
}

std::string ChosenText(std::string_view fileName) { return "Chosen: " + ShownText(fileName); }

std::string LoadedText(std::string_view fileName) { return "Data file " + ShownText(fileName) + " loaded."; }

std::string BredText(int count) {
  return "Experimental Results: " + std::to_string(count) + " offspring bred.";
}

// Cuts after the last separator of either kind: "out/pea.txt" gives "pea.txt". For "out/" the cut
// falls at the very end of the text, which substr allows, and the name is empty, so a caller has
// to expect that.
std::string DownloadName(std::string_view typed) {
  const std::size_t separator = typed.find_last_of("/\\");
  return std::string(separator == std::string_view::npos ? typed : typed.substr(separator + 1));
}

// The two texts are joined as adjacent literals while compiling, so TOLVANE_VERSION must be
// defined as a quoted string.
std::string VersionLine() { return "Version " TOLVANE_VERSION; }

// The file name passes through ShownText, but `what` is copied unchanged, so it should be the
// front end's own wording.
std::string SavedAsText(std::string_view what, std::string_view fileName) {
  return std::string(what) + " saved as " + ShownText(fileName) + ".";
}

}  // namespace tolvane
