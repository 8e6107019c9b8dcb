// The check of the mode tags: each kind of mistake, made in one of the examples, is found at its line
// with its severity and code; the examples themselves have none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "authoring/data_file_check.h"
#include "support/temp_file.h"

namespace tolvane {
namespace {

using testing::TempFolder;

std::string Example(const std::string& name) {
  return TempFolder::Read(std::string(TOLVANE_EXAMPLES_DIR) + "/" + name);
}

// The example with line `line` (from 1) replaced by `text` (several lines when it holds line ends).
std::string Edited(const std::string& example, int line, const std::string& text) {
  std::istringstream in(Example(example));
  std::string edited;
  std::string current;
  for (int number = 1; std::getline(in, current); ++number)
    edited += (number == line ? text : current) + "\n";
  return edited;
}

struct ModeMistake {
  const char* name;
  const char* example;
  int line;
  const char* text;
  int foundAt;
  Severity severity;
  const char* code;
};

void PrintTo(const ModeMistake& c, std::ostream* out) { *out << c.name; }

const ModeMistake kMistakes[] = {
    {"a misspelt mode tag", "yellow_mouse.txt", 25, "<LETHAL_GENOTYP>", 25, Severity::Error, "unknown-tag"},
    {"a lethal genotype of foreign symbols", "yellow_mouse.txt", 26, "YQ", 25, Severity::Error,
     "lethal-genotype-foreign"},
    {"a lethal genotype of one symbol", "yellow_mouse.txt", 26, "Y", 25, Severity::Error,
     "lethal-genotype-foreign"},
    {"a mask of an unknown trait", "labrador_coat.txt", 26, "Coat color", 25, Severity::Error,
     "mask-trait-unknown"},
    {"a mask of its own trait", "labrador_coat.txt", 26, "Pigment deposit", 25, Severity::Error,
     "mask-trait-unknown"},
    {"a mask without its phenotype", "labrador_coat.txt", 29, "<!-- none -->", 27, Severity::Error,
     "mask-incomplete"},
    {"a mask's when misspelt", "labrador_coat.txt", 28, "recessive", 27, Severity::Error,
     "mask-when-unknown"},
    {"a sex other than the two", "white_eyed_drosophila.txt", 61, "Hermaphrodite", 60, Severity::Error,
     "sex-unknown"},
    {"a male without a Y strand", "white_eyed_drosophila.txt", 66, "w", 60, Severity::Error,
     "male-without-y"},
    {"two females", "white_eyed_drosophila.txt", 61, "Female", 60, Severity::Warning, "sexes-not-crossed"},
    {"a female with a Y strand", "white_eyed_drosophila.txt", 51, "-", 45, Severity::Error,
     "y-strand-not-male"},
    {"the X out of range", "white_eyed_drosophila.txt", 15, "3", 14, Severity::Error,
     "x-chromosome-out-of-range"},
    {"sexes without an X", "white_eyed_drosophila.txt", 14, "<!-- no X -->", 45, Severity::Warning,
     "sex-without-x"},
    {"a sex before the parents", "white_eyed_drosophila.txt", 13, "2\n<SEX>\nMale", 14, Severity::Warning,
     "sex-outside-parent"},
    {"a mode field outside a gene", "snapdragon_colour.txt", 9, "1\n<HETEROZYGOTE_PHENOTYPE>\nPink", 10,
     Severity::Warning, "mode-field-outside-gene"},
};

class ModeCheck : public ::testing::TestWithParam<ModeMistake> {};

TEST_P(ModeCheck, FindsTheMistakeAtItsLine) {
  const ModeMistake& c = GetParam();
  const std::vector<Finding> findings = CheckDataFile(Edited(c.example, c.line, c.text));
  const bool found = std::any_of(findings.begin(), findings.end(), [&c](const Finding& f) {
    return f.line == c.foundAt && f.severity == c.severity && f.code == c.code;
  });
  EXPECT_TRUE(found) << c.name << ": " << FindingsText("file", findings);
}

INSTANTIATE_TEST_SUITE_P(Mistakes, ModeCheck, ::testing::ValuesIn(kMistakes));

TEST(ModeCheckTest, TheExamplesOfTheModesAreWellFormed) {
  for (const char* name : {"snapdragon_colour.txt", "yellow_mouse.txt", "white_eyed_drosophila.txt",
                           "labrador_coat.txt", "sweet_pea_flower.txt"}) {
    EXPECT_THAT(CheckDataFile(Example(name)), ::testing::IsEmpty()) << name;
  }
}

}  // namespace
}  // namespace tolvane
