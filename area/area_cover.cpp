/*
 * Projects an imported area onto a flat azimuthal equidistant plane centred on the middle of its
 * longitude and latitude range, and keeps the convex hull of its outer rings. For one form
 * azimuth, Lay frames that hull in the line frame with the margin added, rounds the sides to what
 * fields L and A can hold, counts the strips and photographs that touch the hull, and turns the
 * start corner and azimuth into degree, minute and second texts. CoverArea either lays the azimuth
 * it is given or searches for the fastest one, using Better to rank trials. StepsOrReasons takes
 * the photo base, strip spacing, footprints and speed from the form's own computation, and
 * FillForm writes a Cover back into the form.
 */
#include "area/area_cover.h"

#include <GeographicLib/AzimuthalEquidistant.hpp>
#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "analysis/block_flight.h"
#include "compute/flight_parameters.h"
#include "text/cp1252.h"

namespace fotovuelo::area {

using cp1252::operator""_cp1252;

namespace {

// Hayford's ellipsoid, the International 1924.
GeographicLib::Geodesic EllipsoidOf(bool wgs84) {
  // Built anew on each call, so the constructor, Forward and Reverse all project on the same
  // ellipsoid for the same flag.
  return wgs84 ? GeographicLib::Geodesic::WGS84() : GeographicLib::Geodesic(6378388, 1 / 297.0);
}

// The z component of (a−o)×(b−o): positive when o, a, b turn counter-clockwise in the x east, y
// north frame, and zero when they are collinear. For example, o(0,0), a(1,0), b(1,1) gives 1.
double Cross(const Plane& o, const Plane& a, const Plane& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain, counter-clockwise, no collinear points.
std::vector<Plane> ConvexHull(std::vector<Plane> points) {
  // Sorting by x and then by y gives the single order that both chains walk.
  std::sort(points.begin(), points.end(),
            [](const Plane& a, const Plane& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Fewer than three points come back sorted as they are; CoverArea refuses any hull this small.
  if (points.size() < 3)
    return points;
  // 2n slots are enough for both chains together, so k never runs past the end.
  std::vector<Plane> hull(2 * points.size());
  std::size_t k = 0;
  for (const Plane& p : points) {
    // `<= 0` drops a point that makes no strict left turn, so collinear and duplicate points never
    // stay on the hull.
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0)
      --k;
    hull[k++] = p;
  }
  // The upper chain may pop back only as far as the lower chain's last point, which is also where
  // the upper chain starts.
  const std::size_t lower = k + 1;
  // Starts from the second-largest point, because the largest one already ends the lower chain.
  for (auto it = points.rbegin() + 1; it != points.rend(); ++it) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], *it) <= 0)
      --k;
    hull[k++] = *it;
  }
  // The upper chain ends on the first point again. For the square (0,0),(1,0),(1,1),(0,1), k
  // reaches 5 and the hull keeps 4 points.
  hull.resize(k - 1);
  return hull;
}

// The range of u over the part of the convex hull with v in [lo, hi].
std::optional<std::pair<double, double>> HullSlice(const std::vector<Plane>& hull,
                                                   const LineFrame& frame, double lo, double hi) {
  // Starts inverted, so a band that meets no vertex and no edge leaves umin above umax.
  double umin = std::numeric_limits<double>::infinity();
  double umax = -umin;
  const std::size_t n = hull.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Plane& a = hull[i];
    const Plane& b = hull[(i + 1) % n];
    const double ua = frame.U(a), va = frame.V(a), ub = frame.U(b), vb = frame.V(b);
    if (va >= lo && va <= hi) {
      umin = std::min(umin, ua);
      umax = std::max(umax, ua);
    }
    for (const double edge : {lo, hi}) {
      // Only a strict sign change counts: an endpoint lying exactly on the band line was counted
      // above, and an edge with va == vb never reaches the division.
      if ((va - edge) * (vb - edge) < 0) {
        // Interpolates u where the edge crosses the line. For example, a at (u 0, v 0) and b at (u
        // 10, v 10) cross edge 4 at u 4.
        const double u = ua + (ub - ua) * (edge - va) / (vb - va);
        umin = std::min(umin, u);
        umax = std::max(umax, u);
      }
    }
  }
  if (umin > umax)
    return std::nullopt;
  return std::make_pair(umin, umax);
}

