// The data file check: each kind of finding on a fixture of its own, with its exact line, severity
// and message; well-formed files without error or warning; and the check leaving the load alone.
#include "authoring/data_file_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "support/comma_locale.h"
#include "support/temp_file.h"

namespace tolvane {

void PrintTo(const Finding& finding, std::ostream* out) {
  *out << finding.line << ": " << SeverityName(finding.severity) << " [" << finding.code << "] "
       << finding.message;
}

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using testing::TempFolder;

std::string Fixture(const std::string& name) { return std::string(TOLVANE_FIXTURES_DIR) + "/" + name; }
std::string Example(const std::string& name) { return std::string(TOLVANE_EXAMPLES_DIR) + "/" + name; }

std::vector<Finding> CheckFile(const std::string& path) { return CheckDataFile(TempFolder::Read(path)); }

struct FindingCase {
  const char* fixture;
  int line;
  Severity severity;
  const char* code;
  const char* message;
};

// One fixture for each kind of finding: the example with one mistake in it.
const FindingCase kFindingCases[] = {
    {"check_after_last_read.txt", 78, Severity::Warning, "after-last-read",
     "the line \"Thanks for reading\" stands after everything that is read and is ignored"},
    {"check_blank_line.txt", 52, Severity::Note, "blank-line",
     "a line of only white space stands after no value tag and is ignored"},
    {"check_byte_order_mark_crlf.txt", 1, Severity::Note, "byte-order-mark",
     "a UTF-8 byte-order mark at the start of the file is skipped"},
    {"check_byte_order_mark_crlf.txt", 1, Severity::Note, "crlf-line-ends",
     "lines end with CR LF; the CR is not part of the line"},
    {"check_chance_out_of_range.txt", 50, Severity::Warning, "chance-out-of-range",
     "the crossover chance of gene record 3 is \"150\": a chance is a percentage from 0 to 100"},
    {"check_chromosome_count.txt", 52, Severity::Error, "chromosome-count",
     "the chromosome count is 3 (line 9), but parent 1's section holds 2 chromosome sections: the rest are "
     "taken from parent 2's section"},
    {"check_chromosome_not_closed.txt", 53, Severity::Error, "chromosome-not-closed",
     "parent 1's chromosome section 1 has no </CHROMOSOME> before the next <CHROMOSOME> on line 58: it runs "
     "on to line 63, and that section's strands replace its own"},
    {"check_chromosome_outside_parent.txt", 52, Severity::Warning, "chromosome-outside-parent",
     "a chromosome section before the first <PARENT> line belongs to neither parent and is not read"},
    {"check_chromosome_unreadable.txt", 72, Severity::Warning, "chromosome-unreadable",
     "parent 2's chromosome section 2 cannot be read to its end: the reading ends before its </CHROMOSOME>"},
    {"check_comment_not_at_start.txt", 2, Severity::Warning, "comment-not-at-start",
     "white space stands before <!--, so the line is no comment; it is ignored as text"},
    {"check_count_not_a_number.txt", 9, Severity::Error, "not-a-number",
     "the <CHROMOSOME_COUNT> value \"two\" is not a number: the count is 0"},
    // 2,5 read as 2 changes the experiment: a warning.
    {"check_decimal_comma.txt", 22, Severity::Warning, "decimal-comma",
     "the <CROSSOVER_CHANCE> value \"2,5\" is read as \"2\": a comma is no decimal mark, so the rest is "
     "ignored; write \"2.5\""},
    {"check_dominant_symbol_typo.txt", 29, Severity::Error, "unknown-tag",
     "unknown tag \"<DOMINANT_SYMBL>\" is ignored, with its value \"Y\" on line 30; did you mean "
     "<DOMINANT_SYMBOL>?"},
    {"check_end_tag_unmatched.txt", 52, Severity::Warning, "end-tag-unmatched",
     "</GENE> closes no gene record and is ignored"},
    {"check_field_outside_gene.txt", 10, Severity::Warning, "field-outside-gene",
     "<GENE_TRAIT> stands outside a gene record and is ignored, with its value \"Height\" on line 11"},
    {"check_gene_carried_twice.txt", 10, Severity::Warning, "gene-carried-twice",
     "gene 1 (\"Seed shape\") stands at 2 gene positions of parent 1: each is counted as a gene of its own"},
    {"check_gene_field_missing.txt", 24, Severity::Warning, "gene-field-missing",
     "gene record 2 has no <CROSSOVER_CHANCE>: its crossover chance is 0"},
    {"check_gene_not_carried.txt", 52, Severity::Error, "gene-not-carried",
     "gene 4 (\"Pod color\") is on no chromosome of parent 1: its results count nothing"},
    {"check_gene_not_closed.txt", 10, Severity::Error, "gene-not-closed",
     "gene record 1 has no </GENE> before the next <GENE> on line 23: it runs on to the </GENE> on line 36, "
     "and that record's fields replace its own"},
    {"check_gene_unreadable.txt", 78, Severity::Error, "gene-unreadable",
     "gene record 4 cannot be read: the reading ends before its </GENE>; it is not loaded"},
    {"check_header_missing.txt", 0, Severity::Warning, "header-missing",
     "the file has no <SPECIES> line: the species is empty"},
    {"check_line_too_long.txt", 52, Severity::Error, "line-too-long",
     "the line is 135 characters long, more than the 126 a line may hold: the reading ends here, and neither "
     "it nor the 26 lines after it are read"},
    {"check_lower_case_genus.txt", 2, Severity::Error, "unknown-tag",
     "unknown tag \"<genus>\" is ignored, with its value \"Pisum\" on line 3; did you mean <GENUS>?"},
    {"check_no_final_line_end.txt", 77, Severity::Warning, "no-final-line-end",
     "the last line has no line end and is not read; end it with a line end"},
    {"check_not_a_number.txt", 50, Severity::Warning, "not-a-number",
     "the <CROSSOVER_CHANCE> value \"often\" is not a number: the chance is 0"},
    {"check_number_trailing_text.txt", 22, Severity::Note, "number-trailing-text",
     "the <CROSSOVER_CHANCE> value \"2.5 %\" is read as \"2.5\": the rest is ignored"},
    {"check_parent_end_tag.txt", 65, Severity::Note, "parent-end-tag",
     "the format has no </PARENT>: a parent's section runs on to the next <PARENT>; the line is ignored"},
    {"check_parent_extra.txt", 78, Severity::Warning, "parent-extra",
     "a third <PARENT> line is no parent of its own: the chromosome sections after it count on for parent 2"},
    {"check_position_differs.txt", 66, Severity::Warning, "position-differs",
     "gene position 1 of chromosome 1 is gene 1 (\"Seed shape\") in parent 1 but gene 2 (\"Seed color\") in "
     "parent 2: the offspring pair them all the same"},
    {"check_position_extra.txt", 66, Severity::Warning, "position-extra",
     "parent 2's chromosome 1 has 3 gene positions, parent 1's 2: the rest are not bred"},
    {"check_separator_is_symbol.txt", 55, Severity::Warning, "separator-is-symbol",
     "strand 1 \"SPY\": the separator \"P\" at column 2 is a gene symbol, but it is skipped, not read as an "
     "allele"},
    {"check_strand2_symbol_foreign.txt", 70, Severity::Warning, "strand2-symbol-foreign",
     "strand 2 \"s Q\": the allele \"Q\" at column 3 is not a symbol of gene 2 (\"Seed color\"), which "
     "strand 1 names there"},
    {"check_strand2_too_long.txt", 63, Severity::Warning, "strand2-too-long",
     "strand 2 \"p P\" is longer than strand 1 \"P\": what stands after its column 1 is ignored"},
    {"check_strand2_too_short.txt", 57, Severity::Error, "strand2-too-short",
     "strand 2 \"s\" is shorter than strand 1 \"S Y\": it has no allele at column 3; parent 1 is built "
     "without this section"},
    {"check_strand_double_separator.txt", 55, Severity::Error, "strand-separator",
     "strand 1 \"S  Y\" has a separator of more than one character at column 2: write one separator between "
     "two alleles, as in \"S Y\"; parent 1 is built without chromosome section 1"},
    {"check_strand_missing.txt", 53, Severity::Error, "strand-missing",
     "parent 1's chromosome section 1 has no <STRAND2>: parent 1 is built without this section"},
    {"check_strand_outside_chromosome.txt", 65, Severity::Warning, "strand-outside-chromosome",
     "<STRAND1> stands outside a chromosome section that is read, and is ignored, with its value \"S Y\" on "
     "line 66"},
    {"check_strand_unknown_symbol.txt", 55, Severity::Error, "strand-symbol-unknown",
     "strand 1 \"S Q\": the allele \"Q\" at column 3 is a symbol of no gene; parent 1 is built without "
     "chromosome section 1"},
    {"check_strand_without_separator.txt", 55, Severity::Error, "strand-separator",
     "strand 1 \"SY\" has no separator before its \"Y\" at column 2, which is read as a separator: write one "
     "separator between two alleles, as in \"S Y\"; parent 1 is built without chromosome section 1"},
    {"check_stray_line.txt", 24, Severity::Warning, "stray-line",
     "the line \"Seed color follows\" follows no value tag and is ignored"},
    {"check_symbol_case.txt", 44, Severity::Warning, "symbol-case",
     "the dominant symbol \"p\" of gene record 3 is not an upper-case letter: the dominant allele is told by "
     "its upper case"},
    {"check_symbol_cut.txt", 16, Severity::Warning, "symbol-cut",
     "the <DOMINANT_SYMBOL> value \"Ss\" is more than one character: the dominant symbol is its first, "
     "\"S\""},
    {"check_symbol_empty.txt", 20, Severity::Error, "symbol-empty",
     "the <RECESSIVE_SYMBOL> value is empty: the recessive symbol is none, and no strand can name it"},
    {"check_symbol_shared.txt", 38, Severity::Warning, "symbol-shared",
     "the symbol \"y\" of gene 3 (\"Flower color\") is also a symbol of gene 2 (\"Seed color\") on line 24: "
     "in a strand it names gene 2 (\"Seed color\")"},
    {"check_symbols_equal.txt", 48, Severity::Error, "symbols-equal",
     "the dominant and the recessive symbol of gene record 3 are both \"P\": the two alleles cannot be told "
     "apart"},
    {"check_unknown_tag.txt", 52, Severity::Warning, "unknown-tag", "unknown tag \"<NOTES>\" is ignored"},
    {"check_value_cut.txt", 3, Severity::Warning, "value-cut",
     "the <GENUS> value is 40 characters long: only its first 31 are kept, "
     "\"Pisumxxxxxxxxxxxxxxxxxxxxxxxxxx\""},
    // A UTF-8 value keeps its whole letters: 30 of its 36 bytes.
    {"cli_long_utf8_names.txt", 12, Severity::Warning, "value-cut",
     "the <GENE_TRAIT> value is 36 bytes long: only its first 30 are kept, "
     "\"\xD0\xA4\xD0\xBE\xD1\x80\xD0\xBC\xD0\xB0 \xD1\x81\xD0\xB5\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB8 "
     "\xD0\xB3\xD0\xBE\xD1\x80\""},
    {"check_value_is_tag.txt", 2, Severity::Error, "value-is-tag",
     "<GENUS> has no value: it takes the next line, <SPECIES> on line 3, as its value, and that tag is not "
     "seen there"},
    {"check_value_missing_at_end.txt", 78, Severity::Error, "value-missing-at-end",
     "<COMMON_NAME> is the last line read and has no value: the common name is empty"},
    {"check_value_repeated.txt", 10, Severity::Warning, "value-repeated",
     "<GENUS> is given again: the genus on line 11 replaces the one on line 3"},

    {"cli_parent2_lacks_gene.txt", 46, Severity::Error, "parents-mismatch",
     "the parents cannot be bred: parent 2's chromosome 1 lacks gene position 2, which is \"Seed color\" in "
     "parent 1"},
    {"cli_parent2_lacks_chromosome.txt", 51, Severity::Error, "parents-mismatch",
     "the parents cannot be bred: parent 2 lacks chromosome 2, which carries \"Flower color\" in parent 1"},
    {"cli_mixed_encodings.txt", 7, Severity::Note, "not-utf8",
     "the <COMMON_NAME> value is not valid UTF-8: it is shown as Latin-1, \"Erbse gr\u00fcn\""},
};

class EachKindOfFinding : public ::testing::TestWithParam<FindingCase> {};

TEST_P(EachKindOfFinding, IsFoundAtItsLineWithItsSeverityAndMessage) {
  const FindingCase& expected = GetParam();
  const Finding finding{expected.line, expected.severity, expected.code, expected.message};
  EXPECT_THAT(CheckFile(Fixture(expected.fixture)), Contains(finding));
}

std::string CaseName(const ::testing::TestParamInfo<FindingCase>& info) {
  std::string name = std::filesystem::path(info.param.fixture).stem().string() + "_" + info.param.code;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EachKindOfFinding, ::testing::ValuesIn(kFindingCases), CaseName);

TEST(DataFileCheckTest, TheTypoOfATeacherNamesTheTagMeantAndItsLine) {
  const std::vector<Finding> findings = CheckFile(Fixture("check_dominant_symbol_typo.txt"));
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
  for (const std::string& path :
       {Example("garden_pea.txt"), Example("template.txt"), Fixture("ui_fruit_fly.txt"),
        Fixture("check_byte_order_mark_crlf.txt"), Fixture("check_parent_end_tag.txt"),
        Fixture("check_number_trailing_text.txt"), Fixture("check_blank_line.txt"),
        Fixture("cli_mixed_encodings.txt")}) {
    const std::vector<Finding> findings = CheckFile(path);
    const FindingCounts counts = CountFindings(findings);
    EXPECT_EQ(counts.errors, 0) << path << ::testing::PrintToString(findings);
    EXPECT_EQ(counts.warnings, 0) << path << ::testing::PrintToString(findings);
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
  const std::string fixture = TempFolder::Read(Fixture("check_number_trailing_text.txt"));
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

  (void)CheckFile(Fixture("check_gene_not_closed.txt"));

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

}  // namespace
}  // namespace tolvane
