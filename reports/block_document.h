// The block of the report as the desktop program draws, exports and prints
// it: the exports' own writers with their Spanish texts, the flight file's
// name as the block's name (else the default name) and the flight's
// information lines and "Dato:" text as its description, as
// `fotovuelo-calc --lang es --form FILE` gives them; a flight that keeps a
// survey area has its photographs marked over it.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "compute/calculo.h"
#include "exports/flight_export.h"
#include "flightfile/flight.h"

namespace fotovuelo::reports {

struct DesktopBlock {
  std::unique_ptr<FlightResult> result;  // what `block` points into
  exports::FlightExport block;
};

// The block computed from `form`, named after `filePath` (empty: a flight
// without a file) and described by `data`'s information; or why there is
// none, in Spanish (Windows-1252).
// `language`: the texts of the block's legend, names and line table
// (`fotovuelo-calc --format pdf` writes English ones unless asked).
std::variant<DesktopBlock, std::string> ComputeBlock(
    const FormTexts& form, const std::string& filePath, const flightfile::Flight& data,
    exports::Language language = exports::Language::kSpanish);

}  // namespace fotovuelo::reports
