/*
 * Finds the mode tags of a data file (heterozygote, lethal genotype, mask, X and sex) that are
 * misplaced, incomplete or without effect. A first pass over the lines notes where each tag stands
 * and with what value, and reports those in the wrong place or without a value. If the file uses
 * such tags, it is then loaded, and the noted tags are compared with the loaded genes and parents,
 * since only these can tell, for example, whether a symbol belongs to a gene. The findings are
 * returned sorted by line.
 */
#include "authoring/mode_check.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/display_text.h"
#include "data/data_file_reader.h"
#include "data/data_lines.h"
#include "data/data_tags.h"
#include "data/leading_number.h"
#include "genetics/factories.h"
#include "genetics/inheritance.h"

namespace tolvane {

namespace {

std::string Quoted(std::string_view text) { return InQuotes(ShownText(text)); }

// A mode tag's line and its value's.
struct TagAt {
  int line = 0;  // 0: not given
  std::string value;
};

// Where the mode tags of a file stand: the last of each, as the reader takes it.
struct ModeTagLines {
  TagAt x;
  std::array<TagAt, 2> sex;
  std::vector<std::array<TagAt, kModeFieldTags.size()>> genes;  // per gene record, in kModeFieldTags' order
};

// Good for one run only: Run moves the findings out, and the noted tags are not reset.
class ModeChecker {
 public:
  explicit ModeChecker(std::string_view bytes) : bytes_(bytes) {}

  std::vector<Finding> Run() {
    Walk();
    // A file without mode tags ends here and is spared the load.
    if (findings_.empty() && !used_) return {};
    reader_.ReadOrganismInfo("check", std::string(bytes_));
    loaded_ = LoadOrganisms(reader_);
    CheckGenes();
    CheckSexes();
    // The checks go by topic, not by line, so their findings need sorting; the stable sort keeps
    // those of one line in the order they were made.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return std::move(findings_);
  }

 private:
  void Add(int line, Severity severity, std::string code, std::string message) {
    findings_.push_back(Finding{line, severity, std::move(code), std::move(message)});
  }

  // One pass over the lines: which gene record or parent section each mode tag stands in.
  void Walk() {
    DataLines lines(bytes_);
    DataLine line;
    DataLine value;
    bool inGene = false;
    int parents = 0;
    while (lines.NextSignificant(line)) {
      const std::string_view text = line.text;
      if (!text.starts_with('<')) continue;  // no tag: a value no tag took
      if (text == kGeneTag) {
        inGene = true;
        // A record is added even for a gene that gets no mode tag, with its lines at 0. Leaving it
        // out would shift the later records against the gene table.
        tags_.genes.emplace_back();
        continue;
      }
      if (text == kGeneEndTag) inGene = false;
      if (text == kParentTag) ++parents;
      const auto mode = std::find(kModeTags.begin(), kModeTags.end(), text);
      // For a value tag outside the modes, the read into `value` serves only to move past that
      // line; when no line is left, the walk is over.
      if (mode == kModeTags.end()) {
        // A value tag's value is never a tag: step over it as the reads do.
        if (IsOldValueTag(text) && !lines.NextSignificant(value)) break;
        continue;
      }
      used_ = true;
      if (!lines.NextSignificant(value)) {
        Add(line.number, Severity::Error, "mode-value-missing",
            std::string(text) + " is the last line: its value is missing, and it is ignored");
        break;
      }
      // Keeps the line of the tag, not of its value, so findings point at the tag even when the
      // value is at fault.
      const TagAt at{line.number, std::string(value.text)};
      Place(text, at, inGene, parents);
    }
  }

  static bool IsOldValueTag(std::string_view text) {
    const auto in = [text](const auto& tags) {
      return std::find(tags.begin(), tags.end(), text) != tags.end();
    };
    return in(kHeaderTags) || in(kFieldTags) || in(kStrandTags);
  }

