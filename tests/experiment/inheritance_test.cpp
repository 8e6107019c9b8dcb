// The modes of inheritance beyond complete dominance, bred on fixed seeds: each classic cross gives its
// textbook ratio. The expected shares come from a small model in this file: every pair of the parents'
// gametes (each equally likely, as the one-gene chromosomes and the Y's lack of crossing over make
// them) classified by the textbook's rule, written here apart from the engine's masks and modes.
#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "authoring/data_file_writer.h"
#include "base/line_sink.h"
#include "data/data_file_reader.h"
#include "experiment/experiment_statistics.h"
#include "experiment/next_cross.h"
#include "experiment/simulation.h"
#include "genetics/factories.h"
#include "genetics/inheritance.h"
#include "results/mode_statistics.h"
#include "results/organism_listing.h"
#include "support/data_file_builder.h"
#include "support/temp_file.h"

namespace tolvane {
namespace {

using testing::DataFileRecipe;
using testing::GeneRecipe;

// The class of an offspring from its genotype text ("Ee Bb", a son's X pair "w-"); empty: it dies.
using ClassRule = std::function<std::string(const std::string& genotype)>;

// Whether the pair at gene position k holds `allele`.
bool Holds(std::string_view genotype, std::size_t k, char allele) {
  return genotype[3 * k] == allele || genotype[3 * k + 1] == allele;
}
bool Son(std::string_view genotype) { return genotype.find('-') != std::string_view::npos; }

struct ModeCase {
  std::string name;
  DataFileRecipe recipe;
  std::vector<std::string> gametes1;  // one allele per gene position each, all equally likely
  std::vector<std::string> gametes2;
  ClassRule rule;
  std::map<std::string, double> textbook;  // the ratio's parts by class, dead ("") included
  int zygotes = 20000;
  // Where the engine's exact expectation of these classes stands: its last mode table, or (a lethal
  // gene without another mode) the genotype classes of gene position 1.
  bool expectedInGenotypeClasses = false;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// The model's shares: every pair of gametes, its genotype text built allele by allele.
std::map<std::string, double> ModelShares(const ModeCase& c) {
  std::map<std::string, double> shares;
  const double each = 1.0 / static_cast<double>(c.gametes1.size() * c.gametes2.size());
  for (const std::string& g1 : c.gametes1) {
    for (const std::string& g2 : c.gametes2) {
      std::string genotype;
      for (std::size_t k = 0; k < g1.size(); ++k) {
        if (k > 0) genotype += ' ';
        genotype += g1[k];
        genotype += g2[k];
      }
      shares[c.rule(genotype)] += each;
    }
  }
  return shares;
}

GeneRecipe Gene(std::string trait, std::string dominant, char d, std::string recessive, char r,
                std::vector<std::pair<std::string, std::string>> modes = {}) {
  return {std::move(trait), std::move(dominant), d, std::move(recessive), r, "0", std::move(modes)};
}

std::vector<std::pair<std::string, std::string>> Mask(const std::string& trait, const std::string& when,
                                                      const std::string& shown) {
  return {{"<MASKS_TRAIT>", trait}, {"<MASKS_WHEN>", when}, {"<MASKED_PHENOTYPE>", shown}};
}

DataFileRecipe TwoGenes(GeneRecipe a, GeneRecipe b, const std::string& s1, const std::string& s2) {
  DataFileRecipe recipe;
  recipe.genes = {std::move(a), std::move(b)};
  recipe.parent1 = {{s1.substr(0, 1), s1.substr(1, 1)}, {s1.substr(2, 1), s1.substr(3, 1)}};
  recipe.parent2 = {{s2.substr(0, 1), s2.substr(1, 1)}, {s2.substr(2, 1), s2.substr(3, 1)}};
  return recipe;
}

const std::vector<std::string> kDihybridGametes(char a, char b) {
  const char A = static_cast<char>(a & ~0x20);
  const char B = static_cast<char>(b & ~0x20);
  return {{A, B}, {A, b}, {a, B}, {a, b}};
}

DataFileRecipe XRecipe(const std::string& mother, const std::string& father) {
  DataFileRecipe recipe;
  recipe.genes = {Gene("Eye colour", "Red", 'W', "White", 'w'),
                  Gene("Body colour", "Grey", 'B', "Ebony", 'b')};
  recipe.xChromosome = 1;
  recipe.sex1 = "Female";
  recipe.sex2 = "Male";
  recipe.parent1 = {{mother.substr(0, 1), mother.substr(1, 1)}, {"B", "b"}};
  recipe.parent2 = {{father.substr(0, 1), "-"}, {"B", "b"}};
  return recipe;
}

// Eye colour by sex: "female Red", "male White", ...
std::string EyesBySex(const std::string& genotype) {
  return std::string(Son(genotype) ? "male " : "female ") + (Holds(genotype, 0, 'W') ? "Red" : "White");
}

std::vector<ModeCase> Cases() {
  std::vector<ModeCase> cases;
  {
    DataFileRecipe r;
    r.genes = {Gene("Flower colour", "Red", 'R', "White", 'r', {{"<HETEROZYGOTE_PHENOTYPE>", "Pink"}})};
    r.parent1 = r.parent2 = {{"R", "r"}};
    cases.push_back({"snapdragon 1:2:1",
                     r,
                     {"R", "r"},
                     {"R", "r"},
                     [](const std::string& g) {
                       return Holds(g, 0, 'R') ? (Holds(g, 0, 'r') ? "Pink" : "Red") : "White";
                     },
                     {{"Red", 1}, {"Pink", 2}, {"White", 1}}});
  }
  {
    DataFileRecipe r;
    r.genes = {Gene("Coat colour", "Yellow", 'Y', "Agouti", 'y', {{"<LETHAL_GENOTYPE>", "YY"}})};
    r.parent1 = r.parent2 = {{"Y", "y"}};
    cases.push_back({"yellow mouse 2:1, a quarter dead",
                     r,
                     {"Y", "y"},
                     {"Y", "y"},
                     [](const std::string& g) {
                       if (g == "YY") return "";
                       return Holds(g, 0, 'Y') ? "Yellow" : "Agouti";
                     },
                     {{"Yellow", 2}, {"Agouti", 1}, {"", 1}},
                     24000,
                     true});
  }
  {
    DataFileRecipe r;
    r.genes = {Gene("Limbs", "Normal", 'N', "Stunted", 'n', {{"<LETHAL_GENOTYPE>", "nn"}})};
    r.parent1 = r.parent2 = {{"N", "n"}};
    cases.push_back({"recessive lethal 1:2 carriers",
                     r,
                     {"N", "n"},
                     {"N", "n"},
                     [](const std::string& g) {
                       if (!Holds(g, 0, 'N')) return "";
                       return Holds(g, 0, 'n') ? "carrier" : "non-carrier";
                     },
                     {{"non-carrier", 1}, {"carrier", 2}, {"", 1}},
                     24000,
                     true});
  }
  cases.push_back({"white-eyed mother: red daughters, white sons",
                   XRecipe("ww", "W"),
                   {"wB", "wb"},
                   {"WB", "Wb", "-B", "-b"},
                   EyesBySex,
                   {{"female Red", 1}, {"male White", 1}}});
  cases.push_back({"reciprocal: every fly red-eyed",
                   XRecipe("WW", "w"),
                   {"WB", "Wb"},
                   {"wB", "wb", "-B", "-b"},
                   EyesBySex,
                   {{"female Red", 1}, {"male Red", 1}}});
  cases.push_back({"F1 of the crisscross cross: 1:1:1:1 by sex",
                   XRecipe("Ww", "w"),
                   {"WB", "Wb", "wB", "wb"},
                   {"wB", "wb", "-B", "-b"},
                   EyesBySex,
                   {{"female Red", 1}, {"female White", 1}, {"male Red", 1}, {"male White", 1}}});
  cases.push_back({"recessive epistasis 9:3:4",
                   TwoGenes(Gene("Pigment deposit", "Pigmented", 'E', "Yellow", 'e',
                                 Mask("Coat colour", "Recessive", "Yellow")),
                            Gene("Coat colour", "Black", 'B', "Brown", 'b'), "EeBb", "EeBb"),
                   kDihybridGametes('e', 'b'),
                   kDihybridGametes('e', 'b'),
                   [](const std::string& g) {
                     return !Holds(g, 0, 'E') ? "Yellow" : Holds(g, 1, 'B') ? "Black" : "Brown";
                   },
                   {{"Black", 9}, {"Brown", 3}, {"Yellow", 4}}});
  cases.push_back({"dominant epistasis 12:3:1",
                   TwoGenes(Gene("Fruit whiteness", "White", 'W', "Coloured", 'w',
                                 Mask("Fruit colour", "Dominant", "White")),
                            Gene("Fruit colour", "Yellow", 'Y', "Green", 'y'), "WwYy", "WwYy"),
                   kDihybridGametes('w', 'y'),
                   kDihybridGametes('w', 'y'),
                   [](const std::string& g) {
                     return Holds(g, 0, 'W') ? "White" : Holds(g, 1, 'Y') ? "Yellow" : "Green";
                   },
                   {{"White", 12}, {"Yellow", 3}, {"Green", 1}}});
  cases.push_back(
      {"duplicate recessive epistasis 9:7",
       TwoGenes(Gene("Precursor", "Purple", 'C', "White", 'c', Mask("Flower colour", "Recessive", "White")),
                Gene("Flower colour", "Purple", 'P', "White", 'p', Mask("Precursor", "Recessive", "White")),
                "CcPp", "CcPp"),
       kDihybridGametes('c', 'p'),
       kDihybridGametes('c', 'p'),
       [](const std::string& g) { return Holds(g, 0, 'C') && Holds(g, 1, 'P') ? "Purple" : "White"; },
       {{"Purple", 9}, {"White", 7}}});
  cases.push_back(
      {"duplicate dominant epistasis 15:1",
       TwoGenes(
           Gene("Capsule A", "Triangular", 'A', "Ovoid", 'a', Mask("Capsule B", "Dominant", "Triangular")),
           Gene("Capsule B", "Triangular", 'B', "Ovoid", 'b', Mask("Capsule A", "Dominant", "Triangular")),
           "AaBb", "AaBb"),
       kDihybridGametes('a', 'b'),
       kDihybridGametes('a', 'b'),
       [](const std::string& g) { return Holds(g, 0, 'A') || Holds(g, 1, 'B') ? "Triangular" : "Ovoid"; },
       {{"Triangular", 15}, {"Ovoid", 1}}});
  cases.push_back(
      {"dominant and recessive epistasis 13:3",
       TwoGenes(
           Gene("Inhibitor", "White", 'I', "Coloured", 'i', Mask("Feather colour", "Dominant", "White")),
           Gene("Feather colour", "Coloured", 'C', "White", 'c', Mask("Inhibitor", "Recessive", "White")),
           "IiCc", "IiCc"),
       kDihybridGametes('i', 'c'),
       kDihybridGametes('i', 'c'),
       [](const std::string& g) { return !Holds(g, 0, 'I') && Holds(g, 1, 'C') ? "Coloured" : "White"; },
       {{"White", 13}, {"Coloured", 3}}});
  return cases;
}

// The class counts of a run: the survivors by the rule, the dead under "".
std::map<std::string, double> Bred(const ModeCase& c, unsigned seed) {
  DataFileReader& reader = DataFileReader::Instance();
  reader.ReadOrganismInfo("mode.txt", c.recipe.Text());
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(seed);
  EXPECT_TRUE(simulation.RunExperiment(c.zygotes));
  std::map<std::string, double> counts;
  for (const OffspringView child : simulation.offspring) counts[c.rule(std::string(child.genotype))] += 1;
  EXPECT_EQ(counts.count(""), 0u) << "a survivor of a lethal genotype";
  const double dead = c.zygotes - static_cast<double>(simulation.offspring.size());
  if (dead > 0) counts[""] = dead;
  return counts;
}

class ModeRatioTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeRatioTest, TheClassicCrossGivesItsRatio) {
  const ModeCase& c = GetParam();
  const std::map<std::string, double> model = ModelShares(c);

