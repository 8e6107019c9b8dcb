/*
 * Checks CSV output from a single field up to a whole statistics file. Field and line cases
 * compare CsvField and CsvLine with literal text. The file test builds genes and offspring, passes
 * them through ComputeStatistics and WriteStatisticsCsv, then reads the bytes back and looks for
 * whole rows, so quoting, encoding and empty figures are checked together.
 */
#include "base/csv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "experiment/statistics_table.h"
#include "support/temp_file.h"

namespace tolvane {
namespace {

using tolvane::testing::TempFolder;

struct FieldCase {
  const char* text;
  const char* field;
};

class CsvFieldCases : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvFieldCases, QuotesOnlyWhatNeedsIt) { EXPECT_EQ(CsvField(GetParam().text), GetParam().field); }

// A lone quote becomes four characters: it is doubled, then one is put on each side. Spaces at the
// ends and letters beyond ASCII call for no quotes.
INSTANTIATE_TEST_SUITE_P(Fields, CsvFieldCases,
                         ::testing::Values(FieldCase{"Smooth", "Smooth"}, FieldCase{"", ""},
                                           FieldCase{"Smooth, Yellow", "\"Smooth, Yellow\""},
                                           FieldCase{"the \"wild\" type", "\"the \"\"wild\"\" type\""},
                                           FieldCase{"\"", "\"\"\"\""},
                                           FieldCase{"two\nlines", "\"two\nlines\""},
                                           FieldCase{"cr\r", "\"cr\r\""}, FieldCase{"Größe", "Größe"},
                                           FieldCase{" padded ", " padded "}));

TEST(CsvLine, JoinsWithCommasAndEndsWithCrLf) { EXPECT_EQ(CsvLine({"1", "a,b", ""}), "1,\"a,b\",\r\n"); }

TEST(StatisticsCsv, NamesWithCommasQuotesAndLettersBeyondAsciiReadBack) {
  std::vector<std::unique_ptr<GeneDefinition>> table;
  table.push_back(std::make_unique<GeneDefinition>("Size, overall", "Groß \"tall\"", 'T', "klein", 't', 0.0));
  table.push_back(std::make_unique<GeneDefinition>("Farbe", "\xe9tonnant", 'E', "e", 'e', 0.0));  // Latin-1
  // Each class looked up below is met by exactly one child, hence its observed 1; only the second
  // child has the crossover flag set.
  const std::vector<Offspring> offspring{{false, "Tt Ee"}, {true, "tt ee"}};
  // The indices {0, 1} choose both genes for the joint classes; the file counts from one, so they
  // appear as "1,2", quoted for its comma.
  const ExperimentStatistics statistics = ComputeStatistics(table, offspring, nullptr, nullptr, {0, 1});

  TempFolder folder;
  const std::string file = (folder.path() / "table.csv").string();
  ASSERT_TRUE(WriteStatisticsCsv(file, statistics));
  const std::string text = TempFolder::Read(file);
  // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
  // test.
  EXPECT_EQ(
      text.rfind("position,gene,class kind,class,observed,expected,chi-square,degrees of freedom,p-value,"
                 "verdict\r\n",
                 0),
      0u);
  // Nothing is expected without parents: no test, its figures empty.
  EXPECT_NE(text.find("1,\"Size, overall\",genotype,heterozygous (Tt),1,0,,,,no test\r\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("1,\"Size, overall\",phenotype,\"Groß \"\"tall\"\"\",1,0,,,,no test\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("2,Farbe,phenotype,\xc3\xa9tonnant,1,0,,,,no test\r\n"), std::string::npos);
  EXPECT_NE(text.find("\"1,2\",\"Size, overall, Farbe\",joint phenotype,\"klein, e\",1,0,,,,no test\r\n"),
            std::string::npos);
  EXPECT_NE(text.find(",,crossover,at least one crossover gene,1,0,,,,no test\r\n"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
}

TEST(StatisticsCsv, AFileThatCannotBeWrittenFailsAndKeepsNothing) {
  TempFolder folder;
  const ExperimentStatistics statistics;
  EXPECT_FALSE(WriteStatisticsCsv((folder.path() / "missing" / "table.csv").string(), statistics));
  EXPECT_FALSE(WriteStatisticsCsv("", statistics));
}

}  // namespace
}  // namespace tolvane
