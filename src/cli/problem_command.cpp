/*
 * Carries out three command-line jobs: making a class's problem files with their key, grading
 * returned answer files against that key, and running one problem file for a student. The first
 * two read their inputs whole and refuse an output name that clashes with an input before they
 * write. In all three the first failed output ends the run with a message on err and an exit code,
 * and files written before it stay. A problem run works on the shared ProblemSession,
 * DataFileReader and Simulation instances, so breeding has to come before the cross file,
 * statistics and listings that draw on it. What it prints is gathered in one ProblemView, then
 * written as text or as JSON.
 */
#include "cli/problem_command.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "cli/failure.h"
#include "cli/statistics_output.h"

#include "authoring/problem_template.h"
#include "base/csv.h"
#include "base/data_snapshot.h"
#include "base/display_text.h"
#include "base/report_file.h"
#include "data/data_file_reader.h"
#include "experiment/grading.h"
#include "experiment/hidden_view.h"
#include "experiment/problem_session.h"
#include "experiment/simulation.h"
#include "experiment/statistics_chart.h"
#include "experiment/statistics_table.h"

namespace tolvane::cli {

namespace {

// Reports a failure to err itself and returns nullopt, so a caller must not report it again.
// Fail's exit code is dropped here; callers that stop on a failure return kDataFileUnreadable
// themselves.
std::optional<std::string> ReadWhole(const std::string& fileName, const char* what, std::ostream& err) {
  DataSnapshot snapshot = TakeSnapshot(fileName);
  if (!snapshot.taken) {
    Fail(err, kDataFileUnreadable,
         std::string("cannot open ") + what + " " + Quoted(fileName) + ": " + MessageText(snapshot.failure));
    return std::nullopt;
  }
  // The move is needed because a member of a local is not moved implicitly: without it the whole
  // file would be copied into the optional.
  return std::move(snapshot.bytes);
}

// The path library puts in the separator, and an empty folder leaves the name as it is. An
// absolute name would replace the folder altogether.
std::string InFolder(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

// A file the command reads or has written, by name and by what it is ("the template").
struct KeptFile {
  std::string name;
  // Not owned: the pointer has to outlive the list, which holds for the string literals used here.
  const char* what;
};

// What of `kept` the output `fileName` would replace, as "is also the template"; empty when none. An
// output never replaces a file the command reads or another file it writes.
std::string ReplacedBy(const std::string& fileName, const std::vector<KeptFile>& kept) {
  for (const KeptFile& file : kept) {
    // The first match in list order decides the wording, so the order of `kept` matters only where
    // a file matches several entries.
    if (NamesLeadToOneFile(fileName, file.name)) return Quoted(fileName) + " is also " + file.what;
  }
  return {};
}

// Refuses, before anything is written, a key or problem file that would replace the template, the
// class list or one another.
std::string MakeClassClash(const ClassRequest& request, const std::vector<std::string>& names) {
  // The result is empty when nothing clashes; otherwise it starts with the option at fault, --key
  // or --out, and serves as the whole message.
  std::vector<KeptFile> kept = {{request.templateFile, "the template"},
                                {request.classList, "the class list"}};
  if (std::string clash = ReplacedBy(request.keyFile, kept); !clash.empty()) return "--key: " + clash;
  // The key file joins the list only after its own check, since before it the key would be found
  // to clash with itself. From here on a problem file is compared with all three names.
  kept.push_back({request.keyFile, "the key file"});
  for (const std::string& name : names) {
    const std::string path = InFolder(request.folder, name);
    if (std::string clash = ReplacedBy(path, kept); !clash.empty()) return "--out: the problem file " + clash;
  }
  return {};
}

// Passes each line through ShownText on its way out, so callers hand over raw lines and must not
// convert them first. An empty list prints nothing, which lets callers leave out the check.
void WriteLines(const std::vector<std::string>& lines, std::ostream& out) {
  for (const std::string& line : lines) out << ShownText(line) << '\n';
}

nlohmann::ordered_json ShownLines(const std::vector<std::string>& lines) {
  // Started as an array explicitly: a default-made value is null, and an empty list would then
  // come out as null instead of [].
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const std::string& line : lines) array.push_back(ShownText(line));
  return array;
}

// What a problem run prints, as lines and as JSON alike.
struct ProblemView {
  std::vector<std::string> genes;
  std::vector<std::string> parent1;
  std::vector<std::string> parent2;
  std::vector<std::string> known;
  std::vector<std::string> results;
  std::vector<std::string> offspring;
  std::vector<std::string> check;
  // Set only when the run bred offspring and statistics were asked for.
  std::optional<StatisticsReport> statistics;
};

// With `bred` set, the session's notebook must already hold this run's cross, because the results
// come from its last entry; back() on an empty notebook is undefined. RunProblem keeps this by
// calling Breed first and stopping if it fails.
ProblemView ViewOf(const Simulation& simulation, bool bred, bool offspring) {
  const ProblemSession& session = ProblemSession::Instance();
  ProblemView view;
  HiddenListings listings = HiddenLoadListings(simulation);
  view.genes = std::move(listings.genes);
  view.parent1 = std::move(listings.parent1);
  view.parent2 = std::move(listings.parent2);
  for (const std::string& label : session.KnownLabels())
    view.known.push_back(KnownOrganismLine(label, simulation));
  if (bred) {
    view.results = HiddenResultLines(session.Notebook().back().counts, simulation.offspring.size());
  }
  // The flag stands in the loop's condition, so without it the loop does not run and the list
  // stays empty, which both writers take as a sign to leave the offspring out. Offspring are
  // numbered from 1: index 0 is passed as number 1.
  for (std::size_t n = 0; offspring && n < simulation.offspring.size(); ++n) {
    view.offspring.push_back(
        HiddenOffspringLine(simulation.geneTable, *simulation.parent1, n + 1, simulation.offspring[n]));
  }
  return view;
}

// The optional sections get their heading only when they have lines. Their WriteLines calls need
// no such test, as an empty list prints nothing.
void WriteProblemText(const std::string& dataFile, const DataFileReader& reader, const ProblemView& view,
                      std::ostream& out) {
  const Problem& problem = ProblemSession::Instance().File().problem;
  out << "Problem: " << ShownText(problem.title) << '\n';
  out << "Student: " << ShownText(problem.student) << '\n';
  out << "Problem file: " << ShownText(dataFile) << '\n';
  out << "Organism: " << ShownText(reader.scientificName) << " (" << ShownText(reader.commonName) << ")\n";
  out << "\nGenes\n";
  WriteLines(view.genes, out);
  out << "\nParent 1\n";
  WriteLines(view.parent1, out);
  out << "\nParent 2\n";
  WriteLines(view.parent2, out);
  if (!view.known.empty()) out << "\nKnown organisms\n";
  WriteLines(view.known, out);
  if (!view.results.empty()) out << "\nResults\n";
  WriteLines(view.results, out);
  // The statistics stand directly under the results without a heading from here, so they have to
  // stay between the results and the offspring.
  if (view.statistics) WriteLines(StatisticsLines(*view.statistics), out);
  if (!view.offspring.empty()) out << "\nOffspring\n";
  WriteLines(view.offspring, out);
  if (!view.check.empty()) out << "\nPractice check\n";
  WriteLines(view.check, out);
}

// Needs the same state as ViewOf: with `bred` set, the phenotype counts are read from the
// notebook's last entry.
void WriteProblemJson(const std::string& dataFile, const DataFileReader& reader, const Simulation& simulation,
                      bool bred, const ProblemView& view, std::ostream& out) {
  const ProblemSession& session = ProblemSession::Instance();
  const Problem& problem = session.File().problem;
  // The ordered kind keeps members in the order they are first assigned, so moving a statement
  // below changes the order of the output.
  nlohmann::ordered_json json;
  json["dataFile"] = ShownText(dataFile);
  // Each inner pair that starts with a string becomes a member, which makes the outer braces an
  // object and not an array of arrays.
  json["problem"] = {{"title", ShownText(problem.title)}, {"student", ShownText(problem.student)},
                     {"practice", problem.practice},      {"items", ShownLines(session.ItemNames())},
                     {"known", ShownLines(view.known)},   {"notebookCrosses", session.Notebook().size()}};
  json["scientificName"] = ShownText(reader.scientificName);
  json["commonName"] = ShownText(reader.commonName);
  json["geneListing"] = ShownLines(view.genes);
  json["parent1Listing"] = ShownLines(view.parent1);
  json["parent2Listing"] = ShownLines(view.parent2);
  // Without breeding these members are absent, not zero or empty, so a reader of the JSON can tell
  // a run that bred nothing by the missing "offspringCount".
  if (bred) {
    json["seed"] = simulation.seed;
    json["offspringCount"] = simulation.offspring.size();
    json["resultsListing"] = ShownLines(view.results);
    nlohmann::ordered_json counts = nlohmann::ordered_json::array();
    for (const PhenotypeCount& count : session.Notebook().back().counts)
      counts.push_back({{"phenotype", ShownText(count.phenotype)}, {"count", count.count}});
    json["phenotypeCounts"] = counts;
  }
  if (view.statistics) {
    // The report's members go straight into the top-level object, so a key equal to one set above
    // would replace that member's value in place.
    for (const JsonMember& member : StatisticsJson(*view.statistics)) json[member.key] = member.Value();
  }
  if (!view.offspring.empty()) json["offspring"] = ShownLines(view.offspring);
  if (!view.check.empty()) json["practiceCheck"] = ShownLines(view.check);
  out << json.dump(2) << '\n';
}

// Why a problem run refuses an option: each would show what the problem hides (the counts the hidden
// parents are expected to give, a joint table of chosen genes, the data file's findings).
std::string RefusedOption(const CommandOptions& options) {
  // When several of these options are given, only the first in this order is named: --expected
  // with --check reports --expected.
  if (options.expected) return "--expected";
  if (options.joint) return "--joint";
  if (options.check) return "--check";
  return {};
}

// Writes the report, the CSV and the chart a problem run asks for, each of phenotypes only.
ExitCode WriteProblemFiles(const CommandOptions& options, const StatisticsRequest& request,
                           const std::optional<StatisticsReport>& statistics, const Simulation& simulation,
                           std::ostream& err) {
  // Gives the three outputs one wording and one exit code, and returns that code so that a failed
  // write can end the function in a single statement.
  const auto failed = [&](const std::string& what, const std::string& file, const WriteOutcome& written) {
    return Fail(err, kReportUnwritable, "cannot write " + what + " " + Quoted(file) + ": " + written.reason);
  };
  // The report does not depend on the statistics, so it is handled before the return that skips
  // the other two files.
  if (options.reportFile) {
    const WriteOutcome written =
        ProblemSession::Instance().WriteResults(simulation, *options.reportFile, options.dataFile);
    if (!written) return failed("report file", *options.reportFile, written);
  }
  // No statistics is not a failure: there is then nothing to put in a CSV or chart. Past this line
  // `statistics` may be dereferenced, and its `problem` part must be set as well.
  if (!statistics) return kSuccess;
  if (request.csvFile) {
    const WriteOutcome written = WriteCsvFile(
        *request.csvFile, StatisticsCsvHeader(),
        ProblemStatisticsCsvRecords(*statistics->problem, statistics->hypotheses), options.dataFile);
    if (!written) return failed("CSV file", *request.csvFile, written);
  }
  if (request.chartFile) {
    const StatisticsTable table = ProblemChartTable(*statistics->problem);
    const WriteOutcome written = WriteFileReplacing(
        *request.chartFile, {ChartSvg(LayOutChart(table, 0.0, kChartHeight))}, options.dataFile);
    if (!written) return failed("chart file", *request.chartFile, written);
  }
  return kSuccess;
}

// Returns nullopt at the first bad answer, after reporting it, and an empty list when no --answer
// was given. The two must stay distinct, because RunProblem stops only on nullopt.
std::optional<std::vector<Answer>> ReadAnswers(const CommandOptions& options, std::ostream& err) {
  std::vector<Answer> answers;
  for (const std::string& text : options.answers) {
    // The reference points into the vector and is good only until the next emplace_back, so it
    // must not be kept beyond this pass.
    Answer& answer = answers.emplace_back();
    if (!ReadAnswerOption(text, answer.item, answer.value, answer.cross)) {
      FailBadOption(err, "--answer " + Quoted(text) + " is not ITEM=VALUE or ITEM=VALUE@CROSS");
      return std::nullopt;
    }
    const std::vector<std::string> items = ProblemSession::Instance().ItemNames();
    // The match is exact, including upper and lower case, on the name as ReadAnswerOption trimmed
    // it.
    if (std::find(items.begin(), items.end(), answer.item) == items.end()) {
      FailBadOption(err, "--answer names no item of this problem (see --items): " + Quoted(answer.item));
      return std::nullopt;
    }
  }
  return answers;
}

// Splits crossText at its first comma: "3,5" gives "3" and "5", while "3" alone gives "3" and an
// empty second part. The parts are passed on as text, without a check here that they are numbers.
ExitCode WriteNextGeneration(const CommandOptions& options, const Simulation& simulation,
                             const DataFileReader& reader, std::ostream& err) {
  const ProblemSession& session = ProblemSession::Instance();
  const std::size_t comma = options.crossText.find(',');
  const std::string second = comma == std::string::npos ? std::string() : options.crossText.substr(comma + 1);
  // Without a comma, `comma` is npos, and substr(0, npos) is the whole text, so the first part
  // needs no case of its own.
  const DataFileWriteOutcome outcome = session.WriteNextGeneration(
      simulation, reader, options.crossText.substr(0, comma), second, options.crossFile);
  if (outcome.result == DataFileWriteResult::kWritten) return kSuccess;
  std::string message = "cannot write cross file " + Quoted(options.crossFile);
  if (outcome.result == DataFileWriteResult::kSameAsDataFile) message += ": it is the problem file";
  if (!outcome.problems.empty()) message += ": " + MessageText(outcome.problems.front());
  // A refusal counts as a bad option, since the request itself was at fault; the other failures
  // count as a cross file that could not be written. Only the first of the reported problems goes
  // into the message.
  return Fail(err, outcome.result == DataFileWriteResult::kRefused ? kBadOption : kCrossFileUnwritable,
              message);
}

// Lists the folder's own regular files, without going into subfolders. The caller has to look at
// `error` before using the list, because a listing cut short still returns the names found so far.
std::vector<std::string> AnswerFilesIn(const std::string& folder, std::error_code& error) {
  std::vector<std::string> files;
  // The error_code forms are used so that an unreadable folder does not throw: the iterator then
  // equals `end` and `error` is set.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) files.push_back(it->path().string());
  }
  // A directory is listed in no set order. Sorting makes the order repeatable, and in RunGrade it
  // decides which of two files with the same id counts.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// Splits ITEM=VALUE or ITEM=VALUE@CROSS at the first '=' and the last '@', so "a=b=c@2" gives item
// "a", value "b=c" and cross 2. Without an '@' the cross is 0. A text with no '=' or with nothing
// before it is refused. On false the output arguments may already have been changed.
bool ReadAnswerOption(const std::string& text, std::string& item, std::string& value, int& cross) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  item = std::string(TrimmedText(text.substr(0, equals)));
  value = text.substr(equals + 1);
  cross = 0;
  const std::size_t at = value.rfind('@');
  if (at != std::string::npos) {
    const std::string number = value.substr(at + 1);
    // At most six digits and nothing else, so the number is 999999 at the largest: stoi below can
    // neither throw nor meet a sign. It also means that an '@' in the value must be followed by a
    // number: "a=b@" and "a=b@c" are refused.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos || number.size() > 6)
      return false;
    cross = std::stoi(number);
    value.resize(at);
  }
  value = std::string(TrimmedText(value));
  return true;
}

ExitCode RunMakeClass(const ClassRequest& request, std::ostream& out, std::ostream& err) {
  const std::optional<std::string> templateBytes = ReadWhole(request.templateFile, "template", err);
  const std::optional<std::string> listBytes = ReadWhole(request.classList, "class list", err);
  // Tested only after both reads, so that when both files are unreadable one run reports both.
  if (!templateBytes || !listBytes) return kDataFileUnreadable;
  const TemplateRead read = ReadProblemTemplate(*templateBytes);
  if (!read.problemTemplate) {
    return Fail(err, kDataFileUnreadable,
                "template " + Quoted(request.templateFile) + " cannot serve: " + MessageText(read.reason));
  }
  // Cautions do not stop the run; they go to err, which keeps them out of the list of files on
  // standard output.
  for (const std::string& caution : TemplateCautions(*read.problemTemplate))
    err << "tolvane-cli: warning: template " << Quoted(request.templateFile) << ": " << caution << '\n';
  const std::vector<std::string> students = ReadClassList(*listBytes);
  if (students.empty()) {
    return Fail(err, kDataFileUnreadable, "class list " + Quoted(request.classList) + " names no student");
  }
  const std::vector<std::string> names = ProblemFileNames(students);
  // Checked before the folder is made or a file written, so a refused request leaves nothing
  // behind.
  if (const std::string clash = MakeClassClash(request, names); !clash.empty()) {
    return Fail(err, kBadOption, clash);
  }
  std::error_code error;
  std::filesystem::create_directories(request.folder, error);
  // A seed given as 0 is still used as given, since the test is whether there is one, not its
  // value. One taken from the clock is printed in the last line, so it is known afterwards.
  const unsigned seed = request.seed ? *request.seed : static_cast<unsigned>(std::time(nullptr));
  const std::vector<Problem> problems = DrawClass(*read.problemTemplate, students, seed);
  // The key first: no problem file goes out that the teacher cannot grade.
  std::vector<KeyEntry> key;
  // Students, file names and problems belong together by index alone. Sorting or filtering one of
  // the lists would pair students with the wrong problem in both the key and the files.
  for (std::size_t i = 0; i < problems.size(); ++i) key.push_back({names[i], problems[i]});
  if (const WriteOutcome written = WriteFileReplacing(request.keyFile, {KeyText(key)}); !written) {
    return Fail(err, kReportUnwritable,
                "cannot write key file " + Quoted(request.keyFile) + ": " + written.reason);
  }
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const ProblemFile file{problems[i], problems[i].modelText};
    const std::string path = InFolder(request.folder, names[i]);
    if (const WriteOutcome written = WriteFileReplacing(path, {ProblemFileText(file)}); !written) {
      return Fail(err, kReportUnwritable,
                  "cannot write problem file " + Quoted(path) + ": " + written.reason);
    }
    // Printed only once the file is written, so after a failure the lines show which students'
    // files were done.
    out << ShownText(students[i]) << ": " << ShownText(path) << '\n';
  }
  out << "Key: " << ShownText(request.keyFile) << " (" << key.size() << " students, seed " << seed << ")\n";
  return kSuccess;
}

