/*
 * Completes a flight export once the report's centres are in place. It gives each centre a
 * zero-padded id, then solves the exact block from the first centre, the azimuth, the base and the
 * strip spacing. It records the largest geodesic gap between the reported and the exact centres,
 * optionally swaps in the exact coordinates, and projects every centre onto the grid zone of the
 * start point. The exact positions are read by the same index k as flight.centres, so they must
 * come back one per centre, in the same order.
 */
#include "exports/block_geodesy.h"

#include <algorithm>

#include "geodesy/exact_block.h"

namespace fotovuelo::exports {

// Example: strip 2, exposure 13 and digits 2 give "S02E13". A number already as wide as digits, or
// wider, is left unpadded, so exposure 105 with digits 2 gives "E105".
std::string CentreId(int strip, int exposure, int digits) {
  const auto padded = [digits](int n) {
    std::string text = std::to_string(n);
    if (static_cast<int>(text.size()) < digits)
      text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return text;
  };
  return "S" + padded(strip) + "E" + padded(exposure);
}

// Counts decimal digits by repeated division. With 12 strips and 105 exposures, largest goes 105,
// 10, 1, giving 3 digits. Any count under 100 gives 2 because of the floor.
int CentreIdDigits(int strips, int exposures_per_strip) {
  int largest = std::max(strips, exposures_per_strip);
  int digits = 1;
  while (largest >= 10) {
    largest /= 10;
    ++digits;
  }
  return std::max(digits, 2);
}

void AddIdsAndGeodesy(FlightExport& flight, const ExportOptions& options) {
  const int digits = CentreIdDigits(flight.strips, flight.exposures_per_strip);
  for (ExportedCentre& c : flight.centres)
    c.id = CentreId(c.strip, c.exposure, digits);
  // With no centres there is no start point to lay the block from. The difference, flight.geodesy,
  // the grid and every grid coordinate are then left as they were.
  if (flight.centres.empty())
    return;

  const FlightParameters& p = flight.parameters();
  const geodesy::Ellipsoid ellipsoid =
      flight.Wgs84() ? geodesy::Ellipsoid::kWgs84 : geodesy::Ellipsoid::kInternational1924;
  geodesy::BlockLayout layout;
  layout.ellipsoid = ellipsoid;
  // The first centre is the start point, as the report takes it from the form.
  layout.start = {flight.centres.front().latitude, flight.centres.front().longitude};
  layout.azimuth_from_south = p.az;
  layout.base_m = p.bm;
  layout.strip_spacing_m = p.am;
  layout.strips = flight.strips;
  layout.exposures_per_strip = flight.exposures_per_strip;
  const std::vector<geodesy::GeoPosition> exact = geodesy::ExactCentres(layout);

  std::vector<geodesy::GeoPosition> reported;
  reported.reserve(flight.centres.size());
  for (const ExportedCentre& c : flight.centres)
    reported.push_back({c.latitude, c.longitude});
  // Measured before the optional swap below, so it always compares the report's coordinates with
  // the exact ones, even under kExact.
  flight.geodesy_max_difference_m =
      geodesy::LargestGeodesicDistance(ellipsoid, reported, exact).metres;

  flight.geodesy = options.geodesy;
  if (options.geodesy == Geodesy::kExact) {
    for (std::size_t k = 0; k < flight.centres.size(); ++k) {
      ExportedCentre& c = flight.centres[k];
      c.latitude = exact[k].latitude;
      c.longitude = exact[k].longitude;
      c.latitude_dms = DmsFromDegrees(c.latitude, false);
      c.longitude_dms = DmsFromDegrees(c.longitude, true);
    }
  }

  // Read after the swap, so the zone follows the coordinates actually exported; options.grid_zone
  // goes to ZoneFor with them.
  const ExportedCentre& start = flight.centres.front();
  flight.grid.emplace(ellipsoid,
                      geodesy::ZoneFor(start.latitude, start.longitude, options.grid_zone));
  for (ExportedCentre& c : flight.centres)
    c.grid = flight.grid->Forward(c.latitude, c.longitude);
}

}  // namespace fotovuelo::exports
