/*
 * Solves the wind triangle for a line flown at constant airspeed. WindOnTrack splits the wind into
 * head and cross components and derives the crab, heading and ground speed from them.
 * AirspeedForGroundSpeed inverts this for a wanted ground speed, and Reduced360 keeps the heading
 * in range.
 */
#include "analysis/wind.h"

#include <cmath>
#include <numbers>

namespace fotovuelo::analysis {

namespace {
constexpr double kDegree = std::numbers::pi / 180;
}  // namespace

double Reduced360(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  // fmod keeps the sign; -0.0 and values that round to 360 go to 0.
  const double reduced = r < 0 ? r + 360 : r;
  // Adding 0.0 turns a -0.0 remainder into +0.0. A tiny negative such as -1e-17 gives an r + 360
  // that rounds to exactly 360, which is sent to 0.
  return reduced >= 360 ? 0.0 : reduced + 0.0;
}

WindEffect WindOnTrack(double track_deg, double airspeed_kmh, double wind_from_deg,
                       double wind_speed_kmh) {
  WindEffect effect;
  const double theta = (wind_from_deg - track_deg) * kDegree;
  effect.headwind_kmh = wind_speed_kmh * std::cos(theta);
  effect.crosswind_kmh = wind_speed_kmh * std::sin(theta);
  const double sine = effect.crosswind_kmh / airspeed_kmh;
  // Written as a negated test so that a NaN sine, from 0/0 with no airspeed and no crosswind, also
  // refuses, as does a crosswind equal to the airspeed.
  if (!(std::fabs(sine) < 1)) {
    effect.holds_line = false;
    return effect;
  }
  const double crab = std::asin(sine);
  effect.crab_deg = crab / kDegree;
  effect.heading_deg = Reduced360(track_deg + effect.crab_deg);
  // Example: track 0, airspeed 100, wind 20 from 90. Then theta is 90, the headwind is 0 and the
  // crosswind 20, the crab is asin(0.2) = 11.54, and the ground speed is 100 cos(11.54) = 97.98
  // km/h.
  effect.ground_speed_kmh = airspeed_kmh * std::cos(crab) - effect.headwind_kmh;
  effect.holds_line = effect.ground_speed_kmh > 0;
  return effect;
}

double AirspeedForGroundSpeed(double track_deg, double ground_speed_kmh, double wind_from_deg,
                              double wind_speed_kmh) {
  const double theta = (wind_from_deg - track_deg) * kDegree;
  // Same wind, ground speed 97.98: hypot(97.98, 20) = 100, the airspeed of the example above.
  return std::hypot(ground_speed_kmh + wind_speed_kmh * std::cos(theta),
                    wind_speed_kmh * std::sin(theta));
}

}  // namespace fotovuelo::analysis