  void Place(std::string_view tag, const TagAt& at, bool inGene, int parents) {
    if (tag == kXChromosomeTag) {
      tags_.x = at;
      return;
    }
    if (tag == kSexTag) {
      // `sex` has slots for sections 1 and 2 only, at indexes 0 and 1; any other number would
      // index outside it.
      if (parents == 0 || parents > 2) {
        Add(at.line, Severity::Warning, "sex-outside-parent",
            "<SEX> stands in no parent's section and is ignored: give it after the parent's <PARENT>");
      } else {
        tags_.sex[static_cast<std::size_t>(parents - 1)] = at;
      }
      return;
    }
    if (!inGene) {
      Add(at.line, Severity::Warning, "mode-field-outside-gene",
          std::string(tag) + " stands outside a gene record and is ignored, with its value " +
              Quoted(at.value));
      return;
    }
    // Relies on kModeFieldTags holding each mode tag but the X and the sex; a tag absent from it
    // would give an index one past the array. back() is valid because inGene turns true only
    // together with a new record.
    const auto field = std::find(kModeFieldTags.begin(), kModeFieldTags.end(), tag) - kModeFieldTags.begin();
    tags_.genes.back()[static_cast<std::size_t>(field)] = at;
  }

  std::string GeneName(std::size_t g) const {
    return "gene " + std::to_string(g + 1) + " (" + Quoted(loaded_.geneTable[g]->traitName) + ")";
  }

  void CheckGenes() {
    // Record g and table entry g are taken as the same gene. The loop stops at the shorter of the
    // two, because GeneName and the checks index the table with g.
    for (std::size_t g = 0; g < tags_.genes.size() && g < loaded_.geneTable.size(); ++g) {
      const auto& fields = tags_.genes[g];
      // The numbers follow the order of kModeFieldTags: 0 is the heterozygote, 1 the lethal
      // genotype, 2 to 4 the mask's trait, condition and shown phenotype. Reordering that array
      // means changing them here too.
      CheckLethal(g, fields[1]);
      CheckMask(g, fields[2], fields[3], fields[4]);
      if (fields[0].line > 0 && fields[0].value.empty()) {
        Add(fields[0].line, Severity::Warning, "heterozygote-empty",
            "the heterozygote's phenotype of " + GeneName(g) +
                " is empty: its heterozygotes show the dominant one");
      }
    }
  }

  void CheckLethal(std::size_t g, const TagAt& lethal) {
    if (lethal.line == 0) return;
    const GeneDefinition& gene = *loaded_.geneTable[g];
    const auto own = [&gene](char c) { return c == gene.dominantSymbol || c == gene.recessiveSymbol; };
    // The length is tested first, so both indexes are valid. With the symbols T and t, "TT", "Tt",
    // "tT" and "tt" pass, while "t" fails by its length and "Tx" by its second symbol.
    if (lethal.value.size() != 2 || !own(lethal.value[0]) || !own(lethal.value[1])) {
      Add(lethal.line, Severity::Error, "lethal-genotype-foreign",
          "the lethal genotype " + Quoted(lethal.value) + " is not two symbols of " + GeneName(g) +
              ", such as " + Quoted(std::string(2, gene.dominantSymbol)) + "; it is ignored");
    }
  }

  void CheckMask(std::size_t g, const TagAt& trait, const TagAt& when, const TagAt& shown) {
    if (trait.line == 0 && when.line == 0 && shown.line == 0) return;
    const int line = std::max({trait.line, when.line, shown.line});
    if (trait.line == 0 || when.line == 0 || shown.line == 0) {
      Add(line, Severity::Error, "mask-incomplete",
          "the mask of " + GeneName(g) + " needs all three of <MASKS_TRAIT>, <MASKS_WHEN> and " +
              "<MASKED_PHENOTYPE>; it is ignored");
      return;
    }
    // There is no return after this finding, so a mask with both a wrong condition and an unknown
    // trait gets two.
    if (when.value != kMasksWhenDominantValue && when.value != kMasksWhenRecessiveValue) {
      Add(when.line, Severity::Error, "mask-when-unknown",
          "<MASKS_WHEN> " + Quoted(when.value) + " is neither \"Dominant\" nor \"Recessive\"; the mask of " +
              GeneName(g) + " is ignored");
    }
    const auto& table = loaded_.geneTable;
    // The gene itself is left out by its address, so a mask on its own trait counts as unknown
    // unless another gene has the same trait name.
    const bool known = std::any_of(table.begin(), table.end(), [&](const auto& other) {
      return other.get() != table[g].get() && other->traitName == trait.value;
    });
    if (!known) {
      Add(trait.line, Severity::Error, "mask-trait-unknown",
          "<MASKS_TRAIT> " + Quoted(trait.value) + " is the trait of no other gene: the mask of " +
              GeneName(g) + " masks nothing");
    }
  }

