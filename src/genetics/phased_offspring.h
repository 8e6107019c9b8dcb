// The offspring of a run with their chromosomes in phase, so that any of them can be the parent of a
// next cross. The genotype text cannot serve: its pairs put an upper-case allele first and so lose which
// parent gave which allele.
//
// For each offspring and each gene k of parent 1's genome (its chromosomes in order, each in strand
// order), strand 1 holds the allele of parent 1's gamete and strand 2 the allele of parent 2's gamete at
// the same position: the two alleles the genotype text pairs at k. Parent 1's gametes set the layout,
// as they set the genotype's length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "genetics/records.h"
#include "genetics/text_block.h"

namespace tolvane {

class OffspringPhases {
 public:
  // Empties the store and takes `parent1`'s layout: its chromosomes' gene counts and definitions.
  void Reset(const Organism& parent1);
  // Empties the store and forgets the layout.
  void Clear();
  void Reserve(std::size_t offspringCount);

  // Room for the next offspring's alleles: genomeLength() strand-1 alleles in genome order, then as
  // many strand-2 alleles. The pointer holds until the next Append.
  char* Append() { return Append(1); }
  // Room for the next `count` offspring's alleles, one offspring's after the other's, each laid out as
  // Append lays it out. They count as added at once: every allele is to be written before the store
  // is read.
  char* Append(std::size_t count);

  // Forgets the latest Append (a zygote that did not survive).
  void DropLast();

  std::size_t size() const { return count_; }
  std::size_t genomeLength() const { return genomeLength_; }
  // The gene count of each chromosome of the layout, in order.
  const std::vector<std::size_t>& chromosomeSizes() const { return chromosomeSizes_; }
  // Offspring `index`'s alleles as Append laid them out: genomeLength() of strand 1, then of strand 2.
  std::string_view Alleles(std::size_t index) const {
    return {alleles_.get() + index * 2 * genomeLength_, 2 * genomeLength_};
  }
  // Every offspring's alleles, one after the other.
  std::string_view Alleles() const { return {alleles_.get(), count_ * 2 * genomeLength_}; }
  // The block the alleles are kept in, for a hint on its pages (platform::PreferLargePages).
  std::pair<void*, std::size_t> Block() { return {alleles_.get(), capacity_}; }

  // Offspring `index`'s two strands of each chromosome, each as a data file gives a strand: the allele
  // symbols with one space between each two ("S Y").
  std::vector<std::pair<std::string, std::string>> StrandTexts(std::size_t index) const;
  // The same into `strands`, one pair per chromosome, reusing the room its texts already have.
  void StrandTexts(std::size_t index, std::vector<std::pair<std::string, std::string>>& strands) const;

  // Offspring `index` as an organism: parent 1's name and chromosome layout, each gene with the
  // definition parent 1 has at that position, its strands in phase.
  Organism ToOrganism(std::size_t index) const;

 private:
  std::string name_;
  std::vector<std::size_t> chromosomeSizes_;
  std::vector<const GeneDefinition*> definitions_;  // genome order; the gene table's, not owned
  std::size_t genomeLength_ = 0;
  std::size_t count_ = 0;
  // Makes room for at least `bytes` more alleles.
  void Grow(std::size_t bytes);

  TextBlock alleles_;  // 2 * genomeLength_ per offspring, for count_ of them, then room for more
  std::size_t capacity_ = 0;
};

}  // namespace tolvane
