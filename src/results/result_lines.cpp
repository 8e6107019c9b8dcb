/*
 * Words a tally as text, once for the results listing on screen and once for the report file. Both
 * take their gene lines from PositionLines and their total from CrossoverTotalLine, and differ in
 * the form of the values, the separators and the newlines. Mode lines arrive ready-made and go
 * last in both. WriteReport passes the finished pieces on to be written.
 */
#include "results/result_lines.h"

#include "base/display_text.h"
#include "base/line_format.h"
#include "base/line_sink.h"
#include "base/report_file.h"

namespace tolvane {

std::vector<std::string> PositionLines(const PositionTally& position, ComposedLine::Form form) {
  // The naming definition must not be null: it is dereferenced unchecked.
  const GeneDefinition& gene = *position.naming;
  // The kind ends with the opening bracket that the last Text closes: 12 with the name Purple and
  // P twice gives "     12 homozygous dominant (Purple PP)".
  const auto classLine = [&](int count, const char* kind, const std::string& name, char first, char second) {
    return ComposedLine(form)
        .Text("     ")
        .Number(count)
        .Text(kind)
        .Value(name)
        .Text(" ")
        .Symbol(first)
        .Symbol(second)
        .Text(")")
        .Line();
  };
  // Heterozygotes carry the dominant name too, so only the wording and the symbol pair tell the
  // first two classes apart.
  return {
      ComposedLine(form).Text("Gene: ").Value(gene.traitName).Line(),
      classLine(position.homozygousDominant, " homozygous dominant (", gene.dominantName, gene.dominantSymbol,
                gene.dominantSymbol),
      classLine(position.heterozygous, " heterozygous dominant (", gene.dominantName, gene.dominantSymbol,
                gene.recessiveSymbol),
      classLine(position.homozygousRecessive, " homozygous recessive (", gene.recessiveName,
                gene.recessiveSymbol, gene.recessiveSymbol),
  };
}

std::string CrossoverTotalLine(int crossoverTotal) {
  return FormatLine("A total of %d offspring had at least one crossover gene.", crossoverTotal);
}

void ListResults(const Tally& tally, LineSink& resultsList, const std::vector<std::string>& modeLines) {
  resultsList.Clear();
  for (const PositionTally& position : tally.positions) {
    for (const std::string& line : PositionLines(position, ComposedLine::Form::kShown))
      resultsList.Append(line);
  }
  resultsList.Append("  ");
  resultsList.Append("  ");
  resultsList.Append(CrossoverTotalLine(tally.crossoverTotal));
  // Returning here keeps a listing without modes from ending in a stray separator line.
  if (modeLines.empty()) return;
  resultsList.Append("  ");
  for (const std::string& line : modeLines) resultsList.Append(line);
}

std::vector<std::string> ReportBanner() {
  return {"============================================================\n",
          "| EXPERIMENTAL RESULTS - DEMONSTRATION GENETICS SIMULATION |\n",
          "============================================================\n\n"};
}

std::vector<std::string> ReportPieces(const Tally& tally, const std::vector<std::string>& modeLines) {
  std::vector<std::string> pieces;
  // Three banner pieces, four lines per position, then the empty line and the total: 7 positions
  // give 3 + 28 + 2 = 33. Mode lines are not counted, so the vector may grow for them.
  pieces.reserve(3 + 4 * tally.positions.size() + 2);
  for (std::string& piece : ReportBanner()) pieces.push_back(std::move(piece));
  for (const PositionTally& position : tally.positions) {
    // Called without a form, so the values are written as bytes, unlike in the listing. The lines
    // come without line ends, hence the newline added to each.
    for (std::string& line : PositionLines(position)) {
      line.push_back('\n');
      pieces.push_back(std::move(line));
    }
  }
  pieces.emplace_back("\n");
  pieces.push_back(CrossoverTotalLine(tally.crossoverTotal) + '\n');
  if (modeLines.empty()) return pieces;
  pieces.emplace_back("\n");
  for (const std::string& line : modeLines) pieces.push_back(line + '\n');
  return pieces;
}

WriteOutcome WriteReport(const Tally& tally, const std::string& fileName, const std::string& keepIntact,
                         const std::vector<std::string>& modeLines) {
  // The pieces hold a plain newline on every platform; the system's own line ends are asked for
  // only here, at writing. The outcome is handed back unexamined, so the caller has to look at it.
  return WriteFileReplacing(fileName, ReportPieces(tally, modeLines), keepIntact, LineEnds::kSystemText);
}

}  // namespace tolvane
