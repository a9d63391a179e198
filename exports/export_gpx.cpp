/*
 * Builds a whole GPX 1.1 document in one string. The metadata carries the name, the description
 * and, in a private extensions namespace, the ellipsoid, the geodesy and its largest difference.
 * Then come a waypoint per untrimmed centre, two waypoints per flight line for its start and end,
 * and a route per line through its centres in flown order. Every waypoint and route point carries
 * the same elevation, the export's altitude above sea level. Texts built through Say, labels and
 * the flight name are XML-escaped.
 */
#include "exports/export_gpx.h"

#include "exports/export_summary.h"
#include "exports/flight_lines.h"
#include "exports/xml_text.h"

namespace fotovuelo::exports {

namespace {

// The namespace of the few elements GPX itself has no place for.
constexpr const char* kGpxExtensions = "urn:fotovuelo:gpx-extensions:1";

// Both attributes use DegreesText, the same signed-degree text the CSV writer uses.
std::string LatLon(const ExportedCentre& c) {
  return "lat=\"" + DegreesText(c.latitude) + "\" lon=\"" + DegreesText(c.longitude) + "\"";
}

// A strip's start or end as a waypoint of its own, named in flight order.
void AppendEndPoint(std::string& out, const FlightExport& flight, const FlightLine& line,
                    bool start, const std::string& elevation) {
  // Which centre this is depends on the direction the line is flown, as the export's Start and End
  // decide.
  const ExportedCentre& c = start ? flight.Start(line) : flight.End(line);
  const std::string number = std::to_string(line.line);
  const std::string heading = HeadingText(line.heading_deg);
  out += "  <wpt " + LatLon(c) + ">\n";
  out += elevation;
  out += "    <name>" +
         XmlEscaped(flight.Say(start ? Text::kLineStart : Text::kLineEnd, {number})) + "</name>\n";
  out += "    <cmt>" + XmlEscaped(c.latitude_dms + " " + c.longitude_dms) + "</cmt>\n";
  // The translated sentence and the ellipsoid name in parentheses are escaped together as one
  // text.
  out += "    <desc>" +
         XmlEscaped(flight.Say(start ? Text::kLineStartDescription : Text::kLineEndDescription,
                               {number, c.id, std::to_string(line.strip), heading}) +
                    " (" + flight.EllipsoidName() + ")") +
         "</desc>\n";
  out += start ? "    <type>strip start</type>\n" : "    <type>strip end</type>\n";
  // The id and numbers go in unescaped; ids made by CentreId hold only S, E and digits.
  out += "    <extensions><fotovuelo:id>" + c.id + "</fotovuelo:id><fotovuelo:strip>" +
         std::to_string(c.strip) + "</fotovuelo:strip><fotovuelo:exposure>" +
         std::to_string(c.exposure) + "</fotovuelo:exposure><fotovuelo:line>" + number +
         "</fotovuelo:line><fotovuelo:heading_deg>" + heading +
         "</fotovuelo:heading_deg></extensions>\n";
  out += "  </wpt>\n";
}

}  // namespace

std::string Gpx(const FlightExport& flight) {
  // GPX's elevation: metres above mean sea level, the report's Hnm.
  const std::string ele = "<ele>" + std::to_string(flight.AltitudeM()) + "</ele>";
  const std::string elevation = "    " + ele + "\n";
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out +=
      "<gpx version=\"1.1\" creator=\"fotovuelo-calc\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:fotovuelo=\"" +
      std::string(kGpxExtensions) + "\">\n";
  out += "  <metadata>\n";
  out += "    <name>" + XmlEscaped(flight.name) + "</name>\n";
  out += "    <desc>" + XmlEscaped(DescriptionText(flight, "; ")) + "</desc>\n";
  // What GPX has no element for goes into extensions, in their own namespace.
  out += "    <extensions>\n";
  out += "      <fotovuelo:ellipsoid>" + std::string(flight.EllipsoidName()) +
         "</fotovuelo:ellipsoid>\n";
  out += "      <fotovuelo:geodesy>" + std::string(flight.GeodesyName()) + "</fotovuelo:geodesy>\n";
  out += "      <fotovuelo:geodesy_max_difference_m>" +
         MetresText(flight.geodesy_max_difference_m) + "</fotovuelo:geodesy_max_difference_m>\n";
  out += "    </extensions>\n";
  out += "  </metadata>\n";
  // GPX 1.1 orders its elements: every wpt before the first rte, and in a
  // wpt the elevation first.
  for (const ExportedCentre& c : flight.centres) {
    // Trimmed centres get no waypoint.
    if (c.trimmed)
      continue;
    out += "  <wpt " + LatLon(c) + ">\n";
    out += elevation;
    out += "    <name>" + XmlEscaped(c.label) + "</name>\n";
    out += "    <cmt>" + XmlEscaped(c.latitude_dms + " " + c.longitude_dms) + "</cmt>\n";
    out += "    <desc>" +
           XmlEscaped(flight.Say(Text::kWaypointDescription,
                                 {c.id, std::to_string(c.strip), std::to_string(c.exposure),
                                  flight.EllipsoidName()})) +
           "</desc>\n";
    out += "    <type>exposure centre</type>\n";
    out += "    <extensions><fotovuelo:id>" + c.id + "</fotovuelo:id><fotovuelo:strip>" +
           std::to_string(c.strip) + "</fotovuelo:strip><fotovuelo:exposure>" +
           std::to_string(c.exposure) + "</fotovuelo:exposure>" +
           (c.in_area ? std::string("<fotovuelo:in_area>") + (*c.in_area ? "true" : "false") +
                            "</fotovuelo:in_area>"
                      : std::string()) +
           "</extensions>\n";
    out += "  </wpt>\n";
  }
  // Every line's start and end, in flight order.
  for (const FlightLine& line : flight.lines) {
    AppendEndPoint(out, flight, line, true, elevation);
    AppendEndPoint(out, flight, line, false, elevation);
  }
  // A route per line, in flight order, its points in the direction flown.
  for (const FlightLine& line : flight.lines) {
    const std::string number = std::to_string(line.line);
    out += "  <rte>\n";
    out += "    <name>" +
           XmlEscaped(flight.Say(Text::kLineName, {number, std::to_string(line.strip)})) +
           "</name>\n";
    // Say takes nine arguments in this order: line number, strip, direction word, heading, length,
    // first id, last id, photograph count, and the word chosen by that count (singular for exactly
    // 1, plural otherwise).
    out += "    <desc>" +
           XmlEscaped(flight.Say(
               Text::kLineDescription,
               {number, std::to_string(line.strip),
                flight.Say(line.along_azimuth ? Text::kAlongAzimuth : Text::kAgainstAzimuth),
                HeadingText(line.heading_deg), LineLengthText(line.length_m), flight.Start(line).id,
                flight.End(line).id, std::to_string(line.Photographs()),
                flight.Say(line.Photographs() == 1 ? Text::kPhotographWord
                                                   : Text::kPhotographsWord)})) +
           "</desc>\n";
    // The route number is the flight-order line number, not the strip number.
    out += "    <number>" + number + "</number>\n";
    out += "    <type>strip</type>\n";
    out += "    <extensions><fotovuelo:strip>" + std::to_string(line.strip) +
           "</fotovuelo:strip><fotovuelo:heading_deg>" + HeadingText(line.heading_deg) +
           "</fotovuelo:heading_deg></extensions>\n";
    // Route points come from FlownCentres, in the direction the line is flown, each with its
    // elevation and label inline.
    for (const ExportedCentre* c : FlownCentres(flight, line)) {
      out += "    <rtept " + LatLon(*c) + ">" + ele + "<name>" + XmlEscaped(c->label) +
             "</name></rtept>\n";
    }
    out += "  </rte>\n";
  }
  out += "</gpx>\n";
  return out;
}

}  // namespace fotovuelo::exports
