/*
 * Checks how DataFileReader turns a tagged text file into header values, gene records and the
 * strands of two parents. A test first calls ReadOrganismInfo, which scans the file and sets the
 * public header fields and counters; ReadGeneInfo and the two chromosome reads then deliver one
 * record per call. A read that succeeds moves its own counter (nextGene, nextParent1Chromosome or
 * nextParent2Chromosome) on by one, and a read that fails leaves it where it was. GeneRead and
 * StrandRead hold the outputs of one read and start with marker values, so an output the reader
 * left alone can be told from one it set to empty. Cases that need special contents write their
 * own file into a TempFolder.
 */
#include "data/data_file_reader.h"

#include <climits>
#include <clocale>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/comma_locale.h"
#include "support/temp_file.h"

namespace tolvane {
namespace {

using testing::Lines;
using testing::TempFolder;

// Several tests below spell out this file's genes, strands and counts, so a change to the example
// means changing their expected values as well.
const std::string kExample = std::string(TOLVANE_EXAMPLES_DIR) + "/garden_pea.txt";

// The outputs of one gene read, with recognisable "untouched" values.
struct GeneRead {
  std::string trait = "untouched";
  std::string dominantName = "untouched";
  char dominantSymbol = '?';
  std::string recessiveName = "untouched";
  char recessiveSymbol = '?';
  // No file here gives a negative chance, so finding exactly -7.0 after a read shows that the
  // reader did not write to it.
  double chance = -7.0;
  bool ok = false;

  // The members go in by reference, so whatever the record lacks keeps its earlier value. Use a
  // fresh GeneRead for each read, or leftovers of the previous record look like results.
  void From(DataFileReader& reader) {
    ok = reader.ReadGeneInfo(trait, dominantName, dominantSymbol, recessiveName, recessiveSymbol, chance);
  }
};

struct StrandRead {
  std::string strand1 = "untouched";
  std::string strand2 = "untouched";
  bool ok = false;
};

// Reads the next section of one parent and so moves that parent's counter as a side effect, even
// where the caller drops the result. Any parent number other than 1 means parent 2.
StrandRead ReadChromosome(DataFileReader& reader, int parent) {
  StrandRead read;
  read.ok = parent == 1 ? reader.ReadParent1Chromosome(read.strand1, read.strand2)
                        : reader.ReadParent2Chromosome(read.strand1, read.strand2);
  return read;
}

TEST(DataFileReaderExample, HeaderValuesAndGeneCount) {
  DataFileReader reader;
  // An assertion, not an expectation: without a successful scan the values checked below would
  // mean nothing.
  ASSERT_TRUE(reader.ReadOrganismInfo(kExample));
  EXPECT_EQ(reader.genus, "Pisum");
  EXPECT_EQ(reader.species, "sativum");
  EXPECT_EQ(reader.commonName, "Garden pea");
  EXPECT_EQ(reader.numChromosomes, 2);
  EXPECT_EQ(reader.numGenes, 3);
  EXPECT_EQ(reader.scientificName, "");  // filled by its users, never by the reader
  EXPECT_EQ(reader.OpenFailure(), "");
}

TEST(DataFileReaderExample, GeneRecordsInFileOrderThenFalseWithOutputsUntouched) {
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(kExample));
  struct Expected {
    const char* trait;
    const char* dominant;
    char dominantSymbol;
    const char* recessive;
    char recessiveSymbol;
    double chance;
  };
  const Expected expected[] = {{"Seed shape", "Smooth", 'S', "Wrinkled", 's', 2.5},
                               {"Seed color", "Yellow", 'Y', "Green", 'y', 0.0},
                               {"Flower color", "Purple", 'P', "White", 'p', 10.0}};
  // The one reader carries the position from pass to pass, so the order of this table must be the
  // order of the records in the file.
  for (const auto& e : expected) {
    GeneRead gene;
    gene.From(reader);
    ASSERT_TRUE(gene.ok) << e.trait;
    EXPECT_EQ(gene.trait, e.trait);
    EXPECT_EQ(gene.dominantName, e.dominant);
    EXPECT_EQ(gene.dominantSymbol, e.dominantSymbol);
    EXPECT_EQ(gene.recessiveName, e.recessive);
    EXPECT_EQ(gene.recessiveSymbol, e.recessiveSymbol);
    EXPECT_DOUBLE_EQ(gene.chance, e.chance);
  }
  EXPECT_EQ(reader.nextGene, 3);
  // A fourth read on a file of three genes. The fresh markers show that a read past the end
  // returns false before it stores anything.
  GeneRead fourth;
  fourth.From(reader);
  EXPECT_FALSE(fourth.ok);
  EXPECT_EQ(fourth.trait, "untouched");
  EXPECT_EQ(fourth.dominantSymbol, '?');
  EXPECT_EQ(fourth.chance, -7.0);
  EXPECT_EQ(reader.nextGene, 3);
}

TEST(DataFileReaderExample, ChromosomesOfEachParentThenFalse) {
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(kExample));
  // One row per chromosome, as strand 1 and strand 2, in file order: the first chromosome of
  // parent 1 is "S Y" over "s y".
  const char* parent1[][2] = {{"S Y", "s y"}, {"P", "p"}};
  const char* parent2[][2] = {{"S y", "s Y"}, {"p", "p"}};
  for (auto& strands : parent1) {
    auto read = ReadChromosome(reader, 1);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.strand1, strands[0]);
    EXPECT_EQ(read.strand2, strands[1]);
  }
  for (auto& strands : parent2) {
    auto read = ReadChromosome(reader, 2);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.strand1, strands[0]);
    EXPECT_EQ(read.strand2, strands[1]);
  }
  auto past = ReadChromosome(reader, 2);
  EXPECT_FALSE(past.ok);
  EXPECT_EQ(past.strand1, "untouched");
  EXPECT_EQ(past.strand2, "untouched");
  // Two successful reads, and the third, failed one added nothing.
  EXPECT_EQ(reader.nextParent2Chromosome, 2);
  // Parent 1's count runs on to the end of the file, into parent 2's sections.
  EXPECT_EQ(ReadChromosome(reader, 1).strand1, "S y");
  EXPECT_EQ(ReadChromosome(reader, 1).strand1, "p");
  EXPECT_FALSE(ReadChromosome(reader, 1).ok);
  // Two sections of its own and the two of parent 2 make 4; the failed fifth read does not count.
  EXPECT_EQ(reader.nextParent1Chromosome, 4);
}

