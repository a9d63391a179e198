// What MakeFlightExport adds once the report's centres are in: each centre's
// ASCII id, the exact geodesy (its difference from the report, and its
// coordinates when asked for), and the map grid. Every geodesic and every
// projection is solved once per centre, here; the writers only read.
#pragma once

#include <string>

#include "exports/flight_export.h"

namespace fotovuelo::exports {

// "S02E03": strip and exposure, each zero-padded to `digits`.
std::string CentreId(int strip, int exposure, int digits);

// The digits of the larger count, at least two.
int CentreIdDigits(int strips, int exposures_per_strip);

// Fills ids, `geodesy_max_difference_m`, the grid and every centre's grid
// coordinates; with Geodesy::kExact the centres take the exact coordinates
// and texts written from them. `flight.centres` holds the report's centres.
void AddIdsAndGeodesy(FlightExport& flight, const ExportOptions& options);

}  // namespace fotovuelo::exports
