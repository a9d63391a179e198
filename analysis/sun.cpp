#include "analysis/sun.h"

#include <cmath>
#include <numbers>

namespace fotovuelo::analysis {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

double Sin(double degrees) {
  return std::sin(degrees * kDegree);
}
double Cos(double degrees) {
  return std::cos(degrees * kDegree);
}

// x reduced to [-180, 180).
double Wrapped180(double x) {
  return x - 360 * std::floor((x + 180) / 360);
}

// The Julian day of J2000.0 and the days of a Julian century.
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;

// The elevation at a given time, for the iterations below.
double ElevationAt(double jd, double latitude_deg, double longitude_deg) {
  return SunAt(jd, latitude_deg, longitude_deg).elevation_deg;
}

// The time near `jd` at which the hour angle is `target_deg`. The hour angle
// grows by 360 degrees a day, to within the equation of time's slow change
// (under a minute a day), so each step removes nearly all the error: three
// steps leave well under a millisecond.
double TimeOfHourAngle(double jd, double target_deg, double latitude_deg, double longitude_deg) {
  for (int step = 0; step < 4; ++step) {
    const double ha = SunAt(jd, latitude_deg, longitude_deg).hour_angle_deg;
    jd -= Wrapped180(ha - target_deg) / 360;
  }
  return jd;
}

// The time of the highest elevation in [low, high], where the elevation rises
// to one maximum and falls from it: golden-section search to a tenth of a
// second. The maximum sits off the meridian transit by the declination's drift
// (over a minute at 78 degrees of latitude near an equinox), so it is searched
// for rather than taken at the transit.
double TimeOfMaximum(double low, double high, double latitude_deg, double longitude_deg) {
  constexpr double kTolerance = 0.1 / 86400;
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  double a = low, b = high;
  double c = b - ratio * (b - a), d = a + ratio * (b - a);
  double fc = ElevationAt(c, latitude_deg, longitude_deg);
  double fd = ElevationAt(d, latitude_deg, longitude_deg);
  while (b - a > kTolerance) {
    if (fc > fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - ratio * (b - a);
      fc = ElevationAt(c, latitude_deg, longitude_deg);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + ratio * (b - a);
      fd = ElevationAt(d, latitude_deg, longitude_deg);
    }
  }
  return (a + b) / 2;
}

// The time in [from, to] at which the elevation passes through `level`, given
// that it lies below the level at one end and at or above it at the other:
// bisection on the elevation computed at each trial time, to a hundredth of a
// second (about 23 halvings of half a day).
double TimeOfLevel(double from, double to, double level_deg, double latitude_deg,
                   double longitude_deg) {
  constexpr double kTolerance = 0.01 / 86400;
  const bool rising = ElevationAt(from, latitude_deg, longitude_deg) < level_deg;
  while (to - from > kTolerance) {
    const double middle = (from + to) / 2;
    const bool below = ElevationAt(middle, latitude_deg, longitude_deg) < level_deg;
    if (below == rising) {
      from = middle;
    } else {
      to = middle;
    }
  }
  return (from + to) / 2;
}

}  // namespace

bool IsCalendarDate(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1)
    return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int days = month == 2 && leap ? 29 : kDays[month - 1];
  return day <= days;
}

double JulianDayAtMidnight(const CalendarDate& date) {
  // Meeus, "Astronomical Algorithms", 2nd ed., chapter 7: January and
  // February count as months 13 and 14 of the year before; B is the
  // Gregorian correction.
  int y = date.year;
  int m = date.month;
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const int a = y / 100;
  const int b = 2 - a + a / 4;
  return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + date.day + b - 1524.5;
}

