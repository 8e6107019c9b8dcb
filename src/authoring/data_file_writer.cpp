/*
 * Turns a cross into the bytes of a data file and writes them only once they are shown to load
 * back unchanged. RoundTripProblems first looks for what the format cannot carry and puts it into
 * words; then DataFileText lays out the bytes, ReadBytes loads them with a reader of its own, and
 * ReadsBackAsWritten compares the result with the cross, which catches differences the first check
 * does not name. Only after that does WriteDataFile go to the disk. The gene table and the parents
 * are reached through plain pointers in CrossFile, which must be set and stay alive during the
 * call.
 */
#include "authoring/data_file_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "base/report_file.h"
#include "data/data_file_reader.h"
#include "data/data_lines.h"
#include "data/data_tags.h"
#include "platform/platform.h"

namespace tolvane {

namespace {

// A strand text of 31 characters holds 16 alleles with a separator between each two.
constexpr std::size_t kMaxGenesPerChromosome = kValueBufferWidth / 2;

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The text with every control character as \xNN.
std::string Escaped(std::string_view text) {
  // Bytes from 0x80 up are copied unchanged, so UTF-8 names stay readable; a line end becomes the
  // four characters \x0A, which keeps the text on one line.
  std::string escaped;
  for (const char c : text) {
    if (IsControl(static_cast<unsigned char>(c))) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
      escaped += code;
    } else {
      escaped.push_back(c);
    }
  }
  return escaped;
}

// The text of one value line: an empty value as one space, which reads back as an empty text.
std::string ValueLine(std::string_view text) { return text.empty() ? std::string(" ") : std::string(text); }

// A NUL and a space symbol would both give the line of one space, so a space symbol has to be
// refused by CheckSymbol beforehand.
std::string SymbolLine(char symbol) { return symbol == '\0' ? std::string(" ") : std::string(1, symbol); }

// A strand as a data file gives it: the alleles separated by one space.
std::string StrandText(const Chromosome& chromosome, bool strand1) {
  std::string text;
  for (const Gene& gene : chromosome.genes) {
    // The separator goes before each allele but the first, so no space is left at the end, which
    // would count against the width: T, a and B give "T a B", 5 characters, and n genes give 2n -
    // 1.
    if (!text.empty()) text.push_back(' ');
    text.push_back(strand1 ? gene.strand1Allele : gene.strand2Allele);
  }
  return text;
}

class TextBuilder {
 public:
  void Line(std::string_view line) {
    text_ += line;
    text_ += '\n';
  }
  void Value(std::string_view tag, std::string_view value) {
    Line(tag);
    Line(value);
  }
  // Moves the text out, so the builder is spent afterwards.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

void AppendParent(TextBuilder& file, const Organism& parent) {
  file.Line(kParentTag);
  // An unspecified sex has no value to write, so the tag is left out. Where it is written, it must
  // follow this parent's own tag, because only its position tells whose sex it is.
  if (parent.sex != Sex::kUnspecified)
    file.Value(kSexTag, parent.sex == Sex::kFemale ? kFemaleValue : kMaleValue);
  for (const Chromosome& chromosome : parent.chromosomes) {
    file.Line(kChromosomeTag);
    file.Value(kStrand1Tag, StrandText(chromosome, true));
    file.Value(kStrand2Tag, StrandText(chromosome, false));
    file.Line(kChromosomeEndTag);
  }
}

// A gene's mode tags, each only where the gene has the mode.
void AppendModes(TextBuilder& file, const GeneModes& modes) {
  if (modes.Intermediate()) file.Value(kHeterozygoteTag, modes.heterozygoteName);
  if (modes.Lethal()) file.Value(kLethalTag, modes.lethalGenotype);
  // The three mask lines go out together: a mask that lacks one of them is ignored when the file
  // is loaded.
  if (modes.Masks()) {
    file.Value(kMasksTraitTag, modes.masksTrait);
    file.Value(kMasksWhenTag, modes.masksWhenDominant ? kMasksWhenDominantValue : kMasksWhenRecessiveValue);
    file.Value(kMaskedAsTag, ValueLine(modes.maskedAs));
  }
}

std::string Quoted(char c) {
  std::string quoted = "'";
  // A view of length 1, not a C string, keeps a NUL in the message, where it shows as '\x00'.
  quoted += Escaped(std::string_view(&c, 1));
  return quoted + "'";
}

// Collects sentences instead of stopping at the first, so that one refusal tells all that was
// found. A single text can add several, for example when it is too long and also ends with a
// space.
class ProblemList {
 public:
  // A text value that the reader would give back as it is.
  void CheckText(const std::string& what, const std::string& text, std::size_t room) {
    // The size is in bytes, so a UTF-8 letter of two bytes takes up two. The callers pass one less
    // than the width of the reader's field.
    if (text.size() > room) {
      Add(what + " is longer than " + std::to_string(room) + " characters");
    }
    if (text.find('\n') != std::string::npos) Add(what + " holds a line end");
    if (text.find('\0') != std::string::npos) Add(what + " holds a NUL character");
    // front() and back() are undefined on an empty string, hence the guard; an empty text adds no
    // problem here.
    if (!text.empty() && (IsDataWhiteSpace(text.front()) || IsDataWhiteSpace(text.back()))) {
      Add(what + " begins or ends with white space");
    }
    if (text.starts_with(kCommentMarker)) Add(what + " begins with \"<!--\" and would read as a comment");
    // Only a text that equals a tag as a whole is refused; one that merely contains a tag passes.
    for (std::string_view tag : kAllTags) {
      if (text == tag) Add(what + " is the tag " + std::string(tag));
    }
  }

