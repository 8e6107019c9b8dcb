/*
 * Turns records into CSV text, field by field and line by line, and hands the finished lines to
 * WriteFileReplacing in one call, so all quoting is done before any writing starts.
 */
#include "base/csv.h"

#include "base/report_file.h"

namespace tolvane {

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    // The extra quote goes in just before the original one, so a"b becomes "a""b" with its outer
    // quotes.
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string CsvLine(const CsvRecord& record) {
  std::string line;
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(record[i]);
  }
  line += "\r\n";
  return line;
}

WriteOutcome WriteCsvFile(const std::string& fileName, const CsvRecord& header,
                          const std::vector<CsvRecord>& records, const std::string& keepIntact) {
  std::vector<std::string> lines;
  lines.reserve(records.size() + 1);
  lines.push_back(CsvLine(header));
  for (const CsvRecord& record : records) lines.push_back(CsvLine(record));
  return WriteFileReplacing(fileName, lines, keepIntact);
}

}  // namespace tolvane
