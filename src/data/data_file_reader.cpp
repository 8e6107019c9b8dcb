#include "data/data_file_reader.h"

#include <algorithm>
#include <array>

#include "base/data_snapshot.h"
#include "data/data_tags.h"
#include "data/text_field.h"

namespace tolvane {

namespace {

// A gene record's value tag's place among kFieldTags, found as the program is compiled.
constexpr std::size_t FieldIndex(std::string_view tag) {
  return static_cast<std::size_t>(std::find(kFieldTags.begin(), kFieldTags.end(), tag) - kFieldTags.begin());
}
bool IsModeTag(std::string_view text) {
  return text.starts_with('<') && std::find(kModeTags.begin(), kModeTags.end(), text) != kModeTags.end();
}
bool IsModeField(std::string_view text) {
  return std::find(kModeFieldTags.begin(), kModeFieldTags.end(), text) != kModeFieldTags.end();
}

constexpr std::size_t kTraitField = FieldIndex(kTraitTag);
constexpr std::size_t kDominantNameField = FieldIndex(kDominantNameTag);
constexpr std::size_t kDominantSymbolField = FieldIndex(kDominantSymbolTag);
constexpr std::size_t kRecessiveNameField = FieldIndex(kRecessiveNameTag);
constexpr std::size_t kRecessiveSymbolField = FieldIndex(kRecessiveSymbolTag);
constexpr std::size_t kChanceField = FieldIndex(kChanceTag);

}  // namespace

DataFileReader& DataFileReader::Instance() {
  static DataFileReader reader;
  return reader;
}

void DataFileReader::ResetForNewFile() {
  numChromosomes = 0;
  xChromosome = 0;
  numGenes = 0;
  nextGene = 0;
  nextParent1Chromosome = 0;
  nextParent2Chromosome = 0;
  genus.clear();
  species.clear();
  scientificName.clear();
  commonName.clear();
  ClearReads();
  openFailure_.clear();
}

bool DataFileReader::ReadOrganismInfo(std::string_view name) {
  DataSnapshot taken = TakeSnapshot(std::string(name));
  if (!taken.taken) {
    fileName.assign(name);
    openFailure_ = std::move(taken.failure);
    // Later reads fail as they would on a file that does not open; the header values stay.
    snapshot.clear();
    ClearReads();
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

void DataFileReader::ClearReads() {
  geneRecords_ = DataSections(kGeneTag, kGeneEndTag, kFieldTags);
  chromosomeSections_ = DataSections(kChromosomeTag, kChromosomeEndTag, kStrandTags);
  geneModeRecords_ = DataSections(kGeneTag, kGeneEndTag, kGeneModeTags, kFieldTags.size());
  parentLines_.clear();
  afterParentTags_.clear();
  lines_.clear();
  modeTagMet_ = false;
  linesEnd_ = DataLinesEnd::kEndOfFile;
  linesEndPosition_ = DataLinePosition{};
}

// One pass over the whole snapshot: the header values, the gene count, and every read of a record or
// section. Every significant line reaches the reads, values after a header tag included, as a read
// from any opening line would meet them.
void DataFileReader::ScanSnapshot() {
  DataLines lines(snapshot);
  // Room, taken once, for the lines of a file whose lines are as long as a data file's usually are (10
  // to 25 bytes with their line ends); the lists grow on past it for shorter ones.
  constexpr std::size_t kShortLine = 8;
  const std::size_t lineRoom = snapshot.size() / kShortLine + 1;
  lines_.reserve(lineRoom);
  geneRecords_.Reserve(lineRoom);
  chromosomeSections_.Reserve(lineRoom);
  int significant = 0;
  bool modesMet = false;
  auto next = [&](DataLine& line) {
    if (!lines.NextSignificant(line)) {
      line.text = {};
      return false;
    }
    lines_.push_back(ScannedLine{line.number, static_cast<std::uint32_t>(line.text.data() - snapshot.data()),
                                 static_cast<std::uint32_t>(line.text.size())});
    if (line.text == kParentTag) {
      parentLines_.push_back(significant);
      afterParentTags_.push_back(lines.position());
    }
    geneRecords_.Take(significant, line.text);
    // The mode read takes the lines only once a mode field is met: it takes the lines before then
    // first, and finds no mode in a file that names none.
    const bool modeTag = !modesMet && IsModeTag(line.text);
    modeTagMet_ |= modeTag;
    if (modeTag && IsModeField(line.text)) {
      modesMet = true;
      geneModeRecords_.Reserve(lineRoom);
      for (int i = 0; i < significant; ++i) geneModeRecords_.Take(i, LineText(static_cast<std::size_t>(i)));
    }
    if (modesMet) geneModeRecords_.Take(significant, line.text);
    chromosomeSections_.Take(significant, line.text);
    ++significant;
    return true;
  };

  DataLine line;
  DataLine value;
  while (next(line)) {
    if (!line.text.starts_with('<')) continue;  // a value no header tag took: no tag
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
    } else if (line.text == kXChromosomeTag) {
      next(value);
      xChromosome = LeadingInteger(std::string(value.text));
    }
  }
  geneRecords_.Finish();
  geneModeRecords_.Finish();
  chromosomeSections_.Finish();
  linesEnd_ = lines.end();
  linesEndPosition_ = lines.position();
}

bool DataFileReader::ReadGeneInfo(std::string& traitName, std::string& dominantName, char& dominantSymbol,
                                  std::string& recessiveName, char& recessiveSymbol,
                                  double& crossoverChance) {
  if (nextGene < 0 || static_cast<std::size_t>(nextGene) >= geneRecords_.size()) return false;
  const auto k = static_cast<std::size_t>(nextGene);
  const auto value = [&](std::size_t field) { return geneRecords_.LastValue(k, field); };
  const auto symbol = [](const SectionValue* v) { return v->text.empty() ? '\0' : v->text[0]; };
  if (const SectionValue* v = value(kTraitField)) traitName = FitField(v->text, kValueBufferWidth);
  if (const SectionValue* v = value(kDominantNameField)) dominantName = FitField(v->text, kValueBufferWidth);
  if (const SectionValue* v = value(kDominantSymbolField)) dominantSymbol = symbol(v);
  if (const SectionValue* v = value(kRecessiveNameField))
    recessiveName = FitField(v->text, kValueBufferWidth);
  if (const SectionValue* v = value(kRecessiveSymbolField)) recessiveSymbol = symbol(v);
  if (const SectionValue* v = value(kChanceField)) crossoverChance = LeadingDecimal(v->text);
  if (!geneRecords_.Complete(k)) return false;
  ++nextGene;
  return true;
}

GeneModeValues DataFileReader::ReadGeneModes(int gene) const {
  GeneModeValues modes;
  if (gene < 0 || static_cast<std::size_t>(gene) >= geneModeRecords_.size()) return modes;
  const std::array<std::string*, kModeFieldTags.size()> targets = {
      &modes.heterozygote, &modes.lethal, &modes.masksTrait, &modes.masksWhen, &modes.maskedAs};
  for (std::size_t m = 0; m < targets.size(); ++m) {
    const SectionValue* value =
        geneModeRecords_.LastValue(static_cast<std::size_t>(gene), kFieldTags.size() + m);
    if (value != nullptr) *targets[m] = FitField(value->text, kValueBufferWidth);
  }
  return modes;
}

std::string DataFileReader::ReadParentSex(int parent) const {
  const auto parentIndex = static_cast<std::size_t>(parent - 1);
  if (parent < 1 || parentIndex >= afterParentTags_.size()) return {};
  std::string sex;
  DataLines lines(snapshot, afterParentTags_[parentIndex]);
  DataLine line;
  DataLine value;
  while (lines.NextSignificant(line) && line.text != kParentTag) {
    if (line.text == kStrand1Tag || line.text == kStrand2Tag) {
      if (!lines.NextSignificant(value)) break;  // a strand's value is never a tag
    } else if (line.text == kSexTag) {
      if (!lines.NextSignificant(value)) break;
      sex = FitField(value.text, kValueBufferWidth);
    }
  }
  return sex;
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
  if (index < 0 || parentIndex >= parentLines_.size()) return false;
  const std::size_t first = chromosomeSections_.FirstAfter(parentLines_[parentIndex]);
  if (chromosomeSections_.size() - first <= static_cast<std::size_t>(index)) return false;
  const std::size_t k = first + static_cast<std::size_t>(index);
  if (const SectionValue* v = chromosomeSections_.LastValue(k, 0))
    strand1 = FitStrand(v->text, kValueBufferWidth);
  if (const SectionValue* v = chromosomeSections_.LastValue(k, 1))
    strand2 = FitStrand(v->text, kValueBufferWidth);
  return chromosomeSections_.Complete(k);
}

}  // namespace tolvane
