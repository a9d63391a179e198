// Group 4: the wind triangle against a vector computation written here,
// independently of analysis/wind.cpp's trigonometry, and the warnings.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis/analysis.h"
#include "analysis/wind.h"
#include "tests/analysis/textbook_flight.h"

namespace fotovuelo::analysis {
namespace {

using testing::TextbookFlight;

constexpr double kRad = std::numbers::pi / 180;

struct Vec {
  double east, north;
};
Vec operator+(Vec a, Vec b) {
  return {a.east + b.east, a.north + b.north};
}
Vec operator*(double k, Vec a) {
  return {k * a.east, k * a.north};
}
double Dot(Vec a, Vec b) {
  return a.east * b.east + a.north * b.north;
}
Vec Unit(double bearing_deg) {
  return {std::sin(bearing_deg * kRad), std::cos(bearing_deg * kRad)};
}

// The air vector that, added to the wind, moves the aircraft along the track:
// its component across the track cancels the wind's, its length is the
// airspeed. Ground speed: the sum along the track; heading: the air vector's
// bearing.
struct Oracle {
  double ground_speed, heading_deg, crab_deg;
};
Oracle Triangle(double track_deg, double airspeed, double wind_from_deg, double wind_speed) {
  const Vec along = Unit(track_deg);
  const Vec right = Unit(track_deg + 90);
  const Vec wind = wind_speed * Unit(wind_from_deg + 180);  // blows toward
  const double air_right = -Dot(wind, right);
  const double air_along = std::sqrt(airspeed * airspeed - air_right * air_right);
  const Vec air = air_along * along + air_right * right;
  Oracle o;
  o.ground_speed = Dot(air + wind, along);
  o.heading_deg = std::atan2(air.east, air.north) / kRad;
  if (o.heading_deg < 0)
    o.heading_deg += 360;
  o.crab_deg = std::remainder(o.heading_deg - track_deg, 360.0);
  return o;
}

TEST(WindTriangle, AgreesWithTheVectors) {
  struct Case {
    double track, airspeed, from, speed;
  };
  const Case cases[] = {
      {0, 250, 270, 40}, {180, 250, 270, 40},    {0, 250, 0, 60},        {0, 250, 180, 60},
      {45, 200, 90, 35}, {135, 180, 10, 70},     {225, 300, 359, 90},    {315, 150, 200, 120},
      {90, 360, 45, 0},  {12.5, 220, 12.5, 219}, {359.9, 250, 0.1, 100}, {270, 250, 180, 249},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.track << " " << c.airspeed << " " << c.from << " " << c.speed);
    const WindEffect e = WindOnTrack(c.track, c.airspeed, c.from, c.speed);
    const Oracle o = Triangle(c.track, c.airspeed, c.from, c.speed);
    ASSERT_TRUE(e.holds_line);
    EXPECT_NEAR(e.ground_speed_kmh, o.ground_speed, 1e-9);
    EXPECT_NEAR(e.crab_deg, o.crab_deg, 1e-9);
    EXPECT_NEAR(std::remainder(e.heading_deg - o.heading_deg, 360.0), 0, 1e-9);
    EXPECT_GE(e.heading_deg, 0);
    EXPECT_LT(e.heading_deg, 360);
    // The airspeed that gives this ground speed is the one flown.
    EXPECT_NEAR(AirspeedForGroundSpeed(c.track, e.ground_speed_kmh, c.from, c.speed), c.airspeed,
                1e-9);
  }
}

TEST(WindTriangle, ConventionOfSigns) {
  // Flying north with the wind from the east (from the right): the nose turns
  // right, into it.
  const WindEffect right = WindOnTrack(0, 250, 90, 40);
  EXPECT_GT(right.crab_deg, 0);
  EXPECT_NEAR(right.heading_deg, std::asin(40.0 / 250) / kRad, 1e-12);
  // A headwind slows, a tailwind speeds up, by the wind's speed.
  EXPECT_DOUBLE_EQ(WindOnTrack(0, 250, 0, 40).ground_speed_kmh, 210);
  EXPECT_DOUBLE_EQ(WindOnTrack(0, 250, 180, 40).ground_speed_kmh, 290);
}

TEST(WindTriangle, LinesTheAircraftCannotHold) {
  EXPECT_FALSE(WindOnTrack(0, 250, 90, 250).holds_line);  // crosswind equal to the airspeed
  EXPECT_FALSE(WindOnTrack(0, 250, 0, 260).holds_line);   // headwind above it
  EXPECT_FALSE(WindOnTrack(0, 250, 0, 250).holds_line);   // no ground speed left
  EXPECT_TRUE(WindOnTrack(0, 250, 90, 249).holds_line);
  EXPECT_TRUE(WindOnTrack(0, 250, 0, 249).holds_line);
}

PlanningInputs Wind(double from, double speed) {
  PlanningInputs in;
  in.wind_from_deg = from;
  in.wind_speed_kmh = speed;
  return in;
}

TEST(WindFigures, BothDirectionsOfTheLines) {
  // Lines flown north, then south; airspeed 360 km/h = 100 m/s; a west wind
  // of 36 km/h. Interval: base 400 m over the ground speed; image motion:
  // ground speed x 1 ms x f / (Hnm - mean terrain) on the image, in um.
  PlanningInputs in = Wind(270, 36);
  in.pixel_size_um = 10;
  const Analysis a = ComputeAnalysis(TextbookFlight(), in);
  ASSERT_FALSE(a.wind.calm);
  for (int k = 0; k < 2; ++k) {
    const DirectionFigures& d = a.wind.directions[static_cast<std::size_t>(k)];
    const double track = 180.0 * k;
    EXPECT_EQ(d.track_deg, track);
    const Oracle o = Triangle(track, 360, 270, 36);
    EXPECT_NEAR(d.wind.ground_speed_kmh, o.ground_speed, 1e-9);
    EXPECT_NEAR(d.wind.crab_deg, o.crab_deg, 1e-9);
    const double ground_ms = o.ground_speed / 3.6;
    EXPECT_NEAR(d.interval_s, 400 / ground_ms, 1e-9);
    EXPECT_NEAR(d.motion_um, ground_ms * 0.001 * 0.1 / 1000 * 1e6, 1e-9);
    ASSERT_TRUE(d.motion_px);
    EXPECT_NEAR(*d.motion_px, ground_ms * 0.001 / 0.1, 1e-9);
  }
  // From the left going north, from the right going south.
  EXPECT_LT(a.wind.directions[0].wind.crab_deg, 0);
  EXPECT_GT(a.wind.directions[1].wind.crab_deg, 0);
}

TEST(WindFigures, CalmAndMissingDirection) {
  Analysis a = ComputeAnalysis(TextbookFlight(), PlanningInputs{});
  EXPECT_TRUE(a.wind.calm);
  EXPECT_FALSE(a.wind.direction_missing);
  EXPECT_EQ(a.wind.directions[0].wind.ground_speed_kmh, 360);
  EXPECT_EQ(a.wind.directions[1].wind.ground_speed_kmh, 360);
  PlanningInputs speed_only;
  speed_only.wind_speed_kmh = 50;
  a = ComputeAnalysis(TextbookFlight(), speed_only);
  EXPECT_TRUE(a.wind.calm);
  EXPECT_TRUE(a.wind.direction_missing);
  EXPECT_EQ(a.wind.directions[0].wind.ground_speed_kmh, 360);
}

// The crab warning: above 5 degrees. A pure crosswind w gives asin(w / 360).
TEST(WindWarnings, CrabAngle) {
  const double just_over = 360 * std::sin(5.05 * kRad);
  const double just_under = 360 * std::sin(4.95 * kRad);
  Analysis a = ComputeAnalysis(TextbookFlight(), Wind(90, just_over));
  EXPECT_TRUE(a.wind.directions[0].crab_warning);
  EXPECT_TRUE(a.wind.directions[1].crab_warning);
  a = ComputeAnalysis(TextbookFlight(), Wind(90, just_under));
  EXPECT_FALSE(a.wind.directions[0].crab_warning);
  EXPECT_FALSE(a.wind.directions[1].crab_warning);
}

// Ground speed above Vo. The textbook flight's Vo is 500 km/h, its airspeed
// 360: flying north, a south wind (a tailwind) of w gives 360 + w.
TEST(WindWarnings, GroundSpeedAboveTheOperatingSpeed) {
  FlightForAnalysis f = TextbookFlight();
  f.operating_kmh = 380;
  // 20 km/h of tailwind: exactly Vo, no warning; either way the south-going
  // lines have a headwind.
  Analysis a = ComputeAnalysis(f, Wind(180, 20));
  EXPECT_FALSE(a.wind.directions[0].speed_warning);
  EXPECT_FALSE(a.wind.directions[1].speed_warning);
  // 30 km/h: 390 km/h. Flying 350 km/h brings it to 380; V. Mínima 200.
  a = ComputeAnalysis(f, Wind(180, 30));
  const DirectionFigures& d = a.wind.directions[0];
  EXPECT_TRUE(d.speed_warning);
  EXPECT_FALSE(a.wind.directions[1].speed_warning);
  ASSERT_TRUE(d.cure_airspeed_kmh);
  EXPECT_NEAR(*d.cure_airspeed_kmh, 350, 1e-9);
  EXPECT_TRUE(d.cure_above_min);
  // With V. Mínima 351 the cure would stall the aircraft; with 350 it holds.
  f.min_kmh = 351;
  a = ComputeAnalysis(f, Wind(180, 30));
  EXPECT_TRUE(a.wind.directions[0].speed_warning);
  EXPECT_FALSE(a.wind.directions[0].cure_above_min);
  f.min_kmh = 350;
  a = ComputeAnalysis(f, Wind(180, 30));
  EXPECT_TRUE(a.wind.directions[0].cure_above_min);
  // A tailwind of 380 km/h alone reaches Vo: no airspeed cures it.
  f.min_kmh = 0;
  f.cruise_kmh = 400;
  a = ComputeAnalysis(f, Wind(180, 380));
  EXPECT_TRUE(a.wind.directions[0].speed_warning);
  EXPECT_FALSE(a.wind.directions[0].cure_airspeed_kmh);
  // Calm air faster than Vo: slowing to Vo cures it.
  f = TextbookFlight();
  f.operating_kmh = 300;
  a = ComputeAnalysis(f, PlanningInputs{});
  EXPECT_TRUE(a.wind.directions[0].speed_warning);
  EXPECT_NEAR(*a.wind.directions[0].cure_airspeed_kmh, 300, 1e-9);
  f.operating_kmh = 360;
  a = ComputeAnalysis(f, PlanningInputs{});
  EXPECT_FALSE(a.wind.directions[0].speed_warning);
}

// The interval at ground speed against the camera's cycle: calm air, 400 m at
// 100 m/s is 4 s.
TEST(WindWarnings, IntervalShorterThanTheCameraCycle) {
  PlanningInputs in;
  in.camera_cycle_s = 4.1;
  Analysis a = ComputeAnalysis(TextbookFlight(), in);
  EXPECT_NEAR(a.wind.directions[0].interval_s, 4, 1e-12);
  EXPECT_TRUE(a.wind.directions[0].cycle_warning);
  in.camera_cycle_s = 3.9;
  a = ComputeAnalysis(TextbookFlight(), in);
  EXPECT_FALSE(a.wind.directions[0].cycle_warning);
  // A tailwind shortens the interval on one direction only.
  in = Wind(180, 20);  // north-going lines at 380 km/h: 3.79 s
  in.camera_cycle_s = 3.9;
  a = ComputeAnalysis(TextbookFlight(), in);
  EXPECT_TRUE(a.wind.directions[0].cycle_warning);
  EXPECT_FALSE(a.wind.directions[1].cycle_warning);
  // Without a cycle, nothing to compare.
  a = ComputeAnalysis(TextbookFlight(), Wind(180, 300));
  EXPECT_FALSE(a.wind.directions[0].cycle_warning);
}

TEST(WindWarnings, ALineTheAircraftCannotHold) {
  Analysis a = ComputeAnalysis(TextbookFlight(), Wind(90, 360));
  EXPECT_FALSE(a.wind.directions[0].wind.holds_line);
  EXPECT_FALSE(a.time.wind_allows);
  a = ComputeAnalysis(TextbookFlight(), Wind(90, 359));
  EXPECT_TRUE(a.wind.directions[0].wind.holds_line);
  EXPECT_TRUE(a.time.wind_allows);
}

}  // namespace
}  // namespace fotovuelo::analysis