  void CheckSymbol(const std::string& what, char symbol) {
    if (symbol != '\0' && IsDataWhiteSpace(symbol)) Add(what + " is white space");
  }

  void Add(std::string problem) { problems_.push_back(std::move(problem)); }
  std::vector<std::string> Take() { return std::move(problems_); }

 private:
  std::vector<std::string> problems_;
};

// The entry's index in the table; -1 when it is no entry of the table.
std::ptrdiff_t IndexIn(const GeneTable& geneTable, const GeneDefinition* definition) {
  // Compares addresses, not contents: two genes with equal values are still two entries. The index
  // is what makes genes of two separate tables comparable, and SameOrganism relies on that.
  for (std::size_t k = 0; k < geneTable.size(); ++k) {
    if (geneTable[k].get() == definition) return static_cast<std::ptrdiff_t>(k);
  }
  return -1;
}

void CheckParent(ProblemList& problems, const GeneTable& geneTable, const Organism& parent,
                 const std::string& name) {
  for (std::size_t b = 0; b < parent.chromosomes.size(); ++b) {
    const Chromosome& chromosome = parent.chromosomes[b];
    const std::string where = name + ", chromosome " + std::to_string(b + 1);
    if (chromosome.genes.empty()) problems.Add(where + " has no genes");
    if (chromosome.genes.size() > kMaxGenesPerChromosome) {
      problems.Add(where + " has more than " + std::to_string(kMaxGenesPerChromosome) + " genes");
    }
    for (std::size_t i = 0; i < chromosome.genes.size(); ++i) {
      const Gene& gene = chromosome.genes[i];
      const std::string at = where + ", gene " + std::to_string(i + 1);
      if (IndexIn(geneTable, gene.definition) < 0) {
        problems.Add(at + " is no gene of the table");
        // Without a table entry the symbol test below has nothing to compare with, so such a gene
        // gets this one problem only.
        continue;
      }
      for (const char allele : {gene.strand1Allele, gene.strand2Allele}) {
        if (allele == '\0' || IsDataWhiteSpace(allele)) {
          problems.Add(at + ": the allele " + Quoted(allele) + " cannot stand in a strand");
        }
      }
      // A strand line holds symbols only, and the strand-1 symbol decides which gene is meant. If
      // genes 1 and 2 both use T, a T meant for gene 2 would come back as gene 1, so it is
      // refused. A NUL is left out because the loop above has reported it already.
      if (gene.strand1Allele != '\0' && FindBySymbol(geneTable, gene.strand1Allele) != gene.definition) {
        problems.Add(at + ": the strand-1 allele " + Quoted(gene.strand1Allele) +
                     " would not name this gene when read");
      }
    }
  }
}

// What a reader of its own makes of a file's bytes.
struct ReadBack {
  bool opened = false;
  std::string genus;
  std::string species;
  std::string commonName;
  int numChromosomes = 0;
  int numGenes = 0;
  LoadedOrganisms organisms;
};

ReadBack ReadBytes(const std::string& bytes) {
  ReadBack back;
  DataFileReader reader;
  back.opened = reader.ReadOrganismInfo("the data file being written", bytes);
  if (!back.opened) return back;
  back.organisms = LoadOrganisms(reader);
  // The header fields are copied after the load, so that a change the load makes to them shows up
  // in the comparison. They are copies because the reader ends with this function.
  back.genus = reader.genus;
  back.species = reader.species;
  back.commonName = reader.commonName;
  back.numChromosomes = reader.numChromosomes;
  back.numGenes = reader.numGenes;
  return back;
}

bool SameChance(double a, double b) {
  // NaN equals nothing, not even itself, so two NaNs need a test of their own to count as the
  // same.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  // 0.0 == -0.0 is true, yet ChanceText writes them differently, as "0" and "-0", so the sign is
  // compared too.
  return a == b && std::signbit(a) == std::signbit(b);
}

bool SameDefinition(const GeneDefinition& a, const GeneDefinition& b) {
  return a.modes == b.modes && a.traitName == b.traitName && a.dominantName == b.dominantName &&
         a.recessiveName == b.recessiveName && a.dominantSymbol == b.dominantSymbol &&
         a.recessiveSymbol == b.recessiveSymbol && SameChance(a.crossoverChance, b.crossoverChance);
}

bool SameOrganism(const Organism& a, const GeneTable& tableA, const Organism& b, const GeneTable& tableB) {
  // The file holds no organism names. They can match only when the caller's organisms already bear
  // the names that the loader gives to the parents; otherwise WriteDataFile refuses the cross.
  if (a.name != b.name || a.sex != b.sex || a.chromosomes.size() != b.chromosomes.size()) return false;
  for (std::size_t c = 0; c < a.chromosomes.size(); ++c) {
    // These flags are not written as such: the file has only parent 1's X number, the sexes and
    // the strands to derive them from. A parent whose flags do not come back from those fails
    // here.
    if (a.chromosomes[c].isX != b.chromosomes[c].isX ||
        a.chromosomes[c].carriesY != b.chromosomes[c].carriesY)
      return false;
    const auto& genesA = a.chromosomes[c].genes;
    const auto& genesB = b.chromosomes[c].genes;
    if (genesA.size() != genesB.size()) return false;
    for (std::size_t i = 0; i < genesA.size(); ++i) {
      // Definitions are compared by their position, since each table has its own entries at its
      // own addresses. A gene in neither table would give -1 on both sides and seem equal, but
      // RoundTripProblems has refused it before.
      if (IndexIn(tableA, genesA[i].definition) != IndexIn(tableB, genesB[i].definition) ||
          genesA[i].strand1Allele != genesB[i].strand1Allele ||
          genesA[i].strand2Allele != genesB[i].strand2Allele) {
        return false;
      }
    }
  }
  return true;
}

bool ReadsBackAsWritten(const CrossFile& cross, const ReadBack& back) {
  const GeneTable& table = *cross.geneTable;
  // A failed read is ruled out first, and the table sizes are compared before the loop below,
  // which indexes both tables with the same k.
  if (!back.opened || back.genus != cross.header.genus || back.species != cross.header.species ||
      back.commonName != cross.header.commonName ||
      back.numChromosomes != static_cast<int>(cross.parent1->chromosomes.size()) ||
      back.numGenes != static_cast<int>(table.size()) || back.organisms.geneTable.size() != table.size()) {
    return false;
  }
  for (std::size_t k = 0; k < table.size(); ++k) {
    if (!SameDefinition(*table[k], *back.organisms.geneTable[k])) return false;
  }
  // Both loaded parents are tested for null before SameOrganism gets them by reference.
  return back.organisms.parent1 && back.organisms.parent2 &&
         SameOrganism(*cross.parent1, table, *back.organisms.parent1, back.organisms.geneTable) &&
         SameOrganism(*cross.parent2, table, *back.organisms.parent2, back.organisms.geneTable);
}

// Cut to `length` bytes, never inside an escape or a UTF-8 character.
std::string CutLine(const std::string& line, std::size_t length) {
  if (line.size() <= length) return line;
  // Steps back while the first byte to be dropped is a UTF-8 continuation byte, so the cut falls
  // before a whole character. With a two-byte letter at 9 and 10 and a length of 10, `end` moves
  // from 10 to 9.
  std::size_t end = length;
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
  // An escape takes 4 characters from its backslash on. One at 8 with `end` at 10 would need 12,
  // so the cut moves back to 8; one at 6 ends exactly at 10 and stays whole.
  const std::size_t escape = line.rfind("\\x", end);
  if (escape != std::string::npos && escape + 4 > end) end = escape;
  return line.substr(0, end);
}

}  // namespace

std::string LineageComment(const CrossLineage& lineage) {
  // Escaping the names keeps the comment on one line: a line end inside a name would start a
  // second line, which would be read as data.
  const std::string line = "<!-- Cross of " + Escaped(lineage.parent1) + " x " + Escaped(lineage.parent2) +
                           ", bred with seed " + std::to_string(lineage.seed) + " from " +
                           Escaped(platform::LastNamePart(lineage.sourceFile)) + " -->";
  // The cut can drop the closing marker. The line still reads as a comment, because a comment is
  // known by its beginning.
  return CutLine(line, kMaxLineLength);
}

std::string ChanceText(double chance) {
  // The shortest form of a double needs at most 24 characters, so 64 are ample and the error
  // branch is a mere fallback. to_chars ignores the locale: one half gives "0.5" even where the
  // decimal sign is a comma.
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, chance);
  if (error != std::errc()) return "0";
  return std::string(text, end);
}

