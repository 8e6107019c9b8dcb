// The factories that turn what the data file reader extracts into genetic records.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "genetics/records.h"

namespace tolvane {

// An organism's scientific name: the genus and the species with one space between them, cut to its
// field (kScientificNameWidth).
std::string ScientificName(std::string_view genus, std::string_view species);
class DataFileReader;

class GeneFactory {
 public:
  static GeneFactory& Instance();
  // The definition of the reader's next gene record, or none when it cannot be read. A field the record
  // does not give is an empty name, a NUL symbol or a chance of 0.
  std::unique_ptr<GeneDefinition> CreateGene();
};

class ChromosomeFactory {
 public:
  static ChromosomeFactory& Instance();
  // Resolves each strand-1 allele (at positions 0, 2, 4, ...) to the first entry of the experiment's
  // gene table with that dominant or recessive symbol. None when an allele names no gene or strand 2
  // ends before an allele position.
  std::unique_ptr<Chromosome> CreateChromosome(std::string_view strand1, std::string_view strand2);

  // The experiment's gene table, which CreateChromosome and CreateOrganism resolve against: the
  // process's Simulation hands its own over when it is made. Until then the table is empty.
  void ResolveAgainst(const GeneTable& geneTable) { geneTable_ = &geneTable; }
  const GeneTable& geneTable() const;

 private:
  const GeneTable* geneTable_ = nullptr;
};

class OrganismFactory {
 public:
  static OrganismFactory& Instance();
  // A parent with the reader's next chromosome sections: parent 1's while organismsCreated is 0,
  // parent 2's after. Chromosomes that cannot be read or parsed are left out.
  std::unique_ptr<Organism> CreateOrganism();

  static inline int organismsCreated = 0;
};

// The factories' rules over a reader and a gene table given to them, for a data file loaded apart from
// the process's experiment (the singletons above apply them to the process's reader and simulation).

// CreateGene over `reader`.
std::unique_ptr<GeneDefinition> CreateGeneFrom(DataFileReader& reader);
// The first entry of `geneTable` whose dominant or recessive symbol is `symbol`, as a strand-1 allele
// names its gene; none when no entry has it.
const GeneDefinition* FindBySymbol(const GeneTable& geneTable, char symbol);

// FindBySymbol at once for every symbol, over the entries added so far, in the table's order.
class GeneSymbols {
 public:
  void Add(const GeneDefinition* definition);
  const GeneDefinition* Find(char symbol) const { return first_[static_cast<unsigned char>(symbol)]; }

 private:
  std::array<const GeneDefinition*, 256> first_{};
};

// Where the resolution of a strand pair stopped when it gave no chromosome.
struct ChromosomeStop {
  std::size_t position = 0;   // the allele position, from 0
  bool strand2Short = false;  // strand 1 names a gene there, but strand 2 has no allele
};

// CreateChromosome against `geneTable`; where it stops, when it gives none, goes to `stop`.
std::unique_ptr<Chromosome> CreateChromosomeFrom(const GeneTable& geneTable, std::string_view strand1,
                                                 std::string_view strand2, ChromosomeStop* stop = nullptr);

// One chromosome section as a load took it.
struct ChromosomeLoad {
  int parent = 1;
  int index = 0;            // from 0, within the parent
  bool complete = false;    // read up to its end tag; after an incomplete read the parent reads no more
  bool moreToRead = false;  // the chromosome count asks for more sections of this parent
  std::string strand1;
  std::string strand2;
  const Chromosome* chromosome = nullptr;  // the chromosome it gave (for this call only); none: see stop
  ChromosomeStop stop;
};

// What a load tells as it goes, for a check that explains it: each gene record and each chromosome
// section in the order the load takes them, and why each one that gives nothing stops.
class LoadObserver {
 public:
  virtual ~LoadObserver() = default;
  // Gene record `record` (from 0) gave `definition`, or none: then no later record is read.
  virtual void OnGene(int record, const GeneDefinition* definition) = 0;
  virtual void OnChromosome(const ChromosomeLoad& load) = 0;
};

// CreateOrganism over `reader` and `geneTable`: parent 1's chromosome sections for `parent` 1, parent
// 2's otherwise; each section is told to `observer`, where there is one.
std::unique_ptr<Organism> CreateOrganismFrom(DataFileReader& reader, const GeneTable& geneTable, int parent,
                                             LoadObserver* observer = nullptr);

// What Simulation::Initialize builds from a scanned file: the gene table (up to the first record that
// cannot be read) and both parents.
struct LoadedOrganisms {
  GeneTable geneTable;
  std::unique_ptr<Organism> parent1;
  std::unique_ptr<Organism> parent2;
};
LoadedOrganisms LoadOrganisms(DataFileReader& reader, LoadObserver* observer = nullptr);

}  // namespace tolvane
