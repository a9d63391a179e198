#include "exports/flight_analysis.h"

#include <variant>

namespace fotovuelo::exports {

analysis::Analysis AnalyseFlight(const FlightExport& block,
                                 const analysis::PlanningInputs& inputs) {
  analysis::Analysis result = analysis::ComputeAnalysis(analysis::FlightOf(*block.flight), inputs);
  result.geodesy_max_difference_m = block.geodesy_max_difference_m;
  return result;
}

analysis::Analysis AnalyseFlight(const FlightResult& flight,
                                 const analysis::PlanningInputs& inputs) {
  // The exact block with the bank angle of the analysis, so that the flight
  // order it lays is the analysis's own (the difference does not depend on it).
  ExportOptions options;
  options.bank_angle_deg = inputs.bank_angle_deg;
  const auto block = MakeFlightExport(flight, options);
  if (const auto* exported = std::get_if<FlightExport>(&block))
    return AnalyseFlight(*exported, inputs);
  return analysis::ComputeAnalysis(analysis::FlightOf(flight), inputs);
}

}  // namespace fotovuelo::exports
