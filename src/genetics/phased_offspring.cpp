/*
 * Keeps the alleles of all offspring in one block of equal slots, 2 * genomeLength_ characters
 * each, so an offspring's place follows from its index alone. Reset comes first, because it fixes
 * the slot size. Append then hands out unwritten slots for the caller to fill, and StrandTexts and
 * ToOrganism cut them back into chromosomes.
 */
#include "genetics/phased_offspring.h"

namespace tolvane {

void OffspringPhases::Reset(const Organism& parent1) {
  Clear();
  name_ = parent1.name;
  for (const Chromosome& chromosome : parent1.chromosomes) {
    chromosomeSizes_.push_back(chromosome.genes.size());
    for (const Gene& gene : chromosome.genes) definitions_.push_back(gene.definition);
  }
  genomeLength_ = definitions_.size();
}

void OffspringPhases::Clear() {
  name_.clear();
  chromosomeSizes_.clear();
  definitions_.clear();
  genomeLength_ = 0;
  count_ = 0;
  alleles_.reset();
  // Falls together with the block: a capacity left over would make Append skip Grow and return a
  // pointer into no memory.
  capacity_ = 0;
}

void OffspringPhases::Reserve(std::size_t offspringCount) {
  const std::size_t used = count_ * 2 * genomeLength_;
  const std::size_t wanted = offspringCount * 2 * genomeLength_;
  // Here wanted > capacity_ >= used, so the subtraction cannot wrap.
  if (wanted > capacity_) Grow(wanted - used);
}

char* OffspringPhases::Append(std::size_t count) {
  const std::size_t start = count_ * 2 * genomeLength_;
  const std::size_t bytes = count * 2 * genomeLength_;
  if (capacity_ - start < bytes) Grow(bytes);
  // Raised only after Grow, which copies count_ slots. With 3 genes, single Appends take the
  // capacity from 0 to 6, 12 and 24.
  count_ += count;
  return alleles_.get() + start;
}

void OffspringPhases::Grow(std::size_t bytes) {
  GrowTextBlock(alleles_, capacity_, count_ * 2 * genomeLength_, bytes);
}

void OffspringPhases::DropLast() {
  // The block stays as it is, so the next Append returns the same slot.
  if (count_ > 0) --count_;
}

std::vector<std::pair<std::string, std::string>> OffspringPhases::StrandTexts(std::size_t index) const {
  std::vector<std::pair<std::string, std::string>> strands;
  StrandTexts(index, strands);
  return strands;
}

void OffspringPhases::StrandTexts(std::size_t index,
                                  std::vector<std::pair<std::string, std::string>>& strands) const {
  strands.resize(chromosomeSizes_.size());
  const char* const strand1 = alleles_.get() + index * 2 * genomeLength_;
  const char* const strand2 = strand1 + genomeLength_;
  // Runs on across chromosomes, while i restarts in each: with sizes 2 and 3, the second
  // chromosome reads k = 2 to 4.
  std::size_t k = 0;
  for (std::size_t b = 0; b < chromosomeSizes_.size(); ++b) {
    auto& [text1, text2] = strands[b];
    text1.clear();
    text2.clear();
    for (std::size_t i = 0; i < chromosomeSizes_[b]; ++i, ++k) {
      if (i > 0) {
        text1.push_back(' ');
        text2.push_back(' ');
      }
      text1.push_back(strand1[k]);
      text2.push_back(strand2[k]);
    }
  }
}

Organism OffspringPhases::ToOrganism(std::size_t index) const {
  Organism organism;
  organism.name = name_;
  const char* const strand1 = alleles_.get() + index * 2 * genomeLength_;
  const char* const strand2 = strand1 + genomeLength_;
  std::size_t k = 0;
  for (const std::size_t genes : chromosomeSizes_) {
    Chromosome& chromosome = organism.chromosomes.emplace_back();
    for (std::size_t i = 0; i < genes; ++i, ++k) {
      chromosome.genes.push_back(Gene{definitions_[k], false, strand1[k], strand2[k]});
    }
  }
  return organism;
}

}  // namespace tolvane
