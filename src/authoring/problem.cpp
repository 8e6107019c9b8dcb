/*
 * Writes problems, students' problem files and class keys as tagged text, reads them back, and
 * derives from a loaded model the true answer to each hidden item. ProblemText writes one problem;
 * a key repeats it per student, while a problem file scrambles it and writes it as hex. Reading
 * undoes those steps and ends in ProblemFromEntries, which accepts a problem only once its model
 * loads. Genes are matched to their places by the address of their definition, so a gene table
 * must be used with the organisms loaded beside it. The scramble is keyed by the title, which must
 * therefore be read back exactly as written.
 */
#include "authoring/problem.h"

#include <algorithm>
#include <cstdint>

#include "authoring/tagged_text.h"
#include "base/line_format.h"
#include "data/data_file_reader.h"
#include "data/leading_number.h"
#include "genetics/factories.h"
#include "genetics/generator.h"

namespace tolvane {

namespace {

constexpr std::string_view kTitle = kProblemTitleTag;
constexpr std::string_view kStudent = kProblemStudentTag;
constexpr std::string_view kId = kProblemIdTag;
constexpr std::string_view kHide = "<PROBLEM_HIDE>";
constexpr std::string_view kTolerance = "<PROBLEM_TOLERANCE>";
constexpr std::string_view kPractice = "<PROBLEM_PRACTICE>";
constexpr std::string_view kKnown = "<PROBLEM_KNOWN>";
constexpr std::string_view kInteraction = "<PROBLEM_INTERACTION>";
constexpr std::string_view kModel = "<PROBLEM_MODEL>";
constexpr std::string_view kFile = "<PROBLEM_FILE>";
constexpr std::string_view kSealed = "<PROBLEM_SEALED>";
constexpr std::string_view kCurrent = "<PROBLEM_CURRENT>";
constexpr std::string_view kCurrent1 = "<PROBLEM_CURRENT_PARENT1>";
constexpr std::string_view kCurrent2 = "<PROBLEM_CURRENT_PARENT2>";
constexpr std::string_view kKey = "<CLASS_KEY>";
constexpr std::string_view kStudentEntry = "<STUDENT>";
constexpr std::string_view kFileName = "<PROBLEM_FILE_NAME>";

// One set of kinds serves the problem text, the problem file and the key. The three groups match
// how the tags are written below: a tag with a value, a bare tag, and a block of lines closed by
// an end tag.
TagKinds ProblemKinds() {
  return KindsOf({kTitle, kStudent, kId, kHide, kTolerance, kPractice, kKnown, kInteraction, kCurrent1,
                  kCurrent2, kFileName},
                 {kFile, kKey, kStudentEntry}, {kModel, kSealed, kCurrent});
}

// A missing tag gives the same empty string as an empty value, so callers that need a value test
// for empty.
std::string ValueOf(const std::vector<TaggedEntry>& entries, std::string_view tag) {
  const TaggedEntry* entry = FindTag(entries, tag);
  return entry != nullptr ? entry->value : std::string();
}

std::string HideWords(const ProblemHides& hides) {
  std::string words;
  if (hides.genotypes) words += "genotypes ";
  if (hides.dominance) words += "dominance ";
  if (hides.modes) words += "modes ";
  if (hides.linkage) words += "linkage ";
  // Each word brought a space after it, so the last one is dropped: genotypes and linkage give
  // "genotypes linkage".
  if (!words.empty()) words.pop_back();
  return words;
}

// Looks for each word anywhere in the text, so order and spacing do not matter and other words are
// ignored. This works because none of the four words contains another. The results must follow the
// field order of ProblemHides.
ProblemHides HidesOf(std::string_view words) {
  return {words.find("genotypes") != std::string_view::npos,
          words.find("dominance") != std::string_view::npos, words.find("modes") != std::string_view::npos,
          words.find("linkage") != std::string_view::npos};
}

// Where a gene of the table stands in an organism: its chromosome and position, or none.
struct GenePlace {
  std::size_t chromosome = 0;
  std::size_t position = 0;
};
// Compares definitions by address, not by symbol: a definition from another load of the same text
// is not found.
std::optional<GenePlace> PlaceOf(const Organism& organism, const GeneDefinition* definition) {
  for (std::size_t c = 0; c < organism.chromosomes.size(); ++c) {
    const std::vector<Gene>& genes = organism.chromosomes[c].genes;
    for (std::size_t p = 0; p < genes.size(); ++p) {
      if (genes[p].definition == definition) return GenePlace{c, p};
    }
  }
  return std::nullopt;
}

// The name of an allele in a genotype answer: "Y" for a male's Y at a gene of his X.
std::string AlleleName(const GeneDefinition& definition, char allele) {
  // The Y is tested first, because it is neither of the gene's symbols and would otherwise be
  // given the recessive name.
  if (allele == kYAllele) return std::string(kYAlleleName);
  return allele == definition.dominantSymbol ? definition.dominantName : definition.recessiveName;
}

// The two names are put in byte order, so the strands do not show: a heterozygote reads
// "Smooth/Wrinkled" whichever strand carries which allele, and phase is no part of the answer. A
// gene the parent does not carry gives an empty truth.
std::string GenotypeTruth(const Organism& parent, const GeneDefinition& definition) {
  const std::optional<GenePlace> place = PlaceOf(parent, &definition);
  if (!place) return {};
  const Gene& gene = parent.chromosomes[place->chromosome].genes[place->position];
  std::string first = AlleleName(definition, gene.strand1Allele);
  std::string second = AlleleName(definition, gene.strand2Allele);
  if (second < first) std::swap(first, second);
  return first + "/" + second;
}

std::string AutosomalModeTruth(const GeneModes& modes) {
  if (modes.Intermediate() && modes.Lethal()) return "intermediate lethal";
  if (modes.Intermediate()) return "intermediate";
  return modes.Lethal() ? "lethal" : "complete";
}

// Where the problem names masks, a masking gene's mode: "masks Coat colour when recessive" after any
// other departure from complete dominance.
std::string MaskedModeTruth(const GeneModes& modes, bool interaction) {
  std::string mode = AutosomalModeTruth(modes);
  // Without `interaction` the mask is left out even if the gene has one, so the answer does not
  // mention a mask the problem never names. With it, "complete" gives way to the mask, while
  // another mode stays in front: "intermediate masks Coat colour when recessive".
  if (!interaction || !modes.Masks()) return mode;
  std::string mask = "masks " + modes.masksTrait;
  mask += modes.masksWhenDominant ? " when dominant" : " when recessive";
  return mode == "complete" ? mask : mode + " " + mask;
}

// A gene's mode as an answer gives it: that of an autosome, or "X-linked" before any departure from
// complete dominance ("X-linked intermediate").
std::string ModeTruth(const ProblemModel& model, const GeneDefinition& definition, bool interaction) {
  std::string mode = MaskedModeTruth(definition.modes, interaction);
  if (!OnTheX(model, definition)) return mode;
  return mode == "complete" ? "X-linked" : "X-linked " + mode;
}

// The threshold counts ten-thousandths, so 1250 becomes 0.125. Going through CrossoverThreshold
// keeps the stated truth in step with the threshold, not with the raw percentage.
double CrossoverProbability(const GeneDefinition& definition) {
  return CrossoverThreshold(definition.crossoverChance) / 10000.0;
}

// A scramble of bytes and its inverse: each byte XOR a word of a generator seeded from the id.
std::string Scrambled(std::string_view bytes, std::string_view id) {
  // The seed mixes in each byte of the key in turn and wraps at 32 bits. The cast to unsigned
  // keeps bytes above 0x7F from being sign-extended. Both callers pass the problem's title as
  // `id`, as it can be read before the rest is unsealed.
  std::uint32_t seed = 2166136261U;
  for (const char c : id) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619U;
  Generator generator(seed);
  std::string out(bytes);
  // One generator word is used up per byte, in order, so the same key gives the same sequence and
  // a second pass restores the bytes. A change to the seeding or to the generator's sequence would
  // make problem files already written unreadable.
  for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(c) ^ (generator.Next() & 0xFF));
  return out;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string HexLines(std::string_view bytes) {
  std::string hex;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Made unsigned so that the shift gives an index from 0 to 15 for bytes above 0x7F too.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    hex.push_back(kHexDigits[byte >> 4]);
    hex.push_back(kHexDigits[byte & 0xF]);
    // A line holds 32 bytes, that is 64 digits. FromHex skips these breaks.
    if (i % 32 == 31) hex.push_back('\n');
  }
  return hex;
}

// Takes the upper case digits that HexLines writes; any other character, lower case included,
// gives -1.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> FromHex(std::string_view hex) {
  std::string bytes;
  // Holds the first digit of a pair until the second comes, with -1 for none waiting: '4' then '1'
  // give 4 * 16 + 1 = 65. A line break between the two does no harm.
  int high = -1;
  for (const char c : hex) {
    if (c == '\n') continue;
    const int value = HexValue(c);
    if (value < 0) return std::nullopt;
    if (high < 0) {
      high = value;
    } else {
      bytes.push_back(static_cast<char>(high * 16 + value));
      high = -1;
    }
  }
  // A digit left waiting means an odd number of them, so the text was cut or altered.
  if (high >= 0) return std::nullopt;
  return bytes;
}

