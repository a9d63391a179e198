/*
 * Registers --geodesy and --utm-zone, records after parsing whether a zone was given, refuses both
 * for the report output, and turns them into exports::ExportOptions. The order is:
 * AddGeodesyOptions before parsing, then GivenGeodesyOptions after parsing and before the CLI11
 * app goes, then CheckGeodesyOptions and ExportOptionsOf. Those last two read only the copied
 * flag, never the option pointer. WriteJsonRefusal writes a refusal as the JSON document that
 * exports::JsonRefusal builds.
 */
#include "cli/geodesy_options.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "exports/export_json.h"
#include "geodesy/map_grid.h"

namespace fotovuelo::cli {

void AddGeodesyOptions(CLI::App& app, GeodesyOptions& options) {
  app.add_option("--geodesy", options.geodesy,
                 "report (default): the exports hold the report's centres; exact: the same "
                 "block laid with exact geodesics")
      ->option_text("report|exact")
      ->check(CLI::IsMember({"report", "exact"}));
  options.utm_zone_option =
      app.add_option("--utm-zone", options.utm_zone,
                     "Grid coordinates in this UTM zone (1 to 60, then N or S if wanted) instead "
                     "of the start point's")
          ->option_text("N[S]")
          ->check(
              [](const std::string& text) -> std::string {
                // The same parser runs again in ExportOptionsOf, so any zone accepted here also
                // parses there; for example, "30S" passes and "61" is refused.
                if (geodesy::ParseGridZone(text))
                  return {};
                return "'" + text +
                       "' is not a UTM zone: give a number from 1 to 60, optionally followed by "
                       "N or S (30, 30N, 30S)";
              },
              "ZONE");
}

void GivenGeodesyOptions(GeodesyOptions& options) {
  // A zone counts as given when the option appeared on the command line, regardless of the text it
  // carried.
  options.utm_zone_given =
      options.utm_zone_option != nullptr && options.utm_zone_option->count() > 0;
  // The pointer is cleared so that nothing reads the option after the parser that owns it is
  // destroyed.
  options.utm_zone_option = nullptr;
}

std::optional<std::string> CheckGeodesyOptions(const GeodesyOptions& options, bool exporting) {
  // When exporting, both options are allowed in any combination.
  if (exporting)
    return std::nullopt;
  // The geodesy is checked before the zone, so when both are misused only the --geodesy error is
  // reported.
  if (options.geodesy == "exact")
    return "--geodesy exact applies to the exports (--format geojson, kml, gpx, csv, svg, "
           "json or lines); the report always shows its own centres";
  if (options.utm_zone_given)
    return "--utm-zone applies to the exports (--format geojson, kml, gpx, csv, svg, json or "
           "lines); "
           "the report has no grid coordinates";
  return std::nullopt;
}

exports::ExportOptions ExportOptionsOf(const GeodesyOptions& options) {
  exports::ExportOptions out;
  // Any value other than "exact" maps to the report's geodesy.
  out.geodesy = options.geodesy == "exact" ? exports::Geodesy::kExact : exports::Geodesy::kReport;
  if (options.utm_zone_given)
    out.grid_zone = geodesy::ParseGridZone(options.utm_zone);
  return out;
}

void WriteJsonRefusal(std::ostream& out, std::optional<std::string_view> field,
                      std::string_view rule, std::string_view message) {
  const std::string document = exports::JsonRefusal(field, rule, message);
  // The document is written with its explicit byte size and flushed at once, so it reaches the
  // stream even if the program exits right after.
  out.write(document.data(), static_cast<std::streamsize>(document.size()));
  out.flush();
}

}  // namespace fotovuelo::cli
