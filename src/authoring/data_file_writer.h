// Writes the data file of a cross: the reader's inverse. The file holds the loaded header, every gene of
// the table and the two organisms as the parents, laid out so that loading it gives back exactly these
// values; what could not come back the same is refused, never written.
#pragma once

#include <string>
#include <vector>

#include "genetics/factories.h"
#include "genetics/records.h"

namespace tolvane {

// The header values the new file repeats: those of the loaded file.
struct DataFileHeader {
  std::string genus;
  std::string species;
  std::string commonName;
};

// Where a cross comes from, recorded in the file's first line.
struct CrossLineage {
  std::string sourceFile;  // the data file whose run gave the parents
  std::string parent1;     // how each parent was chosen, for example "offspring 3" or "tester"
  std::string parent2;
  unsigned seed = 0;  // the seed of the run
};

// Everything a cross's data file is made of. The organisms' genes refer to entries of `geneTable`.
struct CrossFile {
  DataFileHeader header;
  const GeneTable* geneTable = nullptr;
  const Organism* parent1 = nullptr;
  const Organism* parent2 = nullptr;
  CrossLineage lineage;
};

// The first line: a comment naming the source file by its last name part (no folders: they would leak
// the author's folder names into a file handed on, and make the line's length depend on where the file
// lies), both parents and the seed; control characters shown as \xNN, and cut to the longest line the
// reader takes.
std::string LineageComment(const CrossLineage& lineage);

// The crossover chance as the file gives it: the shortest decimal text that reads back as the same
// double in the C locale.
std::string ChanceText(double chance);

// The file's bytes: the lineage comment, the header (with parent 1's chromosome count), every gene
// record in table order, then parent 1's and parent 2's sections. Lines end with LF; an empty value is
// written as a line of one space, which reads as an empty text.
std::string DataFileText(const CrossFile& cross);

// Why the cross could not be read back as it is, one sentence each; empty when it can. Refused are:
//   a header text or gene name longer than the reader keeps, holding a line end or a NUL, beginning or
//     ending with white space, beginning with "<!--" (a comment line), or equal to a tag;
//   a symbol that is white space (a NUL symbol is written as an empty value and reads back as NUL);
//   a chromosome without genes, or of more than 16 genes (a strand text of more than 31 characters);
//   an allele that is NUL or white space, or a strand-1 allele that does not name its own gene (the
//     reader resolves strand 1 by symbol, the first table entry winning);
//   a gene that refers to no entry of the table;
//   parent 2 with more chromosomes than parent 1 (the file's count is parent 1's, and parent 2's extra
//     sections would not be read).
std::vector<std::string> RoundTripProblems(const CrossFile& cross);

enum class DataFileWriteResult {
  kWritten,
  kRefused,         // the cross could not be read back as it is: see problems
  kSameAsDataFile,  // the name is the loaded data file's (the same file, however spelled)
  kUnwritable,      // the file could not be written; an earlier file of that name is kept
};

struct DataFileWriteOutcome {
  DataFileWriteResult result = DataFileWriteResult::kWritten;
  std::vector<std::string> problems;  // for kRefused
  std::string reason;                 // for kUnwritable: why, as base/report_file.h says it
};

// Checks the cross, builds its bytes, reads them back with a reader, factories and gene table of its own
// (the process's experiment stays untouched) and compares every value, then writes the file through the
// report writer's safe replacement. Never replaces `loadedDataFile`.
DataFileWriteOutcome WriteDataFile(const std::string& fileName, const CrossFile& cross,
                                   const std::string& loadedDataFile);

}  // namespace tolvane
