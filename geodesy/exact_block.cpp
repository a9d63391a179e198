/*
 * Lays the report's block on the ellipsoid with exact geodesics, and measures how far two lists of
 * centres lie from each other. ExactCentres converts the south-based azimuth to two north-based
 * headings. It then chains GeographicLib direct solutions: one per strip across the lines, and one
 * per exposure along each line. Each step starts from the point the previous step reached.
 * LargestGeodesicDistance pairs two lists of centres index by index.
 */
#include "geodesy/exact_block.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <stdexcept>

namespace fotovuelo::geodesy {

namespace {

// std::fmod keeps the sign of its argument, so -90 stays -90 and becomes 270 here; 450 gives 90,
// and 360 gives 0.
double Reduced(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0)
    d += 360.0;
  return d;
}

// [-180, 180): a map reader's range. GeographicLib returns (-180, 180].
double Normalised(double longitude) {
  return longitude >= 180.0 ? longitude - 360.0 : longitude;
}

GeographicLib::Geodesic GeodesicOn(Ellipsoid ellipsoid) {
  const EllipsoidConstants& e = ConstantsOf(ellipsoid);
  return GeographicLib::Geodesic(e.a, e.f);
}

}  // namespace

double LineAzimuthFromNorth(double azimuth_from_south) {
  // Example: 30 from south gives 210 from north.
  return Reduced(azimuth_from_south + 180.0);
}

double AcrossAzimuthFromNorth(double azimuth_from_south) {
  // Example: 30 from south gives 300, a right angle to the right of 210.
  return Reduced(azimuth_from_south + 270.0);
}

std::vector<GeoPosition> ExactCentres(const BlockLayout& block) {
  std::vector<GeoPosition> centres;
  // A block with no strips or no exposures gives an empty list, and no geodesic is built.
  if (block.strips <= 0 || block.exposures_per_strip <= 0)
    return centres;
  const GeographicLib::Geodesic geodesic = GeodesicOn(block.ellipsoid);
  const double along = LineAzimuthFromNorth(block.azimuth_from_south);
  const double across = AcrossAzimuthFromNorth(block.azimuth_from_south);
  centres.reserve(static_cast<std::size_t>(block.strips) *
                  static_cast<std::size_t>(block.exposures_per_strip));
  // Each move starts from the exact point before it, never from a sum of
  // moves, exactly as the report's steps chain.
  GeoPosition strip_start = block.start;
  for (int j = 0; j < block.strips; ++j) {
    if (j > 0) {
      // A strip's start moves from the previous strip's start, not from its last exposure.
      geodesic.Direct(strip_start.latitude, strip_start.longitude, across, block.strip_spacing_m,
                      strip_start.latitude, strip_start.longitude);
    }
    GeoPosition centre = strip_start;
    for (int i = 0; i < block.exposures_per_strip; ++i) {
      if (i > 0) {
        geodesic.Direct(centre.latitude, centre.longitude, along, block.base_m, centre.latitude,
                        centre.longitude);
      }
      // Only the stored copy is normalised; the next step continues from GeographicLib's own
      // longitude.
      centres.push_back({centre.latitude, Normalised(centre.longitude)});
    }
  }
  return centres;
}

LargestDistance LargestGeodesicDistance(Ellipsoid ellipsoid, const std::vector<GeoPosition>& a,
                                        const std::vector<GeoPosition>& b) {
  // A size mismatch throws before any distance is computed.
  if (a.size() != b.size())
    throw std::invalid_argument("LargestGeodesicDistance: the two blocks differ in size");
  const GeographicLib::Geodesic geodesic = GeodesicOn(ellipsoid);
  LargestDistance largest;
  for (std::size_t k = 0; k < a.size(); ++k) {
    double metres = 0;
    geodesic.Inverse(a[k].latitude, a[k].longitude, b[k].latitude, b[k].longitude, metres);
    // A strict comparison keeps the first index on ties; empty lists, or lists of equal points,
    // give 0 metres at index 0.
    if (metres > largest.metres) {
      largest.metres = metres;
      largest.index = k;
    }
  }
  return largest;
}

}  // namespace fotovuelo::geodesy
