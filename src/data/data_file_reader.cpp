#include "data/data_file_reader.h"

#include <algorithm>

#include "data/data_snapshot.h"
#include "data/utf8_text.h"

namespace tolvane {

namespace {

constexpr std::string_view kGeneTag = "<GENE>";
constexpr std::string_view kGeneEndTag = "</GENE>";
constexpr std::string_view kParentTag = "<PARENT>";
constexpr std::string_view kChromosomeTag = "<CHROMOSOME>";
constexpr std::string_view kChromosomeEndTag = "</CHROMOSOME>";

// A text cut to its field, whose width counts the terminating NUL; a UTF-8 text keeps whole characters.
std::string Cut(std::string_view value, std::size_t width) {
  return std::string(CutToWidth(value, width - 1));
}

// A strand cut to its field: a strand is a row of one-byte allele symbols, not a text, so it is cut
// after exactly as many bytes as the field holds, whatever they are.
std::string CutStrand(std::string_view value) { return std::string(value.substr(0, kValueBufferWidth - 1)); }

}  // namespace

DataFileReader& DataFileReader::Instance() {
  static DataFileReader reader;
  return reader;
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
  afterGeneTags_.clear();
  afterParentTags_.clear();
  afterChromosomeTags_.clear();
  openFailure_.clear();
}

bool DataFileReader::ReadOrganismInfo(std::string_view name) {
  DataSnapshot taken = TakeSnapshot(std::string(name));
  if (!taken.taken) {
    fileName.assign(name);
    openFailure_ = std::move(taken.failure);
    // Later reads fail as they would on a file that does not open; the header values stay.
    snapshot.clear();
    afterGeneTags_.clear();
    afterParentTags_.clear();
    afterChromosomeTags_.clear();
    return false;
  }
  return ReadOrganismInfo(name, std::move(taken.bytes));
}

bool DataFileReader::ReadOrganismInfo(std::string_view name, std::string bytes) {
  fileName.assign(name);
  ResetForNewFile();
  snapshot = std::move(bytes);
  ScanSnapshot();
  return true;
}

// One pass over the whole snapshot: the header values, the gene count, and where every tag line the
// later reads look for ends. Every significant line is indexed, values after a header tag included,
// as counting tag lines from the first line would count them.
void DataFileReader::ScanSnapshot() {
  DataLines lines(snapshot);
  auto next = [this, &lines](DataLine& line) {
    if (!lines.NextSignificant(line)) {
      line.text = {};
      return false;
    }
    if (line.text == kGeneTag) {
      afterGeneTags_.push_back(lines.position());
    } else if (line.text == kParentTag) {
      afterParentTags_.push_back(lines.position());
    } else if (line.text == kChromosomeTag) {
      afterChromosomeTags_.push_back(lines.position());
    }
    return true;
  };

  DataLine line;
  DataLine value;
  while (next(line)) {
    if (line.text == kGeneTag) {
      ++numGenes;
    } else if (line.text == "<GENUS>") {
      next(value);
      genus = Cut(value.text, kGenusWidth);
    } else if (line.text == "<SPECIES>") {
      next(value);
      species = Cut(value.text, kSpeciesWidth);
    } else if (line.text == "<CHROMOSOME_COUNT>") {
      next(value);
      numChromosomes = LeadingInteger(std::string(value.text));
    } else if (line.text == "<COMMON_NAME>") {
      next(value);
      commonName = Cut(value.text, kCommonNameWidth);
    }
  }
}

bool DataFileReader::ReadGeneInfo(std::string& traitName, std::string& dominantName, char& dominantSymbol,
                                  std::string& recessiveName, char& recessiveSymbol,
                                  double& crossoverChance) {
  if (nextGene < 0 || static_cast<std::size_t>(nextGene) >= afterGeneTags_.size()) return false;

  DataLines lines(snapshot, afterGeneTags_[static_cast<std::size_t>(nextGene)]);
  DataLine line;
  DataLine value;
  bool complete = false;
  while (!complete && lines.NextSignificant(line)) {
    if (line.text == kGeneEndTag) {
      complete = true;
      continue;
    }
    const bool isField = line.text == "<GENE_TRAIT>" || line.text == "<DOMINANT_ALLELE>" ||
                         line.text == "<DOMINANT_SYMBOL>" || line.text == "<RECESSIVE_ALLELE>" ||
                         line.text == "<RECESSIVE_SYMBOL>" || line.text == "<CROSSOVER_CHANCE>";
    if (!isField) continue;
    if (!lines.NextSignificant(value)) break;
    const char symbol = value.text.empty() ? '\0' : value.text[0];
    if (line.text == "<GENE_TRAIT>") {
      traitName = Cut(value.text, kValueBufferWidth);
    } else if (line.text == "<DOMINANT_ALLELE>") {
      dominantName = Cut(value.text, kValueBufferWidth);
    } else if (line.text == "<DOMINANT_SYMBOL>") {
      dominantSymbol = symbol;
    } else if (line.text == "<RECESSIVE_ALLELE>") {
      recessiveName = Cut(value.text, kValueBufferWidth);
    } else if (line.text == "<RECESSIVE_SYMBOL>") {
      recessiveSymbol = symbol;
    } else {
      crossoverChance = LeadingDecimal(value.text);
    }
  }

  if (complete) ++nextGene;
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
// runs to the end of the file; chromosome section `index` of it (the index-th "<CHROMOSOME>" line after
// the parent's) is read up to its "</CHROMOSOME>".
bool DataFileReader::ReadChromosome(int parent, int index, std::string& strand1, std::string& strand2) {
  const auto parentIndex = static_cast<std::size_t>(parent - 1);
  if (index < 0 || parentIndex >= afterParentTags_.size()) return false;
  const std::size_t parentStart = afterParentTags_[parentIndex].offset;
  const auto firstSection = std::upper_bound(
      afterChromosomeTags_.begin(), afterChromosomeTags_.end(), parentStart,
      [](std::size_t offset, const DataLinePosition& section) { return offset < section.offset; });
  if (afterChromosomeTags_.end() - firstSection <= index) return false;

  DataLines lines(snapshot, *(firstSection + index));
  DataLine line;
  DataLine value;
  while (lines.NextSignificant(line)) {
    if (line.text == kChromosomeEndTag) return true;
    if (line.text == "<STRAND1>" || line.text == "<STRAND2>") {
      if (!lines.NextSignificant(value)) break;
      (line.text == "<STRAND1>" ? strand1 : strand2) = CutStrand(value.text);
    }
  }
  return false;
}

}  // namespace tolvane
