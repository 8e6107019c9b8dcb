/*
 * Checks the gene and genotype listings of an organism line by line. The tests put organisms
 * together by hand from definitions, genes and chromosomes, run a listing into a LineList or
 * through the support helpers, and compare the lines with a fixture file or with literals. A gene
 * holds just the address of its definition, so in these tests the definition has to outlive the
 * organism that refers to it. Beyond the plain example, the cases cover NUL symbols, mixed
 * encodings, names of full length and the decimal point under another locale.
 */
#include "results/organism_listing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "base/line_sink.h"
#include "support/comma_locale.h"
#include "support/results_test_support.h"

namespace tolvane {
namespace {

using ::testing::ElementsAre;

// Stores the address of the definition, not a copy, so pass a named object that lives as long as
// the gene; a temporary would leave the pointer dangling.
Gene MakeGene(const GeneDefinition& definition, char strand1, char strand2, bool crossover = false) {
  Gene gene;
  gene.definition = &definition;
  gene.strand1Allele = strand1;
  gene.strand2Allele = strand2;
  gene.crossover = crossover;
  return gene;
}

Chromosome MakeChromosome(std::vector<Gene> genes) {
  Chromosome chromosome;
  chromosome.genes = std::move(genes);
  return chromosome;
}

// The three listings of the example file, as its block shows them, separated by empty lines.
std::vector<std::vector<std::string>> ExpectedGardenPeaListings() {
  // Starts with one empty listing so that back() is valid for the first line. An empty line opens
  // the next listing, so two separators in a row, or one at the end, would add an empty listing
  // and change the count that the test asserts.
  std::vector<std::vector<std::string>> listings(1);
  for (const std::string& line :
       testing::SplitLines(testing::ReadBytes(TOLVANE_FIXTURES_DIR "/results_garden_pea_listings.txt"))) {
    if (line.empty()) {
      listings.emplace_back();
    } else {
      listings.back().push_back(line);
    }
  }
  return listings;
}

class GardenPea : public ::testing::Test {
 protected:
  // The body runs after the member initializers, so the definitions declared below already exist
  // when their addresses are taken. Both parents carry one Y and one y, but on opposite strands,
  // which lets the genotype listings show whether strand order matters.
  GardenPea() {
    parent1.name = parent2.name = "Pisum sativum";
    parent1.chromosomes.push_back(MakeChromosome({MakeGene(shape, 'S', 's'), MakeGene(color, 'Y', 'y')}));
    parent1.chromosomes.push_back(MakeChromosome({MakeGene(flower, 'P', 'p')}));
    parent2.chromosomes.push_back(MakeChromosome({MakeGene(shape, 'S', 's'), MakeGene(color, 'y', 'Y')}));
    parent2.chromosomes.push_back(MakeChromosome({MakeGene(flower, 'p', 'p')}));
  }