// Degrees to degrees, minutes and seconds rounded to the hundredth of a
// second, as the three fields hold them.
void SplitToFields(double magnitude, std::string& deg, std::string& min, std::string& sec) {
  // Rounds once, in hundredths of a second, so a carry moves into the minutes instead of reading
  // 60 seconds. For example, 40.5 gives 14580000, which splits into "40", "30" and "0".
  const long long hundredths = std::llround(magnitude * 360000.0);
  const long long d = hundredths / 360000;
  const long long m = (hundredths / 6000) % 60;
  const long long s = hundredths % 6000;
  deg = std::to_string(d);
  min = std::to_string(m);
  char text[16];
  std::snprintf(text, sizeof text, "%lld.%02lld", s / 100, s % 100);
  sec = text;
  // Trims trailing zeros and then a bare point: "12.50" becomes "12.5" and "0.00" becomes "0".
  while (sec.back() == '0')
    sec.pop_back();
  if (sec.back() == '.')
    sec.pop_back();
}

// The seconds as the fields round them: the azimuth a person would type.
double RoundToHundredthSecond(double degrees) {
  // Lay is given this rounded value, so the cover's azimuth_deg equals what its azimuth fields
  // read back.
  return static_cast<double>(std::llround(degrees * 360000.0)) / 360000.0;
}

// One laid azimuth. When fits is false, problem holds the reason and the cover is only partly
// filled.
struct Trial {
  Cover cover;
  bool fits = false;
  std::string problem;
};

Trial Lay(const LocalArea& area, const BlockSteps& steps, const CoverOptions& options,
          double azimuth) {
  Trial trial;
  Cover& c = trial.cover;
  c.azimuth_deg = azimuth;
  // With no margin option, each direction gets half a photograph's footprint in that direction.
  c.margin_along_m = options.margin_m.value_or(steps.footprint_l / 2);
  c.margin_across_m = options.margin_m.value_or(steps.footprint_a / 2);
  const LineFrame frame(azimuth);
  const auto& hull = area.hull();
  double umin = std::numeric_limits<double>::infinity(), umax = -umin;
  double vmin = umin, vmax = -umin;
  for (const Plane& p : hull) {
    umin = std::min(umin, frame.U(p));
    umax = std::max(umax, frame.U(p));
    vmin = std::min(vmin, frame.V(p));
    vmax = std::max(vmax, frame.V(p));
  }
  // The rectangle is the hull's extent in u and v, with the margin added on both sides.
  c.length_m = umax - umin + 2 * c.margin_along_m;
  c.width_m = vmax - vmin + 2 * c.margin_across_m;
  c.start_u = umin - c.margin_along_m;
  c.start_v = vmin - c.margin_across_m;
  // The sides go to the fields in kilometres, rounded up to a text one character shorter than the
  // field's width.
  const auto fl = RoundUpToField(c.length_m / 1000, FieldInfo(FormField::L).width - 1);
  const auto fa = RoundUpToField(c.width_m / 1000, FieldInfo(FormField::A).width - 1);
  if (!fl || !fa) {
    trial.problem = "the area needs a block of " + std::to_string(c.length_m / 1000) + " x " +
                    std::to_string(c.width_m / 1000) +
                    " km, more than the fields L and A hold (999 km)";
    return trial;
  }
  c.L = *fl;
  c.A = *fa;
  // The counts below use the lengths the fields read back, not the exact ones, so they describe
  // the block the form will lay.
  const double length = std::strtod(c.L.c_str(), nullptr) * 1000;
  const double width = std::strtod(c.A.c_str(), nullptr) * 1000;
  // The 1e-9 stops rounding noise on an exact multiple from adding a step. For example, 6000 m at
  // a 1200 m base gives 5.
  const int photos = static_cast<int>(std::ceil(length / steps.base_m - 1e-9));
  const int strips = static_cast<int>(std::ceil(width / steps.spacing_m - 1e-9));

  // The block trimmed to the area: each strip from the first to the last
  // photograph whose footprint (grown by the margin) touches the hull, and
  // one more at each end.
  const double half_l = steps.footprint_l / 2 + c.margin_along_m;
  const double half_a = steps.footprint_a / 2 + c.margin_across_m;
  int kept_strips = 0;
  double line_seconds = 0;
  for (int j = 0; j < strips; ++j) {
    const double v = c.start_v + j * steps.spacing_m;
    // This is the band of v within which a footprint centred on strip j, grown by the margin,
    // overlaps the hull.
    const auto slice = HullSlice(hull, frame, v - half_a, v + half_a);
    if (!slice)
      continue;
    // first and last are the photo indexes i whose position start_u + i·base lies within half_l of
    // the slice. For example, a slice from 1000 to 3000, start_u 0, base 500 and half_l 600 gives
    // 1 and 7, then 0 and 8 after widening.
    int first = static_cast<int>(std::ceil((slice->first - half_l - c.start_u) / steps.base_m));
    int last = static_cast<int>(std::floor((slice->second + half_l - c.start_u) / steps.base_m));
    first = std::max(0, first - 1);
    last = std::min(photos - 1, last + 1);
    // A strip whose stretch lies beyond the block ends with first above last after capping, and is
    // not counted.
    if (first > last)
      continue;
    ++kept_strips;
    c.photos += last - first + 1;
    // Line time covers the (last − first) bases between the first and last exposure at cruise
    // speed; the turns for the kept strips come from PlanBlockFlight.
    line_seconds += (last - first) * steps.base_m / steps.speed_m_s;
  }
  c.strips = kept_strips;
  c.flight_seconds =
      line_seconds + analysis::PlanBlockFlight(kept_strips, steps.spacing_m, steps.speed_m_s,
                                               options.bank_angle_deg)
                         .turn_seconds;

  // The corners use the rounded length and width, so they frame the block the form lays, and each
  // one is taken back to longitude and latitude.
  const std::array<Plane, 4> corners{
      frame.At(c.start_u, c.start_v), frame.At(c.start_u + length, c.start_v),
      frame.At(c.start_u + length, c.start_v + width), frame.At(c.start_u, c.start_v + width)};
  for (std::size_t i = 0; i < 4; ++i)
    c.corners[i] = area.Reverse(corners[i]);
  const LonLat& start = c.corners[0];
  SplitToFields(std::fabs(start.lat), c.lat_deg, c.lat_min, c.lat_sec);
  SplitToFields(std::fabs(start.lon), c.lon_deg, c.lon_min, c.lon_sec);
  // The fields hold magnitudes. A latitude of exactly 0 reads N and a longitude of 0 reads E.
  c.lat_hemisphere = start.lat < 0 ? "S" : "N";
  c.lon_side = start.lon < 0 ? "W" : "E";
  SplitToFields(azimuth, c.az_deg, c.az_min, c.az_sec);
  trial.fits = true;
  return trial;
}

