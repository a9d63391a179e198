// Every format of the worked flight and of blocks that cross the equator, the
// Greenwich meridian and the antimeridian, opened by GDAL's ogrinfo as a GIS
// would open them: the same centres as the report, in its order, with its
// degrees-minutes-seconds texts and numbers that agree with them to the
// thousandth of a second and the report's altitude above sea level; one line
// per strip through its centres, numbered in flight order and drawn in the
// direction flown (the first along the azimuth, the next against it, ...);
// and a layer or waypoint set of every line's start and end points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include "export_harness.h"

namespace fotovuelo::exports_test {
namespace {

struct Block {
  const char* name;
  std::vector<std::string> args;
};

const std::vector<Block>& Blocks() {
  static const std::vector<Block> blocks = {
      {"WorkedFlight", {"--example"}},
      // Lines run south across the equator; strips step west across Greenwich.
      {"FromNorthEastAcrossEquatorAndGreenwich",
       {"--example", "--lat-deg", "0", "--lat-min", "0", "--lat-sec", "30", "--lat-hemisphere", "N",
        "--lon-deg", "0", "--lon-min", "0", "--lon-sec", "30", "--lon-side", "E"}},
      // Lines run north, strips step east: the other way over both.
      {"FromSouthWestAcrossEquatorAndGreenwich",
       {"--example", "--lat-deg", "0", "--lat-min", "0", "--lat-sec", "30", "--lat-hemisphere", "S",
        "--lon-deg", "0", "--lon-min", "0", "--lon-sec", "30", "--lon-side", "W", "--az-deg",
        "180"}},
      {"ObliqueSouthernBlockOnHayford",
       {"--example", "--lat-hemisphere", "S", "--az-deg", "37", "--az-min", "30", "--az-sec", "15",
        "--ellipsoid", "hayford"}},
      // Strips step east past 180 degrees: the report says 180° ...E, a map -179.9.
      {"AcrossTheAntimeridian",
       {"--example", "--lon-deg", "179", "--lon-min", "58", "--lon-side", "E", "--az-deg", "180"}},
      // 60 strips of 40 exposures: labels Ø[i,j].
      {"SixtyStripsOfForty", {"--example", "--area-length", "55", "--area-width", "144"}},
      // Lines head east over 180 degrees: each strip is cut there in GeoJSON and KML.
      {"LinesAcrossTheAntimeridian",
       {"--example", "--lon-deg", "179", "--lon-min", "58", "--lon-side", "E", "--az-deg", "270"}},
  };
  return blocks;
}

struct Reader {
  const char* format;
  const char* ogrinfo_options;  // before the file
  const char* layers;           // after the file; empty: all layers (-al)
  const char* label_field;
  // How the latitude and longitude texts are carried: two fields, or one
  // field holding both, separated by a blank.
  const char* latitude_dms_field;
  const char* longitude_dms_field;
  bool has_lines;
  bool cuts_lines;        // at the antimeridian
  const char* id_prefix;  // before "id", "strip" and "exposure"
  bool has_grid;          // easting and northing
  // The field that tells a strip's start and end points ("strip start",
  // "strip end") from the centres; empty: the format has none.
  const char* kind_field;
  // The altitude above sea level: a field, or empty for the geometry's z.
  const char* altitude_field;
  const char* line_field;  // a line's number in flight order
};

const Reader kReaders[] = {
    {"geojson", "", "", "label", "latitude_dms", "longitude_dms", true, true, "", true, "kind",
     "altitude_m", "line"},
    {"kml", "", "", "Name", "latitude_dms", "longitude_dms", true, true, "", false, "kind", "",
     "line"},
    {"gpx", "", "waypoints routes", "name", "cmt", "", true, false, "fotovuelo_", false, "type",
     "ele", "number"},
    {"csv", "-oo X_POSSIBLE_NAMES=longitude -oo Y_POSSIBLE_NAMES=latitude", "", "label",
     "latitude_dms", "longitude_dms", false, false, "", true, "", "altitude_m", ""},
};

// The centre's grid coordinates from GeographicLib, in the start point's
// zone and hemisphere: UTMUPS on WGS 84, the exact transverse Mercator on the
// International ellipsoid for Hayford.
std::pair<double, double> ExpectedGrid(double lat, double lon, double start_lat, double start_lon,
                                       bool wgs84) {
  const int zone = GeographicLib::UTMUPS::StandardZone(start_lat, start_lon);
  const bool north = start_lat >= 0;
  double x = 0, y = 0;
  if (wgs84) {
    int z = 0;
    bool n = true;
    GeographicLib::UTMUPS::Forward(lat, lon, z, n, x, y, zone);
    GeographicLib::UTMUPS::Transfer(z, n, x, y, zone, north, x, y, z);
  } else {
    static const GeographicLib::TransverseMercatorExact international(6378388.0, 1 / 297.0, 0.9996);
    double gamma = 0, k = 0;
    international.Forward(6.0 * zone - 183, lat, lon, x, y, gamma, k);
    x += 500000;
    y += north ? 0 : 10000000;
  }
  return {x, y};
}

void PrintTo(const Block& block, std::ostream* os) {
  *os << block.name;
}
void PrintTo(const Reader& reader, std::ostream* os) {
  *os << reader.format;
}

int ReportCount(const std::string& report, const char* heading) {
  const std::regex line(std::string(heading) + R"( = (\d+))");
  std::smatch m;
  if (!std::regex_search(report, m, line)) {
    ADD_FAILURE() << "no '" << heading << "' in the report";
    return 0;
  }
  return std::stoi(m[1]);
}

class ExportReaders : public ::testing::TestWithParam<std::tuple<Block, Reader>> {};

TEST_P(ExportReaders, OgrinfoReadsTheReportsCentresAndOneLinePerStrip) {
  const auto& [block, reader] = GetParam();
  const Outcome report = Calc(block.args);
  ASSERT_EQ(report.status, 0) << report.err;
  const std::vector<ReportLine> lines = ReportLines(report.out);
  const int strips = ReportCount(report.out, "Número de fajas");
  const int exposures = ReportCount(report.out, "Número de fotos por faja");
  const int altitude = ReportCount(report.out, "Altura de vuelo sobre el nivel del mar m");
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(strips * exposures));
  ASSERT_GT(lines.size(), 1u);

