#include "data/data_file_reader.h"

#include <locale.h>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <streambuf>

namespace tolvane {

namespace {

constexpr std::string_view kGeneTag = "<GENE>";
constexpr std::string_view kGeneEndTag = "</GENE>";
constexpr std::string_view kParentTag = "<PARENT>";
constexpr std::string_view kChromosomeTag = "<CHROMOSOME>";
constexpr std::string_view kChromosomeEndTag = "</CHROMOSOME>";
constexpr std::string_view kCommentMarker = "<!--";

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One line of the file as a text-mode read gives it: the LF, and a CR right before it, not stored.
// False at the end of the file (an unterminated last line included) and for a line of more than
// kMaxLineLength characters. An embedded NUL ends the line's text, as it ends a C string.
bool ReadRawLine(std::streambuf& file, std::string& line) {
  line.clear();
  bool atNul = false;
  char last = '\0';
  std::size_t length = 0;  // characters before the LF, NULs included
  for (;;) {
    const auto next = file.sbumpc();
    if (next == std::streambuf::traits_type::eof()) return false;
    const char c = std::streambuf::traits_type::to_char_type(next);
    if (c == '\n') break;
    // kMaxLineLength characters and a CR may stand before the LF; anything more is too long.
    if (++length > kMaxLineLength + 1) return false;
    if (c == '\0') atNul = true;
    if (!atNul) line.push_back(c);
    last = c;
  }
  if (length > 0 && last == '\r') {
    --length;
    if (!atNul) line.pop_back();
  }
  return length <= kMaxLineLength;
}

// A read error (the file system's, not the file's content) ends the reading like the end of the file.
bool ReadRawLineOrFail(std::streambuf& file, std::string& line) {
  try {
    return ReadRawLine(file, line);
  } catch (const std::ios_base::failure&) {
    return false;
  }
}

// The text without white space at either end.
std::string_view Trimmed(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsWhiteSpace(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  return text.substr(begin, end - begin);
}

void SkipByteOrderMark(std::streambuf& file) {
  constexpr char kBom[] = "\xEF\xBB\xBF";
  char start[3] = {};
  const auto got = file.sgetn(start, 3);
  if (got == 3 && std::string_view(start, 3) == std::string_view(kBom, 3)) return;
  file.pubseekpos(0, std::ios_base::in);
}

}  // namespace

int LeadingInteger(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Read in the C locale: a program that switches to the user's locale (as a Qt application does) must
// still read "2.5" as two and a half, not as 2 where the decimal mark is a comma.
double LeadingDecimal(const std::string& text) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(text.c_str(), nullptr, cLocale);
}

DataFileReader& DataFileReader::Instance() {
  static DataFileReader reader;
  return reader;
}

bool DataFileReader::Open() {
  // A folder opens as a stream here, though it is no file to read: it counts as a file that does not
  // open.
  std::error_code ignored;
  if (std::filesystem::is_directory(fileName, ignored)) return false;
  stream = std::make_unique<std::ifstream>(fileName, std::ios_base::in | std::ios_base::binary);
  if (!stream->is_open()) {
    stream.reset();
    return false;
  }
  SkipByteOrderMark(*stream->rdbuf());
  return true;
}

void DataFileReader::Close() {
  if (stream) stream->close();
  stream.reset();
}

bool DataFileReader::ReadDataLine(std::string& line) {
  std::string raw;
  for (;;) {
    if (!stream->good() || !ReadRawLineOrFail(*stream->rdbuf(), raw)) {
      stream->setstate(std::ios_base::failbit);
      line.clear();
      return false;
    }
    if (raw.empty() || raw.starts_with(kCommentMarker)) continue;
    line.assign(Trimmed(raw));
    return true;
  }
}

void DataFileReader::ResetForNewFile() {
  numChromosomes = 0;
  numGenes = 0;
  nextGene = 0;
  nextParent1Chromosome = 0;
  nextParent2Chromosome = 0;
  genus.clear();
  species.clear();
  scientificName.clear();
  commonName.clear();
}

bool DataFileReader::ReadOrganismInfo(std::string_view name) {
  fileName.assign(name);
  if (!Open()) return false;
  ResetForNewFile();

  std::string line;
  std::string value;
  while (ReadDataLine(line)) {
    if (line == kGeneTag) {
      ++numGenes;
    } else if (line == "<GENUS>") {
      ReadDataLine(value);
      genus = std::string(value.substr(0, kGenusWidth - 1));
    } else if (line == "<SPECIES>") {
      ReadDataLine(value);
      species = std::string(value.substr(0, kSpeciesWidth - 1));
    } else if (line == "<CHROMOSOME_COUNT>") {
      ReadDataLine(value);
      numChromosomes = LeadingInteger(value);
    } else if (line == "<COMMON_NAME>") {
      ReadDataLine(value);
      commonName = std::string(value.substr(0, kCommonNameWidth - 1));
    }
  }
  Close();
  return true;
}

bool DataFileReader::SkipPast(std::string_view tag, int occurrence) {
  std::string line;
  int seen = 0;
  while (ReadDataLine(line)) {
    if (line != tag) continue;
    if (seen == occurrence) return true;
    ++seen;
  }
  return false;
}

bool DataFileReader::ReadGeneInfo(std::string& traitName, std::string& dominantName, char& dominantSymbol,
                                  std::string& recessiveName, char& recessiveSymbol,
                                  double& crossoverChance) {
  if (!Open()) return false;

  const bool found = SkipPast(kGeneTag, nextGene);
  std::string line;
  std::string value;
  bool complete = false;
  while (found && !complete && ReadDataLine(line)) {
    if (line == kGeneEndTag) {
      complete = true;
      continue;
    }
    const bool isField = line == "<GENE_TRAIT>" || line == "<DOMINANT_ALLELE>" ||
                         line == "<DOMINANT_SYMBOL>" || line == "<RECESSIVE_ALLELE>" ||
                         line == "<RECESSIVE_SYMBOL>" || line == "<CROSSOVER_CHANCE>";
    if (!isField) continue;
    if (!ReadDataLine(value)) break;
    const std::string name = value.substr(0, kValueBufferWidth - 1);
    const char symbol = value.empty() ? '\0' : value[0];
    if (line == "<GENE_TRAIT>") {
      traitName = name;
    } else if (line == "<DOMINANT_ALLELE>") {
      dominantName = name;
    } else if (line == "<DOMINANT_SYMBOL>") {
      dominantSymbol = symbol;
    } else if (line == "<RECESSIVE_ALLELE>") {
      recessiveName = name;
    } else if (line == "<RECESSIVE_SYMBOL>") {
      recessiveSymbol = symbol;
    } else {
      crossoverChance = LeadingDecimal(value);
    }
  }

  if (complete) ++nextGene;
  Close();
  return complete;
}

bool DataFileReader::ReadParent1Chromosome(std::string& strand1, std::string& strand2) {
  if (!ReadChromosome(1, nextParent1Chromosome, strand1, strand2)) return false;
  ++nextParent1Chromosome;
  return true;
}

bool DataFileReader::ReadParent2Chromosome(std::string& strand1, std::string& strand2) {
  if (!ReadChromosome(2, nextParent2Chromosome, strand1, strand2)) return false;
  ++nextParent2Chromosome;
  return true;
}

// Parent `parent`'s section starts after its "<PARENT>" line (the first or the second of the file) and
// runs to the end of the file; chromosome section `index` of it is read up to its "</CHROMOSOME>".
bool DataFileReader::ReadChromosome(int parent, int index, std::string& strand1, std::string& strand2) {
  if (!Open()) return false;

  const bool found = SkipPast(kParentTag, parent - 1) && SkipPast(kChromosomeTag, index);
  std::string line;
  std::string value;
  bool complete = false;
  while (found && !complete && ReadDataLine(line)) {
    if (line == kChromosomeEndTag) {
      complete = true;
    } else if (line == "<STRAND1>" || line == "<STRAND2>") {
      if (!ReadDataLine(value)) break;
      (line == "<STRAND1>" ? strand1 : strand2) = value.substr(0, kValueBufferWidth - 1);
    }
  }

  Close();
  return complete;
}

}  // namespace tolvane