// A tie on both time and photographs keeps b, so the trial considered earlier stays best.
bool Better(const Cover& a, const Cover& b) {
  // Flight times within a second are a tie: fewer photographs win.
  if (std::fabs(a.flight_seconds - b.flight_seconds) > 1)
    return a.flight_seconds < b.flight_seconds;
  return a.photos < b.photos;
}

}  // namespace

// Two passes: the first finds the extent in unwrapped longitudes to place the centre, and the
// second projects every ring about that centre.
LocalArea::LocalArea(const ImportedArea& area, bool wgs84) : wgs84_(wgs84) {
  // Longitudes are taken as the nearest turn to the first vertex's, so that
  // an area across the 180th meridian (179.9 and -179.9) is centred on it
  // and not on the far side of the earth; the projection itself is
  // indifferent to the turn a longitude is given in.
  double w = 540, e = -540, s = 90, n = -90;
  std::optional<double> reference;
  for (const auto& part : area.parts) {
    for (const auto& ring : part.rings) {
      for (const LonLat& p : ring) {
        if (!reference)
          reference = p.lon;
        // remainder lies in [−180, 180]. With reference 179.9 and lon −179.9, it gives 0.2, so the
        // longitude becomes 180.1.
        const double lon = *reference + std::remainder(p.lon - *reference, 360.0);
        w = std::min(w, lon);
        e = std::max(e, lon);
        s = std::min(s, p.lat);
        n = std::max(n, p.lat);
      }
    }
  }
  double centre_lon = (w + e) / 2;
  centre_lon = std::remainder(centre_lon, 360.0);
  // The example above averages to 180, which remainder leaves at 180; it is mapped to −180 so the
  // centre stays in [−180, 180).
  if (centre_lon == 180)
    centre_lon = -180;
  centre_ = {centre_lon, (s + n) / 2};
  const GeographicLib::AzimuthalEquidistant projection(EllipsoidOf(wgs84));
  std::vector<Plane> outer;
  for (const auto& part : area.parts) {
    auto& rings = parts_.emplace_back();
    for (std::size_t r = 0; r < part.rings.size(); ++r) {
      auto& out = rings.emplace_back();
      out.reserve(part.rings[r].size());
      for (const LonLat& p : part.rings[r]) {
        Plane q;
        projection.Forward(centre_.lat, centre_.lon, p.lat, p.lon, q.x, q.y);
        out.push_back(q);
      }
      // Holes are projected into parts_ but left out of the hull.
      if (r == 0)
        outer.insert(outer.end(), out.begin(), out.end());
    }
  }
  hull_ = ConvexHull(std::move(outer));
}

