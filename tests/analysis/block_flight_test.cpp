// Group 5 and "Flying the block": turn radius against its formula, the time
// of a turn, the skip order and the flight order, the flight time by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/analysis.h"
#include "analysis/block_flight.h"
#include "tests/analysis/textbook_flight.h"

namespace fotovuelo::analysis {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kG = 9.80665;

TEST(Turns, RadiusIsVSquaredOverGTanPhi) {
  struct Case {
    double speed_ms, bank_deg, radius_m;
  };
  // Worked by hand: 100 m/s at 45 degrees, 10000 / 9.80665 m.
  const Case cases[] = {
      {100, 45, 10000 / kG},
      {250 / 3.6, 20, (250 / 3.6) * (250 / 3.6) / (kG * std::tan(20 * kPi / 180))},
      {50, 30, 2500 / (kG * std::tan(kPi / 6))},
      {100, 60, 10000 / (kG * std::sqrt(3.0))},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(TurnRadius(c.speed_ms, c.bank_deg), c.radius_m, 1e-9 * c.radius_m);
  }
  // 250 km/h at 20 degrees: 1351.1 m.
  EXPECT_NEAR(TurnRadius(250 / 3.6, 20), 1351.1, 0.05);
}

TEST(Turns, TimeIsHalfCirclePlusTheStraightLeg) {
  const double r = 10000 / kG;  // 1019.716 m at 100 m/s
  // Lines 3000 m apart: a half circle and 3000 - 2r of straight flight.
  EXPECT_NEAR(TurnSeconds(3000, r, 100), (kPi * r + 3000 - 2 * r) / 100, 1e-12);
  // Exactly 2r apart: the half circle alone; closer still: the same.
  EXPECT_NEAR(TurnSeconds(2 * r, r, 100), kPi * r / 100, 1e-12);
  EXPECT_NEAR(TurnSeconds(500, r, 100), kPi * r / 100, 1e-12);
}

TEST(Turns, SmallestSkip) {
  const double r = 10000 / kG;  // 2r = 2039.43 m
  EXPECT_EQ(SkipFor(2040, r, 10), 1);
  EXPECT_EQ(SkipFor(2039, r, 10), 2);
  EXPECT_EQ(SkipFor(1020, r, 10), 2);  // 2 x 1020 = 2040 >= 2039.43
  EXPECT_EQ(SkipFor(1019, r, 10), 3);
  EXPECT_EQ(SkipFor(500, r, 12), 5);  // 4 x 500 = 2000 < 2039.43 <= 2500
  EXPECT_EQ(SkipFor(r, r, 10), 2);    // k d = 2r exactly
  // Four lines 500 m apart span 1500 m: no order keeps 2r.
  EXPECT_EQ(SkipFor(500, r, 4), 4);
  EXPECT_EQ(SkipFor(500, r, 1), 1);
  // A tight turn over lines a millimetre apart asks for more steps than an int.
  EXPECT_EQ(SkipFor(1e-3, 1e9, 20), 20);
}

std::vector<int> Strips(const std::vector<FlownLine>& order) {
  std::vector<int> strips;
  for (const FlownLine& line : order)
    strips.push_back(line.strip);
  return strips;
}

TEST(FlightOrder, SkipOrdersGoOutAndBack) {
  EXPECT_EQ(Strips(FlightOrder(5, 1)), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Strips(FlightOrder(6, 2)), (std::vector<int>{1, 3, 5, 6, 4, 2}));
  EXPECT_EQ(Strips(FlightOrder(5, 2)), (std::vector<int>{1, 3, 5, 4, 2}));
  EXPECT_EQ(Strips(FlightOrder(3, 2)), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(Strips(FlightOrder(7, 3)), (std::vector<int>{1, 4, 7, 5, 2, 3, 6}));
  EXPECT_TRUE(FlightOrder(0, 1).empty());
}

TEST(FlightOrder, EveryStripOnceDirectionsAlternateSkipsWithinPasses) {
  for (int strips = 1; strips <= 30; ++strips) {
    for (int skip = 1; skip <= strips; ++skip) {
      SCOPED_TRACE(::testing::Message() << strips << " strips, skip " << skip);
      const std::vector<FlownLine> order = FlightOrder(strips, skip);
      std::vector<int> sorted = Strips(order);
      std::sort(sorted.begin(), sorted.end());
      ASSERT_EQ(sorted.size(), static_cast<std::size_t>(strips));
      for (int s = 0; s < strips; ++s)
        ASSERT_EQ(sorted[static_cast<std::size_t>(s)], s + 1);
      EXPECT_EQ(order.front().strip, 1);
      int short_steps = 0;
      for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].along_azimuth, i % 2 == 0);
        if (i > 0 && std::abs(order[i].strip - order[i - 1].strip) < skip)
          ++short_steps;
      }
      // Only the steps from one pass to the next may be shorter than k.
      EXPECT_LE(short_steps, skip - 1);
    }
  }
}

