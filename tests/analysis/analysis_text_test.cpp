// The flight as the analysis reads it from the computation, and the Spanish
// text: its bytes, its figures, its warnings and its lines for empty inputs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/analysis_text.h"
#include "compute/calculo.h"
#include "tests/analysis/textbook_flight.h"
#include "text/cp1252.h"

namespace fotovuelo::analysis {
namespace {

using testing::TextbookFlight;

// Computes a form into a flight held on the heap and fails the test if ComputeFlight returns a
// refusal. The message is streamed only when the expectation fails, so refusal is dereferenced
// only when it holds one. The flight is returned either way.
std::unique_ptr<FlightResult> Computed(const FormTexts& form) {
  auto flight = std::make_unique<FlightResult>();
  const auto refusal = ComputeFlight(form, *flight);
  EXPECT_FALSE(refusal) << refusal->EnglishMessage();
  return flight;
}

// Lengths come back in metres, so the focal length of 152.4 mm reads 0.1524. Counts come back as
// integers. The block centre is the mean of the report's corner coordinates, with west negative.
TEST(FlightOf, TheWorkedFlightInMetres) {
  const FlightForAnalysis f = FlightOf(*Computed(FormTexts::WorkedFlight()));
  EXPECT_EQ(f.scale_number, 15000);
  EXPECT_NEAR(f.focal_m, 0.1524, 1e-7);  // a float
  EXPECT_NEAR(f.frame_along_m, 0.23, 1e-7);
  EXPECT_NEAR(f.frame_across_m, 0.23, 1e-7);
  EXPECT_EQ(f.base_m, 1380);
  EXPECT_EQ(f.spacing_m, 2415);
  EXPECT_EQ(f.strips, 3);
  EXPECT_EQ(f.photos_per_strip, 8);
  EXPECT_EQ(f.area_length_m, 10000);
  EXPECT_NEAR(f.shutter_s, 0.002, 1e-9);
  EXPECT_EQ(f.cruise_kmh, 250);
  EXPECT_EQ(f.min_kmh, 150);
  EXPECT_EQ(f.operating_kmh, 1349);
  EXPECT_EQ(f.altitude_m, 2586);
  EXPECT_EQ(f.terrain_min_m, 100);
  EXPECT_EQ(f.terrain_max_m, 500);
  EXPECT_EQ(f.terrain_mean_m, 300);
  // Azimuth 0 (from south): the lines head south.
  EXPECT_EQ(f.line_track_deg, 180);
  // The report's corners: 40 0 0 N to 39 54 46.798 N; 3 0 0 W to 3 3 23.621 W.
  EXPECT_NEAR(f.centre_latitude_deg, (40 + 39 + 54 / 60.0 + 46.798 / 3600) / 2, 1e-5);
  EXPECT_NEAR(f.centre_longitude_deg, -(3 + 3 + 3 / 60.0 + 23.621 / 3600) / 2, 1e-5);
}

// Southern latitudes and western longitudes read as negative degrees. With azimuth 90 the block
// grows north and west of its start at 33 S, 70 W, so the centre stays within a tenth of a degree
// of that point.
TEST(FlightOf, SouthernWesternBlock) {
  FormTexts form = FormTexts::WorkedFlight();
  form[FormField::Lat_g] = "33";
  form[FormField::Emis] = "S";
  form[FormField::Lon_g] = "70";
  form[FormField::Gree] = "W";
  form[FormField::Az_g] = "90";  // lines to the west, strips to the north
  const FlightForAnalysis f = FlightOf(*Computed(form));
  EXPECT_EQ(f.line_track_deg, 270);
  EXPECT_GT(f.centre_latitude_deg, -33);  // north of the start
  EXPECT_LT(f.centre_latitude_deg, -32.9);
  EXPECT_LT(f.centre_longitude_deg, -70);  // west of it
  EXPECT_GT(f.centre_longitude_deg, -70.1);
}

// Splits the UTF-8 form of the text at each CR LF, so "a\r\nb\r\n" gives a and b. A final line
// without CR LF is left out and fails the check on start; a bare LF stays inside its line.
std::vector<std::string> Lines(const Analysis& a) {
  const std::string text = cp1252::ToUtf8(AnalysisText(a));
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the text ends with CR LF";
  return lines;
}

// Matches whole lines only; a line that merely starts with the text does not count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines) {
    if (l == line)
      return true;
  }
  return false;
}

// Counts the lines that begin with the prefix. In the worked flight, for example, "GSD" counts the
// three GSD lines.
int CountStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& l : lines)
    n += l.starts_with(prefix) ? 1 : 0;
  return n;
}

