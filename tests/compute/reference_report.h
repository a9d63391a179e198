// The computation report written the plain way, as a reference for the fast
// writer: the steps of the report one by one, as the program defines them, every
// integer through the C library's "%ld" and every real through its "%.*Lg"
// of the exactly widened float. Slow; for tests only.
#pragma once

#include <cstdio>
#include <string>

#include "compute/exposure_centres.h"
#include "compute/flight_parameters.h"

namespace fotovuelo::testing {

inline std::string CFormat(const char* format, auto... values) {
  char text[256];
  const int n = std::snprintf(text, sizeof text, format, values...);
  return std::string(text, static_cast<std::size_t>(n));
}

// printf's general format with `precision` digits of the widened float.
inline std::string General(float value, int precision) {
  return CFormat("%.*Lg", precision, static_cast<long double>(value));
}

inline std::string Integer(int value) {
  return CFormat("%ld", static_cast<long>(value));
}

// One coordinate of an exposure line, step by step:
// whole seconds by truncation, thousandths from the float seconds in extended
// precision, the seconds replaced by their whole part, a carry of 60 seconds
// into the minutes and of 60 minutes into the degrees. Across the equator or
// the meridian (value below 0) the magnitudes are shown with `other_side`.
inline std::string ReferenceCoordinate(double value, int g, int m, float s,
                                       const std::string& typed, const std::string& other_side) {
  const bool across = value < 0;
  if (across) {
    g = -g;
    m = -m;
    s = -s;
  }
  const int whole = static_cast<int>(s);
  const int thousandths = static_cast<int>((static_cast<long double>(s) - whole) * 1000);
  float seconds = static_cast<float>(whole);
  if (seconds == 60) {
    seconds = 0;
    ++m;
  }
  if (m == 60) {
    m = 0;
    ++g;
  }
  return Integer(g) + "\xB0 " + Integer(m) + "' " + General(seconds, 4) + "." +
         CFormat("%03d", thousandths) + "\"" + (across ? other_side : typed);
}

inline std::string ReferenceReport(const FlightInputs& in, const FlightParameters& p,
                                   const ExposureCentres& c) {
  const std::string emis = in.StringEmis, gree = in.StringGree;
  std::string r = "\r\n";
  r += "Altura de vuelo sobre el terreno m = " + General(p.Hm, 7) + "\r\n\r\n";
  r += "Base fotogram\xE9trica m = " + General(p.bm, 7) + "\r\n\r\n";
  r += "Avance lateral m = " + General(p.am, 7) + "\r\n\r\n";
  r += "N\xFAmero de fotos por faja = " + Integer(p.nFot_faj) + "\r\n\r\n";
  r += "N\xFAmero de fajas = " + Integer(p.nfajas) + "\r\n\r\n";
  r += "Cantidad de fotogramas = " + Integer(p.N) + "\r\n\r\n";
  r += "Longitud vuelo fotogram\xE9trico Km = " + General(p.Lvf, 7) + "\r\n\r\n";
  r += "Superficie util Km2 = " + General(p.Su, 4) + "\r\n\r\n";
  if (in.analogico && p.Pel)
    r += "Cantidad de pel\xED"
         "cula m = " +
         General(*p.Pel, 7) + "\r\n\r\n";
  r += "Velocidad de operaci\xF3n del avi\xF3n Km/h = " + Integer(p.Vo) + "\r\n";
  if (p.Vo < in.Vmi) {
    r += "Observaci\xF3n: La velocidad de operacion esta por debajo de la velocidad minima de "
         "sustentaci\xF3n\r\n";
  }
  r += "\r\nTiempo de obturaci\xF3n para velocidad crucero sg = " + General(p.t_obVc, 7) +
       "\r\n\r\n";
  r += "Intervalo entre obturaciones sg = " + General(p.t, 7) + "\r\n\r\n\r\n";
  r += "Altura de vuelo sobre el nivel del mar m = " + Integer(p.Hnm) + "\r\n\r\n";
  r += "Escala m\xEDnima aproximada = 1/" + Integer(p.Escmin) + "\r\n";
  r += "Escala maxima aproximada = 1/" + Integer(p.Escmax) + "\r\n\r\n\r\n";
  r += "Coordenadas centro de toma comienzo l\xEDneas de vuelo:\r\n";
  r += "Latitud = " + Integer(in.Lat_g) + "\xB0 " + Integer(in.Lat_m) + "' " +
       General(in.Lat_s, 4) + "\" " + emis + "\r\n";
  r += "Longitud = " + Integer(in.Lon_g) + "\xB0 " + Integer(in.Lon_m) + "' " +
       General(in.Lon_s, 4) + "\" " + gree + "\r\n";
  r += "Acimut Elips\xF3idico de las l\xEDneas de vuelo= " + Integer(in.Az_g) + "\xB0 " +
       Integer(in.Az_m) + "' " + General(in.Az_s, 4) + "\" \r\n\r\n";
  r += "\r\nCoordenadas Geogr\xE1"
       "ficas de los Centros de Toma\r\n\r\n";
  for (int j = 0; j < c.nfajas; ++j) {
    for (int i = 0; i < c.nFot_faj; ++i) {
      // Beyond 20 strips or exposures the numbers are bracketed: "[11,1]".
      const bool bracketed = c.nfajas > 20 || c.nFot_faj > 20;
      const std::string label = bracketed ? "[" + Integer(i + 1) + "," + Integer(j + 1) + "]"
                                          : Integer(i + 1) + Integer(j + 1);
      r += "\xD8" + label + " = " +
           ReferenceCoordinate(c.Latitud(i, j), c.Latitud_g(i, j), c.Latitud_m(i, j),
                               c.Latitud_s(i, j), emis, in.Emis ? "N" : "S") +
           "      Long" + label + " = " +
           ReferenceCoordinate(c.Longitud(i, j), c.Longitud_g(i, j), c.Longitud_m(i, j),
                               c.Longitud_s(i, j), gree, in.Greew ? "E" : "W") +
           "\r\n";
    }
  }
  return r;
}

}  // namespace fotovuelo::testing