// Writes what it is given without judging it. A value the format cannot hold would give a file
// that loads differently, which is why WriteDataFile runs RoundTripProblems before this and the
// read-back after it.
std::string DataFileText(const CrossFile& cross) {
  TextBuilder file;
  file.Line(LineageComment(cross.lineage));
  file.Value(kGenusTag, ValueLine(cross.header.genus));
  file.Value(kSpeciesTag, ValueLine(cross.header.species));
  file.Value(kCommonNameTag, ValueLine(cross.header.commonName));
  file.Value(kCountTag, std::to_string(cross.parent1->chromosomes.size()));
  const auto& chromosomes = cross.parent1->chromosomes;
  const auto x =
      std::find_if(chromosomes.begin(), chromosomes.end(), [](const Chromosome& c) { return c.isX; });
  // The file counts chromosomes from 1, so an X at index 2 is written as "3". Without an X the tag
  // is left out.
  if (x != chromosomes.end()) file.Value(kXChromosomeTag, std::to_string(x - chromosomes.begin() + 1));
  for (const auto& gene : *cross.geneTable) {
    file.Line(kGeneTag);
    file.Value(kTraitTag, ValueLine(gene->traitName));
    file.Value(kDominantNameTag, ValueLine(gene->dominantName));
    file.Value(kDominantSymbolTag, SymbolLine(gene->dominantSymbol));
    file.Value(kRecessiveNameTag, ValueLine(gene->recessiveName));
    file.Value(kRecessiveSymbolTag, SymbolLine(gene->recessiveSymbol));
    file.Value(kChanceTag, ChanceText(gene->crossoverChance));
    // The mode tags have to stand before the gene's end tag, since they are ignored outside a gene
    // record.
    AppendModes(file, gene->modes);
    file.Line(kGeneEndTag);
  }
  AppendParent(file, *cross.parent1);
  AppendParent(file, *cross.parent2);
  return file.Take();
}