// The line rules, seen through the header values a file gives.
struct HeaderCase {
  // Becomes part of the test's name through the lambda that ends the instantiation below, so it
  // must be unique and made of letters, digits and underscores.
  const char* name;
  std::string file;
  std::string genus;
  // The defaults keep the cases short but are compared like given values: a case that leaves out
  // the species asserts that it is empty, and one that leaves out the count asserts 0.
  std::string species = "";
  int chromosomeCount = 0;

  // GoogleTest finds this by argument-dependent lookup and prints the case's name in messages,
  // where it would otherwise dump the bytes of the object.
  friend void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }
};

class DataFileReaderLineRules : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DataFileReaderLineRules, GivesHeaderValues) {
  const HeaderCase& c = GetParam();
  TempFolder folder;
  DataFileReader reader;
  // The scan must succeed for every case, including the empty file and those where a long line
  // ends reading early. Such an early end shows only in the values, not in the result.
  ASSERT_TRUE(reader.ReadOrganismInfo(folder.Write("case.txt", c.file)));
  EXPECT_EQ(reader.genus, c.genus);
  EXPECT_EQ(reader.species, c.species);
  EXPECT_EQ(reader.numChromosomes, c.chromosomeCount);
}

// Letters of two bytes put the 31-byte limit in the middle of the 16th letter, so a cut at a whole
// character leaves 15 letters, 30 bytes.
const std::string kCyrillic20 = [] {  // 20 two-byte letters, 40 bytes
  std::string text;
  for (int i = 0; i < 20; ++i) text += "\xD0\xA4";
  return text;
}();
// Ten signs take 30 bytes and the eleventh would need 33, so here too 30 bytes are what fits into
// 31.
const std::string kEuro11 = [] {  // 11 three-byte signs, 33 bytes
  std::string text;
  for (int i = 0; i < 11; ++i) text += "\xE2\x82\xAC";
  return text;
}();

