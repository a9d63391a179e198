// Which photographs of the computed block lie over the area: a photograph is
// outside when its footprint, grown by the margin, touches no part of the
// area (a hole is not area). Each strip is then trimmed to its first and last
// photograph over the area, plus one at each end for the stereo pair.
#pragma once

#include <vector>

#include "area/area_cover.h"
#include "compute/calculo.h"

namespace fotovuelo::area {

AreaMarks MarkOutside(const LocalArea& area, const FlightResult& flight, const BlockSteps& steps,
                      double margin_along_m, double margin_across_m);

}  // namespace fotovuelo::area
