/*
 * Marks which exposure centres of a computed block have a footprint that reaches the area, and
 * which photographs each strip keeps. MarkOutside projects each centre onto the area's plane and
 * counts it when it lies inside the area by InsideArea, or when some ring edge meets its footprint
 * box by SegmentMeetsBox. The box is grown by the margins and turned into the line frame of the
 * flight's azimuth. Both flag vectors are strip-major, at index j * nFot_faj + i.
 */
#include "area/area_marking.h"

#include <algorithm>
#include <cmath>

namespace fotovuelo::area {

namespace {

// Whether the segment a-b meets the box |u| <= hu, |v| <= hv (Liang-Barsky).
bool SegmentMeetsBox(double au, double av, double bu, double bv, double hu, double hv) {
  // t0 and t1 bound the part of a + t(b - a) still inside the box. For example, with a = (-2, 0),
  // b = (2, 0) and hu = hv = 1, the u slabs give t0 = 0.25 and t1 = 0.75, and the v slabs pass, so
  // the result is true.
  double t0 = 0, t1 = 1;
  const double du = bu - au, dv = bv - av;
  const double p[4] = {-du, du, -dv, dv};
  const double q[4] = {au + hu, hu - au, av + hv, hv - av};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this slab's edges, so it misses the box exactly when it lies
    // outside that one edge.
    if (p[i] == 0) {
      if (q[i] < 0)
        return false;
    } else {
      const double t = q[i] / p[i];
      if (p[i] < 0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
      if (t0 > t1)
        return false;
    }
  }
  return true;
}

// Even-odd rule over every ring: inside an outer boundary and not in a hole.
bool InsideArea(const LocalArea& area, const Plane& p) {
  // Each ring edge the horizontal ray crosses flips the flag, so a point in a hole inside an outer
  // ring crosses twice and ends outside.
  bool inside = false;
  for (const auto& part : area.parts()) {
    for (const auto& ring : part) {
      const std::size_t n = ring.size();
      // j trails i, starting at the last vertex, so the closing edge from last to first is tested
      // too.
      for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        // The straddle test makes the two y values differ, so the division never divides by zero.
        if ((ring[i].y > p.y) != (ring[j].y > p.y) &&
            p.x < (ring[j].x - ring[i].x) * (p.y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x)
          inside = !inside;
      }
    }
  }
  return inside;
}

}  // namespace

AreaMarks MarkOutside(const LocalArea& area, const FlightResult& flight, const BlockSteps& steps,
                      double margin_along_m, double margin_across_m) {
  const ExposureCentres& c = flight.centres;
  const LineFrame frame(flight.parameters.az);
  const double hu = steps.footprint_l / 2 + margin_along_m;
  const double hv = steps.footprint_a / 2 + margin_across_m;
  // Latitudes are negated when Emis is set and longitudes when Greew is set, before Forward
  // projects them.
  const double south = flight.inputs.Emis ? -1 : 1;
  const double west = flight.inputs.Greew ? -1 : 1;
  AreaMarks marks;
  // The size_t product avoids int overflow on large blocks.
  const auto total = static_cast<std::size_t>(c.nfajas) * static_cast<std::size_t>(c.nFot_faj);
  marks.in_area.assign(total, 0);
  marks.kept.assign(total, 0);
  // The box's reach in x and y, to pass over far edges cheaply.
  const double reach = std::hypot(hu, hv);
  for (int j = 0; j < c.nfajas; ++j) {
    int first = -1, last = -1;
    for (int i = 0; i < c.nFot_faj; ++i) {
      const Plane centre = area.Forward({west * c.Longitud(i, j), south * c.Latitud(i, j)});
      // A centre inside the area counts even when every edge is far away, which happens when the
      // area is larger than the footprint.
      bool touches = InsideArea(area, centre);
      for (const auto& part : area.parts()) {
        for (const auto& ring : part) {
          const std::size_t n = ring.size();
          // Once touches is true, this condition stops every later ring at its first check.
          for (std::size_t k = 0, m = n - 1; k < n && !touches; m = k++) {
            const Plane& a = ring[m];
            const Plane& b = ring[k];
            if (std::min(a.x, b.x) > centre.x + reach || std::max(a.x, b.x) < centre.x - reach ||
                std::min(a.y, b.y) > centre.y + reach || std::max(a.y, b.y) < centre.y - reach)
              continue;
            const Plane da{a.x - centre.x, a.y - centre.y};
            const Plane db{b.x - centre.x, b.y - centre.y};
            // The edge ends are taken relative to the centre and turned into along (U) and across
            // (V) components, so the box is axis-aligned there.
            touches = SegmentMeetsBox(frame.U(da), frame.V(da), frame.U(db), frame.V(db), hu, hv);
          }
        }
      }
      const auto index = static_cast<std::size_t>(j) * static_cast<std::size_t>(c.nFot_faj) +
                         static_cast<std::size_t>(i);
      if (touches) {
        marks.in_area[index] = 1;
        ++marks.photos_in_area;
        if (first < 0)
          first = i;
        last = i;
      }
    }
    if (first < 0)
      continue;
    // Adds one photograph at each end, clamped to the strip. With 10 per strip, touches at 3 to 6
    // keep 2 to 7, and a first touch at 0 stays at 0.
    first = std::max(0, first - 1);
    last = std::min(c.nFot_faj - 1, last + 1);
    ++marks.strips_kept;
    for (int i = first; i <= last; ++i) {
      marks.kept[static_cast<std::size_t>(j) * static_cast<std::size_t>(c.nFot_faj) +
                 static_cast<std::size_t>(i)] = 1;
      ++marks.photos_kept;
    }
  }
  return marks;
}

}  // namespace fotovuelo::area
