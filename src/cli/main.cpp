// tolvane-cli [options] DATAFILE: loads an organism data file, lists it as the dialog does, and breeds
// and reports on request. The only source file that sees the option parser.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <new>
#include <string>
#include <system_error>

#include "base/display_text.h"
#include "cli/check_command.h"
#include "cli/command_options.h"
#include "cli/cross_command.h"
#include "cli/exit_codes.h"
#include "cli/experiment_command.h"
#include "cli/standard_streams.h"
#include "experiment/front_end_texts.h"
#include "platform/platform.h"

namespace {

using namespace tolvane::cli;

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

// Accepts a decimal whole number from `min` to `max`, and names the range when it refuses one.
CLI::Validator WholeNumberIn(std::int64_t min, std::int64_t max) {
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        std::int64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc() || stop != end || value < min || value > max) {
          return text + " is not a whole number from " + range;
        }
        return {};
      },
      "INT " + range);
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

// CLI11's message for the one line on standard error: the values it quotes are the user's, so every
// control character in it is escaped.
std::string OneLine(std::string message) {
  while (!message.empty() && (message.back() == ' ' || message.back() == '\n' || message.back() == '\r')) {
    message.pop_back();
  }
  return tolvane::MessageText(message);
}

// --phenotypes, --hypothesis, --alpha, --joint and --csv; their values are checked once parsed.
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

  app.add_option("DATAFILE", options.dataFile, "the organism data file")->required();
  CLI::Option* offspring = app.add_option("-n,--offspring", values.offspring,
                                          "breed N offspring (" + std::to_string(kMinOffspring) + " to " +
                                              std::to_string(kMaxOffspring) +
                                              ") after loading; without it the tool only loads and lists")
                               ->option_text("N")
                               ->check(WholeNumberIn(kMinOffspring, kMaxOffspring));
  CLI::Option* seed =
      app.add_option("-s,--seed", values.seed,
                     "seed the generator with srand(S) (0 to " + std::to_string(tolvane::kLargestSeed) +
                         ") in place of the time: the same seed gives the same offspring")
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

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);  // --help, --version
    std::cerr << "tolvane-cli: " << OneLine(error.what()) << " (see tolvane-cli --help)\n";
    return kBadOption;
  }

  if (offspring->count() > 0) options.offspringCount = values.offspring;
  if (seed->count() > 0) options.seed = static_cast<unsigned>(values.seed);
  if (report->count() > 0) options.reportFile = values.report;
  if (cross->count() > 0) {
    const std::string problem = ReadCrossRequest(values.cross, values.crossFile, values.offspring, options);
    if (!problem.empty()) {
      std::cerr << "tolvane-cli: " << tolvane::MessageText(problem) << " (see tolvane-cli --help)\n";
      return kBadOption;
    }
  }
  if (const std::string clash = CsvFileClash(options); !clash.empty()) {
    std::cerr << "tolvane-cli: " << tolvane::MessageText(clash) << " (see tolvane-cli --help)\n";
    return kBadOption;
  }
  const bool checkAlone =
      options.check && offspring->count() == 0 && seed->count() == 0 && report->count() == 0;
  try {
    if (checkAlone) return RunCheckOnly(options.dataFile, options.json, std::cout, std::cerr);
    return RunCommand(options, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    // The memory a run would need is checked before it breeds; this is what is left over.
    std::cerr << "tolvane-cli: out of memory\n";
    return kOutOfMemory;
  }
}