// The tag takes 7 characters, which leaves 119 spaces. Blanks after a tag are ignored, so the line
// still works as <GENUS>. The CR LF case with the same line shows that the carriage return does
// not count towards the limit.
const std::string k126(126 - 7, ' ');  // pads "<GENUS>" to a line of exactly 126 characters
// One space more and reading stops at this line: in LineOf127EndsReading the species from before
// it is kept, while the proper <GENUS> and "Pisum" after it are not seen.
const std::string k127(127 - 7, ' ');

// After a value tag, the next line that is neither empty nor a comment is the value, whatever it
// holds. In MissingValueSwallowsNextTag, <GENUS> therefore takes "<SPECIES>" as its value,
// "sativum" is then a line without a tag, and the species stays "first". A line of blanks is not
// an empty line: it is taken as the value and trimmed to nothing. A comment marker counts only at
// the very start of a line. The text with the NUL byte is built with its length, 6, since a plain
// literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileReaderLineRules,
    ::testing::Values(
        HeaderCase{"CommentBetweenTagAndValue", Lines({"<GENUS>", "<!-- the genus -->", "Pisum"}), "Pisum"},
        HeaderCase{"CommentNeedsNoClosingMarker", Lines({"<GENUS>", "<!-- open", "Pisum"}), "Pisum"},
        HeaderCase{"SpaceBeforeCommentMarkerIsAValue", Lines({"<GENUS>", " <!-- x -->"}), "<!-- x -->"},
        HeaderCase{"MissingValueSwallowsNextTag",
                   Lines({"<SPECIES>", "first", "<GENUS>", "<SPECIES>", "sativum"}), "<SPECIES>", "first"},
        HeaderCase{"TagWithBlanksAndTabs", Lines({" \t<GENUS>\t ", "  Pisum  "}), "Pisum"},
        HeaderCase{"CrLfLineEnds", Lines({"<GENUS>", "Pisum", "<CHROMOSOME_COUNT>", "7"}, "\r\n"), "Pisum",
                   "", 7},
        HeaderCase{"LowerCaseTagIgnored", Lines({"<genus>", "Pisum"}), ""},
        HeaderCase{"EmptyLineBeforeValueSkipped", Lines({"<GENUS>", "", "Pisum"}), "Pisum"},
        HeaderCase{"EmptyCrLfLineBeforeValueSkipped", Lines({"<GENUS>", "", "Pisum"}, "\r\n"), "Pisum"},
        HeaderCase{"WhiteSpaceLineIsAnEmptyValue", Lines({"<GENUS>", " \t ", "Pisum"}), ""},
        HeaderCase{"InnerSpacesKept", Lines({"<GENUS>", "Pisum  major"}), "Pisum  major"},
        HeaderCase{"LineOf126Read", Lines({"<GENUS>" + k126, "Pisum"}), "Pisum"},
        HeaderCase{"LineOf126WithCrLfRead", Lines({"<GENUS>" + k126, "Pisum"}, "\r\n"), "Pisum"},
        HeaderCase{"LineOf127EndsReading",
                   Lines({"<SPECIES>", "sativum", "<GENUS>" + k127, "<GENUS>", "Pisum"}), "", "sativum"},
        HeaderCase{"LongCommentEndsReading", Lines({"<!--" + std::string(130, '-'), "<GENUS>", "Pisum"}), ""},
        HeaderCase{"LastLineWithoutLineEndNotSeen", "<GENUS>\nPisum", ""},
        HeaderCase{"ValueTagOnLastLine", Lines({"<GENUS>", "Pisum", "<CHROMOSOME_COUNT>"}), "Pisum", "", 0},
        HeaderCase{"LastOccurrenceWins", Lines({"<GENUS>", "Pisum", "<GENUS>", "Lathyrus"}), "Lathyrus"},
        HeaderCase{"HeaderTagInsideGeneRecord", Lines({"<GENE>", "<GENUS>", "Pisum", "</GENE>"}), "Pisum"},
        HeaderCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF" + Lines({"<GENUS>", "Pisum"}), "Pisum"},
        HeaderCase{"GenusAndSpeciesCutTo31",
                   Lines({"<GENUS>", std::string(40, 'g'), "<SPECIES>", std::string(32, 's')}),
                   std::string(31, 'g'), std::string(31, 's')},
        // A UTF-8 value keeps the whole characters that fit its 31 bytes; other bytes are cut exactly.
        HeaderCase{"Utf8GenusCutAtAWholeCharacter", Lines({"<GENUS>", kCyrillic20}),
                   kCyrillic20.substr(0, 30)},
        HeaderCase{"Utf8SpeciesOfThreeByteCharacters", Lines({"<SPECIES>", kEuro11}), "",
                   kEuro11.substr(0, 30)},
        HeaderCase{"Latin1GenusCutAfter31Bytes", Lines({"<GENUS>", std::string(40, '\xE4')}),
                   std::string(31, '\xE4')},
        HeaderCase{"CountReadsLikeAtoi", Lines({"<CHROMOSOME_COUNT>", "  12 pairs"}), "", "", 12},
        HeaderCase{"CountWithSign", Lines({"<CHROMOSOME_COUNT>", "-3"}), "", "", -3},
        HeaderCase{"CountNotANumber", Lines({"<CHROMOSOME_COUNT>", "two"}), "", "", 0},
        HeaderCase{"CountTooLargeClamped", Lines({"<CHROMOSOME_COUNT>", "99999999999999"}), "", "", INT_MAX},
        HeaderCase{"NulByteEndsTheLineText", Lines({"<GENUS>", std::string("Pis\0um", 6)}), "Pis"},
        HeaderCase{"EmptyFile", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFileReaderHeader, CommonNameCutTo63) {
  TempFolder folder;
  DataFileReader reader;
  ASSERT_TRUE(
      reader.ReadOrganismInfo(folder.Write("long.txt", Lines({"<COMMON_NAME>", std::string(100, 'c')}))));
  EXPECT_EQ(reader.commonName, std::string(63, 'c'));
  ASSERT_TRUE(reader.ReadOrganismInfo(
      folder.Write("utf8.txt", Lines({"<COMMON_NAME>", std::string(61, 'c') + "\xD0\xA4\xD0\xA4"}))));
  // 61 letters and one two-byte letter make exactly 63 bytes; the second two-byte letter would
  // need 65 and is dropped whole.
  EXPECT_EQ(reader.commonName, std::string(61, 'c') + "\xD0\xA4");
}

TEST(DataFileReaderOpen, FileThatDoesNotOpenChangesOnlyTheName) {
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(kExample));
  // A failed open leaves the header values and numGenes of the earlier file in place, so a caller
  // must go by the returned value and not by what the fields hold.
  EXPECT_FALSE(reader.ReadOrganismInfo("/no/such/folder/file.txt"));
  EXPECT_EQ(reader.fileName, "/no/such/folder/file.txt");
  EXPECT_EQ(reader.genus, "Pisum");
  EXPECT_EQ(reader.numGenes, 3);
  // This is the system's wording for ENOENT, so the expectation depends on the platform's message
  // text.
  EXPECT_EQ(reader.OpenFailure(), "No such file or directory");
  GeneRead gene;
  gene.From(reader);
  EXPECT_FALSE(gene.ok) << "no read goes back to the earlier file";
  EXPECT_FALSE(ReadChromosome(reader, 1).ok);
}

