#include "genetics/factories.h"

#include "data/data_file_reader.h"
#include "genetics/inheritance.h"

namespace tolvane {

namespace {

// The character at `position`, or NUL past the end: a strand text is read as if it stood in a buffer
// filled with NUL characters.
char At(std::string_view text, std::size_t position) {
  return position < text.size() ? text[position] : '\0';
}

// A gene's modes from its record's mode values: a lethal genotype of exactly two symbols, a mask whose
// "when" is one of its two values; anything else gives no mode.
GeneModes ModesFrom(const GeneModeValues& values) {
  GeneModes modes;
  modes.heterozygoteName = FitField(values.heterozygote, kAlleleNameWidth);
  if (values.lethal.size() == 2) modes.lethalGenotype = values.lethal;
  const bool dominant = values.masksWhen == kMasksWhenDominantValue;
  if (!values.masksTrait.empty() && (dominant || values.masksWhen == kMasksWhenRecessiveValue)) {
    modes.masksTrait = FitField(values.masksTrait, kTraitNameWidth);
    modes.masksWhenDominant = dominant;
    modes.maskedAs = FitField(values.maskedAs, kAlleleNameWidth);
  }
  return modes;
}

// CreateChromosomeFrom's resolution, with `find` giving the gene a strand-1 allele names (FindBySymbol).
template <class Find>
std::unique_ptr<Chromosome> ResolveStrands(const Find& find, std::string_view strand1,
                                           std::string_view strand2, ChromosomeStop* stop) {
  auto chromosome = std::make_unique<Chromosome>();
  chromosome->genes.reserve(strand1.size() / 2 + 1);
  for (std::size_t position = 0;; position += 2) {
    const char allele = At(strand1, position);
    const GeneDefinition* definition = find(allele);
    if (definition == nullptr || position >= strand2.size()) {
      if (stop != nullptr) *stop = ChromosomeStop{position, definition != nullptr};
      return nullptr;
    }
    chromosome->genes.push_back(Gene{definition, false, allele, strand2[position]});
    if (At(strand1, position + 1) == '\0') return chromosome;
  }
}

}  // namespace

const GeneDefinition* FindBySymbol(const GeneTable& geneTable, char symbol) {
  for (const auto& definition : geneTable) {
    if (definition->dominantSymbol == symbol || definition->recessiveSymbol == symbol) {
      return definition.get();
    }
  }
  return nullptr;
}

void GeneSymbols::Add(const GeneDefinition* definition) {
  for (const char symbol : {definition->dominantSymbol, definition->recessiveSymbol}) {
    const GeneDefinition*& first = first_[static_cast<unsigned char>(symbol)];
    if (first == nullptr) first = definition;
  }
}

std::string ScientificName(std::string_view genus, std::string_view species) {
  std::string name(genus);
  name += ' ';
  name += species;
  return FitField(name, kScientificNameWidth);
}

GeneFactory& GeneFactory::Instance() {
  static GeneFactory factory;
  return factory;
}

std::unique_ptr<GeneDefinition> GeneFactory::CreateGene() {
  return CreateGeneFrom(DataFileReader::Instance());
}

std::unique_ptr<GeneDefinition> CreateGeneFrom(DataFileReader& reader) {
  std::string traitName;
  std::string dominantName;
  std::string recessiveName;
  char dominantSymbol = '\0';
  char recessiveSymbol = '\0';
  double crossoverChance = 0.0;
  const int record = reader.nextGene;
  if (!reader.ReadGeneInfo(traitName, dominantName, dominantSymbol, recessiveName, recessiveSymbol,
                           crossoverChance)) {
    return nullptr;
  }
  auto definition = std::make_unique<GeneDefinition>(traitName, dominantName, dominantSymbol, recessiveName,
                                                     recessiveSymbol, crossoverChance);
  // Most records give no mode value: their modes stay as built, all empty (ModesFrom of none).
  if (const GeneModeValues values = reader.ReadGeneModes(record); values != GeneModeValues{})
    definition->modes = ModesFrom(values);
  return definition;
}

ChromosomeFactory& ChromosomeFactory::Instance() {
  static ChromosomeFactory factory;
  return factory;
}

std::unique_ptr<Chromosome> ChromosomeFactory::CreateChromosome(std::string_view strand1,
                                                                std::string_view strand2) {
  return CreateChromosomeFrom(geneTable(), strand1, strand2);
}

const GeneTable& ChromosomeFactory::geneTable() const {
  static const GeneTable kNone;
  return geneTable_ != nullptr ? *geneTable_ : kNone;
}

std::unique_ptr<Chromosome> CreateChromosomeFrom(const GeneTable& geneTable, std::string_view strand1,
                                                 std::string_view strand2, ChromosomeStop* stop) {
  return ResolveStrands([&geneTable](char symbol) { return FindBySymbol(geneTable, symbol); }, strand1,
                        strand2, stop);
}

OrganismFactory& OrganismFactory::Instance() {
  static OrganismFactory factory;
  return factory;
}

std::unique_ptr<Organism> OrganismFactory::CreateOrganism() {
  auto organism = CreateOrganismFrom(DataFileReader::Instance(), ChromosomeFactory::Instance().geneTable(),
                                     organismsCreated == 0 ? 1 : 2);
  ++organismsCreated;
  return organism;
}

std::unique_ptr<Organism> CreateOrganismFrom(DataFileReader& reader, const GeneTable& geneTable, int parent,
                                             LoadObserver* observer) {
  const int count = reader.numChromosomes;
  auto organism = std::make_unique<Organism>();
  reader.scientificName = ScientificName(reader.genus, reader.species);
  organism->name = FitField(reader.scientificName, kOrganismNameWidth);
  // FindBySymbol for every allele at once: a table of many genes is searched once, not per allele.
  GeneSymbols symbols;
  for (const auto& definition : geneTable) symbols.Add(definition.get());
  const auto find = [&symbols](char symbol) { return symbols.Find(symbol); };

  for (int i = 0; i < count; ++i) {
    ChromosomeLoad load;
    load.parent = parent;
    load.index = i;
    load.moreToRead = i + 1 < count;
    const bool read = parent == 1 ? reader.ReadParent1Chromosome(load.strand1, load.strand2)
                                  : reader.ReadParent2Chromosome(load.strand1, load.strand2);
    load.complete = read;
    auto chromosome = ResolveStrands(find, load.strand1, load.strand2, &load.stop);
    load.chromosome = chromosome.get();
    if (observer != nullptr) observer->OnChromosome(load);
    if (chromosome) organism->chromosomes.push_back(std::move(*chromosome));
    // A failed read leaves the reader where it was: every further read would deliver the same strands
    // again, adding copies of one chromosome, or nothing at all.
    if (!read) break;
  }
  organism->sex = SexNamed(reader.ReadParentSex(parent)).value_or(Sex::kUnspecified);
  MarkSexChromosome(*organism, reader.xChromosome - 1);
  return organism;
}

LoadedOrganisms LoadOrganisms(DataFileReader& reader, LoadObserver* observer) {
  LoadedOrganisms loaded;
  for (int i = 0; i < reader.numGenes; ++i) {
    auto definition = CreateGeneFrom(reader);
    if (observer != nullptr) observer->OnGene(i, definition.get());
    // A record that fails to read stays the reader's next one, and every further read fails on it in
    // the same way: the rest of the loop would add nothing, only rescan the file once per "<GENE>"
    // line (a file of unclosed records would take time quadratic in its length).
    if (!definition) break;
    loaded.geneTable.push_back(std::move(definition));
  }
  loaded.parent1 = CreateOrganismFrom(reader, loaded.geneTable, 1, observer);
  loaded.parent2 = CreateOrganismFrom(reader, loaded.geneTable, 2, observer);
  return loaded;
}

}  // namespace tolvane
