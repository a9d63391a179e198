// The planning analysis in --format json: every figure with its unit, worked
// here by hand (or by a vector computation of its own) from the worked flight:
// scale 15000, focal 152.4 mm, frame 230 mm, overlaps 60 / 30 %, area
// 10 x 5 km, cruise 250 km/h, terrain 100 / 500 / 300 m, so
//   flying height 15000 x 0.1524 = 2286 m, altitude 2286 + 300 = 2586 m,
//   base 0.23 x 15000 x 0.4 = 1380 m, strip spacing 0.23 x 15000 x 0.7 = 2415 m,
//   3 strips of 8 exposures.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "export_harness.h"

namespace fotovuelo::exports_test {
namespace {

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

nlohmann::json Analysis(const std::vector<std::string>& planning) {
  const Outcome run = Calc(With({"--example", "--format", "json"}, planning));
  EXPECT_EQ(run.status, 0) << run.err;
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  return doc["analysis"];
}

// {"value": v, "unit": u} with v within `tolerance` of `expected`.
void ExpectQuantity(const nlohmann::json& q, double expected, const char* unit, double tolerance) {
  ASSERT_TRUE(q.is_object()) << q;
  EXPECT_EQ(q["unit"], unit) << q;
  EXPECT_NEAR(q["value"].get<double>(), expected, tolerance) << q;
}

TEST(JsonAnalysis, CameraTerrainStereoAndTurnsWorkedByHand) {
  const nlohmann::json a = Analysis({"--pixel-size", "9", "--bank-angle", "20"});
  const double hnm = 2586, f = 0.1524;
  const struct {
    const char* group;
    const char* name;
    double value;
    const char* unit;
    double tolerance;
  } cases[] = {
      {"inputs", "pixel_size", 9, "um", 0},
      {"inputs", "bank_angle", 20, "degree", 0},
      {"inputs", "sun_min_elevation", 30, "degree", 0},
      // GSD = pixel x (Hnm - h) / f
      {"camera", "gsd_mean_terrain", 9e-4 * (hnm - 300) / f, "cm", 0.001},
      {"camera", "gsd_lowest_terrain", 9e-4 * (hnm - 100) / f, "cm", 0.001},
      {"camera", "gsd_highest_terrain", 9e-4 * (hnm - 500) / f, "cm", 0.001},
      {"camera", "image_length", 25556, "px", 0},  // 230 mm / 9 um = 25555.6
      {"camera", "image_width", 25556, "px", 0},
      // 250 km/h x 0.002 s = 0.1389 m on the ground, over a GSD of 0.135 m
      {"camera", "image_motion_at_cruise_speed", 250 / 3.6 * 0.002 / 0.135, "px", 0.001},
      {"camera", "shutter_time_for_half_a_pixel", 0.5 * 0.135 / (250 / 3.6), "s", 1e-6},
      // footprint 0.23 x (Hnm - h) / f; overlap 1 - base / footprint
      {"terrain", "forward_overlap_highest_terrain", 100 * (1 - 1380 / (0.23 * 2086 / f)), "%",
       0.01},
      {"terrain", "side_overlap_highest_terrain", 100 * (1 - 2415 / (0.23 * 2086 / f)), "%", 0.01},
      {"terrain", "forward_overlap_lowest_terrain", 100 * (1 - 1380 / (0.23 * 2486 / f)), "%",
       0.01},
      {"terrain", "side_overlap_lowest_terrain", 100 * (1 - 2415 / (0.23 * 2486 / f)), "%", 0.01},
      {"terrain", "scale_number_highest_terrain", 2086 / f, "1", 0.1},
      {"terrain", "scale_number_lowest_terrain", 2486 / f, "1", 0.1},
      // 7 bases of 1380 m against 10 km: 9 exposures cover it, 11 with spares
      {"stereo", "stereo_length_per_strip", 9660, "m", 0.01},
      {"stereo", "area_length", 10000, "m", 0},
      {"stereo", "shortfall", 340, "m", 0.01},
      {"stereo", "exposures_per_strip", 8, "1", 0},
      {"stereo", "exposures_to_cover", 9, "1", 0},
      {"stereo", "exposures_with_a_spare_at_each_end", 11, "1", 0},
      // r = V^2 / (g tan 20), V = 250 km/h
      {"time", "turn_radius",
       std::pow(250 / 3.6, 2) / (9.80665 * std::tan(20 * std::numbers::pi / 180)), "m", 0.01},
      {"time", "line_length", 9660, "m", 0.01},
      {"geodesy", "max_difference", 0, "m", 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.group) + "." + c.name);
    ExpectQuantity(a[c.group][c.name], c.value, c.unit, c.tolerance);
  }
  // The spacing (2415 m) is less than two radii (2702 m): every other strip.
  EXPECT_EQ(a["time"]["skip"]["value"], 2);
  EXPECT_FALSE(a["terrain"]["forward_overlap_below_53"]);
  EXPECT_FALSE(a["terrain"]["side_overlap_below_10"]);
  // No date, no sun; no camera cycle, no comparison with it.
  EXPECT_FALSE(a.contains("sun"));
  EXPECT_FALSE(a["inputs"].contains("date"));
  EXPECT_FALSE(a["wind"]["directions"][0].contains("interval_shorter_than_camera_cycle"));
}

TEST(JsonAnalysis, EmptyInputsLeaveTheirFiguresOut) {
  const nlohmann::json a = Analysis({});
  EXPECT_FALSE(a.contains("camera"));
  EXPECT_FALSE(a.contains("sun"));
  EXPECT_FALSE(a["inputs"].contains("pixel_size"));
  EXPECT_FALSE(a["inputs"].contains("wind_from"));
  EXPECT_TRUE(a["wind"]["calm"]);
  EXPECT_FALSE(a["wind"].contains("wind_from"));
  // Calm air: ground speed = airspeed, interval = base / speed.
  for (const auto& d : a["wind"]["directions"]) {
    ExpectQuantity(d["ground_speed"], 250, "km/h", 1e-9);
    ExpectQuantity(d["exposure_interval"], 1380 / (250 / 3.6), "s", 1e-9);
    EXPECT_FALSE(d.contains("image_motion_pixels"));
  }
}

// The wind triangle as vectors (east, north), written apart from the code:
// the ground vector is the air vector plus the wind vector, and lies along the
// track; the air vector has the airspeed's length.
struct Triangle {
  double heading_deg, ground_kmh;
};
Triangle SolveTriangle(double track_deg, double airspeed, double from_deg, double wind) {
  const double rad = std::numbers::pi / 180;
  // The wind blows toward from + 180.
  const double we = -wind * std::sin(from_deg * rad), wn = -wind * std::cos(from_deg * rad);
  const double te = std::sin(track_deg * rad), tn = std::cos(track_deg * rad);
  // The part of the wind across the track must be cancelled by the air vector.
  const double cross = we * tn - wn * te;  // toward the right of the track
  const double along = we * te + wn * tn;
  const double air_along = std::sqrt(airspeed * airspeed - cross * cross);
  const double ae = air_along * te - cross * tn, an = air_along * tn + cross * te;
  double heading = std::atan2(ae, an) / rad;
  if (heading < 0)
    heading += 360;
  return {heading, air_along + along};
}

TEST(JsonAnalysis, WindTriangleAgainstVectors) {
  for (const int from : {270, 45, 180, 10}) {
    SCOPED_TRACE(from);
    const nlohmann::json a = Analysis(
        {"--wind-from", std::to_string(from), "--wind-speed", "40", "--camera-cycle", "2"});
    ExpectQuantity(a["wind"]["wind_from"], from, "degree", 1e-9);
    for (const auto& d : a["wind"]["directions"]) {
      const double track = d["track"]["value"];
      const Triangle t = SolveTriangle(track, 250, from, 40);
      ExpectQuantity(d["ground_speed"], t.ground_kmh, "km/h", 1e-6);
      double crab = t.heading_deg - track;
      crab -= 360 * std::round(crab / 360);
      ExpectQuantity(d["crab_angle"], crab, "degree", 1e-6);
      ExpectQuantity(d["heading"], t.heading_deg, "degree", 1e-6);
      ExpectQuantity(d["exposure_interval"], 1380 / (t.ground_kmh / 3.6), "s", 1e-6);
      EXPECT_EQ(d["crab_angle_above_5"], std::fabs(crab) > 5);
      EXPECT_FALSE(d["interval_shorter_than_camera_cycle"]);
    }
  }
}

TEST(JsonAnalysis, SunTimesWithTheirUnits) {
  const nlohmann::json a = Analysis({"--date", "2026-06-21", "--utc-offset", "+2"});
  const nlohmann::json& sun = a["sun"];
  EXPECT_EQ(a["inputs"]["date"], "2026-06-21");
  ExpectQuantity(a["inputs"]["utc_offset"], 2, "h", 0);
  EXPECT_EQ(sun["sunrise_sunset"]["crossing"], "crosses");
  EXPECT_EQ(sun["solar_noon"]["unit"], "min");
  // On the solstice the sun culminates at 90 - latitude + 23.44 degrees, at
  // Greenwich at 12:01.8 UT (the equation of time is -1.8 minutes), four
  // minutes later for each degree west, two hours later on local time.
  const double lat = sun["latitude"]["value"], lon = sun["longitude"]["value"];
  EXPECT_NEAR(lat, 40, 0.1);
  EXPECT_NEAR(lon, -3, 0.1);
  ExpectQuantity(sun["max_elevation"], 90 - lat + 23.44, "degree", 0.02);
  ExpectQuantity(sun["solar_noon"], 12 * 60 + 1.8 - 4 * lon + 120, "min", 0.5);
  EXPECT_LT(sun["sunrise_sunset"]["rises"]["value"].get<double>(),
            sun["window"]["rises"]["value"].get<double>());
}

// Group 7: the largest distance between the report's centres and the exact
// block's, measured here with GeographicLib's inverse problem over the two
// documents' centres; the analysis text shows the same figure.
TEST(JsonAnalysis, GeodesyIsTheLargestDistanceToTheExactBlock) {
  const std::vector<std::string> oblique = {"--example", "--lat-deg",    "65",
                                            "--az-deg",  "45",           "--area-length",
                                            "40",        "--area-width", "30"};
  const Outcome report = Calc(With(oblique, {"--format", "json"}));
  const Outcome exact = Calc(With(oblique, {"--format", "json", "--geodesy", "exact"}));
  ASSERT_EQ(report.status, 0) << report.err;
  ASSERT_EQ(exact.status, 0) << exact.err;
  const nlohmann::json a = nlohmann::json::parse(report.out);
  const nlohmann::json b = nlohmann::json::parse(exact.out);
  const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
  double largest = 0;
  ASSERT_EQ(a["centres"].size(), b["centres"].size());
  for (std::size_t k = 0; k < a["centres"].size(); ++k) {
    double metres = 0;
    wgs84.Inverse(a["centres"][k]["latitude"], a["centres"][k]["longitude"],
                  b["centres"][k]["latitude"], b["centres"][k]["longitude"], metres);
    largest = std::max(largest, metres);
  }
  // The coordinates are written to 1e-9 degree, 0.1 mm.
  EXPECT_GT(largest, 1);
  ExpectQuantity(a["analysis"]["geodesy"]["max_difference"], largest, "m", 0.001);

  const Outcome text = Calc(With(oblique, {"--format", "analysis"}));
  const std::string label =
      "\nMayor diferencia entre los centros del informe y las geodésicas exactas m = ";
  const std::size_t at = text.out.find(label);
  ASSERT_NE(at, std::string::npos) << text.out;
  EXPECT_NEAR(std::stod(text.out.substr(at + label.size())), largest, 0.0006);
}

TEST(JsonAnalysis, ARefusedPlanningValueIsAJsonRefusal) {
  const Outcome run = Calc({"--example", "--format", "json", "--date", "2026-02-30"});
  EXPECT_EQ(run.status, 3);
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["refusal"]["field"], "date");
  EXPECT_EQ(doc["refusal"]["rule"], "is not a day of the calendar");
}

}  // namespace
}  // namespace fotovuelo::exports_test
