#include "compute/flight_parameters.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <variant>
#include <vector>

#include "compute/c_numbers.h"
#include "text/cp1252.h"

namespace fotovuelo {

using cp1252::operator""_cp1252;

namespace {

// Literal constants of the computation are double constants, widened.
constexpr Extended k0_001 = static_cast<double>(0.001);
constexpr Extended k0_01 = static_cast<double>(0.01);
constexpr Extended k0_05 = static_cast<double>(0.05);
constexpr Extended k0_27 = static_cast<double>(0.27);
constexpr Extended k3_6 = static_cast<double>(3.6);

std::string ReadText(const FlightForm& form, FormField field) {
  char buffer[16] = {};
  const std::size_t capacity = FieldInfo(field).read_capacity;
  static_assert(sizeof buffer >= 8);
  form.GetFieldText(field, buffer, capacity);
  buffer[capacity - 1] = '\0';  // whatever the form did, the text ends in the buffer
  return std::string(buffer);
}

void NoteNumber(FlightInputs& in, FormField field, const std::string& text);

int ReadInt(const FlightForm& form, FormField field, FlightInputs& in) {
  const std::string text = ReadText(form, field);
  NoteNumber(in, field, text);
  // At most six digits reach here (the widest integer buffer holds six
  // characters), so the long always fits the int.
  return static_cast<int>(ParseLong(text));
}

float ReadFloat(const FlightForm& form, FormField field, FlightInputs& in) {
  const std::string text = ReadText(form, field);
  NoteNumber(in, field, text);
  return static_cast<float>(ParseDouble(text));
}

Refusal Refuse(FormField field, std::string_view es, std::string_view en) {
  return Refusal{field, std::string(es), std::string(en)};
}

Refusal NotPositive(FormField field) {
  return Refuse(field, "debe ser mayor que 0", "must be greater than 0");
}

Refusal OutOfIntRange(FormField field, std::string_view quantity_es, std::string_view quantity_en) {
  std::string es(std::string_view("da "));
  es += quantity_es;
  es += " fuera del intervalo de los enteros de 32 bits"_cp1252;
  std::string en = "gives ";
  en += quantity_en;
  en += " outside the 32-bit integer range";
  return Refusal{field, es, en};
}

// The count of photographs or strips: the ceiling of the single-precision
// quotient. The whole part comes from the extended quotient, and one more is
// added unless the float quotient is that whole number.
struct Count {
  float quotient;
  int count;
};

// Refuses a negative count (a negative length or scale number, which no form
// field admits but a program could pass: it would mean nothing) and one above
// kMaxCentres, which no block may hold.
std::variant<Count, Refusal> CountOf(float length, float step, FormField field,
                                     std::vector<FormField> related, std::string_view things_es,
                                     std::string_view things_en) {
  const Extended q = static_cast<Extended>(length) / step;
  const float stored = static_cast<float>(q);
  if (!(stored >= 0 && stored <= static_cast<float>(kMaxCentres))) {  // also catches NaN
    if (stored < 0) {
      return Refusal{
          field, std::string("da un número negativo de "_cp1252) + std::string(things_es),
          "gives a negative number of " + std::string(things_en), std::nullopt, std::move(related)};
    }
    return Refusal{field,
                   std::string("necesita más de "_cp1252) + std::to_string(kMaxCentres) + " " +
                       std::string(things_es) + " (el bloque tiene como mucho " +
                       std::to_string(kMaxCentres) + " centros de toma)",
                   "needs more than " + std::to_string(kMaxCentres) + " " + std::string(things_en) +
                       " (a block has at most " + std::to_string(kMaxCentres) +
                       " exposure centres)",
                   std::nullopt, std::move(related)};
  }
  int count = *TruncateToInt(q);  // 0 to kMaxCentres
  if (static_cast<Extended>(count) != static_cast<Extended>(stored))
    ++count;
  return Count{stored, count};
}

// A text that is read as typed, in the order the fields are read: the first
// that is not one number is kept.
void NoteNumber(FlightInputs& in, FormField field, const std::string& text) {
  if (!in.not_a_number &&
      !IsOneNumber(text, FieldInfo(field).filter.find('.') != std::string_view::npos))
    in.not_a_number = field;
}

}  // namespace

FlightInputs ReadForm(const FlightForm& form) {
  FlightInputs in;
  in.Mf = ReadInt(form, FormField::Mf, in);
  in.f = ReadFloat(form, FormField::f, in);
  in.Ldimsr = ReadFloat(form, FormField::LDIMSR, in);
  in.Adimsr = ReadFloat(form, FormField::ADIMSR, in);
  in.P = ReadFloat(form, FormField::P, in);  // digits only, yet read as a real
  in.Q = ReadFloat(form, FormField::Q, in);
  in.L = ReadFloat(form, FormField::L, in);
  in.A = ReadFloat(form, FormField::A, in);
  in.vobtu = ReadFloat(form, FormField::VOBTU, in);
  in.Vc = ReadInt(form, FormField::Vc, in);
  in.Vmi = ReadInt(form, FormField::Vmi, in);
  in.Cotmin = ReadInt(form, FormField::Cotmin, in);
  in.Cotmax = ReadInt(form, FormField::Cotmax, in);
  in.Cotmed = ReadInt(form, FormField::Cotmed, in);
  in.Lat_g = ReadInt(form, FormField::Lat_g, in);
  in.Lat_m = ReadInt(form, FormField::Lat_m, in);
  in.Lat_s = ReadFloat(form, FormField::Lat_s, in);
  in.Lon_g = ReadInt(form, FormField::Lon_g, in);
  in.Lon_m = ReadInt(form, FormField::Lon_m, in);
  in.Lon_s = ReadFloat(form, FormField::Lon_s, in);
  in.Az_g = ReadInt(form, FormField::Az_g, in);
  in.Az_m = ReadInt(form, FormField::Az_m, in);
  in.Az_s = ReadFloat(form, FormField::Az_s, in);
  const std::string emis = ReadText(form, FormField::Emis);
  const std::string gree = ReadText(form, FormField::Gree);
  std::strncpy(in.StringEmis, emis.c_str(), sizeof in.StringEmis - 1);
  std::strncpy(in.StringGree, gree.c_str(), sizeof in.StringGree - 1);
  // Only the capital letters count: N, E, a blank or nothing is north, east.
  in.Emis = std::strchr(in.StringEmis, 'S') != nullptr;
  in.Greew = std::strchr(in.StringGree, 'W') != nullptr;
  in.analogico = form.GetCheck(FormButton::RButton3) == 1;
  in.wgs84 = form.GetCheck(FormButton::RButton1) == 1;
  in.digital = form.GetCheck(FormButton::RButton4) == 1;
  in.hayford = form.GetCheck(FormButton::RButton2) == 1;
  return in;
}

namespace {

// The lengths of the form in metres: the frame sides are typed in mm, the
// area in km. Each is stored in a float, as the computation has always held it.
struct Metres {
  float Ldimsr;  // frame side along the line
  float Adimsr;  // frame side across the line
  float L;       // area length
  float A;       // area width
};

// An angle as typed in degrees, minutes and seconds (fields g, g + 1, g + 2):
// minutes and seconds from 0 to below 60, degrees not negative, and the whole
// angle at most `most` degrees (below it, when `below`).
std::optional<Refusal> CheckAngle(int g, int m, float s, FormField degrees, int most, bool below,
                                  std::string_view what_es, std::string_view what_en) {
  const auto next = [&](int k) { return static_cast<FormField>(static_cast<int>(degrees) + k); };
  if (g < 0 || m < 0 || s < 0) {
    return Refuse(g < 0 ? degrees : next(m < 0 ? 1 : 2), "no puede ser negativo",
                  "must not be negative");
  }
  if (m >= 60)
    return Refuse(next(1), "debe ser menor que 60", "must be less than 60");
  if (s >= 60)
    return Refuse(next(2), "debe ser menor que 60", "must be less than 60");
  const Extended angle = g + m / static_cast<Extended>(60) + s / static_cast<Extended>(3600);
  const std::string limit = std::to_string(most);
  if (below && angle >= most) {
    return Refusal{degrees,
                   "da " + std::string(what_es) + " de " + limit + std::string("° o más"_cp1252),
                   "gives " + std::string(what_en) + " of " + limit + " degrees or more",
                   std::nullopt,
                   {next(1), next(2)}};
  }
  if (!below && angle > most) {
    return Refusal{degrees,
                   "da " + std::string(what_es) + " mayor que " + limit + std::string("°"_cp1252),
                   "gives " + std::string(what_en) + " above " + limit + " degrees",
                   std::nullopt,
                   {next(1), next(2)}};
  }
  return std::nullopt;
}

// A text such as "9e99" reads as infinity; a zero or negative divisor has no
// result. Refuses either, in the order the fields are checked.
std::optional<Refusal> CheckInputs(const FlightInputs& in) {
  if (in.not_a_number) {
    const bool decimal = FieldInfo(*in.not_a_number).filter.find('.') != std::string_view::npos;
    return decimal ? Refuse(*in.not_a_number, "no es un número"_cp1252, "is not one number")
                   : Refuse(*in.not_a_number, "no es un número entero"_cp1252,
                            "is not one whole number");
  }
  for (const auto& [field, value] : {std::pair{FormField::f, in.f},
                                     {FormField::LDIMSR, in.Ldimsr},
                                     {FormField::ADIMSR, in.Adimsr},
                                     {FormField::P, in.P},
                                     {FormField::Q, in.Q},
                                     {FormField::L, in.L},
                                     {FormField::A, in.A},
                                     {FormField::VOBTU, in.vobtu},
                                     {FormField::Lat_s, in.Lat_s},
                                     {FormField::Lon_s, in.Lon_s},
                                     {FormField::Az_s, in.Az_s}}) {
    if (!std::isfinite(value)) {
      return Refuse(field, "no es un número finito"_cp1252, "is not a finite number");
    }
  }
  if (in.Mf == 0)
    return Refuse(FormField::Mf, "no puede ser 0", "must not be 0");
  if (!(in.f > 0))
    return NotPositive(FormField::f);
  if (!(in.Ldimsr > 0))
    return NotPositive(FormField::LDIMSR);
  if (!(in.Adimsr > 0))
    return NotPositive(FormField::ADIMSR);
  if (!(in.vobtu > 0))
    return NotPositive(FormField::VOBTU);
  if (!(in.Vc > 0))
    return NotPositive(FormField::Vc);
  if (in.Cotmin > in.Cotmax) {
    return Refusal{FormField::Cotmin,
                   std::string("no puede ser mayor que «Cota max.»"_cp1252),
                   "must not be above the highest terrain (Cota max.)",
                   std::nullopt,
                   {FormField::Cotmax}};
  }
  if (in.Cotmed < in.Cotmin || in.Cotmed > in.Cotmax) {
    return Refusal{FormField::Cotmed,
                   std::string("debe estar entre «Cota min.» y «Cota max.»"_cp1252),
                   "must lie between the lowest and the highest terrain (Cota min., Cota max.)",
                   std::nullopt,
                   {FormField::Cotmin, FormField::Cotmax}};
  }
  if (auto refusal = CheckAngle(in.Lat_g, in.Lat_m, in.Lat_s, FormField::Lat_g, 90, false,
                                "una latitud", "a latitude"))
    return refusal;
  if (auto refusal = CheckAngle(in.Lon_g, in.Lon_m, in.Lon_s, FormField::Lon_g, 180, false,
                                "una longitud", "a longitude"))
    return refusal;
  if (auto refusal = CheckAngle(in.Az_g, in.Az_m, in.Az_s, FormField::Az_g, 360, true, "un acimut",
                                "an azimuth"))
    return refusal;
  if (!in.wgs84 && !in.hayford) {
    return Refusal{FormField::Lat_g, "hay que elegir uno de los dos elipsoides",
                   "must be chosen: wgs84 or hayford", FormButton::RButton1};
  }
  if (!in.analogico && !in.digital) {
    return Refusal{FormField::Lat_g, std::string("hay que elegir una de las dos cámaras"_cp1252),
                   "must be chosen: analog or digital", FormButton::RButton3};
  }
  return std::nullopt;
}

Metres ToMetres(const FlightInputs& in) {
  return {static_cast<float>(in.Ldimsr * k0_001), static_cast<float>(in.Adimsr * k0_001),
          static_cast<float>(in.L * static_cast<Extended>(1000)),
          static_cast<float>(in.A * static_cast<Extended>(1000))};
}

// Flying height, base and spacing from the full scale number; photographs
// per strip, strips and photographs in all.
std::optional<Refusal> ComputeBlock(const FlightInputs& in, const Metres& metres,
                                    FlightParameters& p) {
  p.Ldimsr_m = metres.Ldimsr;
  p.Adimsr_m = metres.Adimsr;
  p.Hm = static_cast<float>(in.Mf * (in.f * k0_001));
  p.bm = static_cast<float>(in.Mf * static_cast<Extended>(metres.Ldimsr) * (1 - k0_01 * in.P));
  p.am = static_cast<float>(in.Mf * static_cast<Extended>(metres.Adimsr) * (1 - k0_01 * in.Q));

  const auto photos =
      CountOf(metres.L, p.bm, FormField::L, {FormField::P, FormField::Mf, FormField::LDIMSR},
              "fotos por faja", "photographs per strip");
  if (const auto* refusal = std::get_if<Refusal>(&photos))
    return *refusal;
  const auto strips = CountOf(metres.A, p.am, FormField::A,
                              {FormField::Q, FormField::Mf, FormField::ADIMSR}, "fajas", "strips");
  if (const auto* refusal = std::get_if<Refusal>(&strips))
    return *refusal;
  p.Cbm = std::get<Count>(photos).quotient;
  p.nFot_faj = std::get<Count>(photos).count;
  p.Cam = std::get<Count>(strips).quotient;
  p.nfajas = std::get<Count>(strips).count;
  const long long centres = static_cast<long long>(p.nfajas) * p.nFot_faj;
  if (centres > kMaxCentres) {
    const std::string strip_count = std::to_string(p.nfajas);
    const std::string photo_count = std::to_string(p.nFot_faj);
    const std::string most = std::to_string(kMaxCentres);
    return Refusal{FormField::A,
                   "da un bloque de " + strip_count + " fajas de " + photo_count +
                       std::string(" fotos, más de "_cp1252) + most + " centros de toma",
                   "gives a block of " + strip_count + " strips of " + photo_count +
                       " photographs, more than " + most + " exposure centres",
                   std::nullopt,
                   {FormField::L, FormField::Q, FormField::P, FormField::Mf, FormField::ADIMSR,
                    FormField::LDIMSR}};
  }
  p.N = p.nfajas * p.nFot_faj;
  return std::nullopt;
}

// The scale number in thousands, as a real quotient (7500 is 7.5, not 7).
Extended Thousands(const FlightInputs& in) {
  return static_cast<Extended>(in.Mf) / 1000.0;
}

// Flight length, useful area of a photograph and film.
void ComputeExtent(const FlightInputs& in, const Metres& metres, FlightParameters& p) {
  // A turn of 10 km between one strip and the next; a block without strips
  // has no turn (the bare formula would give it -10 km).
  const int turns = p.nfajas > 0 ? p.nfajas - 1 : 0;
  const Extended strips_km = p.nfajas * (metres.L * k0_001);
  p.Lvf = static_cast<float>(in.analogico ? strips_km + 10 * turns : strips_km);

  const Extended square = std::pow(static_cast<Extended>(static_cast<double>(Thousands(in))), 2.0L);
  p.Su = static_cast<float>(square * (static_cast<Extended>(metres.Ldimsr) * metres.Adimsr) *
                            (1 - k0_01 * in.P) * (1 - k0_01 * in.Q));
  if (in.analogico)
    p.Pel = static_cast<float>(p.N * k0_27 + 5);
}

// The operating speed that the shutter time allows at this scale, the
// shutter time that suits the cruise speed, and the exposure interval.
std::optional<Refusal> ComputeSpeeds(const FlightInputs& in, FlightParameters& p) {
  const Extended image_motion = Thousands(in) * k0_05 * 3600;
  const auto Vo = TruncateToInt(image_motion / (in.vobtu * static_cast<Extended>(1000)));
  if (!Vo) {
    return OutOfIntRange(FormField::VOBTU, "una velocidad de operación"_cp1252,
                         "an operating speed");
  }
  if (*Vo < 1) {
    return Refuse(FormField::VOBTU,
                  "es demasiado largo para esta escala: la velocidad de operación sería menor "
                  "que 1 Km/h"_cp1252,
                  "is too long for this scale: the operating speed would be below 1 km/h");
  }
  p.Vo = *Vo;
  p.t_obVc = static_cast<float>(image_motion / (in.Vc * 1000));
  p.t = static_cast<float>((p.bm / static_cast<Extended>(p.Vo)) * k3_6);
  return std::nullopt;
}

// Single precision ends near 3.4e38: texts such as "230E21" reach past it,
// and the report is never to show an infinity.
std::optional<Refusal> CheckFinite(const FlightParameters& p) {
  const struct {
    float value;
    FormField field;
    std::string_view es, en;
  } stored[] = {
      {p.Hm, FormField::f, "la altura de vuelo", "the flying height"},
      {p.bm, FormField::LDIMSR, "la base", "the photo base"},
      {p.am, FormField::ADIMSR, "el avance lateral", "the strip spacing"},
      {p.Lvf, FormField::L, "la longitud de vuelo", "the flight length"},
      {p.Su, FormField::LDIMSR, "la superficie útil"_cp1252, "the useful area"},
      {p.t_obVc, FormField::Vc, "el tiempo de obturación"_cp1252, "the shutter time"},
      {p.t, FormField::VOBTU, "el intervalo entre obturaciones"_cp1252, "the exposure interval"},
  };
  for (const auto& q : stored) {
    if (!std::isfinite(q.value)) {
      return Refuse(q.field, "hace infinito el valor de " + std::string(q.es),
                    "makes " + std::string(q.en) + " infinite");
    }
  }
  return std::nullopt;
}

// The flying altitude above sea level and the scale numbers over the lowest
// and the highest terrain.
std::optional<Refusal> ComputeHeights(const FlightInputs& in, FlightParameters& p) {
  const auto Hnm = TruncateToInt(in.Cotmed + static_cast<Extended>(p.Hm));
  if (!Hnm) {
    return OutOfIntRange(FormField::f, "una altura de vuelo sobre el nivel del mar",
                         "a flying altitude");
  }
  p.Hnm = *Hnm;
  const Extended focal_m = in.f * k0_001;
  const auto Escmin =
      TruncateToInt(((in.Cotmed - in.Cotmin) + static_cast<Extended>(p.Hm)) / focal_m);
  if (!Escmin) {
    return OutOfIntRange(FormField::f, "una escala mínima"_cp1252, "a smallest scale number");
  }
  p.Escmin = *Escmin;
  const auto Escmax =
      TruncateToInt((p.Hm - static_cast<Extended>(in.Cotmax - in.Cotmed)) / focal_m);
  if (!Escmax) {
    return OutOfIntRange(FormField::f, "una escala máxima"_cp1252, "a largest scale number");
  }
  p.Escmax = *Escmax;
  return std::nullopt;
}

// Degrees, minutes and seconds as one number of degrees.
double Degrees(int g, int m, float s) {
  constexpr double x = 60.0;    // minutes per degree
  constexpr double y = 3600.0;  // seconds per degree
  return static_cast<double>(g + m / static_cast<Extended>(x) + s / static_cast<Extended>(y));
}

// The start point and azimuth, unsigned (the hemispheres act in the
// geodesy), and the ellipsoid.
void ComputeGeodesy(const FlightInputs& in, FlightParameters& p) {
  p.lat = Degrees(in.Lat_g, in.Lat_m, in.Lat_s);
  p.lat_r = static_cast<double>(DegreesToRadians(p.lat));
  p.lon = Degrees(in.Lon_g, in.Lon_m, in.Lon_s);
  p.az = Degrees(in.Az_g, in.Az_m, in.Az_s);
  p.az_r = static_cast<double>(DegreesToRadians(p.az));

  if (in.wgs84) {
    p.a = 6378137.0f;
    p.e2 = 0.00669437999016;
  } else {  // Hayford; e2 as given, not derived from a flattening of 1/297
    p.a = 6378388.0f;
    p.e2 = 0.00672265318721;
  }
}

}  // namespace

std::optional<Refusal> ComputeFlightParameters(const FlightInputs& in, FlightParameters& out) {
  if (auto refusal = CheckInputs(in))
    return refusal;
  const Metres metres = ToMetres(in);
  FlightParameters p;
  if (auto refusal = ComputeBlock(in, metres, p))
    return refusal;
  ComputeExtent(in, metres, p);
  if (auto refusal = ComputeSpeeds(in, p))
    return refusal;
  if (auto refusal = CheckFinite(p))
    return refusal;
  if (auto refusal = ComputeHeights(in, p))
    return refusal;
  ComputeGeodesy(in, p);
  out = p;
  return std::nullopt;
}

}  // namespace fotovuelo
