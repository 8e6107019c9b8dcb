// tolvane-cli [options] DATAFILE: loads an organism data file, lists it as the dialog does, and breeds
// and reports on request. The only source file that sees the option parser.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "base/outcome.h"
#include "cli/check_command.h"
#include "cli/command_options.h"
#include "cli/cross_command.h"
#include "cli/exit_codes.h"
#include "cli/experiment_command.h"
#include "cli/failure.h"
#include "cli/problem_command.h"
#include "cli/standard_streams.h"
#include "experiment/front_end_texts.h"
#include "platform/platform.h"

namespace {

using namespace tolvane::cli;
using tolvane::Failure;
using tolvane::Outcome;
using tolvane::Status;

constexpr const char* kDescription =
    "Loads an organism data file and lists its organism, its genes and both parents' genotypes; "
    "breeds offspring and reports the results on request.";

constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  success\n"
    "  1  the data file cannot be opened\n"
    "  2  a bad option or value\n"
    "  3  the parents cannot be bred: parent 2 lacks a chromosome or a gene position that parent 1 has\n"
    "  4  the report or the cross file cannot be written (any earlier file of that name is kept)\n"
    "  5  standard output cannot be written\n"
    "  6  --check alone: the data file check found an error\n"
    "  7  the memory ran out\n";

// A decimal whole number from `min` to `max` (the offspring count, the seed); the reason names the range.
Outcome<std::int64_t> WholeNumber(const std::string& text, std::int64_t min, std::int64_t max) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < min || value > max) {
    return Failure{text + " is not a whole number from " + std::to_string(min) + " to " +
                   std::to_string(max)};
  }
  return value;
}

// CLI11's check of a whole number option: WholeNumber's reason when it refuses the text.
CLI::Validator WholeNumberIn(std::int64_t min, std::int64_t max) {
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        const Outcome<std::int64_t> number = WholeNumber(text, min, max);
        return number ? std::string() : number.reason();
      },
      "INT " + std::to_string(min) + " to " + std::to_string(max));
}

// Accepts a seed as the engine reads one (ParseSeed), and names the range when it refuses one.
CLI::Validator Seed() {
  const std::string range = "0 to " + std::to_string(tolvane::kLargestSeed);
  return CLI::Validator(
      [range](std::string& text) -> std::string {
        return tolvane::ParseSeed(text) ? std::string() : text + " is not a whole number from " + range;
      },
      "INT " + range);
}

// Refuses an empty text, such as a report file name given as "" (CLI11 runs a check on an empty value
// too).
CLI::Validator NotEmpty(const std::string& what) {
  return CLI::Validator(
      [what](std::string& text) -> std::string { return text.empty() ? "the " + what + " is empty" : ""; },
      "");
}

// CLI11's message without the white space it ends with, for the one line on standard error (whose
// writer escapes the control characters of the values it quotes, the user's).
std::string Trimmed(std::string message) {
  while (!message.empty() && (message.back() == ' ' || message.back() == '\n' || message.back() == '\r')) {
    message.pop_back();
  }
  return message;
}

// --phenotypes, --hypothesis, --alpha, --joint, --csv and --chart; their values are checked once parsed.
void AddStatisticsOptions(CLI::App& app, CLI::Option* offspring, CommandOptions& options) {
  app.add_flag("--phenotypes", options.phenotypes,
               "include the phenotype classes of every gene position and the joint classes across positions, "
               "observed and expected, each with a chi-square test")
      ->needs(offspring);
  app.add_option(
         "--hypothesis", options.hypotheses,
         "test a ratio: POSITION=3:1 (phenotypes) or POSITION=1:2:1 (genotype classes) for the gene at "
         "a 1-based position, or 9:3:3:1 for the joint classes; repeatable")
      ->option_text("[POSITION=]RATIO")
      ->needs(offspring);
  app.add_option("--alpha", options.alpha,
                 "the significance level of the verdicts, above 0 and below 1 (0.05)")
      ->option_text("A")
      ->needs(offspring);
  app.add_option("--joint", options.joint,
                 "the 1-based gene positions of the joint table, such as 1,3 (default: every position when "
                 "there are at most 6)")
      ->option_text("LIST")
      ->needs(offspring);
  app.add_option("--csv", options.csvFile,
                 "write the classes per gene position and the joint classes, observed and expected, to FILE")
      ->option_text("FILE")
      ->check(NotEmpty("CSV file name"))
      ->needs(offspring);
  app.add_option(
         "--chart", options.chartFile,
         "write the bar chart of the joint classes (the phenotypes of every gene position where there is "
         "no joint table), observed and expected, to FILE as SVG")
      ->option_text("FILE")
      ->check(NotEmpty("chart file name"))
      ->needs(offspring);
}

