#include "compute/report.h"

#include <algorithm>
#include <cstring>

#include "compute/c_numbers.h"
#include "text/cp1252.h"

namespace fotovuelo {

ReportBuffer buffer_Tesmara;

std::string_view ReportBuffer::Text() const {
  const void* nul = std::memchr(bytes_.data(), '\0', bytes_.size());
  return {bytes_.data(),
          nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes_.data())
                         : bytes_.size()};
}

using cp1252::operator""_cp1252;

namespace {

// The part of the buffer cleared before each report: every report of a
// block of at most 20 x 20 ends well inside it.
constexpr std::size_t kClearedSize = 30000;

// An output stream over a fixed buffer: it stops silently when the buffer is
// full and writes no terminator of its own.
class ReportStream {
 public:
  ReportStream(char* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}

  void precision(int digits) { precision_ = digits; }
  std::size_t size() const { return size_; }

  // Where n more bytes can be written in place, or nullptr when fewer than n
  // remain; Advance then takes what was written there.
  char* Room(std::size_t n) { return capacity_ - size_ >= n ? buffer_ + size_ : nullptr; }
  void Advance(const char* end) { size_ = static_cast<std::size_t>(end - buffer_); }

  ReportStream& operator<<(std::string_view text) {
    Put(text.data(), text.size());
    return *this;
  }
  // The text from first to last.
  void Write(const char* first, const char* last) {
    Put(first, static_cast<std::size_t>(last - first));
  }
  ReportStream& operator<<(const char* text) { return *this << std::string_view(text); }
  ReportStream& operator<<(long value) {
    char digits[24];
    char* first = digits + sizeof digits;
    unsigned long magnitude =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
      *--first = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
      *--first = '-';
    Put(first, static_cast<std::size_t>(digits + sizeof digits - first));
    return *this;
  }
  ReportStream& operator<<(int value) { return *this << static_cast<long>(value); }
  // Floats are widened, exactly, before they are written.
  ReportStream& operator<<(float value) {
    char digits[40];
    Put(digits, FormatGeneral(static_cast<long double>(value), precision_, digits, sizeof digits));
    return *this;
  }

 private:
  // The pieces are a few bytes long: a plain loop beats a call to memcpy.
  void Put(const char* text, std::size_t n) {
    if (n > capacity_ - size_)
      n = capacity_ - size_;
    char* out = buffer_ + size_;
    for (std::size_t k = 0; k < n; ++k)
      out[k] = text[k];
    size_ += n;
  }

  char* buffer_;
  std::size_t capacity_;
  std::size_t size_ = 0;
  int precision_ = 6;
};

// A coordinate split as its exposure line shows it. Beyond the equator or
// the meridian the degrees, minutes and seconds are all zero or negative; the
// line shows their magnitude with the letter of that side.
struct Split {
  int degrees;
  int minutes;
  int seconds;
  int thousandths;
  bool across;
};

Split SplitCoordinate(double value, int g, int m, float s) {
  Split c;
  c.across = value < 0;
  if (c.across) {
    g = -g;
    m = -m;
    s = -s;
  }
  c.seconds = static_cast<int>(s);
  // Taken in double, the extended result exactly: a float less its whole
  // part is exact, and that times 1000 needs 34 bits of significand.
  c.thousandths = static_cast<int>((static_cast<double>(s) - c.seconds) * 1000.0);
  if (c.seconds == 60) {  // float seconds that rounded up to 60.0
    c.seconds = 0;
    ++m;
  }
  if (m == 60) {
    m = 0;
    ++g;
  }
  c.degrees = g;
  c.minutes = m;
  return c;
}

// The hemisphere letter as typed: the text of its two-character field, which
// ends at its first NUL or after both characters.
std::string_view Typed(const char (&letter)[2]) {
  return {letter, letter[0] == '\0' ? 0U : letter[1] == '\0' ? 1U : 2U};
}

// The writers of an exposure line put their text at `out` and return its
// end; the caller makes the room. A line holds two labels of at most 22
// digits and 3 brackets and commas, two coordinates with letters of at most
// two characters, and 19 fixed characters ("Ø", " = " twice, "      Long",
// CR LF).
constexpr std::size_t kMaxExposureLine = 2 * (22 + 3) + 2 * (kMaxCoordinateNumbers + 2) + 19;

// The header holds fixed texts of about 900 characters and some 30 numbers
// of at most 12 characters each; 4096 is room to spare.
constexpr std::size_t kMaxHeader = 4096;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

template <std::size_t N>
char* Put(char* out, const char (&text)[N]) {
  std::memcpy(out, text, N - 1);
  return out + (N - 1);
}

char* Put(char* out, std::string_view text) {
  if (text.size() == 1) {  // a hemisphere letter
    *out = text[0];
    return out + 1;
  }
  for (const char c : text)
    *out++ = c;
  return out;
}

// An integer as the stream writes a long: its digits, "-" before a negative one.
char* PutInt(char* out, int value) {
  unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  if (value < 0)
    *out++ = '-';
  if (magnitude < 10) {
    *out = static_cast<char>('0' + magnitude);
    return out + 1;
  }
  if (magnitude < 100) {
    std::memcpy(out, kDigitPairs + 2 * magnitude, 2);
    return out + 2;
  }
  char digits[10];
  char* first = digits + sizeof digits;
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (first != digits + sizeof digits)
    *out++ = *first++;
  return out;
}

// The whole seconds, a float at precision 4: a whole number below 10000 in
// magnitude prints as its digits (0 to 59 is all a computed block holds).
char* PutWholeSeconds(char* out, int seconds) {
  if (seconds > -10000 && seconds < 10000)
    return PutInt(out, seconds);
  // "-2.147e+09" at most: 11 bytes are room enough.
  return out + FormatGeneral(static_cast<long double>(static_cast<float>(seconds)), 4, out, 11);
}

// The label of exposure i of strip j (both from 1): "111" for 11 and 1, or
// "[11,1]" in a block of more than 20 strips or exposures (see CentreLabel).
inline char* PutLabel(char* out, int exposure, int strip, bool bracketed) {
  if (!bracketed)
    return PutInt(PutInt(out, exposure), strip);
  *out++ = '[';
  out = PutInt(out, exposure);
  *out++ = ',';
  out = PutInt(out, strip);
  *out++ = ']';
  return out;
}

}  // namespace