TEST(DataFileReaderOpen, FolderDoesNotOpen) {
  TempFolder folder;
  DataFileReader reader;
  // On Linux, fopen can open a folder for reading and only the read itself fails, so a successful
  // open is not enough to tell a file from a folder.
  EXPECT_FALSE(reader.ReadOrganismInfo(folder.path().string()));
  EXPECT_NE(reader.OpenFailure(), "");
}

TEST(DataFileReaderOpen, LongPathOpenedWhole) {
  TempFolder folder;
  // 124 characters for the name alone, well past the 31 and 63 bytes at which values are cut, yet
  // under the 255 bytes Linux file systems commonly allow for one name.
  const std::string name = std::string(120, 'n') + ".txt";
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(folder.Write(name, Lines({"<GENUS>", "Pisum"}))));
  EXPECT_EQ(reader.genus, "Pisum");
  EXPECT_GT(reader.fileName.size(), 120u);
}

// The reads work on the snapshot ReadOrganismInfo took: what happens to the file afterwards is not seen.
TEST(DataFileReaderSnapshot, FileRemovedOrReplacedAfterTheScanStillLoadsWhole) {
  for (const bool replace : {false, true}) {
    TempFolder folder;
    const auto pea = folder.path() / "pea.txt";
    // A copy, since the test goes on to delete or replace the file.
    std::filesystem::copy_file(kExample, pea);
    DataFileReader reader;
    ASSERT_TRUE(reader.ReadOrganismInfo(pea.string()));
    // One read before the change and the others after it, so the reader has to carry on from a
    // position reached while the file was still there.
    GeneRead first;
    first.From(reader);
    if (replace) {
      // The replacement has two genes and a parent section as well, so a reader that opened the
      // path again would succeed but deliver "Other" and "O" in place of "Seed color" and "S Y".
      const std::string other = folder.Write(
          "other.txt", Lines({"<GENE>", "<GENE_TRAIT>", "Other", "</GENE>", "<GENE>", "<GENE_TRAIT>", "Other",
                              "</GENE>", "<PARENT>", "<CHROMOSOME>", "<STRAND1>", "O", "</CHROMOSOME>"}));
      std::filesystem::rename(other, pea);
    } else {
      std::filesystem::remove(pea);
    }
    GeneRead second;
    second.From(reader);
    EXPECT_TRUE(second.ok) << replace;
    EXPECT_EQ(first.trait, "Seed shape") << replace;
    EXPECT_EQ(second.trait, "Seed color") << replace;
    EXPECT_EQ(ReadChromosome(reader, 1).strand1, "S Y") << replace;
    EXPECT_EQ(ReadChromosome(reader, 2).strand1, "S y") << replace;
    EXPECT_EQ(reader.nextGene, 2);
  }
}

