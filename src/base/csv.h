// Tables for spreadsheets: comma-separated values as RFC 4180 has them, in UTF-8, one header record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/report_file.h"

namespace tolvane {

using CsvRecord = std::vector<std::string>;

// One field: as it is, or in double quotes with every quote doubled when it holds a comma, a double
// quote, a carriage return or a line feed.
std::string CsvField(std::string_view text);

// The fields joined by commas and ended by CR LF.
std::string CsvLine(const CsvRecord& record);

// Writes the header and the records to `fileName` as the results report is written: completely or
// not at all, an earlier file of that name kept on failure, and never over the file `keepIntact` names.
// How the write went (base/report_file.h).
WriteOutcome WriteCsvFile(const std::string& fileName, const CsvRecord& header,
                          const std::vector<CsvRecord>& records, const std::string& keepIntact = {});

}  // namespace tolvane
