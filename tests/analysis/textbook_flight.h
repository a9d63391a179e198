// A flight whose figures are worked by hand in the tests: scale 1 : 10000,
// focal length 100 mm, frame 100 x 60 mm, overlaps 60 / 30 %, flying 1000 m
// above mean terrain at 100 m (altitude 1100 m), terrain 0 to 300 m, area
// 3000 m long, cruise speed 360 km/h (100 m/s), shutter 1/1000 s.
//   footprint over the mean terrain: 100 mm x 10000 = 1000 m along, 600 m across;
//   base 1000 x (1 - 0.60) = 400 m; strip spacing 600 x (1 - 0.30) = 420 m;
//   photographs per strip: 3000 / 400 = 7.5, the report's count 8.
#pragma once

#include "analysis/analysis.h"

namespace fotovuelo::analysis::testing {

inline FlightForAnalysis TextbookFlight() {
  FlightForAnalysis f;
  f.scale_number = 10000;
  f.focal_m = 0.1;
  f.frame_along_m = 0.1;
  f.frame_across_m = 0.06;
  f.base_m = 400;
  f.spacing_m = 420;
  f.strips = 4;
  f.photos_per_strip = 8;
  f.area_length_m = 3000;
  f.shutter_s = 0.001;
  f.cruise_kmh = 360;
  f.min_kmh = 200;
  f.operating_kmh = 500;
  f.altitude_m = 1100;
  f.terrain_min_m = 0;
  f.terrain_max_m = 300;
  f.terrain_mean_m = 100;
  f.line_track_deg = 0;  // lines flown north first
  f.centre_latitude_deg = 40;
  f.centre_longitude_deg = -3;
  return f;
}

}  // namespace fotovuelo::analysis::testing
