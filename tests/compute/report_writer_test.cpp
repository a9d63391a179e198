// The report's fast writer against the plain one: WriteCoordinate against the
// C library's "%ld" and "%.*Lg" over a table of edge cases and a randomised
// sweep, and whole reports against the reference writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "compute/calculo.h"
#include "compute/report.h"
#include "form_fixtures.h"
#include "reference_report.h"

namespace fotovuelo {
namespace {

using testing::ReferenceCoordinate;
using testing::ReferenceReport;
using F = FormField;

std::string Fast(double value, int g, int m, float s, const std::string& typed,
                 const std::string& other) {
  char text[kMaxCoordinateNumbers + 8];
  std::memset(text, '#', sizeof text);
  char* end = WriteCoordinate(text, value, g, m, s, typed, other);
  EXPECT_LE(static_cast<std::size_t>(end - text), kMaxCoordinateNumbers + typed.size());
  return std::string(text, static_cast<std::size_t>(end - text));
}

// The fast and the reference text of one coordinate; the letters are
// checked as typed ("N", a blank, nothing) and across ("S").
void ExpectSame(double value, int g, int m, float s) {
  for (const char* typed : {"N", " ", ""}) {
    ASSERT_EQ(Fast(value, g, m, s, typed, "S"), ReferenceCoordinate(value, g, m, s, typed, "S"))
        << "value " << value << " g " << g << " m " << m << " s " << s << " (" << std::hexfloat << s
        << std::defaultfloat << ") letter '" << typed << "'";
  }
}

// A coordinate as the computation stores it.
void ExpectSameFrom(double value) {
  const auto dms = ToDegreesMinutesSeconds(value);
  ASSERT_TRUE(dms) << value;
  ExpectSame(value, dms->g, dms->m, dms->s);
}

// The float seconds that the edge cases are made of: whole seconds, and
// either side of each thousandth that rounding could push across.
std::vector<float> EdgeSeconds() {
  std::vector<float> out;
  const float kSeconds[] = {0.0f,     0.0005f,  0.000999f, 0.001f,  0.0425f, 0.5f,
                            0.9995f,  0.9999f,  0.99999f,  1.0f,    5.0f,    9.9995f,
                            12.7f,    29.9995f, 30.0f,     45.045f, 59.0f,   59.999f,
                            59.9995f, 59.9999f, 59.99999f, 60.0f};
  for (const float s : kSeconds) {
    out.push_back(s);
    out.push_back(std::nextafter(s, 0.0f));
    out.push_back(std::nextafter(s, 61.0f));
  }
  for (int whole = 0; whole <= 60; ++whole) {
    for (const float fraction : {0.0f, 0.001f, 0.1f, 0.9995f, 0.999f}) {
      const float s = static_cast<float>(whole) + fraction;
      if (s <= 60.0f) {
        out.push_back(s);
        out.push_back(std::nextafter(s, 0.0f));
      }
    }
  }
  return out;
}

TEST(ReportWriter, CoordinateEdgeCasesMatchTheCLibrary) {
  const int kDegrees[] = {0, 1, 9, 10, 89, 90, 99, 100, 179, 180, 359, 12345, 2147483646};
  const int kMinutes[] = {0, 1, 9, 10, 30, 58, 59};
  int cases = 0;
  for (const int g : kDegrees) {
    for (const int m : kMinutes) {
      for (const float s : EdgeSeconds()) {
        for (const int sign : {1, -1}) {
          // The value only gives the side: its parts are the same sign.
          const double value = sign * (g + m / 60.0 + static_cast<double>(s) / 3600.0);
          ExpectSame(value, sign * g, sign * m, s * static_cast<float>(sign));
          ++cases;
        }
      }
    }
  }
  EXPECT_GT(cases, 50000);

  // 59.9995 seconds and 59 minutes carry nothing; 60.0 carries all the way.
  EXPECT_EQ(Fast(10.99, 10, 59, 59.9995f, "N", "S"), "10\xB0 59' 59.999\"N");
  EXPECT_EQ(Fast(10.99, 10, 59, 60.0f, "N", "S"), "11\xB0 0' 0.000\"N");
  EXPECT_EQ(Fast(-10.99, -10, -59, -60.0f, "N", "S"), "11\xB0 0' 0.000\"S");
  EXPECT_EQ(Fast(2147483646.9, 2147483646, 59, 60.0f, "E", "W"), "2147483647\xB0 0' 0.000\"E");
  EXPECT_EQ(Fast(-0.0, 0, 0, -0.0f, "N", "S"), "0\xB0 0' 0.000\"N");
  EXPECT_EQ(Fast(-1e-15, 0, 0, -3.6e-12f, "N", "S"), "0\xB0 0' 0.000\"S");

  // Whole seconds of 10000 or more, which no computed block holds, still
  // print as a float at precision 4 would.
  for (const float s : {9999.5f, 10000.0f, 12345.678f, 99999.99f, 1e9f})
    ExpectSame(1, 0, 0, s);
  EXPECT_EQ(Fast(1, 0, 0, 12345.678f, "N", "S"), "0\xB0 0' 1.234e+04.677\"N");
}

TEST(ReportWriter, ComputedCoordinatesMatchTheCLibrary) {
  // Values as the geodesy leaves them: on and beside whole minutes and
  // seconds, where the float seconds round to 60.0 or just below a thousandth.
  for (int minutes = -181 * 60; minutes <= 181 * 60; minutes += 7) {
    const double value = minutes / 60.0;
    ExpectSameFrom(value);
    ExpectSameFrom(std::nextafter(value, 1e9));
    ExpectSameFrom(std::nextafter(value, -1e9));
    ExpectSameFrom(value + 0.9995 / 3600);
    ExpectSameFrom(value - 0.0005 / 3600);
    ExpectSameFrom(static_cast<double>(minutes + 21) / 60 + 59.9995 / 3600);
  }
  for (const double big : {2147483646.0, 2147483646.99999, -2147483646.5, 1e9 + 1.0 / 7})
    ExpectSameFrom(big);
}

TEST(ReportWriter, RandomCoordinatesMatchTheCLibrary) {
  std::mt19937_64 random(20261111);
  std::uniform_real_distribution<double> degrees(-200.0, 200.0);
  std::uniform_real_distribution<double> wide(-2.1e9, 2.1e9);
  std::uniform_real_distribution<double> small(-1e-3, 1e-3);
  for (int k = 0; k < 100000; ++k) {
    ExpectSameFrom(degrees(random));
    if (k % 10 == 0) {
      ExpectSameFrom(wide(random));
      ExpectSameFrom(small(random));
    }
  }
  // Any float seconds from 0 to 60 with any parts of the same sign.
  std::uniform_int_distribution<std::uint32_t> bits(0, 0x42700000);  // up to 60.0f
  std::uniform_int_distribution<int> whole_degrees(0, 2147483646);
  std::uniform_int_distribution<int> minutes(0, 59);
  for (int k = 0; k < 100000; ++k) {
    const std::uint32_t raw = bits(random);
    float s;
    std::memcpy(&s, &raw, sizeof s);
    const int g = k % 2 ? whole_degrees(random) : whole_degrees(random) % 360;
    const int m = minutes(random);
    const int sign = k % 3 == 0 ? -1 : 1;
    ExpectSame(sign * (g + m / 60.0 + static_cast<double>(s) / 3600.0), sign * g, sign * m,
               s * static_cast<float>(sign));
  }
}

std::string Written(const FlightResult& flight) {
  static char buffer[kReportBufferSize];
  const std::size_t n =
      WriteReport(flight.inputs, flight.parameters, flight.centres, buffer, sizeof buffer);
  return std::string(buffer, n);
}

TEST(ReportWriter, ReportsMatchTheReferenceWriterAllOverTheGlobe) {
  // Full blocks of 20 x 20 from start points all over the globe, in every
  // hemisphere and direction, some of them across the equator or Greenwich.
  auto flight = std::make_unique<FlightResult>();
  int reports = 0;
  int across = 0;  // coordinates beyond the equator or Greenwich
  for (const char* lat : {"0", "1", "33", "60", "84"}) {
    for (const char* lon : {"0", "2", "70", "179"}) {
      for (int az = 0; az < 360; az += 45) {
        for (const auto& [emis, gree] : {std::pair{"N", "E"}, {"S", "W"}, {"", " "}}) {
          FormTexts form = testing::WorkedFlightWith({{F::L, "27.5"},
                                                      {F::A, "48"},
                                                      {F::Lat_g, lat},
                                                      {F::Lat_m, "0"},
                                                      {F::Lat_s, "59.9995"},
                                                      {F::Lon_g, lon},
                                                      {F::Lon_m, "0"},
                                                      {F::Lon_s, "12.7"},
                                                      {F::Emis, emis},
                                                      {F::Gree, gree}});
          const std::string az_text = std::to_string(az);
          form[F::Az_g] = az_text;
          form.analogico = reports % 2 == 0 ? 0U : 1U;
          form.digital = 1U - form.analogico;
          ASSERT_FALSE(ComputeFlight(form, *flight)) << lat << " " << lon << " " << az;
          ASSERT_EQ(Written(*flight),
                    ReferenceReport(flight->inputs, flight->parameters, flight->centres))
              << lat << emis << " " << lon << gree << " azimuth " << az;
          ++reports;
          for (int j = 0; j < flight->centres.nfajas; ++j) {
            for (int i = 0; i < flight->centres.nFot_faj; ++i) {
              across += flight->centres.Latitud(i, j) < 0;
              across += flight->centres.Longitud(i, j) < 0;
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(reports, 5 * 4 * 8 * 3);
  EXPECT_GT(across, 10000);
}

TEST(ReportWriter, ABufferOfAnySizeHoldsTheReportsBeginning) {
  // Near the end of a small buffer the exposure lines are composed aside and
  // cut where the buffer ends.
  auto flight = std::make_unique<FlightResult>();
  ASSERT_FALSE(ComputeFlight(FormTexts::WorkedFlight(), *flight));
  const std::string full = Written(*flight);
  std::vector<char> buffer;
  for (std::size_t capacity = 1; capacity <= full.size() + 2; ++capacity) {
    buffer.assign(capacity + 1, 'x');
    const std::size_t n =
        WriteReport(flight->inputs, flight->parameters, flight->centres, buffer.data(), capacity);
    ASSERT_EQ(n, std::min(full.size(), capacity - 1));
    ASSERT_EQ(std::string(buffer.data(), n), full.substr(0, n)) << capacity;
    ASSERT_EQ(buffer[n], '\0') << capacity;
    ASSERT_EQ(buffer[capacity], 'x') << capacity;
  }
}

}  // namespace
}  // namespace fotovuelo
