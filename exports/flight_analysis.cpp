#include "exports/flight_analysis.h"

#include <variant>

namespace fotovuelo::exports {

analysis::Analysis AnalyseFlight(const FlightExport& block,
                                 const analysis::PlanningInputs& inputs) {
  analysis::Analysis result = analysis::ComputeAnalysis(analysis::FlightOf(*block.flight), inputs);
  result.geodesy_max_difference_m = block.geodesy_max_difference_m;
  if (block.area_marks && block.area_marks->kept.size() == block.centres.size()) {
    std::vector<int> kept(static_cast<std::size_t>(block.strips), 0);
    const auto exposures = static_cast<std::size_t>(block.exposures_per_strip);
    for (std::size_t k = 0; k < block.area_marks->kept.size(); ++k)
      kept[k / exposures] += block.area_marks->kept[k] != 0 ? 1 : 0;
    result.area = analysis::TrimmedFlight(result, kept, block.area_marks->photos_in_area);
  }
  return result;
}

analysis::Analysis AnalyseFlight(const FlightResult& flight, const analysis::PlanningInputs& inputs,
                                 const area::AreaOfInterest* area, const area::AreaMarks* marks) {
  // The exact block with the bank angle of the analysis, so that the flight
  // order it lays is the analysis's own (the difference does not depend on it).
  ExportOptions options;
  options.bank_angle_deg = inputs.bank_angle_deg;
  auto block = MakeFlightExport(flight, options);
  if (auto* exported = std::get_if<FlightExport>(&block)) {
    if (area != nullptr && marks != nullptr)
      MarkArea(*exported, *area, *marks, false);
    return AnalyseFlight(*exported, inputs);
  }
  return analysis::ComputeAnalysis(analysis::FlightOf(flight), inputs);
}

}  // namespace fotovuelo::exports
