#include "exports/export_kml.h"

#include "exports/antimeridian.h"
#include "exports/export_summary.h"
#include "exports/xml_text.h"

namespace fotovuelo::exports {

namespace {

std::string Coordinates(const ExportedCentre& c) {
  return DegreesText(c.longitude) + "," + DegreesText(c.latitude);
}

std::string Coordinates(const std::vector<LonLat>& part) {
  std::string text;
  for (const LonLat& p : part) {
    if (!text.empty())
      text += ' ';
    text += DegreesText(p.longitude) + "," + DegreesText(p.latitude);
  }
  return text;
}

void AppendData(std::string& out, const char* name, const std::string& value) {
  out += "          <Data name=\"";
  out += name;
  out += "\"><value>" + XmlEscaped(value) + "</value></Data>\n";
}

}  // namespace

std::string Kml(const FlightExport& flight) {
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n";
  out += "  <Document>\n";
  out += "    <name>Fotovuelo flight block</name>\n";
  out += "    <description>" + XmlEscaped(SummaryText(flight, "\n")) + "</description>\n";
  // aabbggrr: opaque red lines, orange centres.
  out +=
      "    <Style id=\"strip\"><LineStyle><color>ff0000d0</color><width>2</width>"
      "</LineStyle></Style>\n";
  out +=
      "    <Style id=\"centre\"><IconStyle><color>ff0080ff</color><scale>0.7</scale>"
      "</IconStyle><LabelStyle><scale>0.7</scale></LabelStyle></Style>\n";
  // KML orders a feature's elements: styles before its data.
  out += "    <ExtendedData>\n";
  out += "      <Data name=\"ellipsoid\"><value>" + std::string(flight.EllipsoidName()) +
         "</value></Data>\n";
  out += "      <Data name=\"geodesy\"><value>" + std::string(flight.GeodesyName()) +
         "</value></Data>\n";
  out += "      <Data name=\"geodesy_max_difference_m\"><value>" +
         MetresText(flight.geodesy_max_difference_m) + "</value></Data>\n";
  out += "    </ExtendedData>\n";
  for (int strip = 1; strip <= flight.strips; ++strip) {
    const std::string name = "Strip " + std::to_string(strip);
    out += "    <Folder>\n";
    out += "      <name>" + name + "</name>\n";
    for (auto c = flight.StripBegin(strip); c != flight.StripEnd(strip); ++c) {
      out += "      <Placemark id=\"" + c->id + "\">\n";
      out += "        <name>" + XmlEscaped(c->label) + "</name>\n";
      out += "        <description>" +
             XmlEscaped(c->id + ": strip " + std::to_string(c->strip) + ", exposure " +
                        std::to_string(c->exposure) + ": " + c->latitude_dms + " " +
                        c->longitude_dms + " (" + flight.EllipsoidName() + ")") +
             "</description>\n";
      out += "        <styleUrl>#centre</styleUrl>\n";
      out += "        <ExtendedData>\n";
      AppendData(out, "id", c->id);
      AppendData(out, "strip", std::to_string(c->strip));
      AppendData(out, "exposure", std::to_string(c->exposure));
      AppendData(out, "latitude_dms", c->latitude_dms);
      AppendData(out, "longitude_dms", c->longitude_dms);
      out += "        </ExtendedData>\n";
      out += "        <Point><coordinates>" + Coordinates(*c) + "</coordinates></Point>\n";
      out += "      </Placemark>\n";
    }
    // A LineString needs two positions; a strip of one exposure has only its
    // point. A line over the antimeridian is cut there, a LineString a side.
    const auto parts = LineParts(flight.StripBegin(strip), flight.StripEnd(strip));
    if (!parts.empty()) {
      out += "      <Placemark>\n";
      out += "        <name>" + name + "</name>\n";
      out += "        <styleUrl>#strip</styleUrl>\n";
      if (parts.size() > 1)
        out += "        <MultiGeometry>\n";
      for (const auto& part : parts) {
        out += parts.size() > 1 ? "          " : "        ";
        out += "<LineString><tessellate>1</tessellate><coordinates>" + Coordinates(part) +
               "</coordinates></LineString>\n";
      }
      if (parts.size() > 1)
        out += "        </MultiGeometry>\n";
      out += "      </Placemark>\n";
    }
    out += "    </Folder>\n";
  }
  out += "  </Document>\n";
  out += "</kml>\n";
  return out;
}

}  // namespace fotovuelo::exports
