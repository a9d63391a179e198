#include "exports/export_csv.h"

#include "exports/flight_lines.h"

namespace fotovuelo::exports {

namespace {

// The DMS texts hold a double quote (seconds), so fields are always quoted
// and inner quotes doubled.
std::string Quoted(const std::string& field) {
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

std::string Csv(const FlightExport& flight) {
  std::string out =
      "strip,exposure,id,label,latitude,longitude,latitude_dms,longitude_dms,ellipsoid,geodesy,"
      "zone,hemisphere,easting,northing,grid,altitude_m,line\r\n";
  // The same on every row, so that no row can be read without it.
  std::string block = "," + Quoted(flight.EllipsoidName()) + "," + Quoted(flight.GeodesyName());
  std::string grid = Quoted(flight.GridDescription());
  // The altitude above sea level, the same for every centre, and the line
  // each strip is flown as.
  const std::string altitude = "," + std::to_string(flight.AltitudeM()) + ",";
  const std::vector<int> line_of = LineOfStrip(flight);
  std::string zone = flight.grid ? std::to_string(flight.grid->zone().zone) + "," +
                                       (flight.grid->zone().north ? "\"N\"" : "\"S\"")
                                 : std::string(",");
  // Over a survey area, one more column says whether each centre is over it.
  const bool area = !flight.centres.empty() && flight.centres.front().in_area.has_value();
  if (area)
    out.insert(out.size() - 2, ",in_area");
  for (const ExportedCentre& c : flight.centres) {
    if (c.trimmed)
      continue;
    out += std::to_string(c.strip) + "," + std::to_string(c.exposure) + "," + Quoted(c.id) + "," +
           Quoted(c.label) + "," + DegreesText(c.latitude) + "," + DegreesText(c.longitude) + "," +
           Quoted(c.latitude_dms) + "," + Quoted(c.longitude_dms) + block + "," + zone + ",";
    // A centre beyond the zone's range has no grid coordinates: empty fields.
    if (c.grid)
      out += MetresText(c.grid->easting) + "," + MetresText(c.grid->northing);
    else
      out += ",";
    out += "," + grid + altitude + std::to_string(line_of[static_cast<std::size_t>(c.strip)]) +
           (area ? (c.in_area.value_or(false) ? ",true" : ",false") : "") + "\r\n";
  }
  return out;
}

}  // namespace fotovuelo::exports
