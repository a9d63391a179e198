// Input with no meaning is refused before anything is written: a text that is
// not one number, a start point or azimuth out of range, no ellipsoid or
// camera, terrain heights out of order, a block past a pole or too near one
// for the forward step, a block beyond the size bound. Each rule names its
// field (or its pair of buttons) and leaves the report buffer as it was.
#include <gtest/gtest.h>
#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "compute/calculo.h"
#include "form_fixtures.h"
#include "text/cp1252.h"

namespace fotovuelo {
namespace {

using F = FormField;
using testing::WorkedFlightWith;

struct Rule {
  const char* what;
  FormTexts form;
  F field;                           // the field named (unused for a choice)
  std::optional<FormButton> choice;  // the pair of buttons named
  const char* spanish;               // the whole message, UTF-8
};

FormTexts WithoutEllipsoid() {
  FormTexts form = FormTexts::WorkedFlight();
  form.wgs84 = 0;
  return form;
}

FormTexts WithoutCamera() {
  FormTexts form = FormTexts::WorkedFlight();
  form.analogico = 2;  // only 1 is checked
  return form;
}

TEST(RefusalRules, EveryRuleNamesItsFieldAndLeavesTheBufferAsItWas) {
  const Rule rules[] = {
      {"three parts",
       WorkedFlightWith({{F::f, "152.4.1"}}),
       F::f,
       {},
       "El dato «f»: no es un número."},
      {"trailing point",
       WorkedFlightWith({{F::Lat_s, "1.2."}}),
       F::Lat_s,
       {},
       "El dato «Lat0 (segundos)»: no es un número."},
      {"a point alone",
       WorkedFlightWith({{F::Az_s, "."}}),
       F::Az_s,
       {},
       "El dato «Acimut (segundos)»: no es un número."},
      {"a point where none is taken",
       WorkedFlightWith({{F::Mf, "15000.5"}}),
       F::Mf,
       {},
       "El dato «Mf»: no es un número entero."},
      {"a blank after the number",
       WorkedFlightWith({{F::Vc, "250 "}}),
       F::Vc,
       {},
       "El dato «V. Crucero»: no es un número entero."},
      {"latitude",
       WorkedFlightWith({{F::Lat_g, "95"}}),
       F::Lat_g,
       {},
       "El dato «Lat0 (grados)»: da una latitud mayor que 90°."},
      {"latitude past 90 by a second",
       WorkedFlightWith({{F::Lat_g, "90"}, {F::Lat_s, "1"}}),
       F::Lat_g,
       {},
       "El dato «Lat0 (grados)»: da una latitud mayor que 90°."},
      {"longitude",
       WorkedFlightWith({{F::Lon_g, "999"}}),
       F::Lon_g,
       {},
       "El dato «Lon0 (grados)»: da una longitud mayor que 180°."},
      {"azimuth",
       WorkedFlightWith({{F::Az_g, "360"}}),
       F::Az_g,
       {},
       "El dato «Acimut (grados)»: da un acimut de 360° o más."},
      {"latitude minutes",
       WorkedFlightWith({{F::Lat_m, "75"}}),
       F::Lat_m,
       {},
       "El dato «Lat0 (minutos)»: debe ser menor que 60."},
      {"longitude seconds",
       WorkedFlightWith({{F::Lon_s, "60"}}),
       F::Lon_s,
       {},
       "El dato «Lon0 (segundos)»: debe ser menor que 60."},
      {"azimuth minutes",
       WorkedFlightWith({{F::Az_m, "99"}}),
       F::Az_m,
       {},
       "El dato «Acimut (minutos)»: debe ser menor que 60."},
      {"azimuth seconds",
       WorkedFlightWith({{F::Az_s, "60.5"}}),
       F::Az_s,
       {},
       "El dato «Acimut (segundos)»: debe ser menor que 60."},
      {"negative minutes from a program",
       WorkedFlightWith({{F::Lon_m, "-1"}}),
       F::Lon_m,
       {},
       "El dato «Lon0 (minutos)»: no puede ser negativo."},
      {"terrain",
       WorkedFlightWith({{F::Cotmin, "900"}}),
       F::Cotmin,
       {},
       "El dato «Cota min.»: no puede ser mayor que «Cota max.»."},
      {"mean terrain",
       WorkedFlightWith({{F::Cotmed, "50"}}),
       F::Cotmed,
       {},
       "El dato «Cota med.»: debe estar entre «Cota min.» y «Cota max.»."},
      {"no ellipsoid", WithoutEllipsoid(), F::Lat_g, FormButton::RButton1,
       "El dato «WGS 84 / Hayford»: hay que elegir uno de los dos elipsoides."},
      {"no camera", WithoutCamera(), F::Lat_g, FormButton::RButton3,
       "El dato «Analógico / Digital»: hay que elegir una de las dos cámaras."},
      {"past the pole",
       WorkedFlightWith(
           {{F::Lat_g, "89"}, {F::Lat_m, "59"}, {F::Lat_s, "30"}, {F::Az_g, "180"}, {F::A, "1"}}),
       F::Lat_g,
       {},
       "El dato «Lat0 (grados)»: desde este punto de partida los centros de toma pasarían por "
       "el polo."},
      {"past the south pole",
       WorkedFlightWith({{F::Lat_g, "89"}, {F::Lat_m, "59"}, {F::Emis, "S"}, {F::A, "1"}}),
       F::Lat_g,
       {},
       "El dato «Lat0 (grados)»: desde este punto de partida los centros de toma pasarían por "
       "el polo."},
      {"too near the pole",
       WorkedFlightWith({{F::Lat_g, "89"}, {F::Lat_m, "59"}, {F::Lat_s, "59.99"}}),
       F::Lat_g,
       {},
       "El dato «Lat0 (grados)»: el bloque está demasiado cerca del polo para el paso de "
       "cálculo de las coordenadas: un paso cambiaría la longitud en más de 3°."},
      {"too many centres",
       WorkedFlightWith({{F::Mf, "500"}, {F::P, "99"}}),
       F::A,
       {},
       "El dato «A»: da un bloque de 63 fajas de 8696 fotos, más de 250000 centros de toma."},
  };
  static char fixed[kReportBufferSize];
  ASSERT_FALSE(Calculo(FormTexts::WorkedFlight(), fixed, sizeof fixed));
  const std::string before(fixed, sizeof fixed);
  ReportBuffer growing;
  ASSERT_FALSE(Calculo(FormTexts::WorkedFlight(), growing));
  const std::string growing_before(growing.data(), growing.size());
  for (const Rule& rule : rules) {
    SCOPED_TRACE(rule.what);
    const auto refusal = Calculo(rule.form, fixed, sizeof fixed);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->choice, rule.choice);
    if (!rule.choice) {
      EXPECT_EQ(refusal->field, rule.field);
    }
    EXPECT_EQ(cp1252::ToUtf8(refusal->SpanishMessage()), rule.spanish);
    EXPECT_FALSE(refusal->rule_en.empty());
    EXPECT_EQ(std::string(fixed, sizeof fixed), before);
    ASSERT_TRUE(Calculo(rule.form, growing));
    EXPECT_EQ(std::string(growing.data(), growing.size()), growing_before);
  }
}

// What the rules let through: the empty text, the edges of every range, equal
// terrain heights.
TEST(RefusalRules, TheEdgesOfEveryRangeAreComputed) {
  const FormTexts accepted[] = {
      WorkedFlightWith({{F::Lat_s, ""}, {F::Lon_m, ""}, {F::Az_g, ""}}),
      WorkedFlightWith({{F::f, "152."}, {F::LDIMSR, ".23e3"}}),
      WorkedFlightWith({{F::Lat_g, "84"}, {F::Lat_m, "59"}, {F::Lat_s, "59.999"}}),
      WorkedFlightWith({{F::Lon_g, "180"}, {F::Lon_m, "0"}, {F::Lon_s, "0"}}),
      WorkedFlightWith({{F::Az_g, "359"}, {F::Az_m, "59"}, {F::Az_s, "59.99"}}),
      WorkedFlightWith({{F::Cotmin, "300"}, {F::Cotmax, "300"}, {F::Cotmed, "300"}}),
      WorkedFlightWith({{F::P, "99"}, {F::Q, "99"}, {F::L, "1"}, {F::A, "1"}}),
  };
  for (const FormTexts& form : accepted) {
    static char buffer[kReportBufferSize];
    const auto refusal = Calculo(form, buffer, sizeof buffer);
    EXPECT_FALSE(refusal) << refusal->EnglishMessage();
  }
}

// Nothing at or below 85 degrees with blocks up to 20 x 20 km is refused, in
// any direction, hemisphere or ellipsoid, with the steps of the worked flight
// or with steps of nearly 20 km.
TEST(RefusalRules, NoBlockUpTo20KmAtOrBelow85DegreesIsRefused) {
  int computed = 0;
  for (const char* lat : {"0", "45", "80", "85"}) {
    for (const char* emis : {"N", "S"}) {
      for (int az = 0; az < 360; az += 15) {
        for (const bool wgs84 : {true, false}) {
          for (const char* scale : {"15000", "150000"}) {
            FormTexts form = WorkedFlightWith({{F::Lat_g, lat},
                                               {F::Emis, emis},
                                               {F::L, "20"},
                                               {F::A, "20"},
                                               {F::Q, "50"},
                                               {F::Mf, scale},
                                               {F::Cotmin, "0"}});
            form[F::Az_g] = std::to_string(az);
            form.wgs84 = wgs84 ? 1 : 0;
            form.hayford = wgs84 ? 0 : 1;
            FlightResult flight;
            const auto refusal = ComputeFlight(form, flight);
            ASSERT_FALSE(refusal) << lat << emis << " azimuth " << az << " 1:" << scale << ": "
                                  << refusal->EnglishMessage();
            ++computed;
          }
        }
      }
    }
  }
  EXPECT_EQ(computed, 4 * 2 * 24 * 2 * 2);
}

// The rule on the forward step's change of longitude, against the exact
// geodesic. One strip of two exposures 1380 m apart, flown west: inside the
// bound (89 deg 45 min, 2.83 degrees of longitude) the step lands within a
// thousandth of its length of GeographicLib's point; past it (89 deg 48 min,
// 3.54 degrees) it misses by more, and at 89 deg 59 min 59.99 sec by more
// than the whole step, so both are refused.
TEST(RefusalRules, TheStepsLongitudeBoundAgainstExactGeodesics) {
  const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
  const auto strip = [](const char* minutes, const char* seconds) {
    return WorkedFlightWith({{F::Lat_g, "89"},
                             {F::Lat_m, minutes},
                             {F::Lat_s, seconds},
                             {F::Az_g, "90"},
                             {F::L, "2.76"},
                             {F::A, "1"}});
  };
  // The distance from the report's second centre to the exact one, m.
  const auto miss = [&](const FlightResult& flight, const GeoPoint& second) {
    const double lat1 = flight.parameters.lat, lon1 = -flight.parameters.lon;
    double lat2 = 0, lon2 = 0, distance = 0;
    wgs84.Direct(lat1, lon1, 270.0, 1380.0, lat2, lon2);
    wgs84.Inverse(second.lat, -second.lon, lat2, lon2, distance);
    return distance;
  };
  // The step the report would make from the start point.
  const auto step = [](const FlightResult& flight) {
    const FlightParameters& p = flight.parameters;
    const StepFrame frame{p.a, p.e2, 1};
    return ForwardStep({p.lat, p.lat_r, p.lon}, p.bm,
                       StepDirection::Make(p.az_r, p.az, flight.inputs.Greew), frame);
  };

  auto inside = std::make_unique<FlightResult>();
  ASSERT_FALSE(ComputeFlight(strip("45", "0"), *inside));
  ASSERT_EQ(inside->parameters.nFot_faj, 2);
  ASSERT_EQ(inside->parameters.nfajas, 1);
  const GeoPoint second{inside->centres.Latitud(1, 0), 0, inside->centres.Longitud(1, 0)};
  EXPECT_NEAR(second.lon - inside->parameters.lon, 2.83, 0.01);
  EXPECT_LT(miss(*inside, second), 1380.0 / 1000);

  for (const auto& [minutes, seconds, least_miss] :
       {std::tuple{"48", "0", 1380.0 / 1000}, {"59", "59.99", 1380.0}}) {
    const auto refusal = Calculo(strip(minutes, seconds), nullptr, 0);
    ASSERT_TRUE(refusal) << minutes;
    EXPECT_NE(refusal->rule_en.find("too near a pole"), std::string::npos);
    // The parameters are computed before the centres refuse the block.
    FlightResult outside;
    outside.inputs = ReadForm(strip(minutes, seconds));
    ASSERT_FALSE(ComputeFlightParameters(outside.inputs, outside.parameters));
    const GeoPoint next = step(outside);
    EXPECT_GT(std::fabs(next.lon - outside.parameters.lon), kMaxStepLongitudeChange);
    EXPECT_GT(miss(outside, next), least_miss) << minutes;
  }
}

}  // namespace
}  // namespace fotovuelo
