// --geodesy, --utm-zone and the JSON refusal: what fotovuelo-calc adds to the
// exports for the exact geodesy and the map grid.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "exports/flight_export.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace fotovuelo::cli {

struct GeodesyOptions {
  std::string geodesy = "report";  // --geodesy report|exact
  std::string utm_zone;            // --utm-zone 30, 30N, 30S
  // The parser's option, which lives as long as the parser: read it into
  // utm_zone_given (GivenGeodesyOptions) before the parser goes.
  const CLI::Option* utm_zone_option = nullptr;
  bool utm_zone_given = false;
};

// Adds --geodesy and --utm-zone to the command; a zone that is not 1 to 60
// with an optional N or S is a usage error naming the option.
void AddGeodesyOptions(CLI::App& app, GeodesyOptions& options);

// Notes which options the parse gave; the parser may then go.
void GivenGeodesyOptions(GeodesyOptions& options);

// An English error when the options ask for something the output cannot
// give: the exact geodesy or a grid zone for the report, which shows its own
// centres and no grid.
std::optional<std::string> CheckGeodesyOptions(const GeodesyOptions& options, bool exporting);

exports::ExportOptions ExportOptionsOf(const GeodesyOptions& options);

// The refusal as a JSON document on `out` (--format json).
void WriteJsonRefusal(std::ostream& out, std::optional<std::string_view> field,
                      std::string_view rule, std::string_view message);

}  // namespace fotovuelo::cli