  // ------------------------------------------------------------------ the X and the sexes

  void CheckSexes() {
    const bool xNamed = tags_.x.line > 0;
    if (xNamed) {
      const int x = LeadingInteger(tags_.x.value);
      if (x < 1 || x > reader_.numChromosomes) {
        Add(tags_.x.line, Severity::Error, "x-chromosome-out-of-range",
            "<X_CHROMOSOME> " + Quoted(tags_.x.value) + " is not a chromosome from 1 to " +
                std::to_string(reader_.numChromosomes) + "; no chromosome is the X");
      }
    }
    for (std::size_t p = 0; p < 2; ++p) {
      const TagAt& sex = tags_.sex[p];
      // An unknown sex is reported as such with or without an X, and the second warning is then
      // not added.
      if (sex.line > 0 && !SexNamed(sex.value)) {
        Add(sex.line, Severity::Error, "sex-unknown",
            "the sex " + Quoted(sex.value) + " of parent " + std::to_string(p + 1) +
                " is neither \"Female\" nor \"Male\"; the parent has no sex");
      } else if (sex.line > 0 && !xNamed) {
        Add(sex.line, Severity::Warning, "sex-without-x",
            "parent " + std::to_string(p + 1) +
                " has a sex, but the file names no <X_CHROMOSOME>: the sexes are ignored");
      }
    }
    if (!xNamed) return;
    const bool crossed =
        loaded_.parent1 && loaded_.parent2 && CrossesSexes(*loaded_.parent1, *loaded_.parent2);
    if (!crossed) {
      // Points at the later of the two sex tags, or at the X's tag when neither parent has one.
      const int line = std::max(tags_.sex[0].line, tags_.sex[1].line);
      Add(line > 0 ? line : tags_.x.line, Severity::Warning, "sexes-not-crossed",
          "the file names an X, but parent 1 is not a female and parent 2 a male (<SEX> Female, then Male): "
          "the cross breeds as one of autosomes");
    }
    CheckYStrand(1, loaded_.parent1.get());
    CheckYStrand(2, loaded_.parent2.get());
  }

  // A male's X pair holds his Y as strand 2; a female's holds none.
  void CheckYStrand(int p, const Organism* parent) {
    if (parent == nullptr) return;
    for (const Chromosome& chromosome : parent->chromosomes) {
      if (!chromosome.isX) continue;
      const auto y = [](const Gene& gene) { return gene.strand2Allele == kYAllele; };
      const bool allY = std::all_of(chromosome.genes.begin(), chromosome.genes.end(), y);
      const bool anyY = std::any_of(chromosome.genes.begin(), chromosome.genes.end(), y);
      const int line = tags_.sex[static_cast<std::size_t>(p - 1)].line;
      // A male needs the Y allele at each position of strand 2, any other parent at none, so a
      // mixed strand such as "- a" is reported for both. An X without genes is reported for
      // neither, since all_of is true and any_of false on an empty list.
      if (parent->sex == Sex::kMale && !allY) {
        Add(line, Severity::Error, "male-without-y",
            "parent " + std::to_string(p) +
                " is a male, but strand 2 of his X is no Y strand: write \"-\" at each "
                "of its allele positions, as in \"- -\"");
      } else if (parent->sex != Sex::kMale && anyY) {
        Add(line > 0 ? line : tags_.x.line, Severity::Error, "y-strand-not-male",
            "strand 2 of parent " + std::to_string(p) + "'s X holds a Y's \"-\", but the parent is no male");
      }
    }
  }

  // Only a view: the caller's bytes must outlive the checker, as they do within CheckModeTags.
  std::string_view bytes_;
  DataFileReader reader_;
  LoadedOrganisms loaded_;
  ModeTagLines tags_;
  std::vector<Finding> findings_;
  bool used_ = false;
};

}  // namespace

std::vector<Finding> CheckModeTags(std::string_view bytes) { return ModeChecker(bytes).Run(); }

}  // namespace tolvane
