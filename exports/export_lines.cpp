/*
 * Builds the crew's line table once, in MakeLineTable, and writes it as CSV in LinesCsv. kColumns
 * fixes both the header order and which cells are quoted. Each row in MakeLineTable must therefore
 * list its cells in exactly the order of kColumns, because LinesCsv looks up a cell's quoting by
 * its index.
 */
#include "exports/export_lines.h"

#include "exports/flight_lines.h"

namespace fotovuelo::exports {

namespace {

// The columns, in order; `text` marks those the CSV quotes.
struct Column {
  Text title;
  bool text;
};

// A column added here needs a cell at the same position in the row built in MakeLineTable, and the
// reverse.
constexpr Column kColumns[] = {
    {Text::kColumnLine, false},
    {Text::kColumnStrip, false},
    {Text::kColumnDirection, true},
    {Text::kColumnStartLatitude, false},
    {Text::kColumnStartLongitude, false},
    {Text::kColumnStartLatitudeDms, true},
    {Text::kColumnStartLongitudeDms, true},
    {Text::kColumnEndLatitude, false},
    {Text::kColumnEndLongitude, false},
    {Text::kColumnEndLatitudeDms, true},
    {Text::kColumnEndLongitudeDms, true},
    {Text::kColumnHeading, false},
    {Text::kColumnLength, false},
    {Text::kColumnPhotographs, false},
    {Text::kColumnFirstExposure, true},
    {Text::kColumnLastExposure, true},
    {Text::kColumnAltitude, false},
    {Text::kColumnEllipsoid, true},
};

// Always quoted, inner quotes doubled: the seconds of a DMS text are a quote.
std::string Quoted(const std::string& field) {
  // For example, the text 12" becomes "12""", with the outer quotes added and the inner one
  // doubled.
  std::string out = "\"";
  for (const char c : field) {
    if (c == '"')
      out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace

LineTable MakeLineTable(const FlightExport& flight) {
  LineTable table;
  for (const Column& column : kColumns)
    table.header.push_back(flight.Say(column.title));
  const std::string altitude = std::to_string(flight.AltitudeM());
  // One row per flight line, so the vector is sized once before the loop.
  table.rows.reserve(flight.lines.size());
  for (const FlightLine& line : flight.lines) {
    const ExportedCentre& start = flight.Start(line);
    const ExportedCentre& end = flight.End(line);
    table.rows.push_back({
        std::to_string(line.line),
        std::to_string(line.strip),
        flight.Say(line.along_azimuth ? Text::kAlongAzimuth : Text::kAgainstAzimuth),
        DegreesText(start.latitude),
        DegreesText(start.longitude),
        start.latitude_dms,
        start.longitude_dms,
        DegreesText(end.latitude),
        DegreesText(end.longitude),
        end.latitude_dms,
        end.longitude_dms,
        HeadingText(line.heading_deg),
        LineLengthText(line.length_m),
        std::to_string(line.Photographs()),
        start.id,
        end.id,
        altitude,
        flight.EllipsoidName(),
    });
  }
  return table;
}

std::string LinesCsv(const FlightExport& flight) {
  const LineTable table = MakeLineTable(flight);
  std::string out;
  // Header cells are always quoted, since every title is text; data cells are quoted by their
  // column's flag. Each row must have exactly as many cells as kColumns.
  const auto row = [&out](const std::vector<std::string>& cells, bool header) {
    for (std::size_t k = 0; k < cells.size(); ++k) {
      if (k > 0)
        out += ',';
      out += header || kColumns[k].text ? Quoted(cells[k]) : cells[k];
    }
    // Every row ends in CR LF as RFC 4180 asks, the last one included.
    out += "\r\n";
  };
  row(table.header, true);
  for (const auto& cells : table.rows)
    row(cells, false);
  return out;
}

}  // namespace fotovuelo::exports