// The classroom options: making a class, grading it, and a student's answers to a problem file.
struct ProblemValues {
  ClassRequest makeClass;
  GradeRequest grade;
  CLI::Option* makeClassOption = nullptr;
  CLI::Option* gradeOption = nullptr;
};

void AddProblemOptions(CLI::App& app, CommandOptions& options, ProblemValues& values) {
  values.makeClassOption =
      app.add_option("--make-class", values.makeClass.templateFile,
                     "make a class from a problem template: one problem file per student of --class-list in "
                     "--out, and the teacher's key in --key (with -s, the same class again)")
          ->option_text("TEMPLATE");
  auto* classList = app.add_option("--class-list", values.makeClass.classList,
                                   "the class list of --make-class: one student name a line")
                        ->option_text("FILE");
  auto* folder =
      app.add_option("--out", values.makeClass.folder, "the folder --make-class writes the problem files to")
          ->option_text("FOLDER");
  values.gradeOption =
      app.add_option("--grade", values.grade.keyFile,
                     "grade a class: the key of --make-class, the answer files in --answers, one CSV row per "
                     "student and item in --grade-csv, and a summary per item on standard output")
          ->option_text("KEY");
  auto* answers =
      app.add_option("--answers", values.grade.answersFolder, "the folder of answer files --grade reads")
          ->option_text("FOLDER");
  auto* gradeCsv = app.add_option("--grade-csv", values.grade.csvFile, "the CSV file --grade writes")
                       ->option_text("FILE")
                       ->check(NotEmpty("CSV file name"));
  auto* key = app.add_option("--key", values.makeClass.keyFile, "the key file --make-class writes")
                  ->option_text("FILE")
                  ->check(NotEmpty("key file name"));
  values.makeClassOption->needs(classList)->needs(folder)->needs(key);
  values.gradeOption->needs(answers)->needs(gradeCsv);
  app.add_option("--answer", options.answers,
                 "a problem file: the answer to one hidden item, ITEM=VALUE or ITEM=VALUE@CROSS naming the "
                 "notebook cross that shows it (see --items); repeatable")
      ->option_text("ITEM=VALUE");
  app.add_option(
         "--answer-file", options.answerFile,
         "a problem file: write the answer file, the answers and the notebook (a practice problem also "
         "says which answers are right)")
      ->option_text("FILE")
      ->check(NotEmpty("answer file name"));
  app.add_flag("--items", options.items, "a problem file: list the hidden items to answer, one a line");
}

struct ParsedValues {
  int offspring = 0;
  std::int64_t seed = 0;
  std::string report;
  std::string cross;
  std::string crossFile;
};

}  // namespace