TEST(DataFileReaderReload, SecondFileStartsFromInitialState) {
  TempFolder folder;
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(kExample));
  GeneRead gene;
  // This read and the two below move each of the three counters off 0; otherwise the zeros
  // expected after the reload would prove nothing.
  gene.From(reader);
  ReadChromosome(reader, 1);
  ReadChromosome(reader, 2);
  ASSERT_EQ(reader.nextGene, 1);

  ASSERT_TRUE(reader.ReadOrganismInfo(kExample));
  EXPECT_EQ(reader.numGenes, 3);
  EXPECT_EQ(reader.nextGene, 0);
  EXPECT_EQ(reader.nextParent1Chromosome, 0);
  EXPECT_EQ(reader.nextParent2Chromosome, 0);

  // A file with a species alone: the genus, common name and counts of the pea must be cleared, not
  // kept. This is the opposite of a failed open, which keeps them.
  ASSERT_TRUE(reader.ReadOrganismInfo(folder.Write("bare.txt", Lines({"<SPECIES>", "major"}))));
  EXPECT_EQ(reader.genus, "");
  EXPECT_EQ(reader.species, "major");
  EXPECT_EQ(reader.commonName, "");
  EXPECT_EQ(reader.numChromosomes, 0);
  EXPECT_EQ(reader.numGenes, 0);
}

TEST(DataFileReaderGenes, MissingFieldKeepsCallersValue) {
  TempFolder folder;
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(folder.Write(
      "gene.txt", Lines({"<GENE>", "<GENE_TRAIT>", "Fur color", "<RECESSIVE_SYMBOL>", "b", "</GENE>"}))));
  GeneRead gene;
  gene.From(reader);
  // Success means that the record was read to its end tag, not that every output was set, so
  // callers must give each output a sensible value beforehand.
  ASSERT_TRUE(gene.ok);
  EXPECT_EQ(gene.trait, "Fur color");
  EXPECT_EQ(gene.recessiveSymbol, 'b');
  EXPECT_EQ(gene.dominantSymbol, '?');
  EXPECT_EQ(gene.dominantName, "untouched");
  EXPECT_EQ(gene.chance, -7.0);
}

