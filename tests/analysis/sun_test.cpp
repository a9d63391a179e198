// Group 6: the sun against every row of tests/data/sun.csv (Astropy; see
// tests/data/README.md): 0.05 degree of elevation and one minute of time.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/sun.h"

namespace fotovuelo::analysis {
namespace {

constexpr double kElevationTolerance = 0.05;  // degrees
constexpr double kTimeTolerance = 1.0;        // minutes

struct Row {
  std::string place;
  double latitude = 0, longitude = 0;
  CalendarDate date;
  std::string sunrise, noon, sunset;
  double max_elevation = 0;
  std::string from30, to30;
};

std::vector<Row> ReadReference() {
  std::ifstream file(std::string(FOTOVUELO_TEST_DATA) + "/sun.csv");
  std::vector<Row> rows;
  std::string line;
  std::getline(file, line);  // the heading
  while (std::getline(file, line)) {
    std::vector<std::string> cells;
    std::stringstream cells_of(line);
    for (std::string cell; std::getline(cells_of, cell, ',');)
      cells.push_back(cell);
    if (cells.size() != 10)
      continue;
    Row row;
    row.place = cells[0];
    row.latitude = std::stod(cells[1]);
    row.longitude = std::stod(cells[2]);
    row.date.year = std::stoi(cells[3].substr(0, 4));
    row.date.month = std::stoi(cells[3].substr(5, 2));
    row.date.day = std::stoi(cells[3].substr(8, 2));
    row.sunrise = cells[4];
    row.noon = cells[5];
    row.sunset = cells[6];
    row.max_elevation = std::stod(cells[7]);
    row.from30 = cells[8];
    row.to30 = cells[9];
    rows.push_back(row);
  }
  return rows;
}

// hh:mm:ss as minutes of the UTC day.
double Minutes(const std::string& hms) {
  return std::stoi(hms.substr(0, 2)) * 60 + std::stoi(hms.substr(3, 2)) +
         std::stoi(hms.substr(6, 2)) / 60.0;
}

// Our local minutes of the date less the reference's UTC time of day, in
// minutes; the reference time may lie on the UTC day before or after, so the
// difference is taken modulo a day.
double Difference(double local_minutes, double utc_offset_h, const std::string& reference) {
  const double ours_utc = local_minutes - 60 * utc_offset_h;
  return std::remainder(ours_utc - Minutes(reference), 1440.0);
}

void ExpectEvent(const char* what, const std::optional<double>& ours, double offset,
                 const std::string& reference) {
  SCOPED_TRACE(what);
  if (reference == "none") {
    EXPECT_FALSE(ours) << "we have " << *ours;
    return;
  }
  ASSERT_TRUE(ours) << "the reference has " << reference;
  EXPECT_NEAR(Difference(*ours, offset, reference), 0, kTimeTolerance);
}

TEST(Sun, EveryReferenceRow) {
  const std::vector<Row> rows = ReadReference();
  ASSERT_EQ(rows.size(), 28u) << "tests/data/sun.csv: seven places, four dates";
  int no_sunrise = 0, no_window = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.place + " " + std::to_string(row.date.month) + "/" +
                 std::to_string(row.date.day));
    // The zone of the place's meridian: its local date is the row's date, and
    // a solar day's events fall around it.
    const double offset = std::round(row.longitude / 15);
    const SunDay day = SunForDay(row.date, offset, row.latitude, row.longitude, 30);
    EXPECT_NEAR(day.max_elevation_deg, row.max_elevation, kElevationTolerance);
    EXPECT_NEAR(Difference(day.noon_min, offset, row.noon), 0, kTimeTolerance);
    ExpectEvent("sunrise", day.horizon.rises_min, offset, row.sunrise);
    ExpectEvent("sunset", day.horizon.sets_min, offset, row.sunset);
    ExpectEvent("30 degrees rising", day.window.rises_min, offset, row.from30);
    ExpectEvent("30 degrees falling", day.window.sets_min, offset, row.to30);
    if (row.sunrise == "none") {
      ++no_sunrise;
      EXPECT_EQ(day.horizon.crossing, row.max_elevation < kSunriseElevationDeg
                                          ? LevelCrossing::kAlwaysBelow
                                          : LevelCrossing::kAlwaysAbove);
    }
    if (row.from30 == "none") {
      ++no_window;
      EXPECT_EQ(day.window.crossing, LevelCrossing::kAlwaysBelow);
    }
  }
  // The table holds the cases the issue names.
  EXPECT_EQ(no_sunrise, 2);  // polar day and polar night at Longyearbyen
  EXPECT_GE(no_window, 5);
}