char* WriteCoordinate(char* out, double value, int g, int m, float s, std::string_view typed,
                      std::string_view other_side) {
  const Split c = SplitCoordinate(value, g, m, s);
  out = PutInt(out, c.degrees);
  out = Put(out, "° "_cp1252);
  out = PutInt(out, c.minutes);
  out = Put(out, "' ");
  out = PutWholeSeconds(out, c.seconds);
  out[0] = '.';
  out[1] = static_cast<char>('0' + c.thousandths / 100);
  out[2] = static_cast<char>('0' + c.thousandths / 10 % 10);
  out[3] = static_cast<char>('0' + c.thousandths % 10);
  out[4] = '"';
  return Put(out + 5, c.across ? other_side : typed);
}

namespace {

// The hemisphere letters of a report: as typed, and of the other side.
struct Letters {
  std::string_view typed_lat, other_lat, typed_lon, other_lon;
  bool bracketed;  // labels "[i,j]"
};

// The tables of one strip, read along it.
struct StripRow {
  const double* lat;
  const int* lat_g;
  const int* lat_m;
  const float* lat_s;
  const double* lon;
  const int* lon_g;
  const int* lon_m;
  const float* lon_s;

  StripRow(const ExposureCentres& c, int j)
      : lat(c.Latitud.Strip(j)),
        lat_g(c.Latitud_g.Strip(j)),
        lat_m(c.Latitud_m.Strip(j)),
        lat_s(c.Latitud_s.Strip(j)),
        lon(c.Longitud.Strip(j)),
        lon_g(c.Longitud_g.Strip(j)),
        lon_m(c.Longitud_m.Strip(j)),
        lon_s(c.Longitud_s.Strip(j)) {}
};

char* WriteExposureLine(char* out, const StripRow& row, const Letters& letters, int i, int j) {
  const auto k = static_cast<std::size_t>(i);
  out = Put(out, "Ø"_cp1252);
  out = PutLabel(out, i + 1, j + 1, letters.bracketed);
  out = Put(out, " = ");
  out = WriteCoordinate(out, row.lat[k], row.lat_g[k], row.lat_m[k], row.lat_s[k],
                        letters.typed_lat, letters.other_lat);
  out = Put(out, "      Long");
  out = PutLabel(out, i + 1, j + 1, letters.bracketed);
  out = Put(out, " = ");
  out = WriteCoordinate(out, row.lon[k], row.lon_g[k], row.lon_m[k], row.lon_s[k],
                        letters.typed_lon, letters.other_lon);
  return Put(out, "\r\n");
}

ReportedCoordinate Report(double value, int g, int m, float s, std::string_view typed,
                          std::string_view other_side) {
  const Split c = SplitCoordinate(value, g, m, s);
  return {c.degrees, c.minutes, c.seconds, c.thousandths, c.across ? other_side : typed, c.across};
}

}  // namespace

ReportedCentre ReportCentre(const FlightInputs& in, const ExposureCentres& centres, int i, int j) {
  ReportedCentre centre;
  centre.exposure = i + 1;
  centre.strip = j + 1;
  centre.latitude = Report(centres.Latitud(i, j), centres.Latitud_g(i, j), centres.Latitud_m(i, j),
                           centres.Latitud_s(i, j), Typed(in.StringEmis), in.Emis ? "N" : "S");
  centre.longitude =
      Report(centres.Longitud(i, j), centres.Longitud_g(i, j), centres.Longitud_m(i, j),
             centres.Longitud_s(i, j), Typed(in.StringGree), in.Greew ? "E" : "W");
  return centre;
}

