#include "results/result_lines.h"

#include "results/display_text.h"
#include "results/line_format.h"
#include "results/line_sink.h"
#include "results/report_file.h"

namespace tolvane {

std::vector<std::string> PositionLines(const PositionTally& position) {
  const GeneDefinition& gene = *position.naming;
  return {
      FormatLine("Gene: %s", gene.traitName.c_str()),
      FormatLine("     %d homozygous dominant (%s %c%c)", position.homozygousDominant,
                 gene.dominantName.c_str(), gene.dominantSymbol, gene.dominantSymbol),
      FormatLine("     %d heterozygous dominant (%s %c%c)", position.heterozygous, gene.dominantName.c_str(),
                 gene.dominantSymbol, gene.recessiveSymbol),
      FormatLine("     %d homozygous recessive (%s %c%c)", position.homozygousRecessive,
                 gene.recessiveName.c_str(), gene.recessiveSymbol, gene.recessiveSymbol),
  };
}

std::string CrossoverTotalLine(int crossoverTotal) {
  return FormatLine("A total of %d offspring had at least one crossover gene.", crossoverTotal);
}

void ListResults(const Tally& tally, LineSink& resultsList) {
  resultsList.Clear();
  for (const PositionTally& position : tally.positions) {
    for (const std::string& line : PositionLines(position)) {
      resultsList.Append(std::string(UpToNul(line)));
    }
  }
  resultsList.Append("  ");
  resultsList.Append("  ");
  resultsList.Append(CrossoverTotalLine(tally.crossoverTotal));
}

std::vector<std::string> ReportPieces(const Tally& tally) {
  std::vector<std::string> pieces;
  pieces.reserve(3 + 4 * tally.positions.size() + 2);
  pieces.emplace_back("============================================================\n");
  pieces.emplace_back("| EXPERIMENTAL RESULTS - DEMONSTRATION GENETICS SIMULATION |\n");
  pieces.emplace_back("============================================================\n\n");
  for (const PositionTally& position : tally.positions) {
    for (std::string& line : PositionLines(position)) {
      line.push_back('\n');
      pieces.push_back(std::move(line));
    }
  }
  pieces.emplace_back("\n");
  pieces.push_back(CrossoverTotalLine(tally.crossoverTotal) + '\n');
  return pieces;
}

bool WriteReport(const Tally& tally, const std::string& fileName, const std::string& keepIntact) {
  return WriteFileReplacing(fileName, ReportPieces(tally), keepIntact, LineEnds::kSystemText);
}

}  // namespace tolvane
