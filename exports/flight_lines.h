// The block as the crew flies it: the strips in flight order
// (analysis/block_flight.h: alternately along the line azimuth and against
// it, in the skip order when the lines are closer than a turn's diameter),
// each with its start and end (the first and last exposure flown), its
// heading and its length; the block's name and description. MakeFlightExport
// adds them; the writers read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exports/antimeridian.h"
#include "exports/flight_export.h"

namespace fotovuelo::exports {

// Fills the language, the name, the information and the lines of `flight`,
// whose centres are in, from `options` and the flight's cruise speed and
// strip spacing.
void AddFlightLines(FlightExport& flight, const ExportOptions& options);

// The block's name for a flight file at `path`: the file's name without its
// folders and without a ".vuelo" ending, as valid UTF-8 (a byte that is not,
// or a control character, becomes U+FFFD). Empty for an empty name.
std::string BlockNameOfFile(std::string_view path);

// The block's description from a flight's information lines and its
// "Dato:" text (Windows-1252), in their order, as UTF-8; an empty "Dato:"
// adds no line.
std::vector<std::string> InformationOf(const std::vector<std::string>& info_cp1252,
                                       const std::string& note_cp1252);

// A heading, degrees, with four decimals: 180.0000.
std::string HeadingText(double degrees);

// A length, metres, with one decimal: 9660.0.
std::string LineLengthText(double metres);

// The strips in flight order, "1, 3, 5, 6, 4, 2"; past `at_most` strips the
// first and last few with "..." between them.
std::string FlightOrderText(const FlightExport& flight, std::size_t at_most = 12);

// The number of the line each strip is flown as, indexed by the strip
// (1-based; element 0 is unused).
std::vector<int> LineOfStrip(const FlightExport& flight);

// The line through the centres of `line` in the direction flown, cut at the
// antimeridian as LineParts cuts it (antimeridian.h).
std::vector<std::vector<LonLat>> FlownParts(const FlightExport& flight, const FlightLine& line);

// The centres of `line` in the order they are taken: from its start to its end.
std::vector<const ExportedCentre*> FlownCentres(const FlightExport& flight, const FlightLine& line);

}  // namespace fotovuelo::exports
