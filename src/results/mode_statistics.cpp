/*
 * Sorts bred offspring into named classes, one table for each mode of inheritance at work in the
 * cross, and sets expected counts beside the observed ones. ComputeModeStatistics chooses the
 * tables; all but the survival table are described by a TableRecipe and filled by Tabulate.
 * Tabulate names the children's pairs and the outcomes of CrossDistribution with the same label
 * function, so both kinds of count meet in the same classes. Classes are matched by their text
 * alone. ModeLines then turns the finished tables into text.
 */
#include "results/mode_statistics.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <numeric>
#include <utility>

#include "base/display_text.h"
#include "base/line_format.h"
#include "genetics/inheritance.h"
#include "results/gamete_distribution.h"

namespace tolvane {

namespace {

constexpr const char* kNoPhenotypeName = "no phenotype";

// The class name of the pairs at a table's positions.
using PairsLabel = std::function<std::string(const std::vector<AllelePair>&)>;

// What a table is of: its positions and how their pairs are named.
struct TableRecipe {
  ModeTableKind kind;
  std::string title;
  std::vector<std::size_t> positions;
  std::vector<std::string> declared;  // the classes in the order shown
  // An empty result means no phenotype. A name that equals no declared class opens a new one after
  // them.
  PairsLabel label;
};

struct Cross {
  const OffspringList& offspring;
  const Organism& parent1;
  const Organism& parent2;
  const CrossDistribution& distribution;  // of the two parents, for every table's expectation
  // When false, the expected counts stay 0 and the distribution is not asked.
  bool expect;
};

// Finds the class or appends it. A later append may move the vector's elements, so the reference
// is for immediate use and not for keeping.
ModeClass& ClassNamed(std::vector<ModeClass>& classes, const std::string& name) {
  const auto found =
      std::find_if(classes.begin(), classes.end(), [&name](const ModeClass& c) { return c.name == name; });
  if (found != classes.end()) return *found;
  return classes.emplace_back(ModeClass{name});
}

ChiSquareResult FitOf(const std::vector<ModeClass>& classes) {
  std::vector<double> observed;
  std::vector<double> expected;
  for (const ModeClass& c : classes) {
    observed.push_back(c.observed);
    expected.push_back(c.expected);
  }
  return PearsonChiSquare(observed, expected);
}

// Declared names pass through ShownText as well; the two must be treated alike or they would not
// match.
std::string Labelled(const PairsLabel& label, const std::vector<AllelePair>& pairs) {
  std::string name = label(pairs);
  return name.empty() ? kNoPhenotypeName : ShownText(name);
}

ModeTable Tabulate(const TableRecipe& recipe, const Cross& cross) {
  ModeTable table{recipe.kind, ShownText(recipe.title), {}, {}};
  // Declaring the classes first fixes their order and keeps those without offspring in the table.
  // Equal names collapse into one class.
  for (const std::string& name : recipe.declared) ClassNamed(table.classes, ShownText(name));
  std::vector<AllelePair> pairs(recipe.positions.size());
  for (OffspringView child : cross.offspring) {
    bool whole = true;
    for (std::size_t slot = 0; slot < recipe.positions.size(); ++slot) {
      // Pairs start three characters apart: in "Aa Bb" position 1 starts at 3 and needs a length
      // of at least 5, as nothing has to follow the last pair.
      const std::size_t at = 3 * recipe.positions[slot];
      // Once one pair is missing, `whole` stays false, and the child counts as having no phenotype
      // whatever its other pairs are.
      whole = whole && child.genotype.size() >= at + 2;
      pairs[slot] = whole ? AllelePair{child.genotype[at], child.genotype[at + 1]} : AllelePair{'\0', '\0'};
    }
    ++ClassNamed(table.classes, whole ? Labelled(recipe.label, pairs) : kNoPhenotypeName).observed;
  }
  if (cross.expect) {
    const double count = static_cast<double>(cross.offspring.size());
    // Outcomes with the same label add up: of 200 offspring of Aa by Aa, AA at 0.25 and Aa at 0.5
    // give a shared dominant class 50 + 100 = 150.
    for (const GenotypeOutcome& outcome : cross.distribution.Offspring(recipe.positions)) {
      ClassNamed(table.classes, Labelled(recipe.label, outcome.pairs)).expected += count * outcome.chance;
    }
  }
  table.fit = FitOf(table.classes);
  return table;
}

std::string Pair(char first, char second) { return {first, second}; }

// The interacting genes: positions joined by a mask of one's trait by the other, each group in genome
// order; only groups of two genes or more, and at most kMaxJointGenes.
std::vector<std::vector<std::size_t>> InteractionGroups(const std::vector<const GeneDefinition*>& genes) {
  std::vector<std::size_t> group(genes.size());
  std::iota(group.begin(), group.end(), std::size_t{0});
  // Each gene points towards its group's representative, which points to itself. The capture is by
  // reference so that later joins are seen.
  const auto root = [&group](std::size_t k) {
    while (group[k] != k) k = group[k];
    return k;
  };
  for (std::size_t m = 0; m < genes.size(); ++m) {
    if (!genes[m]->modes.Masks()) continue;
    for (std::size_t t = 0; t < genes.size(); ++t) {
      // Joining the roots carries whole groups along: if gene 0 masks the trait of gene 2 and gene
      // 2 that of gene 5, all three end in one group. A gene naming its own trait joins nothing by
      // it.
      if (t != m && genes[t]->traitName == genes[m]->modes.masksTrait) group[root(t)] = root(m);
    }
  }
  std::vector<std::vector<std::size_t>> groups(genes.size());
  // Ascending k keeps each group in genome order, but the groups themselves stand by the index of
  // their root, which need not be their first gene.
  for (std::size_t k = 0; k < genes.size(); ++k) groups[root(k)].push_back(k);
  std::erase_if(groups, [](const auto& g) { return g.size() < 2 || g.size() > kMaxJointGenes; });
  return groups;
}

// The phenotypes the masks leave at the group's genes, each name once, joined.
std::string InteractionLabel(const std::vector<const GeneDefinition*>& genes,
                             const std::vector<AllelePair>& pairs) {
  std::vector<std::pair<char, char>> asPairs;
  asPairs.reserve(pairs.size());
  for (const AllelePair& pair : pairs) asPairs.emplace_back(pair.first, pair.second);
  std::vector<std::string> names;
  for (std::string& name : MaskedPhenotypes(genes, asPairs)) {
    // One gene without a phenotype leaves the whole group without one; Labelled names the empty
    // text.
    if (name.empty()) return {};
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  std::string label;
  for (const std::string& name : names) label += (label.empty() ? "" : ", ") + name;
  return label;
}

TableRecipe InteractionRecipe(const std::vector<const GeneDefinition*>& all,
                              const std::vector<std::size_t>& group) {
  std::vector<const GeneDefinition*> genes;
  std::string title;
  for (const std::size_t k : group) {
    genes.push_back(all[k]);
    title += (title.empty() ? "" : " and ") + all[k]->traitName;
  }
  // The label keeps its own copy of `genes`, since it is called after this function's local vector
  // is gone.
  TableRecipe recipe{
      ModeTableKind::kInteraction, title, group, {}, [genes](const std::vector<AllelePair>& pairs) {
        return InteractionLabel(genes, pairs);
      }};
  // The classes in the joint table's order: dominant before recessive, the first gene varying slowest.
  const std::size_t k = genes.size();
  // Bit k - 1 - slot of c makes that gene recessive. For two genes, c = 0 to 3 gives both
  // dominant, only the second recessive, only the first recessive, both recessive. Heterozygotes
  // are not tried; a name only they give is appended by Tabulate.
  for (std::size_t c = 0; c < (std::size_t{1} << k); ++c) {
    std::vector<AllelePair> pairs;
    for (std::size_t slot = 0; slot < k; ++slot) {
      const bool recessive = ((c >> (k - 1 - slot)) & 1U) != 0;
      const char symbol = recessive ? genes[slot]->recessiveSymbol : genes[slot]->dominantSymbol;
      pairs.push_back({symbol, symbol});
    }
    const std::string name = InteractionLabel(genes, pairs);
    // Masking can give several combinations the same phenotype, which is declared once, at its
    // first place.
    if (std::find(recipe.declared.begin(), recipe.declared.end(), name) == recipe.declared.end())
      recipe.declared.push_back(name);
  }
  return recipe;
}

// The label refers to `gene` without copying it, so the definition must outlive the recipe.
TableRecipe IntermediateRecipe(const GeneDefinition& gene, std::size_t position) {
  return {ModeTableKind::kIntermediate,
          gene.traitName,
          {position},
          {gene.dominantName, gene.modes.heterozygoteName, gene.recessiveName},
          [&gene](const std::vector<AllelePair>& pairs) {
            return PhenotypeName(gene, PhenotypeOfPair(gene, pairs[0].first, pairs[0].second));
          }};
}

// "female Red (Ww)", "male White (w)".
std::string XLinkedLabel(const GeneDefinition& gene, char first, char second) {
  const PairPhenotype phenotype = PhenotypeOfPair(gene, first, second);
  if (phenotype == PairPhenotype::kNone) return {};
  if (IsHemizygousPair(first, second)) {
    return "male " + PhenotypeName(gene, phenotype) + " (" + (first == kYAllele ? second : first) + ")";
  }
  // Otherwise Ww and wW would be counted as two classes.
  if (second == gene.dominantSymbol) std::swap(first, second);  // the dominant allele first
  return "female " + PhenotypeName(gene, phenotype) + " (" + Pair(first, second) + ")";
}

// The five declared names come from the label function itself, so they match the counted ones
// letter for letter.
TableRecipe XLinkedRecipe(const GeneDefinition& gene, std::size_t position) {
  const char d = gene.dominantSymbol;
  const char r = gene.recessiveSymbol;
  return {ModeTableKind::kXLinked,
          gene.traitName + " by sex",
          {position},
          {XLinkedLabel(gene, d, d), XLinkedLabel(gene, d, r), XLinkedLabel(gene, r, r),
           XLinkedLabel(gene, d, kYAllele), XLinkedLabel(gene, r, kYAllele)},
          [&gene](const std::vector<AllelePair>& pairs) {
            return XLinkedLabel(gene, pairs[0].first, pairs[0].second);
          }};
}

// Tabulate sees only the offspring list, so the deaths are found here as zygotes less survivors.
// With 400 zygotes and a survival chance of 0.75, 300 and 100 are expected.
ModeTable SurvivalTable(const Cross& cross, int zygotes) {
  const int survivors = static_cast<int>(cross.offspring.size());
  const double alive = cross.expect ? SurvivalChance(cross.parent1, cross.parent2) : 0.0;
  const bool expected = cross.expect;
  ModeTable table{ModeTableKind::kSurvival, "Survival", {}, {}};
  table.classes.push_back({"survived", survivors, expected ? zygotes * alive : 0.0});
  table.classes.push_back(
      {"died of a lethal genotype", zygotes - survivors, expected ? zygotes * (1 - alive) : 0.0});
  table.fit = FitOf(table.classes);
  return table;
}

}  // namespace

ModeStatistics ComputeModeStatistics(const OffspringList& offspring, int zygotes, const Organism& parent1,
                                     const Organism& parent2, bool expect) {
  ModeStatistics statistics;
  statistics.zygotes = zygotes;
  statistics.survivors = static_cast<int>(offspring.size());
  const Inheritance inheritance(parent1, parent2);
  const std::vector<const GeneDefinition*>& genes = inheritance.definitions();
  const CrossDistribution distribution(parent1, parent2);
  // Cross and the recipes refer to the locals above, so every table is filled before this function
  // returns.
  const Cross cross{offspring, parent1, parent2, distribution, expect};
  if (!inheritance.lethalPositions().empty()) statistics.tables.push_back(SurvivalTable(cross, zygotes));
  if (inheritance.UsesSexes()) {
    // One X gene is enough to tell the sexes, so the first serves. This needs xPositions to hold
    // an entry whenever UsesSexes() is true.
    const TableRecipe sexes{
        ModeTableKind::kSexes,
        "Sexes",
        {inheritance.xPositions().front()},
        {"female", "male"},
        [](const std::vector<AllelePair>& pairs) {
          return std::string(IsHemizygousPair(pairs[0].first, pairs[0].second) ? "male" : "female");
        }};
    statistics.tables.push_back(Tabulate(sexes, cross));
  }
  const std::vector<std::size_t>& xPositions = inheritance.xPositions();
  for (std::size_t k = 0; k < genes.size(); ++k) {
    const bool x = inheritance.UsesSexes() && std::binary_search(xPositions.begin(), xPositions.end(), k);
    // In a cross with sexes, X genes get their table by sex below instead. A gene tabulated here
    // may still appear in an interaction group.
    if (genes[k]->modes.Intermediate() && !x)
      statistics.tables.push_back(Tabulate(IntermediateRecipe(*genes[k], k), cross));
  }
  if (inheritance.UsesSexes()) {
    for (const std::size_t k : xPositions)
      statistics.tables.push_back(Tabulate(XLinkedRecipe(*genes[k], k), cross));
  }
  for (const auto& group : InteractionGroups(genes)) {
    statistics.tables.push_back(Tabulate(InteractionRecipe(genes, group), cross));
  }
  return statistics;
}

std::vector<std::string> ModeLines(const ModeStatistics& statistics) {
  std::vector<std::string> lines;
  for (const ModeTable& table : statistics.tables) {
    if (table.kind == ModeTableKind::kSurvival) {
      lines.push_back(
          FormatLine("%d zygotes bred: %d died of a lethal genotype, %d survivors are counted above.",
                     statistics.zygotes, statistics.zygotes - statistics.survivors, statistics.survivors));
      continue;
    }
    lines.push_back(table.title);
    for (const ModeClass& c : table.classes) {
      // A class that was expected but never bred is listed with 0; one neither bred nor expected
      // is left out.
      if (c.observed > 0 || c.expected > 0.0)
        lines.push_back("     " + std::to_string(c.observed) + " " + c.name);
    }
  }
  return lines;
}

}  // namespace tolvane