std::vector<std::string> RoundTripProblems(const CrossFile& cross) {
  ProblemList problems;
  problems.CheckText("The genus", cross.header.genus, kGenusWidth - 1);
  problems.CheckText("The species", cross.header.species, kSpeciesWidth - 1);
  problems.CheckText("The common name", cross.header.commonName, kCommonNameWidth - 1);
  const GeneTable& table = *cross.geneTable;
  for (std::size_t k = 0; k < table.size(); ++k) {
    const GeneDefinition& gene = *table[k];
    const std::string what = "Gene " + std::to_string(k + 1) + ": the ";
    problems.CheckText(what + "trait name", gene.traitName, kValueBufferWidth - 1);
    problems.CheckText(what + "dominant allele name", gene.dominantName, kValueBufferWidth - 1);
    problems.CheckText(what + "recessive allele name", gene.recessiveName, kValueBufferWidth - 1);
    problems.CheckSymbol(what + "dominant symbol", gene.dominantSymbol);
    problems.CheckSymbol(what + "recessive symbol", gene.recessiveSymbol);
    // The mode texts are tested whether or not the gene has the mode; an empty one passes.
    problems.CheckText(what + "heterozygote's phenotype", gene.modes.heterozygoteName, kValueBufferWidth - 1);
    problems.CheckText(what + "masked trait", gene.modes.masksTrait, kValueBufferWidth - 1);
    problems.CheckText(what + "masked phenotype", gene.modes.maskedAs, kValueBufferWidth - 1);
  }
  CheckParent(problems, table, *cross.parent1, "Parent 1");
  CheckParent(problems, table, *cross.parent2, "Parent 2");
  // Fewer chromosomes in parent 2 get no sentence here; that case is left to the comparison after
  // the read-back.
  if (cross.parent2->chromosomes.size() > cross.parent1->chromosomes.size()) {
    problems.Add("Parent 2 has more chromosomes than parent 1, and the file holds parent 1's number");
  }
  return problems.Take();
}

