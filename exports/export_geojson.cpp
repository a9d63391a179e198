#include "exports/export_geojson.h"

#include <charconv>
#include <cmath>

#include "exports/antimeridian.h"
#include "exports/export_summary.h"
#include "exports/flight_lines.h"
#include "exports/json_writer.h"

namespace fotovuelo::exports {

namespace {

// The shortest text of the value rounded to nine decimals (1e-9 degrees is
// well under a thousandth of a second): -3.028280723, and 40 for 40.
void Degrees(std::string& out, double degrees) {
  AppendShortest(out, std::round(degrees * 1e9) / 1e9);
}

void Position(std::string& out, double longitude, double latitude) {
  out += '[';
  Degrees(out, longitude);
  out += ',';
  Degrees(out, latitude);
  out += ']';
}

void AppendInteger(std::string& out, int value) {
  char text[16];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  out.append(text, end);
}

// Metres to the millimetre; null for a centre beyond the grid's range.
void AppendMetres(std::string& out, const std::optional<geodesy::GridPoint>& point,
                  double geodesy::GridPoint::*coordinate) {
  char text[48];
  if (!point) {
    out += "null";
    return;
  }
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text, (*point).*coordinate, std::chars_format::fixed, 3);
  out.append(text, ec == std::errc() ? end : text);
}

// The report's figure (seven significant digits), as a JSON number.
double ReportValue(float value, int digits = 7) {
  const std::string text = ReportNumber(value, digits);
  double number = 0;
  // from_chars, unlike stod, ignores the locale a desktop session may have set.
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

void CollectionProperties(JsonWriter& json, const FlightExport& flight) {
  const FlightInputs& in = flight.inputs();
  const FlightParameters& p = flight.parameters();
  json.Key("properties").BeginObject(4);
  json.Key("ellipsoid").String(flight.EllipsoidName());
  json.Key("geodesy").String(flight.GeodesyName());
  json.Key("geodesy_description").String(flight.GeodesyDescription());
  json.Key("geodesy_max_difference_m").Fixed(flight.geodesy_max_difference_m, 3);
  if (flight.grid) {
    json.Key("grid").String(flight.GridDescription());
    json.Key("grid_zone").Int(flight.grid->zone().zone);
    json.Key("grid_hemisphere").String(flight.grid->zone().north ? "N" : "S");
  }
  json.Key("scale_number").Int(in.Mf);
  json.Key("flying_height_m").Number(ReportValue(p.Hm));
  json.Key("base_m").Number(ReportValue(p.bm));
  json.Key("strip_spacing_m").Number(ReportValue(p.am));
  json.Key("strips").Int(p.nfajas);
  json.Key("exposures_per_strip").Int(p.nFot_faj);
  json.Key("exposures").Int(p.N);
  json.Key("forward_overlap_percent").Number(ReportValue(in.P));
  json.Key("side_overlap_percent").Number(ReportValue(in.Q));
  json.Key("altitude_above_sea_level_m").Int(p.Hnm);
  json.Key("start_latitude").String(StartLatitudeText(in));
  json.Key("start_longitude").String(StartLongitudeText(in));
  json.Key("azimuth_from_south").String(AzimuthText(in));
  json.Key("bank_angle_deg").Number(flight.bank_angle_deg);
  json.Key("turn_radius_m").Fixed(flight.turn_radius_m, 1);
  json.Key("flight_order").BeginArray();
  for (const FlightLine& line : flight.lines)
    json.Int(line.strip);
  json.EndArray();
  json.EndObject();
}

}  // namespace

std::string GeoJson(const FlightExport& flight) {
  std::string out;
  // About 400 bytes a centre: one allocation for the whole document.
  out.reserve(1024 + flight.centres.size() * 420);
  JsonWriter json(out);
  json.BeginObject(2);
  json.Key("type").String("FeatureCollection");
  json.Key("name").String(flight.name);
  if (!flight.information.empty())
    json.Key("description").String(DescriptionText(flight, "\n"));
  CollectionProperties(json, flight);
  // One feature to a line: short enough to read, and a diff of two plans
  // shows which centres moved. Positions are written by hand: two numbers
  // in brackets need no writer.
  out += ",\n  \"features\": [";
  // The same zone and hemisphere on every centre.
  std::string zone;
  if (flight.grid) {
    zone = R"(,"zone":)" + std::to_string(flight.grid->zone().zone) + R"(,"hemisphere":)" +
           (flight.grid->zone().north ? "\"N\"" : "\"S\"");
  }
  const std::string altitude = R"(,"altitude_m":)" + std::to_string(flight.AltitudeM());
  // The line each strip is flown as.
  const std::vector<int> line_of = LineOfStrip(flight);
  bool first = true;
  const auto begin_feature = [&] {
    out += first ? "\n    " : ",\n    ";
    first = false;
  };
  for (const ExportedCentre& c : flight.centres) {
    if (c.trimmed)
      continue;
    begin_feature();
    out += R"({"type":"Feature","geometry":{"type":"Point","coordinates":)";
    Position(out, c.longitude, c.latitude);
    // The properties by hand as well: a writer's bookkeeping per centre
    // would cost a third of the time.
    out += R"(},"properties":{"kind":"exposure centre","id":)";
    AppendJsonString(out, c.id);
    out += R"(,"strip":)";
    AppendInteger(out, c.strip);
    out += R"(,"exposure":)";
    AppendInteger(out, c.exposure);
    out += R"(,"line":)";
    AppendInteger(out, line_of[static_cast<std::size_t>(c.strip)]);
    out += altitude;
    out += R"(,"label":)";
    AppendJsonString(out, c.label);
    out += R"(,"latitude_dms":)";
    AppendJsonString(out, c.latitude_dms);
    out += R"(,"longitude_dms":)";
    AppendJsonString(out, c.longitude_dms);
    out += R"(,"easting":)";
    AppendMetres(out, c.grid, &geodesy::GridPoint::easting);
    out += R"(,"northing":)";
    AppendMetres(out, c.grid, &geodesy::GridPoint::northing);
    out += zone;
    if (c.in_area)
      out += *c.in_area ? R"(,"in_area":true)" : R"(,"in_area":false)";
    out += "}}";
  }
  // The lines in flight order, each in the direction flown.
  for (const FlightLine& line : flight.lines) {
    const auto parts = FlownParts(flight, line);
    // A strip of one exposure is a point, not a line: RFC 7946 needs two positions.
    if (parts.empty())
      continue;
    begin_feature();
    out += parts.size() == 1
               ? R"({"type":"Feature","geometry":{"type":"LineString","coordinates":)"
               : R"({"type":"Feature","geometry":{"type":"MultiLineString","coordinates":)";
    if (parts.size() > 1)
      out += '[';
    for (std::size_t k = 0; k < parts.size(); ++k) {
      if (k > 0)
        out += ',';
      out += '[';
      for (std::size_t v = 0; v < parts[k].size(); ++v) {
        if (v > 0)
          out += ',';
        Position(out, parts[k][v].longitude, parts[k][v].latitude);
      }
      out += ']';
    }
    if (parts.size() > 1)
      out += ']';
    out += R"(},"properties":{"kind":"strip","name":)";
    AppendJsonString(
        out, flight.Say(Text::kLineName, {std::to_string(line.line), std::to_string(line.strip)}));
    out += R"(,"line":)";
    AppendInteger(out, line.line);
    out += R"(,"strip":)";
    AppendInteger(out, line.strip);
    out += R"(,"exposures":)";
    AppendInteger(out, line.Photographs());
    out += R"(,"along_azimuth":)";
    out += line.along_azimuth ? "true" : "false";
    out += R"(,"heading_deg":)";
    out += HeadingText(line.heading_deg);
    out += R"(,"length_m":)";
    out += LineLengthText(line.length_m);
    out += R"(,"first_id":)";
    AppendJsonString(out, flight.Start(line).id);
    out += R"(,"last_id":)";
    AppendJsonString(out, flight.End(line).id);
    out += altitude;
    out += "}}";
  }
  // Every line's first and last exposure flown, in flight order.
  for (const FlightLine& line : flight.lines) {
    for (const bool start : {true, false}) {
      const ExportedCentre& c = start ? flight.Start(line) : flight.End(line);
      begin_feature();
      out += R"({"type":"Feature","geometry":{"type":"Point","coordinates":)";
      Position(out, c.longitude, c.latitude);
      out += start ? R"(},"properties":{"kind":"strip start","name":)"
                   : R"(},"properties":{"kind":"strip end","name":)";
      AppendJsonString(
          out, flight.Say(start ? Text::kLineStart : Text::kLineEnd, {std::to_string(line.line)}));
      out += R"(,"line":)";
      AppendInteger(out, line.line);
      out += R"(,"strip":)";
      AppendInteger(out, line.strip);
      out += R"(,"exposure":)";
      AppendInteger(out, c.exposure);
      out += R"(,"id":)";
      AppendJsonString(out, c.id);
      out += R"(,"label":)";
      AppendJsonString(out, c.label);
      out += R"(,"heading_deg":)";
      out += HeadingText(line.heading_deg);
      out += altitude;
      out += R"(,"latitude_dms":)";
      AppendJsonString(out, c.latitude_dms);
      out += R"(,"longitude_dms":)";
      AppendJsonString(out, c.longitude_dms);
      out += "}}";
    }
  }
  out += "\n  ]\n}\n";
  return out;
}

}  // namespace fotovuelo::exports