TEST(DataFileReaderGenes, RecordWithoutEndRunsIntoNextWhichIsReadAgain) {
  TempFolder folder;
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(folder.Write(
      "genes.txt",
      Lines({"<GENE>", "<GENE_TRAIT>", "First", "<DOMINANT_SYMBOL>", "A", "<DOMINANT_ALLELE>", "Alpha",
             "<GENE>", "<GENE_TRAIT>", "Second", "<DOMINANT_SYMBOL>", "B", "</GENE>"}))));
  // The count goes by start tags, so the record without an end tag is counted too.
  ASSERT_EQ(reader.numGenes, 2);
  GeneRead first;
  first.From(reader);
  ASSERT_TRUE(first.ok);
  // The first read passes the second <GENE> without stopping and ends at the only </GENE>. Later
  // fields overwrite earlier ones: "First" becomes "Second" and 'A' becomes 'B', while "Alpha"
  // stays because the second record names no dominant allele.
  EXPECT_EQ(first.trait, "Second");
  EXPECT_EQ(first.dominantSymbol, 'B');
  EXPECT_EQ(first.dominantName, "Alpha");
  // The counter moves by one record although the read ran through two, so the next read starts at
  // the second <GENE> and delivers it again, this time without "Alpha".
  EXPECT_EQ(reader.nextGene, 1);
  GeneRead second;
  second.From(reader);
  ASSERT_TRUE(second.ok);
  EXPECT_EQ(second.trait, "Second");
  EXPECT_EQ(second.dominantName, "untouched");
}

TEST(DataFileReaderGenes, ReadingEndsInsideRecord) {
  struct Case {
    const char* name;
    std::string file;
    // What the trait holds after the failed read: fields are stored as they are met, so false does
    // not mean that the outputs are unchanged.
    std::string trait;
  };
  // In each case the end tag is missing or cannot be seen: it is absent, stands after a line of
  // 127 characters that ends reading, or is a last line without a line end.
  const Case cases[] = {
      {"no end tag", Lines({"<GENE>", "<GENE_TRAIT>", "Fur"}), "Fur"},
      {"field tag without its value", Lines({"<GENE>", "<GENE_TRAIT>", "Fur", "<GENE_TRAIT>"}), "Fur"},
      {"long line inside", Lines({"<GENE>", "<GENE_TRAIT>", "Fur", std::string(127, 'x'), "</GENE>"}), "Fur"},
      {"end tag without line end", "<GENE>\n<GENE_TRAIT>\nFur\n</GENE>", "Fur"},
      {"tag is the last line", Lines({"<GENE>"}), "untouched"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    DataFileReader reader;
    ASSERT_TRUE(reader.ReadOrganismInfo(folder.Write("gene.txt", c.file)));
    GeneRead gene;
    gene.From(reader);
    EXPECT_FALSE(gene.ok) << c.name;
    EXPECT_EQ(gene.trait, c.trait) << c.name;
    // The unfinished record is not counted as delivered, so another read would start at the same
    // record.
    EXPECT_EQ(reader.nextGene, 0) << c.name;
  }
}

TEST(DataFileReaderGenes, ValueFormsAndCuts) {
  TempFolder folder;
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(folder.Write(
      "gene.txt", Lines({"<GENE_TRAIT>", "outside any record", "<GENE>", "<DOMINANT_SYMBOL>", "Black fur",
                         "<RECESSIVE_SYMBOL>", "  ", "<CROSSOVER_CHANCE>", "12.5e-1 percent",
                         "<DOMINANT_ALLELE>", std::string(40, 'd'), "</GENE>"}))));
  GeneRead gene;
  gene.From(reader);
  ASSERT_TRUE(gene.ok);
  EXPECT_EQ(gene.trait, "untouched");  // the field tag before <GENE> sets nothing
  // A symbol is the first character of its value, so "Black fur" gives 'B'.
  EXPECT_EQ(gene.dominantSymbol, 'B');
  // The line of blanks is an empty value, not a missing one: it replaces the caller's '?' with a
  // NUL character.
  EXPECT_EQ(gene.recessiveSymbol, '\0');
  // The number ends at the space before "percent": 12.5e-1 is 1.25.
  EXPECT_DOUBLE_EQ(gene.chance, 1.25);
  EXPECT_EQ(gene.dominantName, std::string(31, 'd'));
}

