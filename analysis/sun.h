// The sun over one day at one place: its position from NOAA's solar position
// equations (the "General Solar Position Calculations" of NOAA's Global
// Monitoring Laboratory, after Jean Meeus, "Astronomical Algorithms"), and the
// day's events found by solving the elevation at each event's own time.
//
// Accuracy. NOAA states its equations good to about 0.01 degree in position
// and a minute in time over 1900-2100 for latitudes within the polar circles;
// against Astropy (tests/data/sun.csv) they keep within 0.05 degree of
// elevation and a minute of time everywhere, the Arctic included, because
// every event here is iterated to the elevation it is defined by. The one-step
// sunrise formula (the hour angle of the event from the declination at noon)
// would drift by more than a minute above about 70 degrees of latitude, where
// the sun crosses a level slowly and the declination moves meanwhile.
//
// Elevations are geometric: no refraction is added. Sunrise and sunset are the
// times the sun's centre stands at -0.833 degrees (34' of refraction at the
// horizon and 16' of semi-diameter), the usual convention of almanacs.
//
// Time. The equations take Universal Time; the difference from Terrestrial
// Time (about 69 s in 2026) moves the sun by some 0.0007 degree, well within
// the equations' own error, and is left out, as NOAA does.
#pragma once

#include <optional>

namespace fotovuelo::analysis {

// A day of the Gregorian calendar.
struct CalendarDate {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31

  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Whether year-month-day is a day of the Gregorian calendar.
bool IsCalendarDate(int year, int month, int day);

// The Julian day number at 0 h UT of a Gregorian date (Meeus, chapter 7).
double JulianDayAtMidnight(const CalendarDate& date);

// Where the sun stands for an observer, from NOAA's equations.
struct SunPosition {
  double declination_deg = 0;       // degrees, north positive
  double equation_of_time_min = 0;  // minutes: apparent less mean solar time
  double hour_angle_deg = 0;        // degrees in [-180, 180), west of the meridian positive
  double elevation_deg = 0;         // geometric elevation of the centre, degrees
};

// The sun at Julian day `jd` (UT) for latitude `latitude_deg` (north positive)
// and longitude `longitude_deg` (east positive).
SunPosition SunAt(double jd, double latitude_deg, double longitude_deg);

// The elevation of the sun's centre at sunrise and sunset, degrees.
inline constexpr double kSunriseElevationDeg = -0.833;

// How the sun stands to one level (the horizon, or the lowest elevation the
// photographs allow) over the solar day.
enum class LevelCrossing {
  kCrosses,      // it passes through the level on at least one side of noon
  kAlwaysAbove,  // it stays above the level from the lower culmination before noon to the one after
  kAlwaysBelow,  // it never reaches the level
};

// Times are minutes after local midnight of the date asked for (local time is
// UT + utc_offset hours); they may be negative or beyond 1440 when an event of
// that solar day falls on the local day before or after.
struct LevelTimes {
  LevelCrossing crossing = LevelCrossing::kAlwaysBelow;
  // The sun rises through the level before noon / sets through it after.
  // Nothing when it does not cross the level on that side of noon: it never
  // reaches the level, or it is already (still) above it at the lower
  // culmination; on a polar day's first or last day only one side crosses.
  std::optional<double> rises_min;
  std::optional<double> sets_min;
};

struct SunDay {
  double noon_min = 0;           // time of the highest elevation, local minutes
  double max_elevation_deg = 0;  // the highest geometric elevation of the day
  LevelTimes horizon;            // sunrise and sunset: the centre at -0.833 degrees
  LevelTimes window;             // the elevation at or above the lowest one asked for
};

// The solar day whose noon lies nearest to local noon of `date`, at the place.
// `min_elevation_deg` is the lowest elevation at which the photographs may be
// taken.
SunDay SunForDay(const CalendarDate& date, double utc_offset_h, double latitude_deg,
                 double longitude_deg, double min_elevation_deg);

}  // namespace fotovuelo::analysis