  const std::string file = FreshDirectory() + "/block." + reader.format;
  std::vector<std::string> args = block.args;
  args.insert(args.end(), {"--format", reader.format, "--output", file});
  const Outcome run = Calc(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");

  const std::string command = Tool("ogrinfo") + " -ro -q " + reader.ogrinfo_options + " " +
                              (*reader.layers ? "" : "-al ") + Quoted(file) + " " + reader.layers;
  const Outcome listing = Shell(command);
  ASSERT_EQ(listing.status, 0) << command;
  const std::vector<OgrFeature> features = ParseOgrinfo(listing.out);

  std::vector<const OgrFeature*> points, ends, strip_lines;
  for (const OgrFeature& f : features) {
    const std::string kind = *reader.kind_field ? f.Field(reader.kind_field) : "";
    if (f.geometry == "POINT" && (kind == "strip start" || kind == "strip end"))
      ends.push_back(&f);
    else if (f.geometry == "POINT")
      points.push_back(&f);
    else if (f.geometry == "LINESTRING" || f.geometry == "MULTILINESTRING")
      strip_lines.push_back(&f);
    else
      ADD_FAILURE() << "unexpected geometry '" << f.geometry << "' in layer " << f.layer;
  }

  ASSERT_EQ(points.size(), lines.size()) << listing.out.substr(0, 2000);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE("centre " + lines[k].label);
    const OgrFeature& p = *points[k];
    EXPECT_EQ(p.Field(reader.label_field), lines[k].label);
    ASSERT_EQ(p.positions.size(), 1u);
    const auto [lon, lat] = p.positions[0];
    // Past 180 degrees the report counts on (180° 1' 23.621"E); the file
    // holds the number in [-180, 180) and the text of that number.
    std::string longitude_dms = lines[k].longitude_dms;
    if (std::fabs(lines[k].longitude) > 180) {
      const std::string field =
          *reader.longitude_dms_field
              ? p.Field(reader.longitude_dms_field)
              : p.Field(reader.latitude_dms_field).substr(lines[k].latitude_dms.size() + 1);
      EXPECT_TRUE(AgreesWithReport(lon, field, false)) << field << " against " << lon;
      longitude_dms = field;
    }
    if (*reader.longitude_dms_field) {
      EXPECT_EQ(p.Field(reader.latitude_dms_field), lines[k].latitude_dms);
      EXPECT_EQ(p.Field(reader.longitude_dms_field), longitude_dms);
    } else {
      EXPECT_EQ(p.Field(reader.latitude_dms_field), lines[k].latitude_dms + " " + longitude_dms);
    }
    // The ids: strip and exposure apart, and S01E02 from them.
    const int strip = static_cast<int>(k) / exposures + 1;
    const int exposure = static_cast<int>(k) % exposures + 1;
    const std::string prefix = reader.id_prefix;
    char id[32];
    std::snprintf(id, sizeof id, "S%02dE%02d", strip, exposure);
    EXPECT_EQ(p.Field(prefix + "id"), id);
    EXPECT_EQ(p.Field(prefix + "strip"), std::to_string(strip));
    EXPECT_EQ(p.Field(prefix + "exposure"), std::to_string(exposure));
    if (reader.has_grid) {
      const auto [start_lon, start_lat] = points[0]->positions[0];
      const bool wgs84 =
          std::find(block.args.begin(), block.args.end(), "hayford") == block.args.end();
      const auto [x, y] = ExpectedGrid(lat, lon, start_lat, start_lon, wgs84);
      // Nine decimals of a degree read back move a point by 0.06 mm at most.
      EXPECT_NEAR(std::stod(p.Field("easting")), x, 0.001);
      EXPECT_NEAR(std::stod(p.Field("northing")), y, 0.001);
    }
    EXPECT_TRUE(AgreesWithReport(lat, lines[k].latitude_dms, false))
        << "latitude " << lat << " against " << lines[k].latitude_dms;
    EXPECT_TRUE(AgreesWithReport(lon, lines[k].longitude_dms, true))
        << "longitude " << lon << " against " << lines[k].longitude_dms;
    EXPECT_GE(lon, -180.0);
    EXPECT_LT(lon, 180.0);
    // The altitude above sea level of the report, on every centre.
    if (*reader.altitude_field) {
      EXPECT_EQ(std::stod(p.Field(reader.altitude_field)), altitude);
    } else {
      ASSERT_EQ(p.altitudes.size(), 1u) << "no altitude in " << p.geometry;
      EXPECT_EQ(p.altitudes[0], altitude);
    }
  }