TEST(DataFileReaderGenes, Utf8NamesKeepWholeCharacters) {
  TempFolder folder;
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(folder.Write(
      "gene.txt", Lines({"<GENE>", "<GENE_TRAIT>", kCyrillic20, "<DOMINANT_ALLELE>", "x" + kCyrillic20,
                         "<RECESSIVE_ALLELE>", std::string(40, '\xFC'), "</GENE>"}))));
  GeneRead gene;
  gene.From(reader);
  ASSERT_TRUE(gene.ok);
  EXPECT_EQ(gene.trait, kCyrillic20.substr(0, 30));
  EXPECT_EQ(gene.dominantName, "x" + kCyrillic20.substr(0, 30));  // 31 bytes: the last letter fits whole
  // A run of 0xFC bytes is not valid UTF-8, so there are no whole characters to keep and the cut
  // falls exactly after 31 bytes.
  EXPECT_EQ(gene.recessiveName, std::string(31, '\xFC'));
}

TEST(LeadingDecimal, ReadsLikeAtofInTheCLocale) {
  struct Case {
    const char* text;
    double value;
  };
  // The leading number counts and the rest is ignored; text without one gives 0. "0x10" is read as
  // hexadecimal, as atof does, and "2,5" stops at the comma and gives 2.
  const Case cases[] = {{"2.5", 2.5}, {"10 percent", 10.0}, {"-1", -1.0},   {"+0.25", 0.25}, {"1e2", 100.0},
                        {"", 0.0},    {"abc", 0.0},         {"  7.5", 7.5}, {"0x10", 16.0},  {"2,5", 2.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingDecimal(c.text), c.value) << c.text;
}

TEST(LeadingDecimal, DecimalPointWhateverTheLocale) {
  testing::CommaLocale locale;
  if (!locale.Switch()) GTEST_SKIP() << "no locale with a decimal comma can be had here";
  // atof follows the current locale, so it stops at the point and gives 2. Without this check the
  // next line would also pass where the switch had no effect.
  EXPECT_DOUBLE_EQ(std::atof("2.5"), 2.0);  // the locale is in force
  EXPECT_DOUBLE_EQ(LeadingDecimal("2.5"), 2.5);
}

TEST(DataFileReaderGenes, WhiteSpaceChanceReadsAsZero) {
  TempFolder folder;
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(
      folder.Write("gene.txt", Lines({"<GENE>", "<CROSSOVER_CHANCE>", "\t", "</GENE>"}))));
  GeneRead gene;
  gene.From(reader);
  // Were the tab line skipped as an empty line is, the reader would take "</GENE>" as the chance,
  // the record would have no end and this read would fail.
  ASSERT_TRUE(gene.ok);
  EXPECT_EQ(gene.chance, 0.0);
}

// The parent sections, each case as the strand 1 texts that successive reads deliver.
struct ParentCase {
  const char* name;
  std::string file;
  std::vector<std::string> parent1;  // strand 1 of each successful read, in order
  std::vector<std::string> parent2;
};

// Reads until the first failure and keeps strand 1 of each success. The loop ends because each
// successful read moves the parent's counter towards the end of the file. Whatever a failed read
// stored is dropped.
std::vector<std::string> ReadAll(DataFileReader& reader, int parent) {
  std::vector<std::string> strands;
  for (;;) {
    auto read = ReadChromosome(reader, parent);
    if (!read.ok) return strands;
    strands.push_back(read.strand1);
  }
}

// Both strands get the same text, so strand 1 alone tells the sections apart. The caller adds the
// <PARENT> line, since which parent a section belongs to depends on the tags before it.
std::string Section(const std::string& strand1) {
  return Lines({"<CHROMOSOME>", "<STRAND1>", strand1, "<STRAND2>", strand1, "</CHROMOSOME>"});
}

