// The data file check: each kind of finding on a fixture of its own, with its exact line, severity
// and message; well-formed files without error or warning; and the check leaving the load alone.
#include "authoring/data_file_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/finding_cases.h"
#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "genetics/factories.h"
#include "support/comma_locale.h"
#include "support/example_recipe.h"
#include "support/temp_file.h"

namespace tolvane {

void PrintTo(const Finding& finding, std::ostream* out) {
  *out << finding.line << ": " << SeverityName(finding.severity) << " [" << finding.code << "] "
       << finding.message;
}

namespace {

using ::testing::Contains;
using testing::ExampleBytes;
using testing::FindingCase;
using testing::FindingCases;
using testing::InsertAfter;
using ::testing::IsEmpty;
using testing::Remove;
using testing::Replace;
using testing::TempFolder;

std::string Fixture(const std::string& name) { return std::string(TOLVANE_FIXTURES_DIR) + "/" + name; }
std::string Example(const std::string& name) { return std::string(TOLVANE_EXAMPLES_DIR) + "/" + name; }

std::vector<Finding> CheckFile(const std::string& path) { return CheckDataFile(TempFolder::Read(path)); }

class EachKindOfFinding : public ::testing::TestWithParam<FindingCase> {};

TEST_P(EachKindOfFinding, IsFoundAtItsLineWithItsSeverityAndMessage) {
  const FindingCase& expected = GetParam();
  const Finding finding{expected.line, expected.severity, expected.code, expected.message};
  EXPECT_THAT(CheckDataFile(CaseBytes(expected)), Contains(finding));
}

std::string CaseName(const ::testing::TestParamInfo<FindingCase>& info) {
  std::string name = std::string(info.param.name) + "_" + info.param.code;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Cases, EachKindOfFinding, ::testing::ValuesIn(FindingCases()), CaseName);

TEST(DataFileCheckTest, TheTypoOfATeacherNamesTheTagMeantAndItsLine) {
  const std::vector<Finding> findings = CheckDataFile(ExampleBytes({{Replace(29, "<DOMINANT_SYMBL>")}}));
  const Finding typo{
      29, Severity::Error, "unknown-tag",
      "unknown tag \"<DOMINANT_SYMBL>\" is ignored, with its value \"Y\" on line 30; did you mean "
      "<DOMINANT_SYMBOL>?"};
  EXPECT_THAT(findings, Contains(typo));
  // And what it cost: the record lacks its symbol, and the strand that names it loses its chromosome.
  EXPECT_THAT(findings, Contains(::testing::Field(&Finding::code, "gene-field-missing")));
  EXPECT_THAT(findings, Contains(::testing::Field(&Finding::code, "strand-symbol-unknown")));
  EXPECT_GT(CountFindings(findings).errors, 0);
}

// A file that breeds as meant gives no error and no warning; notes only for what does no harm.
TEST(DataFileCheckTest, WellFormedFilesGiveNoErrorAndNoWarning) {
  const std::pair<const char*, std::string> files[] = {
      {"garden_pea.txt", TempFolder::Read(Example("garden_pea.txt"))},
      {"template.txt", TempFolder::Read(Example("template.txt"))},
      {"ui_fruit_fly.txt", TempFolder::Read(Fixture("ui_fruit_fly.txt"))},
      {"CR LF with a byte-order mark", ExampleBytes({.edits = {}, .crlfWithByteOrderMark = true})},
      {"</PARENT> lines", ExampleBytes({{InsertAfter(64, "</PARENT>"), InsertAfter(77, "</PARENT>")}})},
      {"a chance with trailing text", ExampleBytes({{Replace(22, "2.5 %")}})},
      {"a blank line", ExampleBytes({{InsertAfter(51, "   ")}})},
      {"cli_mixed_encodings.txt", TempFolder::Read(Fixture("cli_mixed_encodings.txt"))},
  };
  for (const auto& [name, bytes] : files) {
    const std::vector<Finding> findings = CheckDataFile(bytes);
    const FindingCounts counts = CountFindings(findings);
    EXPECT_EQ(counts.errors, 0) << name << ::testing::PrintToString(findings);
    EXPECT_EQ(counts.warnings, 0) << name << ::testing::PrintToString(findings);
  }
  EXPECT_THAT(CheckFile(Example("garden_pea.txt")), IsEmpty());
  EXPECT_THAT(CheckFile(Example("template.txt")), IsEmpty());
}

TEST(DataFileCheckTest, EmptyBytesLackEverything) {
  const std::vector<Finding> findings = CheckDataFile("");
  EXPECT_THAT(findings, Contains(Finding{0, Severity::Error, "no-genes",
                                         "the file has no <GENE> record: there is no gene to study"}));
  EXPECT_THAT(findings, Contains(Finding{0, Severity::Error, "parent-missing",
                                         "the file has no <PARENT> line: neither parent has a chromosome"}));
  for (const Finding& finding : findings) EXPECT_EQ(finding.line, 0) << finding.message;
}

TEST(DataFileCheckTest, AValueFromTheFileIsQuotedWithoutItsControlCharacters) {
  std::string bytes = TempFolder::Read(Example("garden_pea.txt"));
  bytes.replace(bytes.find("\nGarden pea\n") + 1, 10, "Garden\x1b[31mpea" + std::string(60, 'x'));
  const std::vector<Finding> findings = CheckDataFile(bytes);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].code, "value-cut");
  EXPECT_EQ(findings[0].message.find('\x1b'), std::string::npos) << findings[0].message;
  EXPECT_NE(findings[0].message.find("Garden\\x1B[31mpea"), std::string::npos) << findings[0].message;
}

