// What a flight-management system and the crew take from the exports, from
// the outside: the line table (--format lines) in the flight order worked out
// by hand, skip orders included; each line's heading and length against
// GeographicLib and the report's azimuth; the block's name and description
// (--name, the --form file, its information lines and "Dato:"); the texts in
// Spanish with --lang es; every XML output well-formed whatever the name holds.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include <GeographicLib/Geodesic.hpp>

#include "export_harness.h"

namespace fotovuelo::exports_test {
namespace {

std::vector<std::string> With(std::vector<std::string> args,
                              std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

// One CSV record (RFC 4180: quoted fields, doubled quotes) per line.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      record.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      record.push_back(field);
      records.push_back(record);
      record.clear();
      field.clear();
      ++i;
    } else {
      field += c;
    }
  }
  EXPECT_TRUE(field.empty() && record.empty()) << "the table does not end in CR LF";
  return records;
}

// The line table as rows of named cells.
struct LineTable {
  std::vector<std::string> header;
  std::vector<std::map<std::string, std::string>> rows;
};

LineTable Lines(const std::vector<std::string>& args) {
  const Outcome run = Calc(With(args, {"--format", "lines"}));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto records = ParseCsv(run.out);
  LineTable table;
  if (records.empty()) {
    ADD_FAILURE() << "no header";
    return table;
  }
  table.header = records[0];
  for (std::size_t r = 1; r < records.size(); ++r) {
    EXPECT_EQ(records[r].size(), table.header.size()) << "row " << r;
    std::map<std::string, std::string> row;
    for (std::size_t k = 0; k < records[r].size() && k < table.header.size(); ++k)
      row[table.header[k]] = records[r][k];
    table.rows.push_back(row);
  }
  return table;
}

std::vector<std::string> Column(const LineTable& table, const std::string& name) {
  std::vector<std::string> values;
  for (const auto& row : table.rows)
    values.push_back(row.at(name));
  return values;
}

int ReportFigure(const std::string& report, const std::string& heading) {
  std::smatch m;
  const std::regex line(heading + R"( = (\d+))");
  if (!std::regex_search(report, m, line)) {
    ADD_FAILURE() << "no '" << heading << "' in the report";
    return 0;
  }
  return std::stoi(m[1]);
}

// The report's line of a centre, by its label (Ø32).
ReportLine ReportCentre(const std::vector<ReportLine>& lines, const std::string& label) {
  for (const ReportLine& line : lines) {
    if (line.label == label)
      return line;
  }
  ADD_FAILURE() << "no " << label << " in the report";
  return {};
}

// Ø32 from S02E03.
std::string LabelOf(const std::string& id) {
  static const std::regex pattern(R"(S0*(\d+)E0*(\d+))");
  std::smatch m;
  EXPECT_TRUE(std::regex_match(id, m, pattern)) << id;
  return "\u00d8" + m[2].str() + m[1].str();
}

