// What --geodesy, --utm-zone and --format json add to the exports, from the
// outside: every format says which geodesy its coordinates come from and how
// far the report's centres lie from exact geodesics; the JSON document reads
// back with a JSON reader that is not our writer; the grid zone can be
// forced; bad options are usage errors; refusals are documents too.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export_harness.h"

namespace fotovuelo::exports_test {
namespace {

// Takes the base arguments by value, appends the extra ones after them and returns that copy, so a
// shared list such as kOblique stays the same from one case to the next.
std::vector<std::string> With(std::vector<std::string> args,
                              std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

// The worked example turned to a 45-degree azimuth. The JSON test below expects its report centres
// to lie more than 0.1 m from exact geodesics.
const std::vector<std::string> kOblique = {"--example", "--az-deg", "45"};

// Each format is run twice on the same flight, once with the default geodesy and once with
// --geodesy exact. The exact marker must appear only in the second file, and the two files must
// differ.
TEST(ExportGeodesy, EveryFormatSaysWhichGeodesyAndMapFormatsStateTheDifference) {
  const struct {
    const char* format;
    const char* exact_marker;  // how the file says "exact"
    // Set for geojson, kml, gpx and json only. For csv and svg the test checks the marker but not
    // the geodesy_max_difference_m key.
    bool states_difference;
  } cases[] = {
      {"geojson", "\"geodesy\": \"exact\"", true},
      {"kml", "<Data name=\"geodesy\"><value>exact</value></Data>", true},
      {"gpx", "<fotovuelo:geodesy>exact</fotovuelo:geodesy>", true},
      {"json", "\"geodesy\": \"exact\"", true},
      {"csv", ",\"exact\",", false},
      {"svg", "Geodesy: exact", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    // No --geodesy here, so this is the default run, which must not carry the exact marker.
    const Outcome report = Calc(With(kOblique, {"--format", c.format}));
    const Outcome exact = Calc(With(kOblique, {"--format", c.format, "--geodesy", "exact"}));
    ASSERT_EQ(report.status, 0) << report.err;
    ASSERT_EQ(exact.status, 0) << exact.err;
    EXPECT_NE(exact.out.find(c.exact_marker), std::string::npos);
    EXPECT_EQ(report.out.find(c.exact_marker), std::string::npos);
    // The files must differ as a whole, not just in the marker, since the centres themselves move.
    EXPECT_NE(report.out, exact.out);
    if (c.states_difference) {
      EXPECT_NE(report.out.find("geodesy_max_difference_m"), std::string::npos);
      EXPECT_NE(exact.out.find("geodesy_max_difference_m"), std::string::npos);
    }
  }
}

// Each of the three XML formats is written with both geodesies over a block whose strips reach 180
// degrees, and every file must pass xmllint.
TEST(ExportGeodesy, XmlFormatsStayWellFormedWithExactCentresAndCutLines) {
  // The same arguments as the LinesAcrossTheAntimeridian block of the readers test, whose strips
  // are cut at 180 degrees in GeoJSON and KML.
  const std::vector<std::string> antimeridian = {
      "--example", "--lon-deg", "179", "--lon-min", "58", "--lon-side", "E", "--az-deg", "270"};
  for (const char* format : {"kml", "gpx", "svg"}) {
    for (const char* geodesy : {"report", "exact"}) {
      SCOPED_TRACE(std::string(format) + " " + geodesy);
      // A new directory for each of the six runs, so no file is left over from an earlier format
      // or geodesy.
      const std::string file = FreshDirectory() + "/block." + format;
      const Outcome run =
          Calc(With(antimeridian, {"--format", format, "--geodesy", geodesy, "--output", file}));
      ASSERT_EQ(run.status, 0) << run.err;
      // With --noout, xmllint prints nothing and exits 0 only for a well-formed file. If the tool
      // is missing, Tool returns "false", whose nonzero exit fails this check as well.
      EXPECT_EQ(Shell(Tool("xmllint") + " --noout " + Quoted(file)).status, 0);
    }
  }
}

TEST(ExportGeodesy, JsonHoldsInputsParametersWithUnitsAndEveryCentre) {
  const Outcome run = Calc(With(kOblique, {"--format", "json", "--area-width", "12"}));
  ASSERT_EQ(run.status, 0) << run.err;
  // Parsing with nlohmann rather than the tool's own writer. Output that is not JSON throws, which
  // fails the test.
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  // The same flight without --format prints the readable report, whose exposure lines are the
  // reference for every centre.
  const Outcome report = Calc(With(kOblique, {"--area-width", "12"}));
  const std::vector<ReportLine> lines = ReportLines(report.out);

  for (const char* group : {"inputs", "parameters"}) {
    for (const auto& [name, value] : doc[group].items()) {
      // Only object members must carry a unit. Plain numbers or strings in inputs and parameters
      // are not checked.
      if (value.is_object()) {
        EXPECT_TRUE(value.contains("unit")) << group << "." << name;
      }
    }
  }
  EXPECT_EQ(doc["parameters"]["base"]["value"], 1380);
  EXPECT_EQ(doc["parameters"]["base"]["unit"], "m");
  EXPECT_EQ(doc["parameters"]["flight_length"]["unit"], "km");
  EXPECT_EQ(doc["inputs"]["focal_length"]["value"], 152.4);
  EXPECT_EQ(doc["grid"]["zone"], 30);
  EXPECT_EQ(doc["grid"]["hemisphere"], "N");
  EXPECT_GT(doc["geodesy_max_difference_m"].get<double>(), 0.1);

  const auto& centres = doc["centres"];
  // One centre for each exposure line, in the report's order.
  ASSERT_EQ(centres.size(), lines.size());
  const int exposures = doc["exposures_per_strip"];
  EXPECT_EQ(static_cast<int>(centres.size()), doc["strips"].get<int>() * exposures);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k].label);
    const auto& c = centres[k];
    EXPECT_EQ(c["label"], lines[k].label);
    EXPECT_EQ(c["latitude_dms"], lines[k].latitude_dms);
    EXPECT_EQ(c["longitude_dms"], lines[k].longitude_dms);
    EXPECT_TRUE(AgreesWithReport(c["latitude"], lines[k].latitude_dms, false));
    EXPECT_TRUE(AgreesWithReport(c["longitude"], lines[k].longitude_dms, true));
    // k counts strip by strip. With the eight exposures per strip implied below, k = 10 gives 10 /
    // 8 + 1 = 2 and 10 % 8 + 1 = 3.
    EXPECT_EQ(c["strip"], static_cast<int>(k) / exposures + 1);
    EXPECT_EQ(c["exposure"], static_cast<int>(k) % exposures + 1);
    EXPECT_TRUE(c["easting"].is_number());
    EXPECT_TRUE(c["northing"].is_number());
  }
  // The last centre is strip 5, exposure 8, with both numbers padded to two digits.
  EXPECT_EQ(centres.back()["id"], "S05E08");
}

TEST(ExportGeodesy, IdsTakeTheDigitsOfTheLargerCount) {
  // Three strips of eight: two digits at least.
  const Outcome run = Calc({"--example", "--format", "json"});
  ASSERT_EQ(run.status, 0);
  // Index 10 is 10 / 8 + 1 = strip 2 and 10 % 8 + 1 = exposure 3, each padded to two digits:
  // S02E03.
  EXPECT_EQ(nlohmann::json::parse(run.out)["centres"][10]["id"], "S02E03");
}

// A refusal exits with status 3, puts a JSON document with field, rule and message on standard
// output, and still names the option on standard error.
TEST(ExportGeodesy, ARefusalIsAJsonDocumentOnStandardOutputWithStatus3) {
  const Outcome run = Calc({"--example", "--focal", "0", "--format", "json"});
  EXPECT_EQ(run.status, 3);
  const nlohmann::json doc = nlohmann::json::parse(run.out);
  EXPECT_EQ(doc["refusal"]["field"], "focal");
  EXPECT_EQ(doc["refusal"]["rule"], "must be greater than 0");
  EXPECT_NE(doc["refusal"]["message"].get<std::string>().find("focal length"), std::string::npos);
  EXPECT_NE(run.err.find("--focal"), std::string::npos);

  // A block the report prints but no map can hold: no field to blame.
  const Outcome empty = Calc({"--example", "--area-width", "0", "--format", "json"});
  EXPECT_EQ(empty.status, 3);
  const nlohmann::json refused = nlohmann::json::parse(empty.out);
  // No option is at fault when the block has no centres, so field is a JSON null rather than a
  // missing key.
  EXPECT_TRUE(refused["refusal"]["field"].is_null());
  EXPECT_NE(refused["refusal"]["message"].get<std::string>().find("no exposure centres"),
            std::string::npos);

  // A rule about a choice names its key.
  const Outcome none = Calc({"--example", "--ellipsoid", "none", "--format", "json"});
  EXPECT_EQ(none.status, 3);
  // The key is named without its dashes, just as --focal was reported as focal.
  EXPECT_EQ(nlohmann::json::parse(none.out)["refusal"]["field"], "ellipsoid");
}

TEST(ExportGeodesy, UtmZoneForcesTheZoneAndTheHemisphere) {
  // From 5° 50' W, in zone 30 near its western edge.
  const auto grid = [](std::initializer_list<std::string> more) {
    const Outcome run =
        Calc(With({"--example", "--lon-deg", "5", "--lon-min", "50", "--format", "json"}, more));
    // A lambda that returns a value cannot use ASSERT_*. A failed run is therefore only recorded,
    // and parse then sees whatever was printed.
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out);
  };
  const nlohmann::json own = grid({});
  const nlohmann::json west = grid({"--utm-zone", "29"});
  // A letter after the number forces the hemisphere as well as the zone.
  const nlohmann::json south = grid({"--utm-zone", "30S"});
  EXPECT_EQ(own["grid"]["zone"], 30);
  EXPECT_EQ(west["grid"]["zone"], 29);
  EXPECT_EQ(west["grid"]["hemisphere"], "N");
  // Six degrees west of its own central meridian the block lies east of the
  // other's: eastings grow, by some 510 km at 40 N.
  EXPECT_GT(
      west["centres"][0]["easting"].get<double>() - own["centres"][0]["easting"].get<double>(),
      500000);
  // Two zones away the block is off the grid: no coordinates, not wrong ones.
  EXPECT_TRUE(grid({"--utm-zone", "28"})["centres"][0]["easting"].is_null());
  EXPECT_EQ(south["grid"]["hemisphere"], "S");
  // Forcing S keeps the zone and the projection and only adds the southern false northing of 10
  // 000 000 m, so the difference is that figure within a micrometre.
  EXPECT_NEAR(
      south["centres"][0]["northing"].get<double>() - own["centres"][0]["northing"].get<double>(),
      10000000, 1e-6);
}

