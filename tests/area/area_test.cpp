/*
 * Tests importing a survey area, covering it with a block, marking photographs against it, and the
 * command-line program's area options. Each test builds its polygons in metres on an azimuthal
 * equidistant plane, turns them into lon/lat with GeographicLib, and writes them into a scratch
 * directory of this process, mostly as GeoJSON. They are read back through ImportArea or run
 * through the FOTOVUELO_CALC program. The expected results are worked out independently with
 * geodesics, an even-odd inside test or hand arithmetic, so they do not depend on the code under
 * test. Files of the same name are overwritten, and the program's output goes to one shared file,
 * so the helpers expect to be called one at a time.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <GeographicLib/AzimuthalEquidistant.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "area/area_cover.h"
#include "area/area_flight.h"
#include "area/area_import.h"
#include "area/area_marking.h"
#include "compute/calculo.h"
#include "text/cp1252.h"

namespace fotovuelo::area {
namespace {

namespace fs = std::filesystem;
using GeographicLib::Geodesic;

// The process id in the name keeps two test runs from sharing files. create_directories does
// nothing if the directory exists, so every helper can call this before each write. Nothing here
// removes the directory.
fs::path Scratch() {
  const fs::path dir =
      fs::temp_directory_path() / ("fotovuelo-area-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

// Binary mode keeps the bytes exactly as given, with no newline translation. The temporary stream
// is flushed and closed at the end of its statement, so the file is complete before the path is
// returned. A file of the same name is replaced.
fs::path Write(const std::string& name, const std::string& text) {
  const fs::path path = Scratch() / name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A GeoJSON file of polygons given as rings of lon/lat (x/y with `crs`).
std::string GeoJson(const std::vector<std::vector<std::vector<LonLat>>>& polygons,
                    const std::string& crs = "") {
  // Callers pass open rings, and each is closed by repeating its first point, as GeoJSON requires.
  // A polygon with one ring a,b,c,d becomes coordinates [[a,b,c,d,a]]. A non-empty `crs` adds a
  // named "crs" member, and the ImportArea tests use it to give projected coordinates.
  std::string out = R"({"type":"FeatureCollection",)";
  if (!crs.empty())
    out += R"("crs":{"type":"name","properties":{"name":")" + crs + R"("}},)";
  out += R"("features":[)";
  for (std::size_t k = 0; k < polygons.size(); ++k) {
    out += std::string(k ? "," : "") +
           R"({"type":"Feature","properties":{},"geometry":{"type":"Polygon","coordinates":[)";
    for (std::size_t r = 0; r < polygons[k].size(); ++r) {
      out += r ? ",[" : "[";
      // A copy, because closing the ring appends to it.
      auto ring = polygons[k][r];
      ring.push_back(ring.front());
      for (std::size_t i = 0; i < ring.size(); ++i) {
        // Room for a comma, two brackets and two numbers with ten decimals each, even at the
        // seven-digit UTM figures the projection test passes.
        char point[96];
        std::snprintf(point, sizeof point, "%s[%.10f,%.10f]", i ? "," : "", ring[i].lon,
                      ring[i].lat);
        out += point;
      }
      out += "]";
    }
    out += "]}}";
  }
  return out + "]}";
}

// A ring of lon/lat from points in metres on an azimuthal equidistant plane
// centred at (lat0, lon0): the test's own construction, on geodesics.
std::vector<LonLat> RingAround(double lat0, double lon0, const std::vector<Plane>& plane,
                               const Geodesic& geod = Geodesic::WGS84()) {
  // Reverse maps an east/north offset in metres from (lat0, lon0) to lat/lon. Distance and azimuth
  // from the centre are exact, so a shape is true to its plane figure only near the centre.
  const GeographicLib::AzimuthalEquidistant ae(geod);
  std::vector<LonLat> ring;
  for (const Plane& p : plane) {
    LonLat q;
    ae.Reverse(lat0, lon0, p.x, p.y, q.lat, q.lon);
    ring.push_back(q);
  }
  return ring;
}

// On a refusal, the message is recorded as a non-fatal failure. std::get then throws
// bad_variant_access, which gtest reports as an exception in the calling test.
ImportedArea MustImport(const fs::path& path, Datum datum = Datum::kWgs84,
                        const std::string& layer = "") {
  auto result = ImportArea(path.string(), layer, datum);
  if (const auto* error = std::get_if<std::string>(&result))
    ADD_FAILURE() << *error;
  return std::get<ImportedArea>(result);
}

// Returns the word "imported" on success, so the prefix and reason checks of the refusal test fail
// visibly rather than passing.
std::string ImportError(const fs::path& path, Datum datum = Datum::kWgs84) {
  auto result = ImportArea(path.string(), "", datum);
  if (std::holds_alternative<ImportedArea>(result))
    return "imported";
  return std::get<std::string>(result);
}

// Output is silenced. The raw status from std::system is returned, so 0 means the command ran and
// exited with 0.
int Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

// Each value rounds up to the shortest text of at most three characters. For example, 5.01 gives
// "5.1" and 0.251 gives ".26", where the leading zero is dropped to fit two decimals. 12.3 gives
// "13". 5.0000005 is still "5", so a tiny excess does not round up. 999.5 would need "1000", four
// characters, so no text comes back.
TEST(RoundUpToField, SmallestTextThatHoldsTheValue) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{10, "10"},    {5, "5"},       {5.0000005, "5"}, {5.01, "5.1"},
               {0.25, ".25"}, {0.251, ".26"}, {9.95, "10"},     {12.3, "13"},
               {999, "999"},  {0, "0"},       {0.999, "1"}};
  // value_or turns a missing result into "none", so the failure shows it.
  for (const auto& c : cases)
    EXPECT_EQ(RoundUpToField(c.value, 3).value_or("none"), c.text) << c.value;
  EXPECT_FALSE(RoundUpToField(999.5, 3));
}

// The form's flight with the block's own fields left to the cover.
FormTexts Flight(bool wgs84 = true) {
  // The worked flight's own fields. With `wgs84` false, its ellipsoid flags switch to Hayford,
  // which the cover and the geodesic checks must then match.
  FormTexts form = FormTexts::WorkedFlight();
  if (!wgs84) {
    form.wgs84 = 0;
    form.hayford = 1;
  }
  return form;
}

// The steps come from the flight's own form, and CoverArea lays the block on the area in local
// coordinates on the chosen ellipsoid. std::get throws if StepsOf gives anything but BlockSteps.
Cover MustCover(const ImportedArea& imported, const CoverOptions& options, bool wgs84 = true) {
  const LocalArea local(imported, wgs84);
  const auto steps = std::get<BlockSteps>(StepsOf(Flight(wgs84)));
  auto cover = CoverArea(local, steps, options);
  if (const auto* error = std::get_if<std::string>(&cover))
    ADD_FAILURE() << *error;
  return std::get<Cover>(cover);
}

// Works in integer hundredths of a second, 360000 per degree and 6000 per minute, so rounding
// happens once and carries are exact. For example, 1.2345 degrees is 444420 hundredths: degrees 1,
// minutes 444420/6000 % 60 = 14, seconds 420 hundredths, printed "4.20" and trimmed to "4.2".
// Whole seconds lose the point: "0.00" ends as "0".
std::string Dms(double magnitude, int part) {
  const long long hundredths = std::llround(magnitude * 360000.0);
  if (part == 0)
    return std::to_string(hundredths / 360000);
  if (part == 1)
    return std::to_string(hundredths / 6000 % 60);
  char text[16];
  std::snprintf(text, sizeof text, "%lld.%02lld", hundredths % 6000 / 100, hundredths % 100);
  std::string s = text;
  while (s.back() == '0')
    s.pop_back();
  if (s.back() == '.')
    s.pop_back();
  return s;
}

// The plane corners span x ±2500 m (east–west, 5 km) and y ±5000 m (north–south, 10 km). ring[2]
// is (+2500, +5000), the north-east corner where the first strip starts. With no margin, the
// length and width fields read exactly "10" and "5" km. The area is west of Greenwich, so the
// longitude magnitude is the negated lon with side "W".
TEST(Cover, RectangleAlongTheLinesGivesTheFieldsAPersonTypes) {
  // 10 km along the lines (flown south, azimuth 0) by 5 km: the first strip
  // starts at the north-east corner and the strips follow to the west.
  const double lat0 = 40.1, lon0 = -3.2;
  const auto ring =
      RingAround(lat0, lon0, {{-2500, -5000}, {2500, -5000}, {2500, 5000}, {-2500, 5000}});
  const auto imported = MustImport(Write("aligned.geojson", GeoJson({{ring}})));
  CoverOptions options;
  options.azimuth_deg = 0;
  options.margin_m = 0;
  const Cover c = MustCover(imported, options);
  EXPECT_EQ(c.L, "10");
  EXPECT_EQ(c.A, "5");
  EXPECT_EQ(c.az_deg + " " + c.az_min + " " + c.az_sec, "0 0 0");
  const LonLat& ne = ring[2];
  EXPECT_EQ(c.lat_deg + " " + c.lat_min + " " + c.lat_sec + " " + c.lat_hemisphere,
            Dms(ne.lat, 0) + " " + Dms(ne.lat, 1) + " " + Dms(ne.lat, 2) + " N");
  EXPECT_EQ(c.lon_deg + " " + c.lon_min + " " + c.lon_sec + " " + c.lon_side,
            Dms(-ne.lon, 0) + " " + Dms(-ne.lon, 1) + " " + Dms(-ne.lon, 2) + " W");
}

// The signed distance of `p` to the right of the geodesic a -> b, metres.
double RightOf(const Geodesic& g, const LonLat& a, const LonLat& b, const LonLat& p) {
  // Projects a→p onto the normal of a→b using the distance and the two azimuths at a. For example,
  // with a→b due north (0°) and p 100 m due east (90°), sin 90° gives +100. A point to the left
  // gives a negative value. This is a local approximation, good for the few kilometres used here.
  double s_ab = 0, azi_ab = 0, azi2 = 0, s_ap = 0, azi_ap = 0;
  g.Inverse(a.lat, a.lon, b.lat, b.lon, s_ab, azi_ab, azi2);
  g.Inverse(a.lat, a.lon, p.lat, p.lon, s_ap, azi_ap, azi2);
  return s_ap * std::sin((azi_ap - azi_ab) * M_PI / 180);
}

// Every vertex inside the rectangle by at least the margin, and under some
// photograph of the block "Calcular" lays with the filled fields.
void ExpectCovered(const ImportedArea& imported, const Cover& c, bool wgs84 = true) {
  // Hayford is the International 1924 ellipsoid: a = 6378388 m, f = 1/297.
  const Geodesic g = wgs84 ? Geodesic::WGS84() : Geodesic(6378388, 1 / 297.0);
  // The smaller margin bounds both kinds of edge. One metre of slack in the check below absorbs
  // the rounding of the filled fields.
  const double margin = std::min(c.margin_along_m, c.margin_across_m);
  FormTexts form = Flight(wgs84);
  // The test takes a false return from ComputeFlight as success, and reads the photograph centres
  // from its result.
  FillForm(c, form);
  FlightResult flight;
  ASSERT_FALSE(ComputeFlight(form, flight));
  const auto& ce = flight.centres;
  // Half the footprint along and across the strip, as the product of the two figures halved.
  const double half_l = static_cast<double>(flight.parameters.Ldimsr_m) * flight.inputs.Mf / 2.0;
  const double half_a = static_cast<double>(flight.parameters.Adimsr_m) * flight.inputs.Mf / 2.0;
  // The flight direction, opposite to the azimuth field, as in the rectangle test, where azimuth 0
  // is flown south.
  const double bearing = flight.parameters.az + 180;
  for (const auto& part : imported.parts) {
    // Only the outer ring of each part is checked. Hole vertices need not be covered.
    for (const LonLat& p : part.rings.front()) {
      // The corners go round so that the inside lies to the right of every edge k → k+1. Each
      // vertex must be at least the margin, less 1 m, inside each edge.
      for (std::size_t k = 0; k < 4; ++k)
        ASSERT_GE(RightOf(g, c.corners[k], c.corners[(k + 1) % 4], p), margin - 1.0)
            << "vertex " << p.lat << " " << p.lon << " edge " << k;
      bool under = false;
      for (int j = 0; j < ce.nfajas && !under; ++j) {
        for (int i = 0; i < ce.nFot_faj && !under; ++i) {
          // The centres are held as magnitudes, and the two flags negate them for south and west.
          const double lat = (flight.inputs.Emis ? -1 : 1) * ce.Latitud(i, j);
          const double lon = (flight.inputs.Greew ? -1 : 1) * ce.Longitud(i, j);
          double s = 0, azi1 = 0, azi2 = 0;
          g.Inverse(lat, lon, p.lat, p.lon, s, azi1, azi2);
          // d is the angle between the flight direction and the centre→vertex azimuth. s·cos d is
          // the along-strip offset and s·sin d the across-strip offset. The vertex is under a
          // photograph when both fit within the half footprint. The loops stop at the first such
          // photograph.
          const double d = (azi1 - bearing) * M_PI / 180;
          under = std::fabs(s * std::cos(d)) <= half_l && std::fabs(s * std::sin(d)) <= half_a;
        }
      }
      ASSERT_TRUE(under) << "vertex " << p.lat << " " << p.lon << " under no photograph";
    }
  }
}

// Each polygon is a list of rings in plane metres around (lat0, lon0). The first ring is the outer
// one and any later ring is a hole.
struct Shape {
  const char* name;
  double lat0, lon0;
  std::vector<std::vector<std::vector<Plane>>> polygons;
};

// Each shape is covered with the automatic azimuth (empty options) and with 0°, 90° and 33.5°.
// Every cover must contain and photograph every vertex. The automatic choice must take no longer
// to fly than the 0° and 90° covers, with 1e-9 s of slack. No timing is compared at 33.5°.
TEST(Cover, EveryShapeInsideItsRectangleAndUnderTheBlock) {
  const std::vector<Shape> shapes = {
      {"l-shape",
       41.5,
       -4.0,
       {{{{0, 0}, {9000, 0}, {9000, 3000}, {3000, 3000}, {3000, 8000}, {0, 8000}}}}},
      {"hole",
       40.0,
       -3.0,
       {{{{-4000, -4000}, {4000, -4000}, {4000, 4000}, {-4000, 4000}},
         {{-1000, -1000}, {-1000, 1000}, {1000, 1000}, {1000, -1000}}}}},
      {"multipolygon",
       37.2,
       -5.9,
       {{{{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}}},
        {{{6000, 5000}, {9000, 5000}, {9000, 9000}, {6000, 9000}}}}},
      {"equator and greenwich",
       0.0,
       0.0,
       {{{{-5000, -3000}, {4000, -4000}, {6000, 3000}, {-2000, 5000}}}}},
      // Vertices at 179.9x east and west: the area lies across the meridian,
      // not round the rest of the earth.
      {"across the 180th meridian",
       -16.8,
       180.0,
       {{{{-6000, -3000}, {5000, -4000}, {7000, 3000}, {-3000, 5000}}}}},
  };
  // Names the shape in every failure inside the loop.
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    std::vector<std::vector<std::vector<LonLat>>> polygons;
    for (const auto& polygon : shape.polygons) {
      auto& rings = polygons.emplace_back();
      for (const auto& ring : polygon)
        rings.push_back(RingAround(shape.lat0, shape.lon0, ring));
    }
    const auto imported =
        MustImport(Write(std::string(shape.name) + ".geojson", GeoJson(polygons)));
    // The shapes' polygons do not meet, so import keeps one part for each.
    EXPECT_EQ(imported.parts.size(), shape.polygons.size());
    const Cover automatic = MustCover(imported, {});
    ExpectCovered(imported, automatic);
    for (const double azimuth : {0.0, 90.0, 33.5}) {
      CoverOptions options;
      options.azimuth_deg = azimuth;
      const Cover fixed = MustCover(imported, options);
      ExpectCovered(imported, fixed);
      if (azimuth != 33.5) {
        EXPECT_LE(automatic.flight_seconds, fixed.flight_seconds + 1e-9) << azimuth;
      }
    }
  }
}

// A photograph whose centre lies over the area is in it; one whose grown
// footprint cannot reach the nearest point of the boundary is out; one
// whose nearest boundary point lies well inside the grown footprint is in.
// An area keeps the datum it was read on; a flight on the other one is not
// marked against it, in either direction, and the refusal reads as the
// person's language writes it.
TEST(Marking, AnAreaOnTheOtherDatumIsRefused) {
  // A single triangle. Points are written lon first, as LonLat is, and parts nest into rings, then
  // points. For each ellipsoid, a matching datum or none gives marks. The opposite datum gives a
  // refusal whose English and Spanish texts name both ellipsoids. The Spanish text is held in
  // CP1252 and is compared after converting it to UTF-8.
  AreaOfInterest area;
  area.parts = {{{{{-3, 40}, {-2.9, 40}, {-2.9, 40.1}}}}};
  for (const bool wgs84 : {true, false}) {
    SCOPED_TRACE(wgs84);
    FlightResult flight;
    ASSERT_FALSE(ComputeFlight(Flight(wgs84), flight));
    area.datum = wgs84 ? Datum::kWgs84 : Datum::kEd50;
    EXPECT_TRUE(std::holds_alternative<AreaMarks>(MarkBlock(area, flight)));
    area.datum.reset();  // a file that does not say: the flight's own
    EXPECT_TRUE(std::holds_alternative<AreaMarks>(MarkBlock(area, flight)));
    area.datum = wgs84 ? Datum::kEd50 : Datum::kWgs84;
    const auto marked = MarkBlock(area, flight);
    const auto* refusal = std::get_if<AreaRefusal>(&marked);
    ASSERT_NE(refusal, nullptr);
    const std::string read = wgs84 ? "ED50 (Hayford)" : "WGS 84";
    const std::string flown = wgs84 ? "WGS 84" : "Hayford";
    EXPECT_EQ(refusal->english, "the survey area was read on " + read + " and the flight is on " +
                                    flown + ": import the area again on the flight's ellipsoid");
    EXPECT_EQ(cp1252::ToUtf8(refusal->spanish),
              "La zona de interés se leyó sobre " + read + " y el vuelo está sobre " + flown +
                  ": vuelva a importarla con «Importar zona...» sobre el elipsoide del vuelo.");
  }
}

// An L of 12 km arms with a 3 km notch, and a 14 km square with an 8 km hole. Both leave
// photographs of a full rectangular block over ground outside the area. The cover has azimuth 0
// and no margin, and MarkOutside marks the resulting flight.
TEST(Marking, PhotographsOverHolesAndBeyondTheLShapeAreOutside) {
  const double lat0 = 40.0, lon0 = -3.0;
  const std::vector<std::vector<Plane>> l_shape = {
      {{0, 0}, {12000, 0}, {12000, 3000}, {3000, 3000}, {3000, 12000}, {0, 12000}}};
  const std::vector<std::vector<Plane>> with_hole = {
      {{-7000, -7000}, {7000, -7000}, {7000, 7000}, {-7000, 7000}},
      {{-4000, -4000}, {-4000, 4000}, {4000, 4000}, {4000, -4000}}};
  for (const auto& shape : {l_shape, with_hole}) {
    std::vector<std::vector<LonLat>> rings;
    for (const auto& ring : shape)
      rings.push_back(RingAround(lat0, lon0, ring));
    const auto imported = MustImport(Write("marked.geojson", GeoJson({rings})));
    CoverOptions options;
    options.azimuth_deg = 0;
    options.margin_m = 0;
    const Cover c = MustCover(imported, options);
    FormTexts form = Flight();
    FillForm(c, form);
    FlightResult flight;
    ASSERT_FALSE(ComputeFlight(form, flight));
    const LocalArea local(imported, true);
    const auto steps = std::get<BlockSteps>(StepsOf(form));
    const AreaMarks marks = MarkOutside(local, flight, steps, 0, 0);
    // The boundary, every 25 m, and the test's own plane for inside.
    const GeographicLib::AzimuthalEquidistant ae(Geodesic::WGS84());
    // Samples every edge every 25 m along its geodesic. The sampled nearest distance is at most
    // 12.5 m more than the true one, well inside the 30 m slack used below.
    std::vector<LonLat> boundary;
    for (const auto& ring : rings) {
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const LonLat& a = ring[i];
        const LonLat& b = ring[(i + 1) % ring.size()];
        const GeographicLib::GeodesicLine line =
            Geodesic::WGS84().InverseLine(a.lat, a.lon, b.lat, b.lon);
        for (double s = 0; s < line.Distance(); s += 25) {
          LonLat p;
          line.Position(s, p.lat, p.lon);
          boundary.push_back(p);
        }
      }
    }
    // Even-odd ray casting in the test's own plane, with all rings counted together, so a point in
    // a hole counts as outside. For example, (0,0) in the square with a hole crosses the outer
    // edge at x = 7000 and the hole edge at x = 4000. Two toggles leave it outside.
    const auto inside = [&](const LonLat& p) {
      double x = 0, y = 0;
      ae.Forward(lat0, lon0, p.lat, p.lon, x, y);
      bool in = false;
      for (const auto& ring : shape) {
        // j starts at the last vertex, so the first edge tested is the closing one. The plane
        // rings are open.
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
          if ((ring[i].y > y) != (ring[j].y > y) &&
              x < (ring[j].x - ring[i].x) * (y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x)
            in = !in;
        }
      }
      return in;
    };
    const double half_l = steps.footprint_l / 2, half_a = steps.footprint_a / 2;
    int out_count = 0;
    const auto& ce = flight.centres;
    for (int j = 0; j < ce.nfajas; ++j) {
      for (int i = 0; i < ce.nFot_faj; ++i) {
        // The area lies west of Greenwich, so the longitude magnitude is simply negated.
        const LonLat p{-ce.Longitud(i, j), ce.Latitud(i, j)};
        double nearest = 1e30;
        for (const LonLat& q : boundary) {
          double s = 0;
          Geodesic::WGS84().Inverse(p.lat, p.lon, q.lat, q.lon, s);
          nearest = std::min(nearest, s);
        }
        // Marks are stored strip by strip: index j·nFot_faj + i, with nonzero meaning in the area.
        const bool marked = marks.in_area[static_cast<std::size_t>(j * ce.nFot_faj + i)] != 0;
        out_count += marked ? 0 : 1;
        // A centre inside the area, or one whose nearest boundary point is well within the smaller
        // half footprint, must be marked in. One farther than the half diagonal plus slack must be
        // out. Centres between the two bounds are not checked.
        if (inside(p) || nearest < std::min(half_l, half_a) - 30) {
          EXPECT_TRUE(marked) << "strip " << j + 1 << " exposure " << i + 1;
        } else if (nearest > std::hypot(half_l, half_a) + 30) {
          EXPECT_FALSE(marked) << "strip " << j + 1 << " exposure " << i + 1;
        }
      }
    }
    // The notch and the hole must drop at least one photograph. The kept count may not be below
    // the in-area count.
    EXPECT_GT(out_count, 0);
    EXPECT_GE(marks.photos_kept, marks.photos_in_area);
  }
}

TEST(Import, HoleKeptAndTouchingPolygonsUnited) {
  // The inner ring must survive as a hole of the same part.
  const auto hole = MustImport(Write(
      "hole2.geojson",
      GeoJson(
          {{RingAround(40, -3, {{-4000, -4000}, {4000, -4000}, {4000, 4000}, {-4000, 4000}}),
            RingAround(40, -3, {{-1000, -1000}, {-1000, 1000}, {1000, 1000}, {1000, -1000}})}})));
  ASSERT_EQ(hole.parts.size(), 1u);
  EXPECT_EQ(hole.parts[0].rings.size(), 2u);
  // The two squares overlap over a 1 km square, and import merges them into one part.
  const auto united = MustImport(Write(
      "touching.geojson",
      GeoJson({{RingAround(40, -3, {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}})},
               {RingAround(40, -3, {{1000, 1000}, {3000, 1000}, {3000, 3000}, {1000, 3000}})}})));
  EXPECT_EQ(united.parts.size(), 1u);
}

// ogr2ogr, GDAL's converter, must be on PATH. Each output is removed first, so every run converts
// afresh. The source ring is written closed with five points, and the imported ring must hold
// four, without the repeated closing point.
TEST(Import, EveryFormatReadsTheSameRectangle) {
  const auto ring = RingAround(40, -3, {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
  const fs::path source = Write("source.geojson", GeoJson({{ring}}));
  const struct {
    const char* driver;
    const char* name;
  } formats[] = {{"KML", "rect.kml"}, {"ESRI Shapefile", "rect.shp"}, {"GPKG", "rect.gpkg"}};
  for (const auto& f : formats) {
    const fs::path out = Scratch() / f.name;
    fs::remove(out);
    ASSERT_EQ(Shell("ogr2ogr -f '" + std::string(f.driver) + "' '" + out.string() + "' '" +
                    source.string() + "'"),
              0)
        << f.driver;
    const auto imported = MustImport(out);
    ASSERT_EQ(imported.parts.size(), 1u) << f.driver;
    EXPECT_EQ(imported.parts[0].rings[0].size(), 4u) << f.driver;
  }
  // A GPX track that comes back to its start bounds the area.
  std::string gpx =
      R"(<?xml version="1.0"?><gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1"><trk><trkseg>)";
  // A GPX track is open by nature, so the start point is appended to close it. std::to_string
  // keeps six decimals.
  auto closed = ring;
  closed.push_back(ring.front());
  for (const LonLat& p : closed)
    gpx += "<trkpt lat=\"" + std::to_string(p.lat) + "\" lon=\"" + std::to_string(p.lon) + "\"/>";
  gpx += "</trkseg></trk></gpx>";
  const auto track = MustImport(Write("track.gpx", gpx));
  ASSERT_EQ(track.parts.size(), 1u);
}

TEST(Import, ProjectedSystemsTransformedToTheFlightsDatum) {
  // UTM 30N on WGS 84, against GeographicLib's own UTM.
  const std::vector<LonLat> utm = {
      {440000, 4428000}, {446000, 4428000}, {446000, 4433000}, {440000, 4433000}};
  const auto wgs = MustImport(Write("utm.geojson", GeoJson({{utm}}, "EPSG:32630")));
  ASSERT_EQ(wgs.parts.size(), 1u);
  for (const LonLat& p : wgs.parts[0].rings[0]) {
    int zone = 0;
    bool north = false;
    double x = 0, y = 0;
    // Zone 30 is forced, so each imported vertex projects back into the input's own grid, where it
    // must match a corner to 1 mm.
    GeographicLib::UTMUPS::Forward(p.lat, p.lon, zone, north, x, y, 30);
    const bool matches = std::any_of(utm.begin(), utm.end(), [&](const LonLat& q) {
      return std::fabs(q.lon - x) < 1e-3 && std::fabs(q.lat - y) < 1e-3;
    });
    EXPECT_TRUE(matches) << x << " " << y;
  }
  // ED50 / UTM 30N read into Hayford: the inverse projection on the
  // International 1924 ellipsoid, no change of datum.
  const auto ed50 = MustImport(Write("ed50.geojson", GeoJson({{utm}}, "EPSG:23030")), Datum::kEd50);
  // Zone 30's central meridian is −3°, and its scale factor is 0.9996 on Hayford. The 500000 m
  // false easting is taken off the input before comparing.
  const GeographicLib::TransverseMercator tm(6378388, 1 / 297.0, 0.9996);
  for (const LonLat& p : ed50.parts[0].rings[0]) {
    double x = 0, y = 0;
    tm.Forward(-3, p.lat, p.lon, x, y);
    const bool matches = std::any_of(utm.begin(), utm.end(), [&](const LonLat& q) {
      return std::fabs(q.lon - 500000 - x) < 1e-3 && std::fabs(q.lat - y) < 1e-3;
    });
    EXPECT_TRUE(matches) << x << " " << y;
  }
  EXPECT_FALSE(ed50.operation.empty());
  ExpectCovered(ed50, MustCover(ed50, {}, false), false);
  // WGS 84 to ED50 in Spain: a real transformation, its accuracy known.
  const auto moved = MustImport(
      Write("to-ed50.geojson", GeoJson({{RingAround(40, -3, {{0, 0}, {900, 0}, {900, 900}})}})),
      Datum::kEd50);
  EXPECT_GT(moved.accuracy_m, 0);
  EXPECT_NE(moved.operation.find("ED50"), std::string::npos) << moved.operation;
}

TEST(Import, RefusalsNameTheFileAndWhy) {
  const auto points = Write(
      "points.geojson",
      R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[-3,40]}}]})");
  const auto lines = Write(
      "lines.geojson",
      R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[-3,40],[-2.9,40.1]]}}]})");
  const auto empty = Write("empty.geojson", R"({"type":"FeatureCollection","features":[]})");
  // The three vertices lie on one straight line in lon/lat, so the ring encloses nothing.
  const auto invalid = Write(
      "invalid.geojson",
      R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{},"geometry":{"type":"Polygon","coordinates":[[[-3,40],[-2.9,40.1],[-2.8,40.2],[-3,40]]]}}]})");
  const auto garbage = Write("garbage.kml", "this is not a vector file \x01\x02");
  // Four track points whose last is not the first.
  const auto open_track = Write(
      "open.gpx",
      R"(<?xml version="1.0"?><gpx version="1.1" creator="t" xmlns="http://www.topografix.com/GPX/1/1"><trk><trkseg><trkpt lat="40" lon="-3"/><trkpt lat="40.1" lon="-3"/><trkpt lat="40.1" lon="-2.9"/><trkpt lat="40" lon="-2.9"/></trkseg></trk></gpx>)");
  // A triangle far outside the region where ED50 applies.
  const auto australia = Write(
      "australia.geojson", GeoJson({{RingAround(-33.9, 151.2, {{0, 0}, {900, 0}, {900, 900}})}}));
  const struct {
    fs::path path;
    Datum datum;
    const char* why;
  } cases[] = {
      {points, Datum::kWgs84, "holds points, not a polygon"},
      {lines, Datum::kWgs84, "holds lines, not a polygon"},
      {empty, Datum::kWgs84, "is empty"},
      {invalid, Datum::kWgs84, "is invalid and cannot be made valid"},
      {garbage, Datum::kWgs84, "cannot be read as a vector file"},
      {open_track, Datum::kWgs84, "does not come back to its start"},
      {australia, Datum::kEd50, "outside the area of use of ED50"},
      {Scratch() / "missing.kml", Datum::kWgs84, "does not exist"},
  };
  for (const auto& c : cases) {
    const std::string error = ImportError(c.path, c.datum);
    // rfind from position 0 is a prefix test: the message begins with the path and ": ".
    EXPECT_EQ(error.rfind(c.path.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

// The 10 km by 5 km rectangle must print length 10 and width 5. Computing the printed keys as a
// form must give a report identical byte for byte, by cmp, to the one from --area. The program's
// diagnostics are discarded.
TEST(Cli, FillFormPrintsKeysTheFormReaderTakes) {
  const auto ring =
      RingAround(40.1, -3.2, {{-2500, -5000}, {2500, -5000}, {2500, 5000}, {-2500, 5000}});
  const auto area = Write("cli.geojson", GeoJson({{ring}}));
  const fs::path keys = Scratch() / "keys.txt";
  ASSERT_EQ(
      std::system((std::string(FOTOVUELO_CALC) + " --example --area '" + area.string() +
                   "' --azimuth 0 --margin 0 --fill-form > '" + keys.string() + "' 2>/dev/null")
                      .c_str()),
      0);
  std::ifstream in(keys);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("area-length = 10\n"), std::string::npos) << text;
  EXPECT_NE(text.find("area-width = 5\n"), std::string::npos) << text;
  // The printed keys computed as a form give the same report as --area.
  const fs::path a = Scratch() / "a.txt", b = Scratch() / "b.txt";
  ASSERT_EQ(std::system((std::string(FOTOVUELO_CALC) + " --example --form '" + keys.string() +
                         "' > '" + a.string() + "'")
                            .c_str()),
            0);
  ASSERT_EQ(std::system((std::string(FOTOVUELO_CALC) + " --example --area '" + area.string() +
                         "' --azimuth 0 --margin 0 > '" + b.string() + "' 2>/dev/null")
                            .c_str()),
            0);
  EXPECT_EQ(Shell("cmp '" + a.string() + "' '" + b.string() + "'"), 0);
}

}  // namespace
}  // namespace fotovuelo::area

namespace fotovuelo::area {
namespace {

// Splits only on '\n', so a CSV line ending in CRLF keeps its '\r'. The in-area checks rely on
// this to find ",true\r" at a line's end.
std::vector<std::string> Lines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The full export has an in_area column. Trimming must drop some rows and keep every row marked
// true, unchanged. Rows marked false are not checked.
TEST(Cli, TrimToAreaDropsOnlyPhotographsOutsideTheTrimmedStrips) {
  const auto ring = RingAround(
      40, -3, {{0, 0}, {12000, 0}, {12000, 3000}, {3000, 3000}, {3000, 12000}, {0, 12000}});
  const auto area = Write("trim.geojson", GeoJson({{ring}}));
  const fs::path all = Scratch() / "all.csv", trimmed = Scratch() / "trimmed.csv";
  const std::string base = std::string(FOTOVUELO_CALC) + " --example --area '" + area.string() +
                           "' --azimuth 0 --margin 0 --format csv";
  ASSERT_EQ(std::system((base + " > '" + all.string() + "' 2>/dev/null").c_str()), 0);
  ASSERT_EQ(
      std::system((base + " --trim-to-area > '" + trimmed.string() + "' 2>/dev/null").c_str()), 0);
  const auto every = Lines(all), kept = Lines(trimmed);
  ASSERT_GT(every.size(), 1u);
  EXPECT_NE(every[0].find(",in_area"), std::string::npos);
  EXPECT_LT(kept.size(), every.size());
  for (const std::string& row : every) {
    if (row.find(",true\r") != std::string::npos) {
      EXPECT_NE(std::find(kept.begin(), kept.end(), row), kept.end()) << row;
    }
  }
}

// Each area option given without --area must make the program exit with a nonzero status.
TEST(Cli, AreaOptionsNeedAnArea) {
  for (const char* option : {"--fill-form", "--trim-to-area", "--azimuth 10", "--margin 5"}) {
    EXPECT_NE(
        std::system(
            (std::string(FOTOVUELO_CALC) + " --example " + option + " >/dev/null 2>&1").c_str()),
        0)
        << option;
  }
}

}  // namespace
}  // namespace fotovuelo::area

namespace fotovuelo::area {
namespace {

// Each call overwrites the same output file and expects exit status 0. The whole output is
// returned as bytes, with the program's diagnostics discarded.
std::string Calc(const std::string& arguments) {
  const fs::path out = Scratch() / "run.out";
  const int status = std::system(
      (std::string(FOTOVUELO_CALC) + " " + arguments + " > '" + out.string() + "' 2>/dev/null")
          .c_str());
  EXPECT_EQ(status, 0) << arguments;
  std::ifstream in(out, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The L-shape of the trimming test, its area file written once.
fs::path LShapeFile() {
  const auto ring = RingAround(
      40, -3, {{0, 0}, {12000, 0}, {12000, 3000}, {3000, 3000}, {3000, 12000}, {0, 12000}});
  return Write("l-shape.geojson", GeoJson({{ring}}));
}

// A flight saved with its area (what --fill-form prints is a flight file's
// keys) marks and trims its block as --area does, in every format that
// carries the marks.
TEST(Cli, AFlightThatKeepsItsAreaIsMarkedAsTheAreaMarksIt) {
  // The keys carry the area itself: its datum, its margin of 250 m and its points. Saved as a
  // flight file and read back with --form, they must give the same bytes as --area in each format.
  // The analysis format is run without --name.
  const std::string area = "--area '" + LShapeFile().string() + "' --azimuth 0 --margin 250";
  const std::string keys = Calc("--example " + area + " --fill-form");
  EXPECT_NE(keys.find("area-datum = wgs84\narea-margin = 250\n"), std::string::npos) << keys;
  EXPECT_NE(keys.find("area-point = "), std::string::npos) << keys;
  const fs::path flight = Write("kept.vuelo", keys);
  const struct {
    const char* format;
    const char* marked;  // what shows the marks in it
  } cases[] = {{"csv", ",in_area"},
               {"geojson", "\"in_area\":false"},
               {"svg", "data-in-area=\"false\""},
               {"kml --trim-to-area", "<Data name=\"in_area\"><value>true"},
               {"lines --trim-to-area", "S0"},
               {"analysis --bank-angle 45", "Fotos del bloque recortado"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    // Named alike: a block takes its form file's name.
    const std::string name = std::string(c.format).starts_with("analysis") ? "" : " --name B";
    const std::string from_file =
        Calc("--example --form '" + flight.string() + "'" + name + " --format " + c.format);
    const std::string from_area = Calc("--example " + area + name + " --format " + c.format);
    // Comparing with EXPECT_TRUE prints only the first 2000 characters on failure, not both whole
    // outputs.
    EXPECT_TRUE(from_file == from_area) << from_file.substr(0, 2000);
    EXPECT_NE(from_file.find(c.marked), std::string::npos);
  }
}

// A flight whose ellipsoid changed after its area was read would mark its
// photographs against a polygon off by the datum shift (about 0.001 degree
// in Spain): every format that marks refuses it, and says to import again.
TEST(Cli, AnAreaReadOnTheOtherDatumIsRefused) {
  // The area is read on WGS 84, and the flight is then forced onto Hayford. CSV, SVG and analysis
  // must each exit with status 3 and say why on standard error. WIFEXITED and WEXITSTATUS decode
  // the status from std::system.
  const std::string keys =
      Calc("--example --area '" + LShapeFile().string() + "' --azimuth 0 --margin 250 --fill-form");
  const fs::path flight = Write("datum.vuelo", keys);
  const fs::path err = Scratch() / "datum.err";
  for (const char* format : {"csv", "svg", "analysis"}) {
    SCOPED_TRACE(format);
    const std::string command = std::string(FOTOVUELO_CALC) + " --example --form '" +
                                flight.string() + "' --ellipsoid hayford --format " + format +
                                " >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    std::ifstream in(err);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("the survey area was read on WGS 84 and the flight is on Hayford: import "
                        "the area again"),
              std::string::npos)
        << said;
  }
  // The report itself does not use the area, and still comes.
  EXPECT_FALSE(Calc("--example --form '" + flight.string() + "' --ellipsoid hayford").empty());
}

// The trailing " = " keeps "Fotos del bloque" from matching "Fotos del bloque recortado". A
// missing label gives −1 and a failure.
double Figure(const std::string& text, const std::string& label) {
  const auto at = text.find(label + " = ");
  EXPECT_NE(at, std::string::npos) << label;
  if (at == std::string::npos)
    return -1;
  return std::strtod(text.c_str() + at + label.size() + 3, nullptr);
}

// The trimmed block's photographs and flight time, worked by hand from the
// trimmed export: each kept strip flown from its first to its last kept
// photograph at the cruise speed (no wind), and between consecutive kept
// strips a turn (pi r + d - 2 r) / V with r = V^2 / (g tan 45 deg), the strips
// being more than two radii apart.
TEST(Cli, TheAnalysisGivesTheBlockWithAndWithoutTrimming) {
  const std::string area =
      "--example --area '" + LShapeFile().string() + "' --azimuth 0 --margin 0";
  const std::string analysis = Calc(area + " --format analysis --bank-angle 45");
  // Counts CSV rows per strip after the header. atoi reads the leading strip number and stops at
  // the first comma.
  const auto rows = [&](const std::string& csv) {
    std::map<int, int> per_strip;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line))
      ++per_strip[std::atoi(line.c_str())];
    return per_strip;
  };
  const auto whole = rows(Calc(area + " --format csv"));
  const auto kept = rows(Calc(area + " --format csv --trim-to-area"));
  FlightResult flight;
  FormTexts form = Flight();
  const std::string keys = Calc(area + " --fill-form");
  // Copies the printed length and width into the form. The value runs from after "key = ", three
  // characters past the key, to the line's end.
  for (const auto& [key, field] : std::vector<std::pair<std::string, FormField>>{
           {"area-length", FormField::L}, {"area-width", FormField::A}}) {
    const auto at = keys.find(key + " = ");
    form[field] = keys.substr(at + key.size() + 3, keys.find('\n', at) - at - key.size() - 3);
  }
  ASSERT_FALSE(ComputeFlight(form, flight));
  const double base = flight.parameters.bm, spacing = flight.parameters.am;
  // 250 km/h is about 69.44 m/s. r = v²/g is about 4822.5 / 9.80665 ≈ 491.8 m. The strip spacing
  // must exceed 2r ≈ 983.5 m for the turn formula to hold.
  const double v = 250 / 3.6;
  const double r = v * v / 9.80665;  // tan 45 deg = 1
  ASSERT_GT(spacing, 2 * r);
  int photos = 0;
  double seconds = 0;
  for (const auto& [strip, n] : kept) {
    photos += n;
    // A strip with n kept photographs is flown over n − 1 bases. Each change of strip then adds a
    // half circle πr plus the straight d − 2r.
    seconds += (n - 1) * base / v;
  }
  seconds += static_cast<double>(kept.size() - 1) * (M_PI * r + spacing - 2 * r) / v;
  int all = 0;
  for (const auto& [strip, n] : whole)
    all += n;
  EXPECT_EQ(Figure(analysis, "Fotos del bloque"), all);
  EXPECT_EQ(Figure(analysis, "Fotos del bloque recortado"), photos);
  EXPECT_EQ(Figure(analysis, "Fajas del bloque recortado"), static_cast<double>(kept.size()));
  // Trimming may drop strips but never adds any.
  EXPECT_LT(kept.size(), whole.size() + 1);
  // The analysis figures are in minutes and must agree to within 0.051 min, about 3 s. JSON gives
  // seconds and must agree to within 1 s.
  EXPECT_NEAR(Figure(analysis, "Tiempo total sobre el bloque recortado min"), seconds / 60, 0.051);
  EXPECT_LT(Figure(analysis, "Tiempo total sobre el bloque recortado min"),
            Figure(analysis, "Tiempo total sobre el bloque entero min"));
  // JSON carries the same figures, to the second.
  const std::string json = Calc(area + " --format json --bank-angle 45");
  // Finds the key, then the first "value": after it. The 8 skipped characters are the length of
  // "value": with its quotes.
  const auto value = [&](const std::string& key) {
    const auto at = json.find("\"" + key + "\":");
    EXPECT_NE(at, std::string::npos) << key;
    const auto number = json.find("\"value\":", at);
    return std::strtod(json.c_str() + number + 8, nullptr);
  };
  EXPECT_EQ(value("photographs_trimmed"), photos);
  EXPECT_EQ(value("strips_trimmed"), static_cast<double>(kept.size()));
  EXPECT_NEAR(value("trimmed_total_time"), seconds, 1.0);
}

// With --trim-to-area each line starts and ends at its first and last kept
// photograph: the GeoJSON's start and end points are those centres.
TEST(Cli, TrimmedLinesStartAndEndAtTheirKeptStretch) {
  const std::string area =
      "--example --area '" + LShapeFile().string() + "' --azimuth 0 --margin 0";
  const std::string lines = Calc(area + " --format lines --trim-to-area");
  const std::string csv = Calc(area + " --format csv --trim-to-area");
  // Every id the line table names as a start or an end is a kept centre,
  // and the strips whose first photograph is dropped start elsewhere.
  std::istringstream in(lines);
  std::string row;
  std::getline(in, row);
  int checked = 0;
  while (std::getline(in, row)) {
    for (std::size_t at = row.find("\"S"); at != std::string::npos; at = row.find("\"S", at + 1)) {
      const std::string id = row.substr(at + 1, 6);
      EXPECT_NE(csv.find("\"" + id + "\""), std::string::npos) << id << " in " << row;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
  // The first photograph of strip 1 exists in the full block, and trimming must drop it.
  const std::string untrimmed = Calc(area + " --format csv");
  EXPECT_NE(untrimmed.find("\"S01E01\""), std::string::npos);
  EXPECT_EQ(csv.find("\"S01E01\""), std::string::npos) << csv;
}

// The picture marks each photograph as the CSV does and draws the area.
TEST(Cli, ThePictureGreysWhatTheExportsMarkOutside) {
  // Every CSV row's id must appear in the SVG with class "centre" or "centre outside" and a
  // data-in-area value that agrees with its ",true" column. At least one row must be outside, and
  // the SVG must draw the area and its legend.
  const std::string area =
      "--example --area '" + LShapeFile().string() + "' --azimuth 0 --margin 0";
  const std::string svg = Calc(area + " --format svg");
  const std::string csv = Calc(area + " --format csv");
  EXPECT_NE(svg.find("class=\"area\""), std::string::npos);
  EXPECT_NE(svg.find("Outside: footprint misses the area"), std::string::npos);
  std::istringstream in(csv);
  std::string row;
  std::getline(in, row);
  int outside = 0;
  while (std::getline(in, row)) {
    const auto quote = row.find("\"S");
    const std::string id = row.substr(quote + 1, 6);
    const bool in_area = row.find(",true\r") != std::string::npos;
    outside += !in_area;
    EXPECT_NE(
        svg.find("class=\"" + std::string(in_area ? "centre" : "centre outside") + "\" id=\"" + id +
                 "\" data-in-area=\"" + (in_area ? "true" : "false") + "\""),
        std::string::npos)
        << id;
  }
  EXPECT_GT(outside, 0);
}

}  // namespace
}  // namespace fotovuelo::area
