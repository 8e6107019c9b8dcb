// Reads the organism data file: its header values, its gene records and each parent's chromosome
// sections. Every read opens the file, scans it from its first line and closes it again; between reads
// only the indices of the next record and sections are kept.
#pragma once

#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace tolvane {

// Widths of the fields and of the callers' buffers, terminating NUL included.
inline constexpr std::size_t kGenusWidth = 32;
inline constexpr std::size_t kSpeciesWidth = 32;
inline constexpr std::size_t kScientificNameWidth = 64;
inline constexpr std::size_t kCommonNameWidth = 64;
inline constexpr std::size_t kValueBufferWidth = 32;  // gene names and strand texts
inline constexpr std::size_t kMaxLineLength = 126;    // longest line read, line end not counted

class DataFileReader {
 public:
  static DataFileReader& Instance();

  // Scans the whole file for the header values and counts its "<GENE>" lines. True when the file
  // opens, whatever it holds. A successful open first sets every value and index back to its start.
  bool ReadOrganismInfo(std::string_view fileName);

  // Gene record nextGene. True when it was read up to its "</GENE>"; an output is written only when
  // its field is met. Names are cut to 31 characters.
  bool ReadGeneInfo(std::string& traitName, std::string& dominantName, char& dominantSymbol,
                    std::string& recessiveName, char& recessiveSymbol, double& crossoverChance);

  // Chromosome section nextParent1Chromosome (nextParent2Chromosome) of parent 1 (2). True when it was
  // read up to its "</CHROMOSOME>"; a strand is written only when its tag is met, cut to 31 characters.
  bool ReadParent1Chromosome(std::string& strand1, std::string& strand2);
  bool ReadParent2Chromosome(std::string& strand1, std::string& strand2);

  std::unique_ptr<std::ifstream> stream;  // only while a read runs
  int numChromosomes = 0;
  int numGenes = 0;
  int nextGene = 0;
  int nextParent1Chromosome = 0;
  int nextParent2Chromosome = 0;
  std::string fileName;
  std::string genus;           // at most 31 characters
  std::string species;         // at most 31 characters
  std::string scientificName;  // never written by the reader: filled from genus and species
  std::string commonName;      // at most 63 characters

 private:
  // The next significant line of `stream`: comment and empty lines skipped, white space trimmed at
  // both ends. False at the end of the file, at a line longer than kMaxLineLength, or at an
  // unterminated last line; every later call then fails at once.
  bool ReadDataLine(std::string& line);

  // Reads on to just past occurrence `occurrence` (from 0) of the tag line `tag`; false when the
  // reading ends first.
  bool SkipPast(std::string_view tag, int occurrence);

  bool Open();
  void Close();
  void ResetForNewFile();
  bool ReadChromosome(int parent, int index, std::string& strand1, std::string& strand2);
};

// The leading integer of a text as atoi reads it; clamped to int where atoi would overflow.
int LeadingInteger(const std::string& text);
// The leading decimal number of a text as atof reads it.
double LeadingDecimal(const std::string& text);

}  // namespace tolvane
