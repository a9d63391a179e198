/*
 * Maps format names to the Format enum and back to display titles, and dispatches each format to
 * its writer. It also turns the report's Windows-1252 bytes into UTF-8 text. Render and
 * FormatTitle switch over every enumerator, so their trailing returns are reached only for a value
 * outside the enum.
 */
#include "exports/export_format.h"

#include "exports/export_csv.h"
#include "exports/export_geojson.h"
#include "exports/export_gpx.h"
#include "exports/export_json.h"
#include "exports/export_kml.h"
#include "exports/export_lines.h"
#include "exports/export_svg.h"
#include "text/cp1252.h"

namespace fotovuelo::exports {

std::optional<Format> FormatNamed(std::string_view name) {
  if (name == "geojson")
    return Format::GeoJson;
  if (name == "kml")
    return Format::Kml;
  if (name == "gpx")
    return Format::Gpx;
  if (name == "csv")
    return Format::Csv;
  if (name == "svg")
    return Format::Svg;
  if (name == "json")
    return Format::Json;
  if (name == "lines")
    return Format::Lines;
  // Matching is exact and case-sensitive: "GeoJSON" or "CSV" yields nothing.
  return std::nullopt;
}

const char* FormatTitle(Format format) {
  switch (format) {
    case Format::GeoJson:
      return "GeoJSON";
    case Format::Kml:
      return "KML";
    case Format::Gpx:
      return "GPX";
    case Format::Csv:
      return "CSV";
    case Format::Svg:
      return "SVG";
    case Format::Json:
      return "JSON";
    case Format::Lines:
      return "CSV line table";
  }
  return "";
}

std::string Render(Format format, const FlightExport& flight) {
  switch (format) {
    case Format::GeoJson:
      return GeoJson(flight);
    case Format::Kml:
      return Kml(flight);
    case Format::Gpx:
      return Gpx(flight);
    case Format::Csv:
      return Csv(flight);
    case Format::Svg:
      return Svg(flight);
    case Format::Json:
      return Json(flight);
    case Format::Lines:
      return LinesCsv(flight);
  }
  return {};
}

bool ReadersAssumeWgs84(Format format) {
  return format == Format::GeoJson || format == Format::Kml || format == Format::Gpx;
}

// Converts to UTF-8 first, then drops each CR that is immediately followed by LF. A lone CR, or
// one as the last byte, is kept. Example: "a\r\nb\r" becomes "a\nb\r".
std::string ReportText(std::string_view bytes) {
  const std::string text = cp1252::ToUtf8(bytes);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      continue;
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace fotovuelo::exports