// The same day told in another zone: the events are the same instants.
TEST(Sun, TheOffsetMovesTheClockNotTheSun) {
  const CalendarDate date{2026, 6, 21};
  const SunDay utc = SunForDay(date, 0, 40.4168, -3.7038, 30);
  const SunDay madrid = SunForDay(date, 2, 40.4168, -3.7038, 30);
  EXPECT_NEAR(madrid.noon_min - 120, utc.noon_min, 1e-3);
  EXPECT_NEAR(*madrid.horizon.rises_min - 120, *utc.horizon.rises_min, 1e-3);
  EXPECT_NEAR(madrid.max_elevation_deg, utc.max_elevation_deg, 1e-9);
  // Sydney's sunrise told in UTC falls on the day before: 19:43 on 22 September.
  const SunDay sydney = SunForDay({2026, 9, 23}, 0, -33.8688, 151.2093, 30);
  EXPECT_LT(*sydney.horizon.rises_min, 0);
  EXPECT_NEAR(*sydney.horizon.rises_min + 1440, Minutes("19:43:58"), kTimeTolerance);
}

TEST(Sun, WholeDayAboveTheLevel) {
  // Longyearbyen at the June solstice: the lower culmination stands near
  // 78.2 + 23.4 - 90 = 11.7 degrees. At 5 degrees the window is the whole
  // day; at 12 it opens and closes.
  const CalendarDate date{2026, 6, 21};
  EXPECT_EQ(SunForDay(date, 1, 78.2232, 15.6267, 5).window.crossing, LevelCrossing::kAlwaysAbove);
  const SunDay twelve = SunForDay(date, 1, 78.2232, 15.6267, 12);
  EXPECT_EQ(twelve.window.crossing, LevelCrossing::kCrosses);
  EXPECT_TRUE(twelve.window.rises_min && twelve.window.sets_min);
}

TEST(Sun, JulianDays) {
  // Meeus, "Astronomical Algorithms", example 7.a and the epoch J2000.0.
  EXPECT_EQ(JulianDayAtMidnight({1957, 10, 4}), 2436115.5);
  EXPECT_EQ(JulianDayAtMidnight({2000, 1, 1}), 2451544.5);
  EXPECT_EQ(JulianDayAtMidnight({1900, 1, 1}), 2415020.5);
  EXPECT_EQ(JulianDayAtMidnight({2100, 12, 31}), 2488433.5);
  EXPECT_EQ(JulianDayAtMidnight({2024, 3, 1}) - JulianDayAtMidnight({2024, 2, 28}), 2);
}

TEST(Sun, CalendarDates) {
  EXPECT_TRUE(IsCalendarDate(2024, 2, 29));
  EXPECT_FALSE(IsCalendarDate(2026, 2, 29));
  EXPECT_TRUE(IsCalendarDate(2000, 2, 29));
  EXPECT_FALSE(IsCalendarDate(2100, 2, 29));
  EXPECT_FALSE(IsCalendarDate(2026, 4, 31));
  EXPECT_FALSE(IsCalendarDate(2026, 13, 1));
  EXPECT_FALSE(IsCalendarDate(2026, 0, 1));
  EXPECT_FALSE(IsCalendarDate(2026, 1, 0));
  EXPECT_TRUE(IsCalendarDate(2026, 12, 31));
}

}  // namespace
}  // namespace fotovuelo::analysis