TEST(BlockFlight, TurnsOfTheWorkedFlight) {
  // Three strips 2415 m apart at 250 km/h and 20 degrees: r = 1351.1 m, 2r =
  // 2702.2 m > 2415 m, so skip 2: 1, 3, 2. The turns: 4830 m (pi r + 4830 -
  // 2r) and 2415 m (pi r).
  const double v = 250 / 3.6;
  const double r = v * v / (kG * std::tan(20 * kPi / 180));
  const BlockFlight f = PlanBlockFlight(3, 2415, v, 20);
  EXPECT_NEAR(f.radius_m, r, 1e-9);
  EXPECT_EQ(f.skip, 2);
  EXPECT_TRUE(f.skip_fits);
  EXPECT_EQ(Strips(f.order), (std::vector<int>{1, 3, 2}));
  ASSERT_EQ(f.turns.size(), 2u);
  EXPECT_EQ(f.turns[0].distance_m, 4830);
  EXPECT_NEAR(f.turns[0].seconds, (kPi * r + 4830 - 2 * r) / v, 1e-9);
  EXPECT_EQ(f.turns[1].distance_m, 2415);
  EXPECT_NEAR(f.turns[1].seconds, kPi * r / v, 1e-9);
  EXPECT_NEAR(f.turn_seconds, f.turns[0].seconds + f.turns[1].seconds, 1e-9);
  EXPECT_NEAR(f.turns[0].seconds, 91.8, 0.05);
  EXPECT_NEAR(f.turns[1].seconds, 61.1, 0.05);
}

TEST(BlockFlight, ANarrowBlockIsFlownInOrder) {
  const BlockFlight f = PlanBlockFlight(3, 500, 100, 45);  // 2r = 2039 m, 1000 m wide
  EXPECT_FALSE(f.skip_fits);
  EXPECT_EQ(Strips(f.order), (std::vector<int>{1, 2, 3}));
}

TEST(FlightTime, LinesAtGroundSpeedAndTurns) {
  // The textbook flight: 4 strips 420 m apart, 8 photographs 400 m apart:
  // lines of 2800 m. 100 m/s at 20 degrees: r = 2801.9 m, 2r / 420 = 13.3, so
  // no skip fits in a block 1260 m wide and the lines go in order 1, 2, 3, 4.
  // A south wind of 36 km/h (10 m/s): north-going lines (1 and 3) at 110 m/s,
  // south-going (2 and 4) at 90 m/s.
  PlanningInputs in;
  in.wind_from_deg = 180;
  in.wind_speed_kmh = 36;
  const Analysis a = ComputeAnalysis(testing::TextbookFlight(), in);
  const double r = 10000 / (kG * std::tan(20 * kPi / 180));
  EXPECT_NEAR(a.time.flight.radius_m, r, 1e-9);
  EXPECT_EQ(Strips(a.time.flight.order), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(a.time.line_length_m, 2800);
  EXPECT_NEAR(a.time.line_seconds, 2 * 2800 / 110.0 + 2 * 2800 / 90.0, 1e-9);
  EXPECT_NEAR(a.time.flight.turn_seconds, 3 * kPi * r / 100, 1e-9);
  EXPECT_NEAR(a.time.total_seconds, a.time.line_seconds + 3 * kPi * r / 100, 1e-9);
}

TEST(FlightTime, BankAngleFromTheInputs) {
  PlanningInputs in;
  in.bank_angle_deg = 45;
  const Analysis a = ComputeAnalysis(testing::TextbookFlight(), in);
  EXPECT_NEAR(a.time.flight.radius_m, 10000 / kG, 1e-9);
}

}  // namespace
}  // namespace fotovuelo::analysis