// Fails for want of an id, a model text or a model that loads, and only then writes `reason`.
// Other fields may be missing and then stay empty, false or at their default.
std::optional<Problem> ProblemFromEntries(const std::vector<TaggedEntry>& entries, std::string& reason) {
  Problem problem;
  problem.id = ValueOf(entries, kId);
  problem.modelText = ValueOf(entries, kModel);
  if (problem.id.empty() || problem.modelText.empty()) {
    reason = "it gives no problem id or no model";
    return std::nullopt;
  }
  // The model is loaded here only as a test and then dropped; whoever needs it loads it again from
  // modelText.
  if (!LoadProblemModel(problem.modelText)) {
    reason = "its model does not give two parents that can be bred";
    return std::nullopt;
  }
  problem.title = ValueOf(entries, kTitle);
  problem.student = ValueOf(entries, kStudent);
  problem.hides = HidesOf(ValueOf(entries, kHide));
  const std::string tolerance = ValueOf(entries, kTolerance);
  // With no tolerance given, the default in Problem stands.
  if (!tolerance.empty()) problem.tolerance = LeadingDecimal(tolerance);
  problem.practice = ValueOf(entries, kPractice) == "yes";
  problem.interaction = ValueOf(entries, kInteraction) == "yes";
  // This tag stands once for each known organism, so all entries are gone through. Their order is
  // kept, because KnownLabels numbers the stocks by it.
  for (const TaggedEntry& entry : entries) {
    if (entry.tag == kKnown) problem.known.push_back(entry.value);
  }
  return problem;
}

}  // namespace

