// The data file check's cases: for each kind of finding, the data file that shows it (the example with
// the mistake made in it) and the exact line, severity, code and message the check must give. The check's
// tests hold each case against the check; the whole road takes each file too.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "authoring/data_file_check.h"
#include "support/example_recipe.h"

namespace tolvane::testing {

struct FindingCase {
  const char* name;      // the mistake
  ExampleRecipe recipe;  // the example with the mistake made in it
  int line;
  Severity severity;
  const char* code;
  const char* message;
  const char* fixture = nullptr;  // in place of the recipe: a file of tests/fixtures
};

// The data file of a case: its fixture, or the example as its recipe leaves it.
inline std::string CaseBytes(const FindingCase& c) {
  if (c.fixture == nullptr) return ExampleBytes(c.recipe);
  std::ifstream in(std::string(TOLVANE_FIXTURES_DIR) + "/" + c.fixture, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One case for each kind of finding: the example with one mistake in it, or a fixture file where the
// mistake is more than a line or two.
inline const std::vector<FindingCase>& FindingCases() {
  static const std::vector<FindingCase> cases = {
      {"after_last_read",
       {{InsertAfter(77, "Thanks for reading")}},
       78,
       Severity::Warning,
       "after-last-read",
       "the line \"Thanks for reading\" stands after everything that is read and is ignored"},
      {"blank_line",
       {{InsertAfter(51, "   ")}},
       52,
       Severity::Note,
       "blank-line",
       "a line of only white space stands after no value tag and is ignored"},
      {"byte_order_mark_crlf",
       {.edits = {}, .crlfWithByteOrderMark = true},
       1,
       Severity::Note,
       "byte-order-mark",
       "a UTF-8 byte-order mark at the start of the file is skipped"},
      {"byte_order_mark_crlf",
       {.edits = {}, .crlfWithByteOrderMark = true},
       1,
       Severity::Note,
       "crlf-line-ends",
       "lines end with CR LF; the CR is not part of the line"},
      {"chance_out_of_range",
       {{Replace(50, "150")}},
       50,
       Severity::Warning,
       "chance-out-of-range",
       "the crossover chance of gene record 3 is \"150\": a chance is a percentage from 0 to 100"},
      {"chromosome_count",
       {{Replace(9, "3")}},
       52,
       Severity::Error,
       "chromosome-count",
       "the chromosome count is 3 (line 9), but parent 1's section holds 2 chromosome sections: the rest are "
       "taken from parent 2's section"},
      {"chromosome_not_closed",
       {{Remove(58)}},
       53,
       Severity::Error,
       "chromosome-not-closed",
       "parent 1's chromosome section 1 has no </CHROMOSOME> before the next <CHROMOSOME> on line 58: it "
       "runs "
       "on to line 63, and that section's strands replace its own"},
      {"chromosome_outside_parent",
       {{InsertAfter(51, "<CHROMOSOME>\n<STRAND1>\nS\n<STRAND2>\ns\n</CHROMOSOME>")}},
       52,
       Severity::Warning,
       "chromosome-outside-parent",
       "a chromosome section before the first <PARENT> line belongs to neither parent and is not read"},
      {"chromosome_unreadable",
       {{Remove(77)}},
       72,
       Severity::Warning,
       "chromosome-unreadable",
       "parent 2's chromosome section 2 cannot be read to its end: the reading ends before its "
       "</CHROMOSOME>"},
      {"comment_not_at_start",
       {{InsertAfter(1, "  <!-- indented -->"), InsertAfter(2, "  <!-- the genus -->")}},
       2,
       Severity::Warning,
       "comment-not-at-start",
       "white space stands before <!--, so the line is no comment; it is ignored as text"},
      {"count_not_a_number",
       {{Replace(9, "two")}},
       9,
       Severity::Error,
       "not-a-number",
       "the <CHROMOSOME_COUNT> value \"two\" is not a number: the count is 0"},
      // 2,5 read as 2 changes the experiment: a warning.
      {"decimal_comma",
       {{Replace(22, "2,5")}},
       22,
       Severity::Warning,
       "decimal-comma",
       "the <CROSSOVER_CHANCE> value \"2,5\" is read as \"2\": a comma is no decimal mark, so the rest is "
       "ignored; write \"2.5\""},
      {"dominant_symbol_typo",
       {{Replace(29, "<DOMINANT_SYMBL>")}},
       29,
       Severity::Error,
       "unknown-tag",
       "unknown tag \"<DOMINANT_SYMBL>\" is ignored, with its value \"Y\" on line 30; did you mean "
       "<DOMINANT_SYMBOL>?"},
      {"end_tag_unmatched",
       {{InsertAfter(51, "</GENE>")}},
       52,
       Severity::Warning,
       "end-tag-unmatched",
       "</GENE> closes no gene record and is ignored"},
      {"field_outside_gene",
       {{InsertAfter(9, "<GENE_TRAIT>\nHeight")}},
       10,
       Severity::Warning,
       "field-outside-gene",
       "<GENE_TRAIT> stands outside a gene record and is ignored, with its value \"Height\" on line 11"},
      {"gene_carried_twice",
       {{Replace(61, "P S"), Replace(63, "p s"), Replace(74, "p S"), Replace(76, "p s")}},
       10,
       Severity::Warning,
       "gene-carried-twice",
       "gene 1 (\"Seed shape\") stands at gene positions 1 and 4 of parent 1: the results count it at gene "
       "position 1 only; gene position 4 is not counted, as the results show only parent 1's first 3 gene "
       "positions, one per gene"},
      {"gene_not_shown",
       {{Replace(55, "S Y S"), Replace(57, "s y s"), Replace(68, "S y S"), Replace(70, "s Y s")}},
       38,
       Severity::Error,
       "gene-not-shown",
       "gene 3 (\"Flower color\") stands only at gene position 4 of parent 1, but the results show only "
       "parent 1's first 3 gene positions, one per gene: its counts are never shown"},
      {"cr_line_ends",
       {},
       1,
       Severity::Error,
       "cr-line-ends",
       "lines end with CR alone, without LF: the reader takes every such line end as part of one long line; "
       "save the file with LF (or CR LF) line ends",
       "check_cr_line_ends.txt"},
      {"utf16",
       {},
       0,
       Severity::Error,
       "utf16",
       "the file is UTF-16 text: the reader takes UTF-8 (or ASCII) text, so it finds none of its tags; save "
       "the file as UTF-8",
       "check_utf16.txt"},
      {"gene_field_missing",
       {{Remove(35, 2)}},
       24,
       Severity::Warning,
       "gene-field-missing",
       "gene record 2 has no <CROSSOVER_CHANCE>: its crossover chance is 0"},
      {"gene_not_carried",
       {{InsertAfter(51,
                     "<GENE>\n<GENE_TRAIT>\nPod "
                     "color\n<DOMINANT_ALLELE>\nGreen\n<DOMINANT_SYMBOL>\nG\n<RECESSIVE_ALLELE>\nYellow\n<"
                     "RECESSIVE_SYMBOL>\ng\n<CROSSOVER_CHANCE>\n5\n</GENE>")}},
       52,
       Severity::Error,
       "gene-not-carried",
       "gene 4 (\"Pod color\") is on no chromosome of parent 1: its results count nothing"},
      {"gene_not_closed",
       {{Remove(23)}},
       10,
       Severity::Error,
       "gene-not-closed",
       "gene record 1 has no </GENE> before the next <GENE> on line 23: it runs on to the </GENE> on line "
       "36, "
       "and that record's fields replace its own"},
      {"gene_unreadable",
       {{InsertAfter(77, "<GENE>\n<GENE_TRAIT>\nPod color")}},
       78,
       Severity::Error,
       "gene-unreadable",
       "gene record 4 cannot be read: the reading ends before its </GENE>; it is not loaded"},
      {"header_missing",
       {{Remove(4, 2)}},
       0,
       Severity::Warning,
       "header-missing",
       "the file has no <SPECIES> line: the species is empty"},
      {"line_too_long",
       {{InsertAfter(51, "<!-- " + std::string(130, 'x'))}},
       52,
       Severity::Error,
       "line-too-long",
       "the line is 135 characters long, more than the 126 a line may hold: the reading ends here, and "
       "neither "
       "it nor the 26 lines after it are read"},
      {"lower_case_genus",
       {{Replace(2, "<genus>")}},
       2,
       Severity::Error,
       "unknown-tag",
       "unknown tag \"<genus>\" is ignored, with its value \"Pisum\" on line 3; did you mean <GENUS>?"},
      {"no_final_line_end",
       {.edits = {}, .withoutFinalLineEnd = true},
       77,
       Severity::Warning,
       "no-final-line-end",
       "the last line has no line end and is not read; end it with a line end"},
      {"not_a_number",
       {{Replace(50, "often")}},
       50,
       Severity::Warning,
       "not-a-number",
       "the <CROSSOVER_CHANCE> value \"often\" is not a number: the chance is 0"},
      {"number_trailing_text",
       {{Replace(22, "2.5 %")}},
       22,
       Severity::Note,
       "number-trailing-text",
       "the <CROSSOVER_CHANCE> value \"2.5 %\" is read as \"2.5\": the rest is ignored"},
      {"parent_end_tag",
       {{InsertAfter(64, "</PARENT>"), InsertAfter(77, "</PARENT>")}},
       65,
       Severity::Note,
       "parent-end-tag",
       "the format has no </PARENT>: a parent's section runs on to the next <PARENT>; the line is ignored"},
      {"parent_extra",
       {{InsertAfter(77, "<PARENT>")}},
       78,
       Severity::Warning,
       "parent-extra",
       "a third <PARENT> line is no parent of its own: the chromosome sections after it count on for parent "
       "2"},
      {"position_differs",
       {{Replace(68, "Y s"), Replace(70, "y S")}},
       66,
       Severity::Warning,
       "position-differs",
       "gene position 1 of chromosome 1 is gene 1 (\"Seed shape\") in parent 1 but gene 2 (\"Seed color\") "
       "in "
       "parent 2: the offspring pair them all the same"},
      {"position_extra",
       {{Replace(68, "S y P"), Replace(70, "s Y p")}},
       66,
       Severity::Warning,
       "position-extra",
       "parent 2's chromosome 1 has 3 gene positions, parent 1's 2: the rest are not bred"},
      {"separator_is_symbol",
       {{Replace(55, "SPY"), Replace(57, "sPy"), Replace(68, "SPy"), Replace(70, "sPY")}},
       55,
       Severity::Warning,
       "separator-is-symbol",
       "strand 1 \"SPY\": the separator \"P\" at column 2 is a gene symbol, but it is skipped, not read as "
       "an "
       "allele"},
      {"strand2_symbol_foreign",
       {{Replace(70, "s Q")}},
       70,
       Severity::Warning,
       "strand2-symbol-foreign",
       "strand 2 \"s Q\": the allele \"Q\" at column 3 is not a symbol of gene 2 (\"Seed color\"), which "
       "strand 1 names there"},
      {"strand2_too_long",
       {{Replace(63, "p P")}},
       63,
       Severity::Warning,
       "strand2-too-long",
       "strand 2 \"p P\" is longer than strand 1 \"P\": what stands after its column 1 is ignored"},
      {"strand2_too_short",
       {{Replace(57, "s")}},
       57,
       Severity::Error,
       "strand2-too-short",
       "strand 2 \"s\" is shorter than strand 1 \"S Y\": it has no allele at column 3; parent 1 is built "
       "without this section"},
      {"strand_double_separator",
       {{Replace(55, "S  Y")}},
       55,
       Severity::Error,
       "strand-separator",
       "strand 1 \"S  Y\" has a separator of more than one character at column 2: write one separator "
       "between "
       "two alleles, as in \"S Y\"; parent 1 is built without chromosome section 1"},
      {"strand_missing",
       {{Remove(56, 2)}},
       53,
       Severity::Error,
       "strand-missing",
       "parent 1's chromosome section 1 has no <STRAND2>: parent 1 is built without this section"},
      {"strand_outside_chromosome",
       {{InsertAfter(64, "<STRAND1>\nS Y")}},
       65,
       Severity::Warning,
       "strand-outside-chromosome",
       "<STRAND1> stands outside a chromosome section that is read, and is ignored, with its value \"S Y\" "
       "on "
       "line 66"},
      {"strand_unknown_symbol",
       {{Replace(55, "S Q")}},
       55,
       Severity::Error,
       "strand-symbol-unknown",
       "strand 1 \"S Q\": the allele \"Q\" at column 3 is a symbol of no gene; parent 1 is built without "
       "chromosome section 1"},
      {"strand_without_separator",
       {{Replace(55, "SY")}},
       55,
       Severity::Error,
       "strand-separator",
       "strand 1 \"SY\" has no separator before its \"Y\" at column 2, which is read as a separator: write "
       "one "
       "separator between two alleles, as in \"S Y\"; parent 1 is built without chromosome section 1"},
      {"stray_line",
       {{InsertAfter(23, "Seed color follows")}},
       24,
       Severity::Warning,
       "stray-line",
       "the line \"Seed color follows\" follows no value tag and is ignored"},
      {"symbol_case",
       {{Replace(44, "p"), Replace(48, "P")}},
       44,
       Severity::Warning,
       "symbol-case",
       "the dominant symbol \"p\" of gene record 3 is not an upper-case letter: the dominant allele is told "
       "by "
       "its upper case"},
      {"symbol_cut",
       {{Replace(16, "Ss")}},
       16,
       Severity::Warning,
       "symbol-cut",
       "the <DOMINANT_SYMBOL> value \"Ss\" is more than one character: the dominant symbol is its first, "
       "\"S\""},
      {"symbol_empty",
       {{Replace(20, " ")}},
       20,
       Severity::Error,
       "symbol-empty",
       "the <RECESSIVE_SYMBOL> value is empty: the recessive symbol is none, and no strand can name it"},
      {"symbol_shared",
       {{Replace(48, "y")}},
       38,
       Severity::Warning,
       "symbol-shared",
       "the symbol \"y\" of gene 3 (\"Flower color\") is also a symbol of gene 2 (\"Seed color\") on line "
       "24: "
       "in a strand it names gene 2 (\"Seed color\")"},
      {"symbols_equal",
       {{Replace(48, "P")}},
       48,
       Severity::Error,
       "symbols-equal",
       "the dominant and the recessive symbol of gene record 3 are both \"P\": the two alleles cannot be "
       "told "
       "apart"},
      {"unknown_tag",
       {{InsertAfter(51, "<NOTES>")}},
       52,
       Severity::Warning,
       "unknown-tag",
       "unknown tag \"<NOTES>\" is ignored"},
      {"value_cut",
       {{Replace(3, "Pisum" + std::string(35, 'x'))}},
       3,
       Severity::Warning,
       "value-cut",
       "the <GENUS> value is 40 characters long: only its first 31 are kept, "
       "\"Pisumxxxxxxxxxxxxxxxxxxxxxxxxxx\""},
      // A UTF-8 value keeps its whole letters: 30 of its 36 bytes.
      {"long_utf8_names",
       {},
       12,
       Severity::Warning,
       "value-cut",
       "the <GENE_TRAIT> value is 36 bytes long: only its first 30 are kept, "
       "\"\xD0\xA4\xD0\xBE\xD1\x80\xD0\xBC\xD0\xB0 \xD1\x81\xD0\xB5\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB8 "
       "\xD0\xB3\xD0\xBE\xD1\x80\"",
       "cli_long_utf8_names.txt"},
      {"value_is_tag",
       {{Remove(3)}},
       2,
       Severity::Error,
       "value-is-tag",
       "<GENUS> has no value: it takes the next line, <SPECIES> on line 3, as its value, and that tag is not "
       "seen there"},
      {"value_missing_at_end",
       {{InsertAfter(77, "<COMMON_NAME>")}},
       78,
       Severity::Error,
       "value-missing-at-end",
       "<COMMON_NAME> is the last line read and has no value: the common name is empty"},
      {"value_repeated",
       {{InsertAfter(9, "<GENUS>\nLathyrus")}},
       10,
       Severity::Warning,
       "value-repeated",
       "<GENUS> is given again: the genus on line 11 replaces the one on line 3"},

      {"parent2_lacks_gene",
       {},
       46,
       Severity::Error,
       "parents-mismatch",
       "the parents cannot be bred: parent 2's chromosome 1 lacks gene position 2, which is \"Seed color\" "
       "in "
       "parent 1",
       "cli_parent2_lacks_gene.txt"},
      {"parent2_lacks_chromosome",
       {},
       51,
       Severity::Error,
       "parents-mismatch",
       "the parents cannot be bred: parent 2 lacks chromosome 2, which carries \"Flower color\" in parent 1",
       "cli_parent2_lacks_chromosome.txt"},
      {"mixed_encodings",
       {},
       7,
       Severity::Note,
       "not-utf8",
       "the <COMMON_NAME> value is not valid UTF-8: it is shown as Latin-1, \"Erbse gr\u00fcn\"",
       "cli_mixed_encodings.txt"},
  };
  return cases;
}

}  // namespace tolvane::testing
