// Runs the real tolvane-cli executable and checks what it prints, writes and exits with.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli_runs.h"
#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "process_runner.h"
#include "support/results_test_support.h"
#include "support/temp_file.h"

namespace tolvane::cli {
namespace {

using testing::Cli;
using testing::CliJson;
using testing::Fixture;
using testing::kGardenPea;
using testing::ProcessLimits;
using testing::ProcessResult;
using tolvane::testing::TempFolder;
using Json = nlohmann::ordered_json;

// The largest double written out in its 309 digits.
const std::string kLargest = [] {
  // The 400 characters leave room for the 309 digits, since the fixed format writes the number
  // without an exponent.
  std::array<char, 400> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(),
                                     std::numeric_limits<double>::max(), std::chars_format::fixed);
  // std::to_chars adds no terminating null, so the text's length comes from the end pointer it
  // returns, not from the array.
  return std::string(digits.data(), written.ptr);
}();

// Splits at '\n' and drops it, so a final newline adds no empty last line: "a\nb\n" gives two
// lines. A '\r' before the '\n' stays in the line, which matters for the CSV rows, as they end in
// "\r\n".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Json is the ordered variant of the library's type, so the keys come back in the order the
// program wrote them. A comparison with this list therefore checks the order as well as the
// presence of the keys.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

// A std::u8string does not convert to std::string by itself, so its bytes are copied over one by
// one. The result can be passed as an argument and compared with what the JSON holds.
std::string Utf8(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

// Names are taken and shown as UTF-8 on every system (on Windows through the manifest's code page):
// the data file opens, the report is written under its own name and the JSON names the file as given.
TEST(TolvaneCliTest, FileNamesBeyondAsciiOpenAndAreWrittenUnderTheirNames) {
  const TempFolder folder;
  const std::filesystem::path data = folder.path() / std::filesystem::path(u8"горох.txt");
  const std::filesystem::path report = folder.path() / std::filesystem::path(u8"отчёт.txt");
  std::filesystem::copy_file(kGardenPea, data);
  const ProcessResult run = Cli({Utf8(data), "-n", "10", "-s", "1", "-o", Utf8(report)});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The comparison run has neither the renamed file nor -o. Equal output thus also shows that the
  // text names neither file and that writing a report adds nothing to standard output.
  EXPECT_EQ(run.out, Cli({kGardenPea, "-n", "10", "-s", "1"}).out);
  EXPECT_TRUE(std::filesystem::exists(report));
  EXPECT_EQ(CliJson({Utf8(data), "-n", "1"})["dataFile"], Utf8(data));
}

TEST(TolvaneCliTest, TheExampleListsItsOrganismUnderTheDialogsHeadings) {
  const ProcessResult run = Cli({kGardenPea});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  // The whole output is compared, so an added, missing or changed character fails the test.
  // BreedingAddsTheResultsListingUnderItsHeading uses the same fixture as the prefix of a longer
  // output.
  EXPECT_EQ(run.out, TempFolder::Read(Fixture("cli_garden_pea_listing.txt")));
}

TEST(TolvaneCliTest, BreedingAddsTheResultsListingUnderItsHeading) {
  const ProcessResult run = Cli({kGardenPea, "-n", "100", "-s", "7"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string listing = TempFolder::Read(Fixture("cli_garden_pea_listing.txt"));
  // This has to stop the test on failure: the substr call below starts at listing.size() and
  // throws if the output is shorter than that.
  ASSERT_EQ(run.out.substr(0, listing.size()), listing);

  const std::vector<std::string> lines = Lines(run.out.substr(listing.size()));
  // The same seed and count breed the same offspring in this second process, so its JSON can serve
  // as the reference for the text of the first.
  const Json json = CliJson({kGardenPea, "-n", "100", "-s", "7"});
  // A blank line and the heading, then four lines for each of the three genes and three closing
  // lines: 17 in all. The check also makes the begin() + 2 below valid.
  ASSERT_EQ(lines.size(), 2 + 4 * 3 + 3u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Experimental Results");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
            json["resultsListing"].get<std::vector<std::string>>());
}

TEST(TolvaneCliTest, ASeededRunRepeatsExactlyWhateverTheTime) {
  const std::vector<std::string> args = {kGardenPea, "-s", "12345", "-n", "1000", "--genotypes", "--json"};
  const ProcessResult first = Cli(args);
  // An unseeded run takes its seed from the clock in whole seconds. Waiting more than one second
  // makes sure that a run which ignored -s would get a different seed the second time, instead of
  // passing because both runs fell in the same second.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // into the next second of the clock
  const ProcessResult second = Cli(args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, second.out);

  // Without this counter-check the test would also pass if the seed had no effect at all. The
  // offspring are compared rather than the whole output, because the reported seed alone would
  // make the outputs differ.
  const ProcessResult otherSeed = Cli({kGardenPea, "-s", "54321", "-n", "1000", "--genotypes", "--json"});
  EXPECT_NE(Json::parse(first.out)["offspring"], Json::parse(otherSeed.out)["offspring"]);
}

TEST(TolvaneCliTest, WithoutASeedTheTimeIsReportedAndRepeatsTheRun) {
  // The clock is read on both sides of the run, so the seed the program picks must lie between the
  // two values. Both bounds are inclusive because the whole run can fit within a single second.
  const std::time_t before = std::time(nullptr);
  const Json timed = CliJson({kGardenPea, "-n", "500", "--genotypes"});
  const std::time_t after = std::time(nullptr);
  const auto seed = timed["seed"].get<long long>();
  EXPECT_GE(seed, static_cast<long long>(before));
  EXPECT_LE(seed, static_cast<long long>(after));

  // Feeds the reported seed back through -s. If the program reported a value other than the one it
  // really used, the offspring and the results would differ here.
  const Json repeated = CliJson({kGardenPea, "-n", "500", "--genotypes", "-s", std::to_string(seed)});
  EXPECT_EQ(timed["offspring"], repeated["offspring"]);
  EXPECT_EQ(timed["results"], repeated["results"]);
}

// One experiment to be run both in this process and by the executable. The name becomes part of
// the test's name, so it must be unique within the suite and made of letters and digits.
struct ReportCase {
  const char* name;
  int offspringCount;  // 0: no -n, the report of no offspring
  unsigned seed;
};

class ReportBytesTest : public ::testing::TestWithParam<ReportCase> {};

// Does the same experiment twice, once by calling the engine in this process and once through the
// executable, and compares the two report files byte for byte. Both sides must get the same data
// file, seed and count, or the comparison means nothing.
TEST_P(ReportBytesTest, TheReportIsTheEnginesForTheSameOffspring) {
  const ReportCase& c = GetParam();
  const TempFolder folder;
  const std::string engineReport = (folder.path() / "engine.txt").string();
  const std::string cliReport = (folder.path() / "cli.txt").string();

  // The order is load, seed, breed, write: the seed has to be set before the experiment draws from
  // it, and the report describes the state that the earlier steps left behind. Each case loads and
  // seeds again, because Instance() hands out objects that other code in this process can have
  // used.
  ASSERT_TRUE(DataFileReader::Instance().ReadOrganismInfo(kGardenPea));
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(c.seed);
  // A count of 0 means that no experiment is run. The command line is built the same way below by
  // leaving out -n, since the program refuses "-n 0" with exit code 2.
  if (c.offspringCount > 0) {
    ASSERT_TRUE(simulation.RunExperiment(c.offspringCount));
  }
  ASSERT_TRUE(simulation.WriteResults(engineReport));

  std::vector<std::string> args = {kGardenPea, "-s", std::to_string(c.seed), "-o", cliReport};
  if (c.offspringCount > 0) {
    args.push_back("-n");
    args.push_back(std::to_string(c.offspringCount));
  }
  const ProcessResult run = Cli(args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string bytes = TempFolder::Read(cliReport);
  EXPECT_EQ(bytes, TempFolder::Read(engineReport));
  // Two reports that are both empty or both cut short would also be equal, so the length is
  // checked too: four lines for each of three genes and six others, 18 in all.
  EXPECT_EQ(Lines(bytes).size(), 4 * 3 + 6u);
}

// The seeds include both ends of the 32-bit range, 0 and 4294967295, and the counts include a
// single offspring as well as none.
INSTANTIATE_TEST_SUITE_P(Runs, ReportBytesTest,
                         ::testing::Values(ReportCase{"Hundred", 100, 7}, ReportCase{"One", 1, 0},
                                           ReportCase{"Thousand", 1000, 4294967295u},
                                           ReportCase{"NoOffspring", 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The arguments are appended to the garden pea file, and the keys are the complete list expected
// at the top level of the JSON, in order.
struct JsonCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> keys;
};

// The order here is part of the check, because Keys() keeps the order of the output. A key added
// to the program's JSON must be added at the same place in these lists.
const std::vector<std::string> kLoadKeys = {"dataFile",        "scientificName", "commonName",
                                            "chromosomeCount", "geneListing",    "parent1Listing",
                                            "parent2Listing"};
const std::vector<std::string> kBredKeys = {"seed", "offspringCount", "resultsListing", "results",
                                            "crossoverTotal"};
const std::vector<std::string> kExpectedKeys = {"expected", "expectedCrossoverTotal"};

// Appends the lists in the order given, without sorting or removing duplicates. The order in which
// the groups are passed is therefore the order the JSON must have, whatever the order of the
// options: the case Everything passes --genotypes before --expected, yet expects the --expected
// keys first.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class JsonKeysTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonKeysTest, ParsesWithEveryKeyOfWhatWasAskedFor) {
  std::vector<std::string> args = {kGardenPea};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const Json json = CliJson(args);
  // Comparing the full list catches keys that were not asked for as well as missing ones, so an
  // option cannot leak its data into a run without it.
  EXPECT_EQ(Keys(json), GetParam().keys);

  EXPECT_EQ(json["dataFile"], kGardenPea);
  EXPECT_EQ(json["scientificName"], "Pisum sativum");
  EXPECT_EQ(json["commonName"], "Garden pea");
  EXPECT_EQ(json["chromosomeCount"], 2);
  EXPECT_EQ(json["geneListing"].size(), 14u);
  EXPECT_EQ(json["parent2Listing"][2], "pp - Homozygous Recessive - Flower color = White");
  // The seed is reported only for a run that bred offspring, so its presence decides whether the
  // checks on results apply. LoadOnly skips them.
  if (json.contains("seed")) {
    EXPECT_EQ(json["offspringCount"], 200);
    EXPECT_EQ(json["resultsListing"].size(), 4 * 3 + 3u);
    ASSERT_EQ(json["results"].size(), 3u);
    EXPECT_EQ(json["results"][2]["trait"], "Flower color");
    EXPECT_EQ(json["results"][2]["dominantSymbol"], "P");
    EXPECT_EQ(json["results"][2]["homozygousDominant"], 0);  // Pp x pp never gives PP
  }
  // Counts the offspring flagged with a crossover, each true adding 1, and compares the sum with
  // the reported total. The flags and the total are separate parts of the JSON that could drift
  // apart.
  if (json.contains("offspring")) {
    ASSERT_EQ(json["offspring"].size(), 200u);
    int crossovers = 0;
    for (const auto& child : json["offspring"]) crossovers += child["crossover"].get<bool>();
    EXPECT_EQ(crossovers, json["crossoverTotal"]);
  }
}

// Each case that breeds uses "-n 200", because the test body checks for that number. A case with
// another count would fail there even if its keys were right.
INSTANTIATE_TEST_SUITE_P(
    Options, JsonKeysTest,
    ::testing::Values(JsonCase{"LoadOnly", {}, kLoadKeys},
                      JsonCase{"Bred", {"-n", "200", "-s", "1"}, Joined({kLoadKeys, kBredKeys})},
                      JsonCase{"Expected",
                               {"-n", "200", "-s", "1", "--expected"},
                               Joined({kLoadKeys, kBredKeys, kExpectedKeys})},
                      JsonCase{"Genotypes",
                               {"-n", "200", "-s", "1", "--genotypes"},
                               Joined({kLoadKeys, kBredKeys, {"offspring"}})},
                      JsonCase{"Everything",
                               {"-n", "200", "-s", "1", "--genotypes", "--expected"},
                               Joined({kLoadKeys, kBredKeys, kExpectedKeys, {"offspring"}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TolvaneCliTest, PhenotypesAndHypothesesAreAddedKeysWithExactExpectations) {
  // "1=3:1" tests the ratio at gene position 1, while a ratio without a position tests the joint
  // classes. It then needs one part for each class: three traits with two phenotypes each make
  // eight, hence the eight parts of 27:9:9:3:9:3:3:1.
  const Json json = CliJson({kGardenPea, "-n", "200", "-s", "1", "--phenotypes", "--alpha", "0.2",
                             "--hypothesis", "1=3:1", "--hypothesis", "27:9:9:3:9:3:3:1"});
  EXPECT_EQ(Keys(json), Joined({kLoadKeys, kBredKeys, {"phenotypes", "jointPhenotypes", "hypotheses"}}));

  ASSERT_EQ(json["phenotypes"].size(), 3u);
  const Json& seedShape = json["phenotypes"][0];
  EXPECT_EQ(Keys(seedShape), (std::vector<std::string>{"trait", "dominant", "recessive", "chiSquare",
                                                       "degreesOfFreedom", "pValue", "caution"}));
  EXPECT_EQ(seedShape["trait"], "Seed shape");
  EXPECT_EQ(seedShape["dominant"]["name"], "Smooth");
  EXPECT_EQ(seedShape["dominant"]["expected"], 150.0);  // Ss x Ss: three in four smooth
  EXPECT_EQ(seedShape["recessive"]["expected"], 50.0);
  // How the 200 offspring fall into the two classes depends on the random draws, so only their sum
  // is fixed here. The expected counts come from the parents alone and can be checked exactly.
  EXPECT_EQ(seedShape["dominant"]["observed"].get<int>() + seedShape["recessive"]["observed"].get<int>(),
            200);
  EXPECT_EQ(seedShape["degreesOfFreedom"], 1);

  const Json& joint = json["jointPhenotypes"];
  EXPECT_EQ(joint["traits"], (std::vector<std::string>{"Seed shape", "Seed color", "Flower color"}));
  // Two phenotypes for each of three traits give 2 * 2 * 2 = 8 classes. They run from all dominant
  // at index 0 to all recessive at index 7, which the next two checks rely on.
  ASSERT_EQ(joint["classes"].size(), 8u);
  EXPECT_EQ(joint["classes"][0]["phenotype"], (std::vector<std::string>{"Smooth", "Yellow", "Purple"}));
  EXPECT_EQ(joint["classes"][7]["phenotype"], (std::vector<std::string>{"Wrinkled", "Green", "White"}));
  // The expected counts are fractions added up in floating point, so their sum gets a small
  // tolerance. The observed ones are whole numbers and must give exactly 200, counting also the
  // offspring that were put in no class.
  double expected = 0.0;
  int observed = joint["unclassified"].get<int>();
  for (const Json& jointClass : joint["classes"]) {
    expected += jointClass["expected"].get<double>();
    observed += jointClass["observed"].get<int>();
  }
  EXPECT_NEAR(expected, 200.0, 1e-9);
  EXPECT_EQ(observed, 200);
  // One less than the eight classes, as the total is fixed and the last count follows from the
  // others.
  EXPECT_EQ(joint["degreesOfFreedom"], 7);
  EXPECT_EQ(joint["caution"], true);  // the Wrinkled, Green classes expect about 0.6 each

  ASSERT_EQ(json["hypotheses"].size(), 2u);
  const Json& gene = json["hypotheses"][0];
  EXPECT_EQ(Keys(gene),
            (std::vector<std::string>{"ratio", "target", "trait", "chiSquare", "degreesOfFreedom", "pValue",
                                      "alpha", "consistent", "caution", "verdict", "ruledOut", "classes"}));
  // Every class the test counts, observed and expected, so that its chi-square can be recomputed.
  ASSERT_EQ(gene["classes"].size(), 2u);
  EXPECT_EQ(gene["classes"][0]["name"], "Smooth");
  // The hypothesis and the phenotype table count the same offspring, so their observed numbers
  // must agree. Together with the equal expectation of 150 this is why the two chi-squares can be
  // compared for exact equality further down.
  EXPECT_EQ(gene["classes"][0]["observed"], seedShape["dominant"]["observed"]);
  EXPECT_EQ(gene["classes"][0]["expected"], 150.0);
  EXPECT_EQ(gene["ratio"], "3:1");
  EXPECT_EQ(gene["target"], 1);
  EXPECT_EQ(gene["trait"], "Seed shape");
  EXPECT_EQ(gene["alpha"], 0.2);
  EXPECT_EQ(gene["chiSquare"], seedShape["chiSquare"]);  // the model expects 3:1 here too
  // The boundary belongs to "consistent": a p-value equal to alpha does not reject the ratio. With
  // alpha 0.2, a p-value of 0.2 still gives true and 0.19 gives false.
  EXPECT_EQ(gene["consistent"], gene["pValue"].get<double>() >= 0.2);
  // rfind with position 0 can match only at the very start, so this is a test for a prefix. The
  // expected wording is chosen by the flag, which ties the verdict text to the value of
  // "consistent" without fixing the random outcome.
  EXPECT_EQ(gene["verdict"].get<std::string>().rfind(
                gene["consistent"] ? "consistent with 3:1 (p " : "not consistent with 3:1 (p ", 0),
            0u);
  // The target is a number for a single gene and the text "joint" for the combined classes. The
  // latter cover several traits, so the entry has no "trait" key.
  EXPECT_EQ(json["hypotheses"][1]["target"], "joint");
  EXPECT_FALSE(json["hypotheses"][1].contains("trait"));
}

// Parts whose sum overflows once gave every class an expectation of 0, "no test" and "consistent": true.
TEST(TolvaneCliTest, HypothesesAtTheEdgesAreTestedOrSayThereWasNoTest) {
  // The number of parts decides what a gene's ratio is tested on: two parts mean its phenotypes,
  // three its genotypes. "--joint 2" reduces the joint table to one trait with two classes, which
  // is why the last ratio, "1:0", needs just two parts even though it names no position.
  const Json json =
      CliJson({kGardenPea, "-n", "200", "-s", "1", "--hypothesis", "1=" + kLargest + ":" + kLargest,
               "--hypothesis", "3=1:0", "--hypothesis", "1=1:0:0", "--joint", "2", "--hypothesis", "1:0"});
  ASSERT_EQ(json["hypotheses"].size(), 4u);
  const Json& overflow = json["hypotheses"][0];
  // Two equal parts share 200 offspring as 100 and 100. Adding the two largest doubles directly
  // would give infinity, and dividing by that would give 0 for both classes.
  EXPECT_EQ(overflow["classes"][0]["expected"], 100.0);
  EXPECT_EQ(overflow["classes"][1]["expected"], 100.0);
  EXPECT_EQ(overflow["degreesOfFreedom"], 1);
  // Which way the test goes depends on the draws, so only the type is checked. A null here would
  // mean that no test took place.
  EXPECT_TRUE(overflow["consistent"].is_boolean());
  // Flower color Pp x pp: every second offspring is white, which 1:0 rules out.
  const Json& ruledOut = json["hypotheses"][1];
  // An offspring in a class whose part is 0 contradicts the ratio by itself. The verdict is
  // therefore false without regard to a p-value, and "ruledOut" tells how many offspring fell into
  // such classes.
  EXPECT_EQ(ruledOut["consistent"], false);
  EXPECT_GT(ruledOut["ruledOut"].get<int>(), 0);
  EXPECT_NE(ruledOut["verdict"].get<std::string>().find("in a class the ratio rules out"), std::string::npos);
  // Seed shape over its genotype classes, all but SS ruled out: rejected outright too.
  EXPECT_EQ(json["hypotheses"][2]["consistent"], false);
  // The second class expects about 200 / 1.8e308, or 1.1e-306 offspring. With around 50 observed,
  // its term is about 2500 / 1.1e-306, which is beyond the range of a double, so the chi-square
  // prints as "inf" and the ratio is rejected.
  const ProcessResult text =
      Cli({kGardenPea, "-n", "200", "-s", "1", "--hypothesis", "1=" + kLargest + ":1"});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find(" (Seed shape): chi-square inf"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("not consistent with"), std::string::npos);
}

TEST(TolvaneCliTest, NoTestIsNullInTheJsonAndNoTestInTheText) {
  // RR x rr: every offspring is red. 1:0 leaves one class to test and rules out none that holds any.
  const std::vector<std::string> run = {
      Fixture("web_true_breeding.txt"), "-n", "40", "-s", "2", "--hypothesis", "1=1:0"};
  const Json json = CliJson(run);
  const Json& hypothesis = json["hypotheses"][0];
  // Null keeps "not tested" apart from false, which would claim that the ratio was rejected. The
  // streamed dump shows the whole entry when the check fails.
  EXPECT_TRUE(hypothesis["consistent"].is_null()) << hypothesis.dump();
  // The class with part 0 is empty here, so nothing contradicts the ratio outright. This is what
  // separates the case from the one where white offspring turn up against 1:0 and the answer is
  // false.
  EXPECT_EQ(hypothesis["ruledOut"], 0);
  EXPECT_EQ(hypothesis["verdict"],
            "no test against 1:0: fewer than two classes have a non-zero expected count");
  const ProcessResult text = Cli(run);
  EXPECT_NE(text.out.find("1=1:0 (Flower color): no test against 1:0"), std::string::npos) << text.out;
}

// The chart file holds the bars of the table --joint chooses, as --csv and the window count them.
TEST(TolvaneCliTest, TheChartFileDrawsTheJointClassesAsSvg) {
  TempFolder folder;
  const std::string chart = (folder.path() / "chart.svg").string();
  const std::vector<std::string> run = {kGardenPea, "-n", "400", "-s", "3", "--chart", chart};
  const ProcessResult written = Cli(run);
  ASSERT_EQ(written.exitCode, 0) << written.err;
  const std::string svg = TempFolder::Read(chart);
  EXPECT_EQ(svg.rfind("<svg xmlns=", 0), 0u);
  EXPECT_NE(svg.find("<title>Joint phenotypes: Seed shape, Seed color, Flower color</title>"),
            std::string::npos);
  // Eight observed bars and the legend's sample; every class label whole.
  std::size_t bars = 0;
  // The search text has no closing quote, so it matches each class attribute that begins with
  // "observed". Resuming one character after a hit keeps the loop from finding the same place
  // again.
  for (std::size_t at = svg.find("class=\"observed"); at != std::string::npos;
       at = svg.find("class=\"observed", at + 1))
    ++bars;
  EXPECT_EQ(bars, 9u);
  // The surrounding '>' and '<' make each label match only as a complete text between tags. A name
  // that was shortened to fit its bar would not be found.
  for (const char* label : {">Wrinkled<", ">Yellow<", ">Purple<", ">White<", ">Observed<", ">Expected<"})
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  // Repeats the run with the same seed and count, so that the counts in the JSON can be looked up
  // in the chart. Neither run uses --joint, so both cover all three traits.
  const Json json = CliJson({kGardenPea, "-n", "400", "-s", "3", "--phenotypes"});
  for (const Json& jointClass : json["jointPhenotypes"]["classes"]) {
    // Builds the class name the way the chart's titles spell it, with ", " between the phenotypes
    // in the order of the traits.
    const std::string name = jointClass["phenotype"][0].get<std::string>() + ", " +
                             jointClass["phenotype"][1].get<std::string>() + ", " +
                             jointClass["phenotype"][2].get<std::string>();
    EXPECT_NE(svg.find("<title>" + name + ": " + std::to_string(jointClass["observed"].get<int>()) +
                       " observed</title>"),
              std::string::npos)
        << name;
  }
  // --joint chooses the table, as it does for --csv.
  const ProcessResult one = Cli({kGardenPea, "-n", "400", "-s", "3", "--joint", "2", "--chart", chart});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_NE(TempFolder::Read(chart).find("<title>Joint phenotypes: Seed color</title>"), std::string::npos);
}

// The README shows examples/garden_pea_chart.svg as made by the command it names; this keeps the two alike.
TEST(TolvaneCliTest, TheReadmesChartIsWhatTheChartOptionWrites) {
  TempFolder folder;
  const std::string chart = (folder.path() / "chart.svg").string();
  const ProcessResult run = Cli({kGardenPea, "-n", "1000", "-s", "1", "--chart", chart});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The comparison covers each byte, so a change in how charts are drawn, or in how offspring are
  // drawn from a seed, makes the example file outdated. It then has to be made again with the
  // command in the message, whose arguments must stay the same as those above.
  EXPECT_EQ(TempFolder::Read(chart), TempFolder::Read(TOLVANE_EXAMPLES_DIR "/garden_pea_chart.svg"))
      << "run tolvane-cli examples/garden_pea.txt -n 1000 -s 1 --chart examples/garden_pea_chart.svg";
}

TEST(TolvaneCliTest, TheCsvTableHasAHeaderAndOneRowPerClass) {
  TempFolder folder;
  const std::string csv = (folder.path() / "statistics.csv").string();
  const ProcessResult run =
      Cli({kGardenPea, "-n", "100", "-s", "3", "--csv", csv, "--hypothesis", "2=3:1", "--alpha", "0.01"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string table = TempFolder::Read(csv);
  // The check of the last two characters subtracts 2 from an unsigned size. On a shorter text that
  // would wrap round to a huge position and substr would throw.
  ASSERT_GE(table.size(), 2u);
  EXPECT_EQ(table.rfind("position,gene,class kind,class,observed,expected,chi-square,degrees of "
                        "freedom,p-value,verdict\r\n",
                        0),
            0u);
  EXPECT_EQ(table.substr(table.size() - 2), "\r\n");
  const std::vector<std::string> lines = Lines(table);
  // 3 positions of 3 genotype and 2 phenotype classes, 8 joint classes, the crossover line's two classes,
  // the hypothesis's two classes.
  ASSERT_EQ(lines.size(), 1 + 3 * 5 + 8 + 2 + 2u);
  // Index 0 is the header, 1 to 15 are the rows of the three positions, 16 to 23 the joint
  // classes, 24 and 25 the crossover classes, and 26 and 27 the hypothesis. The fixed indexes in
  // the rest of this test depend on that layout.
  EXPECT_EQ(lines[26].rfind("2,Seed color,hypothesis 3:1,Yellow,", 0), 0u) << lines[26];
  // Each group's chi-square follows from its own rows, recomputed here from the columns as written.
  const auto fields = [](const std::string& line) {
    // Splits a row at the commas outside quotes and drops the quotes and the '\r' that Lines()
    // leaves at the end. For example, the row start "1,2,3",x with its quotes gives the cells
    // 1,2,3 and x instead of four cells. A doubled quote would switch twice and vanish.
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (const char c : line) {
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        cells.push_back(cell);
        cell.clear();
      } else if (c != '\r') {
        cell += c;
      }
    }
    // The last cell has no comma after it, so it has to be added once the loop is over.
    cells.push_back(cell);
    return cells;
  };
  double jointChiSquare = 0.0;
  for (std::size_t row = 16; row < 24; ++row) {
    const std::vector<std::string> cells = fields(lines[row]);
    ASSERT_EQ(cells.size(), 10u) << lines[row];
    const double observed = std::stod(cells[4]);
    const double expected = std::stod(cells[5]);
    // The term of one class: the squared difference over the expected count. An observed 12
    // against an expected 10, for instance, adds 4 / 10 = 0.4.
    jointChiSquare += (observed - expected) * (observed - expected) / expected;
  }
  const std::vector<std::string> joint = fields(lines[16]);
  // The tolerance is relative to the sum, since the size of a chi-square varies with the draws and
  // the order of the additions can change its last digits.
  EXPECT_NEAR(std::stod(joint[6]), jointChiSquare, 1e-9 * jointChiSquare);
  EXPECT_EQ(joint[7], "7");
  EXPECT_TRUE(joint[9] == "consistent" || joint[9] == "not consistent" ||
              joint[9].ends_with("(small sample)"))
      << joint[9];
  const std::vector<std::string> hypothesis = fields(lines[26]);
  const Json json = CliJson({kGardenPea, "-n", "100", "-s", "3", "--hypothesis", "2=3:1", "--alpha", "0.01"});
  // Exact equality is intended: the CSV and the JSON must both write the p-value with enough
  // digits to read back as the same double.
  EXPECT_EQ(std::stod(hypothesis[8]), json["hypotheses"][0]["pValue"].get<double>());
  EXPECT_EQ(lines[1].rfind("1,Seed shape,genotype,homozygous dominant (SS),", 0), 0u);
  EXPECT_EQ(
      lines[16].rfind("\"1,2,3\",\"Seed shape, Seed color, Flower color\",joint phenotype,\"Smooth, Yellow, "
                      "Purple\",",
                      0),
      0u);
}

TEST(TolvaneCliTest, TheExpectedCountsAreTheParentsPunnettSquares) {
  const Json json = CliJson({kGardenPea, "-n", "200", "-s", "5", "--expected"});
  // For 200 offspring, Ss x Ss and Yy x Yy divide as 1:2:1 into 50, 100 and 50. Pp x pp gives no
  // PP and equal halves of Pp and pp, so 0, 100 and 100.
  const std::vector<std::vector<double>> counts = {{50, 100, 50}, {50, 100, 50}, {0, 100, 100}};
  ASSERT_EQ(json["expected"].size(), 3u);
  for (std::size_t b = 0; b < counts.size(); ++b) {
    const Json& position = json["expected"][b];
    EXPECT_EQ(position["trait"], json["results"][b]["trait"]);
    EXPECT_DOUBLE_EQ(position["homozygousDominant"].get<double>(), counts[b][0]);
    EXPECT_DOUBLE_EQ(position["heterozygous"].get<double>(), counts[b][1]);
    EXPECT_DOUBLE_EQ(position["homozygousRecessive"].get<double>(), counts[b][2]);
    // One less than the number of classes with an expectation above 0: three such classes at the
    // first two positions give 2, and the two at the flower color give 1.
    EXPECT_EQ(position["degreesOfFreedom"], b < 2 ? 2 : 1);
  }
  // Both parents carry genes of 2.5, 0 and 10 percent: rolls of 251, 1 and 1001 in 10000 cross over.
  const double none = std::pow(1 - 0.0251, 2) * std::pow(1 - 0.0001, 2) * std::pow(1 - 0.1001, 2);
  // The product is the chance that none of the six genes, three from each parent, crosses over;
  // each factor is squared because both parents roll. It comes to about 0.7695, so roughly 200 *
  // 0.2305 = 46.1 offspring are expected to have at least one crossover.
  EXPECT_NEAR(json["expectedCrossoverTotal"].get<double>(), 200 * (1 - none), 1e-9);
}

TEST(TolvaneCliTest, ExpectedLinesFollowEachPositionsClassLines) {
  const ProcessResult run = Cli({kGardenPea, "-n", "100", "-s", "9", "--expected"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  std::size_t start = 0;
  while (start < lines.size() && lines[start] != "Experimental Results") ++start;
  // The heading is followed by five lines for each position, three closing lines and the expected
  // crossover line. If the heading is not found, start equals the number of lines and this stops
  // the test before any of the indexes below is used.
  ASSERT_EQ(lines.size(), start + 1 + 5 * 3 + 3 + 1);
  const std::regex expectation(
      R"(     expected \d+\.\d\d / \d+\.\d\d / \d+\.\d\d - chi-square \d+\.\d{3}, df [012], p-value [01]\.\d{4})");
  // Each block of five lines begins with the gene and ends with its expectation. For b = 1 these
  // are the lines at start + 6 and start + 10.
  for (std::size_t b = 0; b < 3; ++b) {
    EXPECT_EQ(lines[start + 1 + 5 * b].rfind("Gene: ", 0), 0u);
    EXPECT_TRUE(std::regex_match(lines[start + 5 + 5 * b], expectation)) << lines[start + 5 + 5 * b];
  }
  EXPECT_EQ(lines[lines.size() - 2].rfind("A total of ", 0), 0u);
  EXPECT_TRUE(std::regex_match(
      lines.back(), std::regex(R"(Expected: \d+\.\d\d offspring with at least one crossover gene\.)")));
}

TEST(TolvaneCliTest, GenotypesAreListedOnePerOffspringWithTheirCrossovers) {
  const ProcessResult run = Cli({kGardenPea, "-n", "300", "-s", "11", "--genotypes"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // The listing closes the output, so its lines are addressed from the end: 300 offspring and the
  // heading before them. The check keeps these subtractions from wrapping below zero.
  ASSERT_GE(lines.size(), 301u);
  ASSERT_EQ(lines[lines.size() - 301], "Offspring");
  // The number --cross takes, right-aligned; the genotype; then the chromosomes in phase: strand 1 from
  // parent 1, strand 2 from parent 2.
  const std::regex genotype(
      R"( *(\d+)  (SS|Ss|ss) (YY|Yy|yy) (Pp|pp)  \[[Ss] [Yy] / [Ss] [Yy]\] \[[Pp] / p\](  \(crossover\))?)");
  // The regular expression above fixes more than the layout: parent 2 is pp, so the second strand
  // of the flower color can only be p. Its last group is optional, and the loop counts the lines
  // that have it.
  int crossovers = 0;
  for (std::size_t i = lines.size() - 300; i < lines.size(); ++i) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[i], match, genotype)) << lines[i];
    // The numbers are right-aligned in three columns, so a number of n digits starts at column 3 -
    // n: 7 at column 2, 42 at column 1 and 300 at column 0.
    EXPECT_EQ(lines[i].find(match[1].str() + "  "), 3 - match[1].length()) << lines[i];
    // Numbering starts at 1 and has no gaps, so the first listed line must show 1 and the last
    // 300.
    EXPECT_EQ(std::stoul(match[1].str()), i - (lines.size() - 300) + 1) << lines[i];
    crossovers += lines[i].find("(crossover)") != std::string::npos;
  }
  const std::string total =
      "A total of " + std::to_string(crossovers) + " offspring had at least one crossover gene.";
  // Links the marks in the listing to the count in the results, which stands two lines above the
  // "Offspring" heading.
  EXPECT_EQ(lines[lines.size() - 303], total);
}

TEST(TolvaneCliTest, TextsThatAreNotUtf8AreReadAsLatin1) {
  const std::string file = Fixture("cli_mixed_encodings.txt");
  const ProcessResult run = Cli({file});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // The expected texts are spelled as UTF-8 bytes whatever the file holds. The Latin-1 byte FC for
  // the umlaut, for example, has to come out as the pair C3 BC.
  EXPECT_EQ(lines[1], "Common Name: Erbse gr\xC3\xBCn");
  EXPECT_EQ(lines[6], "    Trait Name: Bl\xC3\xBCtenfarbe");

  const Json json = CliJson({file, "-n", "10", "-s", "2"});
  EXPECT_EQ(json["commonName"], "Erbse gr\xC3\xBCn");
  EXPECT_EQ(json["results"][0]["recessiveName"], "Wei\xC3\x9F");
}

// A UTF-8 trait name longer than its field keeps its whole letters, and each value keeps its own
// encoding on a line that also shows a Latin-1 one; the report keeps the data file's bytes.
TEST(TolvaneCliTest, ALongUtf8NameIsCutAtALetterAndEachValueKeepsItsEncoding) {
  const std::string file = Fixture("cli_long_utf8_names.txt");
  // Each Cyrillic letter takes two bytes, so the words kept take 10, 12 and 6 bytes and the two
  // spaces one each: 30. A cut at an odd place would leave half a letter and invalid UTF-8.
  const std::string trait =
      "\xD0\xA4\xD0\xBE\xD1\x80\xD0\xBC\xD0\xB0 \xD1\x81\xD0\xB5\xD0\xBC\xD0\xB5"
      "\xD0\xBD\xD0\xB8 \xD0\xB3\xD0\xBE\xD1\x80";  // 30 of its 36 bytes
  const TempFolder folder;
  const std::string report = (folder.path() / "report.txt").string();
  const ProcessResult run = Cli({file, "-n", "8", "-s", "1", "-o", report});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[0], "Genus-Species: P\xC3\xADsum sat\xC3\xADvum");  // UTF-8 and Latin-1
  EXPECT_EQ(lines[6], "    Trait Name: " + trait);
  EXPECT_EQ(lines[7], "        Dominant Name: Gr\xC3\xBCn (G)");
  EXPECT_EQ(lines[12], "Gg - Heterozygous Dominant - " + trait + " = Gr\xC3\xBCn");
  EXPECT_EQ(lines[18], "Gene: " + trait);
  // The count of 4 is what seed 1 draws for eight offspring. It changes if the engine's use of
  // random numbers changes, even when the handling of names stays correct.
  EXPECT_EQ(lines[19], "     4 homozygous dominant (Gr\xC3\xBCn GG)");

  const std::string written = tolvane::testing::FromTextFile(TempFolder::Read(report));
  // The report holds the umlaut as the single byte FC, while the text output above shows it as C3
  // BC. The conversion belongs to the display and must not reach the report file.
  EXPECT_NE(written.find("Gene: " + trait + "\n     4 homozygous dominant (Gr\xFCn GG)\n"), std::string::npos)
      << written;

  const Json json = CliJson({file, "-n", "8", "-s", "1"});
  EXPECT_EQ(json["results"][0]["trait"], trait);
  EXPECT_EQ(json["scientificName"], "P\xC3\xADsum sat\xC3\xADvum");
  EXPECT_EQ(json["results"][0]["dominantName"], "Gr\xC3\xBCn");
}

// Escape sequences and other control characters of a hostile data file never reach a terminal raw:
// the text output escapes them (tab and line ends aside), while the JSON and the report keep the texts.
TEST(TolvaneCliTest, ControlCharactersOfTheDataFileAreEscapedInTheTextOutput) {
  const std::string file = Fixture("cli_control_characters.txt");
  const TempFolder folder;
  const std::string report = (folder.path() / "report.txt").string();
  const ProcessResult run = Cli({file, "-n", "4", "-s", "1", "--genotypes", "--expected", "-o", report});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (std::size_t i = 0; i < run.out.size(); ++i) {
    // The cast matters because char may be signed. A UTF-8 byte such as C3 would then be negative
    // and count as less than 0x20.
    const auto code = static_cast<unsigned char>(run.out[i]);
    // The control characters U+0080 to U+009F are encoded in UTF-8 as C2 followed by 80 to 9F. The
    // mask accepts exactly that range for the second byte: 9B & E0 is 80, while A0 & E0 is A0, so
    // a no-break space passes.
    const bool c1 = code == 0xC2 && i + 1 < run.out.size() && (run.out[i + 1] & 0xE0) == 0x80;
    EXPECT_FALSE((code < 0x20 && code != '\n' && code != '\t') || code == 0x7F || c1)
        << "control character at " << i;
  }
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 13u);
  EXPECT_EQ(lines[0],
            "Genus-Species: Pi\\x1B]0;title\\x07sum sat\\x9B"
            "31mivum");
  // The tab stays as it is, while the carriage return and the delete character are shown as
  // escapes.
  EXPECT_EQ(lines[1], "Common Name: Garden\\x0Dpea\tpod\\x7F");
  EXPECT_EQ(lines[12],
            "S\\x1B - Heterozygous Dominant - Seed\\x9B"
            "2J shape = Smooth\\x1B[5m");

  const std::string written = tolvane::testing::FromTextFile(TempFolder::Read(report));
  // The literal is split after \x9B because a hexadecimal escape takes in all the hex digits that
  // follow it; joined up, the 2 would become part of the escape.
  EXPECT_NE(written.find("Gene: Seed\xC2\x9B"
                         "2J shape\n"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("(Smooth\x1B[5m S\x1B)\n"), std::string::npos) << written;

  const Json json = CliJson({file});
  // The comparison is made on the parsed value, after the JSON's own escapes have been decoded. It
  // shows that the visible \x escapes of the text output were not applied to the data itself.
  EXPECT_EQ(json["scientificName"],
            "Pi\x1B]0;title\x07sum sat\xC2\x9B"
            "31mivum");
  EXPECT_EQ(json["commonName"], "Garden\rpea\tpod\x7F");
}

struct ExitCase {
  const char* name;
  std::vector<std::string> args;
  int exitCode;
  std::vector<std::string> mentions;  // what the one line on standard error names

  // GoogleTest finds this function through the argument's type and uses it to print a case by its
  // name, where it would otherwise dump the bytes of the struct.
  friend void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }
};

class ExitCodeTest : public ::testing::TestWithParam<ExitCase> {};

// Covers three situations: success with nothing on standard error, success with a warning, and
// failure. The last two share the rules for the one line, but only a failure must leave standard
// output empty.
TEST_P(ExitCodeTest, ExitsWithItsCodeAndOneLineNamingTheProblem) {
  const ExitCase& c = GetParam();
  const ProcessResult run = Cli(c.args);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  if (c.exitCode == 0 && c.mentions.empty()) {
    EXPECT_EQ(run.err, "");
    return;
  }
  // A run that succeeds names on standard error only the errors that the check of its file finds.
  EXPECT_EQ(run.out.empty(), c.exitCode != 0);
  // Must come before the next check, which an empty text would pass: find() would return npos, and
  // the size minus 1 would wrap round to the same value.
  ASSERT_FALSE(run.err.empty());
  // The first line break has to be the last character, which allows exactly one line.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line: " << run.err;
  ASSERT_TRUE(run.err.ends_with(testing::kErrorLineEnd)) << run.err;
  // The line ending consists of control characters itself, so the scan below stops before it. The
  // check above has made sure that the text is long enough for this subtraction.
  const std::size_t lineEnd = run.err.size() - std::string_view(testing::kErrorLineEnd).size();
  for (std::size_t i = 0; i < lineEnd; ++i) {
    const auto code = static_cast<unsigned char>(run.err[i]);
    // Bytes from 0x80 up are accepted, so names in UTF-8 pass. The braces turn the byte into an
    // int, so that a failure prints its number and not the raw character.
    EXPECT_TRUE(code >= 0x20 && code != 0x7F) << "control character " << int{code} << " in " << run.err;
  }
  EXPECT_EQ(run.err.rfind("tolvane-cli: ", 0), 0u) << run.err;
  // A file name is quoted whole, wherever the clone lives; the rest of the line stays short.
  std::string rest = run.err;
  for (const std::string& folder : {std::string(TOLVANE_FIXTURES_DIR), std::string(TOLVANE_EXAMPLES_DIR)}) {
    // After an erase the rest of the text moves up to the same position, so the search goes on
    // from there and not from one further.
    for (std::size_t at = rest.find(folder); at != std::string::npos; at = rest.find(folder, at)) {
      rest.erase(at, folder.size());
    }
  }
  EXPECT_LE(rest.size(), 300u) << "an error line quotes at most 60 characters of what was typed";
  for (const std::string& mention : c.mentions)
    EXPECT_NE(run.err.find(mention), std::string::npos) << run.err;
}

const std::string kMissingFile = TOLVANE_FIXTURES_DIR "/cli_no_such_file.txt";
const std::string kLacksChromosome = TOLVANE_FIXTURES_DIR "/cli_parent2_lacks_chromosome.txt";
const std::string kLacksGene = TOLVANE_FIXTURES_DIR "/cli_parent2_lacks_gene.txt";
const std::string kReportInMissingFolder = "/nonexistent-tolvane-folder/report.txt";
// Uses a regular file as if it were a folder, so the report cannot be created even though the path
// up to the file exists.
const std::string kReportUnderAFile = kGardenPea + "/report.txt";

// The exit codes group the cases: 0 is success, 1 a data file that cannot be read, 2 a command
// line that is refused, 3 parents that cannot be bred, and 4 an output file that cannot be
// written. Many cases come in pairs around a limit: 1000000 offspring are accepted and 1000001
// refused, and the same goes for the seeds 4294967295 and 4294967296. A new case needs an entry in
// its mentions unless it succeeds silently.
INSTANTIATE_TEST_SUITE_P(
    Runs, ExitCodeTest,
    ::testing::Values(
        ExitCase{"Listing", {kGardenPea}, 0, {}}, ExitCase{"Breeding", {kGardenPea, "-n", "1"}, 0, {}},
        ExitCase{"LargestCount", {kGardenPea, "-n", "1000000", "-s", "0"}, 0, {}},
        ExitCase{"LargestSeed", {kGardenPea, "-n", "3", "-s", "4294967295"}, 0, {}},
        ExitCase{"MismatchedParentsListOnly",
                 {kLacksChromosome},
                 0,
                 {"warning", kLacksChromosome, " errors; tolvane-cli --check "}},
        ExitCase{"MissingDataFile", {kMissingFile}, 1, {"data file", kMissingFile}},
        ExitCase{"DataFileIsAFolder", {TOLVANE_FIXTURES_DIR}, 1, {"data file", TOLVANE_FIXTURES_DIR}},
        ExitCase{"NoDataFile", {"-n", "5"}, 2, {"DATAFILE"}},
        ExitCase{"TwoDataFiles", {kGardenPea, kGardenPea}, 2, {kGardenPea}},
        ExitCase{"NoOffspring", {kGardenPea, "-n", "0"}, 2, {"--offspring", "0", "1 to 1000000"}},
        ExitCase{"TooManyOffspring", {kGardenPea, "-n", "1000001"}, 2, {"--offspring", "1000001"}},
        ExitCase{"OffspringNotANumber", {kGardenPea, "-n", "ten"}, 2, {"--offspring", "ten"}},
        ExitCase{"OffspringWithText", {kGardenPea, "-n", "10x"}, 2, {"--offspring", "10x"}},
        ExitCase{"OffspringMissing", {kGardenPea, "-n"}, 2, {"--offspring"}},
        ExitCase{"NegativeSeed", {kGardenPea, "-s", "-1"}, 2, {"--seed", "-1"}},
        ExitCase{"SeedTooLarge", {kGardenPea, "-s", "4294967296"}, 2, {"--seed", "4294967296"}},
        ExitCase{"UnknownOption", {kGardenPea, "--colour"}, 2, {"--colour"}},
        ExitCase{"ExpectedWithoutOffspring", {kGardenPea, "--expected"}, 2, {"--expected", "--offspring"}},
        ExitCase{"GenotypesWithoutOffspring", {kGardenPea, "--genotypes"}, 2, {"--genotypes", "--offspring"}},
        ExitCase{"EmptyReportName", {kGardenPea, "-n", "5", "-o", ""}, 2, {"--report", "empty"}},
        ExitCase{"ParentsLackAChromosome",
                 {kLacksChromosome, "-n", "10"},
                 3,
                 {"cannot be bred", kLacksChromosome}},
        ExitCase{"ParentsLackAGene", {kLacksGene, "-n", "10", "--json"}, 3, {"cannot be bred", kLacksGene}},
        ExitCase{"ReportInAMissingFolder",
                 {kGardenPea, "-n", "5", "-o", kReportInMissingFolder},
                 4,
                 {"report", kReportInMissingFolder}},
        // A control character in a name the user gave is shown escaped; the message stays one line.
        ExitCase{"DataFileNameWithControls",
                 {"/nonexistent-tolvane-folder/a\nb\x1B[2J\tc.txt"},
                 1,
                 {"a\\x0Ab\\x1B[2J\\x09c.txt"}},
        ExitCase{"ReportNameWithControls",
                 {kGardenPea, "-n", "5", "-o", "/nonexistent-tolvane-folder/r\r\x07.txt"},
                 4,
                 {"r\\x0D\\x07.txt"}},
        ExitCase{"OffspringWithAnEscapeSequence", {kGardenPea, "-n", "5\x1B[31m"}, 2, {"5\\x1B[31m"}},
        ExitCase{"ExtraArgumentWithALineBreak", {kGardenPea, "two\nlines"}, 2, {"two\\x0Alines"}},
        ExitCase{"ReportUnderAFile",
                 {kGardenPea, "-o", kReportUnderAFile, "--json"},
                 4,
                 {"report", kReportUnderAFile}},
        ExitCase{"JointRatioOfTooFewParts",
                 {kGardenPea, "-n", "5", "--hypothesis", "9:3:3"},
                 2,
                 {"--hypothesis", "9:3:3", "8 classes"}},
        // A part of 0 rules a class out (complete linkage); a ratio of no part above 0 is none.
        ExitCase{"RatioWithAZeroPart", {kGardenPea, "-n", "5", "--hypothesis", "9:3:0:1:0:0:0:1"}, 0, {}},
        ExitCase{"RatioOfZeroPartsOnly",
                 {kGardenPea, "-n", "5", "--hypothesis", "0:0"},
                 2,
                 {"--hypothesis", "no part above 0"}},
        ExitCase{"RatioPartsInExponentForm", {kGardenPea, "-n", "5", "--hypothesis", "1=1e2:1E+2"}, 0, {}},
        ExitCase{"AlphaInExponentForm", {kGardenPea, "-n", "5", "--phenotypes", "--alpha", "1e-3"}, 0, {}},
        // Parts at the edge of the double range: scaled before they are summed, never NaN.
        ExitCase{"RatioOfTheLargestDouble",
                 {kGardenPea, "-n", "50", "--hypothesis", "1=" + kLargest + ":1"},
                 0,
                 {}},
        ExitCase{"RatioOfTwoLargestDoubles",
                 {kGardenPea, "-n", "50", "--hypothesis", "1=" + kLargest + ":" + kLargest},
                 0,
                 {}},
        ExitCase{"RatioOfATinyPart",
                 {kGardenPea, "-n", "50", "--hypothesis", "1=0." + std::string(319, '0') + "1:1"},
                 0,
                 {}},
        ExitCase{"RatioWhoseSharesCannotBeFormed",
                 {kGardenPea, "-n", "50", "--hypothesis", "1=1e-320:" + kLargest},
                 2,
                 {"--hypothesis", "too far apart", "...\""}},
        ExitCase{"RatioPartBeyondTheNumbers",
                 {kGardenPea, "-n", "5", "--hypothesis", "1=1e400:1"},
                 2,
                 {"--hypothesis", "beyond", "1e400"}},
        ExitCase{"RatioWithANegativePart",
                 {kGardenPea, "-n", "5", "--hypothesis", "3:-1"},
                 2,
                 {"--hypothesis", "-1"}},
        ExitCase{
            "RatioNotANumber", {kGardenPea, "-n", "5", "--hypothesis", "3:one"}, 2, {"--hypothesis", "one"}},
        ExitCase{
            "RatioOfOnePart", {kGardenPea, "-n", "5", "--hypothesis", "3"}, 2, {"--hypothesis", "one part"}},
        ExitCase{"HypothesisAtPositionZero",
                 {kGardenPea, "-n", "5", "--hypothesis", "0=3:1"},
                 2,
                 {"--hypothesis", "0=3:1"}},
        ExitCase{"HypothesisBeyondThePositions",
                 {kGardenPea, "-n", "5", "--hypothesis", "4=3:1"},
                 2,
                 {"--hypothesis", "4=3:1", "there are 3"}},
        ExitCase{"GeneRatioOfFourParts",
                 {kGardenPea, "-n", "5", "--hypothesis", "2=3:1:1:1"},
                 2,
                 {"--hypothesis", "3:1:1:1", "4 parts"}},
        ExitCase{
            "AlphaZero", {kGardenPea, "-n", "5", "--phenotypes", "--alpha", "0"}, 2, {"--alpha", "\"0\""}},
        ExitCase{
            "AlphaOne", {kGardenPea, "-n", "5", "--phenotypes", "--alpha", "1"}, 2, {"--alpha", "\"1\""}},
        ExitCase{"AlphaWithText",
                 {kGardenPea, "-n", "5", "--phenotypes", "--alpha", "0.05x"},
                 2,
                 {"--alpha", "0.05x"}},
        ExitCase{"JointPositionTwice",
                 {kGardenPea, "-n", "5", "--phenotypes", "--joint", "1,1"},
                 2,
                 {"--joint", "twice"}},
        ExitCase{"JointPositionZero",
                 {kGardenPea, "-n", "5", "--phenotypes", "--joint", "0,2"},
                 2,
                 {"--joint", "0,2"}},
        ExitCase{"JointPositionBeyond",
                 {kGardenPea, "-n", "5", "--phenotypes", "--joint", "4"},
                 2,
                 {"--joint", "4", "3 gene positions"}},
        ExitCase{"AlphaWithoutAStatistic",
                 {kGardenPea, "-n", "5", "--alpha", "0.1"},
                 2,
                 {"--alpha", "--phenotypes", "--hypothesis"}},
        ExitCase{"JointWithoutAStatistic",
                 {kGardenPea, "-n", "5", "--joint", "4"},
                 2,
                 {"--joint", "--phenotypes", "--hypothesis"}},
        ExitCase{
            "PhenotypesWithoutOffspring", {kGardenPea, "--phenotypes"}, 2, {"--phenotypes", "--offspring"}},
        ExitCase{"CsvInAMissingFolder",
                 {kGardenPea, "-n", "5", "--csv", kReportInMissingFolder},
                 4,
                 {"CSV", kReportInMissingFolder}}),
    [](const auto& info) { return std::string(info.param.name); });

struct InformationCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> mentions;
};

class InformationTest : public ::testing::TestWithParam<InformationCase> {};

// Asking for information counts as success even though no data file is given, which in an ordinary
// run leads to exit code 2.
TEST_P(InformationTest, PrintsOnStandardOutputAndExitsWithZero) {
  const ProcessResult run = Cli(GetParam().args);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  for (const std::string& mention : GetParam().mentions)
    EXPECT_NE(run.out.find(mention), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, InformationTest,
    ::testing::Values(
        InformationCase{"Help", {"--help"}, {"Usage: tolvane-cli", "DATAFILE", "--offspring", "Exit codes"}},
        InformationCase{"ShortHelp", {"-h"}, {"Usage: tolvane-cli"}},
        InformationCase{"Version", {"--version"}, {"tolvane-cli 1.0.0.1\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TolvaneCliTest, AReportThatCannotBeWrittenKeepsTheEarlierFile) {
  if (!testing::kCanLimitFileSize) {
    GTEST_SKIP() << "a full disk is made by a limit on the size of the files a process writes, which "
                    "this system does not have";
  }
  const TempFolder folder;
  // The file has to exist before the run, as the test is about what a failed write leaves of it.
  const std::string report = folder.Write("report.txt", "an earlier report\n");

  ProcessLimits diskFull;
  diskFull.fileSizeLimit = 0;  // every write to a file fails
  const ProcessResult run = Cli({kGardenPea, "-n", "100", "-o", report}, diskFull);
  EXPECT_EQ(run.exitCode, 4) << run.err;
  EXPECT_NE(run.err.find(report), std::string::npos) << run.err;
  // The listing must not appear when the report failed, so that a caller reading standard output
  // never mistakes the run for a complete one.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(TempFolder::Read(report), "an earlier report\n");
  // Reads the folder to see that the failed attempt left no partial or temporary file beside the
  // old report. With a single expected entry, the unspecified order of the directory iterator does
  // not matter.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"report.txt"});
}

TEST(TolvaneCliTest, OutputThatStandardOutputCannotTakeIsAFailure) {
#ifdef _WIN32
  // GTEST_SKIP returns from the test, so the part that needs /dev/full is compiled on Windows but
  // not run there.
  GTEST_SKIP() << "Windows has no device that refuses every write, as /dev/full does";
#endif
  ProcessLimits fullDevice;
  fullDevice.standardOutputFile = "/dev/full";
  // A run and the check alone both say so in the same words.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{kGardenPea, "-n", "1000", "--genotypes"}, {kGardenPea, "--check"}}) {
    // The last argument, "--genotypes" or "--check", tells in a failure message which of the two
    // runs it was. Exit code 5 keeps this failure apart from code 4 for a file that cannot be
    // written.
    const ProcessResult run = Cli(arguments, fullDevice);
    EXPECT_EQ(run.exitCode, 5) << arguments.back();
    EXPECT_EQ(run.err, "tolvane-cli: cannot write the output: standard output failed\n") << arguments.back();
  }
}

// The folder holds a file, so the test would notice if the program removed or replaced the folder
// to make room for its report.
TEST(TolvaneCliTest, AReportNamedLikeAFolderLeavesTheFolder) {
  const TempFolder folder;
  const std::string inside = folder.Write("kept.txt", "kept\n");
  const ProcessResult run = Cli({kGardenPea, "-n", "10", "-o", folder.path().string()});
  EXPECT_EQ(run.exitCode, 4) << run.err;
  EXPECT_EQ(TempFolder::Read(inside), "kept\n");
}

}  // namespace
}  // namespace tolvane::cli
