// Reads the organism data file: its header values, its gene records and each parent's chromosome
// sections. ReadOrganismInfo takes one snapshot of the file (its bytes, read once to the end) and scans
// it once, finding every gene record's and chromosome section's read on the way (data_sections.h); the
// later reads hand out what the scan found, so a load costs time and memory in proportion to the file's
// size, however its sections nest, and never sees two versions of a file that changes meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_lines.h"
#include "data/data_sections.h"
#include "data/data_tags.h"
#include "data/leading_number.h"

namespace tolvane {

// Widths of the fields and of the callers' buffers, terminating NUL included.
inline constexpr std::size_t kGenusWidth = 32;
inline constexpr std::size_t kSpeciesWidth = 32;
inline constexpr std::size_t kScientificNameWidth = 64;
inline constexpr std::size_t kCommonNameWidth = 64;
inline constexpr std::size_t kValueBufferWidth = 32;  // gene names and strand texts

// The process has one reader, its Instance, which the factories read from; other readers (a check of a
// data file, a front end given the file's bytes) can be made alongside it.
// The mode values of one gene record (data/data_tags.h), as written; empty where the record gives none.
struct GeneModeValues {
  std::string heterozygote;  // the heterozygote's own phenotype
  std::string lethal;        // a genotype that does not survive, two symbols
  std::string masksTrait;    // the trait whose phenotype this gene masks
  std::string masksWhen;     // "Dominant" or "Recessive": which of this gene's phenotypes masks it
  std::string maskedAs;      // the phenotype the masked trait then shows

  bool operator==(const GeneModeValues&) const = default;
};

class DataFileReader {
 public:
  static DataFileReader& Instance();

  DataFileReader() = default;
  // The reads point into the snapshot: a reader is never copied.
  DataFileReader(const DataFileReader&) = delete;
  DataFileReader& operator=(const DataFileReader&) = delete;

  // Takes a snapshot of the file, scans it for the header values and counts its "<GENE>" lines. True
  // when the snapshot was taken, whatever the file holds; a successful snapshot first sets every value
  // and index back to its start. False when the file does not open, a read fails or it is larger than
  // kMaxDataFileSize: then only fileName and OpenFailure change, and every later read fails.
  bool ReadOrganismInfo(std::string_view fileName);
  // The same over bytes given directly; `fileName` only names them. Always true.
  bool ReadOrganismInfo(std::string_view fileName, std::string bytes);

  // Why the latest ReadOrganismInfo failed, as a short phrase; empty after a success.
  const std::string& OpenFailure() const { return openFailure_; }

  // Gene record nextGene. True when it was read up to its "</GENE>"; an output is written only when
  // its field is met. Names are cut to 31 bytes (a UTF-8 name to the whole characters that fit).
  bool ReadGeneInfo(std::string& traitName, std::string& dominantName, char& dominantSymbol,
                    std::string& recessiveName, char& recessiveSymbol, double& crossoverChance);

  // Chromosome section nextParent1Chromosome (nextParent2Chromosome) of parent 1 (2). True when it was
  // read up to its "</CHROMOSOME>"; a strand is written only when its tag is met, cut to 31 bytes.
  bool ReadParent1Chromosome(std::string& strand1, std::string& strand2);
  bool ReadParent2Chromosome(std::string& strand1, std::string& strand2);

  // Gene record `gene`'s mode values, read to its "</GENE>" (or the end of the file), the last of each
  // tag winning; the record's other fields take their values as ReadGeneInfo takes them. Texts are cut
  // to 31 bytes. Empty values for a record that is not there.
  GeneModeValues ReadGeneModes(int gene) const;
  // The value of the last "<SEX>" line in parent `parent`'s section (1 or 2), up to the next
  // "<PARENT>" line; empty when there is none.
  std::string ReadParentSex(int parent) const;

  std::string snapshot;  // the bytes of the latest file read; empty when it did not open
  int numChromosomes = 0;
  int xChromosome = 0;  // from "<X_CHROMOSOME>": the X's number from 1; 0 when the file names none
  int numGenes = 0;
  int nextGene = 0;
  int nextParent1Chromosome = 0;
  int nextParent2Chromosome = 0;
  std::string fileName;
  // The texts are cut to their widths in bytes, a UTF-8 text to the whole characters that fit.
  std::string genus;           // at most 31 bytes
  std::string species;         // at most 31 bytes
  std::string scientificName;  // never written by the reader: filled from genus and species
  std::string commonName;      // at most 63 bytes

  // Every gene record's and chromosome section's read, as the reads above take them (lines counted as
  // the snapshot's significant lines, from 0), and the "<PARENT>" lines: what a check of the file shows.
  const DataSections& GeneRecords() const { return geneRecords_; }
  const DataSections& ChromosomeSections() const { return chromosomeSections_; }
  const std::vector<int>& ParentLines() const { return parentLines_; }
  // The significant lines of the snapshot, in file order (the reads' line numbers are their indices):
  // how many, each one's number in the file (from 1) and its text (DataLine::text); then why the
  // scan's walk over them ended (DataLines::end) and the line it ended at (DataLines::position).
  std::size_t LineCount() const { return lines_.size(); }
  int LineNumber(std::size_t index) const { return lines_[index].number; }
  std::string_view LineText(std::size_t index) const {
    return std::string_view{snapshot}.substr(lines_[index].offset, lines_[index].length);
  }
  // Whether one of those lines is a mode tag (kModeTags).
  bool ModeTagMet() const { return modeTagMet_; }
  DataLinesEnd LinesEnd() const { return linesEnd_; }
  DataLinePosition LinesEndPosition() const { return linesEndPosition_; }

 private:
  void ResetForNewFile();
  void ScanSnapshot();
  void ClearReads();
  bool ReadChromosome(int parent, int index, std::string& strand1, std::string& strand2);

  // A gene record's fields and mode fields, as the read of its modes takes them.
  static constexpr std::array<std::string_view, kFieldTags.size() + kModeFieldTags.size()> kGeneModeTags = {
      kTraitTag,           kDominantNameTag, kDominantSymbolTag, kRecessiveNameTag,
      kRecessiveSymbolTag, kChanceTag,       kHeterozygoteTag,   kLethalTag,
      kMasksTraitTag,      kMasksWhenTag,    kMaskedAsTag};

  DataSections geneRecords_{kGeneTag, kGeneEndTag, kFieldTags};
  // Only the mode values are kept: geneRecords_ holds the others.
  DataSections geneModeRecords_{kGeneTag, kGeneEndTag, kGeneModeTags, kFieldTags.size()};
  DataSections chromosomeSections_{kChromosomeTag, kChromosomeEndTag, kStrandTags};
  std::vector<int> parentLines_;
  std::vector<DataLinePosition> afterParentTags_;  // where the line after each "<PARENT>" line starts
  struct ScannedLine {                             // where a significant line's text stands in the snapshot
    int number = 0;
    std::uint32_t offset = 0;  // a snapshot is at most kMaxDataFileSize bytes
    std::uint32_t length = 0;
  };
  std::vector<ScannedLine> lines_;
  bool modeTagMet_ = false;
  DataLinesEnd linesEnd_ = DataLinesEnd::kEndOfFile;
  DataLinePosition linesEndPosition_;
  std::string openFailure_;
};

}  // namespace tolvane