DataFileWriteOutcome WriteDataFile(const std::string& fileName, const CrossFile& cross,
                                   const std::string& loadedDataFile) {
  DataFileWriteOutcome outcome;
  // This check comes first because it can say what is wrong and where. The read-back below knows
  // only that something differs, so its refusal has one general sentence.
  outcome.problems = RoundTripProblems(cross);
  if (!outcome.problems.empty()) {
    outcome.result = DataFileWriteResult::kRefused;
    return outcome;
  }
  const std::string bytes = DataFileText(cross);
  if (!ReadsBackAsWritten(cross, ReadBytes(bytes))) {
    outcome.problems.push_back("The file would not read back as these parents");
    outcome.result = DataFileWriteResult::kRefused;
    return outcome;
  }
  // An empty name means that there is no loaded file to protect. The name also goes to
  // WriteFileReplacing, which can itself answer kSameAsDataFile; that answer is passed on below
  // and not reported as an unwritable file.
  if (!loadedDataFile.empty() && IsSameFile(fileName, loadedDataFile)) {
    outcome.result = DataFileWriteResult::kSameAsDataFile;
    return outcome;
  }
  const WriteOutcome written = WriteFileReplacing(fileName, {bytes}, loadedDataFile);
  if (!written.ok()) {
    outcome.result = written.result == WriteResult::kSameAsDataFile ? DataFileWriteResult::kSameAsDataFile
                                                                    : DataFileWriteResult::kUnwritable;
    outcome.reason = written.reason;
  }
  // After a successful write the result still has its default, kWritten.
  return outcome;
}

}  // namespace tolvane
