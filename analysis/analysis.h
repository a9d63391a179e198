// The planning analysis of a computed flight: the figures a photogrammetrist
// checks before flying today, which the report of an analogue survey does not
// give. Groups, in the order of the text:
//   1. digital camera: ground sample distance, image size, image motion;
//   2. terrain: overlaps over the highest and lowest ground, photo scale;
//   3. stereo cover of each strip;
//   4. wind: crab angle, ground speed, exposure interval, image motion;
//   5. time: lines, turns (block_flight.h), the whole flight;
//   6. the sun at the block's centre on the day (sun.h);
//   7. geodesy: filled by the caller (see Analysis::geodesy).
//
// Formulas, with their names for the code and the tests (design.md, "The
// planning analysis"): with Hnm the flying altitude above sea level and f the
// focal length, the footprint side over terrain at height h is
// frame side x (Hnm - h) / f, and GSD = pixel size x (Hnm - h) / f; the forward
// overlap over h is 1 - base / footprint along the line, the side overlap
// 1 - strip spacing / footprint across it; a strip of n photographs is covered
// in stereo over (n - 1) x base.
//
// Standard C++ only; every figure is a double in the unit its name says. The
// one real turned into an int (a count of photographs) is checked against the
// range first, so that no input can make a conversion overflow.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "analysis/block_flight.h"
#include "analysis/planning_inputs.h"
#include "analysis/sun.h"
#include "analysis/wind.h"
#include "compute/calculo.h"