std::size_t WriteReport(const FlightInputs& in, const FlightParameters& p,
                        const ExposureCentres& centres, char* buffer, std::size_t capacity) {
  if (capacity == 0)
    return 0;
  std::memset(buffer, 0, std::min(kClearedSize, capacity));
  // One byte is kept for the terminator, so that a report longer than the
  // cleared part can never run into an older, longer one.
  ReportStream out(buffer, capacity - 1);

  out.precision(7);
  out << "\r\n";
  out << "Altura de vuelo sobre el terreno m = " << p.Hm << "\r\n\r\n";
  out << "Base fotogramétrica m = "_cp1252 << p.bm << "\r\n\r\n";
  out << "Avance lateral m = " << p.am << "\r\n\r\n";
  out << "Número de fotos por faja = "_cp1252 << p.nFot_faj << "\r\n\r\n";
  out << "Número de fajas = "_cp1252 << p.nfajas << "\r\n\r\n";
  out << "Cantidad de fotogramas = " << p.N << "\r\n\r\n";
  out << "Longitud vuelo fotogramétrico Km = "_cp1252 << p.Lvf << "\r\n\r\n";
  out.precision(4);
  out << "Superficie util Km2 = " << p.Su << "\r\n\r\n";
  out.precision(7);
  if (in.analogico && p.Pel) {
    out << "Cantidad de película m = "_cp1252 << *p.Pel << "\r\n\r\n";
  }
  out << "Velocidad de operación del avión Km/h = "_cp1252 << p.Vo << "\r\n";
  if (p.LowSpeed(in)) {
    out << "Observación: La velocidad de operacion esta por debajo de la velocidad minima de "
           "sustentación"_cp1252
        << "\r\n";
  }
  out << "\r\nTiempo de obturación para velocidad crucero sg = "_cp1252 << p.t_obVc << "\r\n\r\n";
  out << "Intervalo entre obturaciones sg = " << p.t << "\r\n\r\n\r\n";
  out << "Altura de vuelo sobre el nivel del mar m = " << p.Hnm << "\r\n\r\n";
  out << "Escala mínima aproximada = 1/"_cp1252 << p.Escmin << "\r\n";
  out << "Escala maxima aproximada = 1/" << p.Escmax << "\r\n\r\n\r\n";

  out.precision(4);
  out << "Coordenadas centro de toma comienzo líneas de vuelo:"_cp1252
      << "\r\n";
  out << "Latitud = " << in.Lat_g << "° "_cp1252 << in.Lat_m << "' " << in.Lat_s << "\" "
      << in.StringEmis << "\r\n";
  out << "Longitud = " << in.Lon_g << "° "_cp1252 << in.Lon_m << "' " << in.Lon_s << "\" "
      << in.StringGree << "\r\n";
  out << "Acimut Elipsóidico de las líneas de vuelo= "_cp1252 << in.Az_g << "° "_cp1252 << in.Az_m
      << "' " << in.Az_s << "\" "
      << "\r\n\r\n";
  out << "\r\nCoordenadas Geográficas de los Centros de Toma"_cp1252
      << "\r\n\r\n";

  // The exposure lines go straight into the buffer; only near its end is a
  // line composed aside, to be cut where the buffer ends.
  const Letters letters{Typed(in.StringEmis), in.Emis ? "N" : "S", Typed(in.StringGree),
                        in.Greew ? "E" : "W", BracketedLabels(centres)};
  for (int j = 0; j < centres.nfajas; ++j) {
    const StripRow row(centres, j);
    for (int i = 0; i < centres.nFot_faj; ++i) {
      if (char* at = out.Room(kMaxExposureLine)) {
        out.Advance(WriteExposureLine(at, row, letters, i, j));
      } else {
        char line[kMaxExposureLine];
        out.Write(line, WriteExposureLine(line, row, letters, i, j));
      }
    }
  }
  buffer[out.size()] = '\0';
  return out.size();
}

std::size_t WriteReport(const FlightInputs& in, const FlightParameters& p,
                        const ExposureCentres& centres, ReportBuffer& buffer) {
  const auto lines =
      static_cast<std::size_t>(centres.nfajas) * static_cast<std::size_t>(centres.nFot_faj);
  // A line of a block in range is at most some 80 characters; the buffer is
  // first made that large, and only a report that fills it (a block that
  // runs round the world many times over) is written again with room for
  // the longest lines there can be.
  buffer.Reserve(kMaxHeader + lines * 80 + 1);
  std::size_t length = WriteReport(in, p, centres, buffer.data(), buffer.size());
  if (length + 1 == buffer.size()) {
    buffer.Reserve(kMaxHeader + lines * kMaxExposureLine + 1);
    length = WriteReport(in, p, centres, buffer.data(), buffer.size());
  }
  return length;
}

}  // namespace fotovuelo
