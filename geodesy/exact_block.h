// The block laid on the ellipsoid with exact geodesics, and how far the
// report's centres lie from it.
//
// The report moves from point to point with a truncated forward formula:
// from the start point, one step across the lines (the strip spacing) to the
// start of each strip, each from the start of the strip before; then, from
// each strip's start, one step along the line (the photo base) to each
// exposure, each from the exposure before. Every step leaves its point at the
// block's azimuth, whatever the step before did: the azimuth of the lines,
// or that azimuth plus 90 degrees for the steps across.
//
// The exact block makes the same moves, each one a geodesic solved exactly
// (GeographicLib's direct problem) from the previous exact point, with the
// same length and the same azimuth. So each strip is the chain of geodesic
// segments that a navigator flies on the lines' azimuth, and the difference
// between the two blocks is the forward formula's truncation alone,
// accumulated over the block. (One long geodesic per strip would be another
// line: along a parallel at 40 degrees it leaves the parallel by some 26 m in
// 20 km, while the report's steps, and these, stay on it.)
//
// Azimuths. The report reckons them clockwise from south through west
// (0 south, 90 west, 180 north, 270 east, in either hemisphere); a geodesic's
// azimuth runs clockwise from north through east. The lines therefore head
// along az + 180 from north, and the strips follow one another to the right
// of the direction of flight, along az + 270 from north.
#pragma once

#include <cstddef>
#include <vector>

#include "geodesy/ellipsoid.h"

namespace fotovuelo::geodesy {

// A point on the ellipsoid.
struct GeoPosition {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
};

// What the exact block needs of the computed flight.
struct BlockLayout {
  Ellipsoid ellipsoid = Ellipsoid::kWgs84;
  GeoPosition start;              // the first exposure of the first strip
  double azimuth_from_south = 0;  // degrees, the report's convention
  double base_m = 0;              // photo base: the step along a line, m
  double strip_spacing_m = 0;     // the step from one strip's start to the next, m
  int strips = 0;
  int exposures_per_strip = 0;
};

// Azimuths from north, clockwise through east, in [0, 360): of the lines, and
// of the steps from one strip to the next.
double LineAzimuthFromNorth(double azimuth_from_south);
double AcrossAzimuthFromNorth(double azimuth_from_south);

// Every centre of the exact block, in the report's order (strip 1's exposures,
// then strip 2's, ...). Longitudes in [-180, 180).
std::vector<GeoPosition> ExactCentres(const BlockLayout& block);

// The largest geodesic distance between a[k] and b[k] over k, in metres, and
// the index where it is reached. The vectors must be of the same length.
struct LargestDistance {
  double metres = 0;
  std::size_t index = 0;
};
LargestDistance LargestGeodesicDistance(Ellipsoid ellipsoid, const std::vector<GeoPosition>& a,
                                        const std::vector<GeoPosition>& b);

}  // namespace fotovuelo::geodesy
