/*
 * Builds the whole KML document as one string from a FlightExport. It writes the document header
 * and description, four shared styles and the document's own ExtendedData. Then come one Folder
 * per strip, with a Placemark per untrimmed centre, a Folder of flight lines, and a Folder of each
 * line's start and end points. The helpers in the anonymous namespace each append one Placemark or
 * fragment to the same output string, so the order of calls is the order of elements in the file.
 * Every position takes the altitude text computed once in Kml as its third coordinate, in KML's
 * absolute mode.
 */
#include "exports/export_kml.h"

#include "exports/antimeridian.h"
#include "exports/export_summary.h"
#include "exports/flight_lines.h"
#include "exports/xml_text.h"

namespace fotovuelo::exports {

namespace {

// Longitude, latitude and the altitude above sea level: KML's "absolute".
std::string Coordinates(const ExportedCentre& c, const std::string& altitude) {
  // KML wants each tuple as longitude,latitude,altitude, with no spaces inside it.
  return DegreesText(c.longitude) + "," + DegreesText(c.latitude) + "," + altitude;
}

// Tuples are separated by single spaces: two points give "lon1,lat1,alt lon2,lat2,alt", and an
// empty part gives an empty string.
std::string Coordinates(const std::vector<LonLat>& part, const std::string& altitude) {
  std::string text;
  for (const LonLat& p : part) {
    if (!text.empty())
      text += ' ';
    text += DegreesText(p.longitude) + "," + DegreesText(p.latitude) + "," + altitude;
  }
  return text;
}

// Only the value is escaped; the name is written as given, so callers pass fixed identifiers such
// as "kind" or "line_id".
void AppendData(std::string& out, const char* name, const std::string& value) {
  out += "          <Data name=\"";
  out += name;
  out += "\"><value>" + XmlEscaped(value) + "</value></Data>\n";
}

void AppendPoint(std::string& out, const ExportedCentre& c, const std::string& altitude) {
  out += "        <Point><altitudeMode>absolute</altitudeMode><coordinates>" +
         Coordinates(c, altitude) + "</coordinates></Point>\n";
}

// The line in the direction flown; one over the antimeridian is cut there,
// a LineString a side.
void AppendFlightLine(std::string& out, const FlightExport& flight, const FlightLine& line,
                      const std::string& altitude) {
  // Each part becomes one LineString; when there is more than one, they are wrapped in a
  // MultiGeometry below.
  const auto parts = FlownParts(flight, line);
  // A LineString needs two positions; a strip of one exposure has only its point.
  if (parts.empty())
    return;
  const ExportedCentre& start = flight.Start(line);
  const ExportedCentre& end = flight.End(line);
  // Computed once because both the description and the ExtendedData carry it.
  const std::string photographs = std::to_string(line.Photographs());
  const std::string heading = HeadingText(line.heading_deg);
  out += "      <Placemark>\n";
  out += "        <name>" +
         XmlEscaped(
             flight.Say(Text::kLineName, {std::to_string(line.line), std::to_string(line.strip)})) +
         "</name>\n";
  // The arguments must follow the placeholder order of kLineDescription. The word after the count
  // is singular only when the line has exactly one photograph.
  out +=
      "        <description>" +
      XmlEscaped(flight.Say(
          Text::kLineDescription,
          {std::to_string(line.line), std::to_string(line.strip),
           flight.Say(line.along_azimuth ? Text::kAlongAzimuth : Text::kAgainstAzimuth), heading,
           LineLengthText(line.length_m), start.id, end.id, photographs,
           flight.Say(line.Photographs() == 1 ? Text::kPhotographWord : Text::kPhotographsWord)})) +
      "</description>\n";
  out += "        <styleUrl>#strip</styleUrl>\n";
  // The data keys are fixed English names, so a program reading the file finds them whatever the
  // flight's language.
  out += "        <ExtendedData>\n";
  AppendData(out, "kind", "strip");
  AppendData(out, "line", std::to_string(line.line));
  AppendData(out, "strip", std::to_string(line.strip));
  AppendData(out, "along_azimuth", line.along_azimuth ? "true" : "false");
  AppendData(out, "heading_deg", heading);
  AppendData(out, "length_m", LineLengthText(line.length_m));
  AppendData(out, "photographs", photographs);
  AppendData(out, "first_id", start.id);
  AppendData(out, "last_id", end.id);
  AppendData(out, "altitude_m", altitude);
  out += "        </ExtendedData>\n";
  // With several parts the LineStrings are nested one level deeper, inside MultiGeometry, and get
  // two more spaces of indentation.
  if (parts.size() > 1)
    out += "        <MultiGeometry>\n";
  for (const auto& part : parts) {
    out += parts.size() > 1 ? "          " : "        ";
    out += "<LineString><altitudeMode>absolute</altitudeMode><coordinates>" +
           Coordinates(part, altitude) + "</coordinates></LineString>\n";
  }
  if (parts.size() > 1)
    out += "        </MultiGeometry>\n";
  out += "      </Placemark>\n";
}

// "strip start" or "strip end" of `line`.
void AppendEndPoint(std::string& out, const FlightExport& flight, const FlightLine& line,
                    bool start, const std::string& altitude) {
  // `start` picks the first exposure flown on the line, and otherwise the last, as flight.Start
  // and flight.End give them.
  const ExportedCentre& c = start ? flight.Start(line) : flight.End(line);
  const std::string number = std::to_string(line.line);
  const std::string heading = HeadingText(line.heading_deg);
  out += "      <Placemark>\n";
  out += "        <name>" +
         XmlEscaped(flight.Say(start ? Text::kLineStart : Text::kLineEnd, {number})) + "</name>\n";
  // The translated sentence is followed by the DMS position and the ellipsoid name, joined with ";
  // ", and the whole text is escaped together.
  out += "        <description>" +
         XmlEscaped(flight.Say(start ? Text::kLineStartDescription : Text::kLineEndDescription,
                               {number, c.id, std::to_string(line.strip), heading}) +
                    "; " + c.latitude_dms + " " + c.longitude_dms + " (" + flight.EllipsoidName() +
                    ")") +
         "</description>\n";
  // These ids refer to the Style elements that Kml writes at the top of the document.
  out += start ? "        <styleUrl>#start</styleUrl>\n" : "        <styleUrl>#end</styleUrl>\n";
  out += "        <ExtendedData>\n";
  // The kind tells these points apart from the "strip" placemarks, which carry the same line and
  // strip data.
  AppendData(out, "kind", start ? "strip start" : "strip end");
  AppendData(out, "line", number);
  AppendData(out, "strip", std::to_string(line.strip));
  AppendData(out, "id", c.id);
  AppendData(out, "heading_deg", heading);
  AppendData(out, "latitude_dms", c.latitude_dms);
  AppendData(out, "longitude_dms", c.longitude_dms);
  AppendData(out, "altitude_m", altitude);
  out += "        </ExtendedData>\n";
  AppendPoint(out, c, altitude);
  out += "      </Placemark>\n";
}

}  // namespace

// The altitude text is made once and reused for every coordinate and every altitude_m field.
std::string Kml(const FlightExport& flight) {
  const std::string altitude = std::to_string(flight.AltitudeM());
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n";
  out += "  <Document>\n";
  out += "    <name>" + XmlEscaped(flight.name) + "</name>\n";
  out += "    <description>" + XmlEscaped(DescriptionText(flight, "\n")) + "</description>\n";
  // aabbggrr: opaque red lines, orange centres, green starts and red ends.
  out +=
      "    <Style id=\"strip\"><LineStyle><color>ff0000d0</color><width>2</width>"
      "</LineStyle></Style>\n";
  out +=
      "    <Style id=\"centre\"><IconStyle><color>ff0080ff</color><scale>0.7</scale>"
      "</IconStyle><LabelStyle><scale>0.7</scale></LabelStyle></Style>\n";
  out +=
      "    <Style id=\"start\"><IconStyle><color>ff00b000</color><scale>1.1</scale>"
      "</IconStyle></Style>\n";
  out +=
      "    <Style id=\"end\"><IconStyle><color>ff0000e0</color><scale>1.1</scale>"
      "</IconStyle></Style>\n";
  // KML orders a feature's elements: styles before its data.
  out += "    <ExtendedData>\n";
  // This block describes the document as a whole; the placemarks below carry their own
  // ExtendedData.
  out += "      <Data name=\"ellipsoid\"><value>" + std::string(flight.EllipsoidName()) +
         "</value></Data>\n";
  out += "      <Data name=\"geodesy\"><value>" + std::string(flight.GeodesyName()) +
         "</value></Data>\n";
  out += "      <Data name=\"geodesy_max_difference_m\"><value>" +
         MetresText(flight.geodesy_max_difference_m) + "</value></Data>\n";
  out += "      <Data name=\"altitude_m\"><value>" + altitude + "</value></Data>\n";
  out += "    </ExtendedData>\n";
  // Strips are numbered from 1 to flight.strips, and StripBegin and StripEnd bound each strip's
  // centres. Because trimmed centres are skipped, a strip's folder can end up empty.
  for (int strip = 1; strip <= flight.strips; ++strip) {
    out += "    <Folder>\n";
    out += "      <name>" + XmlEscaped(flight.Say(Text::kStripName, {std::to_string(strip)})) +
           "</name>\n";
    for (auto c = flight.StripBegin(strip); c != flight.StripEnd(strip); ++c) {
      if (c->trimmed)
        continue;
      out += "      <Placemark id=\"" + c->id + "\">\n";
      out += "        <name>" + XmlEscaped(c->label) + "</name>\n";
      out += "        <description>" +
             XmlEscaped(flight.Say(Text::kCentreDescription,
                                   {c->id, std::to_string(c->strip), std::to_string(c->exposure),
                                    c->latitude_dms, c->longitude_dms, flight.EllipsoidName()})) +
             "</description>\n";
      out += "        <styleUrl>#centre</styleUrl>\n";
      out += "        <ExtendedData>\n";
      AppendData(out, "id", c->id);
      AppendData(out, "strip", std::to_string(c->strip));
      AppendData(out, "exposure", std::to_string(c->exposure));
      AppendData(out, "latitude_dms", c->latitude_dms);
      AppendData(out, "longitude_dms", c->longitude_dms);
      // in_area is written only when it holds a value, so a reader must take a missing field as
      // unknown, not as false.
      if (c->in_area)
        AppendData(out, "in_area", *c->in_area ? "true" : "false");
      out += "        </ExtendedData>\n";
      AppendPoint(out, *c, altitude);
      out += "      </Placemark>\n";
    }
    out += "    </Folder>\n";
  }
  // The lines in flight order, each in the direction flown.
  out += "    <Folder>\n";
  out += "      <name>" + XmlEscaped(flight.Say(Text::kFlightLines)) + "</name>\n";
  // The lines follow the order of flight.lines, which is the order they are flown.
  for (const FlightLine& line : flight.lines)
    AppendFlightLine(out, flight, line, altitude);
  out += "    </Folder>\n";
  // Every line's first and last exposure flown, in flight order.
  out += "    <Folder>\n";
  out += "      <name>" + XmlEscaped(flight.Say(Text::kStripStartsAndEnds)) + "</name>\n";
  for (const FlightLine& line : flight.lines) {
    AppendEndPoint(out, flight, line, true, altitude);
    AppendEndPoint(out, flight, line, false, altitude);
  }
  out += "    </Folder>\n";
  out += "  </Document>\n";
  out += "</kml>\n";
  return out;
}

}  // namespace fotovuelo::exports