  // The model is the textbook's ratio.
  double parts = 0;
  for (const auto& [name, part] : c.textbook) parts += part;
  ASSERT_EQ(model.size(), c.textbook.size()) << c.name;
  for (const auto& [name, part] : c.textbook) {
    ASSERT_EQ(model.count(name), 1u) << c.name << ": " << name;
    EXPECT_NEAR(model.at(name), part / parts, 1e-12) << c.name << ": " << name;
  }

  const std::map<std::string, double> counts = Bred(c, 20260);
  double chiSquare = 0;
  for (const auto& [name, count] : counts) {
    ASSERT_EQ(model.count(name), 1u) << c.name << ": bred a class the model lacks: \"" << name << '"';
  }
  for (const auto& [name, share] : model) {
    const double expected = share * c.zygotes;
    const double observed = counts.count(name) != 0 ? counts.at(name) : 0.0;
    chiSquare += (observed - expected) * (observed - expected) / expected;
  }
  const boost::math::chi_squared distribution(static_cast<double>(model.size() - 1));
  EXPECT_GT(boost::math::cdf(boost::math::complement(distribution, chiSquare)), 0.001)
      << c.name << ": chi-square " << chiSquare;
}

// The shares of the survivors' classes, largest first: the engine names its classes its own way, so the
// two sides meet by value.
std::vector<double> SurvivorShares(const std::map<std::string, double>& model) {
  const double alive = 1.0 - (model.count("") != 0 ? model.at("") : 0.0);
  std::vector<double> shares;
  for (const auto& [name, share] : model) {
    if (!name.empty()) shares.push_back(share / alive);
  }
  std::sort(shares.rbegin(), shares.rend());
  return shares;
}

std::vector<double> Shares(const std::vector<double>& expected, double total) {
  std::vector<double> shares;
  for (const double value : expected) {
    if (value > 0.0) shares.push_back(value / total);
  }
  std::sort(shares.rbegin(), shares.rend());
  return shares;
}

void ExpectSameShares(const std::vector<double>& engine, const std::vector<double>& model,
                      const std::string& what) {
  ASSERT_EQ(engine.size(), model.size()) << what;
  for (std::size_t i = 0; i < model.size(); ++i) EXPECT_NEAR(engine[i], model[i], 1e-12) << what;
}

// The engine's exact expectation (conditioned on survival, by sex, merged under the masks) is the model's.
TEST_P(ModeRatioTest, TheExactExpectationIsTheModels) {
  const ModeCase& c = GetParam();
  const std::map<std::string, double> model = ModelShares(c);
  Bred(c, 5);
  const Simulation& simulation = Simulation::Instance();
  const ModeStatistics modes = simulation.Modes();
  ASSERT_FALSE(modes.tables.empty()) << c.name;
  const double survivors = static_cast<double>(simulation.offspring.size());

  std::vector<double> expected;
  if (c.expectedInGenotypeClasses) {
    const ExperimentStatistics statistics = ComputeStatistics(simulation, {});
    const auto& genotype = statistics.positions[0].genotypeExpected;
    expected.assign(genotype.begin(), genotype.end());
  } else {
    for (const ModeClass& modeClass : modes.tables.back().classes) expected.push_back(modeClass.expected);
  }
  ExpectSameShares(Shares(expected, survivors), SurvivorShares(model), c.name);

  if (model.count("") != 0) {
    ASSERT_EQ(modes.tables.front().kind, ModeTableKind::kSurvival) << c.name;
    EXPECT_NEAR(modes.tables.front().classes[1].expected / c.zygotes, model.at(""), 1e-12) << c.name;
  }
  if (modes.tables.back().kind == ModeTableKind::kInteraction) {
    const ExperimentStatistics statistics = ComputeStatistics(simulation, {0, 1});
    std::vector<double> joint;
    for (const JointClass& jointClass : statistics.joint->classes) joint.push_back(jointClass.expected);
    ExpectSameShares(Shares(joint, survivors), SurvivorShares(model), c.name + ", the joint table");
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeRatioTest, ::testing::ValuesIn(Cases()));

// The reciprocal crosses of an X-linked gene differ as they must: a white-eyed mother has only
// white-eyed sons and red-eyed daughters; a red-eyed mother has no white-eyed young at all.
TEST(XLinkedTest, ReciprocalCrossesDiffer) {
  const std::vector<ModeCase> cases = Cases();
  const std::map<std::string, double> whiteMother = Bred(cases[3], 7);
  const std::map<std::string, double> redMother = Bred(cases[4], 7);
  EXPECT_EQ(whiteMother.count("male Red") + whiteMother.count("female White"), 0u);
  EXPECT_GT(whiteMother.at("male White"), 0);
  EXPECT_EQ(redMother.count("male White") + redMother.count("female White"), 0u);
  EXPECT_GT(redMother.at("male Red"), 0);
}

// A son's X pair holds his mother's allele first, and the engine tells his sex from it.
TEST(XLinkedTest, SonsHoldTheirMothersAlleleAndAY) {
  const ModeCase c = Cases()[5];
  Bred(c, 3);
  const Simulation& simulation = Simulation::Instance();
  const Inheritance inheritance(*simulation.parent1, *simulation.parent2);
  ASSERT_TRUE(inheritance.UsesSexes());
  for (const OffspringView child : simulation.offspring) {
    const bool son = Son(child.genotype);
    EXPECT_EQ(inheritance.SexOf(child.genotype), son ? Sex::kMale : Sex::kFemale) << child.genotype;
    if (son) {
      EXPECT_EQ(child.genotype[1], '-') << child.genotype;
    }
  }
}

// Without both sexes a file that names an X breeds as one of autosomes: the male's "-" is then an
// allele like any other, and his X crosses over as its chance says.
TEST(XLinkedTest, WithoutSexesNothingChanges) {
  ModeCase c = Cases()[3];
  c.recipe.sex2.clear();
  Bred(c, 3);
  const Simulation& simulation = Simulation::Instance();
  EXPECT_FALSE(Inheritance(*simulation.parent1, *simulation.parent2).UsesSexes());
  bool dashFirst = false;
  for (const OffspringView child : simulation.offspring) dashFirst |= child.genotype[0] == '-';
  EXPECT_TRUE(dashFirst) << "the pair order of complete dominance puts the lower '-' before 'w'";
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// Every mode's example, written as a cross of its own two parents, reads back with the same modes, X and
// sexes: the writer writes every mode tag.
TEST(ModeRoundTripTest, EachExampleWritesBackItsModes) {
  testing::TempFolder folder;
  for (const char* name : {"snapdragon_colour.txt", "yellow_mouse.txt", "white_eyed_drosophila.txt",
                           "labrador_coat.txt", "sweet_pea_flower.txt"}) {
    DataFileReader& reader = DataFileReader::Instance();
    ASSERT_TRUE(reader.ReadOrganismInfo(std::string(TOLVANE_EXAMPLES_DIR) + "/" + name));
    Simulation& simulation = Simulation::Instance();
    simulation.Initialize(1);
    const std::string written = (folder.path() / name).string();
    const DataFileWriteOutcome outcome = WriteNextCross(simulation, reader, {ParentChoice::Kind::kParent1, 0},
                                                        {ParentChoice::Kind::kParent2, 0}, written);
    ASSERT_EQ(outcome.result, DataFileWriteResult::kWritten) << name;

    DataFileReader back;
    ASSERT_TRUE(back.ReadOrganismInfo(written));
    const LoadedOrganisms loaded = LoadOrganisms(back);
    ASSERT_EQ(loaded.geneTable.size(), simulation.geneTable.size()) << name;
    for (std::size_t k = 0; k < loaded.geneTable.size(); ++k) {
      const GeneModes& was = simulation.geneTable[k]->modes;
      const GeneModes& is = loaded.geneTable[k]->modes;
      EXPECT_EQ(is.heterozygoteName, was.heterozygoteName) << name;
      EXPECT_EQ(is.lethalGenotype, was.lethalGenotype) << name;
      EXPECT_EQ(is.masksTrait, was.masksTrait) << name;
      EXPECT_EQ(is.masksWhenDominant, was.masksWhenDominant) << name;
      EXPECT_EQ(is.maskedAs, was.maskedAs) << name;
    }
    EXPECT_EQ(back.xChromosome, reader.xChromosome) << name;
    EXPECT_EQ(loaded.parent1->sex, simulation.parent1->sex) << name;
    EXPECT_EQ(loaded.parent2->sex, simulation.parent2->sex) << name;
    EXPECT_EQ(testing::TempFolder::Read(written).find("<!--"), 0u);
  }
}

// The next cross keeps the sexes: an offspring keeps its own, a female's tester is a male with a Y, and a
// cross that is not of a female and a male is refused with the reason.
TEST(ModeNextCrossTest, TheNextCrossKeepsTheSexes) {
  const ModeCase c = Cases()[5];  // Ww x w-: daughters and sons of both eye colours
  DataFileReader::Instance().ReadOrganismInfo("mode.txt", c.recipe.Text());
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(4);
  simulation.keepPhases = true;
  ASSERT_TRUE(simulation.RunExperiment(40));
  std::size_t daughter = 0;
  std::size_t son = 0;
  for (std::size_t i = 0; i < simulation.offspring.size(); ++i) {
    (Son(simulation.offspring[i].genotype) ? son : daughter) = i + 1;
  }
  ASSERT_TRUE(daughter > 0 && son > 0);
  const ParentChoice female{ParentChoice::Kind::kOffspring, daughter};
  const ParentChoice male{ParentChoice::Kind::kOffspring, son};
  EXPECT_NE(ChoiceLine(female, simulation).find("(female)"), std::string::npos);
  EXPECT_NE(ChoiceLine(male, simulation).find("(male)"), std::string::npos);

  const auto cross = ChooseParents(simulation, female, male);
  ASSERT_TRUE(cross);
  EXPECT_EQ(cross->parent1->sex, Sex::kFemale);
  EXPECT_EQ(cross->parent2->sex, Sex::kMale);
  EXPECT_TRUE(cross->parent2->chromosomes[0].carriesY);
  EXPECT_EQ(cross->parent2->chromosomes[0].genes[0].strand2Allele, '-');

  const auto tested = ChooseParents(simulation, female, {ParentChoice::Kind::kTester, 0});
  ASSERT_TRUE(tested);
  EXPECT_EQ(tested->parent2->sex, Sex::kMale);
  EXPECT_EQ(tested->parent2->chromosomes[0].genes[0].strand1Allele, 'w');
  EXPECT_EQ(tested->parent2->chromosomes[0].genes[0].strand2Allele, '-');

  const auto twoMales = ChooseParents(simulation, male, male);
  ASSERT_FALSE(twoMales);
  EXPECT_NE(twoMales.reason().find("not of a female and a male"), std::string::npos) << twoMales.reason();
  const auto reversed = ChooseParents(simulation, male, female);
  EXPECT_FALSE(reversed);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

std::vector<std::string> Listed(const std::function<void(LineSink&)>& list) {
  LineList lines;
  list(lines);
  return lines.lines;
}

// The listings show each mode after what they show without it: the X in its chromosome's line, a male's
// hemizygous gene and each parent's sex; and the results listing ends with the modes' counts.
TEST(ModeListingTest, TheListingsShowTheModesAfterTheirOwnText) {
  DataFileReader::Instance().ReadOrganismInfo(std::string(TOLVANE_EXAMPLES_DIR) +
                                              "/white_eyed_drosophila.txt");
  Simulation& simulation = Simulation::Instance();
  simulation.Initialize(1);
  EXPECT_EQ(Listed([&](LineSink& s) { ListGenes(*simulation.parent1, s); })[0], "Chromosome 1 (X)");
  EXPECT_EQ(
      Listed([&](LineSink& s) { ListGenotype(*simulation.parent2, s); }),
      (std::vector<std::string>{
          "W- - Heterozygous Dominant - Eye colour = Red, hemizygous, shows Red (his Y carries no allele)",
          "Bb - Heterozygous Dominant - Body colour = Grey", "Sex: Male"}));
  ASSERT_TRUE(simulation.RunExperiment(100));
  const std::vector<std::string> results = Listed([&](LineSink& s) { simulation.ShowResults(s); });
  ASSERT_EQ(results.size(), 8u + 3u + 1u + 3u + 3u);
  EXPECT_EQ(results[10], "A total of 0 offspring had at least one crossover gene.");
  EXPECT_EQ(results[11], "  ");
  EXPECT_EQ(results[12], "Sexes");
  EXPECT_EQ(results[15], "Eye colour by sex");
  EXPECT_EQ(results[16].find("     "), 0u);
  EXPECT_NE(results[16].find(" female Red (Ww)"), std::string::npos);

  DataFileReader::Instance().ReadOrganismInfo(std::string(TOLVANE_EXAMPLES_DIR) + "/yellow_mouse.txt");
  simulation.Initialize(1);
  EXPECT_EQ(Listed([&](LineSink& s) { ListGenes(*simulation.parent1, s); }).back(),
            "        Lethal genotype: YY");
  ASSERT_TRUE(simulation.RunExperiment(1000));
  const int dead = 1000 - static_cast<int>(simulation.offspring.size());
  EXPECT_EQ(Listed([&](LineSink& s) { simulation.ShowResults(s); }).back(),
            "1000 zygotes bred: " + std::to_string(dead) + " died of a lethal genotype, " +
                std::to_string(1000 - dead) + " survivors are counted above.");
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// The per-gene phenotype table of gene position 1 follows the gene's mode: a snapdragon F2 shows three
// phenotypes, 1:2:1, and a son at a gene of the X shows his one allele's. The model's rule names a fly
// or a flower by the textbook, apart from the engine's classification.
struct GeneTableCase {
  std::size_t modeCase;  // into Cases()
  std::function<std::string(const std::string& genotype)> rule;
  std::map<std::string, double> textbook;
};

void PrintTo(const GeneTableCase& c, std::ostream* os) { *os << Cases()[c.modeCase].name; }

std::string EyesOfEither(const std::string& genotype) { return Holds(genotype, 0, 'W') ? "Red" : "White"; }

class GeneTableModeTest : public ::testing::TestWithParam<GeneTableCase> {};

TEST_P(GeneTableModeTest, ThePerGeneTableCountsAndExpectsByTheMode) {
  const GeneTableCase& c = GetParam();
  ModeCase mode = Cases()[c.modeCase];
  mode.rule = c.rule;
  const std::map<std::string, double> model = ModelShares(mode);
  double parts = 0;
  for (const auto& [name, part] : c.textbook) parts += part;
  ASSERT_EQ(model.size(), c.textbook.size());
  for (const auto& [name, part] : c.textbook) EXPECT_NEAR(model.at(name), part / parts, 1e-12) << name;

  const std::map<std::string, double> bred = Bred(mode, 1618);
  const Simulation& simulation = Simulation::Instance();
  const double count = static_cast<double>(simulation.offspring.size());
  ASSERT_GE(count, 16000);
  const PositionStatistics position = ComputeStatistics(simulation, {}).positions[0];
  const auto names = PhenotypeClassNames(position);
  const std::vector<PhenotypeClass> rows = PhenotypeRows(position);
  double chiSquare = 0;
  std::size_t shown = 0;
  for (const PhenotypeClass k : rows) {
    const std::string& name = names[k];
    ASSERT_NE(k, kNoPhenotype) << "no offspring is of no phenotype";
    if (model.count(name) == 0) {  // a phenotype the cross cannot give: an empty row
      EXPECT_EQ(position.phenotypeObserved[k], 0) << name;
      EXPECT_EQ(position.phenotypeExpected[k], 0.0) << name;
      continue;
    }
    ++shown;
    EXPECT_EQ(position.phenotypeObserved[k], static_cast<int>(bred.count(name) ? bred.at(name) : 0)) << name;
    EXPECT_NEAR(position.phenotypeExpected[k], count * model.at(name), 1e-6) << name;
    const double difference = position.phenotypeObserved[k] - count * model.at(name);
    chiSquare += difference * difference / (count * model.at(name));
  }
  EXPECT_EQ(shown, model.size()) << "a row for every class of the model";
  if (model.size() > 1) {
    const boost::math::chi_squared distribution(static_cast<double>(model.size() - 1));
    EXPECT_GT(boost::math::cdf(boost::math::complement(distribution, chiSquare)), 0.001) << chiSquare;
    EXPECT_EQ(position.phenotypeFit.degreesOfFreedom, static_cast<int>(model.size() - 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, GeneTableModeTest,
                         ::testing::Values(GeneTableCase{0,
                                                         [](const std::string& g) {
                                                           return Holds(g, 0, 'R')
                                                                      ? (Holds(g, 0, 'r') ? "Pink" : "Red")
                                                                      : "White";
                                                         },
                                                         {{"Red", 1}, {"Pink", 2}, {"White", 1}}},
                                           GeneTableCase{3, EyesOfEither, {{"Red", 1}, {"White", 1}}},
                                           GeneTableCase{4, EyesOfEither, {{"Red", 1}}},
                                           GeneTableCase{5, EyesOfEither, {{"Red", 1}, {"White", 1}}}));

// Without both sexes the male's "-" is an allele of no gene, as in a file that names no X: a pair that
// holds it stays of no phenotype in the per-gene table, counted and expected.
TEST(GeneTableModeTest, WithoutSexesADashPairHasNoPhenotype) {
  ModeCase c = Cases()[3];
  c.recipe.sex2.clear();
  Bred(c, 3);
  const Simulation& simulation = Simulation::Instance();
  int dashes = 0;
  for (const OffspringView child : simulation.offspring) dashes += Holds(child.genotype, 0, '-') ? 1 : 0;
  ASSERT_GT(dashes, 0);
  const PositionStatistics position = ComputeStatistics(simulation, {}).positions[0];
  EXPECT_EQ(position.phenotypeObserved[kNoPhenotype], dashes);
  EXPECT_NEAR(position.phenotypeExpected[kNoPhenotype], simulation.offspring.size() / 2.0, 1e-6);
  EXPECT_FALSE(ShowsIntermediateRow(position));
}

}  // namespace
}  // namespace tolvane
