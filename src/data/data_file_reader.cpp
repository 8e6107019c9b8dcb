#include "data/data_file_reader.h"

#include <algorithm>

#include "base/data_snapshot.h"
#include "data/data_tags.h"
#include "data/text_field.h"

namespace tolvane {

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
    } else if (line.text == kGenusTag) {
      next(value);
      genus = FitField(value.text, kGenusWidth);
    } else if (line.text == kSpeciesTag) {
      next(value);
      species = FitField(value.text, kSpeciesWidth);
    } else if (line.text == kCountTag) {
      next(value);
      numChromosomes = LeadingInteger(std::string(value.text));
    } else if (line.text == kCommonNameTag) {
      next(value);
      commonName = FitField(value.text, kCommonNameWidth);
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
    if (std::find(kFieldTags.begin(), kFieldTags.end(), line.text) == kFieldTags.end()) continue;
    if (!lines.NextSignificant(value)) break;
    const char symbol = value.text.empty() ? '\0' : value.text[0];
    if (line.text == kTraitTag) {
      traitName = FitField(value.text, kValueBufferWidth);
    } else if (line.text == kDominantNameTag) {
      dominantName = FitField(value.text, kValueBufferWidth);
    } else if (line.text == kDominantSymbolTag) {
      dominantSymbol = symbol;
    } else if (line.text == kRecessiveNameTag) {
      recessiveName = FitField(value.text, kValueBufferWidth);
    } else if (line.text == kRecessiveSymbolTag) {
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
    if (line.text == kStrand1Tag || line.text == kStrand2Tag) {
      if (!lines.NextSignificant(value)) break;
      (line.text == kStrand1Tag ? strand1 : strand2) = FitStrand(value.text, kValueBufferWidth);
    }
  }
  return false;
}

}  // namespace tolvane
