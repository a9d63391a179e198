#include "analysis/analysis.h"

#include <cmath>

namespace fotovuelo::analysis {

namespace {

constexpr double kKmhPerMs = 3.6;

double Wrapped180(double x) {
  return x - 360 * std::floor((x + 180) / 360);
}

// The mean of the four corner centres: latitudes and longitudes signed
// (north and east positive), longitudes taken relative to the first corner
// so that a block across the antimeridian averages on its own side.
void BlockCentre(const FlightResult& flight, FlightForAnalysis& out) {
  const FlightInputs& in = flight.inputs;
  const ExposureCentres& c = flight.centres;
  const double lat_sign = in.Emis ? -1 : 1;
  const double lon_sign = in.Greew ? -1 : 1;
  double latitude = 0, longitude = 0;
  if (c.nfajas > 0 && c.nFot_faj > 0) {
    const int last_photo = c.nFot_faj - 1, last_strip = c.nfajas - 1;
    const int corners[4][2] = {{0, 0}, {last_photo, 0}, {0, last_strip}, {last_photo, last_strip}};
    const double first = lon_sign * c.Longitud(0, 0);
    for (const auto& [i, j] : corners) {
      latitude += lat_sign * c.Latitud(i, j) / 4;
      longitude += Wrapped180(lon_sign * c.Longitud(i, j) - first) / 4;
    }
    longitude += first;
  } else {
    latitude = lat_sign * flight.parameters.lat;
    longitude = lon_sign * flight.parameters.lon;
  }
  out.centre_latitude_deg = std::fmax(-90.0, std::fmin(90.0, latitude));
  out.centre_longitude_deg = Wrapped180(longitude);
}

}  // namespace

FlightForAnalysis FlightOf(const FlightResult& flight) {
  const FlightInputs& in = flight.inputs;
  const FlightParameters& p = flight.parameters;
  FlightForAnalysis out;
  out.scale_number = in.Mf;
  out.focal_m = static_cast<double>(in.f) * 0.001;
  // The inputs stay as typed (mm, km); the frame sides in metres are the
  // parameters'.
  out.frame_along_m = p.Ldimsr_m;
  out.frame_across_m = p.Adimsr_m;
  out.area_length_m = static_cast<double>(in.L) * 1000;
  out.base_m = p.bm;
  out.spacing_m = p.am;
  out.strips = p.nfajas;
  out.photos_per_strip = p.nFot_faj;
  out.shutter_s = in.vobtu;
  out.cruise_kmh = in.Vc;
  out.min_kmh = in.Vmi;
  out.operating_kmh = p.Vo;
  out.altitude_m = p.Hnm;
  out.terrain_min_m = in.Cotmin;
  out.terrain_max_m = in.Cotmax;
  out.terrain_mean_m = in.Cotmed;
  // The report's azimuth runs clockwise from south: the lines head az + 180
  // from north.
  out.line_track_deg = Reduced360(p.az + 180);
  BlockCentre(flight, out);
  return out;
}

Analysis ComputeAnalysis(const FlightForAnalysis& flight, const PlanningInputs& inputs) {
  Analysis a;
  a.inputs = inputs;
  a.flight = flight;

  // Heights of the aircraft above terrain at height h, and what they give.
  const auto height = [&](double terrain_m) { return flight.altitude_m - terrain_m; };
  const auto footprint = [&](double frame_m, double terrain_m) {
    return frame_m * height(terrain_m) / flight.focal_m;
  };
  const double mean_height = height(flight.terrain_mean_m);
  a.above_mean_terrain = mean_height > 0 && flight.focal_m > 0;
  const double airspeed_ms = flight.cruise_kmh / kKmhPerMs;

  // 1. Digital camera.
  std::optional<double> gsd_mean_m;
  if (inputs.pixel_size_um && a.above_mean_terrain) {
    const double pixel_m = *inputs.pixel_size_um * 1e-6;
    const auto gsd = [&](double terrain_m) { return pixel_m * height(terrain_m) / flight.focal_m; };
    CameraFigures camera;
    camera.pixel_um = *inputs.pixel_size_um;
    gsd_mean_m = gsd(flight.terrain_mean_m);
    camera.gsd_mean_cm = 100 * *gsd_mean_m;
    camera.gsd_lowest_cm = 100 * gsd(flight.terrain_min_m);
    if (height(flight.terrain_max_m) > 0)
      camera.gsd_highest_cm = 100 * gsd(flight.terrain_max_m);
    camera.image_along_px = std::round(flight.frame_along_m / pixel_m);
    camera.image_across_px = std::round(flight.frame_across_m / pixel_m);
    camera.motion_cruise_px = airspeed_ms * flight.shutter_s / *gsd_mean_m;
    camera.half_pixel_shutter_s = 0.5 * *gsd_mean_m / airspeed_ms;
    a.camera = camera;
  }

  // 2. Terrain.
  TerrainFigures& terrain = a.terrain;
  if (flight.focal_m > 0) {
    if (height(flight.terrain_max_m) > 0) {
      terrain.forward_highest_pct =
          100 * (1 - flight.base_m / footprint(flight.frame_along_m, flight.terrain_max_m));
      terrain.side_highest_pct =
          100 * (1 - flight.spacing_m / footprint(flight.frame_across_m, flight.terrain_max_m));
      terrain.forward_warning = *terrain.forward_highest_pct < kMinForwardOverlapPercent;
      terrain.side_warning = *terrain.side_highest_pct < kMinSideOverlapPercent;
      terrain.scale_highest = height(flight.terrain_max_m) / flight.focal_m;
    } else {
      terrain.terrain_warning = true;
    }
    if (height(flight.terrain_min_m) > 0) {
      terrain.forward_lowest_pct =
          100 * (1 - flight.base_m / footprint(flight.frame_along_m, flight.terrain_min_m));
      terrain.side_lowest_pct =
          100 * (1 - flight.spacing_m / footprint(flight.frame_across_m, flight.terrain_min_m));
      terrain.scale_lowest = height(flight.terrain_min_m) / flight.focal_m;
    }
  }

  // 3. Stereo cover.
  StereoFigures& stereo = a.stereo;
  stereo.photos = flight.photos_per_strip;
  stereo.area_length_m = flight.area_length_m;
  stereo.stereo_m = std::fmax(0, stereo.photos - 1) * flight.base_m;
  stereo.shortfall_m = std::fmax(0.0, flight.area_length_m - stereo.stereo_m);
  // The smallest m with (m - 1) x base >= L: one more than the quotient
  // rounded up, then settled on the products, which decide where the
  // quotient rounds across a whole number. (The report's count is the float
  // quotient rounded up, so this is nearly always that count plus one.) A
  // quotient beyond what a count can be leaves the report's count.
  int m = stereo.photos;
  const double quotient = flight.base_m > 0 ? std::ceil(flight.area_length_m / flight.base_m) : -1;
  if (quotient >= 0 && quotient < 1e9) {
    m = 1 + static_cast<int>(quotient);
    while ((m - 1) * flight.base_m < flight.area_length_m)
      ++m;
    while (m > 1 && (m - 2) * flight.base_m >= flight.area_length_m)
      --m;
  }
  stereo.photos_to_cover = m;
  stereo.photos_with_spares = m + 2;

  // 4. Wind, on each direction the lines are flown.
  WindFigures& wind = a.wind;
  wind.wind_speed_kmh = inputs.wind_speed_kmh;
  wind.wind_from_deg = inputs.wind_from_deg.value_or(0);
  wind.direction_missing = inputs.wind_speed_kmh > 0 && !inputs.wind_from_deg;
  wind.calm = !(inputs.wind_speed_kmh > 0) || !inputs.wind_from_deg;
  const double wind_kmh = wind.calm ? 0 : inputs.wind_speed_kmh;
  for (int k = 0; k < 2; ++k) {
    DirectionFigures& d = wind.directions[static_cast<std::size_t>(k)];
    d.track_deg = Reduced360(flight.line_track_deg + 180 * k);
    d.wind = WindOnTrack(d.track_deg, flight.cruise_kmh, wind.wind_from_deg, wind_kmh);
    if (!d.wind.holds_line)
      continue;
    const double ground_ms = d.wind.ground_speed_kmh / kKmhPerMs;
    d.interval_s = flight.base_m / ground_ms;
    if (a.above_mean_terrain)
      d.motion_um = ground_ms * flight.shutter_s * flight.focal_m / mean_height * 1e6;
    if (gsd_mean_m)
      d.motion_px = ground_ms * flight.shutter_s / *gsd_mean_m;
    d.crab_warning = std::fabs(d.wind.crab_deg) > kMaxCrabDeg;
    d.speed_warning = d.wind.ground_speed_kmh > flight.operating_kmh;
    if (d.speed_warning && flight.operating_kmh + d.wind.headwind_kmh > 0) {
      d.cure_airspeed_kmh =
          AirspeedForGroundSpeed(d.track_deg, flight.operating_kmh, wind.wind_from_deg, wind_kmh);
      d.cure_above_min = *d.cure_airspeed_kmh >= flight.min_kmh;
    }
    d.cycle_warning = inputs.camera_cycle_s && d.interval_s < *inputs.camera_cycle_s;
  }

  // 5. Time: the lines in flight order at their ground speeds, and the turns.
  TimeFigures& time = a.time;
  time.flight =
      PlanBlockFlight(flight.strips, flight.spacing_m, airspeed_ms, inputs.bank_angle_deg);
  time.line_length_m = std::fmax(0, flight.photos_per_strip - 1) * flight.base_m;
  for (const FlownLine& line : time.flight.order) {
    const DirectionFigures& d = wind.directions[line.along_azimuth ? 0 : 1];
    if (!d.wind.holds_line) {
      time.wind_allows = false;
      break;
    }
    time.line_seconds += time.line_length_m / (d.wind.ground_speed_kmh / kKmhPerMs);
  }
  time.total_seconds = time.line_seconds + time.flight.turn_seconds;

  // 6. The sun at the block's centre.
  if (inputs.date) {
    SunFigures sun;
    sun.date = *inputs.date;
    sun.offset_given = inputs.utc_offset_h.has_value();
    sun.utc_offset_h = inputs.utc_offset_h.value_or(0);
    sun.latitude_deg = flight.centre_latitude_deg;
    sun.longitude_deg = flight.centre_longitude_deg;
    sun.min_elevation_deg = inputs.sun_min_elevation_deg;
    sun.day = SunForDay(sun.date, sun.utc_offset_h, sun.latitude_deg, sun.longitude_deg,
                        sun.min_elevation_deg);
    a.sun = sun;
  }
  return a;
}

AreaFigures TrimmedFlight(const Analysis& a, const std::vector<int>& kept_per_strip,
                          int photos_in_area) {
  AreaFigures area;
  area.photos = a.flight.strips * a.flight.photos_per_strip;
  area.photos_in_area = photos_in_area;
  std::vector<int> kept;
  for (const int n : kept_per_strip) {
    if (n > 0)
      kept.push_back(n);
  }
  area.strips_kept = static_cast<int>(kept.size());
  for (const int n : kept)
    area.photos_kept += n;
  const double airspeed_ms = a.flight.cruise_kmh / kKmhPerMs;
  const BlockFlight flown =
      PlanBlockFlight(area.strips_kept, a.flight.spacing_m, airspeed_ms, a.inputs.bank_angle_deg);
  // The kept strips are flown as a block of their own, in its order; the
  // directions keep their ground speeds.
  for (const FlownLine& line : flown.order) {
    const DirectionFigures& d = a.wind.directions[line.along_azimuth ? 0 : 1];
    const double length =
        std::fmax(0, kept[static_cast<std::size_t>(line.strip - 1)] - 1) * a.flight.base_m;
    const double ground_ms = d.wind.holds_line ? d.wind.ground_speed_kmh / kKmhPerMs : airspeed_ms;
    area.trimmed_line_seconds += length / ground_ms;
  }
  area.trimmed_turn_seconds = flown.turn_seconds;
  area.trimmed_seconds = area.trimmed_line_seconds + area.trimmed_turn_seconds;
  return area;
}

}  // namespace fotovuelo::analysis