Plane LocalArea::Forward(const LonLat& p) const {
  Plane q;
  GeographicLib::AzimuthalEquidistant(EllipsoidOf(wgs84_))
      .Forward(centre_.lat, centre_.lon, p.lat, p.lon, q.x, q.y);
  return q;
}

LonLat LocalArea::Reverse(const Plane& p) const {
  LonLat q;
  GeographicLib::AzimuthalEquidistant(EllipsoidOf(wgs84_))
      .Reverse(centre_.lat, centre_.lon, p.x, p.y, q.lat, q.lon);
  return q;
}

// Form azimuth 0 gives a bearing of 180°: along is (0, −1), south, and right is (−1, 0), west.
// Form azimuth 90 gives along west and right north.
LineFrame::LineFrame(double form_azimuth_deg) {
  // The form counts from south; the bearing from north is 180 degrees on.
  const double bearing = (form_azimuth_deg + 180) * std::numbers::pi / 180;
  along = {std::sin(bearing), std::cos(bearing)};
  right = {std::cos(bearing), -std::sin(bearing)};
}

std::variant<BlockSteps, std::string> StepsOf(const FormTexts& form) {
  auto steps = StepsOrReasons(form);
  // StepsOf keeps only the English reason of a refusal.
  if (auto* refused = std::get_if<StepsRefused>(&steps))
    return std::move(refused->english);
  return std::get<BlockSteps>(steps);
}

std::variant<BlockSteps, StepsRefused> StepsOrReasons(const FormTexts& form) {
  // Only the steps matter here: the block's own fields are set to anything
  // the computation accepts.
  FormTexts probe = form;
  for (FormField f : {FormField::L, FormField::A})
    probe[f] = "1";
  for (FormField f :
       {FormField::Lat_g, FormField::Lat_m, FormField::Lat_s, FormField::Lon_g, FormField::Lon_m,
        FormField::Lon_s, FormField::Az_g, FormField::Az_m, FormField::Az_s})
    probe[f] = "0";
  const FlightInputs inputs = ReadForm(probe);
  FlightParameters p;
  // Any refusal by the form's other fields ends here, naming the field and the rule it broke.
  if (const auto refusal = ComputeFlightParameters(inputs, p))
    return StepsRefused{"cannot cover the area: the flight's own fields are refused: " +
                            std::string(FieldInfo(refusal->field).english) + " " + refusal->rule_en,
                        std::string("No se puede cubrir la zona con los datos del vuelo: "_cp1252) +
                            refusal->SpanishMessage()};
  BlockSteps steps;
  steps.base_m = p.bm;
  steps.spacing_m = p.am;
  steps.footprint_l = static_cast<double>(p.Ldimsr_m) * inputs.Mf;
  steps.footprint_a = static_cast<double>(p.Adimsr_m) * inputs.Mf;
  // Converts km/h to m/s: for example, 180 km/h becomes 50 m/s.
  steps.speed_m_s = inputs.Vc / 3.6;
  steps.wgs84 = inputs.wgs84;
  // The negated comparisons also refuse NaN, and Lay divides by all three of these values.
  if (!(steps.base_m > 0) || !(steps.spacing_m > 0) || !(steps.speed_m_s > 0))
    return StepsRefused{
        "cannot cover the area: the flight has no photo base, strip spacing or speed",
        std::string("No se puede cubrir la zona: el vuelo no tiene base, separación entre "
                    "pasadas o velocidad."_cp1252)};
  return steps;
}