std::optional<ProblemModel> LoadProblemModel(const std::string& modelText) {
  DataFileReader reader;
  reader.ReadOrganismInfo("the problem's model", modelText);
  LoadedOrganisms loaded = LoadOrganisms(reader);
  // The order of these tests matters: the parents are dereferenced only once both are known to
  // exist.
  if (!loaded.parent1 || !loaded.parent2 || loaded.geneTable.empty() ||
      FirstChromosomeParent2Lacks(*loaded.parent1, *loaded.parent2)) {
    return std::nullopt;
  }
  // Moving the table moves the pointers to the definitions, not the definitions themselves, so the
  // definition pointers in the parents' genes stay valid.
  return ProblemModel{{reader.genus, reader.species, reader.commonName},
                      std::move(loaded.geneTable),
                      std::move(loaded.parent1),
                      std::move(loaded.parent2)};
}

std::vector<std::string> KnownLabels(const Problem& problem) {
  std::vector<std::string> labels;
  // Only stocks are counted: a stock, a tester and a stock become "stock 1", "tester", "stock 2".
  int stocks = 0;
  for (const std::string& known : problem.known) {
    labels.push_back(known == "tester" ? known : "stock " + std::to_string(++stocks));
  }
  return labels;
}

// Only parent 1 is looked at. A gene that parent does not carry counts as not on the X.
bool OnTheX(const ProblemModel& model, const GeneDefinition& definition) {
  const std::optional<GenePlace> place = PlaceOf(*model.parent1, &definition);
  return place && model.parent1->chromosomes[place->chromosome].isX;
}

