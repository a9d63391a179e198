/*
 * Chains the run: the form is read into inputs, then the flight parameters and exposure centres
 * are computed, stopping at the first refusal. Each Calculo overload writes the report only after
 * ComputeFlight succeeds, into a growing buffer or a fixed one.
 */
#include "compute/calculo.h"

namespace fotovuelo {

std::optional<Refusal> ComputeFlight(const FlightForm& form, FlightResult& result) {
  result.inputs = ReadForm(form);
  if (auto refusal = ComputeFlightParameters(result.inputs, result.parameters))
    return refusal;
  // The centres' refusal, or nullopt, is the result.
  return ComputeExposureCentres(result.inputs, result.parameters, result.centres);
}

std::optional<Refusal> Calculo(const FlightForm& form, ReportBuffer& buffer) {
  FlightResult result;
  if (auto refusal = ComputeFlight(form, result))
    return refusal;
  WriteReport(result.inputs, result.parameters, result.centres, buffer);
  return std::nullopt;
}

std::optional<Refusal> Calculo(const FlightForm& form, char* buffer, std::size_t capacity) {
  FlightResult result;
  if (auto refusal = ComputeFlight(form, result))
    return refusal;
  WriteReport(result.inputs, result.parameters, result.centres, buffer, capacity);
  return std::nullopt;
}

}  // namespace fotovuelo
