/*
 * Writes the whole flight as one JSON document through JsonWriter. It covers identification and
 * geodesy, the grid, the typed inputs, the computed parameters with units, the flight lines in
 * flight order, the optional analysis figures, and the untrimmed centres. Figures the report also
 * prints pass through ReportNumber at the report's precision, so the document and the report show
 * the same value. Each helper opens and closes its own keyed object or array, so it must be called
 * while its parent object is open. JsonRefusal writes the alternative document for a refused
 * input, with the same document marker.
 */
#include "exports/export_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "exports/json_writer.h"

namespace fotovuelo::exports {

namespace {

// The report's figure (`digits` significant digits, as the report prints
// it) as a number, so that the document and the report agree.
double ReportValue(float value, int digits = 7) {
  const std::string text = ReportNumber(value, digits);
  double number = 0;
  // Parses the printed text back into a double; from_chars ignores the session locale. On a parse
  // failure number keeps its initial 0.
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

// Counts are written as integers with the dimensionless unit "1".
void Count(JsonWriter& json, std::string_view name, long long value) {
  json.Key(name).BeginObject();
  json.Key("value").Int(value);
  json.Key("unit").String("1");
  json.EndObject();
}

// An angle as typed: degrees, minutes, seconds and the text.
void TypedAngle(JsonWriter& json, std::string_view name, int g, int m, float s,
                const std::string& text, double signed_degrees) {
  // degrees, minutes and seconds keep the entry as typed, while value carries the signed decimal
  // degrees computed from it. Seconds pass through ReportValue at seven digits.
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
  // Speeds and terrain heights go out as stored, without ReportValue rounding.
  Quantity(json, "cruise_speed", in.Vc, "km/h");
  Quantity(json, "minimum_speed", in.Vmi, "km/h");
  Quantity(json, "terrain_min", in.Cotmin, "m");
  Quantity(json, "terrain_max", in.Cotmax, "m");
  Quantity(json, "terrain_mean", in.Cotmed, "m");
  // p.lat and p.lon are multiplied by -1 when in.Emis or in.Greew is set, respectively, giving the
  // signed value.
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
  // The useful area takes four significant digits, the other report figures seven.
  Quantity(json, "useful_area", ReportValue(p.Su, 4), "km2");
  // Film length appears only for an analog camera and only when the parameters hold a value.
  if (in.analogico && p.Pel)
    Quantity(json, "film", ReportValue(*p.Pel), "m");
  Quantity(json, "operating_speed", p.Vo, "km/h");
  json.Key("operating_speed_below_minimum").Bool(p.LowSpeed(in));
  Quantity(json, "shutter_time_for_cruise_speed", ReportValue(p.t_obVc), "s");
  Quantity(json, "exposure_interval", ReportValue(p.t), "s");
  Quantity(json, "altitude_above_sea_level", p.Hnm, "m");
  Count(json, "scale_number_min", p.Escmin);
  Count(json, "scale_number_max", p.Escmax);
  // The semi-major axis takes nine significant digits. e2 bypasses ReportValue and keeps full
  // double precision.
  Quantity(json, "semi_major_axis", ReportValue(p.a, 9), "m");
  Quantity(json, "eccentricity_squared", p.e2, "1");
  json.EndObject();
}

void Grid(JsonWriter& json, const FlightExport& flight) {
  json.Key("grid");
  // Without a grid the key is still written, as null, so the member is always present.
  if (!flight.grid) {
    json.Null();
    return;
  }
  json.BeginObject(4);
  // The label depends on the ellipsoid: plain UTM on WGS 84, otherwise the UTM zoning on
  // International 1924.
  json.Key("projection")
      .String(flight.Wgs84() ? "UTM" : "Transverse Mercator (UTM zones), International 1924");
  json.Key("zone").Int(flight.grid->zone().zone);
  json.Key("hemisphere").String(flight.grid->zone().north ? "N" : "S");
  json.Key("description").String(flight.GridDescription());
  json.Key("unit").String("m");
  json.EndObject();
}

// The altitude comes from the caller and is the same for every centre.
void Centre(JsonWriter& json, const ExportedCentre& c, int altitude_m) {
  json.BeginObject();
  json.Key("id").String(c.id);
  json.Key("strip").Int(c.strip);
  json.Key("exposure").Int(c.exposure);
  json.Key("altitude_m").Int(altitude_m);
  json.Key("label").String(c.label);
  // Nine fixed decimals of a degree, on the order of a tenth of a millimetre on the ground.
  json.Key("latitude").Fixed(c.latitude, 9);
  json.Key("longitude").Fixed(c.longitude, 9);
  json.Key("latitude_dms").String(c.latitude_dms);
  json.Key("longitude_dms").String(c.longitude_dms);
  // easting and northing are always present, null for a centre without grid coordinates; in_area
  // appears only when the centre has the flag.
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
  // Rounded to a tenth of a metre, e.g. 1234.56 becomes 1234.6.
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
    json.Key("photographs").Int(line.Photographs());
    // Every line repeats the export's single altitude.
    json.Key("altitude_m").Int(flight.AltitudeM());
    LineEnd(json, "start", flight.Start(line));
    LineEnd(json, "end", flight.End(line));
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

void OptionalQuantity(JsonWriter& json, std::string_view name, const std::optional<double>& value,
                      std::string_view unit) {
  // An empty optional drops the whole key rather than writing null.
  if (value)
    Quantity(json, name, *value, unit);
}

// The planning texts as the analysis read them; an empty field without a
// default is left out, as are the figures that need it.
void AnalysisInputs(JsonWriter& json, const analysis::PlanningInputs& in) {
  json.Key("inputs").BeginObject(8);
  OptionalQuantity(json, "pixel_size", in.pixel_size_um, "um");
  OptionalQuantity(json, "camera_cycle", in.camera_cycle_s, "s");
  // Zero-padded year, month and day joined by hyphens; snprintf stops at the 16-byte buffer.
  if (in.date) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", in.date->year, in.date->month, in.date->day);
    json.Key("date").String(date);
  }
  OptionalQuantity(json, "utc_offset", in.utc_offset_h, "h");
  // Sun elevation, wind speed and bank angle are plain values, so they are written every time.
  Quantity(json, "sun_min_elevation", in.sun_min_elevation_deg, "degree");
  OptionalQuantity(json, "wind_from", in.wind_from_deg, "degree");
  Quantity(json, "wind_speed", in.wind_speed_kmh, "km/h");
  Quantity(json, "bank_angle", in.bank_angle_deg, "degree");
  json.EndObject();
}

void CameraGroup(JsonWriter& json, const analysis::CameraFigures& c) {
  json.Key("camera").BeginObject(8);
  Quantity(json, "gsd_mean_terrain", c.gsd_mean_cm, "cm");
  Quantity(json, "gsd_lowest_terrain", c.gsd_lowest_cm, "cm");
  // Only the highest-terrain GSD is optional in this group.
  OptionalQuantity(json, "gsd_highest_terrain", c.gsd_highest_cm, "cm");
  Quantity(json, "image_length", c.image_along_px, "px");
  Quantity(json, "image_width", c.image_across_px, "px");
  Quantity(json, "image_motion_at_cruise_speed", c.motion_cruise_px, "px");
  Quantity(json, "shutter_time_for_half_a_pixel", c.half_pixel_shutter_s, "s");
  json.EndObject();
}

void TerrainGroup(JsonWriter& json, const analysis::TerrainFigures& t) {
  json.Key("terrain").BeginObject(8);
  OptionalQuantity(json, "forward_overlap_highest_terrain", t.forward_highest_pct, "%");
  OptionalQuantity(json, "side_overlap_highest_terrain", t.side_highest_pct, "%");
  OptionalQuantity(json, "forward_overlap_lowest_terrain", t.forward_lowest_pct, "%");
  OptionalQuantity(json, "side_overlap_lowest_terrain", t.side_lowest_pct, "%");
  OptionalQuantity(json, "scale_number_highest_terrain", t.scale_highest, "1");
  OptionalQuantity(json, "scale_number_lowest_terrain", t.scale_lowest, "1");
  // The three warning flags are always written, true or false.
  json.Key("terrain_reaches_altitude").Bool(t.terrain_warning);
  json.Key("forward_overlap_below_53").Bool(t.forward_warning);
  json.Key("side_overlap_below_10").Bool(t.side_warning);
  json.EndObject();
}

void StereoGroup(JsonWriter& json, const analysis::StereoFigures& s) {
  json.Key("stereo").BeginObject(8);
  Quantity(json, "stereo_length_per_strip", s.stereo_m, "m");
  Quantity(json, "area_length", s.area_length_m, "m");
  Quantity(json, "shortfall", s.shortfall_m, "m");
  Count(json, "exposures_per_strip", s.photos);
  Count(json, "exposures_to_cover", s.photos_to_cover);
  Count(json, "exposures_with_a_spare_at_each_end", s.photos_with_spares);
  json.EndObject();
}

void DirectionFigures(JsonWriter& json, const analysis::Analysis& a,
                      const analysis::DirectionFigures& d) {
  json.BeginObject(10);
  Quantity(json, "track", d.track_deg, "degree");
  json.Key("holds_line").Bool(d.wind.holds_line);
  // Wind-dependent figures appear only when the line can be held. Otherwise the object holds just
  // track and holds_line.
  if (d.wind.holds_line) {
    Quantity(json, "crab_angle", d.wind.crab_deg, "degree");
    Quantity(json, "heading", d.wind.heading_deg, "degree");
    Quantity(json, "ground_speed", d.wind.ground_speed_kmh, "km/h");
    Quantity(json, "headwind", d.wind.headwind_kmh, "km/h");
    Quantity(json, "crosswind_from_the_right", d.wind.crosswind_kmh, "km/h");
    Quantity(json, "exposure_interval", d.interval_s, "s");
    // Image motion in micrometres appears only when the analysis is above mean terrain; the pixel
    // figure is optional on its own.
    if (a.above_mean_terrain)
      Quantity(json, "image_motion", d.motion_um, "um");
    OptionalQuantity(json, "image_motion_pixels", d.motion_px, "px");
    json.Key("crab_angle_above_5").Bool(d.crab_warning);
    json.Key("ground_speed_above_operating_speed").Bool(d.speed_warning);
    // The cure airspeed and whether it stays above minimum speed appear only when the ground speed
    // exceeds the operating speed.
    if (d.speed_warning) {
      OptionalQuantity(json, "airspeed_that_cures_it", d.cure_airspeed_kmh, "km/h");
      json.Key("cure_keeps_minimum_speed").Bool(d.cure_above_min);
    }
    // The cycle warning appears only when a camera cycle was given.
    if (a.inputs.camera_cycle_s)
      json.Key("interval_shorter_than_camera_cycle").Bool(d.cycle_warning);
  }
  json.EndObject();
}

void WindGroup(JsonWriter& json, const analysis::Analysis& a) {
  const analysis::WindFigures& w = a.wind;
  json.Key("wind").BeginObject(8);
  // This convention string applies to every track, heading and crab angle in the directions array
  // below.
  json.Key("convention")
      .String(
          "tracks and headings clockwise from true north; the wind from where it blows; the "
          "crab angle is the heading less the track, positive to the right");
  json.Key("calm").Bool(w.calm);
  // In calm air the wind direction and speed are left out; only the calm flag says so.
  if (!w.calm) {
    Quantity(json, "wind_from", w.wind_from_deg, "degree");
    Quantity(json, "wind_speed", w.wind_speed_kmh, "km/h");
  }
  // The airspeed is the analysis flight's cruise speed.
  Quantity(json, "airspeed", a.flight.cruise_kmh, "km/h");
  json.Key("directions").BeginArray(10);
  for (const analysis::DirectionFigures& d : w.directions)
    DirectionFigures(json, a, d);
  json.EndArray();
  json.EndObject();
}

void TimeGroup(JsonWriter& json, const analysis::Analysis& a) {
  const analysis::TimeFigures& t = a.time;
  json.Key("time").BeginObject(8);
  Quantity(json, "bank_angle", a.inputs.bank_angle_deg, "degree");
  Quantity(json, "turn_radius", t.flight.radius_m, "m");
  Count(json, "skip", t.flight.skip);
  json.Key("skip_fits").Bool(t.flight.skip_fits);
  Quantity(json, "line_length", t.line_length_m, "m");
  Quantity(json, "turn_time", t.flight.turn_seconds, "s");
  json.Key("wind_allows").Bool(t.wind_allows);
  // Line and total times need the wind to allow the flight; otherwise both keys are absent.
  if (t.wind_allows) {
    Quantity(json, "line_time", t.line_seconds, "s");
    Quantity(json, "total_time", t.total_seconds, "s");
  }
  json.EndObject();
}

const char* CrossingName(analysis::LevelCrossing crossing) {
  switch (crossing) {
    case analysis::LevelCrossing::kAlwaysBelow:
      return "always_below";
    case analysis::LevelCrossing::kAlwaysAbove:
      return "always_above";
    case analysis::LevelCrossing::kCrosses:
      return "crosses";
  }
  // Reached only for a value outside the enum, which is then reported as crosses.
  return "crosses";
}

// A level's crossing and its times, minutes after local midnight of the date.
void Level(JsonWriter& json, std::string_view name, const analysis::LevelTimes& level) {
  json.Key(name).BeginObject(10);
  json.Key("crossing").String(CrossingName(level.crossing));
  // rises and sets are each left out when the analysis holds no value for them.
  OptionalQuantity(json, "rises", level.rises_min, "min");
  OptionalQuantity(json, "sets", level.sets_min, "min");
  json.EndObject();
}

void SunGroup(JsonWriter& json, const analysis::SunFigures& s) {
  json.Key("sun").BeginObject(8);
  Quantity(json, "latitude", s.latitude_deg, "degree");
  Quantity(json, "longitude", s.longitude_deg, "degree");
  // The times text tells readers whether the minutes below are local or UTC, depending on whether
  // an offset was given.
  json.Key("times").String(s.offset_given ? "minutes after local midnight of the date"
                                          : "minutes after midnight UTC of the date");
  Quantity(json, "solar_noon", s.day.noon_min, "min");
  Quantity(json, "max_elevation", s.day.max_elevation_deg, "degree");
  Quantity(json, "min_elevation", s.min_elevation_deg, "degree");
  Level(json, "sunrise_sunset", s.day.horizon);
  Level(json, "window", s.day.window);
  json.EndObject();
}

// Every figure of the analysis text, each with its unit.
void Analysis(JsonWriter& json, const analysis::Analysis& a) {
  json.Key("analysis").BeginObject(4);
  AnalysisInputs(json, a.inputs);
  if (a.camera)
    CameraGroup(json, *a.camera);
  TerrainGroup(json, a.terrain);
  StereoGroup(json, a.stereo);
  WindGroup(json, a);
  TimeGroup(json, a);
  if (a.sun)
    SunGroup(json, *a.sun);
  // This nested difference is optional and separate from the top-level geodesy_max_difference_m.
  if (a.geodesy_max_difference_m) {
    json.Key("geodesy").BeginObject(8);
    Quantity(json, "max_difference", *a.geodesy_max_difference_m, "m");
    json.EndObject();
  }
  if (a.area) {
    // The block whole and trimmed to the survey area.
    json.Key("area").BeginObject(8);
    Count(json, "photographs", a.area->photos);
    Count(json, "photographs_in_area", a.area->photos_in_area);
    // photographs_trimmed holds photos_kept, the count left after trimming to the area.
    Count(json, "photographs_trimmed", a.area->photos_kept);
    Count(json, "strips_trimmed", a.area->strips_kept);
    // Both total times follow the same wind_allows condition as the time group.
    if (a.time.wind_allows)
      Quantity(json, "total_time", a.time.total_seconds, "s");
    Quantity(json, "trimmed_turn_time", a.area->trimmed_turn_seconds, "s");
    if (a.time.wind_allows)
      Quantity(json, "trimmed_total_time", a.area->trimmed_seconds, "s");
    json.EndObject();
  }
  json.EndObject();
}

}  // namespace

std::string Json(const FlightExport& flight) {
  std::string out;
  // Reserves about 4 KiB plus 260 bytes a centre to avoid regrowth; writing past the reservation
  // still works.
  out.reserve(4096 + flight.centres.size() * 260);
  JsonWriter json(out);
  json.BeginObject(2);
  json.Key("document").String("Fotovuelo flight");
  json.Key("name").String(flight.name);
  // The information lines go out one string each, as an array that may be empty.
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
  // The analysis key appears only when the export carries one.
  if (flight.analysis)
    Analysis(json, *flight.analysis);
  // One centre to a line, in the report's order.
  json.Key("centres").BeginArray(4);
  for (const ExportedCentre& c : flight.centres) {
    // Trimmed centres are left out, so the array may be shorter than the exposure count.
    if (!c.trimmed)
      Centre(json, c, flight.AltitudeM());
  }
  json.EndArray();
  json.EndObject();
  // A trailing newline ends the file, as in JsonRefusal.
  out += '\n';
  return out;
}

// Uses the same document marker as Json, but with a refusal object in place of the flight. field
// is written as null when the refusal names no field.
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
