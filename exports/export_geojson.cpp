#include "exports/export_geojson.h"

#include <charconv>
#include <cmath>

#include "exports/antimeridian.h"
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
    json.Key("grid").String(flight.grid->Description());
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
  json.Key("name").String("Fotovuelo flight block");
  CollectionProperties(json, flight);
  // One feature to a line: short enough to read, and a diff of two plans
  // shows which centres moved. Positions are written by hand: two numbers
  // in brackets need no writer.
  out += ",\n  \"features\": [";
  bool first = true;
  const auto begin_feature = [&] {
    out += first ? "\n    " : ",\n    ";
    first = false;
  };
  for (const ExportedCentre& c : flight.centres) {
    begin_feature();
    out += R"({"type":"Feature","geometry":{"type":"Point","coordinates":)";
    Position(out, c.longitude, c.latitude);
    out += R"(},"properties":)";
    JsonWriter p(out);
    p.BeginObject();
    p.Key("kind").String("exposure centre");
    p.Key("id").String(c.id);
    p.Key("strip").Int(c.strip);
    p.Key("exposure").Int(c.exposure);
    p.Key("label").String(c.label);
    p.Key("latitude_dms").String(c.latitude_dms);
    p.Key("longitude_dms").String(c.longitude_dms);
    if (c.grid) {
      p.Key("easting").Fixed(c.grid->easting, 3);
      p.Key("northing").Fixed(c.grid->northing, 3);
    } else {
      p.Key("easting").Null();
      p.Key("northing").Null();
    }
    if (flight.grid) {
      p.Key("zone").Int(flight.grid->zone().zone);
      p.Key("hemisphere").String(flight.grid->zone().north ? "N" : "S");
    }
    p.EndObject();
    out += '}';
  }
  for (int strip = 1; strip <= flight.strips; ++strip) {
    const auto parts = LineParts(flight.StripBegin(strip), flight.StripEnd(strip));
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
    out += R"(},"properties":{"kind":"strip","strip":)";
    out += std::to_string(strip);
    out += R"(,"exposures":)";
    out += std::to_string(flight.exposures_per_strip);
    out += "}}";
  }
  out += "\n  ]\n}\n";
  return out;
}

}  // namespace fotovuelo::exports