SunPosition SunAt(double jd, double latitude_deg, double longitude_deg) {
  // NOAA's spreadsheet, column by column; the names are its column headings.
  const double T = (jd - kJ2000) / kDaysPerCentury;  // Julian century
  const double L0 =
      std::fmod(280.46646 + T * (36000.76983 + T * 0.0003032), 360.0);  // geom mean long
  const double M = 357.52911 + T * (35999.05029 - 0.0001537 * T);       // geom mean anomaly
  const double e = 0.016708634 - T * (0.000042037 + 0.0000001267 * T);  // eccentricity of the orbit
  const double C = Sin(M) * (1.914602 - T * (0.004817 + 0.000014 * T)) +
                   Sin(2 * M) * (0.019993 - 0.000101 * T) +
                   Sin(3 * M) * 0.000289;  // equation of centre
  const double true_longitude = L0 + C;
  const double omega = 125.04 - 1934.136 * T;  // longitude of the Moon's ascending node
  const double apparent_longitude = true_longitude - 0.00569 - 0.00478 * Sin(omega);
  const double mean_obliquity =
      23 + (26 + (21.448 - T * (46.815 + T * (0.00059 - T * 0.001813))) / 60) / 60;
  const double obliquity = mean_obliquity + 0.00256 * Cos(omega);
  const double declination = std::asin(Sin(obliquity) * Sin(apparent_longitude)) / kDegree;
  const double yy = std::pow(std::tan(obliquity / 2 * kDegree), 2);
  const double equation_of_time =
      4 *
      (yy * Sin(2 * L0) - 2 * e * Sin(M) + 4 * e * yy * Sin(M) * Cos(2 * L0) -
       0.5 * yy * yy * Sin(4 * L0) - 1.25 * e * e * Sin(2 * M)) /
      kDegree;

  // True solar time in minutes from the UT time of day; the hour angle is
  // zero at true solar noon.
  const double ut_minutes = (jd + 0.5 - std::floor(jd + 0.5)) * 1440;
  const double true_solar_minutes = ut_minutes + equation_of_time + 4 * longitude_deg;
  const double hour_angle = Wrapped180(true_solar_minutes / 4 - 180);

  const double cos_zenith =
      Sin(latitude_deg) * Sin(declination) + Cos(latitude_deg) * Cos(declination) * Cos(hour_angle);
  const double zenith = std::acos(std::fmax(-1.0, std::fmin(1.0, cos_zenith))) / kDegree;
  return SunPosition{declination, equation_of_time, hour_angle, 90 - zenith};
}

SunDay SunForDay(const CalendarDate& date, double utc_offset_h, double latitude_deg,
                 double longitude_deg, double min_elevation_deg) {
  const double local_midnight = JulianDayAtMidnight(date) - utc_offset_h / 24;
  const auto local_minutes = [&](double jd) { return (jd - local_midnight) * 1440; };

  // The solar day: the transit nearest local noon and the lower culminations
  // half a day either side of it.
  const double transit = TimeOfHourAngle(local_midnight + 0.5, 0, latitude_deg, longitude_deg);
  const double night_before = TimeOfHourAngle(transit - 0.5, -180, latitude_deg, longitude_deg);
  const double night_after = TimeOfHourAngle(transit + 0.5, -180, latitude_deg, longitude_deg);
  const double noon = TimeOfMaximum(transit - 0.25, transit + 0.25, latitude_deg, longitude_deg);

  SunDay day;
  day.noon_min = local_minutes(noon);
  day.max_elevation_deg = ElevationAt(noon, latitude_deg, longitude_deg);

  const auto level_times = [&](double level) {
    LevelTimes times;
    if (day.max_elevation_deg < level) {
      times.crossing = LevelCrossing::kAlwaysBelow;
      return times;
    }
    if (ElevationAt(night_before, latitude_deg, longitude_deg) < level) {
      times.rises_min =
          local_minutes(TimeOfLevel(night_before, noon, level, latitude_deg, longitude_deg));
    }
    if (ElevationAt(night_after, latitude_deg, longitude_deg) < level) {
      times.sets_min =
          local_minutes(TimeOfLevel(noon, night_after, level, latitude_deg, longitude_deg));
    }
    times.crossing =
        times.rises_min || times.sets_min ? LevelCrossing::kCrosses : LevelCrossing::kAlwaysAbove;
    return times;
  };
  day.horizon = level_times(kSunriseElevationDeg);
  day.window = level_times(min_elevation_deg);
  return day;
}

}  // namespace fotovuelo::analysis
