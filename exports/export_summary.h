// The flight in a few lines of its language (export_texts.h): the ellipsoid
// first, then the parameters a pilot or a GIS user looks for, and the order
// the strips are flown in. KML, GPX and the SVG legend all describe the
// block with these same lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exports/flight_export.h"

namespace fotovuelo::exports {

std::vector<std::string> SummaryLines(const FlightExport& flight);

// The lines joined with `separator`.
std::string SummaryText(const FlightExport& flight, std::string_view separator);

// The block's description: the flight's information lines and "Dato:" text,
// when it has them, then the summary; joined with `separator`.
std::string DescriptionText(const FlightExport& flight, std::string_view separator);

}  // namespace fotovuelo::exports