// Only the pixel size is given, which is enough to produce the µm line the byte check looks for.
TEST(AnalysisText, WindowsBytesWithCrLf) {
  PlanningInputs in;
  in.pixel_size_um = 9;
  const std::string bytes = AnalysisText(ComputeAnalysis(TextbookFlight(), in));
  // "µ" is one byte (0xB5) in Windows-1252; no UTF-8 sequence slipped in.
  EXPECT_NE(bytes.find("\xB5m"), std::string::npos);
  EXPECT_EQ(bytes.find("\xC3"), std::string::npos);
  EXPECT_EQ(bytes.find("\xC2"), std::string::npos);
  // Every LF must follow a CR, so no line anywhere ends in a bare LF.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a bare LF at " << i;
    }
  }
  // The round trip through UTF-8 and back must return exactly the same bytes.
  EXPECT_TRUE(cp1252::FromUtf8(cp1252::ToUtf8(bytes)) == bytes);
}

// The GSD lines agree with pixel size times scale number: 9 µm × 15000 = 13.5 cm on the mean
// terrain, and 9 µm × 16312 = 14.68 cm on the lowest. The image length is 0.23 m / 9 µm ≈ 25556
// pixels. With no minimum elevation given, the text shows 30.
TEST(AnalysisText, TheWorkedFlight) {
  PlanningInputs in;
  in.pixel_size_um = 9;
  in.date = CalendarDate{2026, 6, 21};
  in.utc_offset_h = 2;
  const auto lines = Lines(ComputeAnalysis(FlightOf(*Computed(FormTexts::WorkedFlight())), in));
  for (const char* line : {
           "Análisis de planificación",
           "Cámara digital:",
           "Tamaño del píxel µm = 9",
           "GSD sobre la cota media cm = 13.50",
           "GSD sobre la cota mínima cm = 14.68",
           "GSD sobre la cota máxima cm = 12.32",
           "Imagen a lo largo de la línea píxeles = 25556",
           "Movimiento de la imagen a velocidad crucero píxeles = 1.03",
           "Tiempo de obturación máximo para medio píxel sg = 0.000972",
           "Recubrimiento longitudinal sobre la cota máxima % = 56.2",
           "Recubrimiento transversal sobre la cota máxima % = 23.3",
           "Escala sobre la cota máxima = 1/13687",
           "Escala sobre la cota mínima = 1/16312",
           "Longitud cubierta en estéreo por faja m = 9660",
           "Falta por cubrir en estéreo m = 340",
           "Fotos por faja para cubrirla en estéreo = 9",
           "Fotos por faja con una más en cada extremo = 11",
           "Velocidad respecto al suelo Km/h = 250.0",
           "Radio de viraje m = 1351",
           "Orden de salto entre fajas = 2",
           "Orden de vuelo de las fajas = 1, 3, 2",
           "Tiempo de cada viraje a 2 fajas (4830 m) sg = 92",
           "Tiempo de cada viraje a 1 faja (2415 m) sg = 61",
           "Fecha = 2026-06-21",
           "Horas locales = UTC+2",
           "Elevación mínima para fotografiar ° = 30",
       }) {
    EXPECT_TRUE(Has(lines, line)) << line;
  }
  // The heading convention is stated.
  EXPECT_EQ(CountStarting(lines, "Derrotas y rumbos en grados desde el norte geográfico"), 1);
  // ComputeAnalysis on its own leaves the geodesy group out, and the worked flight raises no
  // warning.
  EXPECT_EQ(CountStarting(lines, "Atención:"), 0);
  EXPECT_EQ(CountStarting(lines, "Geodesia"), 0);
}

// With no inputs, each group that needs an input shows a line asking for it instead, and no GSD or
// sun figures appear.
TEST(AnalysisText, LinesSayWhatToEnter) {
  const auto lines = Lines(ComputeAnalysis(TextbookFlight(), PlanningInputs{}));
  EXPECT_EQ(CountStarting(lines, "Indique «Tamaño del píxel» (µm)"), 1);
  EXPECT_EQ(CountStarting(lines, "Indique «Ciclo de la cámara» (sg)"), 1);
  EXPECT_EQ(
      CountStarting(lines, "Viento en calma: indique «Viento desde» y «Velocidad del viento»"), 1);
  EXPECT_EQ(
      CountStarting(lines, "Indique la «Fecha» del vuelo (AAAA-MM-DD) y la «Diferencia con UTC»"),
      1);
  EXPECT_EQ(CountStarting(lines, "GSD"), 0);
  EXPECT_EQ(CountStarting(lines, "Salida del sol"), 0);

  // A wind speed without a direction is treated as calm, and a date without an offset gives its
  // hours in UTC.
  PlanningInputs speed_only;
  speed_only.wind_speed_kmh = 30;
  speed_only.date = CalendarDate{2026, 3, 20};
  const auto more = Lines(ComputeAnalysis(TextbookFlight(), speed_only));
  EXPECT_EQ(CountStarting(more, "Falta «Viento desde»: las cifras son para aire en calma."), 1);
  EXPECT_EQ(CountStarting(more, "Horas en UTC: indique «Diferencia con UTC» (h)"), 1);
}