ExitCode RunGrade(const GradeRequest& request, std::ostream& out, std::ostream& err) {
  const std::optional<std::string> keyBytes = ReadWhole(request.keyFile, "key file", err);
  if (!keyBytes) return kDataFileUnreadable;
  const KeyRead key = ReadKey(*keyBytes);
  if (!key.reason.empty()) {
    return Fail(err, kDataFileUnreadable,
                "key file " + Quoted(request.keyFile) + " cannot be read: " + MessageText(key.reason));
  }
  std::error_code error;
  const std::vector<std::string> files = AnswerFilesIn(request.answersFolder, error);
  if (error) {
    return Fail(
        err, kDataFileUnreadable,
        "cannot read answer folder " + Quoted(request.answersFolder) + ": " + MessageText(error.message()));
  }
  // Holds the key and each answer file that could be read, for the check that the CSV replaces
  // none of them.
  std::vector<KeptFile> kept = {{request.keyFile, "the key file"}};
  std::map<std::string, AnswerFile> byId;
  for (const std::string& file : files) {
    std::string reason;
    const std::optional<std::string> bytes = ReadWhole(file, "answer file", err);
    std::optional<AnswerFile> answers = bytes ? ReadAnswerFile(*bytes, reason) : std::nullopt;
    // An answer file that cannot be used is skipped and the grading goes on. One that could not be
    // opened was already reported by ReadWhole, so only a file that was read but not understood
    // gets a message here; the code Fail returns is ignored.
    if (!answers) {
      if (bytes) Fail(err, kSuccess, "skipping " + Quoted(file) + ": " + MessageText(reason));
      continue;
    }
    // A second file with the same id replaces the first, so the one later in the sorted order
    // counts.
    byId[answers->id] = std::move(*answers);
    kept.push_back({file, "an answer file"});
  }
  if (const std::string clash = ReplacedBy(request.csvFile, kept); !clash.empty()) {
    return Fail(err, kBadOption, "--grade-csv: " + clash);
  }
  std::vector<GradeRow> rows;
  // Rows follow the key's order, not that of the answer files. A student without an answer file
  // still goes to GradeStudent, with a null pointer, and an answer file whose id is not in the key
  // adds no rows.
  for (const KeyEntry& entry : key.entries) {
    const auto found = byId.find(entry.problem.id);
    const std::vector<GradeRow> student = GradeStudent(entry, found != byId.end() ? &found->second : nullptr);
    rows.insert(rows.end(), student.begin(), student.end());
  }
  if (const WriteOutcome written = WriteCsvFile(request.csvFile, GradeCsvHeader(), GradeCsvRecords(rows));
      !written) {
    return Fail(err, kReportUnwritable,
                "cannot write CSV file " + Quoted(request.csvFile) + ": " + written.reason);
  }
  // The second number counts distinct ids, so two files with one id count once, and files that
  // match no student are included.
  out << "Graded " << key.entries.size() << " students (" << byId.size() << " answer files)\n";
  WriteLines(ClassSummary(rows), out);
  return kSuccess;
}