// The window checks a file with the user's locale in force: a chance reads as the reader reads it, with a
// decimal point, whatever the C library's decimal mark.
TEST(DataFileCheckTest, AChanceIsReadWithItsDecimalPointWhateverTheLocale) {
  testing::CommaLocale locale;
  if (!locale.Switch()) GTEST_SKIP() << "no locale with a decimal comma can be had here";
  struct Case {
    const char* chance;
    const char* code;  // nullptr: the whole value is the number
    Severity severity;
    const char* message;  // after "the <CROSSOVER_CHANCE> value "
  };
  const Case cases[] = {
      {"2.5 %", "number-trailing-text", Severity::Note, "\"2.5 %\" is read as \"2.5\": the rest is ignored"},
      {"2.5", nullptr, Severity::Note, ""},
      {"2,5", "decimal-comma", Severity::Warning,
       "\"2,5\" is read as \"2\": a comma is no decimal mark, so the rest is ignored; write \"2.5\""},
  };
  const std::string fixture = ExampleBytes({{Replace(22, "2.5 %")}});
  for (const Case& c : cases) {
    std::string bytes = fixture;
    bytes.replace(bytes.find("\n2.5 %\n") + 1, 5, c.chance);
    const std::vector<Finding> findings = CheckDataFile(bytes);
    if (c.code == nullptr) {
      EXPECT_THAT(findings, IsEmpty()) << c.chance;
    } else {
      const Finding finding{22, c.severity, c.code, "the <CROSSOVER_CHANCE> value " + std::string(c.message)};
      EXPECT_THAT(findings, Contains(finding)) << c.chance;
    }
  }
}

// The check reads bytes of its own: the process's reader and simulation keep what they loaded.
TEST(DataFileCheckTest, CheckingChangesNothingThatWasLoaded) {
  DataFileReader& reader = DataFileReader::Instance();
  Simulation& simulation = Simulation::Instance();
  ASSERT_TRUE(reader.ReadOrganismInfo(Example("garden_pea.txt")));
  simulation.Initialize(5u);
  const Organism* parent1 = simulation.parent1.get();
  const std::size_t genes = simulation.geneTable.size();
  const int nextGene = reader.nextGene;

  (void)CheckDataFile(ExampleBytes({{Remove(23)}}));

  EXPECT_EQ(reader.genus, "Pisum");
  EXPECT_EQ(reader.nextGene, nextGene);
  EXPECT_EQ(simulation.parent1.get(), parent1);
  EXPECT_EQ(simulation.geneTable.size(), genes);
  EXPECT_EQ(simulation.Breedability(), BreedingStatus::Ready);
}

