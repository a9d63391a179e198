// Map-grid coordinates: the Universal Transverse Mercator grid of the block.
//
// One zone and one hemisphere for the whole block, those of the start point
// unless the user names them, so that eastings and northings of neighbouring
// centres can be subtracted (a block that crosses the equator keeps one false
// northing; a block that runs into the next zone stays in the first).
//
// On WGS 84 this is UTM as GeographicLib's UTMUPS computes it. On Hayford it
// is the same transverse Mercator projection (scale 0.9996 on the central
// meridian 6 zone - 183 degrees, false easting 500 000 m, false northing 0 m
// north and 10 000 000 m south) on the International 1924 ellipsoid: the grid
// of ED50-based maps.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "geodesy/ellipsoid.h"

namespace GeographicLib {
class TransverseMercator;
}

namespace fotovuelo::geodesy {

struct GridZone {
  int zone = 0;       // 1 to 60
  bool north = true;  // the hemisphere of the false northing: 0 m north, 10 000 000 m south
};

// A zone as a user writes it: "30", "30N", "30S" (the letter in either case,
// one or two digits, 1 to 60). Nothing for any other text.
struct GridZoneRequest {
  int zone = 0;
  std::optional<bool> north;  // nothing: the start point's hemisphere
};
std::optional<GridZoneRequest> ParseGridZone(std::string_view text);

// The zone (by longitude, with the Norway and Svalbard exceptions, extended
// to the poles) and the hemisphere of a point, or the requested ones.
GridZone ZoneOf(double latitude, double longitude);
GridZone ZoneFor(double start_latitude, double start_longitude,
                 const std::optional<GridZoneRequest>& request);

struct GridPoint {
  double easting = 0;   // m
  double northing = 0;  // m
};

class MapGrid {
 public:
  MapGrid(Ellipsoid ellipsoid, GridZone zone);

  // The point's easting and northing; nothing when it lies outside the range
  // the grid is defined for (eastings 0 to 1 000 km, northings from
  // -9 100 km to 9 600 km north or 900 km to 19 600 km south: the standard
  // UTM limits widened by 100 km, as GeographicLib allows).
  std::optional<GridPoint> Forward(double latitude, double longitude) const;

  Ellipsoid ellipsoid() const { return ellipsoid_; }
  GridZone zone() const { return zone_; }
  // "30N"
  std::string ZoneText() const;
  // "UTM zone 30N, WGS 84" or "Transverse Mercator, UTM zone 30N, on the
  // International 1924 ellipsoid (ED50 grid)".
  std::string Description() const;

 private:
  Ellipsoid ellipsoid_;
  GridZone zone_;
  // Hayford only: the projection on the International 1924 ellipsoid.
  std::shared_ptr<const GeographicLib::TransverseMercator> international_;
};

}  // namespace fotovuelo::geodesy