// By hand, for the worked flight (cruise 250 km/h, strips 2415 m apart):
// V = 250 / 3.6 = 69.444 m/s, V^2 = 4822.5 m^2/s^2. At the default bank of
// 20 degrees r = 4822.5 / (9.80665 x 0.36397) = 1351.1 m, so 2r = 2702.2 m
// is more than the 2415 m between lines: the smallest k with k x 2415 >= 2702
// is 2, and three strips are flown 1, 3, 2 (out over the odd strips, back
// over the even one), along the azimuth, against it, along it.
TEST(LineTable, TheWorkedFlightIsFlownInSkipOrderTwo) {
  const LineTable table = Lines({"--example"});
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.header,
            (std::vector<std::string>{
                "Line", "Strip", "Direction", "Start latitude", "Start longitude",
                "Start latitude (DMS)", "Start longitude (DMS)", "End latitude", "End longitude",
                "End latitude (DMS)", "End longitude (DMS)", "Heading (°)", "Length (m)",
                "Photographs", "First exposure", "Last exposure", "Altitude (m)", "Ellipsoid"}));
  EXPECT_EQ(Column(table, "Line"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Column(table, "Strip"), (std::vector<std::string>{"1", "3", "2"}));
  EXPECT_EQ(
      Column(table, "Direction"),
      (std::vector<std::string>{"along the azimuth", "against the azimuth", "along the azimuth"}));
  EXPECT_EQ(Column(table, "First exposure"),
            (std::vector<std::string>{"S01E01", "S03E08", "S02E01"}));
  EXPECT_EQ(Column(table, "Last exposure"),
            (std::vector<std::string>{"S01E08", "S03E01", "S02E08"}));
  // Azimuth 0 from south: the lines head south (180) and come back north (0).
  EXPECT_EQ(Column(table, "Heading (°)"),
            (std::vector<std::string>{"180.0000", "0.0000", "180.0000"}));
  // Seven bases of 1380 m between the first exposure and the eighth.
  EXPECT_EQ(Column(table, "Length (m)"), (std::vector<std::string>{"9660.0", "9660.0", "9660.0"}));
  EXPECT_EQ(Column(table, "Photographs"), (std::vector<std::string>{"8", "8", "8"}));
  EXPECT_EQ(Column(table, "Ellipsoid"), (std::vector<std::string>{"WGS 84", "WGS 84", "WGS 84"}));

  // The report's figures: the altitude above sea level, the exposures per
  // strip, and each start and end where the report puts that exposure.
  const Outcome report = Calc({"--example"});
  ASSERT_EQ(report.status, 0);
  const std::string altitude =
      std::to_string(ReportFigure(report.out, "Altura de vuelo sobre el nivel del mar m"));
  const std::vector<ReportLine> centres = ReportLines(report.out);
  for (const auto& row : table.rows) {
    SCOPED_TRACE("line " + row.at("Line"));
    EXPECT_EQ(row.at("Altitude (m)"), altitude);
    for (const std::string end : {"Start", "End"}) {
      const std::string id = row.at(end == "Start" ? "First exposure" : "Last exposure");
      const ReportLine centre = ReportCentre(centres, LabelOf(id));
      EXPECT_EQ(row.at(end + " latitude (DMS)"), centre.latitude_dms);
      EXPECT_EQ(row.at(end + " longitude (DMS)"), centre.longitude_dms);
      EXPECT_TRUE(
          AgreesWithReport(std::stod(row.at(end + " latitude")), centre.latitude_dms, false));
      EXPECT_TRUE(
          AgreesWithReport(std::stod(row.at(end + " longitude")), centre.longitude_dms, true));
    }
  }

  // The analysis times the same flight order.
  const Outcome analysis = Calc({"--example", "--format", "analysis"});
  ASSERT_EQ(analysis.status, 0);
  EXPECT_NE(analysis.out.find("Orden de vuelo de las fajas = 1, 3, 2"), std::string::npos);
}

