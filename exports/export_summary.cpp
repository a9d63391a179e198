/*
 * Produces the short description shared by the exports, one line per item in a fixed order. The
 * order is: coordinate system, scale, flying height and altitude, base and spacing, strips and
 * exposures, overlap, start, azimuth and geodesy. The grid line follows only when the flight has a
 * grid, and the flight order and turn lines only when it has lines. SummaryText joins these lines
 * with a separator, and DescriptionText puts the flight's information lines before them.
 */
#include "exports/export_summary.h"

#include <cmath>

#include "exports/flight_lines.h"

namespace fotovuelo::exports {

std::vector<std::string> SummaryLines(const FlightExport& flight) {
  const FlightInputs& in = flight.inputs();
  const FlightParameters& p = flight.parameters();
  // Singular only for exactly one: 0 and 2 both take the plural word.
  const auto counted = [&flight](int n, Text one, Text many) {
    return flight.Say(n == 1 ? one : many);
  };
  std::vector<std::string> lines;
  lines.push_back(flight.Say(flight.Wgs84() ? Text::kCoordinatesWgs84 : Text::kCoordinatesHayford));
  lines.push_back(flight.Say(Text::kScale, {std::to_string(in.Mf)}));
  lines.push_back(
      flight.Say(Text::kFlyingHeight, {ReportNumber(p.Hm), std::to_string(flight.AltitudeM())}));
  lines.push_back(flight.Say(Text::kBaseAndSpacing, {ReportNumber(p.bm), ReportNumber(p.am)}));
  lines.push_back(flight.Say(
      Text::kStripsExposures,
      {std::to_string(p.nfajas), counted(p.nfajas, Text::kStripWord, Text::kStripsWord),
       std::to_string(p.nFot_faj), counted(p.nFot_faj, Text::kExposureWord, Text::kExposuresWord),
       std::to_string(p.N), counted(p.N, Text::kPhotographWord, Text::kPhotographsWord)}));
  lines.push_back(flight.Say(Text::kOverlap, {ReportNumber(in.P), ReportNumber(in.Q)}));
  lines.push_back(flight.Say(Text::kStart, {StartLatitudeText(in), StartLongitudeText(in)}));
  lines.push_back(flight.Say(Text::kAzimuth, {AzimuthText(in)}));
  // Short enough for the picture's legend; the files that carry grid
  // coordinates spell the grid out beside them.
  lines.push_back(
      flight.Say(flight.geodesy == Geodesy::kExact ? Text::kGeodesyExact : Text::kGeodesyLine,
                 {MetresText(flight.geodesy_max_difference_m)}));
  if (flight.grid) {
    lines.push_back(flight.Say(flight.Wgs84() ? Text::kGridUtm : Text::kGridHayford,
                               {flight.grid->ZoneText()}));
  }
  if (!flight.lines.empty()) {
    lines.push_back(flight.Say(Text::kFlightOrder, {FlightOrderText(flight)}));
    // The turn radius is rounded to whole metres, so 1234.6 is written as 1235.
    lines.push_back(
        flight.Say(Text::kTurns, {std::to_string(std::lround(flight.turn_radius_m)),
                                  ReportNumber(static_cast<float>(flight.bank_angle_deg))}));
  }
  return lines;
}

std::string SummaryText(const FlightExport& flight, std::string_view separator) {
  std::string text;
  for (const std::string& line : SummaryLines(flight)) {
    // The separator goes only between lines, never after the last one.
    if (!text.empty())
      text += separator;
    text += line;
  }
  return text;
}

std::string DescriptionText(const FlightExport& flight, std::string_view separator) {
  std::string text;
  // Each information line is followed by the separator, so they join cleanly onto the summary.
  // With no information lines the result is the same as SummaryText.
  for (const std::string& line : flight.information) {
    text += line;
    text += separator;
  }
  return text + SummaryText(flight, separator);
}

}  // namespace fotovuelo::exports
