/*
 * Supplies the benchmarks' input files. A generated genome is laid out as a recipe, turned into
 * text and written to a scratch folder; the unclosed variant extends the example's text instead.
 * Both go through one write-once step that remembers paths by file name, so a name has to encode
 * whatever parameters shape the text.
 */
#include "generated_files.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "data_file_builder.h"
#include "scratch_folder.h"

namespace tolvane::bench {

namespace {

// 42 symbol pairs: the letters, then sixteen pairs of other characters that are neither white space
// nor a letter, dominant first.
constexpr std::string_view kDominantSymbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@#$%&*";
constexpr std::string_view kRecessiveSymbols = "abcdefghijklmnopqrstuvwxyz!\"'()+,-./:;=?[]";
static_assert(kDominantSymbols.size() == 42 && kRecessiveSymbols.size() == 42);

testing::ScratchFolder& Folder() {
  // The process id keeps benchmark runs going on at the same time in separate folders.
  static testing::ScratchFolder folder("tolvane-bench-" + std::to_string(static_cast<long>(getpid())));
  return folder;
}

testing::DataFileRecipe GenomeRecipe(int genes, int chromosomes) {
  testing::DataFileRecipe recipe;
  recipe.genus = "Generatus";
  recipe.species = "benchmarkii";
  recipe.commonName = "Generated organism";
  for (int g = 0; g < genes; ++g) {
    const std::size_t s = static_cast<std::size_t>(g) % kDominantSymbols.size();
    // Crossover chances step by 5 and wrap: the tenth gene gets 45, the eleventh 0 again.
    recipe.genes.push_back({"Trait " + std::to_string(g + 1), "Dominant " + std::to_string(g + 1),
                            kDominantSymbols[s], "Recessive " + std::to_string(g + 1), kRecessiveSymbols[s],
                            std::to_string((g * 5) % 50)});
  }
  int next = 0;
  for (int c = 0; c < chromosomes; ++c) {
    // The remainder goes to the first chromosomes: 42 genes over 4 give 11, 11, 10 and 10.
    const int size = genes / chromosomes + (c < genes % chromosomes ? 1 : 0);
    testing::StrandPair pair1;
    testing::StrandPair pair2;
    for (int i = 0; i < size; ++i, ++next) {
      const std::size_t s = static_cast<std::size_t>(next) % kDominantSymbols.size();
      // At even positions both parents carry dominant and recessive; at odd ones parent 1 is pure
      // dominant and parent 2 pure recessive. Three genes give "A B C" and "a B c" against "A b C"
      // and "a b c".
      const bool heterozygous = next % 2 == 0;
      for (auto* strand : {&pair1.strand1, &pair1.strand2, &pair2.strand1, &pair2.strand2}) {
        if (!strand->empty()) strand->push_back(' ');
      }
      pair1.strand1.push_back(kDominantSymbols[s]);
      pair1.strand2.push_back(heterozygous ? kRecessiveSymbols[s] : kDominantSymbols[s]);
      pair2.strand1.push_back(heterozygous ? kDominantSymbols[s] : kRecessiveSymbols[s]);
      pair2.strand2.push_back(kRecessiveSymbols[s]);
    }
    recipe.parent1.push_back(pair1);
    recipe.parent2.push_back(pair2);
  }
  return recipe;
}

std::string WriteOnce(const std::string& name, const std::string& text) {
  static std::map<std::string, std::string> written;
  // The entry starts empty and is filled after a successful write, so a failed one is tried again
  // on the next call.
  auto& path = written[name];
  if (!path.empty()) return path;
  const auto file = Folder().path() / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closed before the check, so that an error in flushing the last bytes is caught too.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
  path = file.string();
  return path;
}

}  // namespace

std::string ExampleFile() { return std::string(TOLVANE_EXAMPLES_DIR) + "/garden_pea.txt"; }

std::string GenomeText(int genes, int chromosomes) {
  // The upper bound also holds per chromosome, as genes are spread evenly: 800 over 50 is just
  // allowed, at 16 each.
  if (chromosomes <= 0 || genes < chromosomes || genes > 16 * chromosomes) {
    throw std::invalid_argument("a genome needs 1 to 16 genes per chromosome");
  }
  return GenomeRecipe(genes, chromosomes).Text();
}

std::string GeneratedFile(int genes, int chromosomes) {
  return WriteOnce("genome-" + std::to_string(genes) + "-" + std::to_string(chromosomes) + ".txt",
                   GenomeText(genes, chromosomes));
}

std::string UnclosedRecordsFile(int records) {
  std::ifstream in(ExampleFile(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (int r = 0; r < records; ++r) text += "<GENE>\n";
  return WriteOnce("unclosed-" + std::to_string(records) + ".txt", text);
}

}  // namespace tolvane::bench
