// fotovuelo-calc --geodesy exact against GeographicLib's exact geodesics,
// solved here from the typed start point with the flight's own base and
// spacing; and the block's geodesy_max_difference_m against the distances
// between those and the report's centres.
//
// The reference uses GeodesicExact (elliptic integrals), not the series
// that geodesy/ uses: the two agree to nanometres, so any difference of a
// millimetre is a fault in the construction, not in the arithmetic.
#include <gtest/gtest.h>
#include <GeographicLib/GeodesicExact.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/calc_command.h"
#include "cli/calc_keys.h"
#include "compute/calculo.h"

namespace fotovuelo {
namespace {

struct Block {
  const char* name;
  std::vector<std::pair<std::string, std::string>> keys;  // over the worked flight
};

// Oblique blocks (where the report drifts most), both hemispheres and both
// sides of Greenwich, both ellipsoids, and blocks over the equator, Greenwich
// and the antimeridian.
const std::vector<Block>& Blocks() {
  static const std::vector<Block> blocks = {
      {"Oblique40N", {{"az-deg", "45"}, {"area-length", "20"}, {"area-width", "20"}}},
      {"Oblique60SEastHayford",
       {{"lat-deg", "60"},
        {"lat-hemisphere", "S"},
        {"lon-side", "E"},
        {"az-deg", "200"},
        {"az-min", "30"},
        {"ellipsoid", "hayford"},
        {"area-length", "15"}}},
      {"Oblique75N", {{"lat-deg", "75"}, {"az-deg", "300"}, {"area-length", "12"}}},
      {"AcrossEquatorAndGreenwich",
       {{"lat-deg", "0"},
        {"lat-min", "1"},
        {"lon-deg", "0"},
        {"lon-min", "2"},
        {"az-deg", "45"},
        {"lon-side", "E"}}},
      {"AlongParallelOverAntimeridian",
       {{"lon-deg", "179"}, {"lon-min", "58"}, {"lon-side", "E"}, {"az-deg", "270"}}},
  };
  return blocks;
}

struct Position {
  double latitude, longitude;
};

struct CalcRun {
  int status = -1;
  nlohmann::json document;
};

CalcRun CalcJson(const Block& block, const char* geodesy) {
  std::vector<std::string> args = {"--example", "--format", "json", "--geodesy", geodesy};
  for (const auto& [key, value] : block.keys)
    args.insert(args.end(), {"--" + key, value});
  std::ostringstream out, err;
  CalcRun run;
  run.status = cli::RunCalc(args, out, err);
  EXPECT_EQ(run.status, 0) << err.str();
  if (run.status == 0)
    run.document = nlohmann::json::parse(out.str());
  return run;
}

std::unique_ptr<FlightResult> Computed(const Block& block) {
  FormTexts form = FormTexts::WorkedFlight();
  for (const auto& [key, value] : block.keys) {
    const cli::CalcKey* k = cli::FindKey(key);
    EXPECT_NE(k, nullptr) << key;
    EXPECT_EQ(cli::ApplyKey(*k, value, form), std::nullopt);
  }
  auto result = std::make_unique<FlightResult>();
  EXPECT_EQ(ComputeFlight(form, *result), std::nullopt);
  return result;
}

// The typed start point in signed degrees, from the texts themselves.
Position TypedStart(const Block& block) {
  std::map<std::string, std::string> k = {
      {"lat-deg", "40"}, {"lat-min", "0"}, {"lat-sec", "0"},        {"lon-deg", "3"},
      {"lon-min", "0"},  {"lon-sec", "0"}, {"lat-hemisphere", "N"}, {"lon-side", "W"}};
  for (const auto& [key, value] : block.keys)
    k[key] = value;
  const double lat =
      std::stod(k["lat-deg"]) + std::stod(k["lat-min"]) / 60 + std::stod(k["lat-sec"]) / 3600;
  const double lon =
      std::stod(k["lon-deg"]) + std::stod(k["lon-min"]) / 60 + std::stod(k["lon-sec"]) / 3600;
  return {k["lat-hemisphere"] == "S" ? -lat : lat, k["lon-side"] == "W" ? -lon : lon};
}

// The exact block: every move a geodesic from the exact point before it.
// The report's azimuths run from south through west; a compass bearing
// (north through east) of the lines is that plus 180 degrees, and the next
// strip lies a right angle to the right of the direction of flight.
std::vector<Position> Reference(const Block& block, const FlightResult& flight) {
  const bool wgs84 = flight.inputs.wgs84;
  const GeographicLib::GeodesicExact geodesic(wgs84 ? 6378137.0 : 6378388.0,
                                              wgs84 ? 1 / 298.257223563 : 1 / 297.0);
  const FlightParameters& p = flight.parameters;
  const double bearing = std::fmod(p.az + 180.0, 360.0);
  const double right = std::fmod(bearing + 90.0, 360.0);
  std::vector<Position> centres;
  Position strip = TypedStart(block);
  for (int j = 0; j < p.nfajas; ++j) {
    if (j > 0)
      geodesic.Direct(strip.latitude, strip.longitude, right, p.am, strip.latitude,
                      strip.longitude);
    Position c = strip;
    for (int i = 0; i < p.nFot_faj; ++i) {
      if (i > 0)
        geodesic.Direct(c.latitude, c.longitude, bearing, p.bm, c.latitude, c.longitude);
      centres.push_back(c);
    }
  }
  return centres;
}

double Distance(const FlightResult& flight, Position a, Position b) {
  const bool wgs84 = flight.inputs.wgs84;
  const GeographicLib::GeodesicExact geodesic(wgs84 ? 6378137.0 : 6378388.0,
                                              wgs84 ? 1 / 298.257223563 : 1 / 297.0);
  double metres = 0;
  geodesic.Inverse(a.latitude, a.longitude, b.latitude, b.longitude, metres);
  return metres;
}

// Degrees of 39° 58' 30.501"N (S and W negative).
double DmsDegrees(const std::string& text) {
  static const std::regex dms(R"#(^(\d+)° (\d+)' (\d+)\.(\d{3})"([NSEW])$)#");
  std::smatch m;
  if (!std::regex_match(text, m, dms)) {
    ADD_FAILURE() << "not a coordinate text: " << text;
    return NAN;
  }
  const double value =
      std::stod(m[1]) + std::stod(m[2]) / 60 + (std::stod(m[3]) + std::stod(m[4]) / 1000) / 3600;
  return m[5] == "S" || m[5] == "W" ? -value : value;
}

class ExactBlock : public ::testing::TestWithParam<Block> {};

TEST_P(ExactBlock, CentresLieWithinAMillimetreOfExactGeodesics) {
  const Block& block = GetParam();
  const auto flight = Computed(block);
  const std::vector<Position> expected = Reference(block, *flight);
  const CalcRun run = CalcJson(block, "exact");
  ASSERT_EQ(run.status, 0);
  const nlohmann::json& doc = run.document;
  EXPECT_EQ(doc["geodesy"], "exact");
  const auto& centres = doc["centres"];
  ASSERT_EQ(centres.size(), expected.size());
  ASSERT_GT(expected.size(), 4u);
  double worst = 0;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const auto& c = centres[k];
    const Position got{c["latitude"].get<double>(), c["longitude"].get<double>()};
    worst = std::max(worst, Distance(*flight, got, expected[k]));
    EXPECT_GE(got.longitude, -180.0);
    EXPECT_LT(got.longitude, 180.0);
    // The texts are the numbers', truncated to the thousandth of a second.
    for (const auto& [text, number, is_longitude] :
         {std::tuple{c["latitude_dms"].get<std::string>(), got.latitude, false},
          std::tuple{c["longitude_dms"].get<std::string>(), got.longitude, true}}) {
      const double shown = DmsDegrees(text);
      const double beyond = (number - shown) * (number < 0 ? -1 : 1) * 3600;
      EXPECT_GE(beyond, -1e-5) << text << " for " << number;
      EXPECT_LT(beyond, 0.001 + 1e-5) << text << " for " << number;
    }
  }
  EXPECT_LT(worst, 0.001) << "metres from the reference";
}

TEST_P(ExactBlock, LargestDifferenceIsTheDistanceFromTheReportsCentres) {
  const Block& block = GetParam();
  const auto flight = Computed(block);
  const std::vector<Position> exact = Reference(block, *flight);
  const CalcRun reported = CalcJson(block, "report");
  ASSERT_EQ(reported.status, 0);
  const auto& centres = reported.document["centres"];
  ASSERT_EQ(centres.size(), exact.size());
  double largest = 0;
  for (std::size_t k = 0; k < exact.size(); ++k) {
    const Position report{centres[k]["latitude"].get<double>(),
                          centres[k]["longitude"].get<double>()};
    largest = std::max(largest, Distance(*flight, report, exact[k]));
  }
  // Whichever centres the document holds, it states the same difference.
  for (const char* geodesy : {"report", "exact"}) {
    SCOPED_TRACE(geodesy);
    const CalcRun run = CalcJson(block, geodesy);
    ASSERT_EQ(run.status, 0);
    // Three decimals in the document; nine decimals of degree in the centres.
    EXPECT_NEAR(run.document["geodesy_max_difference_m"].get<double>(), largest, 0.0007);
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, ExactBlock, ::testing::ValuesIn(Blocks()),
                         [](const ::testing::TestParamInfo<Block>& param) {
                           return std::string(param.param.name);
                         });

// The difference measures the report's forward formula: millimetres along a
// meridian, decimetres to metres on oblique lines.
TEST(ExactBlockDifference, SmallAlongAMeridianLargeOnObliqueLines) {
  const CalcRun meridian = CalcJson({"Meridian", {}}, "report");
  const CalcRun oblique = CalcJson({"Oblique", {{"az-deg", "45"}}}, "report");
  EXPECT_LT(meridian.document["geodesy_max_difference_m"].get<double>(), 0.005);
  EXPECT_GT(oblique.document["geodesy_max_difference_m"].get<double>(), 0.3);
}

}  // namespace
}  // namespace fotovuelo