// Each warning in the text on the case built for it, not on its safe
// neighbour; and every warning line begins with "Atención:".
TEST(AnalysisText, WarningsOnTheirCasesOnly) {
  // Each case checks one thing: whether a line "Atención: " plus the warning appears must equal
  // expected. Every warning has one case just past its threshold and a neighbour just short of it.
  struct Case {
    const char* what;
    FlightForAnalysis flight;
    PlanningInputs inputs;
    const char* warning;  // the start of the line after "Atención: "
    bool expected;
    bool alone = true;  // a safe neighbour with no other warning either
  };
  std::vector<Case> cases;
  // Each case starts from the textbook flight and empty inputs, then applies its two changes in
  // order.
  const auto add = [&](const char* what, auto change_flight, auto change_inputs,
                       const char* warning, bool expected) {
    Case c{what, TextbookFlight(), PlanningInputs{}, warning, expected};
    change_flight(c.flight);
    change_inputs(c.inputs);
    cases.push_back(c);
  };
  const auto same_inputs = [](PlanningInputs&) {};
  // highest(h) returns a change that sets the highest terrain. A higher top lowers both overlaps
  // measured there.
  const auto highest = [](double h) { return [h](FlightForAnalysis& f) { f.terrain_max_m = h; }; };
  const char* forward = "el recubrimiento longitudinal sobre la cota máxima baja del 53 %";
  const char* side = "el recubrimiento transversal sobre la cota máxima baja del 10 %";
  const char* terrain = "la cota máxima llega a la altura de vuelo";
  // A top at 250 m gives 52.9 % forward overlap and warns; 248 m gives 53.05 % and does not.
  add("forward 52.9 %", highest(250), same_inputs, forward, true);
  add("forward 53.05 %", highest(248), same_inputs, forward, false);
  add("side 9.9 %", highest(323), same_inputs, side, true);
  add("side 10.03 %", highest(322), same_inputs, side, false);
  cases.back().alone = false;  // its forward overlap is low
  add("ground at the aircraft", highest(1100), same_inputs, terrain, true);
  add("ground a metre below", highest(1099), same_inputs, terrain, false);
  cases.back().alone = false;  // both overlaps are lost there

  const auto wind = [](double from, double speed) {
    return [from, speed](PlanningInputs& in) {
      in.wind_from_deg = from;
      in.wind_speed_kmh = speed;
    };
  };
  const char* crab = "la corrección de deriva pasa de 5°";
  // The crab cases lower the top to 200 m to keep the overlap warnings away. A 90° wind at 32 km/h
  // needs 5.1° of correction and warns; at 30.7 km/h it needs 4.9° and does not.
  add("crab 5.1", highest(200), wind(90, 32), crab, true);
  add("crab 4.9", highest(200), wind(90, 30.7), crab, false);
  const auto vo = [](double kmh, double min) {
    return [kmh, min](FlightForAnalysis& f) {
      f.terrain_max_m = 200;  // keeps the overlaps' warnings away
      f.operating_kmh = kmh;
      f.min_kmh = min;
    };
  };
  const char* speed = "la velocidad respecto al suelo pasa de la velocidad de operación (380 Km/h)";
  // The case names give the ground speeds: 390 km/h warns against an operating speed of 380, while
  // exactly 380 does not.
  add("390 over 380", vo(380, 200), wind(180, 30), speed, true);
  add("380 at 380", vo(380, 200), wind(180, 20), speed, false);
  const auto cycle = [](double s) { return [s](PlanningInputs& in) { in.camera_cycle_s = s; }; };
  const char* interval = "el intervalo entre obturaciones (4.00 sg) es más corto que el ciclo";
  // The interval between exposures here is 4.00 s, so a 4.1 s camera cycle is too slow, while 3.9
  // s is not.
  add("cycle 4.1 s", highest(200), cycle(4.1), interval, true);
  add("cycle 3.9 s", highest(200), cycle(3.9), interval, false);
  const char* hold = "con este viento el avión no puede seguir la línea";
  // At 360 km/h across the lines the aircraft cannot hold its line. At 359 km/h it still can, but
  // its 85° crab brings the crab warning.
  add("crosswind 360", highest(200), wind(90, 360), hold, true);
  add("crosswind 359", highest(200), wind(90, 359), hold, false);
  cases.back().alone = false;  // a crab angle of 85 degrees
  const auto day = [](int month, int d) {
    return [month, d](PlanningInputs& in) { in.date = CalendarDate{2026, month, d}; };
  };
  const auto madrid = [](FlightForAnalysis& f) {
    f.terrain_max_m = 200;
    f.centre_latitude_deg = 40.4168;
    f.centre_longitude_deg = -3.7038;
  };
  const char* window = "el sol no llega a 30° ese día: no hay ventana para fotografiar.";
  // Madrid's sun stays below 30° on the December solstice but not on the June one.
  add("Madrid in December", madrid, day(12, 21), window, true);
  add("Madrid in June", madrid, day(6, 21), window, false);

  // Beyond the expected warning, every line mentioning Atención must start with the prefix. A
  // neighbour marked alone must carry no warning at all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto lines = Lines(ComputeAnalysis(c.flight, c.inputs));
    EXPECT_EQ(CountStarting(lines, std::string("Atención: ") + c.warning) > 0, c.expected);
    for (const std::string& line : lines) {
      if (line.find("Atención") != std::string::npos) {
        EXPECT_TRUE(line.starts_with("Atención: ")) << line;
      }
    }
    if (!c.expected && c.alone) {
      EXPECT_EQ(CountStarting(lines, "Atención:"), 0) << "the safe neighbour warns of nothing";
    }
  }
}