// Each file on Hayford must name both the projection and the ellipsoid with its grid.
TEST(ExportGeodesy, HayfordFilesNameTheirGrid) {
  for (const char* format : {"geojson", "csv", "json"}) {
    SCOPED_TRACE(format);
    const Outcome run = Calc({"--example", "--ellipsoid", "hayford", "--format", format});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Transverse Mercator"), std::string::npos);
    EXPECT_NE(run.out.find("International 1924 ellipsoid (ED50 grid)"), std::string::npos);
  }
}

// Every case must exit with status 2, print nothing on standard output and name the problem on
// standard error.
TEST(ExportGeodesy, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--example", "--format", "csv", "--utm-zone", "61"}, "--utm-zone"},
      {{"--example", "--format", "csv", "--utm-zone", "0"}, "is not a UTM zone"},
      {{"--example", "--format", "csv", "--utm-zone", "30X"}, "is not a UTM zone"},
      {{"--example", "--format", "csv", "--utm-zone", ""}, "is not a UTM zone"},
      {{"--example", "--format", "csv", "--geodesy", "precise"}, "--geodesy"},
      {{"--example", "--geodesy", "exact"}, "--geodesy exact applies to the exports"},
      {{"--example", "--utm-zone", "30"}, "--utm-zone applies to the exports"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Outcome run = Calc(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace fotovuelo::exports_test
