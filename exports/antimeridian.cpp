/*
 * Walks the centres in order, copying each position into the current part and, where a step
 * between neighbours spans more than 180 degrees, closing the part at the antimeridian and opening
 * a new one on the opposite edge.
 */
#include "exports/antimeridian.h"

namespace fotovuelo::exports {

namespace {

void Add(std::vector<LonLat>& part, LonLat p) {
  if (!part.empty() && part.back().longitude == p.longitude && part.back().latitude == p.latitude)
    return;
  part.push_back(p);
}

}  // namespace

std::vector<std::vector<LonLat>> LineParts(const ExportedCentre* begin, const ExportedCentre* end) {
  std::vector<std::vector<LonLat>> parts;
  if (begin == end)
    return parts;
  parts.emplace_back();
  Add(parts.back(), {begin->longitude, begin->latitude});
  for (const ExportedCentre* c = begin + 1; c != end; ++c) {
    const ExportedCentre& from = c[-1];
    const double step = c->longitude - from.longitude;
    if (step < -180 || step > 180) {
      // Eastward over 180 when the number falls, westward when it rises.
      const double edge = step < 0 ? 180.0 : -180.0;
      const double unwrapped = c->longitude + (step < 0 ? 360.0 : -360.0);
      // From 179 to -179 the step is -358, so the edge is 180, unwrapped is 181, t is 0.5 and the
      // cut lies halfway in latitude.
      const double t = (edge - from.longitude) / (unwrapped - from.longitude);
      const double latitude = from.latitude + t * (c->latitude - from.latitude);
      Add(parts.back(), {edge, latitude});
      parts.emplace_back();
      Add(parts.back(), {-edge, latitude});
    }
    Add(parts.back(), {c->longitude, c->latitude});
  }
  std::erase_if(parts, [](const std::vector<LonLat>& part) { return part.size() < 2; });
  return parts;
}

}  // namespace fotovuelo::exports
