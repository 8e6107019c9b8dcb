/*
 * Reads a teacher's template, a data file with a problem section, and draws from it one problem
 * per student. ReadProblemTemplate loads the data as a model and has SectionReader check the
 * section's draws against it. DrawProblem then loads the same text afresh, copies its genes,
 * changes the copies draw by draw and writes them out as a new data file. The drawing functions
 * rely on the earlier checks and do not repeat them. One generator runs through a whole class, so
 * adding, dropping or reordering a single draw changes everything drawn after it from the same
 * seed.
 */
#include "authoring/problem_template.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "base/display_text.h"
#include "data/data_lines.h"
#include "data/leading_number.h"
#include "genetics/inheritance.h"

namespace tolvane {

namespace {

// The words of a value, split at white space.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The whole text as a number, or none.
std::optional<double> Number(const std::string& text) {
  // The number must take up the whole text, so "12x" is refused and not read as 12.
  if (text.empty() || LeadingDecimalLength(text) != text.size()) return std::nullopt;
  const double value = LeadingDecimal(text);
  // The callers refuse values by comparison, and each comparison with a NaN is false, so one let
  // through here would pass their range checks.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Either of a gene's two symbols names it, and the first match in table order wins. The pointer
// belongs to the model and lives no longer than it does.
const GeneDefinition* GeneOf(const ProblemModel& model, char symbol) {
  for (const auto& definition : model.geneTable) {
    if (definition->dominantSymbol == symbol || definition->recessiveSymbol == symbol)
      return definition.get();
  }
  return nullptr;
}

bool IsSymbolOf(const GeneDefinition& definition, char symbol) {
  return symbol == definition.dominantSymbol || symbol == definition.recessiveSymbol;
}

// Asks what the draw could give, not what was drawn: such a gene may stand on the X for one
// student and on an autosome for the next.
bool OffersXLinked(const ModeDraw& draw) {
  return std::any_of(draw.options.begin(), draw.options.end(), [](const ModeOption& o) { return o.xLinked; });
}

bool OffersMasks(const ModeDraw& draw) {
  return std::any_of(draw.options.begin(), draw.options.end(),
                     [](const ModeOption& o) { return !o.masksTrait.empty(); });
}

// A drawn option in the gene's modes; a draw that offers a mask sets the gene's mask, or none.
void TakeOption(const ModeDraw& draw, const ModeOption& option, GeneModes& modes) {
  // Both are overwritten even when the option leaves them empty. That is how "complete" clears a
  // mode the template's gene had, and how a repeated draw wipes the one before it.
  modes.heterozygoteName = option.heterozygoteName;
  modes.lethalGenotype = option.lethalGenotype;
  // If the draw offers no mask, the mask in the template's data stays. If it offers one, an option
  // without a mask removes it.
  if (!OffersMasks(draw)) return;
  modes.masksTrait = option.masksTrait;
  modes.masksWhenDominant = option.masksWhenDominant;
  modes.maskedAs = option.maskedAs;
}

// The chromosome of the template's parent 1 that is the X, if it names one.
const Chromosome* TemplateX(const ProblemModel& model) {
  for (const Chromosome& chromosome : model.parent1->chromosomes) {
    if (chromosome.isX) return &chromosome;
  }
  return nullptr;
}

bool OnTemplateX(const ProblemModel& model, const GeneDefinition& definition) {
  const Chromosome* x = TemplateX(model);
  return x != nullptr && std::any_of(x->genes.begin(), x->genes.end(),
                                     [&](const Gene& gene) { return gene.definition == &definition; });
}

// Why a template with sexes cannot serve as written: its parents are not a female and a male, or a gene
// that may stand on the X is in a linkage draw. Empty when it can.
std::string SexesProblem(const ProblemTemplate& problemTemplate, const ProblemModel& model) {
  if (!problemTemplate.sexes) return {};
  // The parents' sexes matter only if the data file names an X. Where the X comes from x-linked
  // options alone, DrawProblem sets the sexes itself.
  if (TemplateX(model) != nullptr && (model.parent1->sex != Sex::kFemale || model.parent2->sex != Sex::kMale))
    return "a template whose data file names an X has a female parent 1 and a male parent 2";
  // DrawLinkage places its genes on chromosomes after TakeX has taken the X's genes out, so a gene
  // in both would end up on two chromosomes.
  for (const LinkageDraw& draw : problemTemplate.linkage) {
    for (const char symbol : {draw.first, draw.second}) {
      const GeneDefinition* definition = GeneOf(model, symbol);
      const bool xLinked =
          std::any_of(problemTemplate.modes.begin(), problemTemplate.modes.end(), [&](const ModeDraw& mode) {
            // Compares the genes and not the symbols, as one draw may name the gene by its
            // dominant symbol and the other by its recessive one.
            return GeneOf(model, mode.gene) == definition && OffersXLinked(mode);
          });
      if (xLinked || OnTemplateX(model, *definition))
        return "a linkage draw names gene " + std::string(1, symbol) + ", which may stand on the X";
    }
  }
  return {};
}

// One value of the problem section, checked into the template; a reason when it does not fit.
class SectionReader {
 public:
  SectionReader(ProblemTemplate& problemTemplate, const ProblemModel& model)
      : template_(problemTemplate), model_(model) {}

  // Returns an empty string when the value was taken. A tag not listed here is passed over without
  // a reason. For the phase and practice tags, any value but "drawn" or "yes" means no.
  std::string Take(std::string_view tag, const std::string& value) {
    if (tag == "<PROBLEM_TITLE>") template_.title = value;
    if (tag == "<PROBLEM_HIDE>") return Hide(value);
    if (tag == "<PROBLEM_PARENT1>") return Genotypes(value, template_.parent1);
    if (tag == "<PROBLEM_PARENT2>") return Genotypes(value, template_.parent2);
    if (tag == "<PROBLEM_PHASE>") template_.drawPhase = value == "drawn";
    if (tag == "<PROBLEM_DOMINANCE>") return Dominance(value);
    if (tag == "<PROBLEM_LINKAGE>") return Linkage(value);
    if (tag == "<PROBLEM_MODE>") return Mode(value);
    if (tag == "<PROBLEM_TOLERANCE>") return Tolerance(value);
    if (tag == "<PROBLEM_KNOWN>") return Known(value);
    if (tag == "<PROBLEM_PRACTICE>") template_.practice = value == "yes";
    return {};
  }

 private:
  std::string Hide(const std::string& value) {
    for (const std::string& word : Words(value)) {
      // The word picks the flag to set. Flags are only ever turned on, so a second hide tag adds
      // to the first.
      bool* hidden = word == "genotypes"   ? &template_.hides.genotypes
                     : word == "dominance" ? &template_.hides.dominance
                     : word == "modes"     ? &template_.hides.modes
                     : word == "linkage"   ? &template_.hides.linkage
                                           : nullptr;
      if (hidden == nullptr) return InQuotes(word) + " is not genotypes, dominance, modes or linkage";
      *hidden = true;
    }
    return {};
  }

  std::string Genotypes(const std::string& value, std::vector<GenotypeDraw>& draws) {
    const std::vector<std::string> words = Words(value);
    // For example "R RR Rr": gene R, drawn as RR or Rr. At least one genotype is required, because
    // Pick divides by the number of choices.
    if (words.size() < 2 || words[0].size() != 1) return "a genotype draw is a gene symbol, then genotypes";
    const GeneDefinition* definition = GeneOf(model_, words[0][0]);
    if (definition == nullptr) return InQuotes(words[0]) + " is the symbol of no gene";
    // The draw is added before its genotypes are checked. A failure leaves it half filled, which
    // does no harm as ReadProblemTemplate then gives up the whole template.
    GenotypeDraw& draw = draws.emplace_back();
    draw.gene = words[0][0];
    for (std::size_t i = 1; i < words.size(); ++i) {
      const std::string& pair = words[i];
      if (pair.size() != 2 || !IsSymbolOf(*definition, pair[0]) || !IsSymbolOf(*definition, pair[1]))
        return InQuotes(pair) + " is not two alleles of gene " + words[0];
      // The two letters are strand 1 then strand 2, so "Rr" and "rR" differ in phase. A genotype
      // listed twice is kept twice and drawn twice as often: "R RR Rr Rr" gives Rr two times in
      // three.
      draw.choices.push_back(pair);
    }
    return {};
  }

  std::string Dominance(const std::string& value) {
    for (const std::string& word : Words(value)) {
      if (word.size() != 1 || GeneOf(model_, word[0]) == nullptr)
        return InQuotes(word) + " is the symbol of no gene";
      template_.dominance.push_back(word[0]);
    }
    return {};
  }

  std::string Mode(const std::string& value) {
    const std::vector<std::string> words = Words(value);
    // At least one mode is required, for the same reason as in a genotype draw.
    if (words.size() < 2 || words[0].size() != 1) return "a mode draw is a gene symbol, then modes";
    const GeneDefinition* definition = GeneOf(model_, words[0][0]);
    if (definition == nullptr) return InQuotes(words[0]) + " is the symbol of no gene";
    ModeDraw& draw = template_.modes.emplace_back();
    draw.gene = words[0][0];
    for (std::size_t i = 1; i < words.size(); ++i) {
      const std::string& word = words[i];
      const std::size_t equals = word.find('=');
      // The word is split at its first '='. With none, npos as the length takes the whole word as
      // the kind. As values are split at white space, a NAME in a mode is a single word.
      const std::string kind = word.substr(0, equals);
      const std::string detail = equals == std::string::npos ? std::string() : word.substr(equals + 1);
      if (kind == "complete" && detail.empty()) {
        draw.options.push_back({});
      } else if (kind == "intermediate" && !detail.empty()) {
        // Each option sets only what its kind needs. The fields left at their defaults are what
        // TakeOption later writes over the gene's own modes.
        draw.options.push_back(ModeOption{.heterozygoteName = detail});
      } else if (kind == "lethal" && detail.size() == 2 && IsSymbolOf(*definition, detail[0]) &&
                 IsSymbolOf(*definition, detail[1])) {
        draw.options.push_back(ModeOption{.lethalGenotype = detail});
      } else if (kind == "x-linked" && equals == std::string::npos) {
        draw.options.push_back(ModeOption{.xLinked = true});
      } else if (std::optional<ModeOption> mask = MaskOption(detail, *definition); kind == "masks" && mask) {
        draw.options.push_back(std::move(*mask));
      } else {
        return InQuotes(word) + " is not complete, intermediate=NAME, lethal= two alleles of gene " +
               words[0] + ", x-linked or masks=GENE:recessive:NAME";
      }
    }
    return {};
  }

  // "B:recessive:Yellow": masks gene B's phenotype as Yellow while this gene shows its recessive
  // ("dominant") phenotype; none where it does not fit, or names this gene itself.
  std::optional<ModeOption> MaskOption(const std::string& detail, const GeneDefinition& gene) const {
    // Called for any word that fitted no earlier kind, so `detail` may be empty or very short;
    // find then gives npos, and the size is tested before a character is read. In
    // "B:recessive:Yellow" the second colon is at 11, so the condition is the 9 characters from 2
    // and the name starts at 12.
    const std::size_t second = detail.find(':', 2);
    if (detail.size() < 3 || detail[1] != ':' || second == std::string::npos) return std::nullopt;
    const GeneDefinition* masked = GeneOf(model_, detail[0]);
    const std::string when = detail.substr(2, second - 2);
    ModeOption option;
    option.maskedAs = detail.substr(second + 1);
    if (masked == nullptr || masked == &gene || (when != "recessive" && when != "dominant") ||
        option.maskedAs.empty() || option.maskedAs.size() >= kAlleleNameWidth) {
      return std::nullopt;
    }
    // The mask is kept by trait name, as GeneModes holds it, and no longer by symbol.
    option.masksTrait = masked->traitName;
    option.masksWhenDominant = when == "dominant";
    return option;
  }

  std::string Linkage(const std::string& value) {
    const std::vector<std::string> words = Words(value);
    if (words.size() != 5 || words[0].size() != 1 || words[1].size() != 1)
      return "a linkage draw is two gene symbols, the chance in percent, the lowest and highest frequency";
    const GeneDefinition* first = GeneOf(model_, words[0][0]);
    const GeneDefinition* second = GeneOf(model_, words[1][0]);
    // Comparing the definitions also refuses the two symbols of a single gene, such as "R r".
    if (first == nullptr || second == nullptr || first == second) return "a linkage draw names two genes";
    const auto chance = Number(words[2]);
    const auto lowest = Number(words[3]);
    const auto highest = Number(words[4]);
    // Only the outer bounds are tested; with the lowest not above the highest, the other two
    // follow. "R S 60 5 20" means linked in 60 percent of the draws, at a frequency from 5 to 20.
    if (!chance || !lowest || !highest || *chance < 0 || *chance > 100 || *lowest < 0 || *highest > 50 ||
        *lowest > *highest)
      return "a linkage draw's chance runs from 0 to 100, and its frequencies from 0 to 50, lowest first";
    template_.linkage.push_back({words[0][0], words[1][0], *chance, *lowest, *highest});
    return {};
  }

  std::string Tolerance(const std::string& value) {
    const auto tolerance = Number(value);
    if (!tolerance || *tolerance < 0 || *tolerance > 50) return "the tolerance is a number from 0 to 50";
    template_.tolerance = *tolerance;
    return {};
  }

  std::string Known(const std::string& value) {
    const std::vector<std::string> words = Words(value);
    if (words.size() == 1 && words[0] == "tester") {
      template_.known.push_back("tester");
      return {};
    }
    // A stock needs exactly one allele for each gene, in table order: with two genes, "stock R s"
    // has three words.
    if (words.empty() || words[0] != "stock" || words.size() != model_.geneTable.size() + 1)
      return "a known organism is \"tester\" or \"stock\" and one allele for each gene";
    // Put together again with single spaces, so the stored text is the same however the teacher
    // spaced it.
    std::string stock = "stock";
    for (std::size_t g = 0; g < model_.geneTable.size(); ++g) {
      const std::string& allele = words[g + 1];
      if (allele.size() != 1 || !IsSymbolOf(*model_.geneTable[g], allele[0]))
        return InQuotes(allele) + " is not an allele of gene " + std::to_string(g + 1);
      stock += ' ';
      stock += allele;
    }
    template_.known.push_back(stock);
    return {};
  }

  ProblemTemplate& template_;
  // Held by reference: the template being filled and the model must both outlive the reader.
  const ProblemModel& model_;
};

// A gene of the drawn model: its definition and both parents' alleles, strand 1 then strand 2.
struct DrawnGene {
  // A copy, so that draws can change it without touching the loaded model. A gene's index in the
  // list of these is its gene table index, and the same index is used for `onX` and for the
  // chromosome layouts.
  GeneDefinition definition;
  char parent1[2];
  char parent2[2];
};

std::size_t Pick(Generator& generator, std::size_t count) {
  // `count` must not be zero. Each call takes exactly one word from the generator, even when there
  // is a single choice.
  return static_cast<std::size_t>(generator.Next()) % count;
}

std::size_t IndexOf(const ProblemModel& model, char symbol) {
  for (std::size_t g = 0; g < model.geneTable.size(); ++g) {
    if (IsSymbolOf(*model.geneTable[g], symbol)) return g;
  }
  // Reached only for a symbol of no gene. The callers pass symbols that SectionReader has already
  // matched to one.
  return 0;
}

void DrawGenotypes(const std::vector<GenotypeDraw>& draws, const ProblemModel& model, Generator& generator,
                   std::vector<DrawnGene>& genes, int parent) {
  // A gene without a draw keeps the template's alleles, and a later draw for the same gene
  // replaces an earlier one.
  for (const GenotypeDraw& draw : draws) {
    const std::string& choice = draw.choices[Pick(generator, draw.choices.size())];
    char* alleles =
        parent == 1 ? genes[IndexOf(model, draw.gene)].parent1 : genes[IndexOf(model, draw.gene)].parent2;
    alleles[0] = choice[0];
    alleles[1] = choice[1];
  }
}

// The layout of the template's parent 1: its chromosomes as gene table indices.
std::vector<std::vector<std::size_t>> TemplateLayout(const ProblemModel& model) {
  std::vector<std::vector<std::size_t>> layout;
  for (const Chromosome& chromosome : model.parent1->chromosomes) {
    auto& genes = layout.emplace_back();
    for (const Gene& gene : chromosome.genes) {
      for (std::size_t g = 0; g < model.geneTable.size(); ++g) {
        // Matched by address, so the organism and the table must come from the same load.
        if (model.geneTable[g].get() == gene.definition) genes.push_back(g);
      }
    }
  }
  return layout;
}

void RemoveGene(std::vector<std::vector<std::size_t>>& layout, std::size_t gene) {
  // A chromosome that loses its last gene stays behind empty; DrawProblem clears those away once
  // all the draws are done.
  for (auto& chromosome : layout)
    chromosome.erase(std::remove(chromosome.begin(), chromosome.end(), gene), chromosome.end());
}

void DrawLinkage(const LinkageDraw& draw, const ProblemModel& model, Generator& generator,
                 std::vector<DrawnGene>& genes, std::vector<std::vector<std::size_t>>& layout) {
  const std::size_t first = IndexOf(model, draw.first);
  const std::size_t second = IndexOf(model, draw.second);
  // Both genes leave wherever they stand first, so even genes the template puts together can be
  // drawn unlinked. A gene named in two linkage draws is likewise taken off the chromosome the
  // earlier draw gave it.
  RemoveGene(layout, first);
  RemoveGene(layout, second);
  // Counts in hundredths of a percent: for 12.5 percent, 1250 of the 10000 equally spaced picks
  // count as linked. A chance of 0 never links and 100 always does.
  const bool linked = static_cast<double>(Pick(generator, 10000)) < draw.linkedPercent * 100;
  if (!linked) {
    layout.push_back({first});
    layout.push_back({second});
    return;
  }
  // The first gene never crosses over (but for the draw of 0 in 10000); the second's chance is then the
  // pair's recombination frequency.
  const auto steps = static_cast<std::size_t>(std::lround((draw.highest - draw.lowest) * 10));
  genes[first].definition.crossoverChance = 0;
  genes[second].definition.crossoverChance =
      std::round((draw.lowest + static_cast<double>(Pick(generator, steps + 1)) / 10) * 10) / 10;
  layout.push_back({first, second});
}

// Draws every mode draw into `genes`; which genes of the table stand on the X after it (those of the
// template's X, but for a gene whose draw offers x-linked: on it when it drew x-linked).
std::vector<bool> DrawModes(const ProblemTemplate& problemTemplate, const ProblemModel& model,
                            Generator& generator, std::vector<DrawnGene>& genes) {
  std::vector<bool> onX;
  // Starts afresh from the template's X on each call, so a repeated draw carries over nothing from
  // the one before.
  for (const auto& definition : model.geneTable) onX.push_back(OnTemplateX(model, *definition));
  for (const ModeDraw& draw : problemTemplate.modes) {
    // The options are equally likely; one listed twice is drawn twice as often.
    const ModeOption& option = draw.options[Pick(generator, draw.options.size())];
    const std::size_t g = IndexOf(model, draw.gene);
    TakeOption(draw, option, genes[g].definition.modes);
    // A gene whose draw has no x-linked option stays where the template put it, on the X or off
    // it.
    if (OffersXLinked(draw)) onX[g] = option.xLinked;
  }
  return onX;
}

bool NoneOnX(const std::vector<bool>& onX) {
  return std::none_of(onX.begin(), onX.end(), [](bool x) { return x; });
}

// The modes drawn, again while a template with sexes leaves the X empty; after that many draws the
// first gene that may stand on the X goes there with complete dominance, so that the X never is empty.
std::vector<bool> DrawModesAndX(const ProblemTemplate& problemTemplate, const ProblemModel& model,
                                Generator& generator, std::vector<DrawnGene>& genes) {
  constexpr int kDraws = 1000;
  std::vector<bool> onX = DrawModes(problemTemplate, model, generator, genes);
  // The first draw counts as one of the thousand. A repeat draws all modes again, not only those
  // that may be x-linked, and each repeat moves the generator on.
  for (int draw = 1; problemTemplate.sexes && draw < kDraws && NoneOnX(onX); ++draw)
    onX = DrawModes(problemTemplate, model, generator, genes);
  if (!problemTemplate.sexes || !NoneOnX(onX)) return onX;
  // The loop can end without a gene on the X, because it is bounded. This fallback takes nothing
  // from the generator.
  for (const ModeDraw& draw : problemTemplate.modes) {
    if (!OffersXLinked(draw)) continue;
    const std::size_t g = IndexOf(model, draw.gene);
    // An option with only the X set leaves the other fields empty, which clears any intermediate,
    // lethal or offered mask mode from the last draw.
    TakeOption(draw, ModeOption{.xLinked = true}, genes[g].definition.modes);
    onX[g] = true;
    break;
  }
  return onX;
}

// Takes the X's genes out of `layout` and gives them in table order; a gene of the template's X that
// drew another mode goes to an autosome of its own.
std::vector<std::size_t> TakeX(std::vector<std::vector<std::size_t>>& layout, const ProblemModel& model,
                               const std::vector<bool>& onX) {
  std::vector<std::size_t> x;
  for (std::size_t g = 0; g < onX.size(); ++g) {
    // Passes over genes that are neither on the drawn X nor on the template's; they keep their
    // autosome. If the template's X holds genes 1 and 3 and gene 3 drew "complete", the X becomes
    // {1} and {3} is added as a chromosome.
    if (!onX[g] && !OnTemplateX(model, *model.geneTable[g])) continue;
    RemoveGene(layout, g);
    if (onX[g]) {
      x.push_back(g);
    } else {
      layout.push_back({g});
    }
  }
  return x;
}

// The male's pair at each gene: at a gene of the X his X allele (the first of the pair that is no Y)
// as strand 1 and his Y as strand 2; elsewhere no Y.
void SeatTheY(std::vector<DrawnGene>& genes, const std::vector<bool>& onX) {
  for (std::size_t g = 0; g < genes.size(); ++g) {
    char* alleles = genes[g].parent2;
    // This must come before the second strand is set, which may copy the first. On the X, the pair
    // Y r becomes r then r Y, and R r becomes R Y. Off the X, r Y becomes r r, as an autosome has
    // no Y.
    if (alleles[0] == kYAllele) alleles[0] = alleles[1];
    if (alleles[1] == kYAllele || onX[g]) alleles[1] = onX[g] ? kYAllele : alleles[0];
  }
}

// Both parents are built from one layout, so their chromosomes and genes correspond index by
// index. The genes point into `table`, which must outlive the organism.
Organism BuildParent(const std::vector<std::vector<std::size_t>>& layout, const GeneTable& table,
                     const std::vector<DrawnGene>& genes, int parent, const std::string& name) {
  Organism organism;
  organism.name = name;
  for (const auto& genesOn : layout) {
    Chromosome& chromosome = organism.chromosomes.emplace_back();
    for (const std::size_t g : genesOn) {
      const char* alleles = parent == 1 ? genes[g].parent1 : genes[g].parent2;
      chromosome.genes.push_back(Gene{table[g].get(), false, alleles[0], alleles[1]});
    }
  }
  return organism;
}

std::vector<DrawnGene> StartingGenes(const ProblemModel& model) {
  std::vector<DrawnGene> genes;
  for (const auto& definition : model.geneTable) {
    // Copies the definition, while the allele pairs start zeroed and are filled from the parents
    // below. Strands are kept as loaded, so a template without a phase draw keeps its own phase.
    DrawnGene& gene = genes.emplace_back(DrawnGene{*definition, {}, {}});
    for (int parent = 1; parent <= 2; ++parent) {
      const Organism& organism = parent == 1 ? *model.parent1 : *model.parent2;
      for (const Chromosome& chromosome : organism.chromosomes) {
        for (const Gene& carried : chromosome.genes) {
          if (carried.definition != definition.get()) continue;
          char* alleles = parent == 1 ? gene.parent1 : gene.parent2;
          alleles[0] = carried.strand1Allele;
          alleles[1] = carried.strand2Allele;
        }
      }
    }
  }
  return genes;
}

}  // namespace

// Gives either a template or a reason. The first value that does not fit ends the reading, and
// nothing of the half-filled template is returned.
TemplateRead ReadProblemTemplate(std::string bytes) {
  TemplateRead read;
  const std::optional<ProblemModel> model = LoadProblemModel(bytes);
  if (!model) {
    read.reason = "its data file does not give two parents that can be bred";
    return read;
  }
  ProblemTemplate problemTemplate;
  SectionReader section(problemTemplate, *model);
  DataLines lines(bytes);
  DataLine line;
  bool inSection = false;
  bool seen = false;
  while (lines.NextSignificant(line)) {
    const std::string tag(line.text);
    if (tag == "<PROBLEM>") inSection = seen = true;
    if (tag == "</PROBLEM>") inSection = false;
    // With position 0, rfind only tests whether the text starts with the prefix.
    if (!inSection || tag.rfind("<PROBLEM_", 0) != 0) continue;
    int at = line.number;
    std::string value;
    // The value is the next significant line, whatever it holds, so a tag's value cannot be left
    // out. At the end of the text it is empty, and the reason then gives the tag's own line.
    if (lines.NextSignificant(line)) {
      at = line.number;  // a reason is about the value
      value = std::string(line.text);
    }
    if (std::string reason = section.Take(tag, value); !reason.empty()) {
      read.reason = "line " + std::to_string(at) + ": " + reason;
      return read;
    }
  }
  if (!seen) {
    read.reason = "it has no <PROBLEM> section";
    return read;
  }
  // Can be settled only when the whole section has been read, since any mode draw may offer
  // x-linked. It must be set before SexesProblem, which passes everything while it is false.
  problemTemplate.sexes =
      TemplateX(*model) != nullptr ||
      std::any_of(problemTemplate.modes.begin(), problemTemplate.modes.end(), OffersXLinked);
  if (std::string reason = SexesProblem(problemTemplate, *model); !reason.empty()) {
    read.reason = "its problem section: " + reason;
    return read;
  }
  // The text is moved only here, because `lines` was built over it and read from it until now.
  problemTemplate.dataText = std::move(bytes);
  read.problemTemplate = std::move(problemTemplate);
  return read;
}

Problem DrawProblem(const ProblemTemplate& problemTemplate, Generator& generator, const std::string& student,
                    const std::string& id) {
  // Dereferenced untested, because ReadProblemTemplate keeps only a text that loaded. Loading it
  // again for each draw means every student starts from the unchanged template.
  const ProblemModel model = *LoadProblemModel(problemTemplate.dataText);
  std::vector<DrawnGene> genes = StartingGenes(model);
  DrawGenotypes(problemTemplate.parent1, model, generator, genes, 1);
  DrawGenotypes(problemTemplate.parent2, model, generator, genes, 2);
  for (DrawnGene& gene : genes) {
    if (!problemTemplate.drawPhase) break;
    // Swapping strands changes phase, not genotype. Two words are drawn per gene, even where a
    // swap of equal alleles changes nothing.
    if (Pick(generator, 2) == 1) std::swap(gene.parent1[0], gene.parent1[1]);
    if (Pick(generator, 2) == 1) std::swap(gene.parent2[0], gene.parent2[1]);
  }
  for (const char symbol : problemTemplate.dominance) {
    GeneDefinition& definition = genes[IndexOf(model, symbol)].definition;
    // Only the names change places; the symbols stay. If R was Smooth and r Wrinkled, R may now be
    // Wrinkled and still dominant, so genotypes and stocks given by symbol remain valid.
    if (Pick(generator, 2) == 1) std::swap(definition.dominantName, definition.recessiveName);
  }
  const std::vector<bool> onX = DrawModesAndX(problemTemplate, model, generator, genes);
  std::vector<std::vector<std::size_t>> layout = TemplateLayout(model);
  // The X's genes come out before the linkage draws, which then handle autosomes only.
  const std::vector<std::size_t> x =
      problemTemplate.sexes ? TakeX(layout, model, onX) : std::vector<std::size_t>();
  for (const LinkageDraw& draw : problemTemplate.linkage) DrawLinkage(draw, model, generator, genes, layout);
  // This comes before the X is added, so that the X's index is still the last one when it is
  // marked below.
  layout.erase(std::remove_if(layout.begin(), layout.end(), [](const auto& c) { return c.empty(); }),
               layout.end());
  if (problemTemplate.sexes) {
    // Done after the genotype and phase draws: the allele then on strand 1 is the one the male
    // keeps on his X.
    SeatTheY(genes, onX);
    layout.push_back(x);  // the X comes last
  }

  GeneTable table;
  // The drawn definitions need a table of their own for the new parents to point to. Each is
  // allocated separately, so its address holds while the table grows.
  for (const DrawnGene& gene : genes) table.push_back(std::make_unique<GeneDefinition>(gene.definition));
  Organism parent1 = BuildParent(layout, table, genes, 1, model.parent1->name);
  Organism parent2 = BuildParent(layout, table, genes, 2, model.parent2->name);
  if (problemTemplate.sexes) {
    parent1.sex = Sex::kFemale;
    parent2.sex = Sex::kMale;
    MarkSexChromosome(parent1, static_cast<int>(layout.size() - 1));
    MarkSexChromosome(parent2, static_cast<int>(layout.size() - 1));
  }
  // Holds pointers to the local table and parents, so its text must be written before this
  // function returns.
  const CrossFile cross{model.header, &table, &parent1, &parent2, {"problem.txt", "parent 1", "parent 2", 0}};

  Problem problem;
  problem.title = problemTemplate.title;
  problem.student = student;
  problem.id = id;
  problem.hides = problemTemplate.hides;
  problem.tolerance = problemTemplate.tolerance;
  problem.practice = problemTemplate.practice;
  problem.known = problemTemplate.known;
  // Set when any draw offers a mask, whether or not this student's gene drew one. It is thus the
  // same for the whole class and does not tell a student that a mask is present.
  problem.interaction = std::any_of(problemTemplate.modes.begin(), problemTemplate.modes.end(), OffersMasks);
  problem.modelText = DataFileText(cross);
  return problem;
}

std::vector<Problem> DrawClass(const ProblemTemplate& problemTemplate,
                               const std::vector<std::string>& students, unsigned seed) {
  Generator generator(seed);
  std::set<std::string> drawn;
  std::vector<Problem> problems;
  for (std::size_t i = 0; i < students.size(); ++i) {
    // The seed and the student's place in the list: seed 7 gives the third student "7-3". Repeated
    // draws keep the same id.
    const std::string id = std::to_string(seed) + "-" + std::to_string(i + 1);
    Problem problem = DrawProblem(problemTemplate, generator, students[i], id);
    // Problems are compared by model text. After 200 further draws a repeat is accepted, so a
    // template with fewer variants than there are students still comes to an end. As the generator
    // runs on, each student's problem depends on all the draws before it.
    for (int attempt = 0; attempt < 200 && drawn.count(problem.modelText) > 0; ++attempt)
      problem = DrawProblem(problemTemplate, generator, students[i], id);
    drawn.insert(problem.modelText);
    problems.push_back(std::move(problem));
  }
  return problems;
}

std::vector<std::string> TemplateCautions(const ProblemTemplate& problemTemplate) {
  const std::vector<std::string>& known = problemTemplate.known;
  // A caution is given only when dominance is hidden and a tester is offered too. It is kept apart
  // from the reasons of ReadProblemTemplate, which reject a template.
  if (!problemTemplate.hides.dominance || std::find(known.begin(), known.end(), "tester") == known.end())
    return {};
  return {
      "the tester shows the recessive phenotype of every gene, so it gives away the dominance the "
      "problem hides (offer true-breeding stocks instead)"};
}

std::vector<std::string> ReadClassList(std::string_view text) {
  std::vector<std::string> students;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    const std::string name(TrimmedText(line));
    // Blank lines and those starting with '#' are left out, so a student's place in the result is
    // not the line in the list.
    if (!name.empty() && name[0] != '#') students.push_back(name);
  }
  return students;
}

// The result has one name per student, in the same order, and no name twice.
std::vector<std::string> ProblemFileNames(const std::vector<std::string>& students) {
  std::vector<std::string> names;
  std::set<std::string> taken;
  for (std::size_t i = 0; i < students.size(); ++i) {
    std::string stem;
    for (const char c : students[i]) {
      // Only ASCII letters and digits are kept, with letters in lower case, so names that differ
      // only in case count as equal. Any run of other characters becomes one underscore, and none
      // is left at either end: "A. B--C" gives "a_b_c".
      const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
      if (c >= 'A' && c <= 'Z')
        stem.push_back(static_cast<char>(c - 'A' + 'a'));
      else if (keep)
        stem.push_back(c);
      else if (!stem.empty() && stem.back() != '_')
        stem.push_back('_');
    }
    while (!stem.empty() && stem.back() == '_') stem.pop_back();
    // A name with no ASCII letter or digit leaves nothing, so the student's place in the list
    // stands in for it.
    if (stem.empty()) stem = "student_" + std::to_string(i + 1);
    std::string name = stem;
    // Each candidate is checked against all names given so far, so two students called "ann"
    // become "ann" and "ann_2", and the suffix also steps past a student whose own name gave
    // "ann_2".
    for (int n = 2; taken.count(name) > 0; ++n) name = stem + "_" + std::to_string(n);
    taken.insert(name);
    names.push_back(name + ".txt");
  }
  return names;
}

}  // namespace tolvane
