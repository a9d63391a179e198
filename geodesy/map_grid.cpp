#include "geodesy/map_grid.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include <cmath>

namespace fotovuelo::geodesy {

namespace {

// The grid's false origin, m.
constexpr double kFalseEasting = 500000;
constexpr double kSouthFalseNorthing = 10000000;

// The ranges GeographicLib's UTMUPS accepts (the MGRS limits widened by
// 100 km), with northings continued across the equator: beyond them a point
// is too far from the zone for its coordinates to mean anything.
constexpr double kMinEasting = 0, kMaxEasting = 1000000;
constexpr double kMinNorthingNorth = -9100000, kMaxNorthingNorth = 9600000;
constexpr double kMinNorthingSouth = 900000, kMaxNorthingSouth = 19600000;

bool InRange(const GridPoint& p, bool north) {
  if (!(p.easting >= kMinEasting && p.easting <= kMaxEasting))
    return false;
  return north ? p.northing >= kMinNorthingNorth && p.northing <= kMaxNorthingNorth
               : p.northing >= kMinNorthingSouth && p.northing <= kMaxNorthingSouth;
}

}  // namespace

std::optional<GridZoneRequest> ParseGridZone(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
    ++digits;
  if (digits == 0 || digits > 2)
    return std::nullopt;
  GridZoneRequest request;
  for (std::size_t k = 0; k < digits; ++k)
    request.zone = request.zone * 10 + (text[k] - '0');
  if (request.zone < 1 || request.zone > 60)
    return std::nullopt;
  const std::string_view rest = text.substr(digits);
  if (rest == "N" || rest == "n")
    request.north = true;
  else if (rest == "S" || rest == "s")
    request.north = false;
  else if (!rest.empty())
    return std::nullopt;
  return request;
}

GridZone ZoneOf(double latitude, double longitude) {
  // UTM by longitude even beyond 84 N and 80 S, where the standard rules
  // would switch to the polar grid: one kind of grid for every block.
  return {GeographicLib::UTMUPS::StandardZone(latitude, longitude, GeographicLib::UTMUPS::UTM),
          latitude >= 0};
}

GridZone ZoneFor(double start_latitude, double start_longitude,
                 const std::optional<GridZoneRequest>& request) {
  GridZone zone = ZoneOf(start_latitude, start_longitude);
  if (request) {
    zone.zone = request->zone;
    if (request->north)
      zone.north = *request->north;
  }
  return zone;
}

MapGrid::MapGrid(Ellipsoid ellipsoid, GridZone zone) : ellipsoid_(ellipsoid), zone_(zone) {
  if (ellipsoid == Ellipsoid::kInternational1924) {
    international_ = std::make_shared<const GeographicLib::TransverseMercator>(
        kInternational1924.a, kInternational1924.f, GeographicLib::Constants::UTM_k0());
  }
}

std::optional<GridPoint> MapGrid::Forward(double latitude, double longitude) const {
  if (!(std::fabs(latitude) <= 90) || !std::isfinite(longitude))
    return std::nullopt;
  GridPoint p;
  if (ellipsoid_ == Ellipsoid::kWgs84) {
    int zone = 0;
    bool north = true;
    try {
      GeographicLib::UTMUPS::Forward(latitude, longitude, zone, north, p.easting, p.northing,
                                     zone_.zone);
    } catch (const GeographicLib::GeographicErr&) {
      return std::nullopt;  // beyond the zone's widened range
    }
    // UTMUPS gives each point its own hemisphere's false northing; the block
    // keeps the start point's.
    if (north && !zone_.north)
      p.northing += kSouthFalseNorthing;
    else if (!north && zone_.north)
      p.northing -= kSouthFalseNorthing;
  } else {
    const double central_meridian = 6.0 * zone_.zone - 183.0;
    double gamma = 0, k = 0;
    international_->Forward(central_meridian, latitude, longitude, p.easting, p.northing, gamma, k);
    p.easting += kFalseEasting;
    if (!zone_.north)
      p.northing += kSouthFalseNorthing;
  }
  if (!InRange(p, zone_.north))
    return std::nullopt;
  return p;
}

std::string MapGrid::ZoneText() const {
  return std::to_string(zone_.zone) + (zone_.north ? "N" : "S");
}

std::string MapGrid::Description() const {
  if (ellipsoid_ == Ellipsoid::kWgs84)
    return "UTM zone " + ZoneText() + ", WGS 84";
  return "Transverse Mercator of UTM zone " + ZoneText() +
         " on the International 1924 ellipsoid (ED50 grid)";
}

}  // namespace fotovuelo::geodesy