std::variant<Cover, std::string> CoverArea(const LocalArea& area, const BlockSteps& steps,
                                           const CoverOptions& options) {
  // An empty area or an all-collinear one leaves fewer than three hull points, and so no
  // rectangle.
  if (area.hull().size() < 3)
    return std::string("the area encloses nothing to cover");
  // `!(x >= 0)` refuses NaN as well as negative margins.
  if (options.margin_m && !(*options.margin_m >= 0))
    return std::string("--margin: must be 0 or more metres");
  if (options.azimuth_deg) {
    // fmod keeps the sign, so −30 becomes 330.
    double azimuth = std::fmod(*options.azimuth_deg, 360.0);
    if (azimuth < 0)
      azimuth += 360;
    Trial t = Lay(area, steps, options, RoundToHundredthSecond(azimuth));
    if (!t.fits)
      return t.problem;
    return t.cover;
  }
  // Every half degree, then closer round the best.
  std::optional<Trial> best;
  std::string problem;
  // The last refusal is kept, so that when no azimuth fits, CoverArea returns it.
  const auto consider = [&](double azimuth) {
    Trial t = Lay(area, steps, options, RoundToHundredthSecond(azimuth));
    if (!t.fits) {
      problem = t.problem;
      return;
    }
    if (!best || Better(t.cover, best->cover))
      best = std::move(t);
  };
  // Covers 0 to 179.5 only; an azimuth and its opposite frame a rectangle of the same size.
  for (int i = 0; i < 360; ++i)
    consider(i * 0.5);
  // Each pass tries 18 neighbours: within ±0.45° at 0.05° steps, then within ±0.045° at 0.005°
  // steps, around the best found so far. Adding 360 keeps neighbours below 0 in range, so 0 − 0.45
  // becomes 359.55.
  for (const double step : {0.05, 0.005}) {
    if (!best)
      break;
    const double centre = best->cover.azimuth_deg;
    for (int k = -9; k <= 9; ++k) {
      if (k != 0)
        consider(std::fmod(centre + k * step + 360, 360.0));
    }
  }
  if (!best)
    return problem;
  return best->cover;
}

// Writes thirteen fields: the length, width, start point with its hemisphere and side, and
// azimuth. Every other field is left as it was.
void FillForm(const Cover& c, FormTexts& form) {
  form[FormField::L] = c.L;
  form[FormField::A] = c.A;
  form[FormField::Lat_g] = c.lat_deg;
  form[FormField::Lat_m] = c.lat_min;
  form[FormField::Lat_s] = c.lat_sec;
  form[FormField::Emis] = c.lat_hemisphere;
  form[FormField::Lon_g] = c.lon_deg;
  form[FormField::Lon_m] = c.lon_min;
  form[FormField::Lon_s] = c.lon_sec;
  form[FormField::Gree] = c.lon_side;
  form[FormField::Az_g] = c.az_deg;
  form[FormField::Az_m] = c.az_min;
  form[FormField::Az_s] = c.az_sec;
}

std::optional<std::string> RoundUpToField(double value, std::size_t characters) {
  // The projection carries a side to within a micrometre; a side within a
  // millimetre above a whole step is taken as that step.
  const double target = std::max(0.0, value - 1e-6);
  for (int decimals = static_cast<int>(characters) - 1; decimals >= 0; --decimals) {
    const double scale = std::pow(10.0, decimals);
    const long long units = static_cast<long long>(std::ceil(target * scale - 1e-9));
    const long long whole = units / static_cast<long long>(scale);
    const long long fraction = units % static_cast<long long>(scale);
    // A zero whole part is left out, so 0.25 reads ".25".
    std::string text = whole > 0 || decimals == 0 ? std::to_string(whole) : "";
    if (decimals > 0) {
      std::string digits = std::to_string(fraction);
      // The fraction is padded to its decimals: 5 hundredths becomes "05".
      text += "." + std::string(static_cast<std::size_t>(decimals) - digits.size(), '0') + digits;
      while (text.back() == '0')
        text.pop_back();
      if (text.back() == '.')
        text.pop_back();
      // A target of 0 trims down to an empty text, which reads "0".
      if (text.empty())
        text = "0";
    }
    if (text.size() <= characters)
      return text;
  }
  // Reached when even the whole number is too long, for example 1000 with 3 characters.
  return std::nullopt;
}

}  // namespace fotovuelo::area
