#include "exports/export_json.h"

#include <charconv>
#include <cmath>

#include "exports/json_writer.h"

namespace fotovuelo::exports {

namespace {

// The report's figure (`digits` significant digits, as the report prints
// it) as a number, so that the document and the report agree.
double ReportValue(float value, int digits = 7) {
  const std::string text = ReportNumber(value, digits);
  double number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// "name": {"value": v, "unit": "m"}
void Quantity(JsonWriter& json, std::string_view name, double value, std::string_view unit) {
  json.Key(name).BeginObject();
  json.Key("value").Number(value);
  json.Key("unit").String(unit);
  json.EndObject();
}

void Count(JsonWriter& json, std::string_view name, long long value) {
  json.Key(name).BeginObject();
  json.Key("value").Int(value);
  json.Key("unit").String("1");
  json.EndObject();
}

// An angle as typed: degrees, minutes, seconds and the text.
void TypedAngle(JsonWriter& json, std::string_view name, int g, int m, float s,
                const std::string& text, double signed_degrees) {
  json.Key(name).BeginObject();
  json.Key("degrees").Int(g);
  json.Key("minutes").Int(m);
  json.Key("seconds").Number(ReportValue(s, 7));
  json.Key("text").String(text);
  json.Key("value").Number(signed_degrees);
  json.Key("unit").String("degree");
  json.EndObject();
}

void Inputs(JsonWriter& json, const FlightExport& flight) {
  const FlightInputs& in = flight.inputs();
  const FlightParameters& p = flight.parameters();
  json.Key("inputs").BeginObject(4);
  Count(json, "scale_number", in.Mf);
  Quantity(json, "focal_length", ReportValue(in.f), "mm");
  // The computation holds the frame and the area in metres from here on.
  Quantity(json, "frame_length", ReportValue(in.Ldimsr), "m");
  Quantity(json, "frame_width", ReportValue(in.Adimsr), "m");
  Quantity(json, "forward_overlap", ReportValue(in.P), "%");
  Quantity(json, "side_overlap", ReportValue(in.Q), "%");
  Quantity(json, "area_length", ReportValue(in.L), "m");
  Quantity(json, "area_width", ReportValue(in.A), "m");
  Quantity(json, "shutter_time", ReportValue(in.vobtu), "s");
  Quantity(json, "cruise_speed", in.Vc, "km/h");
  Quantity(json, "minimum_speed", in.Vmi, "km/h");
  Quantity(json, "terrain_min", in.Cotmin, "m");
  Quantity(json, "terrain_max", in.Cotmax, "m");
  Quantity(json, "terrain_mean", in.Cotmed, "m");
  TypedAngle(json, "start_latitude", in.Lat_g, in.Lat_m, in.Lat_s, StartLatitudeText(in),
             (in.Emis ? -1 : 1) * p.lat);
  TypedAngle(json, "start_longitude", in.Lon_g, in.Lon_m, in.Lon_s, StartLongitudeText(in),
             (in.Greew ? -1 : 1) * p.lon);
  TypedAngle(json, "azimuth_from_south", in.Az_g, in.Az_m, in.Az_s, AzimuthText(in), p.az);
  json.Key("camera").String(in.analogico ? "analog" : "digital");
  json.Key("ellipsoid").String(flight.EllipsoidName());
  json.EndObject();
}

void Parameters(JsonWriter& json, const FlightExport& flight) {
  const FlightInputs& in = flight.inputs();
  const FlightParameters& p = flight.parameters();
  json.Key("parameters").BeginObject(4);
  Quantity(json, "flying_height", ReportValue(p.Hm), "m");
  Quantity(json, "base", ReportValue(p.bm), "m");
  Quantity(json, "strip_spacing", ReportValue(p.am), "m");
  Count(json, "exposures_per_strip", p.nFot_faj);
  Count(json, "strips", p.nfajas);
  Count(json, "exposures", p.N);
  Quantity(json, "flight_length", ReportValue(p.Lvf), "km");
  Quantity(json, "useful_area", ReportValue(p.Su, 4), "km2");
  if (in.analogico && p.Pel)
    Quantity(json, "film", ReportValue(*p.Pel), "m");
  Quantity(json, "operating_speed", p.Vo, "km/h");
  json.Key("operating_speed_below_minimum").Bool(p.LowSpeed(in));
  Quantity(json, "shutter_time_for_cruise_speed", ReportValue(p.t_obVc), "s");
  Quantity(json, "exposure_interval", ReportValue(p.t), "s");
  Quantity(json, "altitude_above_sea_level", p.Hnm, "m");
  Count(json, "scale_number_min", p.Escmin);
  Count(json, "scale_number_max", p.Escmax);
  Quantity(json, "semi_major_axis", ReportValue(p.a, 9), "m");
  Quantity(json, "eccentricity_squared", p.e2, "1");
  json.EndObject();
}

void Grid(JsonWriter& json, const FlightExport& flight) {
  json.Key("grid");
  if (!flight.grid) {
    json.Null();
    return;
  }
  json.BeginObject(4);
  json.Key("projection")
      .String(flight.Wgs84() ? "UTM" : "Transverse Mercator (UTM zones), International 1924");
  json.Key("zone").Int(flight.grid->zone().zone);
  json.Key("hemisphere").String(flight.grid->zone().north ? "N" : "S");
  json.Key("description").String(flight.GridDescription());
  json.Key("unit").String("m");
  json.EndObject();
}

void Centre(JsonWriter& json, const ExportedCentre& c, int altitude_m) {
  json.BeginObject();
  json.Key("id").String(c.id);
  json.Key("strip").Int(c.strip);
  json.Key("exposure").Int(c.exposure);
  json.Key("altitude_m").Int(altitude_m);
  json.Key("label").String(c.label);
  json.Key("latitude").Fixed(c.latitude, 9);
  json.Key("longitude").Fixed(c.longitude, 9);
  json.Key("latitude_dms").String(c.latitude_dms);
  json.Key("longitude_dms").String(c.longitude_dms);
  if (c.grid) {
    json.Key("easting").Fixed(c.grid->easting, 3);
    json.Key("northing").Fixed(c.grid->northing, 3);
  } else {
    json.Key("easting").Null();
    json.Key("northing").Null();
  }
  if (c.in_area)
    json.Key("in_area").Bool(*c.in_area);
  json.EndObject();
}

// A line's start or end: the centre's id, degrees and texts.
void LineEnd(JsonWriter& json, std::string_view name, const ExportedCentre& c) {
  json.Key(name).BeginObject();
  json.Key("id").String(c.id);
  json.Key("exposure").Int(c.exposure);
  json.Key("label").String(c.label);
  json.Key("latitude").Fixed(c.latitude, 9);
  json.Key("longitude").Fixed(c.longitude, 9);
  json.Key("latitude_dms").String(c.latitude_dms);
  json.Key("longitude_dms").String(c.longitude_dms);
  json.EndObject();
}

// The strips in flight order, each a line from its first exposure flown to
// its last.
void FlightLines(JsonWriter& json, const FlightExport& flight) {
  json.Key("flight").BeginObject(4);
  json.Key("bank_angle").BeginObject();
  json.Key("value").Number(flight.bank_angle_deg);
  json.Key("unit").String("degree");
  json.EndObject();
  Quantity(json, "turn_radius", std::round(flight.turn_radius_m * 10) / 10, "m");
  Count(json, "skip", flight.skip);
  json.Key("skip_fits").Bool(flight.skip_fits);
  json.Key("lines").BeginArray(6);
  for (const FlightLine& line : flight.lines) {
    json.BeginObject();
    json.Key("line").Int(line.line);
    json.Key("strip").Int(line.strip);
    json.Key("along_azimuth").Bool(line.along_azimuth);
    json.Key("heading_deg").Fixed(line.heading_deg, 4);
    json.Key("length_m").Fixed(line.length_m, 1);
    json.Key("photographs").Int(flight.exposures_per_strip);
    json.Key("altitude_m").Int(flight.AltitudeM());
    LineEnd(json, "start", flight.Start(line));
    LineEnd(json, "end", flight.End(line));
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

}  // namespace

std::string Json(const FlightExport& flight) {
  std::string out;
  out.reserve(4096 + flight.centres.size() * 260);
  JsonWriter json(out);
  json.BeginObject(2);
  json.Key("document").String("Fotovuelo flight");
  json.Key("name").String(flight.name);
  json.Key("information").BeginArray();
  for (const std::string& line : flight.information)
    json.String(line);
  json.EndArray();
  json.Key("ellipsoid").String(flight.EllipsoidName());
  json.Key("geodesy").String(flight.GeodesyName());
  json.Key("geodesy_description").String(flight.GeodesyDescription());
  json.Key("geodesy_max_difference_m").Fixed(flight.geodesy_max_difference_m, 3);
  Grid(json, flight);
  Inputs(json, flight);
  Parameters(json, flight);
  json.Key("strips").Int(flight.strips);
  json.Key("exposures_per_strip").Int(flight.exposures_per_strip);
  FlightLines(json, flight);
  // One centre to a line, in the report's order.
  json.Key("centres").BeginArray(4);
  for (const ExportedCentre& c : flight.centres) {
    if (!c.trimmed)
      Centre(json, c, flight.AltitudeM());
  }
  json.EndArray();
  json.EndObject();
  out += '\n';
  return out;
}

std::string JsonRefusal(std::optional<std::string_view> field, std::string_view rule,
                        std::string_view message) {
  std::string out;
  JsonWriter json(out);
  json.BeginObject(2);
  json.Key("document").String("Fotovuelo flight");
  json.Key("refusal").BeginObject(4);
  json.Key("field");
  if (field)
    json.String(*field);
  else
    json.Null();
  json.Key("rule").String(rule);
  json.Key("message").String(message);
  json.EndObject();
  json.EndObject();
  out += '\n';
  return out;
}

}  // namespace fotovuelo::exports
