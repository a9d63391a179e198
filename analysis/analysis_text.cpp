/*
 * Turns an Analysis into the planning text in Spanish, encoded in Windows-1252 with CR LF line
 * ends. AnalysisText fills a single Text buffer by calling one writer per group in a fixed order:
 * camera, terrain, stereo, wind, time, sun, geodesy, area. Each writer reads only the const
 * Analysis and appends to the buffer. The number helpers write "--" for a value that is not
 * finite. Geodesy and area print nothing when their optional is empty; every other group always
 * writes its heading, and where an input is missing it writes a line that names it through Label.
 */
#include "analysis/analysis_text.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

#include "compute/c_numbers.h"
#include "text/cp1252.h"

namespace fotovuelo::analysis {

using cp1252::operator""_cp1252;

namespace {

// A real with a fixed number of decimals, independent of the locale (the
// desktop program runs in the user's locale, where printf would write 11,48).
// A value that rounds to zero is written without a sign; a huge one in the
// general form, so that no figure runs to hundreds of digits.
std::string Fixed(double value, int decimals) {
  // NaN and infinities would otherwise come out of to_chars as "nan" or "inf".
  if (!std::isfinite(value))
    return "--";
  // 64 characters hold any value below 1e12 with the 0 to 4 decimals this file asks for, and any
  // value in the general form with 7 significant digits.
  char digits[64];
  std::to_chars_result result{};
  // Above the limit the fixed form would run to many digits: 3.5e15 with 1 decimal would be
  // 3500000000000000.0, while the general form gives 3.5e+15.
  if (std::fabs(value) < 1e12) {
    result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  } else {
    result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 7);
  }
  // to_chars writes no terminating null, so the string takes the characters up to result.ptr.
  std::string text(digits, result.ptr);
  // Only a sign, zeros and a point means the value rounded to zero: -0.004 with 2 decimals gives
  // "-0.00", which becomes "0.00". Negative zero is handled the same way.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
    text.erase(0, 1);
  return text;
}

// A real with `digits` significant digits, as the report writes its figures.
std::string Significant(double value, int digits) {
  if (!std::isfinite(value))
    return "--";
  char text[40];
  // The text is built from the buffer over the length that FormatGeneral returns.
  return std::string(text,
                     FormatGeneral(static_cast<long double>(value), digits, text, sizeof text));
}

std::string Whole(int value) {
  return std::to_string(value);
}

// Local time hh:mm of `minutes` after local midnight, rounded to the minute,
// and the day it falls on when that is not the date asked for.
std::string ClockTime(double minutes) {
  // The bound keeps the cast to int below far within range and limits the text to a handful of
  // days either side.
  if (!std::isfinite(minutes) || std::fabs(minutes) > 1e6)
    return "--";
  const double rounded = std::round(minutes);
  // Floor division wraps negative minutes into the day before: -30 gives day -1 and of_day 1410,
  // so "23:30 (día anterior)". 1500 gives day 1 and of_day 60, so "01:00 (día siguiente)".
  const double day = std::floor(rounded / 1440);
  const int of_day = static_cast<int>(rounded - 1440 * day);
  std::string text;
  // of_day lies in [0, 1439], so each digit can be built by hand. For 754: 754 / 600 = 1, 754 / 60
  // % 10 = 2, 754 % 60 / 10 = 3, 754 % 10 = 4, giving "12:34".
  text += static_cast<char>('0' + of_day / 600);
  text += static_cast<char>('0' + of_day / 60 % 10);
  text += ':';
  text += static_cast<char>('0' + of_day % 60 / 10);
  text += static_cast<char>('0' + of_day % 10);
  if (day < 0)
    text += " (día anterior)"_cp1252;
  if (day > 0)
    text += " (día siguiente)"_cp1252;
  return text;
}

// The field's label in guillemets, encoded as Windows-1252, so that a prompt names the input box
// the user must fill.
std::string Label(PlanningField field) {
  std::string text;
  text += "«"_cp1252;
  text += PlanningInfo(field).label;
  text += "»"_cp1252;
  return text;
}

// Appends lines to a single string. Every method returns the object so calls can be chained.
class Text {
 public:
  // One line; CR LF is added.
  Text& Line(std::string_view text) {
    text_ += text;
    text_ += "\r\n";
    return *this;
  }
  // "label unit = value".
  Text& Figure(std::string_view label, std::string_view value) {
    text_ += label;
    text_ += " = ";
    text_ += value;
    text_ += "\r\n";
    return *this;
  }
  // A group: a blank line, its title and a colon.
  Text& Heading(std::string_view title) {
    // The leading CR LF puts a blank line between each group and the one before it.
    text_ += "\r\n";
    text_ += title;
    text_ += ":\r\n";
    return *this;
  }
  Text& Blank() {
    text_ += "\r\n";
    return *this;
  }
  // Moves the buffer out, leaving text_ in a valid but unspecified state. It is called once, at
  // the end.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// Pieces of text joined: string literals, Windows-1252 literals and strings.
template <class... Pieces>
std::string Cat(const Pieces&... pieces) {
  std::string text;
  (text.append(std::string_view(pieces)), ...);
  return text;
}

void Camera(const Analysis& a, Text& out) {
  out.Heading("Cámara digital"_cp1252);
  // Without the pixel size there is nothing to compute, so a prompt line replaces the group.
  if (!a.inputs.pixel_size_um) {
    out.Line(
        Cat("Indique ", Label(PlanningField::PixelSize),
            " (µm) para ver el GSD, el tamaño de la imagen en píxeles y su movimiento."_cp1252));
    return;
  }
  out.Figure("Tamaño del píxel µm"_cp1252, Significant(*a.inputs.pixel_size_um, 6));
  // The pixel size is given here, so a missing camera group can only mean the aircraft is not
  // above the mean terrain.
  if (!a.camera) {
    out.Line("La altura de vuelo no queda por encima de la cota media: no hay GSD."_cp1252);
    return;
  }
  const CameraFigures& c = *a.camera;
  out.Figure("GSD sobre la cota media cm", Fixed(c.gsd_mean_cm, 2));
  out.Figure("GSD sobre la cota mínima cm"_cp1252, Fixed(c.gsd_lowest_cm, 2));
  // This is absent when the highest terrain reaches the flying altitude.
  if (c.gsd_highest_cm)
    out.Figure("GSD sobre la cota máxima cm"_cp1252, Fixed(*c.gsd_highest_cm, 2));
  out.Figure("Imagen a lo largo de la línea píxeles"_cp1252, Fixed(c.image_along_px, 0));
  out.Figure("Imagen a través de la línea píxeles"_cp1252, Fixed(c.image_across_px, 0));
  out.Figure("Movimiento de la imagen a velocidad crucero píxeles"_cp1252,
             Fixed(c.motion_cruise_px, 2));
  out.Figure("Tiempo de obturación máximo para medio píxel sg"_cp1252,
             Significant(c.half_pixel_shutter_s, 3));
}

void Terrain(const Analysis& a, Text& out) {
  const TerrainFigures& t = a.terrain;
  out.Heading("Terreno");
  // ComputeAnalysis sets the forward and side overlaps over the same terrain together. Testing the
  // forward one therefore also guards the dereference of the side one.
  if (t.forward_highest_pct) {
    out.Figure("Recubrimiento longitudinal sobre la cota máxima %"_cp1252,
               Fixed(*t.forward_highest_pct, 1));
    out.Figure("Recubrimiento transversal sobre la cota máxima %"_cp1252,
               Fixed(*t.side_highest_pct, 1));
  }
  if (t.forward_lowest_pct) {
    out.Figure("Recubrimiento longitudinal sobre la cota mínima %"_cp1252,
               Fixed(*t.forward_lowest_pct, 1));
    out.Figure("Recubrimiento transversal sobre la cota mínima %"_cp1252,
               Fixed(*t.side_lowest_pct, 1));
  }
  // The warnings follow the figures they refer to.
  if (t.terrain_warning) {
    out.Line("Atención: la cota máxima llega a la altura de vuelo sobre el nivel del mar."_cp1252);
  }
  if (t.forward_warning) {
    out.Line(
        "Atención: el recubrimiento longitudinal sobre la cota máxima baja del 53 %: se "
        "pierde el estéreo entre fotos vecinas."_cp1252);
  }
  if (t.side_warning) {
    out.Line(
        "Atención: el recubrimiento transversal sobre la cota máxima baja del 10 %: quedan "
        "huecos entre fajas."_cp1252);
  }
  // Scale numbers truncated toward zero, as the report writes its own.
  if (t.scale_highest)
    out.Figure("Escala sobre la cota máxima"_cp1252,
               Cat("1/", Fixed(std::trunc(*t.scale_highest), 0)));
  if (t.scale_lowest)
    out.Figure("Escala sobre la cota mínima"_cp1252,
               Cat("1/", Fixed(std::trunc(*t.scale_lowest), 0)));
  // The GSD range runs from the highest to the lowest terrain. It appears only when the highest
  // terrain lies below the aircraft.
  if (a.camera && a.camera->gsd_highest_cm) {
    out.Figure("GSD de la cota máxima a la mínima cm"_cp1252,
               Cat(Fixed(*a.camera->gsd_highest_cm, 2), " a ", Fixed(a.camera->gsd_lowest_cm, 2)));
  }
}

void Stereo(const Analysis& a, Text& out) {
  const StereoFigures& s = a.stereo;
  out.Heading("Estereoscopía"_cp1252);
  // Every stereo figure is always present. Lengths are written to the whole metre.
  out.Figure("Longitud cubierta en estéreo por faja m"_cp1252, Fixed(s.stereo_m, 0));
  out.Figure("Longitud del área m"_cp1252, Fixed(s.area_length_m, 0));
  out.Figure("Falta por cubrir en estéreo m"_cp1252, Fixed(s.shortfall_m, 0));
  out.Figure("Fotos por faja para cubrirla en estéreo"_cp1252, Whole(s.photos_to_cover));
  out.Figure("Fotos por faja con una más en cada extremo"_cp1252, Whole(s.photos_with_spares));
}

void Direction(const Analysis& a, const DirectionFigures& d, Text& out) {
  out.Figure("Derrota °"_cp1252, Fixed(d.track_deg, 1));
  // When the aircraft cannot hold the line, ComputeAnalysis skips the rest of that direction, so
  // only the track is shown.
  if (!d.wind.holds_line) {
    out.Line("Atención: con este viento el avión no puede seguir la línea en este sentido."_cp1252);
    return;
  }
  out.Figure("Corrección de deriva °"_cp1252, Fixed(d.wind.crab_deg, 1));
  out.Figure("Rumbo de la proa °"_cp1252, Fixed(d.wind.heading_deg, 1));
  out.Figure("Velocidad respecto al suelo Km/h", Fixed(d.wind.ground_speed_kmh, 1));
  out.Figure("Intervalo entre obturaciones sg", Fixed(d.interval_s, 2));
  // motion_um is set only above the mean terrain; otherwise it stays 0 and is not written.
  if (a.above_mean_terrain)
    out.Figure("Movimiento de la imagen µm"_cp1252, Fixed(d.motion_um, 1));
  if (d.motion_px)
    out.Figure("Movimiento de la imagen píxeles"_cp1252, Fixed(*d.motion_px, 2));
  if (d.crab_warning) {
    out.Line(
        "Atención: la corrección de deriva pasa de 5°: las fotos quedan giradas respecto a "
        "la línea y se pierde recubrimiento."_cp1252);
  }
  // There are three endings. With no cure airspeed, the tailwind alone exceeds Vo (ComputeAnalysis
  // requires Vo plus the headwind to be positive). With a cure at or above V. Mínima, the text
  // gives that speed. With a cure below it, the text advises a shorter shutter time.
  if (d.speed_warning) {
    std::string line =
        Cat("Atención: la velocidad respecto al suelo pasa de la velocidad de operación ("_cp1252,
            Fixed(a.flight.operating_kmh, 0),
            " Km/h): la imagen se mueve más de 0.05 mm durante la obturación; "_cp1252);
    const std::string minimum = Cat("la V. Mínima ("_cp1252, Fixed(a.flight.min_kmh, 0), " Km/h)");
    if (!d.cure_airspeed_kmh) {
      line += "el viento de cola solo ya la supera: acorte el tiempo de obturación."_cp1252;
    } else if (d.cure_above_min) {
      // The airspeed is floored so the stated speed is never above the cure: 187.6 becomes "187
      // Km/h o menos".
      line += Cat("volando a ", Fixed(std::floor(*d.cure_airspeed_kmh), 0),
                  " Km/h o menos, sin bajar de ", minimum, ", se corrige.");
    } else {
      line += Cat("volar más despacio no basta sin bajar de "_cp1252, minimum,
                  ": acorte el tiempo de obturación."_cp1252);
    }
    out.Line(line);
  }
  // cycle_warning is true only when a camera cycle is given, so the dereference below has a value.
  if (d.cycle_warning) {
    out.Line(Cat("Atención: el intervalo entre obturaciones ("_cp1252, Fixed(d.interval_s, 2),
                 " sg) es más corto que el ciclo de la cámara ("_cp1252,
                 Significant(*a.inputs.camera_cycle_s, 6), " sg)."));
  }
}

void Wind(const Analysis& a, Text& out) {
  const WindFigures& w = a.wind;
  out.Heading("Viento");
  out.Line(
      "Derrotas y rumbos en grados desde el norte geográfico, en sentido horario; el viento, "
      "desde donde sopla. La corrección de deriva es el ángulo de la proa respecto a la "
      "línea, positivo a la derecha."_cp1252);
  // direction_missing implies calm, so it must be tested first; otherwise the plain calm prompt
  // would hide it.
  if (w.direction_missing) {
    out.Line(Cat("Falta ", Label(PlanningField::WindFrom), ": las cifras son para aire en calma."));
  } else if (w.calm) {
    out.Line(Cat("Viento en calma: indique ", Label(PlanningField::WindFrom), " y ",
                 Label(PlanningField::WindSpeed), " para ver su efecto."));
  } else {
    out.Figure("Viento desde °"_cp1252, Significant(w.wind_from_deg, 6));
    out.Figure("Velocidad del viento Km/h", Significant(w.wind_speed_kmh, 6));
  }
  out.Figure("Velocidad respecto al aire (V. Crucero) Km/h", Fixed(a.flight.cruise_kmh, 0));
  if (!a.inputs.camera_cycle_s) {
    out.Line(Cat("Indique ", Label(PlanningField::CameraCycle),
                 " (sg) para compararlo con el intervalo entre obturaciones."));
  }
  out.Blank();
  out.Line("Líneas en el sentido del acimut:"_cp1252);
  Direction(a, w.directions[0], out);
  out.Blank();
  out.Line("Líneas en sentido contrario:"_cp1252);
  Direction(a, w.directions[1], out);
}

void Time(const Analysis& a, Text& out) {
  const TimeFigures& t = a.time;
  const BlockFlight& f = t.flight;
  out.Heading("Tiempo de vuelo");
  out.Line(
      "Las fajas se vuelan alternando el sentido, la primera en el sentido del acimut; los "
      "virajes, a velocidad crucero y sin viento."_cp1252);
  out.Figure("Alabeo en los virajes °"_cp1252, Significant(a.inputs.bank_angle_deg, 6));
  out.Figure("Radio de viraje m", Fixed(f.radius_m, 0));
  // This is written only for more than one strip and a skip order other than 1. It states the
  // spacing against two turn radii, then either the skip order or that no order fits.
  if (a.flight.strips > 1 && f.skip > 1) {
    out.Line(Cat("El avance lateral (", Fixed(a.flight.spacing_m, 0),
                 " m) es menor que dos radios de viraje (", Fixed(2 * f.radius_m, 0), " m)."));
    if (f.skip_fits) {
      out.Figure("Orden de salto entre fajas", Whole(f.skip));
    } else {
      out.Line(
          "El bloque es más estrecho que dos radios de viraje: ningún orden lo evita; se "
          "vuela en orden."_cp1252);
    }
  }
  if (!f.order.empty()) {
    std::string order;
    for (const FlownLine& line : f.order) {
      if (!order.empty())
        order += ", ";
      order += Whole(line.strip);
    }
    out.Figure("Orden de vuelo de las fajas", order);
  }
  // The turns grouped by how many strips they cross, in order of distance.
  std::map<int, std::pair<int, double>> turns;  // strips crossed -> count, seconds each
  for (const Turn& turn : f.turns) {
    // abs groups turns in either direction: from 3 to 5 and from 5 to 3 both cross 2 strips.
    auto& [count, seconds] = turns[std::abs(turn.to_strip - turn.from_strip)];
    ++count;
    seconds = turn.seconds;
  }
  for (const auto& [strips, turn] : turns) {
    const std::string where = Cat(Whole(strips), strips == 1 ? " faja (" : " fajas (",
                                  Fixed(strips * a.flight.spacing_m, 0), " m)");
    out.Figure(Cat("Virajes a ", where), Whole(turn.first));
    out.Figure(Cat("Tiempo de cada viraje a ", where, " sg"), Fixed(turn.second, 0));
  }
  out.Figure("Longitud de cada línea, de la primera a la última foto, m"_cp1252,
             Fixed(t.line_length_m, 0));
  // ComputeAnalysis stops summing line times at the first direction the aircraft cannot hold, so
  // only the turn time is meaningful here.
  if (!t.wind_allows) {
    out.Line(
        "El tiempo en las líneas no se puede calcular: con este viento el avión no sigue "
        "las líneas."_cp1252);
    out.Figure("Tiempo en los virajes min", Fixed(f.turn_seconds / 60, 1));
    return;
  }
  out.Figure("Tiempo en las líneas min"_cp1252, Fixed(t.line_seconds / 60, 1));
  out.Figure("Tiempo en los virajes min", Fixed(f.turn_seconds / 60, 1));
  out.Figure("Tiempo total sobre el bloque min", Fixed(t.total_seconds / 60, 1));
}

// The magnitude with 4 decimals and a hemisphere letter: -3.7 with 'E' and 'W' gives "3.7000 W".
std::string Degrees(double value, char positive, char negative) {
  return Cat(Fixed(std::fabs(value), 4), " ", std::string(1, value < 0 ? negative : positive));
}

std::string OffsetText(double hours) {
  // The sign is written explicitly, so a zero offset reads "UTC+" followed by Significant's form
  // of zero.
  return Cat("UTC", hours < 0 ? "-" : "+", Significant(std::fabs(hours), 6));
}

void Sun(const Analysis& a, Text& out) {
  out.Heading("Sol en el centro del bloque");
  if (!a.sun) {
    out.Line(Cat("Indique la ", Label(PlanningField::Date), " del vuelo (AAAA-MM-DD) y la ",
                 Label(PlanningField::UtcOffset),
                 " para ver la salida y la puesta del sol y la ventana para fotografiar."));
    return;
  }
  const SunFigures& s = *a.sun;
  const SunDay& d = s.day;
  out.Figure("Latitud °"_cp1252, Degrees(s.latitude_deg, 'N', 'S'));
  out.Figure("Longitud °"_cp1252, Degrees(s.longitude_deg, 'E', 'W'));
  char date[16];
  // The year is padded to four digits and the month and day to two, all in a 16-byte buffer.
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", s.date.year, s.date.month, s.date.day);
  out.Figure("Fecha", date);
  if (s.offset_given) {
    out.Figure("Horas locales", OffsetText(s.utc_offset_h));
  } else {
    out.Line(
        Cat("Horas en UTC: indique ", Label(PlanningField::UtcOffset), " (h) para la hora local."));
  }

  const LevelTimes& h = d.horizon;
  // The horizon crossing decides the sunrise line. When it crosses, the rise can still be absent
  // if the sun is up from the day before.
  switch (h.crossing) {
    case LevelCrossing::kAlwaysBelow:
      out.Line("El sol no sale ese día."_cp1252);
      break;
    case LevelCrossing::kAlwaysAbove:
      out.Line("El sol no se pone ese día."_cp1252);
      break;
    case LevelCrossing::kCrosses:
      if (h.rises_min) {
        out.Figure("Salida del sol", ClockTime(*h.rises_min));
      } else {
        out.Line("Salida del sol: no hay; sigue sobre el horizonte desde el día anterior."_cp1252);
      }
      break;
  }
  out.Figure("Mediodía solar (máxima elevación)"_cp1252, ClockTime(d.noon_min));
  // The sunset is written after solar noon so the lines read rise, noon, set.
  if (h.crossing == LevelCrossing::kCrosses) {
    if (h.sets_min) {
      out.Figure("Puesta del sol", ClockTime(*h.sets_min));
    } else {
      out.Line("Puesta del sol: no hay; sigue sobre el horizonte al día siguiente."_cp1252);
    }
  }
  out.Figure("Elevación máxima del sol °"_cp1252, Fixed(d.max_elevation_deg, 1));
  out.Figure("Elevación mínima para fotografiar °"_cp1252, Significant(s.min_elevation_deg, 6));

  const LevelTimes& w = d.window;
  // The photographing elevation as text, reused in every window line.
  const std::string level = Cat(Significant(s.min_elevation_deg, 6), "°"_cp1252);
  switch (w.crossing) {
    case LevelCrossing::kAlwaysBelow:
      out.Line(Cat("Atención: el sol no llega a "_cp1252, level,
                   " ese día: no hay ventana para fotografiar."_cp1252));
      break;
    case LevelCrossing::kAlwaysAbove:
      out.Line(Cat("Ventana con el sol a ", level, " o más: todo el día."_cp1252));
      break;
    case LevelCrossing::kCrosses:
      if (w.rises_min) {
        out.Figure(Cat("Comienzo de la ventana, sol a ", level, " o más"_cp1252),
                   ClockTime(*w.rises_min));
      } else {
        out.Line(
            Cat("Comienzo de la ventana, sol a ", level, " o más: desde el día anterior."_cp1252));
      }
      if (w.sets_min) {
        out.Figure("Fin de la ventana", ClockTime(*w.sets_min));
      } else {
        out.Line("Fin de la ventana: sigue al día siguiente."_cp1252);
      }
      // The duration is given only when both ends fall on the day asked for; otherwise the window
      // runs past midnight.
      if (w.rises_min && w.sets_min)
        out.Figure("Duración de la ventana h"_cp1252, Fixed((*w.sets_min - *w.rises_min) / 60, 1));
      break;
  }
  out.Line(
      "Ecuaciones de la NOAA (Meeus): unos 0.05° y un minuto entre 1900 y 2100; elevaciones "
      "geométricas, sin refracción; salida y puesta, el centro del sol a -0.833°."_cp1252);
}

void Geodesy(const Analysis& a, Text& out) {
  // Printed only when the caller holding geodesy has filled in the difference.
  if (!a.geodesy_max_difference_m)
    return;
  out.Heading("Geodesia");
  out.Figure("Mayor diferencia entre los centros del informe y las geodésicas exactas m"_cp1252,
             Fixed(*a.geodesy_max_difference_m, 3));
}

void Area(const Analysis& a, Text& out) {
  if (!a.area)
    return;
  const AreaFigures& z = *a.area;
  out.Heading("Zona de interés"_cp1252);
  out.Line(
      "Cada faja se recorta a sus fotos sobre la zona y su margen, más una en cada extremo "
      "para el par estereoscópico."_cp1252);
  out.Figure("Fotos del bloque", Whole(z.photos));
  out.Figure("Fotos sobre la zona", Whole(z.photos_in_area));
  out.Figure("Fotos del bloque recortado", Whole(z.photos_kept));
  out.Figure("Fajas del bloque recortado", Whole(z.strips_kept));
  // Without wind_allows, TrimmedFlight still timed the lines, using the airspeed as a fallback.
  // The text shows only the turns, as the time group does.
  if (!a.time.wind_allows) {
    out.Figure("Tiempo en los virajes del bloque recortado min",
               Fixed(z.trimmed_turn_seconds / 60, 1));
    return;
  }
  out.Figure("Tiempo total sobre el bloque entero min", Fixed(a.time.total_seconds / 60, 1));
  out.Figure("Tiempo total sobre el bloque recortado min", Fixed(z.trimmed_seconds / 60, 1));
}

}  // namespace

std::string AnalysisText(const Analysis& analysis) {
  Text out;
  // The leading blank line separates this text from whatever comes before it. The groups then
  // follow in the order of the header.
  out.Blank();
  out.Line("Análisis de planificación"_cp1252);
  Camera(analysis, out);
  Terrain(analysis, out);
  Stereo(analysis, out);
  Wind(analysis, out);
  Time(analysis, out);
  Sun(analysis, out);
  Geodesy(analysis, out);
  Area(analysis, out);
  return out.Take();
}

}  // namespace fotovuelo::analysis