namespace fotovuelo::analysis {

// What the analysis reads of the computed flight, in plain units.
struct FlightForAnalysis {
  double scale_number = 0;    // Mf, the scale 1 : Mf over the mean terrain
  double focal_m = 0;         // f
  double frame_along_m = 0;   // frame side along the line
  double frame_across_m = 0;  // frame side across the line
  double base_m = 0;          // bm, between exposures of a strip
  double spacing_m = 0;       // am, between neighbouring lines
  int strips = 0;             // nfajas
  int photos_per_strip = 0;   // nFot_faj
  double area_length_m = 0;   // L
  double shutter_s = 0;       // vobtu
  double cruise_kmh = 0;      // Vc: the airspeed on the lines and in the turns
  double min_kmh = 0;         // Vmi, "V. Mínima"
  double operating_kmh = 0;   // Vo: the highest ground speed for 0.05 mm of image motion
  double altitude_m = 0;      // Hnm, above sea level
  double terrain_min_m = 0;   // Cotmin
  double terrain_max_m = 0;   // Cotmax
  double terrain_mean_m = 0;  // Cotmed
  double line_track_deg = 0;  // the direction the lines are flown along the azimuth, from north
  double centre_latitude_deg = 0;   // the block's centre, north positive
  double centre_longitude_deg = 0;  // east positive, in [-180, 180)
};

// The flight as ComputeFlight left it.
FlightForAnalysis FlightOf(const FlightResult& flight);

// Group 1. Needs the pixel size, and the aircraft above the mean terrain.
struct CameraFigures {
  double pixel_um = 0;
  double gsd_mean_cm = 0;                // over the mean terrain
  double gsd_lowest_cm = 0;              // over the lowest terrain (the largest GSD)
  std::optional<double> gsd_highest_cm;  // over the highest terrain; nothing when it reaches Hnm
  double image_along_px = 0;             // frame side / pixel size, to the nearest pixel
  double image_across_px = 0;
  double motion_cruise_px = 0;  // image motion at Vc during the shutter time, over the mean terrain
  double half_pixel_shutter_s = 0;  // the longest shutter time for half a pixel at Vc
};

// Group 2. Each overlap and scale exists only where the aircraft flies above
// that terrain (Hnm above it).
inline constexpr double kMinForwardOverlapPercent = 53;  // below: stereo lost between neighbours
inline constexpr double kMinSideOverlapPercent = 10;     // below: gaps between strips
struct TerrainFigures {
  std::optional<double> forward_highest_pct;  // over the highest terrain
  std::optional<double> side_highest_pct;
  std::optional<double> forward_lowest_pct;  // over the lowest terrain
  std::optional<double> side_lowest_pct;
  bool terrain_warning = false;         // the highest terrain reaches the flying altitude
  bool forward_warning = false;         // forward overlap over the highest terrain below 53 %
  bool side_warning = false;            // side overlap over the highest terrain below 10 %
  std::optional<double> scale_highest;  // the scale number over the highest terrain (largest scale)
  std::optional<double> scale_lowest;   // over the lowest terrain (smallest scale)
};

// Group 3.
struct StereoFigures {
  double stereo_m = 0;         // (n - 1) x base
  double area_length_m = 0;    // L
  double shortfall_m = 0;      // L - (n - 1) x base, at least 0
  int photos = 0;              // n, the report's count
  int photos_to_cover = 0;     // the smallest m with (m - 1) x base >= L
  int photos_with_spares = 0;  // that and one more at each end
};

// Group 4, for one direction the lines are flown.
inline constexpr double kMaxCrabDeg = 5;
struct DirectionFigures {
  double track_deg = 0;
  WindEffect wind;
  double interval_s = 0;            // base / ground speed
  double motion_um = 0;             // image motion at ground speed during the shutter, on the image
  std::optional<double> motion_px;  // the same in pixels, with the pixel size
  bool crab_warning = false;        // |crab| above 5 degrees
  bool speed_warning = false;       // ground speed above Vo
  // With the speed warning: the airspeed that brings the ground speed down to
  // Vo, when there is one (the tailwind alone may exceed Vo); whether it is
  // at least "V. Mínima".
  std::optional<double> cure_airspeed_kmh;
  bool cure_above_min = false;
  bool cycle_warning = false;  // interval shorter than the camera cycle
};
struct WindFigures {
  double wind_from_deg = 0;
  double wind_speed_kmh = 0;
  bool calm = true;                            // no wind, or no direction to apply it in
  bool direction_missing = false;              // a speed without a direction: computed as calm
  std::array<DirectionFigures, 2> directions;  // [0] along the line azimuth, [1] against it
};

// Group 5.
struct TimeFigures {
  BlockFlight flight;
  double line_length_m = 0;  // first to last exposure of a strip, (n - 1) x base
  bool wind_allows = true;   // the aircraft holds both directions
  double line_seconds = 0;   // all lines at their ground speeds
  double total_seconds = 0;  // lines and turns
};

// Group 6. Needs the date.
struct SunFigures {
  CalendarDate date;
  double utc_offset_h = 0;
  bool offset_given = false;  // without it the times are UT
  double latitude_deg = 0, longitude_deg = 0;
  double min_elevation_deg = 30;
  SunDay day;
};

// Over a survey area: the block whole and with each strip trimmed to the
// photographs over the area (one more at each end), timed as the whole block
// is: the kept lines in flight order at their ground speeds, and the turns
// between them at the strip spacing.
struct AreaFigures {
  int photos = 0;          // the whole block
  int photos_in_area = 0;  // whose footprint touches the area plus margin
  int photos_kept = 0;     // in the trimmed strips
  int strips_kept = 0;
  double trimmed_line_seconds = 0;
  double trimmed_turn_seconds = 0;
  double trimmed_seconds = 0;  // lines and turns of the trimmed block
};

struct Analysis {
  PlanningInputs inputs;
  FlightForAnalysis flight;
  bool above_mean_terrain = true;  // Hnm above the mean terrain: GSD and image motion exist
  std::optional<CameraFigures>
      camera;  // nothing without the pixel size (or below the mean terrain)
  TerrainFigures terrain;
  StereoFigures stereo;
  WindFigures wind;
  TimeFigures time;
  std::optional<SunFigures> sun;  // nothing without the date
  // Group 7, geodesy: the largest distance, in metres, between the report's
  // centres and the block laid with exact geodesics. ComputeAnalysis leaves it
  // empty; the caller that has geodesy/ fills it and the text then shows it.
  std::optional<double> geodesy_max_difference_m;
  // Group 8, the area: filled by the caller that marked the block over one.
  std::optional<AreaFigures> area;
};

Analysis ComputeAnalysis(const FlightForAnalysis& flight, const PlanningInputs& inputs);

// The area's figures of an analysed block: `kept_per_strip` holds, strip by
// strip in the report's order, the photographs left after trimming (0: the
// strip is not flown). Each kept strip is timed over (kept - 1) photo bases.
AreaFigures TrimmedFlight(const Analysis& analysis, const std::vector<int>& kept_per_strip,
                          int photos_in_area);

}  // namespace fotovuelo::analysis