double RecombinationFrequency(const ProblemModel& model, std::size_t a, std::size_t b) {
  const std::optional<GenePlace> placeA = PlaceOf(*model.parent1, model.geneTable[a].get());
  const std::optional<GenePlace> placeB = PlaceOf(*model.parent1, model.geneTable[b].get());
  if (!placeA || !placeB || placeA->chromosome != placeB->chromosome) return 50;
  const double pa = CrossoverProbability(*model.geneTable[a]);
  const double pb = CrossoverProbability(*model.geneTable[b]);
  // Each gene crosses over independently, so the pair is recombinant when one does and the other
  // does not. Chances of 0.1 and 0.2 give 0.1 * 0.8 + 0.2 * 0.9 = 0.26, or 26 percent. The
  // distance between their positions plays no part.
  return 100 * (pa * (1 - pb) + pb * (1 - pa));
}

// The order depends only on the problem and its gene table, so two calls for one problem give the
// same items at the same indices. Fields an item kind does not use are filled with the gene
// itself, parent 0 and frequency 50.
std::vector<ProblemItem> ProblemItems(const Problem& problem, const ProblemModel& model) {
  std::vector<ProblemItem> items;
  const GeneTable& table = model.geneTable;
  if (problem.hides.genotypes) {
    for (int parent = 1; parent <= 2; ++parent) {
      const Organism& organism = parent == 1 ? *model.parent1 : *model.parent2;
      for (std::size_t g = 0; g < table.size(); ++g) {
        items.push_back({ItemKind::kGenotype, "parent " + std::to_string(parent) + ": " + table[g]->traitName,
                         GenotypeTruth(organism, *table[g]), g, g, parent, 50});
      }
    }
  }
  if (problem.hides.dominance) {
    for (std::size_t g = 0; g < table.size(); ++g) {
      items.push_back(
          {ItemKind::kDominance, "dominant: " + table[g]->traitName, table[g]->dominantName, g, g, 0, 50});
    }
  }
  if (problem.hides.modes) {
    for (std::size_t g = 0; g < table.size(); ++g) {
      items.push_back({ItemKind::kMode, "mode: " + table[g]->traitName,
                       ModeTruth(model, *table[g], problem.interaction), g, g, 0, 50});
    }
  }
  if (problem.hides.linkage) {
    for (std::size_t a = 0; a < table.size(); ++a) {
      // Starting after `a` takes each pair once and no gene with itself: four genes give six
      // items.
      for (std::size_t b = a + 1; b < table.size(); ++b) {
        // A frequency of 50 reads as "unlinked" even for two genes on one chromosome, as when both
        // chances are 0.5: 0.25 + 0.25 is 50 percent.
        const double frequency = RecombinationFrequency(model, a, b);
        items.push_back({ItemKind::kLinkage, "linkage: " + table[a]->traitName + " + " + table[b]->traitName,
                         frequency >= 50 ? "unlinked" : FormatFixed(frequency, 1), a, b, 0, frequency});
      }
    }
  }
  return items;
}

std::string ProblemText(const Problem& problem) {
  std::string out;
  AppendValue(out, kTitle, problem.title);
  AppendValue(out, kStudent, problem.student);
  AppendValue(out, kId, problem.id);
  AppendValue(out, kHide, HideWords(problem.hides));
  AppendValue(out, kTolerance, ShortestNumber(problem.tolerance));
  AppendValue(out, kPractice, problem.practice ? "yes" : "no");
  for (const std::string& known : problem.known) AppendValue(out, kKnown, known);
  // Only a yes is written; ProblemFromEntries takes a missing tag for no.
  if (problem.interaction) AppendValue(out, kInteraction, "yes");  // none before it, as ever
  AppendBlock(out, kModel, problem.modelText);
  return out;
}

ProblemRead ReadProblemText(std::string_view text) {
  ProblemRead read;
  read.problem = ProblemFromEntries(ReadTagged(text, ProblemKinds()), read.reason);
  return read;
}

std::string ProblemFileText(const ProblemFile& file) {
  // The labels and the current parents are sealed together with the problem, since the parents'
  // data file would show their genotypes.
  std::string sealed = ProblemText(file.problem);
  AppendValue(sealed, kCurrent1, file.parent1Label);
  AppendValue(sealed, kCurrent2, file.parent2Label);
  AppendBlock(sealed, kCurrent, file.currentText);
  std::string out =
      "<!-- A Tolvane problem: open it in Tolvane as a data file. Its model is sealed below: kept out of "
      "-->\n"
      "<!-- view, not from a programmer. Grading takes the truth from the teacher's key. -->\n";
  AppendTag(out, kFile);
  // The title stands outside the seal because OpenProblemFile needs it to unscramble the rest;
  // editing it here makes the sealed part unreadable.
  AppendValue(out, kTitle, file.problem.title);
  AppendValue(out, kStudent, file.problem.student);
  AppendBlock(out, kSealed, HexLines(Scrambled(sealed, file.problem.title)));
  out += file.notebookText;
  return out;
}

