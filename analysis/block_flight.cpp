/*
 * Plans how a block of parallel strips is flown. PlanBlockFlight first gets the turn radius from
 * speed and bank. It then picks the skip order, builds the flight order for that skip, and times
 * each turn between consecutive lines of the order. The exports and the analysis read the result.
 */
#include "analysis/block_flight.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace fotovuelo::analysis {

double TurnRadius(double speed_m_s, double bank_deg) {
  // The bank is converted to radians for tan. At 50 m/s and 20 degrees, tan is about 0.364, so r =
  // 2500 / (9.80665 x 0.364), about 700 m.
  return speed_m_s * speed_m_s / (kStandardGravity * std::tan(bank_deg * (std::numbers::pi / 180)));
}

double TurnSeconds(double distance_m, double radius_m, double speed_m_s) {
  return (std::numbers::pi * radius_m + std::fmax(0.0, distance_m - 2 * radius_m)) / speed_m_s;
}

int SkipFor(double spacing_m, double radius_m, int strips) {
  const double diameter = 2 * radius_m;
  // One strip has no turns, and lines already 2 r apart can be flown in plain order.
  if (strips <= 1 || spacing_m >= diameter)
    return 1;
  // Compared in doubles before any conversion: a tight turn over closely
  // spaced lines can ask for more steps than an int holds.
  if ((strips - 1) * spacing_m < diameter)
    return strips;
  // With spacing 300 and r 700, the diameter is 1400 and the quotient is 4.67, so k starts at 5.
  // Then 4 x 300 = 1200 < 1400 keeps it at 5, and 5 x 300 = 1500 >= 1400 confirms it.
  int k = static_cast<int>(std::ceil(diameter / spacing_m));
  // The quotient may round across a whole number; the product decides.
  while (k > 1 && (k - 1) * spacing_m >= diameter)
    --k;
  while (k * spacing_m < diameter)
    ++k;
  return k;
}

std::vector<FlownLine> FlightOrder(int strips, int skip) {
  std::vector<FlownLine> order;
  if (strips <= 0)
    return order;
  if (skip < 1)
    skip = 1;
  order.reserve(static_cast<std::size_t>(strips));
  // The pass < strips bound matters when a caller passes a skip above the strip count. Without it,
  // an empty pass would compute last = first past the block and push a strip that does not exist.
  for (int pass = 0; pass < skip && pass < strips; ++pass) {
    const int first = 1 + pass;
    // The last strip of the pass is the largest first + n k not above strips. For 6 strips and k =
    // 2, pass 0 ends at 1 + 4 = 5 and pass 1 at 2 + 4 = 6.
    const int last = first + (strips - first) / skip * skip;
    if (pass % 2 == 0) {
      for (int s = first; s <= last; s += skip)
        order.push_back({s, false});
    } else {
      for (int s = last; s >= first; s -= skip)
        order.push_back({s, false});
    }
  }
  // Direction alternates by position in the order, not by strip number, so each line reverses the
  // one flown before it.
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i].along_azimuth = i % 2 == 0;
  return order;
}

BlockFlight PlanBlockFlight(int strips, double spacing_m, double speed_m_s, double bank_deg) {
  BlockFlight flight;
  flight.radius_m = TurnRadius(speed_m_s, bank_deg);
  flight.skip = SkipFor(spacing_m, flight.radius_m, strips);
  // This is false only when SkipFor capped k at strips because no skip reaches 2 r.
  flight.skip_fits = flight.skip * spacing_m >= 2 * flight.radius_m;
  flight.order = FlightOrder(strips, flight.skip);
  for (std::size_t i = 1; i < flight.order.size(); ++i) {
    Turn turn;
    turn.from_strip = flight.order[i - 1].strip;
    turn.to_strip = flight.order[i].strip;
    // A step between passes can be a single spacing (5 to 6 with k = 2), and TurnSeconds then
    // charges the half-circle alone.
    turn.distance_m = std::abs(turn.to_strip - turn.from_strip) * spacing_m;
    turn.seconds = TurnSeconds(turn.distance_m, flight.radius_m, speed_m_s);
    flight.turn_seconds += turn.seconds;
    flight.turns.push_back(turn);
  }
  return flight;
}

}  // namespace fotovuelo::analysis
