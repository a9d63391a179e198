// Covering a survey area with the form's rectangular block: for a line
// azimuth, the smallest rectangle along it that holds the area plus a margin,
// and the form's fields that lay the block on it; with no azimuth given, the
// one whose block, trimmed to the area, is flown in the least time.
//
// Everything is measured in an azimuthal equidistant projection centred on
// the area. Directions are the form's: degrees clockwise from south (0 south,
// 90 west, 180 north). The block's first strip starts at the rectangle's
// corner and runs along the azimuth; the other strips follow to its right, as
// the report lays them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "area/area_data.h"
#include "compute/flight_form.h"

namespace fotovuelo::area {

// A flat frame centred on the area: x east, y north, metres.
struct Plane {
  double x = 0;
  double y = 0;
};

// The area in the local projection, with the ellipsoid it was projected on.
class LocalArea {
 public:
  // `wgs84` false: the Hayford (International 1924) ellipsoid.
  LocalArea(const ImportedArea& area, bool wgs84);

  Plane Forward(const LonLat& p) const;
  LonLat Reverse(const Plane& p) const;

  const LonLat& centre() const { return centre_; }
  // Each part's rings, as in the imported area.
  const std::vector<std::vector<std::vector<Plane>>>& parts() const { return parts_; }
  // The convex hull of every outer boundary, counter-clockwise.
  const std::vector<Plane>& hull() const { return hull_; }
  bool wgs84() const { return wgs84_; }

 private:
  bool wgs84_;
  LonLat centre_;
  std::vector<std::vector<std::vector<Plane>>> parts_;
  std::vector<Plane> hull_;
};

// Along the lines (u) and to their right (v), for a form azimuth.
struct LineFrame {
  Plane along;  // unit vector in the direction of flight
  Plane right;  // unit vector to its right, where the next strips lie
  explicit LineFrame(double form_azimuth_deg);
  double U(const Plane& p) const { return p.x * along.x + p.y * along.y; }
  double V(const Plane& p) const { return p.x * right.x + p.y * right.y; }
  Plane At(double u, double v) const {
    return {u * along.x + v * right.x, u * along.y + v * right.y};
  }
};

// What the block's fields need of the form, with the form's own values.
struct BlockSteps {
  double base_m = 0;       // photo base along the lines
  double spacing_m = 0;    // strip spacing
  double footprint_l = 0;  // a photograph's ground side along the line, m
  double footprint_a = 0;  // across the line, m
  double speed_m_s = 0;    // the cruise speed
  bool wgs84 = true;
};

// The steps of the form's flight (scale, frame, overlaps, speed, ellipsoid),
// or an English reason it has none.
std::variant<BlockSteps, std::string> StepsOf(const FormTexts& form);

// The same reason in English and in Spanish (Windows-1252).
struct StepsRefused {
  std::string english;
  std::string spanish;
};
std::variant<BlockSteps, StepsRefused> StepsOrReasons(const FormTexts& form);

struct CoverOptions {
  std::optional<double> azimuth_deg;  // the form's convention; none: the best one
  std::optional<double> margin_m;     // none: half a footprint on each side
  double bank_angle_deg = 20;         // for the turns between the lines
};

// The block laid over the area at one azimuth, and what flying it costs once
// trimmed to the area (approximately: counted in the local projection).
struct Cover {
  double azimuth_deg = 0;  // the form's convention, in [0, 360), to the hundredth of a second
  double margin_along_m = 0;
  double margin_across_m = 0;
  double length_m = 0;  // the rectangle, before rounding to the field
  double width_m = 0;
  double start_u = 0, start_v = 0;  // its first corner in the line frame
  std::array<LonLat, 4> corners{};  // start, end of the first strip's side, far corner, last start
  // The fields, as the form holds them.
  std::string L, A;
  std::string lat_deg, lat_min, lat_sec, lat_hemisphere;
  std::string lon_deg, lon_min, lon_sec, lon_side;
  std::string az_deg, az_min, az_sec;
  // The trimmed block as the trial counted it.
  int strips = 0;
  int photos = 0;
  double flight_seconds = 0;
};

// The cover of `area` for the form's flight, or an English reason.
std::variant<Cover, std::string> CoverArea(const LocalArea& area, const BlockSteps& steps,
                                           const CoverOptions& options);

// Puts the cover's fields into the form.
void FillForm(const Cover& cover, FormTexts& form);

// The smallest text of at most `characters` characters ("9.9", ".25", "12")
// that reads as a number of at least `value`; nothing when none fits.
std::optional<std::string> RoundUpToField(double value, std::size_t characters);

}  // namespace fotovuelo::area
