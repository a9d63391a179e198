// The planning analysis of a computed flight with every group filled,
// geodesy included: analysis/ computes groups 1 to 6 from the flight alone;
// the largest difference between the report's centres and the block laid
// with exact geodesics (group 7) comes from the same exact block the exports
// lay, so the analysis and every export give one figure.
#pragma once

#include "analysis/analysis.h"
#include "compute/calculo.h"
#include "exports/flight_export.h"

namespace fotovuelo::exports {

// The analysis of `flight`, its geodesy difference taken from `block` (the
// same flight's export, whichever geodesy it carries: the difference is
// computed before the exact centres replace the report's).
analysis::Analysis AnalyseFlight(const FlightExport& block, const analysis::PlanningInputs& inputs);

// The same for a flight not yet exported, marked over `area` with `marks`
// when both are given. A block that cannot be exported (no centres: the
// computation refuses those first) gives the analysis without its geodesy
// and area groups.
analysis::Analysis AnalyseFlight(const FlightResult& flight, const analysis::PlanningInputs& inputs,
                                 const area::AreaOfInterest* area = nullptr,
                                 const area::AreaMarks* marks = nullptr);

}  // namespace fotovuelo::exports
