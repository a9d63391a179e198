// Which photographs of the computed block lie over the area: a photograph is
// outside when its footprint, grown by the margin, touches no part of the
// area (a hole is not area). Each strip is then trimmed to its first and last
// photograph over the area, plus one at each end for the stereo pair.
#pragma once

#include <vector>

#include "area/area_cover.h"
#include "compute/calculo.h"

namespace fotovuelo::area {

struct AreaMarks {
  // One per centre, in the report's order (strip by strip, exposure by exposure).
  std::vector<char> in_area;  // the footprint touches the area plus margin
  std::vector<char> kept;     // within its strip's trimmed stretch
  int photos_in_area = 0;
  int photos_kept = 0;
  int strips_kept = 0;
};

AreaMarks MarkOutside(const LocalArea& area, const FlightResult& flight, const BlockSteps& steps,
                      double margin_along_m, double margin_across_m);

}  // namespace fotovuelo::area
