// The two reference ellipsoids a flight can be computed on, with the defining
// constants the exact geodesy and the map grids use.
#pragma once

namespace fotovuelo::geodesy {

enum class Ellipsoid {
  kWgs84,              // the GPS datum's ellipsoid
  kInternational1924,  // Hayford's, the ellipsoid of ED50
};

struct EllipsoidConstants {
  double a;  // semi-major axis, m
  double f;  // flattening
};

// Defining values, exactly as published: WGS 84 (NIMA TR8350.2) and the
// International ellipsoid adopted in 1924. The report's own computation
// carries an e2 rounded to 14 decimals; the difference moves a 100 km block
// by well under a millimetre.
inline constexpr EllipsoidConstants kWgs84{6378137.0, 1 / 298.257223563};
inline constexpr EllipsoidConstants kInternational1924{6378388.0, 1 / 297.0};

constexpr const EllipsoidConstants& ConstantsOf(Ellipsoid e) {
  return e == Ellipsoid::kWgs84 ? kWgs84 : kInternational1924;
}

}  // namespace fotovuelo::geodesy