TEST(DataFileCheckTest, FindingLinesReadAsCompilersWriteThem) {
  const Finding atLine{12, Severity::Warning, "stray-line",
                       "the line \"x\" follows no value tag and is ignored"};
  EXPECT_EQ(FindingLine("pea.txt", atLine),
            "pea.txt:12: warning: the line \"x\" follows no value tag and is ignored");
  const Finding wholeFile{0, Severity::Error, "no-genes", "the file has no <GENE> record"};
  EXPECT_EQ(FindingLine("pea.txt", wholeFile), "pea.txt: error: the file has no <GENE> record");
  EXPECT_EQ(FindingCountsLine({2, 1, 0}), "2 errors, 1 warning, 0 notes");
  EXPECT_EQ(FindingCountsLine({1, 0, 3}), "1 error, 0 warnings, 3 notes");
  EXPECT_EQ(FindingsText("pea.txt", {wholeFile, atLine}),
            "pea.txt: error: the file has no <GENE> record\n"
            "pea.txt:12: warning: the line \"x\" follows no value tag and is ignored\n"
            "1 error, 1 warning, 0 notes\n");
  EXPECT_EQ(FindingsText("pea.txt", {}), "0 errors, 0 warnings, 0 notes\n");
}

TEST(DataFileCheckTest, TheNearestKnownTagIsWithinTwoEditsOrDiffersOnlyInCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"<DOMINANT_SYMBL>", "<DOMINANT_SYMBOL>"},     // one letter dropped
      {"<genus>", "<GENUS>"},                        // case only
      {"<crossover_chance>", "<CROSSOVER_CHANCE>"},  // case only, far in edits
      {"<STRAND 1>", "<STRAND1>"},                   // one letter inserted
      {"<GENE_TRAT>", "<GENE_TRAIT>"},
      {"</GENE", "</GENE>"},
      {"<CHROMOSOMES>", "<CHROMOSOME>"},
  };
  for (const auto& [typed, meant] : cases) {
    EXPECT_EQ(NearestKnownTag(typed), std::optional<std::string_view>(meant)) << typed;
  }
  for (const char* far : {"<NOTES>", "<GENOTYPE_OF_PARENT>", "<GENE>", "plain text", ""}) {
    EXPECT_EQ(NearestKnownTag(far), std::nullopt) << far;
  }
}

// Every field of a load, each gene of a parent by its place in the table: two loads of one file
// describe alike.
std::string Described(const LoadedOrganisms& loaded) {
  std::ostringstream text;
  const auto indexOf = [&loaded](const GeneDefinition* definition) {
    for (std::size_t g = 0; g < loaded.geneTable.size(); ++g) {
      if (loaded.geneTable[g].get() == definition) return static_cast<long>(g);
    }
    return -1L;
  };
  for (const auto& gene : loaded.geneTable) {
    text << "gene " << gene->traitName << '|' << gene->dominantName << '|' << gene->dominantSymbol << '|'
         << gene->recessiveName << '|' << gene->recessiveSymbol << '|' << gene->crossoverChance << '|'
         << gene->modes.heterozygoteName << '|' << gene->modes.lethalGenotype << '|' << gene->modes.masksTrait
         << '|' << gene->modes.masksWhenDominant << '|' << gene->modes.maskedAs << '\n';
  }
  for (const Organism* parent : {loaded.parent1.get(), loaded.parent2.get()}) {
    if (parent == nullptr) {
      text << "no parent\n";
      continue;
    }
    text << "parent " << parent->name << ' ' << static_cast<int>(parent->sex) << '\n';
    for (const Chromosome& chromosome : parent->chromosomes) {
      text << "  chromosome " << chromosome.isX << chromosome.carriesY << ':';
      for (const Gene& gene : chromosome.genes)
        text << ' ' << indexOf(gene.definition) << gene.strand1Allele << gene.strand2Allele;
      text << '\n';
    }
  }
  return text.str();
}

