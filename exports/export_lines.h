// The crew's line table: one row per strip in flight order (flight_lines.h),
// with the line's number, the strip's number in the report, where the line
// starts and ends (the first and last exposure flown) in signed decimal
// degrees and in the report's degrees-minutes-seconds, the heading flown, the
// length, the photographs and the first and last exposure's ids. The same
// table is printed (the desktop program's PDF) and written as CSV
// (`--format lines`); its headers are texts of the flight's language.
#pragma once

#include <string>
#include <vector>

#include "exports/flight_export.h"

namespace fotovuelo::exports {

struct LineTable {
  std::vector<std::string> header;             // UTF-8
  std::vector<std::vector<std::string>> rows;  // one per line, each as long as the header
};

LineTable MakeLineTable(const FlightExport& flight);

// The table as CSV (RFC 4180, UTF-8, CR LF): the header row, then a row per
// line; texts quoted, numbers bare.
std::string LinesCsv(const FlightExport& flight);

}  // namespace fotovuelo::exports