  if (!reader.has_lines) {
    EXPECT_TRUE(strip_lines.empty());
    EXPECT_TRUE(ends.empty());
    return;
  }
  // The lines in flight order: each strip once, the first flown along the
  // azimuth (from its first exposure), the next against it, and so on.
  ASSERT_EQ(strip_lines.size(), static_cast<std::size_t>(strips));
  ASSERT_EQ(ends.size(), 2 * static_cast<std::size_t>(strips));
  std::vector<int> flown_strips;
  for (int k = 0; k < strips; ++k) {
    SCOPED_TRACE("line " + std::to_string(k + 1));
    const OgrFeature& line = *strip_lines[static_cast<std::size_t>(k)];
    EXPECT_EQ(line.Field(reader.line_field), std::to_string(k + 1));
    const int j = std::stoi(line.Field(reader.id_prefix + std::string("strip"))) - 1;
    ASSERT_GE(j, 0);
    ASSERT_LT(j, strips);
    flown_strips.push_back(j + 1);
    const bool along = k % 2 == 0;
    // Its start and end points: the first and last exposure flown.
    const auto centre = [&](int i) {
      return points[static_cast<std::size_t>(j * exposures + (along ? i : exposures - 1 - i))];
    };
    for (const bool start : {true, false}) {
      const OgrFeature& end = *ends[static_cast<std::size_t>(2 * k + (start ? 0 : 1))];
      const OgrFeature& expected = *centre(start ? 0 : exposures - 1);
      EXPECT_EQ(end.Field(reader.kind_field), start ? "strip start" : "strip end");
      EXPECT_EQ(end.Field(reader.id_prefix + std::string("id")),
                expected.Field(reader.id_prefix + std::string("id")));
      EXPECT_EQ(end.Field(reader.id_prefix + std::string("line")), std::to_string(k + 1));
      EXPECT_EQ(end.positions, expected.positions);
      if (*reader.altitude_field)
        EXPECT_EQ(std::stod(end.Field(reader.altitude_field)), altitude);
      else
        EXPECT_EQ(end.altitudes, std::vector<double>{static_cast<double>(altitude)});
    }
    // A strip that crosses the antimeridian is cut there: two parts, which
    // meet at 180 and -180 at one latitude; no part runs the long way round.
    bool crosses = false;
    for (int i = 1; i < exposures; ++i) {
      const double step = centre(i)->positions[0].first - centre(i - 1)->positions[0].first;
      crosses = crosses || std::fabs(step) > 180;
    }
    std::vector<std::pair<double, double>> vertices;
    if (crosses && reader.cuts_lines) {
      EXPECT_EQ(line.geometry, "MULTILINESTRING");
      ASSERT_GE(line.positions.size(), 2u);
      for (std::size_t v = 1; v < line.positions.size(); ++v) {
        const auto& a = line.positions[v - 1];
        const auto& b = line.positions[v];
        if (std::fabs(a.first) == 180 && std::fabs(b.first) == 180) {
          EXPECT_EQ(a.first, -b.first);
          EXPECT_EQ(a.second, b.second);
        } else {
          EXPECT_LT(std::fabs(b.first - a.first), 180) << "a part runs the long way round";
        }
      }
      for (const auto& vertex : line.positions) {
        if (std::fabs(vertex.first) != 180)
          vertices.push_back(vertex);
      }
    } else {
      EXPECT_EQ(line.geometry, "LINESTRING");
      vertices = line.positions;
    }
    // Through the centres in the direction flown.
    ASSERT_EQ(vertices.size(), static_cast<std::size_t>(exposures));
    for (int i = 0; i < exposures; ++i) {
      const auto& vertex = vertices[static_cast<std::size_t>(i)];
      const auto& position = centre(i)->positions[0];
      EXPECT_DOUBLE_EQ(vertex.first, position.first);
      EXPECT_DOUBLE_EQ(vertex.second, position.second);
    }
  }
  std::sort(flown_strips.begin(), flown_strips.end());
  for (int j = 0; j < strips; ++j)
    EXPECT_EQ(flown_strips[static_cast<std::size_t>(j)], j + 1);
}

INSTANTIATE_TEST_SUITE_P(Blocks, ExportReaders,
                         ::testing::Combine(::testing::ValuesIn(Blocks()),
                                            ::testing::ValuesIn(kReaders)),
                         [](const ::testing::TestParamInfo<std::tuple<Block, Reader>>& param) {
                           return std::string(std::get<0>(param.param).name) + "_" +
                                  std::get<1>(param.param).format;
                         });

// The crossing blocks above must really cross: both letters of each
// coordinate appear among the report's lines.
TEST(ExportFixtures, CrossingBlocksLieOnBothSidesOfTheEquatorAndTheMeridian) {
  for (const Block& block : Blocks()) {
    if (std::string(block.name).find("Equator") == std::string::npos)
      continue;
    SCOPED_TRACE(block.name);
    const Outcome report = Calc(block.args);
    ASSERT_EQ(report.status, 0) << report.err;
    int north = 0, south = 0, east = 0, west = 0;
    for (const ReportLine& line : ReportLines(report.out)) {
      (line.latitude > 0 ? north : south)++;
      (line.longitude > 0 ? east : west)++;
    }
    EXPECT_GT(north, 0);
    EXPECT_GT(south, 0);
    EXPECT_GT(east, 0);
    EXPECT_GT(west, 0);
  }
}

}  // namespace
}  // namespace fotovuelo::exports_test
