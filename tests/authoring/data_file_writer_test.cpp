#include "authoring/data_file_writer.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/data_file_reader.h"
#include "experiment/simulation.h"
#include "support/data_file_builder.h"
#include "support/temp_file.h"

namespace tolvane {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using testing::TempFolder;

const std::string kExample = std::string(TOLVANE_EXAMPLES_DIR) + "/garden_pea.txt";

// A data file loaded by a reader of the test's own.
struct Loaded {
  DataFileHeader header;
  LoadedOrganisms organisms;

  CrossFile Cross(CrossLineage lineage = {}) const {
    return {header, &organisms.geneTable, organisms.parent1.get(), organisms.parent2.get(),
            std::move(lineage)};
  }
};

Loaded Load(const std::string& file) {
  DataFileReader reader;
  EXPECT_TRUE(reader.ReadOrganismInfo(file)) << file;
  Loaded loaded;
  loaded.header = {reader.genus, reader.species, reader.commonName};
  loaded.organisms = LoadOrganisms(reader);
  return loaded;
}

std::string WithoutFirstLine(const std::string& text) { return text.substr(text.find('\n') + 1); }

TEST(DataFileWriter, WritesTheExampleBackAsItStandsAfterItsComment) {
  const Loaded example = Load(kExample);
  const std::string text = DataFileText(example.Cross({"garden_pea.txt", "parent 1", "parent 2", 7}));
  EXPECT_EQ(WithoutFirstLine(text), WithoutFirstLine(TempFolder::Read(kExample)));
  EXPECT_THAT(text,
              StartsWith("<!-- Cross of parent 1 x parent 2, bred with seed 7 from garden_pea.txt -->\n"));
}

TEST(DataFileWriter, WrittenFileLoadsAsTheSameHeaderGenesAndParents) {
  TempFolder folder;
  const Loaded example = Load(kExample);
  const std::string file = folder.Write("placeholder.txt", "");
  const auto outcome =
      WriteDataFile(file, example.Cross({"source.txt", "offspring 3", "tester", 1}), kExample);
  ASSERT_EQ(outcome.result, DataFileWriteResult::kWritten);
  const Loaded back = Load(file);
  EXPECT_EQ(back.header.genus, "Pisum");
  EXPECT_EQ(back.header.commonName, "Garden pea");
  ASSERT_EQ(back.organisms.geneTable.size(), 3u);
  EXPECT_EQ(back.organisms.geneTable[0]->crossoverChance, 2.5);
  ASSERT_EQ(back.organisms.parent2->chromosomes.size(), 2u);
  EXPECT_EQ(back.organisms.parent2->chromosomes[0].genes[1].strand2Allele, 'Y');
}

TEST(DataFileWriter, EmptyTextsAndNulSymbolsComeBackEmpty) {
  TempFolder folder;
  testing::DataFileRecipe recipe;
  // A line of white space is an empty value, and as a symbol the NUL character.
  recipe.commonName = "  ";
  recipe.genes = {{" ", "\t", 'A', " ", 'a', "0"}, {"No symbols", "x", ' ', "y", ' ', "0"}};
  recipe.parent1 = {{"A", "a"}};
  recipe.parent2 = {{"a", "a"}};
  const Loaded loaded = Load(folder.Write("source.txt", recipe.Text()));
  ASSERT_EQ(loaded.organisms.geneTable.size(), 2u);
  ASSERT_EQ(loaded.organisms.geneTable[1]->dominantSymbol, '\0');

  const std::string file = (folder.path() / "cross.txt").string();
  ASSERT_EQ(WriteDataFile(file, loaded.Cross(), "").result, DataFileWriteResult::kWritten);
  const Loaded back = Load(file);
  EXPECT_EQ(back.header.commonName, "");
  ASSERT_EQ(back.organisms.geneTable.size(), 2u);
  EXPECT_EQ(back.organisms.geneTable[0]->traitName, "");
  EXPECT_EQ(back.organisms.geneTable[0]->dominantName, "");
  EXPECT_EQ(back.organisms.geneTable[1]->dominantSymbol, '\0');
  EXPECT_EQ(back.organisms.geneTable[1]->recessiveSymbol, '\0');
  ASSERT_EQ(back.organisms.parent1->chromosomes.size(), 1u);
}

// The shortest text that reads back, in the C locale, as the same double.
TEST(DataFileWriter, ChanceTextsReadBackAsTheSameDouble) {
  const double cases[] = {2.5,
                          0.0,
                          10.0,
                          0.1,
                          1.0 / 3.0,
                          33.333333333333336,
                          99.99,
                          1e-300,
                          -0.0,
                          -1.0,
                          5e-324,
                          1.7976931348623157e308,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
  for (const double chance : cases) {
    const std::string text = ChanceText(chance);
    const double back = LeadingDecimal(text);
    EXPECT_EQ(back, chance) << text;
    EXPECT_EQ(std::signbit(back), std::signbit(chance)) << text;
  }
  EXPECT_EQ(ChanceText(2.5), "2.5");
  EXPECT_EQ(ChanceText(10.0), "10");
  EXPECT_EQ(ChanceText(0.1), "0.1");
  EXPECT_TRUE(std::isnan(LeadingDecimal(ChanceText(std::numeric_limits<double>::quiet_NaN()))));
}

TEST(DataFileWriter, LineageCommentEscapesControlCharactersAndFitsOneLine) {
  const std::string comment = LineageComment({"a\nb\tc\x7f.txt", "offspring 1", "offspring 2", 4294967295u});
  EXPECT_EQ(
      comment,
      "<!-- Cross of offspring 1 x offspring 2, bred with seed 4294967295 from a\\x0Ab\\x09c\\x7F.txt -->");

  // The source is named without its folders, whatever their length.
  EXPECT_EQ(LineageComment({"/home/teacher/" + std::string(150, 'f') + "/garden_pea.txt", "p1", "tester", 2}),
            "<!-- Cross of p1 x tester, bred with seed 2 from garden_pea.txt -->");

  const std::string longName(200, 'n');
  const std::string cut = LineageComment({"\x01" + longName, "offspring 1000000", "tester", 1});
  EXPECT_EQ(cut.size(), kMaxLineLength);
  EXPECT_THAT(cut, StartsWith("<!-- Cross of offspring 1000000 x tester, bred with seed 1 from \\x01nnn"));

  // A cut never splits an escape or a UTF-8 character.
  for (std::size_t pad = 0; pad < 8; ++pad) {
    const std::string line = LineageComment({std::string(pad, 'p') + std::string(40, '\x02'), "p1", "p2", 1});
    EXPECT_LE(line.size(), kMaxLineLength);
    EXPECT_TRUE(line.ends_with("\\x02")) << line;
    const std::string utf8 = LineageComment(
        {std::string(pad, 'p') + std::string(80, 'x') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "p1", "p2", 1});
    EXPECT_NE(static_cast<unsigned char>(utf8.back()), 0xC3) << utf8;
  }
}

struct RefusalCase {
  const char* name;
  std::function<void(Loaded&)> change;
  const char* problem;  // a part of the sentence that names it
};

class DataFileWriterRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(DataFileWriterRefusal, NamesTheProblemAndWritesNothing) {
  TempFolder folder;
  Loaded example = Load(kExample);
  GetParam().change(example);
  const std::string file = (folder.path() / "cross.txt").string();
  const auto outcome = WriteDataFile(file, example.Cross(), kExample);
  EXPECT_EQ(outcome.result, DataFileWriteResult::kRefused);
  EXPECT_THAT(outcome.problems, Contains(HasSubstr(GetParam().problem)));
  EXPECT_FALSE(std::filesystem::exists(file));
}

GeneDefinition& Gene0(Loaded& l) { return *l.organisms.geneTable[0]; }
Chromosome& Chromosome0(Loaded& l, int parent) {
  return (parent == 1 ? l.organisms.parent1 : l.organisms.parent2)->chromosomes[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileWriterRefusal,
    ::testing::Values(
        RefusalCase{"GenusTooLong", [](Loaded& l) { l.header.genus = std::string(32, 'g'); },
                    "genus is longer"},
        RefusalCase{"CommonNameTooLong", [](Loaded& l) { l.header.commonName = std::string(64, 'c'); },
                    "common name is longer than 63"},
        RefusalCase{"TraitLongerThanTheReaderKeeps",
                    [](Loaded& l) { Gene0(l).traitName = std::string(32, 't'); },
                    "trait name is longer than 31"},
        RefusalCase{"LineEndInAName", [](Loaded& l) { Gene0(l).dominantName = "Smo\nooth"; },
                    "holds a line end"},
        RefusalCase{"NulInAName", [](Loaded& l) { Gene0(l).recessiveName = std::string("Wr\0nk", 5); },
                    "holds a NUL"},
        RefusalCase{"LeadingWhiteSpace", [](Loaded& l) { l.header.species = " sativum"; }, "white space"},
        RefusalCase{"TrailingWhiteSpace", [](Loaded& l) { Gene0(l).traitName = "Seed\t"; }, "white space"},
        RefusalCase{"CommentMarker", [](Loaded& l) { Gene0(l).traitName = "<!-- shape"; }, "comment"},
        RefusalCase{"ValueIsATag", [](Loaded& l) { l.header.genus = "<SPECIES>"; }, "is the tag <SPECIES>"},
        RefusalCase{"GeneTagAsName", [](Loaded& l) { Gene0(l).dominantName = "</GENE>"; },
                    "is the tag </GENE>"},
        RefusalCase{"SpaceSymbol", [](Loaded& l) { Gene0(l).recessiveSymbol = ' '; },
                    "recessive symbol is white space"},
        RefusalCase{"CarriageReturnSymbol", [](Loaded& l) { Gene0(l).dominantSymbol = '\r'; },
                    "dominant symbol is white space"},
        RefusalCase{"NulAllele", [](Loaded& l) { Chromosome0(l, 2).genes[0].strand2Allele = '\0'; },
                    "Parent 2, chromosome 1, gene 1: the allele '\\x00'"},
        RefusalCase{"SpaceAllele", [](Loaded& l) { Chromosome0(l, 1).genes[1].strand2Allele = ' '; },
                    "cannot stand in a strand"},
        RefusalCase{"Strand1AlleleOfAnotherGene",
                    [](Loaded& l) { Chromosome0(l, 1).genes[0].strand1Allele = 'Y'; },
                    "strand-1 allele 'Y' would not name this gene"},
        RefusalCase{"Strand1AlleleOfNoGene",
                    [](Loaded& l) { Chromosome0(l, 2).genes[0].strand1Allele = 'Q'; }, "strand-1 allele 'Q'"},
        RefusalCase{"ChromosomeWithoutGenes", [](Loaded& l) { Chromosome0(l, 1).genes.clear(); },
                    "has no genes"},
        RefusalCase{"ChromosomeOfSeventeenGenes",
                    [](Loaded& l) {
                      auto& genes = Chromosome0(l, 1).genes;
                      while (genes.size() < 17) genes.push_back(genes[0]);
                    },
                    "more than 16 genes"},
        RefusalCase{"GeneOutsideTheTable",
                    [](Loaded& l) {
                      static const GeneDefinition stray("Stray", "A", 'S', "a", 's', 0);
                      Chromosome0(l, 1).genes[0].definition = &stray;
                    },
                    "no gene of the table"},
        RefusalCase{"Parent2WithMoreChromosomes",
                    [](Loaded& l) {
                      l.organisms.parent2->chromosomes.push_back(l.organisms.parent2->chromosomes[1]);
                    },
                    "Parent 2 has more chromosomes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFileWriter, RefusesTheLoadedDataFileHoweverSpelled) {
  TempFolder folder;
  const std::string data = folder.Write("data.txt", TempFolder::Read(kExample));
  std::filesystem::create_directory(folder.path() / "sub");
  const Loaded loaded = Load(data);
  const std::string spelled = (folder.path() / "sub" / ".." / "data.txt").string();
  const auto outcome = WriteDataFile(spelled, loaded.Cross(), data);
  EXPECT_EQ(outcome.result, DataFileWriteResult::kSameAsDataFile);
  EXPECT_EQ(TempFolder::Read(data), TempFolder::Read(kExample));
}

TEST(DataFileWriter, UnwritableNameKeepsNothingAndSaysSo) {
  TempFolder folder;
  const Loaded loaded = Load(kExample);
  const std::string file = (folder.path() / "missing-folder" / "cross.txt").string();
  EXPECT_EQ(WriteDataFile(file, loaded.Cross(), kExample).result, DataFileWriteResult::kUnwritable);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
}

TEST(DataFileWriter, LeavesTheProcessExperimentUntouched) {
  TempFolder folder;
  DataFileReader& reader = DataFileReader::Instance();
  ASSERT_TRUE(reader.ReadOrganismInfo(kExample));
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(3);
  const GeneDefinition* firstGene = simulation.geneTable[0].get();
  const int nextGene = reader.nextGene;
  const int nextChromosome = reader.nextParent2Chromosome;

  CrossFile cross{{reader.genus, reader.species, reader.commonName},
                  &simulation.geneTable,
                  simulation.parent1.get(),
                  simulation.parent2.get(),
                  {}};
  const std::string file = (folder.path() / "cross.txt").string();
  ASSERT_EQ(WriteDataFile(file, cross, kExample).result, DataFileWriteResult::kWritten);
  EXPECT_EQ(reader.fileName, kExample);
  EXPECT_EQ(reader.nextGene, nextGene);
  EXPECT_EQ(reader.nextParent2Chromosome, nextChromosome);
  EXPECT_EQ(simulation.geneTable[0].get(), firstGene);
  EXPECT_EQ(simulation.geneTable.size(), 3u);
}

}  // namespace
}  // namespace tolvane
