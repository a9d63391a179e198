// Groups 1 to 3 against values worked by hand (textbook_flight.h).
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/analysis.h"
#include "tests/analysis/textbook_flight.h"

namespace fotovuelo::analysis {
namespace {

using testing::TextbookFlight;

PlanningInputs WithPixel(double um) {
  PlanningInputs in;
  in.pixel_size_um = um;
  return in;
}

TEST(DigitalCamera, TextbookFigures) {
  // GSD = pixel x (Hnm - h) / f: 10 um x 1000 m / 0.1 m = 0.1 m over the mean
  // terrain; 1100 m over the lowest, 800 m over the highest.
  struct Case {
    double pixel_um;
    double gsd_mean_cm, gsd_lowest_cm, gsd_highest_cm;
    double along_px, across_px;  // 100 mm and 60 mm over the pixel
    double motion_px;            // 100 m/s x 0.001 s = 0.1 m over the GSD
    double half_pixel_s;         // GSD / 2 / 100 m/s
  };
  const Case cases[] = {
      {10, 10, 11, 8, 10000, 6000, 1.0, 0.0005},
      {5, 5, 5.5, 4, 20000, 12000, 2.0, 0.00025},
      {4.6, 4.6, 5.06, 3.68, 21739, 13043, 0.1 / 0.046, 0.023 / 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixel_um);
    const Analysis a = ComputeAnalysis(TextbookFlight(), WithPixel(c.pixel_um));
    ASSERT_TRUE(a.camera);
    EXPECT_NEAR(a.camera->gsd_mean_cm, c.gsd_mean_cm, 1e-9);
    EXPECT_NEAR(a.camera->gsd_lowest_cm, c.gsd_lowest_cm, 1e-9);
    ASSERT_TRUE(a.camera->gsd_highest_cm);
    EXPECT_NEAR(*a.camera->gsd_highest_cm, c.gsd_highest_cm, 1e-9);
    EXPECT_EQ(a.camera->image_along_px, c.along_px);
    EXPECT_EQ(a.camera->image_across_px, c.across_px);
    EXPECT_NEAR(a.camera->motion_cruise_px, c.motion_px, 1e-9);
    EXPECT_NEAR(a.camera->half_pixel_shutter_s, c.half_pixel_s, 1e-12);
  }
}

TEST(DigitalCamera, NeedsThePixelSizeAndHeightAboveTheTerrain) {
  EXPECT_FALSE(ComputeAnalysis(TextbookFlight(), PlanningInputs{}).camera);
  FlightForAnalysis on_ground = TextbookFlight();
  on_ground.altitude_m = on_ground.terrain_mean_m;
  const Analysis a = ComputeAnalysis(on_ground, WithPixel(10));
  EXPECT_FALSE(a.camera);
  EXPECT_FALSE(a.above_mean_terrain);
}

TEST(Terrain, TextbookOverlapsAndScales) {
  // Over the highest terrain (300 m): 800 m above it, footprint 800 x 480 m;
  // forward 1 - 400 / 800 = 50 %, side 1 - 420 / 480 = 12.5 %.
  // Over the lowest (0 m): 1100 m, footprint 1100 x 660 m;
  // forward 1 - 400 / 1100 = 63.64 %, side 1 - 420 / 660 = 36.36 %.
  const Analysis a = ComputeAnalysis(TextbookFlight(), PlanningInputs{});
  const TerrainFigures& t = a.terrain;
  ASSERT_TRUE(t.forward_highest_pct && t.side_highest_pct);
  ASSERT_TRUE(t.forward_lowest_pct && t.side_lowest_pct);
  EXPECT_NEAR(*t.forward_highest_pct, 50, 1e-9);
  EXPECT_NEAR(*t.side_highest_pct, 12.5, 1e-9);
  EXPECT_NEAR(*t.forward_lowest_pct, 700.0 / 11, 1e-9);
  EXPECT_NEAR(*t.side_lowest_pct, 400.0 / 11, 1e-9);
  EXPECT_NEAR(*t.scale_highest, 8000, 1e-6);
  EXPECT_NEAR(*t.scale_lowest, 11000, 1e-6);
  EXPECT_TRUE(t.forward_warning);
  EXPECT_FALSE(t.side_warning);
  EXPECT_FALSE(t.terrain_warning);
}

TEST(Terrain, TheWorkedFlightOverItsHighestGround) {
  // Scale 15000, f 152.4 mm, frame 230 mm, Hnm 2586 m, terrain 100 / 500 m,
  // base 1380 m, spacing 2415 m. Over 500 m: 2086 m / 0.1524 m x 0.23 m =
  // 3148.16 m; 1 - 1380 / 3148.16 = 56.16 %, 1 - 2415 / 3148.16 = 23.29 %.
  FlightForAnalysis f = TextbookFlight();
  f.focal_m = 0.1524;
  f.frame_along_m = f.frame_across_m = 0.23;
  f.base_m = 1380;
  f.spacing_m = 2415;
  f.altitude_m = 2586;
  f.terrain_min_m = 100;
  f.terrain_max_m = 500;
  f.terrain_mean_m = 300;
  const Analysis a = ComputeAnalysis(f, WithPixel(9));
  const double footprint = 0.23 * 2086 / 0.1524;
  EXPECT_NEAR(*a.terrain.forward_highest_pct, 100 * (1 - 1380 / footprint), 1e-9);
  EXPECT_NEAR(*a.terrain.forward_highest_pct, 56.16, 0.005);
  EXPECT_NEAR(*a.terrain.side_highest_pct, 23.29, 0.005);
  // The report's own scale numbers for this flight: 1/13687 and 1/16312.
  EXPECT_EQ(std::trunc(*a.terrain.scale_highest), 13687);
  EXPECT_EQ(std::trunc(*a.terrain.scale_lowest), 16312);
  // GSD 9 um x 2286 m / 0.1524 m = 13.5 cm.
  EXPECT_NEAR(a.camera->gsd_mean_cm, 13.5, 1e-9);
}

// Each warning on the case built for it, and not on its neighbour on the safe
// side. Footprint along = Hnm - h (frame = focal length), across 0.6 of it.
TEST(Terrain, WarningsAndTheirSafeNeighbours) {
  struct Case {
    double highest_m;
    bool forward, side, terrain;
  };
  const Case cases[] = {
      {248, false, false, false},  // 852 m: forward 1 - 400 / 852 = 53.05 %
      {250, true, false, false},   // 850 m: 52.94 %
      {322, true, false, false},   // side 1 - 420 / (0.6 x 778) = 10.03 %
      {323, true, true, false},    // 1 - 420 / (0.6 x 777) = 9.91 %
      {1099, true, true, false},   // 1 m above the highest ground
      {1100, false, false, true},  // the ground at the flying altitude
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highest_m);
    FlightForAnalysis f = TextbookFlight();
    f.terrain_max_m = c.highest_m;
    const TerrainFigures t = ComputeAnalysis(f, PlanningInputs{}).terrain;
    EXPECT_EQ(t.forward_warning, c.forward);
    EXPECT_EQ(t.side_warning, c.side);
    EXPECT_EQ(t.terrain_warning, c.terrain);
    EXPECT_EQ(t.forward_highest_pct.has_value(), !c.terrain);
  }
}

TEST(Stereo, CoverOfEachStrip) {
  struct Case {
    double length_m;
    int photos;  // the report's count: the quotient L / base rounded up
    double stereo_m, shortfall_m;
    int to_cover, with_spares;
  };
  const Case cases[] = {
      // 3000 / 400 = 7.5 -> 8; 7 x 400 = 2800, 200 short; 8 x 400 >= 3000 needs 9.
      {3000, 8, 2800, 200, 9, 11},
      // An exact quotient: 2800 / 400 = 7; 6 x 400 = 2400, 400 short; 8 photos.
      {2800, 7, 2400, 400, 8, 10},
      // One photograph covers nothing in stereo.
      {100, 1, 0, 100, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length_m);
    FlightForAnalysis f = TextbookFlight();
    f.area_length_m = c.length_m;
    f.photos_per_strip = c.photos;
    const StereoFigures s = ComputeAnalysis(f, PlanningInputs{}).stereo;
    EXPECT_EQ(s.photos, c.photos);
    EXPECT_DOUBLE_EQ(s.stereo_m, c.stereo_m);
    EXPECT_DOUBLE_EQ(s.shortfall_m, c.shortfall_m);
    EXPECT_EQ(s.photos_to_cover, c.to_cover);
    EXPECT_EQ(s.photos_with_spares, c.with_spares);
  }
}

}  // namespace
}  // namespace fotovuelo::analysis
