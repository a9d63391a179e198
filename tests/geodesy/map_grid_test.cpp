// Grid coordinates against GeographicLib: UTMUPS itself on WGS 84 (the
// zone, the hemisphere and the block's one false northing are ours to get
// right), and on Hayford the exact transverse Mercator (Lee's elliptic
// functions) on the International 1924 ellipsoid, another algorithm than the
// series geodesy/ projects with.
#include <gtest/gtest.h>
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include <optional>
#include <string>

#include "geodesy/map_grid.h"

namespace fotovuelo::geodesy {
namespace {

using GeographicLib::UTMUPS;

constexpr double kMillimetre = 0.001;

TEST(ParseGridZone, OneOrTwoDigitsFromOneToSixtyAndAnOptionalHemisphere) {
  const struct {
    const char* text;
    int zone;  // 0: refused
    std::optional<bool> north;
  } cases[] = {
      {"30", 30, std::nullopt},
      {"30N", 30, true},
      {"30n", 30, true},
      {"30S", 30, false},
      {"1", 1, std::nullopt},
      {"01s", 1, false},
      {"60", 60, std::nullopt},
      {"0", 0, {}},
      {"61", 0, {}},
      {"99N", 0, {}},
      {"030", 0, {}},
      {"", 0, {}},
      {"N", 0, {}},
      {"30X", 0, {}},
      {"30NS", 0, {}},
      {"-3", 0, {}},
      {"+3", 0, {}},
      {"3 N", 0, {}},
      {" 3", 0, {}},
      {"30north", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseGridZone(c.text);
    if (c.zone == 0) {
      EXPECT_FALSE(parsed.has_value());
      continue;
    }
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->zone, c.zone);
    EXPECT_EQ(parsed->north, c.north);
  }
}

TEST(ZoneOf, LongitudeZonesWithTheNorwayAndSvalbardExceptionsAndNoPolarGrid) {
  const struct {
    double lat, lon;
    int zone;
    bool north;
  } cases[] = {
      {40, -3, 30, true}, {40, -6, 30, true}, {40, -6.000001, 29, true}, {-33.9, 18.4, 34, false},
      {0, 0, 31, true},   {60, 5, 32, true},  // Norway: 32V
      {78, 10, 33, true}, {86, 10, 33, true}, {-85, -179.9, 1, false},   {10, 179.99, 60, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.lon));
    const GridZone zone = ZoneOf(c.lat, c.lon);
    EXPECT_EQ(zone.zone, c.zone);
    EXPECT_EQ(zone.north, c.north);
  }
  // A request overrides the zone, and the hemisphere when it names one.
  EXPECT_EQ(ZoneFor(40, -3, GridZoneRequest{31, std::nullopt}).zone, 31);
  EXPECT_TRUE(ZoneFor(40, -3, GridZoneRequest{31, std::nullopt}).north);
  EXPECT_FALSE(ZoneFor(40, -3, GridZoneRequest{31, false}).north);
}

TEST(MapGrid, Wgs84IsUtmToTheMillimetreWithOneFalseNorthingForTheBlock) {
  const struct {
    double lat, lon;
    GridZone zone;
  } cases[] = {
      {40, -3, {30, true}},       {39.5, -5.9, {30, true}},  {39.5, -6.2, {30, true}},
      {-33.9, 18.4, {34, false}}, {-0.01, 31.0, {36, true}},  // south of the equator, N grid
      {0.01, 31.0, {36, false}},                              // north of it, S grid
      {70, 25, {35, true}},       {83.9, 100, {47, true}},   {-79, -70, {19, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.lon));
    int zone = 0;
    bool north = true;
    double x = 0, y = 0;
    UTMUPS::Forward(c.lat, c.lon, zone, north, x, y, c.zone.zone);
    // Into the block's hemisphere, as UTMUPS itself continues northings.
    UTMUPS::Transfer(zone, north, x, y, c.zone.zone, c.zone.north, x, y, zone);
    const auto p = MapGrid(Ellipsoid::kWgs84, c.zone).Forward(c.lat, c.lon);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->easting, x, kMillimetre);
    EXPECT_NEAR(p->northing, y, kMillimetre);
  }
}

TEST(MapGrid, HayfordIsTransverseMercatorOnTheInternationalEllipsoid) {
  const GeographicLib::TransverseMercatorExact international(6378388.0, 1 / 297.0, 0.9996);
  const struct {
    double lat, lon;
    GridZone zone;
  } cases[] = {
      {40, -3, {30, true}},      {43.3, -8.4, {29, true}}, {36.1, -5.35, {30, true}},
      {28.1, -15.4, {28, true}}, {52.5, 13.4, {33, true}}, {-34.6, -58.4, {21, false}},
      {-0.2, 10, {32, true}},    {68, 20, {34, true}},     {40, -8.5, {30, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.lon));
    double x = 0, y = 0, gamma = 0, k = 0;
    international.Forward(6.0 * c.zone.zone - 183, c.lat, c.lon, x, y, gamma, k);
    x += 500000;
    if (!c.zone.north)
      y += 10000000;
    const auto p = MapGrid(Ellipsoid::kInternational1924, c.zone).Forward(c.lat, c.lon);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->easting, x, kMillimetre);
    EXPECT_NEAR(p->northing, y, kMillimetre);
  }
  // The same point on the two ellipsoids: a grid of another ellipsoid is
  // some 76 m away in northing at 40 N, so the test above tells them apart.
  const auto hayford = MapGrid(Ellipsoid::kInternational1924, {30, true}).Forward(40, -3);
  const auto wgs84 = MapGrid(Ellipsoid::kWgs84, {30, true}).Forward(40, -3);
  EXPECT_GT(std::fabs(hayford->northing - wgs84->northing), 50.0);
}

TEST(MapGrid, APointFarOutsideItsZoneHasNoCoordinates) {
  // 40 degrees of longitude from the central meridian at 40 N: thousands of
  // kilometres off the zone, outside the range UTMUPS accepts.
  for (const Ellipsoid e : {Ellipsoid::kWgs84, Ellipsoid::kInternational1924}) {
    EXPECT_FALSE(MapGrid(e, {30, true}).Forward(40, 37).has_value());
    EXPECT_TRUE(MapGrid(e, {30, true}).Forward(40, 0).has_value());
    EXPECT_FALSE(MapGrid(e, {30, true}).Forward(95, 0).has_value());
  }
}

TEST(MapGrid, SaysWhichGrid) {
  EXPECT_EQ(MapGrid(Ellipsoid::kWgs84, {30, true}).Description(), "UTM zone 30N, WGS 84");
  EXPECT_NE(MapGrid(Ellipsoid::kInternational1924, {29, false})
                .Description()
                .find("International 1924 ellipsoid (ED50 grid)"),
            std::string::npos);
  EXPECT_EQ(MapGrid(Ellipsoid::kInternational1924, {29, false}).ZoneText(), "29S");
}

}  // namespace
}  // namespace fotovuelo::geodesy