// Parent 1 counts the sections after the first <PARENT> to the end of the file, parent 2 those
// after the second, and a third tag starts nothing new. With A and B under the first tag and C
// under the second, parent 1 thus delivers A, B, C and parent 2 only C. In the last case the first
// read runs on through section B, whose strand replaces "A"; the second read starts at B itself,
// which gives B, B, C.
TEST(DataFileReaderParents, SectionsCountAsSaid) {
  const ParentCase cases[] = {
      {"two parents",
       "<PARENT>\n" + Section("A") + Section("B") + "<PARENT>\n" + Section("C"),
       {"A", "B", "C"},
       {"C"}},
      {"third parent counts for parent 2",
       "<PARENT>\n" + Section("A") + "<PARENT>\n" + Section("B") + "<PARENT>\n" + Section("C"),
       {"A", "B", "C"},
       {"B", "C"}},
      {"only comments between the parent tags",
       Lines({"<PARENT>", "<!-- nothing here -->"}) + "<PARENT>\n" + Section("A") + Section("B"),
       {"A", "B"},
       {"A", "B"}},
      {"no parent tag", Section("A"), {}, {}},
      {"sections before the first parent are nobody's",
       Section("X") + "<PARENT>\n" + Section("A") + "<PARENT>\n" + Section("B"),
       {"A", "B"},
       {"B"}},
      {"section without end runs into the next",
       Lines({"<PARENT>", "<CHROMOSOME>", "<STRAND1>", "A"}) + Section("B") + Section("C"),
       {"B", "B", "C"},
       {}},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    DataFileReader reader;
    ASSERT_TRUE(reader.ReadOrganismInfo(folder.Write("parents.txt", c.file)));
    // Parent 1 is read to the end of the file first. Parent 2 still starts at its own first
    // section, as each parent has its own counter.
    EXPECT_EQ(ReadAll(reader, 1), c.parent1) << c.name;
    EXPECT_EQ(ReadAll(reader, 2), c.parent2) << c.name;
  }
}

TEST(DataFileReaderParents, Strand2AsLastLineKeepsStrand1Only) {
  TempFolder folder;
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(
      folder.Write("p.txt", Lines({"<PARENT>", "<CHROMOSOME>", "<STRAND1>", "A b", "<STRAND2>"}))));
  auto read = ReadChromosome(reader, 1);
  // <STRAND2> has no line after it and the section has no end tag, so the read fails, but strand 1
  // was already stored by then.
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.strand1, "A b");
  EXPECT_EQ(read.strand2, "untouched");
  EXPECT_EQ(reader.nextParent1Chromosome, 0);
}

TEST(DataFileReaderParents, FinalEndTagWithoutLineEndStillDeliversBothStrands) {
  TempFolder folder;
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(folder.Write("p.txt", "<PARENT>\n" + Section("A") +
                                                                "<PARENT>\n<CHROMOSOME>\n<STRAND1>\nB c\n"
                                                                "<STRAND2>\nb C\n</CHROMOSOME>")));
  auto read = ReadChromosome(reader, 2);
  // The last line has no line end and is not seen, so the section counts as unfinished and the
  // read returns false, although both strands were stored before that point.
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.strand1, "B c");
  EXPECT_EQ(read.strand2, "b C");
  EXPECT_EQ(reader.nextParent2Chromosome, 0);
}

TEST(DataFileReaderParents, StrandsCutTo31AndTrailingBlanksRemoved) {
  TempFolder folder;
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(
      folder.Write("p.txt", Lines({"<PARENT>", "<CHROMOSOME>", "<STRAND1>", "A B \t", "<STRAND2>",
                                   std::string(40, 'a'), "</CHROMOSOME>"}))));
  auto read = ReadChromosome(reader, 1);
  ASSERT_TRUE(read.ok);
  // Blanks are removed at the end only; the space between the symbols stays.
  EXPECT_EQ(read.strand1, "A B");
  EXPECT_EQ(read.strand2, std::string(31, 'a'));
}

// A strand is a row of one-byte symbols: bytes that happen to form UTF-8 are still cut after 31.
TEST(DataFileReaderParents, StrandsAreCutAsBytesEvenWhereTheyAreUtf8) {
  TempFolder folder;
  DataFileReader reader;
  ASSERT_TRUE(reader.ReadOrganismInfo(
      folder.Write("p.txt", Lines({"<PARENT>", "<CHROMOSOME>", "<STRAND1>", kCyrillic20, "<STRAND2>",
                                   kCyrillic20, "</CHROMOSOME>"}))));
  auto read = ReadChromosome(reader, 1);
  ASSERT_TRUE(read.ok);
  // 31 bytes are 15 letters and the first byte of the 16th. The same text as a genus or trait is
  // cut to 30 bytes.
  EXPECT_EQ(read.strand1, kCyrillic20.substr(0, 31));
  EXPECT_EQ(read.strand2, kCyrillic20.substr(0, 31));
}

}  // namespace
}  // namespace tolvane