// The count a run warns with is the full check's count, on every file the tests and the examples hold
// and on the file of each kind of finding: counted from the bytes, and from the scan of a reader that
// has loaded them (which the count leaves as it was).
TEST(DataFileCheckTest, CountingOnlyCountsWhatTheFullCheckFinds) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* folder : {TOLVANE_FIXTURES_DIR, TOLVANE_EXAMPLES_DIR}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().extension() == ".txt") {
        files.emplace_back(entry.path().filename().string(), TempFolder::Read(entry.path().string()));
      }
    }
  }
  for (const FindingCase& c : FindingCases()) files.emplace_back(std::string(c.name), CaseBytes(c));
  files.emplace_back("empty", "");
  ASSERT_GT(files.size(), 20U);
  bool someHaveErrors = false;
  for (const auto& [name, bytes] : files) {
    const FindingCounts full = CountFindings(CheckDataFile(bytes));
    someHaveErrors |= full.errors > 0;
    EXPECT_EQ(CountDataFileFindings(bytes), full) << name << ": " << full.errors << " errors, "
                                                  << full.warnings << " warnings, " << full.notes << " notes";
    DataFileReader reader;
    reader.ReadOrganismInfo(name, bytes);
    const LoadedOrganisms loaded = LoadOrganisms(reader);
    const int genesRead = reader.nextGene;
    const int sections1Read = reader.nextParent1Chromosome;
    const int sections2Read = reader.nextParent2Chromosome;
    reader.scientificName = "as the load left it";
    EXPECT_EQ(CountDataFileFindings(reader), full) << name << ", from a reader's scan";
    EXPECT_EQ(reader.nextGene, genesRead) << name;
    EXPECT_EQ(reader.nextParent1Chromosome, sections1Read) << name;
    EXPECT_EQ(reader.nextParent2Chromosome, sections2Read) << name;
    EXPECT_EQ(reader.scientificName, "as the load left it") << name;
    EXPECT_EQ(reader.snapshot, bytes) << name;
    EXPECT_EQ(CountDataFileFindings(reader), full) << name << ", counted again";

    DataFileReader counting;
    counting.ReadOrganismInfo(name, bytes);
    const CountedLoad counted = CountDataFileFindingsAndLoad(counting);
    EXPECT_EQ(counted.counts, full) << name << ", counted with the load";
    EXPECT_EQ(Described(counted.load), Described(loaded)) << name << ": the load a run takes";
    EXPECT_EQ(counting.nextGene, genesRead) << name;
    EXPECT_EQ(counting.nextParent1Chromosome, sections1Read) << name;
    EXPECT_EQ(counting.nextParent2Chromosome, sections2Read) << name;
    EXPECT_EQ(counting.scientificName, ScientificName(counting.genus, counting.species)) << name;
  }
  EXPECT_TRUE(someHaveErrors);
}

// The first line that ends with CR LF is named, among the lines that are read: a CR LF after the line
// that ends the reading is never seen.
TEST(DataFileCheckTest, TheFirstCrLfLineIsNamedWhereTheReadingSeesIt) {
  const auto crLfAt = [](std::string bytes, int line) {
    std::size_t at = std::string::npos;
    for (int n = 0; n < line; ++n) at = bytes.find('\n', at + 1);
    return bytes.insert(at, "\r");
  };
  const auto crLfLines = [](const std::string& bytes) {
    std::vector<int> lines;
    for (const Finding& finding : CheckDataFile(bytes)) {
      if (finding.code == "crlf-line-ends") lines.push_back(finding.line);
    }
    return lines;
  };
  const std::string example = ExampleBytes({});
  EXPECT_EQ(crLfLines(crLfAt(example, 5)), std::vector<int>{5});
  EXPECT_EQ(crLfLines(crLfAt(crLfAt(example, 9), 5)), std::vector<int>{5});
  const std::string longFirst = std::string(200, 'x') + "\n" + example;
  EXPECT_THAT(crLfLines(crLfAt(longFirst, 5)), IsEmpty()) << "after the long line 1";
}

// A reader whose latest file did not open holds no bytes, though it keeps the earlier file's header
// values: its count is that of no bytes.
TEST(DataFileCheckTest, CountingFromAReaderWhoseFileDidNotOpenCountsNoBytes) {
  DataFileReader reader;
  reader.ReadOrganismInfo("pea.txt", ExampleBytes({}));
  const TempFolder folder;
  ASSERT_FALSE(reader.ReadOrganismInfo((folder.path() / "missing.txt").string()));
  EXPECT_EQ(CountDataFileFindings(reader), CountFindings(CheckDataFile("")));
}

}  // namespace
}  // namespace tolvane