// Takes the session and the reader as they stand and does not itself load the problem file. Files
// are written before anything is printed, so output on `out` means that the files asked for
// succeeded.
ExitCode RunProblem(const CommandOptions& options, const StatisticsRequest& request, std::ostream& out,
                    std::ostream& err) {
  if (const std::string refused = RefusedOption(options); !refused.empty()) {
    return Fail(err, kBadOption,
                refused + " is not available for a problem file: it would show what the problem hides");
  }
  ProblemSession& session = ProblemSession::Instance();
  DataFileReader& reader = DataFileReader::Instance();
  Simulation& simulation = Simulation::Instance();
  const unsigned seed = options.seed ? *options.seed : static_cast<unsigned>(std::time(nullptr));
  simulation.Initialize(seed);
  // Read before breeding and before the first write, so a mistyped --answer leaves no files
  // behind. ReadAnswers has already given the message, so only the code is returned.
  const std::optional<std::vector<Answer>> answers = ReadAnswers(options, err);
  if (!answers) return kBadOption;
  const bool bred = options.offspringCount.has_value();
  // Breeding adds the notebook entry that ViewOf and the JSON counts read, so this must come
  // before them and a failure must end the run.
  if (bred && !session.Breed(simulation, *options.offspringCount, seed)) {
    return Fail(err, kParentsMismatch, "the parents in " + Quoted(options.dataFile) + " cannot be bred");
  }
  if (!options.crossText.empty()) {
    if (const ExitCode code = WriteNextGeneration(options, simulation, reader, err); code != kSuccess)
      return code;
  }
  std::optional<StatisticsReport> statistics;
  if (bred && request.Wanted()) {
    std::string problem;
    statistics = BuildProblemStatisticsReport(simulation, request, problem);
    if (!statistics) return FailBadOption(err, problem);
  }
  if (const ExitCode code = WriteProblemFiles(options, request, statistics, simulation, err);
      code != kSuccess)
    return code;
  ProblemView view = ViewOf(simulation, bred, options.genotypes);
  // Moved only now because WriteProblemFiles reads the same report. From here on it is to be read
  // through `view`.
  if (statistics) view.statistics = std::move(statistics);
  if (options.answerFile) {
    const WriteOutcome written = WriteFileReplacing(
        *options.answerFile, {AnswerFileText(session.Answers(*answers))}, options.dataFile);
    if (!written) {
      return Fail(err, kReportUnwritable,
                  "cannot write answer file " + Quoted(*options.answerFile) + ": " + written.reason);
    }
    // Checks the same answers that went into the file, and only after that file was written.
    view.check = session.Check(*answers);
  }
  // The item list takes the place of the whole view, as text even when JSON was asked for too.
  if (options.items) {
    WriteLines(session.ItemNames(), out);
  } else if (options.json) {
    WriteProblemJson(options.dataFile, reader, simulation, bred, view, out);
  } else {
    WriteProblemText(options.dataFile, reader, view, out);
  }
  // Buffered output may fail only when it is flushed, on a full disk for instance, so the stream
  // is tested after the flush; without it such a run could still return success.
  out.flush();
  if (!out) {
    return FailStandardOutput(err);
  }
  return kSuccess;
}

}  // namespace tolvane::cli
