#include "compute/exposure_centres.h"

#include <cmath>
#include <string>
#include <string_view>

#include "text/cp1252.h"

namespace fotovuelo {

using cp1252::operator""_cp1252;

namespace {

// Seconds of arc to degrees: the reciprocal of 3600 held at extended width.
constexpr Extended kDegreesPerSecond = 1.0L / 3600;
constexpr Extended kLongitudeCorrection = static_cast<double>(4.095e-16);

double Store(Extended v) {
  return static_cast<double>(v);
}

// The maths functions take double arguments; their results stay extended.
Extended Sin(double v) {
  return std::sin(static_cast<Extended>(v));
}
Extended Cos(double v) {
  return std::cos(static_cast<Extended>(v));
}
Extended Tan(double v) {
  return std::tan(static_cast<Extended>(v));
}
Extended Sqrt(double v) {
  return std::sqrt(static_cast<Extended>(v));
}
Extended Pow(double v, double e) {
  return std::pow(static_cast<Extended>(v), static_cast<Extended>(e));
}

// ToDegreesMinutesSeconds into three variables: the block's tables take
// them straight from here, with no optional to unpack (as a returned value
// the three parts went through memory and read back at a stall).
inline bool SplitDegrees(double v, int& g, int& m, float& s) {
  // One below the int maximum, so that carrying a minute into the degrees
  // when the report prints them cannot overflow either.
  if (!std::isfinite(v) || std::fabs(v) >= 2147483647.0)
    return false;
  g = static_cast<int>(v);
  const Extended minutes = (v - static_cast<Extended>(g)) * 60;
  m = static_cast<int>(minutes);
  s = static_cast<float>((minutes - m) * 60);
  return true;
}

}  // namespace

void ExposureCentres::Resize(int strips, int exposures) {
  const auto n = static_cast<std::size_t>(strips);
  V_Latitud.resize(n);
  V_Latit_r.resize(n);
  V_Longitud.resize(n);
  for (CentreTable<double>* table : {&Latitud, &Latit_r, &Longitud})
    table->Resize(exposures, strips);
  for (CentreTable<int>* table : {&Latitud_g, &Latitud_m, &Longitud_g, &Longitud_m})
    table->Resize(exposures, strips);
  Latitud_s.Resize(exposures, strips);
  Longitud_s.Resize(exposures, strips);
}

bool BracketedLabels(const ExposureCentres& centres) {
  return centres.nfajas > 20 || centres.nFot_faj > 20;
}

std::string CentreLabel(const ExposureCentres& centres, int exposure, int strip) {
  if (BracketedLabels(centres))
    return "\xD8[" + std::to_string(exposure) + "," + std::to_string(strip) + "]";
  return "\xD8" + std::to_string(exposure) + std::to_string(strip);  // Ø in Windows-1252
}

StepDirection StepDirection::Make(double radians, Extended degrees, bool Greew) {
  const Extended reduced = degrees - 360 * std::floor(degrees / 360);
  const bool first_half = reduced < 180;
  // West of Greenwich the magnitude grows toward the west, so the sense flips.
  const int neg = Greew ? (first_half ? -1 : 1) : (first_half ? 1 : -1);
  return StepDirection{radians, Sin(radians), Cos(radians), neg};
}

GeoPoint ForwardStep(const GeoPoint& from, float s, const StepDirection& dir,
                     const StepFrame& frame, StepCoefficients* coefficients) {
  const double phi = from.lat_r;
  const Extended a = frame.a;
  const Extended e2 = frame.e2;
  const Extended nega = frame.nega;
  const Extended sin_phi = Sin(phi);
  const Extended cos_phi = Cos(phi);
  const Extended tan_phi = Tan(phi);
  const double W = Store(1 - e2 * (sin_phi * sin_phi));  // rounded as a maths argument
  const Extended sqrtW = Sqrt(W);
  const Extended W15 = frame.power == PowerOfW::kGeneral ? Pow(W, 1.5) : W * sqrtW;

  StepCoefficients c;
  c.MA = Store((1 - e2) * a / W15);  // radius of curvature in the meridian
  c.NA = Store(a / sqrtW);           // radius of curvature in the prime vertical
  const double Y = Store(dir.cos_a * s);
  c.B = Store(1 / (c.MA * static_cast<Extended>(sen_1sg)));
  c.K1 = Store(c.B * static_cast<Extended>(Y));
  c.C = Store(nega * tan_phi / (((2 * static_cast<Extended>(c.NA)) * c.MA) * sen_1sg));
  double X = Store(dir.sin_a * s);
  c.K2 = Store(static_cast<Extended>(X) * X * c.C);
  // The partial products are stored in doubles before the next maths call,
  // as they were when this was first computed; W^1.5 multiplies here.
  const double sin_3e2 = Store(sin_phi * (3 * e2));
  const double d_partial = Store(nega * cos_phi * sin_3e2 * sen_1sg * static_cast<Extended>(0.5));
  c.D = Store(d_partial * W15);
  c.K3 = Store(static_cast<Extended>(c.K1) * c.K1 * c.D);  // K1 squared alone
  const double e_numerator = Store(3 * (tan_phi * tan_phi) + 1);
  c.E = Store(e_numerator / (6 * (static_cast<Extended>(c.NA) * c.NA)));
  c.K4 = Store(static_cast<Extended>(c.E) * c.K1 * (static_cast<Extended>(X) * X));
  c.DLat = Store(-nega * (((static_cast<Extended>(c.K1) + c.K2) + c.K3) - c.K4));

  GeoPoint to;
  to.lat = Store(from.lat + kDegreesPerSecond * c.DLat);
  to.lat_r = Store(DegreesToRadians(to.lat));

  // The longitude takes the radius and the cosine at the latitude the step
  // starts from, and |X| with its sense from neg.
  c.N2 = Store(a / sqrtW);
  X = -std::fabs(X);
  const double C2 = Store(static_cast<Extended>(Y) * Y * (kLongitudeCorrection * X));
  c.Z = Store(static_cast<Extended>(X) + C2);
  c.A1B = Store(1 / ((static_cast<Extended>(c.N2) * sen_1sg) * cos_phi));
  c.DLon = Store(dir.neg * (static_cast<Extended>(c.Z) * c.A1B));
  to.lon = Store(from.lon + kDegreesPerSecond * c.DLon);

  if (coefficients != nullptr)
    *coefficients = c;
  return to;
}

std::optional<DegreesMinutesSeconds> ToDegreesMinutesSeconds(double v) {
  DegreesMinutesSeconds dms;
  if (!SplitDegrees(v, dms.g, dms.m, dms.s))
    return std::nullopt;
  return dms;
}

namespace {

// The refusals of a step that leaves the forward step's domain.
Refusal TooNearThePole() {
  const std::string most = std::to_string(kMaxStepLongitudeChange);
  return Refusal{FormField::Lat_g,
                 std::string("el bloque está demasiado cerca del polo para el paso de cálculo de "
                             "las coordenadas: un paso cambiaría la longitud en más de "_cp1252) +
                     most + std::string("°"_cp1252),
                 "puts the block too near a pole for the forward step of the coordinates: "
                 "one step would change the longitude by more than " +
                     most + " degrees",
                 std::nullopt,
                 {FormField::Lat_m, FormField::Lat_s, FormField::A, FormField::L, FormField::Az_g}};
}

Refusal PastThePole() {
  return Refusal{FormField::Lat_g,
                 std::string("desde este punto de partida los centros de toma pasarían por el "
                             "polo"_cp1252),
                 "takes the exposure centres past the pole from this start point",
                 std::nullopt,
                 {FormField::Lat_m, FormField::Lat_s, FormField::A, FormField::L, FormField::Az_g}};
}

// Why a step from `from` to `to` leaves the forward step's domain: a change
// of longitude beyond the bound, or a latitude past the pole. Called only
// once OutOfDomain has said it does.
[[gnu::noinline]] Refusal StepRefusal(const GeoPoint& from, const GeoPoint& to) {
  if (!(std::fabs(to.lon - from.lon) <= kMaxStepLongitudeChange))  // also NaN
    return TooNearThePole();
  return PastThePole();
}

inline bool OutOfDomain(const GeoPoint& from, const GeoPoint& to) {
  return !(std::fabs(to.lon - from.lon) <= kMaxStepLongitudeChange) || !(std::fabs(to.lat) <= 90.0);
}

}  // namespace

std::optional<Refusal> ComputeExposureCentres(const FlightInputs& in, const FlightParameters& p,
                                              ExposureCentres& out, PowerOfW power) {
  out.nfajas = p.nfajas;
  out.nFot_faj = p.nFot_faj;
  if (p.nfajas < 0 || p.nFot_faj < 0 ||
      static_cast<long long>(p.nfajas) * p.nFot_faj > kMaxCentres) {
    return Refusal{FormField::A,
                   "supera la capacidad de " + std::to_string(kMaxCentres) + " centros de toma",
                   "exceeds the capacity of " + std::to_string(kMaxCentres) + " exposure centres"};
  }
  out.Resize(p.nfajas, p.nFot_faj);
  const StepFrame frame{p.a, p.e2, in.Emis ? -1 : 1, power};
  const Extended across_degrees = static_cast<Extended>(p.az) + 90;
  const StepDirection across =
      StepDirection::Make(Store(DegreesToRadians(across_degrees)), across_degrees, in.Greew);
  const StepDirection along = StepDirection::Make(p.az_r, p.az, in.Greew);

  // Strip starts, each from the one before.
  if (p.nfajas > 0) {
    out.V_Latitud[0] = p.lat;
    out.V_Latit_r[0] = p.lat_r;
    out.V_Longitud[0] = p.lon;
  }
  for (std::size_t j = 1; j < out.V_Latitud.size(); ++j) {
    const GeoPoint from{out.V_Latitud[j - 1], out.V_Latit_r[j - 1], out.V_Longitud[j - 1]};
    const GeoPoint start = ForwardStep(from, p.am, across, frame);
    if (OutOfDomain(from, start))
      return StepRefusal(from, start);
    out.V_Latitud[j] = start.lat;
    out.V_Latit_r[j] = start.lat_r;
    out.V_Longitud[j] = start.lon;
  }

  // The exposures of each strip, from its own start.
  for (int j = 0; j < p.nfajas; ++j) {
    const auto strip = static_cast<std::size_t>(j);
    GeoPoint at{out.V_Latitud[strip], out.V_Latit_r[strip], out.V_Longitud[strip]};
    double* const lat = out.Latitud.Strip(j);
    double* const lat_r = out.Latit_r.Strip(j);
    double* const lon = out.Longitud.Strip(j);
    for (int i = 0; i < p.nFot_faj; ++i) {
      if (i > 0) {
        const GeoPoint next = ForwardStep(at, p.bm, along, frame);
        if (OutOfDomain(at, next))
          return StepRefusal(at, next);
        at = next;
      }
      lat[i] = at.lat;
      lat_r[i] = at.lat_r;
      lon[i] = at.lon;
    }
  }

  for (int j = 0; j < p.nfajas; ++j) {
    const double* const lat = out.Latitud.Strip(j);
    const double* const lon = out.Longitud.Strip(j);
    int* const lat_g = out.Latitud_g.Strip(j);
    int* const lat_m = out.Latitud_m.Strip(j);
    float* const lat_s = out.Latitud_s.Strip(j);
    int* const lon_g = out.Longitud_g.Strip(j);
    int* const lon_m = out.Longitud_m.Strip(j);
    float* const lon_s = out.Longitud_s.Strip(j);
    for (int i = 0; i < p.nFot_faj; ++i) {
      // A coordinate that cannot be told in degrees: refused, naming the
      // start point's field that led there.
      const auto runaway = [&](FormField field, std::string_view es, std::string_view en) {
        const std::string label = CentreLabel(out, i + 1, j + 1);
        return Refusal{field,
                       "lleva el centro de toma " + label + " a una " + std::string(es) +
                           " que no se puede expresar en grados",
                       "takes exposure centre " + cp1252::ToUtf8(label) + " to a " +
                           std::string(en) + " that cannot be written in degrees"};
      };
      if (!SplitDegrees(lat[i], lat_g[i], lat_m[i], lat_s[i]))
        return runaway(FormField::Lat_g, "latitud", "latitude");
      if (!SplitDegrees(lon[i], lon_g[i], lon_m[i], lon_s[i]))
        return runaway(FormField::Lon_g, "longitud", "longitude");
    }
  }
  return std::nullopt;
}

}  // namespace fotovuelo
