// Flying the block: the order in which the strips are flown, the direction of
// each, and the turns between them. The analysis times the flight with it;
// the exports number strips and their end points in this order, and the
// area's automatic azimuth compares trial azimuths by it.
//
// Strips are flown one after another, each in the opposite direction to the
// one before: the first along the line azimuth, the second against it, and so
// on (the report still lists every strip in the azimuth's direction). Between
// two lines the aircraft turns through 180 degrees at a constant bank angle phi
// and airspeed V, on a circle of radius r = V^2 / (g tan phi). Two half-turns
// joined by a straight leg take it from one line to the next when the lines
// are d >= 2 r apart: pi r + (d - 2 r) of path. The model times every turn as
// (pi r + max(0, d - 2 r)) / V, wind left out; a turn onto a line closer than
// 2 r would need a longer manoeuvre, so then the lines are flown in a skip
// order instead.
//
// Skip order k: the smallest k with k d >= 2 r. The strips are taken in k
// passes across the block, pass p (0-based) holding strips 1 + p, 1 + p + k,
// 1 + p + 2k, ...; even passes go out (ascending strip numbers), odd passes
// come back (descending), so that the aircraft ends each pass at the side of
// the block where the next one starts. With k = 2 this is 1, 3, 5, ..., then
// back through the even strips: 1, 3, 5, 6, 4, 2. Within a pass the lines are
// k d >= 2 r apart; only the step from one pass to the next can be closer.
#pragma once

#include <vector>

namespace fotovuelo::analysis {

// Standard gravity, m/s^2 (the CGPM's conventional value, exact).
inline constexpr double kStandardGravity = 9.80665;

// The radius of a level turn at airspeed `speed_m_s` (m/s) and bank angle
// `bank_deg` (degrees, above 0 and below 90), in metres.
double TurnRadius(double speed_m_s, double bank_deg);

// The time, in seconds, of the turn from one line to another `distance_m`
// metres away, on circles of radius `radius_m` at `speed_m_s` m/s.
double TurnSeconds(double distance_m, double radius_m, double speed_m_s);

// The smallest k >= 1 with k x `spacing_m` >= 2 x `radius_m`, for lines
// `spacing_m` apart (above 0). When even `strips` - 1 steps fall short, so
// that no order keeps every turn at 2 r, `strips` is returned (a block of one
// pass per strip: the plain order is as good as any).
int SkipFor(double spacing_m, double radius_m, int strips);

// One line as it is flown.
struct FlownLine {
  int strip = 0;               // 1-based, the report's numbering
  bool along_azimuth = false;  // flown in the direction of the line azimuth
};

// The strips 1..`strips` in flight order for skip `skip` (1: plain order).
std::vector<FlownLine> FlightOrder(int strips, int skip);

// One turn between two consecutive lines of the order.
struct Turn {
  int from_strip = 0;     // 1-based
  int to_strip = 0;       // 1-based
  double distance_m = 0;  // between the two lines
  double seconds = 0;     // (pi r + max(0, d - 2 r)) / V
};

// The whole pattern for lines `spacing_m` apart.
struct BlockFlight {
  double radius_m = 0;    // turn radius
  int skip = 1;           // the skip order k; 1 when the lines are at least 2 r apart
  bool skip_fits = true;  // every turn within a pass keeps 2 r (false: the block is too narrow)
  std::vector<FlownLine> order;
  std::vector<Turn> turns;  // order.size() - 1 of them
  double turn_seconds = 0;  // all turns together
};

// `strips` >= 0 lines `spacing_m` (> 0) apart, flown at `speed_m_s` (> 0)
// with bank `bank_deg` in the turns.
BlockFlight PlanBlockFlight(int strips, double spacing_m, double speed_m_s, double bank_deg);

}  // namespace fotovuelo::analysis
