// The output formats of fotovuelo-calc other than the report, by name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exports/flight_export.h"

namespace fotovuelo::exports {

// Lines: the crew's line table (export_lines.h), CSV.
enum class Format { GeoJson, Kml, Gpx, Csv, Svg, Json, Lines };

// "geojson", "kml", "gpx", "csv", "svg", "json" or "lines"; nothing for any
// other name.
std::optional<Format> FormatNamed(std::string_view name);

// The format's usual name: "GeoJSON", "KML", "GPX", "CSV", "SVG", "JSON",
// "CSV line table".
const char* FormatTitle(Format format);

// The whole file in that format, UTF-8.
std::string Render(Format format, const FlightExport& flight);

// The report's bytes (Windows-1252, CR LF) as a UTF-8 text with LF line
// ends: the report as a file people read.
std::string ReportText(std::string_view bytes);

// Whether readers of the format take every coordinate as WGS 84 (GeoJSON by
// definition, KML and GPX in practice), so that a block computed on Hayford
// would land tens to hundreds of metres off without a word.
bool ReadersAssumeWgs84(Format format);

}  // namespace fotovuelo::exports