bool IsProblemFile(std::string_view bytes) {
  // The tag's line holds its text: bytes without that text anywhere need no reading (a data file). Its
  // text after the '<' is sought, as a search for a text that starts with '<' would stop at every tag of
  // a data file.
  if (bytes.find(kFile.substr(1)) == std::string_view::npos) return false;
  return FindTag(ReadTagged(bytes, {{std::string(kFile), TagKind::kStructure}}), kFile) != nullptr;
}

// There are three outcomes: neither file nor reason when the bytes are no problem file, a reason
// alone when it is damaged, and a file alone when it opened.
ProblemOpen OpenProblemFile(std::string_view bytes) {
  ProblemOpen open;
  const std::vector<TaggedEntry> outer = ReadTagged(bytes, ProblemKinds());
  if (FindTag(outer, kFile) == nullptr) return open;
  // A missing sealed part gives no hex and so no bytes; that passes here and is then refused by
  // ProblemFromEntries, as it holds no id.
  const std::optional<std::string> hex = FromHex(ValueOf(outer, kSealed));
  if (!hex) {
    open.reason = "The problem file's sealed part is damaged";
    return open;
  }
  const std::string sealed = Scrambled(*hex, ValueOf(outer, kTitle));
  const std::vector<TaggedEntry> inner = ReadTagged(sealed, ProblemKinds());
  std::string reason;
  std::optional<Problem> problem = ProblemFromEntries(inner, reason);
  if (!problem) {
    open.reason = "The problem file's sealed part is damaged: " + reason;
    return open;
  }
  // The file is created only after the problem was read, so a failure never leaves a half-filled
  // one in the result.
  ProblemFile& file = open.file.emplace();
  file.problem = std::move(*problem);
  file.currentText = ValueOf(inner, kCurrent);
  file.parent1Label = ValueOf(inner, kCurrent1);
  file.parent2Label = ValueOf(inner, kCurrent2);
  // The notebook follows the sealed part; its own reader (experiment/notebook.h) takes its tags.
  const std::size_t end = bytes.find("</PROBLEM_SEALED>");
  if (end != std::string_view::npos) file.notebookText = std::string(bytes.substr(bytes.find('\n', end) + 1));
  return open;
}

std::string KeyText(const std::vector<KeyEntry>& entries) {
  std::string out = "<!-- A Tolvane class key: every student's true model. Keep it from the students. -->\n";
  AppendTag(out, kKey);
  for (const KeyEntry& entry : entries) {
    AppendTag(out, kStudentEntry);
    AppendValue(out, kFileName, entry.fileName);
    out += ProblemText(entry.problem);
  }
  return out;
}

KeyRead ReadKey(std::string_view text) {
  KeyRead read;
  const std::vector<TaggedEntry> entries = ReadTagged(text, ProblemKinds());
  if (FindTag(entries, kKey) == nullptr) {
    read.reason = "it is no class key (no <CLASS_KEY> line)";
    return read;
  }
  std::vector<std::vector<TaggedEntry>> students;
  // The flat list is cut into one run per student at each student tag. Entries before the first of
  // them, such as the key's own tag, belong to nobody and are dropped.
  for (const TaggedEntry& entry : entries) {
    if (entry.tag == kStudentEntry) {
      students.emplace_back();
    } else if (!students.empty()) {
      students.back().push_back(entry);
    }
  }
  for (const std::vector<TaggedEntry>& student : students) {
    std::string reason;
    std::optional<Problem> problem = ProblemFromEntries(student, reason);
    if (!problem) {
      // The entries read so far are one fewer than this student's number. They stay in the result
      // beside the reason, so a caller must look at the reason before using them.
      read.reason = "student " + std::to_string(read.entries.size() + 1) + ": " + reason;
      return read;
    }
    read.entries.push_back({ValueOf(student, kFileName), std::move(*problem)});
  }
  return read;
}

}  // namespace tolvane