TEST(AnalysisText, HowTheGroundSpeedWarningEnds) {
  FlightForAnalysis f = TextbookFlight();
  f.terrain_max_m = 200;
  f.operating_kmh = 380;
  PlanningInputs in;
  in.wind_from_deg = 180;
  in.wind_speed_kmh = 30;
  auto lines = Lines(ComputeAnalysis(f, in));
  EXPECT_EQ(CountStarting(lines,
                          "Atención: la velocidad respecto al suelo pasa de la velocidad de "
                          "operación (380 Km/h): la imagen se mueve más de 0.05 mm durante la "
                          "obturación; volando a 350 Km/h o menos, sin bajar de la V. Mínima "
                          "(200 Km/h), se corrige."),
            1);
  // With the minimum speed at 200 km/h, the advice is to fly at 350 km/h or less. Raising the
  // minimum to 351, above that figure, switches the advice to a shorter exposure time.
  f.min_kmh = 351;
  lines = Lines(ComputeAnalysis(f, in));
  EXPECT_EQ(CountStarting(lines,
                          "Atención: la velocidad respecto al suelo pasa de la velocidad de "
                          "operación (380 Km/h): la imagen se mueve más de 0.05 mm durante la "
                          "obturación; volar más despacio no basta sin bajar de la V. Mínima "
                          "(351 Km/h): acorte el tiempo de obturación."),
            1);
}

// Returns the sun figures for a given place, date and offset. The date is always set here, so sun
// holds a value before it is dereferenced.
SunFigures SunAt(double latitude, double longitude, CalendarDate date, double offset,
                 double min_elevation = 30) {
  FlightForAnalysis f = TextbookFlight();
  f.centre_latitude_deg = latitude;
  f.centre_longitude_deg = longitude;
  PlanningInputs in;
  in.date = date;
  in.utc_offset_h = offset;
  in.sun_min_elevation_deg = min_elevation;
  return *ComputeAnalysis(f, in).sun;
}

// Works like SunAt but returns the text lines; setting the top at 200 m keeps overlap warnings out
// of them.
std::vector<std::string> SunLines(double latitude, double longitude, CalendarDate date,
                                  double offset, double min_elevation = 30) {
  FlightForAnalysis f = TextbookFlight();
  f.terrain_max_m = 200;
  f.centre_latitude_deg = latitude;
  f.centre_longitude_deg = longitude;
  PlanningInputs in;
  in.date = date;
  in.utc_offset_h = offset;
  in.sun_min_elevation_deg = min_elevation;
  return Lines(ComputeAnalysis(f, in));
}