// At 45 degrees of bank r = 4822.5 / 9.80665 = 491.8 m: 2r = 983.5 m, less
// than the 2415 m between lines, so the strips go in plain order.
TEST(LineTable, LinesFarEnoughApartAreFlownInPlainOrder) {
  const LineTable table = Lines({"--example", "--bank-angle", "45"});
  EXPECT_EQ(Column(table, "Strip"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Column(table, "First exposure"),
            (std::vector<std::string>{"S01E01", "S02E08", "S03E01"}));
  EXPECT_EQ(Column(table, "Heading (°)"),
            (std::vector<std::string>{"180.0000", "0.0000", "180.0000"}));
}

// Seven strips (an area 15 km wide) at 9 degrees of bank: g tan 9 = 9.80665
// x 0.158384 = 1.55322, r = 4822.5 / 1.55322 = 3104.9 m, 2r = 6209.7 m; two
// spacings (4830 m) fall short, three (7245 m) do not: k = 3. Pass 1 goes out
// over 1, 4, 7; pass 2 comes back over 5, 2; pass 3 goes out over 3, 6.
TEST(LineTable, ASkipOrderOfThreeGoesOutBackAndOutAgain) {
  const LineTable table = Lines({"--example", "--area-width", "15", "--bank-angle", "9"});
  EXPECT_EQ(Column(table, "Strip"), (std::vector<std::string>{"1", "4", "7", "5", "2", "3", "6"}));
  EXPECT_EQ(Column(table, "Line"), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(Column(table, "First exposure"),
            (std::vector<std::string>{"S01E01", "S04E08", "S07E01", "S05E08", "S02E01", "S03E08",
                                      "S06E01"}));
  EXPECT_EQ(Column(table, "Last exposure"),
            (std::vector<std::string>{"S01E08", "S04E01", "S07E08", "S05E01", "S02E08", "S03E01",
                                      "S06E08"}));
  // Six strips at the default bank: k = 2, out over 1, 3, 5 and back over 6, 4, 2.
  EXPECT_EQ(Column(Lines({"--example", "--area-width", "13"}), "Strip"),
            (std::vector<std::string>{"1", "3", "5", "6", "4", "2"}));
  // The exports number the strips' end points in the same order.
  const Outcome geojson =
      Calc({"--example", "--area-width", "15", "--bank-angle", "9", "--format", "geojson"});
  ASSERT_EQ(geojson.status, 0) << geojson.err;
  const nlohmann::json doc = nlohmann::json::parse(geojson.out);
  std::vector<std::string> starts;
  for (const auto& feature : doc["features"]) {
    if (feature["properties"]["kind"] == "strip start")
      starts.push_back(feature["properties"]["id"]);
  }
  EXPECT_EQ(starts, Column(table, "First exposure"));
  EXPECT_EQ(doc["properties"]["flight_order"], nlohmann::json::parse("[1, 4, 7, 5, 2, 3, 6]"));
}

// The heading flown, checked two ways that owe nothing to the program: the
// report's azimuth (from south) turned to north, reversed on the lines flown
// against it; and GeographicLib's azimuth of the geodesic from each line's
// start to its end, which leaves a line of constant azimuth by the
// convergence of the meridians over half of it (a few hundredths of a degree
// here). The length is seven bases, and the geodesic's within a metre.
TEST(LineTable, HeadingsAndLengthsAgreeWithTheReportAndGeographicLib) {
  const std::vector<std::string> oblique = {"--example", "--az-deg", "37", "--az-min",
                                            "30",        "--az-sec", "15"};
  for (const char* geodesy : {"report", "exact"}) {
    SCOPED_TRACE(geodesy);
    const LineTable table = Lines(With(oblique, {"--geodesy", geodesy}));
    ASSERT_EQ(table.rows.size(), 3u);
    const double azimuth_from_south = 37 + 30.0 / 60 + 15.0 / 3600;
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    for (std::size_t k = 0; k < table.rows.size(); ++k) {
      const auto& row = table.rows[k];
      SCOPED_TRACE("line " + row.at("Line"));
      const double heading = std::stod(row.at("Heading (°)"));
      const double expected = std::fmod(azimuth_from_south + (k % 2 == 0 ? 180 : 0), 360);
      EXPECT_NEAR(heading, expected, 0.5e-4);
      double distance = 0, azi1 = 0, azi2 = 0;
      wgs84.Inverse(std::stod(row.at("Start latitude")), std::stod(row.at("Start longitude")),
                    std::stod(row.at("End latitude")), std::stod(row.at("End longitude")), distance,
                    azi1, azi2);
      const double course = azi1 < 0 ? azi1 + 360 : azi1;
      EXPECT_NEAR(course, heading, 0.05);
      EXPECT_NEAR(std::stod(row.at("Length (m)")), 7 * 1380.0, 0.05);
      EXPECT_NEAR(distance, 7 * 1380.0, 1.0);
    }
  }
}

TEST(LineTable, BankAnglesTheAnalysisRefusesAreRefusedHere) {
  const Outcome zero = Calc({"--example", "--format", "lines", "--bank-angle", "0"});
  EXPECT_EQ(zero.status, 3);
  EXPECT_EQ(zero.out, "");
  EXPECT_NE(zero.err.find("--bank-angle"), std::string::npos) << zero.err;

  const Outcome json = Calc({"--example", "--format", "json", "--bank-angle", "0"});
  EXPECT_EQ(json.status, 3);
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  EXPECT_EQ(doc["refusal"]["field"], "bank-angle");

  const Outcome letters = Calc({"--example", "--format", "kml", "--bank-angle", "x"});
  EXPECT_EQ(letters.status, 2);
  EXPECT_NE(letters.err.find("--bank-angle"), std::string::npos) << letters.err;
}

// A flight file with an information list and a "Dato:" text.
std::string FlightFile(const std::string& dir, const std::string& name) {
  const std::string path = dir + "/" + name;
  std::ofstream(path, std::ios::binary)
      << "# Fotovuelo flight\nfile-version = 1\n"
      << "scale = 15000\nfocal = 152.4\nsensor-length = 230\nsensor-width = 230\n"
      << "forward-overlap = 60\nside-overlap = 30\narea-length = 10\narea-width = 5\n"
      << "shutter = 0.002\ncruise-speed = 250\nmin-speed = 150\n"
      << "terrain-min = 100\nterrain-max = 500\nterrain-mean = 300\n"
      << "lat-deg = 40\nlat-min = 0\nlat-sec = 0\nlat-hemisphere = N\n"
      << "lon-deg = 3\nlon-min = 0\nlon-sec = 0\nlon-side = W\n"
      << "az-deg = 0\naz-min = 0\naz-sec = 0\nellipsoid = wgs84\ncamera = analog\n"
      << "info = \"Cliente: Ayuntamiento de Segovia\"\n"
      << "info = \"Zona: Sierra de Guadarrama, año 2026 & <otoño>\"\n"
      << "note = \"Volar antes de las 11\"\n";
  return path;
}

TEST(BlockName, TheFormFilesNameElseNameElseTheDefault) {
  const std::string dir = FreshDirectory();
  const std::string form = FlightFile(dir, "Segovia norte.vuelo");
  const struct {
    std::vector<std::string> args;
    std::string name;
  } cases[] = {
      {{"--form", form}, "Segovia norte"},
      {{"--form", form, "--name", "Bloque 7"}, "Bloque 7"},
      {{"--example"}, "Fotovuelo flight block"},
      {{"--example", "--lang", "es"}, "Bloque de vuelo Fotovuelo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string geojson = dir + "/block.geojson";
    ASSERT_EQ(Calc(With(c.args, {"--format", "geojson", "--output", geojson})).status, 0);
    // GDAL names the layer after the collection.
    const Outcome layers = Shell(Tool("ogrinfo") + " -ro -q " + Quoted(geojson));
    EXPECT_TRUE(std::regex_search(layers.out, std::regex("(^|\n)1: " + c.name + "( |\n)")))
        << layers.out;

    const Outcome kml = Calc(With(c.args, {"--format", "kml"}));
    EXPECT_NE(kml.out.find("<Document>\n    <name>" + c.name + "</name>"), std::string::npos);
    const Outcome gpx = Calc(With(c.args, {"--format", "gpx"}));
    EXPECT_NE(gpx.out.find("<metadata>\n    <name>" + c.name + "</name>"), std::string::npos);
    const Outcome svg = Calc(With(c.args, {"--format", "svg"}));
    EXPECT_NE(svg.out.find("<title>" + c.name + "</title>"), std::string::npos);
    const Outcome json = Calc(With(c.args, {"--format", "json"}));
    EXPECT_EQ(nlohmann::json::parse(json.out)["name"], c.name);
  }
}

TEST(BlockName, TheInformationLinesAndDatoDescribeTheBlock) {
  const std::string dir = FreshDirectory();
  const std::string form = FlightFile(dir, "segovia.vuelo");
  const std::vector<std::string> information = {"Cliente: Ayuntamiento de Segovia",
                                                "Zona: Sierra de Guadarrama, año 2026 & <otoño>",
                                                "Volar antes de las 11"};

  const Outcome json = Calc({"--form", form, "--format", "json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(nlohmann::json::parse(json.out)["information"], information);

  const Outcome geojson = Calc({"--form", form, "--format", "geojson"});
  const std::string description = nlohmann::json::parse(geojson.out)["description"];
  EXPECT_EQ(description.rfind(information[0] + "\n" + information[1] + "\n" + information[2] +
                                  "\nCoordinates on the WGS 84 ellipsoid",
                              0),
            0u)
      << description;

  // The XML formats, read back by xmllint: the description begins with them.
  for (const auto& [format, xpath] :
       {std::pair{"kml", "string(/*[local-name()='kml']/*/*[local-name()='description'])"},
        std::pair{"gpx", "string(//*[local-name()='metadata']/*[local-name()='desc'])"},
        std::pair{"svg", "string(/*/*[local-name()='desc'])"}}) {
    SCOPED_TRACE(format);
    const std::string file = dir + "/block." + format;
    ASSERT_EQ(Calc({"--form", form, "--format", format, "--output", file}).status, 0);
    const Outcome read = Shell(Tool("xmllint") + " --xpath " + Quoted(xpath) + " " + Quoted(file));
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.out.rfind(information[0], 0), 0u) << read.out;
    EXPECT_NE(read.out.find(information[1]), std::string::npos) << read.out;
    EXPECT_NE(read.out.find(information[2]), std::string::npos) << read.out;
  }

  // Without information the description is the summary alone.
  const Outcome plain = Calc({"--example", "--format", "geojson"});
  EXPECT_FALSE(nlohmann::json::parse(plain.out).contains("description"));
}

TEST(BlockName, NamesThatCannotNameABlockAreUsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--example", "--format", "kml", "--name", ""}, "--name: the name is empty"},
      {{"--example", "--format", "kml", "--name", "a\nb"}, "control character"},
      {{"--example", "--format", "kml", "--name", "\xff"}, "not UTF-8"},
      {{"--example", "--name", "Bloque"}, "--name applies to the exports"},
      {{"--example", "--format", "kml", "--lang", "fr"}, "--lang"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome run = Calc(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

// Whatever the name and the information hold, the XML stays well-formed.
TEST(BlockName, EveryXmlOutputIsWellFormedInBothLanguages) {
  const std::string dir = FreshDirectory();
  const std::string form = FlightFile(dir, "a&b <\"c\">.vuelo");
  for (const char* lang : {"en", "es"}) {
    for (const char* format : {"kml", "gpx", "svg"}) {
      for (const auto& extra : std::vector<std::vector<std::string>>{
               {"--form", form},
               {"--form", form, "--name", "R&D <block> \"7\" 'x'"},
               {"--example", "--area-width", "15", "--bank-angle", "9"},
               {"--example", "--ellipsoid", "hayford", "--geodesy", "exact"}}) {
        SCOPED_TRACE(std::string(lang) + " " + format + " " + extra.back());
        const std::string file = dir + "/block." + format;
        const Outcome run =
            Calc(With(extra, {"--lang", lang, "--format", format, "--output", file}));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Shell(Tool("xmllint") + " --noout " + Quoted(file)).status, 0);
      }
    }
  }
}

// The texts for people come from the Spanish table with --lang es; what
// programs read (kinds, field names, ids) stays as it is.
TEST(Language, SpanishTextsWithLangEs) {
  const struct {
    const char* format;
    std::vector<std::string> spanish;
    std::vector<std::string> english;  // in the English file, not in the Spanish one
  } cases[] = {
      {"kml",
       {"<name>Bloque de vuelo Fotovuelo</name>", "Coordenadas sobre el elipsoide WGS 84",
        "<name>Faja 1</name>", "<name>Líneas de vuelo</name>", "<name>Línea 2: faja 3</name>",
        "faja 3 volada en sentido contrario al acimut, derrota 0.0000°",
        "<name>Inicio y fin de las fajas</name>", "<name>Inicio de la línea 1</name>",
        "<name>Fin de la línea 3</name>", "Orden de vuelo de las fajas: 1, 3, 2",
        "<value>strip start</value>"},
       {"Coordinates on the WGS 84 ellipsoid", "<name>Strip 1</name>", "Flight lines",
        "Line 1 start"}},
      {"gpx",
       {"<name>Bloque de vuelo Fotovuelo</name>", "S01E01: faja 1, foto 1 (WGS 84)",
        "<name>Inicio de la línea 2</name>", "<type>strip start</type>",
        "<name>Línea 1: faja 1</name>"},
       {"S01E01: strip 1, exposure 1 (WGS 84)", "<name>Line 1: strip 1</name>"}},
      {"svg",
       {"Punto de inicio", "Faja, en el sentido de vuelo", "Número de línea, en el orden de vuelo",
        "Plano local alrededor del punto de inicio, norte arriba", "Escala 1:15000"},
       {"Start point", "Local plane around the start point"}},
      {"geojson",
       {"\"name\": \"Bloque de vuelo Fotovuelo\"", "\"name\":\"Inicio de la línea 1\"",
        "\"kind\":\"strip end\"", "Los pasos del informe", "\"grid\": \"UTM huso 30N, WGS 84\""},
       {"The report's forward steps", "UTM zone 30N"}},
      {"csv", {"\"UTM huso 30N, WGS 84\""}, {"\"UTM zone 30N, WGS 84\""}},
      {"json", {"\"name\": \"Bloque de vuelo Fotovuelo\"", "Los pasos del informe"}, {}},
      {"lines",
       {"\"Línea\",\"Faja\",\"Sentido\"", "\"Derrota (°)\"", "\"en el sentido del acimut\"",
        "\"Primera foto\",\"Última foto\""},
       {"\"Line\",\"Strip\",\"Direction\"", "\"along the azimuth\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const Outcome spanish = Calc({"--example", "--lang", "es", "--format", c.format});
    const Outcome english = Calc({"--example", "--format", c.format});
    ASSERT_EQ(spanish.status, 0) << spanish.err;
    ASSERT_EQ(english.status, 0) << english.err;
    EXPECT_EQ(Calc({"--example", "--lang", "en", "--format", c.format}).out, english.out);
    for (const std::string& text : c.spanish)
      EXPECT_NE(spanish.out.find(text), std::string::npos) << text;
    for (const std::string& text : c.english) {
      EXPECT_NE(english.out.find(text), std::string::npos) << text;
      EXPECT_EQ(spanish.out.find(text), std::string::npos) << text;
    }
  }
  // The report and the analysis are Spanish in either language.
  EXPECT_EQ(Calc({"--example", "--lang", "es"}).out, Calc({"--example"}).out);
  EXPECT_EQ(Calc({"--example", "--lang", "es", "--format", "analysis"}).out,
            Calc({"--example", "--format", "analysis"}).out);
}

}  // namespace
}  // namespace fotovuelo::exports_test
