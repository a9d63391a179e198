// The wind triangle of a line flown at a constant airspeed.
//
// Convention, stated here once: directions are degrees from true north,
// clockwise. The track is the direction the aircraft moves over the ground
// along the line; the wind is given by the direction it blows FROM (as
// weather reports give it) and its speed. The wind angle theta = wind-from -
// track is measured from the track to where the wind comes from, so that
// w cos(theta) is the headwind component and w sin(theta) the crosswind from
// the right. The aircraft heads into the crosswind: its heading is the track
// plus the crab angle
//   crab = asin(w sin(theta) / V),      positive to the right of the track,
// and its ground speed is what is left along the track:
//   ground speed = V cos(crab) - w cos(theta).
// (design.md writes the same with the wind's direction of travel, theta +
// 180 degrees, where the second term takes a plus sign.)
#pragma once

namespace fotovuelo::analysis {

struct WindEffect {
  // False when the aircraft cannot keep to the line: the crosswind is at least
  // the airspeed, or the headwind leaves no ground speed. Then the other
  // figures have no meaning.
  bool holds_line = true;
  double crab_deg = 0;          // heading less track, degrees, positive to the right
  double heading_deg = 0;       // the heading that keeps the track, degrees in [0, 360)
  double ground_speed_kmh = 0;  // km/h along the track
  double headwind_kmh = 0;      // w cos(theta): from ahead positive, tailwind negative
  double crosswind_kmh = 0;     // w sin(theta): from the right positive
};

// Track, wind direction in degrees; airspeed (above 0) and wind speed (0 or
// above) in km/h.
WindEffect WindOnTrack(double track_deg, double airspeed_kmh, double wind_from_deg,
                       double wind_speed_kmh);

// The airspeed, km/h, at which the ground speed along the track is exactly
// `ground_speed_kmh` (above 0): the air vector is the ground vector less the
// wind vector, sqrt((g + w cos(theta))^2 + (w sin(theta))^2).
double AirspeedForGroundSpeed(double track_deg, double ground_speed_kmh, double wind_from_deg,
                              double wind_speed_kmh);

// An angle reduced to [0, 360).
double Reduced360(double degrees);

}  // namespace fotovuelo::analysis
