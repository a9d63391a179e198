// A strip's line cut where it crosses the antimeridian, as RFC 7946 asks of
// GeoJSON (section 3.1.9) and as globe software draws KML best: no part of the
// line may run the long way round from 179.9 to -179.9 degrees.
#pragma once

#include <vector>

#include "exports/flight_export.h"

namespace fotovuelo::exports {

struct LonLat {
  double longitude;  // degrees, in [-180, 180]: 180 and -180 only where a part meets the cut
  double latitude;
};

// The line through the centres from `begin` to `end`, in parts: one part
// when it does not cross the antimeridian, one more for each crossing. A
// crossing is a step of more than 180 degrees of longitude between two
// centres; the cut is at the latitude interpolated linearly in longitude
// (over the few hundred metres to a few kilometres of one step, a geodesic
// and a straight line in degrees part by well under a millimetre).
// Parts of fewer than two distinct positions are left out.
std::vector<std::vector<LonLat>> LineParts(const ExportedCentre* begin, const ExportedCentre* end);

}  // namespace fotovuelo::exports
