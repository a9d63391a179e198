/*
 * Fills a block's flight lines and supplies the helpers that the formats share for naming and
 * writing lines. AddFlightLines copies the options' language, name, information and bank angle
 * onto the block. It asks PlanBlockFlight for the flight order and turn figures, and turns each
 * flown strip into a FlightLine whose first and last indices point into centres in the direction
 * flown. FlownParts and FlownCentres read a line back in that flown order, and LineOfStrip maps
 * each strip to its line number.
 */
#include "exports/flight_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "analysis/block_flight.h"
#include "geodesy/exact_block.h"
#include "text/cp1252.h"

namespace fotovuelo::exports {

namespace {

// km/h in a m/s, as the analysis converts the cruise speed.
constexpr double kKmhPerMs = 3.6;

std::string Fixed(double value, int decimals) {
  char text[64];
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (ec != std::errc())
    return "nan";
  std::string out(text, end);
  // Any text made only of '-', '0' and '.' loses its sign: -0.00004 at one decimal gives "0.0",
  // not "-0.0".
  if (out.starts_with('-') && out.find_first_not_of("-0.") == std::string::npos)
    out.erase(0, 1);  // -0.0
  return out;
}

bool EndsWithVuelo(std::string_view name) {
  constexpr std::string_view kEnding = ".vuelo";
  // A name that is only ".vuelo", or shorter, is kept whole, so stripping the ending can never
  // leave an empty block name.
  if (name.size() <= kEnding.size())
    return false;
  const std::string_view ending = name.substr(name.size() - kEnding.size());
  return std::equal(ending.begin(), ending.end(), kEnding.begin(), [](char a, char b) {
    // Only ASCII capitals are folded, so ".VUELO" and ".Vuelo" both match.
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

}  // namespace

void AddFlightLines(FlightExport& flight, const ExportOptions& options) {
  flight.language = options.language;
  flight.name =
      options.name.empty() ? std::string(TextOf(flight.language, Text::kBlockName)) : options.name;
  flight.information = options.information;
  flight.bank_angle_deg = options.bank_angle_deg;
  // Cleared first so that a second call on the same block replaces the lines instead of appending
  // to them.
  flight.lines.clear();
  if (flight.centres.empty())
    return;

  const FlightParameters& p = flight.parameters();
  // The same figures the analysis times the flight with (analysis.cpp).
  const analysis::BlockFlight plan = analysis::PlanBlockFlight(
      flight.strips, p.am, flight.inputs().Vc / kKmhPerMs, options.bank_angle_deg);
  flight.turn_radius_m = plan.radius_m;
  flight.skip = plan.skip;
  flight.skip_fits = plan.skip_fits;

  const double along = geodesy::LineAzimuthFromNorth(p.az);
  // The reverse heading stays in [0, 360): 30 gives 210, and 200 gives 20.
  const double against = along >= 180 ? along - 180 : along + 180;
  const auto exposures = static_cast<std::size_t>(flight.exposures_per_strip);
  // MakeFlightExport refuses zero exposures and an empty block returns above, so exposures - 1
  // cannot wrap; 5 exposures with a base of 300 m give 1200 m.
  const double length = static_cast<double>(exposures - 1) * static_cast<double>(p.bm);
  flight.lines.reserve(plan.order.size());
  for (const analysis::FlownLine& flown : plan.order) {
    FlightLine line;
    line.line = static_cast<int>(flight.lines.size()) + 1;
    line.strip = flown.strip;
    line.along_azimuth = flown.along_azimuth;
    const std::size_t begin = static_cast<std::size_t>(flown.strip - 1) * exposures;
    // Strip 2 of 5 exposures starts at index 5: flown along the azimuth, it runs from 5 to 9;
    // flown against it, from 9 to 5.
    line.first = flown.along_azimuth ? begin : begin + exposures - 1;
    line.last = flown.along_azimuth ? begin + exposures - 1 : begin;
    line.heading_deg = flown.along_azimuth ? along : against;
    line.length_m = length;
    flight.lines.push_back(line);
  }
}

std::string BlockNameOfFile(std::string_view path) {
  std::string_view name = path;
  // Only '/' separates directories here.
  if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos)
    name.remove_prefix(slash + 1);
  if (EndsWithVuelo(name))
    name.remove_suffix(6);
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    std::size_t next = i;
    const auto cp = cp1252::detail::DecodeUtf8(name, next);
    // Bytes that do not decode as UTF-8, or that decode to control characters (below 0x20 or 0x7F
    // to 0x9F), become U+FFFD, one byte at a time.
    if (cp && *cp >= 0x20 && !(*cp >= 0x7F && *cp < 0xA0)) {
      out.append(name.substr(i, next - i));
      i = next;
    } else {
      out += "\uFFFD";
      ++i;
    }
  }
  return out;
}

std::vector<std::string> InformationOf(const std::vector<std::string>& info_cp1252,
                                       const std::string& note_cp1252) {
  std::vector<std::string> lines;
  lines.reserve(info_cp1252.size() + 1);
  for (const std::string& line : info_cp1252)
    lines.push_back(cp1252::ToUtf8(line));
  // An empty note adds no line, so the result has one line per information line and at most one
  // more.
  if (!note_cp1252.empty())
    lines.push_back(cp1252::ToUtf8(note_cp1252));
  return lines;
}

std::string HeadingText(double degrees) {
  std::string text = Fixed(degrees, 4);
  // A heading just under 360 rounds to "360.0000", outside [0, 360), so it is written as north.
  return text == "360.0000" ? "0.0000" : text;
}

std::string LineLengthText(double metres) {
  return Fixed(metres, 1);
}

std::string FlightOrderText(const FlightExport& flight, std::size_t at_most) {
  const std::size_t n = flight.lines.size();
  const std::size_t tail = 3;
  // A list that fits in at_most entries is written whole. Otherwise head strips, an ellipsis and
  // the last three make at_most entries, and at_most never counts below 5: for 10 lines and
  // at_most 6 the text is strips 1, 2, ..., 8, 9, 10 of the order.
  const bool whole = n <= std::max(at_most, tail + 2);
  const std::size_t head = whole ? n : std::max(at_most, tail + 2) - tail - 1;
  std::string text;
  for (std::size_t k = 0; k < n; ++k) {
    if (!whole && k == head) {
      text += ", ...";
      k = n - tail;
    }
    if (!text.empty())
      text += ", ";
    text += std::to_string(flight.lines[k].strip);
  }
  return text;
}

std::vector<int> LineOfStrip(const FlightExport& flight) {
  // Indexed by the 1-based strip number, so entry 0 is unused; a strip that no line flies keeps 0.
  std::vector<int> line_of(static_cast<std::size_t>(std::max(flight.strips, 0)) + 1, 0);
  for (const FlightLine& line : flight.lines)
    line_of[static_cast<std::size_t>(line.strip)] = line.line;
  return line_of;
}

std::vector<std::vector<LonLat>> FlownParts(const FlightExport& flight, const FlightLine& line) {
  // From the line's start to its end: the whole strip, or the stretch
  // trimmed to an area.
  const std::size_t begin = std::min(line.first, line.last);
  const std::size_t end = std::max(line.first, line.last) + 1;
  std::vector<std::vector<LonLat>> parts =
      LineParts(flight.centres.data() + begin, flight.centres.data() + end);
  // For a line flown against the azimuth, both the order of the parts and the points inside each
  // part are reversed, so the result runs from the line's start to its end.
  if (!line.along_azimuth) {
    std::reverse(parts.begin(), parts.end());
    for (auto& part : parts)
      std::reverse(part.begin(), part.end());
  }
  return parts;
}

std::vector<const ExportedCentre*> FlownCentres(const FlightExport& flight,
                                                const FlightLine& line) {
  std::vector<const ExportedCentre*> centres;
  const std::size_t begin = std::min(line.first, line.last);
  const std::size_t end = std::max(line.first, line.last) + 1;
  centres.reserve(end - begin);
  for (std::size_t k = begin; k < end; ++k)
    centres.push_back(&flight.centres[k]);
  // The pointers point into flight.centres and stay valid only while that vector is left
  // unchanged.
  if (!line.along_azimuth)
    std::reverse(centres.begin(), centres.end());
  return centres;
}

}  // namespace fotovuelo::exports
