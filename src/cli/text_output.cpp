#include "cli/text_output.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/display_text.h"
#include "base/line_format.h"
#include "base/line_sink.h"

namespace tolvane::cli {

namespace {

// Every line that carries a text of the data file goes out as a terminal may show it.
void WriteLine(const std::string& line, std::ostream& out) { out << TerminalText(line) << '\n'; }

// "     expected 25.00 / 50.00 / 25.00 - chi-square 0.420, df 2, p-value 0.8106"
std::string ExpectationLine(const PositionExpectation& position) {
  return FormatLine("     expected %.2f / %.2f / %.2f - chi-square %.3f, df %d, p-value %.4f",
                    position.counts[0], position.counts[1], position.counts[2], position.fit.chiSquare,
                    position.fit.degreesOfFreedom, position.fit.pValue);
}

// "Expected: 12.34 offspring with at least one crossover gene."
std::string ExpectedCrossoverLine(double expectedTotal) {
  return FormatLine("Expected: %.2f offspring with at least one crossover gene.", expectedTotal);
}

// The lines as WriteLine writes each, gathered into pieces of some kilobytes.
template <class Lines>
void WriteLines(const Lines& lines, std::ostream& out) {
  constexpr std::size_t kPiece = 1 << 14;
  std::string text;
  text.reserve(kPiece + 256);
  for (const std::string_view line : lines) {
    AppendTerminalText(text, line);
    text += '\n';
    if (text.size() >= kPiece) {
      out << text;
      text.clear();
    }
  }
  out << text;
}

// A block's lines as WriteLine writes each. Where its line ends are the only bytes of its text that may
// begin a control character, every line goes to a terminal as it is, and so does the text at once.
void WriteLines(const LineBlock& lines, std::ostream& out) {
  if (CountMayBeginControl(lines.Text()) == lines.size()) {
    out << lines.Text();
    return;
  }
  WriteLines<LineBlock>(lines, out);
}

void WriteSection(const char* heading, const LineBlock& lines, std::ostream& out) {
  out << '\n' << heading << '\n';
  WriteLines(lines, out);
}

// The results listing, with each position's expectation after its three class lines.
void WriteResults(const BredExperiment& bred, std::ostream& out) {
  constexpr std::size_t kLinesPerPosition = 4;
  const std::vector<std::string>& lines = bred.resultsListing;
  std::size_t next = 0;
  if (bred.expected) {
    for (const PositionExpectation& position : bred.expected->positions) {
      for (std::size_t k = 0; k < kLinesPerPosition && next < lines.size(); ++k)
        WriteLine(lines[next++], out);
      out << ExpectationLine(position) << '\n';
    }
  }
  for (; next < lines.size(); ++next) WriteLine(lines[next], out);
  if (bred.expected) out << ExpectedCrossoverLine(bred.expected->crossoverTotal) << '\n';
}

// "  7  Ss Yy": the offspring's number as --cross takes it, right-aligned to `width` digits.
std::string NumberedLine(std::size_t number, std::size_t width, const std::string& line) {
  std::string numbered = std::to_string(number);
  numbered.insert(0, width - std::min(width, numbered.size()), ' ');
  numbered += "  ";
  numbered += line;
  return numbered;
}

}  // namespace

std::string OffspringLine(OffspringView child,
                          const std::vector<std::pair<std::string, std::string>>& chromosomes) {
  std::string line = ShownText(child.genotype);
  for (std::size_t b = 0; b < chromosomes.size(); ++b) {
    line += b == 0 ? "  [" : " [";
    line += ShownText(chromosomes[b].first);
    line += " / ";
    line += ShownText(chromosomes[b].second);
    line += ']';
  }
  if (child.crossover) line += "  (crossover)";
  return line;
}

void WriteText(const ExperimentSummary& summary, std::ostream& out) {
  const LoadedExperiment& loaded = summary.loaded;
  WriteLine("Genus-Species: " + loaded.scientificName, out);
  WriteLine("Common Name: " + loaded.commonName, out);
  out << "# Chromosomes: " << loaded.chromosomeCount << '\n';
  WriteSection("Genes/Chromosomes Included in Study", loaded.geneListing, out);
  WriteSection("Parent 1 Genotype", loaded.parent1Listing, out);
  WriteSection("Parent 2 Genotype", loaded.parent2Listing, out);
  if (!summary.bred) return;

  const BredExperiment& bred = *summary.bred;
  out << '\n' << "Experimental Results" << '\n';
  WriteResults(bred, out);
  if (bred.statistics) WriteLines(StatisticsLines(*bred.statistics), out);
  if (bred.offspring != nullptr) {
    out << '\n' << "Offspring" << '\n';
    // Room for the strands' texts, kept from offspring to offspring; empty without phases.
    std::vector<std::pair<std::string, std::string>> strands;
    const std::size_t width = std::to_string(bred.offspring->size()).size();
    for (std::size_t n = 0; n < bred.offspring->size(); ++n) {
      if (bred.phases != nullptr) bred.phases->StrandTexts(n, strands);
      WriteLine(NumberedLine(n + 1, width, OffspringLine((*bred.offspring)[n], strands)), out);
    }
  }
}

}  // namespace tolvane::cli