  // Declared before the parents and therefore destroyed after them, which keeps the definition
  // pointers in the genes valid for the whole life of both organisms.
  const GeneDefinition shape{"Seed shape", "Smooth", 'S', "Wrinkled", 's', 2.5};
  const GeneDefinition color{"Seed color", "Yellow", 'Y', "Green", 'y', 0.0};
  const GeneDefinition flower{"Flower color", "Purple", 'P', "White", 'p', 10.0};
  Organism parent1;
  Organism parent2;
};

TEST_F(GardenPea, ListingsAreExactlyTheExampleBlock) {
  const auto expected = ExpectedGardenPeaListings();
  // Must be fatal, because the expectations below index expected[0] to expected[2].
  ASSERT_EQ(expected.size(), 3u);
  LineList genes;
  LineList first;
  LineList second;
  // The sinks start with a stale line, so the exact comparison also requires each listing function
  // to empty its sink before adding lines.
  genes.Append("stale");
  first.Append("stale");
  second.Append("stale");
  ListGenes(parent1, genes);
  ListGenotype(parent1, first);
  ListGenotype(parent2, second);
  EXPECT_EQ(genes.lines, expected[0]);
  EXPECT_EQ(first.lines, expected[1]);
  EXPECT_EQ(second.lines, expected[2]);
  EXPECT_EQ(testing::GeneListingLines(parent1), expected[0]);
  EXPECT_EQ(testing::GenotypeListingLines(parent2), expected[2]);
}

TEST_F(GardenPea, GeneListingFollowsTheParentNotAnotherOrder) {
  // The genes are listed as the chromosome carries them, with their own definitions.
  Organism reordered;
  reordered.chromosomes.push_back(MakeChromosome({MakeGene(flower, 'P', 'p')}));
  // A chromosome without genes still gets its heading and uses up a number: "Chromosome 2" is
  // followed directly by "Chromosome 3".
  reordered.chromosomes.push_back(MakeChromosome({}));
  reordered.chromosomes.push_back(MakeChromosome({MakeGene(color, 'Y', 'y')}));
  EXPECT_THAT(
      testing::GeneListingLines(reordered),
      ElementsAre("Chromosome 1", "    Trait Name: Flower color", "        Dominant Name: Purple (P)",
                  "        Recessive Name: White (p)", "        Chance of crossover: 10.00", "Chromosome 2",
                  "Chromosome 3", "    Trait Name: Seed color", "        Dominant Name: Yellow (Y)",
                  "        Recessive Name: Green (y)", "        Chance of crossover: 0.00"));
}

struct GenotypeCase {
  const char* name;
  char strand1;
  char strand2;
  bool crossover;
  std::string line;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GenotypeCase. Failure messages then show the case name instead of a dump of the object's bytes.
void PrintTo(const GenotypeCase& c, std::ostream* out) { *out << c.name; }

class GenotypeLines : public ::testing::TestWithParam<GenotypeCase> {};

// The expected lines follow one rule. A crossover first swaps the strands; then strand 1 is shown
// first if it is an upper case letter, otherwise strand 2 is. So '1','2' gives "21", and with a
// crossover it becomes '2','1' and gives "12". Unequal symbols count as heterozygous dominant,
// even two digits; equal ones are dominant if upper case and recessive if not.
TEST_P(GenotypeLines, ShowThePairAndItsKind) {
  const GeneDefinition fur("Fur color", "Black", 'B', "brown", 'b', 0.0);
  const GenotypeCase& c = GetParam();
  EXPECT_EQ(GenotypeLine(MakeGene(fur, c.strand1, c.strand2, c.crossover)), c.line);
}

// In the NUL cases the line stops at the first NUL shown. For '\0','B' strand 2 comes first, so
// "B" remains; for two NULs nothing does. The case names become part of the test names, so they
// must be unique and contain no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    OrganismListing, GenotypeLines,
    ::testing::Values(
        GenotypeCase{"DominantFirst", 'B', 'b', false, "Bb - Heterozygous Dominant - Fur color = Black"},
        GenotypeCase{"RecessiveFirst", 'b', 'B', false, "Bb - Heterozygous Dominant - Fur color = Black"},
        GenotypeCase{"CrossoverSwapsTheStrands", 'b', 'B', true,
                     "Bb - Heterozygous Dominant - Fur color = Black"},
        GenotypeCase{"TwoUpperCase", 'B', 'B', false, "BB - Homozygous Dominant - Fur color = Black"},
        GenotypeCase{"TwoLowerCase", 'b', 'b', true, "bb - Homozygous Recessive - Fur color = brown"},
        // Dominance is read from the letters, not from the definition's symbols.
        GenotypeCase{"TwoForeignUpperCase", 'Q', 'Q', false, "QQ - Homozygous Dominant - Fur color = Black"},
        GenotypeCase{"TwoDigits", '1', '1', false, "11 - Homozygous Recessive - Fur color = brown"},
        GenotypeCase{"DigitsSecondFirst", '1', '2', false, "21 - Heterozygous Dominant - Fur color = Black"},
        GenotypeCase{"DigitsSwappedByCrossover", '1', '2', true,
                     "12 - Heterozygous Dominant - Fur color = Black"},
        // The byte C4 is no upper case letter; alone it is no UTF-8 and shows as the Latin-1 letter.
        GenotypeCase{"LatinOneLetterIsNotUpperCase", '\xC4', 'a', false,
                     "a\xC3\x84 - Heterozygous Dominant - Fur color = Black"},
        GenotypeCase{"NulAlleleEndsTheLine", '\0', 'B', false, "B"},
        GenotypeCase{"NulPairIsAnEmptyLine", '\0', '\0', false, ""}),
    [](const ::testing::TestParamInfo<GenotypeCase>& info) { return std::string(info.param.name); });

TEST(OrganismListing, LongestNamesAreNeverCut) {
  const std::string trait(63, 't');
  const std::string allele(31, 'n');
  // No double equals 1e30 exactly, so "%.2f" prints the digits of the nearest one, which explains
  // the odd tail in the expected chance. The longest line here is the heterozygous genotype: 29
  // characters up to the trait, 63 for the trait, 3 for " = " and 31 for the allele, 126 in all.
  const GeneDefinition gene(trait, allele, 'N', allele, 'n', 1e30);
  Organism parent;
  parent.chromosomes.push_back(MakeChromosome({MakeGene(gene, 'N', 'N'), MakeGene(gene, 'n', 'N')}));
  EXPECT_THAT(
      testing::GeneListingLines(parent),
      ElementsAre("Chromosome 1", "    Trait Name: " + trait, "        Dominant Name: " + allele + " (N)",
                  "        Recessive Name: " + allele + " (n)",
                  "        Chance of crossover: 1000000000000000019884624838656.00",
                  "    Trait Name: " + trait, "        Dominant Name: " + allele + " (N)",
                  "        Recessive Name: " + allele + " (n)",
                  "        Chance of crossover: 1000000000000000019884624838656.00"));
  EXPECT_THAT(testing::GenotypeListingLines(parent),
              ElementsAre("NN - Homozygous Dominant - " + trait + " = " + allele,
                          "Nn - Heterozygous Dominant - " + trait + " = " + allele));
}

TEST(OrganismListing, NulSymbolEndsTheGeneLine) {
  // The recessive symbol is the NUL. Its line loses everything from there on, closing parenthesis
  // included, while the chance line after it stays complete.
  const GeneDefinition gene("Blank", "Mark", 'M', "None", '\0', 0.0);
  Organism parent;
  parent.chromosomes.push_back(MakeChromosome({MakeGene(gene, 'M', 'M')}));
  EXPECT_THAT(testing::GeneListingLines(parent),
              ElementsAre("Chromosome 1", "    Trait Name: Blank", "        Dominant Name: Mark (M)",
                          "        Recessive Name: None (", "        Chance of crossover: 0.00"));
}

// Each value from the data file is shown in its own encoding: UTF-8 where it is valid UTF-8, Latin-1
// otherwise, so that a stray byte in one name leaves the others on the line as they are.
TEST(OrganismListing, EachValueIsDecodedOnItsOwn) {
  // The trait and the recessive name are valid UTF-8 and stay as they are; the lone bytes FC and
  // E4 are read as Latin-1 and become C3 BC and C3 A4. A hex escape takes in all hex digits that
  // follow it, so a name with a letter from a to f right after such a byte needs a split literal.
  const GeneDefinition gene("Bl\xC3\xBCte", "Gr\xFCn", 'G', "Wei\xC3\x9F", '\xE4', 0.0);
  Organism parent;
  parent.chromosomes.push_back(MakeChromosome({MakeGene(gene, 'G', 'G'), MakeGene(gene, '\xE4', '\xE4')}));
  EXPECT_THAT(
      testing::GeneListingLines(parent),
      ElementsAre("Chromosome 1", "    Trait Name: Bl\xC3\xBCte", "        Dominant Name: Gr\xC3\xBCn (G)",
                  "        Recessive Name: Wei\xC3\x9F (\xC3\xA4)", "        Chance of crossover: 0.00",
                  "    Trait Name: Bl\xC3\xBCte", "        Dominant Name: Gr\xC3\xBCn (G)",
                  "        Recessive Name: Wei\xC3\x9F (\xC3\xA4)", "        Chance of crossover: 0.00"));
  EXPECT_THAT(testing::GenotypeListingLines(parent),
              ElementsAre("GG - Homozygous Dominant - Bl\xC3\xBCte = Gr\xC3\xBCn",
                          "\xC3\xA4\xC3\xA4 - Homozygous Recessive - Bl\xC3\xBCte = Wei\xC3\x9F"));
}

// The chance as "%.2f" gives it in the C locale, rounding included.
TEST(OrganismListing, ChanceOfCrossoverHasTwoDecimals) {
  // Includes exact ties such as 0.125 and 0.375, values like 2.675 and 1.005 that have no exact
  // double, and -0.004, which rounds to zero but keeps its sign.
  for (const double chance : {0.0, 2.5, 10.0, 99.99, 100.0, 0.125, 0.375, 2.675, 1.005, -0.004, -3.5,
                              33.333333, 1e-9, 12345678.9}) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "        Chance of crossover: %.2f", chance);
    const GeneDefinition gene("T", "D", 'D', "d", 'd', chance);
    Organism parent;
    parent.chromosomes.push_back(MakeChromosome({MakeGene(gene, 'D', 'd')}));
    // The chance is the last line of a gene's block, so back() finds it in a parent with a single
    // gene.
    EXPECT_EQ(testing::GeneListingLines(parent).back(), expected) << chance;
  }
}

TEST(OrganismListing, ChanceKeepsItsDecimalPointInAnotherLocale) {
  testing::CommaLocale locale;
  if (!locale.Switch()) GTEST_SKIP() << "no locale with a decimal comma can be had here";
  const GeneDefinition gene("T", "D", 'D', "d", 'd', 2.5);
  Organism parent;
  parent.chromosomes.push_back(MakeChromosome({MakeGene(gene, 'D', 'd')}));
  const std::string line = testing::GeneListingLines(parent).back();
  // Compared with a literal on purpose: snprintf follows the current locale and would itself write
  // a decimal comma here.
  EXPECT_EQ(line, "        Chance of crossover: 2.50");
}

}  // namespace
}  // namespace tolvane