TEST(AnalysisText, TheSunsDays) {
  // Madrid at the June solstice in summer time: sunrise 04:44:46 UTC, noon
  // 12:16:38, sunset 19:48:30, 73.02 degrees; 30 degrees from 07:37:43 to
  // 16:55:33 UTC (tests/data/sun.csv).
  auto lines = SunLines(40.4168, -3.7038, {2026, 6, 21}, 2);
  EXPECT_TRUE(Has(lines, "Latitud ° = 40.4168 N"));
  EXPECT_TRUE(Has(lines, "Longitud ° = 3.7038 W"));
  // Local times are UTC plus 2, rounded to the minute. So 04:44:46 gives 06:45, 12:16:38 gives
  // 14:17, and the window's 07:37:43 and 16:55:33 give 09:38 and 18:56.
  EXPECT_TRUE(Has(lines, "Salida del sol = 06:45"));
  EXPECT_TRUE(Has(lines, "Mediodía solar (máxima elevación) = 14:17"));
  // Sunset at 21:48:30 local sits on a rounding edge; the minute is enough.
  EXPECT_EQ(CountStarting(lines, "Puesta del sol = 21:4"), 1);
  EXPECT_TRUE(Has(lines, "Elevación máxima del sol ° = 73.0"));
  EXPECT_TRUE(Has(lines, "Comienzo de la ventana, sol a 30° o más = 09:38"));
  EXPECT_TRUE(Has(lines, "Fin de la ventana = 18:56"));
  EXPECT_EQ(CountStarting(lines, "Ecuaciones de la NOAA (Meeus)"), 1);

  // Longyearbyen: polar night in December, midnight sun in June, where a
  // window at 5 degrees lasts all day.
  lines = SunLines(78.2232, 15.6267, {2026, 12, 21}, 1);
  // The day has no sunrise, yet the maximum elevation is still printed, as a negative number.
  EXPECT_TRUE(Has(lines, "El sol no sale ese día."));
  EXPECT_TRUE(Has(lines, "Elevación máxima del sol ° = -11.7"));
  // With the minimum elevation at 5°, the window covers the whole day, and since the sun never
  // sets there is no sunrise line.
  lines = SunLines(78.2232, 15.6267, {2026, 6, 21}, 1, 5);
  EXPECT_TRUE(Has(lines, "El sol no se pone ese día."));
  EXPECT_TRUE(Has(lines, "Ventana con el sol a 5° o más: todo el día."));
  EXPECT_EQ(CountStarting(lines, "Salida del sol"), 0);

  // Sydney told in UTC: its sunrise is on the day before.
  lines = SunLines(-33.8688, 151.2093, {2026, 9, 23}, 0);
  // With offset 0 the Sydney sunrise falls before midnight UTC, so its time is marked as belonging
  // to the previous day.
  EXPECT_TRUE(Has(lines, "Salida del sol = 19:44 (día anterior)"));
  EXPECT_TRUE(Has(lines, "Horas locales = UTC+0"));

  // A half-hour zone.
  EXPECT_NEAR(SunAt(40.4168, -3.7038, {2026, 6, 21}, -3.5).day.noon_min,
              SunAt(40.4168, -3.7038, {2026, 6, 21}, 0).day.noon_min - 210, 1e-3);
  // The EXPECT_NEAR above shows that an offset of -3.5 moves noon 3.5 × 60 = 210 minutes earlier.
  // The label keeps the half hour as UTC-3.5.
  lines = SunLines(40.4168, -3.7038, {2026, 6, 21}, -3.5);
  EXPECT_TRUE(Has(lines, "Horas locales = UTC-3.5"));
}

// The geodesy group shows only when the caller fills geodesy_max_difference_m; its figure is
// printed as given.
TEST(AnalysisText, GeodesyWhenTheCallerGivesIt) {
  Analysis a = ComputeAnalysis(TextbookFlight(), PlanningInputs{});
  a.geodesy_max_difference_m = 0.125;
  const auto lines = Lines(a);
  EXPECT_TRUE(Has(lines, "Geodesia:"));
  EXPECT_TRUE(Has(
      lines, "Mayor diferencia entre los centros del informe y las geodésicas exactas m = 0.125"));
}

TEST(AnalysisText, TheTimeWhenTheWindStopsTheAircraft) {
  PlanningInputs in;
  in.wind_from_deg = 0;
  in.wind_speed_kmh = 400;  // a headwind above the airspeed on the north-going lines
  // When the line time cannot be computed, the total time line is dropped too, rather than shown
  // without that part.
  const auto lines = Lines(ComputeAnalysis(TextbookFlight(), in));
  EXPECT_EQ(CountStarting(lines, "El tiempo en las líneas no se puede calcular"), 1);
  EXPECT_EQ(CountStarting(lines, "Tiempo total"), 0);
}

}  // namespace
}  // namespace fotovuelo::analysis