// An exception other than std::bad_alloc is a fault of the program itself: std::terminate shows it.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
  PrepareStandardStreams();
  std::ios::sync_with_stdio(false);
  // Ctrl-C or a termination while the report is written leaves no temporary file behind.
  tolvane::platform::InstallInterruptCleanup();

  CommandOptions options;
  ParsedValues values;
  CLI::App app{kDescription, "tolvane-cli"};
  app.footer(std::string(kExitCodes) + kCrossExamples);
  // The same options on every system: on Windows CLI11 would also read "/n" as an option, and so take a
  // file name such as /data/pea.txt for one.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", "tolvane-cli " TOLVANE_VERSION);

  CLI::Option* dataFile =
      app.add_option("DATAFILE", options.dataFile, "the organism data file or problem file");
  CLI::Option* offspring =
      app.add_option(
             "-n,--offspring", values.offspring,
             "breed N offspring (" + std::to_string(kMinOffspring) + " to " + std::to_string(kMaxOffspring) +
                 ") after loading; without it the tool only loads and lists. Where a genotype is lethal, "
                 "N zygotes are bred and only the survivors counted")
          ->option_text("N")
          ->check(WholeNumberIn(kMinOffspring, kMaxOffspring));
  CLI::Option* seed =
      app.add_option("-s,--seed", values.seed,
                     "seed the engine's generator with S (0 to " + std::to_string(tolvane::kLargestSeed) +
                         ") in place of the time: the same seed gives the same offspring on every system")
          ->option_text("S")
          ->check(Seed());
  CLI::Option* report =
      app.add_option("-o,--report", values.report,
                     "write the results report to FILE, byte for byte what Save Results writes")
          ->option_text("FILE")
          ->check(NotEmpty("report file name"));
  app.add_flag("--json", options.json, "print one JSON object on standard output instead of text");
  app.add_flag("--genotypes", options.genotypes,
               "include every offspring's genotype, its chromosomes in phase and its crossover flag")
      ->needs(offspring);
  app.add_flag("--expected", options.expected,
               "include the expected counts and a chi-square goodness-of-fit test for every gene position")
      ->needs(offspring);

  app.add_flag("--check", options.check,
               "check the data file: each finding as FILE:LINE: severity: message, then the counts; alone, "
               "only checks and exits 6 when a finding is an error; with other options, the findings go to "
               "standard error");
  AddStatisticsOptions(app, offspring, options);
  CLI::Option* cross =
      app.add_option("--cross", values.cross,
                     "after breeding, write the data file of the cross of I and J: each an offspring "
                     "number (1 to N, in the order bred), p1 or p2 (this cross's parents); J may be tester")
          ->option_text("I,J")
          ->needs(offspring);
  CLI::Option* crossFile =
      app.add_option("--cross-file", values.crossFile, "the data file that --cross writes")
          ->option_text("FILE");
  cross->needs(crossFile);
  crossFile->needs(cross);
  ProblemValues problemValues;
  AddProblemOptions(app, options, problemValues);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);  // --help, --version
    return FailBadOption(std::cerr, Trimmed(error.what()));
  }

  const bool classCommand =
      problemValues.makeClassOption->count() > 0 || problemValues.gradeOption->count() > 0;
  if (dataFile->count() == 0 && !classCommand) {
    return FailBadOption(std::cerr, "DATAFILE is required");
  }
  if (seed->count() > 0) problemValues.makeClass.seed = static_cast<unsigned>(values.seed);
  if (problemValues.makeClassOption->count() > 0)
    return RunMakeClass(problemValues.makeClass, std::cout, std::cerr);
  if (problemValues.gradeOption->count() > 0) return RunGrade(problemValues.grade, std::cout, std::cerr);
  if (offspring->count() > 0) options.offspringCount = values.offspring;
  if (seed->count() > 0) options.seed = static_cast<unsigned>(values.seed);
  if (report->count() > 0) options.reportFile = values.report;
  if (cross->count() > 0) {
    // A problem file's --cross may name a known organism; the data file's refusal waits for the load.
    options.crossText = values.cross;
    options.crossFile = values.crossFile;
    Outcome<CrossRequest> request =
        ReadCrossRequest(values.cross, values.crossFile, values.offspring, options.reportFile);
    if (request) {
      options.cross = std::move(request).value();
    } else {
      options.crossProblem = request.reason();
    }
  }
  if (const Status apart = CsvFileApart(options); !apart) return FailBadOption(std::cerr, apart.reason());
  const bool checkAlone =
      options.check && offspring->count() == 0 && seed->count() == 0 && report->count() == 0;
  try {
    if (checkAlone) return RunCheckOnly(options.dataFile, options.json, std::cout, std::cerr);
    return RunCommand(options, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // The memory a run would need is checked before it breeds; this is what is left over.
    return Fail(std::cerr, kOutOfMemory, "out of memory");
  }
}
