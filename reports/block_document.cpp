#include "reports/block_document.h"

#include <string>

#include "analysis/planning_inputs.h"
#include "area/area_flight.h"
#include "exports/flight_lines.h"
#include "text/cp1252.h"

namespace fotovuelo::reports {

using cp1252::operator""_cp1252;

std::variant<DesktopBlock, std::string> ComputeBlock(const FormTexts& form,
                                                     const std::string& filePath,
                                                     const flightfile::Flight& data,
                                                     exports::Language language) {
  DesktopBlock out;
  out.result = std::make_unique<FlightResult>();
  if (const auto refusal = ComputeFlight(form, *out.result))
    return refusal->SpanishMessage();
  exports::ExportOptions options;
  options.language = language;
  if (!filePath.empty())
    options.name = exports::BlockNameOfFile(filePath);
  options.information = exports::InformationOf(data.info, data.note);
  // The strips in the order the flight's own bank angle gives, as
  // fotovuelo-calc --form orders them.
  const auto bank = analysis::BankAngleOf(data.planning);
  if (const auto* refusal = std::get_if<analysis::PlanningRefusal>(&bank))
    return refusal->SpanishMessage();
  options.bank_angle_deg = std::get<double>(bank);
  auto exported = exports::MakeFlightExport(*out.result, options);
  if (std::holds_alternative<std::string>(exported)) {
    const ExposureCentres& centres = out.result->centres;
    if (centres.nfajas <= 0 || centres.nFot_faj <= 0) {
      // A zero-sized area computes, with a report of no centres.
      return std::string("El bloque no tiene ningún centro de foto ("_cp1252) +
             std::to_string(centres.nfajas) + " fajas de " + std::to_string(centres.nFot_faj) +
             " fotos): no hay nada que dibujar ni exportar.";
    }
    // The computation refuses a centre beyond the pole first; this guards
    // the writers.
    return std::string(
        "Algún centro de foto del bloque pasa del polo: un mapa no lo puede mostrar."_cp1252);
  }
  out.block = std::move(std::get<exports::FlightExport>(exported));
  // The flight's survey area marks the block, as fotovuelo-calc --form
  // marks it.
  if (!data.area.Empty()) {
    auto marked = area::MarkBlock(data.area, *out.result);
    if (const auto* refusal = std::get_if<area::AreaRefusal>(&marked))
      return refusal->spanish;
    exports::MarkArea(out.block, data.area, std::get<area::AreaMarks>(marked), false);
  }
  return out;
}

}  // namespace fotovuelo::reports
