/*
 * Holds every user-facing wording of the exports in English and Spanish, and fills their numbered
 * placeholders with values supplied by the caller. Each language is a constexpr array of Entry,
 * indexed by the numeric value of Text, and a static_assert on each table turns a missing, extra
 * or misplaced wording into a compile error. LanguageNamed turns a language code into a Language.
 * TextOf picks the table and reads the wording, and Fill builds on TextOf by replacing {1} to {9}
 * with its arguments.
 */
#include "exports/export_texts.h"

#include <array>
#include <cstddef>

namespace fotovuelo::exports {

namespace {

// Pairs a wording with the Text it belongs to; the Text is stored only so that InOrder can check
// that each entry sits at its own index.
struct Entry {
  Text text;
  std::string_view words;
};

// The table size follows Text::kCount. Too many initializers will not compile. Too few leaves
// trailing entries value-initialized, with Text zero and empty words, and InOrder rejects those.
constexpr std::size_t kTexts = static_cast<std::size_t>(Text::kCount);
using Table = std::array<Entry, kTexts>;

// Every entry where its Text says, so that a text missing or out of place
// fails to compile.
constexpr bool InOrder(const Table& table) {
  // Index i must hold the Text whose numeric value is i, because TextOf reads by that value with
  // no search.
  for (std::size_t i = 0; i < table.size(); ++i) {
    // For example, if kScale and kFlyingHeight traded places, index 3 would hold Text 4 and the
    // check would fail. Empty wordings fail too, so every Text has something to show.
    if (static_cast<std::size_t>(table[i].text) != i || table[i].words.empty())
      return false;
  }
  // Reached only when every index matches its Text and has words, so the static_assert passes.
  return true;
}

// Placeholders are numbered because Fill picks arguments by number, not by position in the string.
// A translation may therefore reorder them, and each language must use the same numbers for the
// same argument. For kStripsExposures the caller passes six arguments and the wording arranges
// them.
constexpr Table kEnglish = {{
    {Text::kBlockName, "Fotovuelo flight block"},
    {Text::kCoordinatesWgs84, "Coordinates on the WGS 84 ellipsoid"},
    {Text::kCoordinatesHayford, "Coordinates on the Hayford ellipsoid, not WGS 84"},
    {Text::kScale, "Scale 1:{1}"},
    {Text::kFlyingHeight, "Flying height {1} m ({2} m above sea level)"},
    {Text::kBaseAndSpacing, "Base {1} m, strip spacing {2} m"},
    {Text::kStripsExposures, "{1} {2} of {3} {4}: {5} {6}"},
    {Text::kStripWord, "strip"},
    {Text::kStripsWord, "strips"},
    {Text::kExposureWord, "exposure"},
    {Text::kExposuresWord, "exposures"},
    {Text::kPhotographWord, "photograph"},
    {Text::kPhotographsWord, "photographs"},
    {Text::kOverlap, "Overlap {1} % forward, {2} % side"},
    {Text::kStart, "Start {1}, {2}"},
    {Text::kAzimuth, "Lines at azimuth {1} from south"},
    {Text::kGeodesyLine, "Geodesy: report (exact centres up to {1} m away)"},
    {Text::kGeodesyExact, "Geodesy: exact (the report's centres up to {1} m away)"},
    {Text::kGridUtm, "Grid: UTM {1} (WGS 84)"},
    {Text::kGridHayford, "Grid: TM {1} on International 1924 (ED50)"},
    {Text::kFlightOrder, "Flight order of the strips: {1}"},
    {Text::kTurns, "Turns of {1} m radius at {2}\u00b0 bank"},
    {Text::kGeodesyDescriptionReport,
     "The report's forward steps; exact geodesics put the centres up to {1} m away"},
    {Text::kGeodesyDescriptionExact,
     "Exact geodesics (GeographicLib): the report's moves, each solved exactly; the report's "
     "centres lie up to {1} m from these"},
    {Text::kGridDescriptionUtm, "UTM zone {1}, WGS 84"},
    {Text::kGridDescriptionHayford,
     "Transverse Mercator of UTM zone {1} on the International 1924 ellipsoid (ED50 grid)"},
    {Text::kStripName, "Strip {1}"},
    {Text::kCentreDescription, "{1}: strip {2}, exposure {3}: {4} {5} ({6})"},
    {Text::kWaypointDescription, "{1}: strip {2}, exposure {3} ({4})"},
    {Text::kFlightLines, "Flight lines"},
    {Text::kStripStartsAndEnds, "Strip start and end points"},
    {Text::kLineName, "Line {1}: strip {2}"},
    {Text::kLineDescription,
     "Line {1}: strip {2} flown {3}, heading {4}\u00b0, {5} m from {6} to {7}, {8} {9}"},
    {Text::kAlongAzimuth, "along the azimuth"},
    {Text::kAgainstAzimuth, "against the azimuth"},
    {Text::kLineStart, "Line {1} start"},
    {Text::kLineEnd, "Line {1} end"},
    {Text::kLineStartDescription,
     "Strip start: first exposure of line {1}, {2} of strip {3}; heading {4}\u00b0"},
    {Text::kLineEndDescription,
     "Strip end: last exposure of line {1}, {2} of strip {3}; heading {4}\u00b0"},
    {Text::kDrawnInPlane, "drawn in a local plane around the start point, north up"},
    {Text::kPlaneNote, "Local plane around the start point, north up"},
    {Text::kFootprintLegend, "Photograph on the ground, {1} x {2} m"},
    {Text::kStripLegend, "Strip, in the direction of flight"},
    {Text::kCentreLegend, "Exposure centre: \u00d832 is exposure 3 of strip 2"},
    {Text::kStartLegend, "Start point"},
    {Text::kLineNumberLegend, "Line number, in flight order"},
    {Text::kThinnedLegend, "Labels that would overlap are left out"},
    {Text::kAreaLegend, "Survey area (holes left blank)"},
    {Text::kOutsideLegend, "Outside: footprint misses the area and its margin"},
    {Text::kColumnLine, "Line"},
    {Text::kColumnStrip, "Strip"},
    {Text::kColumnDirection, "Direction"},
    {Text::kColumnStartLatitude, "Start latitude"},
    {Text::kColumnStartLongitude, "Start longitude"},
    {Text::kColumnStartLatitudeDms, "Start latitude (DMS)"},
    {Text::kColumnStartLongitudeDms, "Start longitude (DMS)"},
    {Text::kColumnEndLatitude, "End latitude"},
    {Text::kColumnEndLongitude, "End longitude"},
    {Text::kColumnEndLatitudeDms, "End latitude (DMS)"},
    {Text::kColumnEndLongitudeDms, "End longitude (DMS)"},
    {Text::kColumnHeading, "Heading (\u00b0)"},
    {Text::kColumnLength, "Length (m)"},
    {Text::kColumnPhotographs, "Photographs"},
    {Text::kColumnFirstExposure, "First exposure"},
    {Text::kColumnLastExposure, "Last exposure"},
    {Text::kColumnAltitude, "Altitude (m)"},
    {Text::kColumnEllipsoid, "Ellipsoid"},
}};
// Checked at compile time, so a wrong table never builds.
static_assert(InOrder(kEnglish));

// Spanish wordings, in the same order and with the same placeholder numbers as the English table.
// Both are filled from one argument list, so {1} must carry the same meaning in each.
constexpr Table kSpanish = {{
    {Text::kBlockName, "Bloque de vuelo Fotovuelo"},
    {Text::kCoordinatesWgs84, "Coordenadas sobre el elipsoide WGS 84"},
    {Text::kCoordinatesHayford, "Coordenadas sobre el elipsoide de Hayford, no WGS 84"},
    {Text::kScale, "Escala 1:{1}"},
    {Text::kFlyingHeight, "Altura de vuelo {1} m ({2} m sobre el nivel del mar)"},
    {Text::kBaseAndSpacing, "Base {1} m, separaci\u00f3n entre fajas {2} m"},
    {Text::kStripsExposures, "{1} {2} de {3} {4}: {5} {6}"},
    {Text::kStripWord, "faja"},
    {Text::kStripsWord, "fajas"},
    {Text::kExposureWord, "foto"},
    {Text::kExposuresWord, "fotos"},
    {Text::kPhotographWord, "fotograf\u00eda"},
    {Text::kPhotographsWord, "fotograf\u00edas"},
    {Text::kOverlap, "Recubrimiento {1} % longitudinal, {2} % lateral"},
    {Text::kStart, "Inicio {1}, {2}"},
    {Text::kAzimuth, "L\u00edneas con acimut {1} desde el sur"},
    {Text::kGeodesyLine, "Geodesia: la del informe (centros exactos a {1} m como m\u00e1ximo)"},
    {Text::kGeodesyExact, "Geodesia: exacta (centros del informe a {1} m como m\u00e1ximo)"},
    {Text::kGridUtm, "Cuadr\u00edcula: UTM {1} (WGS 84)"},
    {Text::kGridHayford, "Cuadr\u00edcula: TM {1} sobre el Internacional 1924 (ED50)"},
    {Text::kFlightOrder, "Orden de vuelo de las fajas: {1}"},
    {Text::kTurns, "Virajes de {1} m de radio con {2}\u00b0 de alabeo"},
    {Text::kGeodesyDescriptionReport,
     "Los pasos del informe; con geod\u00e9sicas exactas los centros quedan a {1} m como "
     "m\u00e1ximo"},
    {Text::kGeodesyDescriptionExact,
     "Geod\u00e9sicas exactas (GeographicLib): cada paso del informe resuelto exactamente; los "
     "centros del informe quedan a {1} m como m\u00e1ximo de estos"},
    {Text::kGridDescriptionUtm, "UTM huso {1}, WGS 84"},
    {Text::kGridDescriptionHayford,
     "Mercator transversa del huso UTM {1} sobre el elipsoide Internacional 1924 "
     "(cuadr\u00edcula ED50)"},
    {Text::kStripName, "Faja {1}"},
    {Text::kCentreDescription, "{1}: faja {2}, foto {3}: {4} {5} ({6})"},
    {Text::kWaypointDescription, "{1}: faja {2}, foto {3} ({4})"},
    {Text::kFlightLines, "L\u00edneas de vuelo"},
    {Text::kStripStartsAndEnds, "Inicio y fin de las fajas"},
    {Text::kLineName, "L\u00ednea {1}: faja {2}"},
    {Text::kLineDescription,
     "L\u00ednea {1}: faja {2} volada {3}, derrota {4}\u00b0, {5} m de {6} a {7}, {8} {9}"},
    {Text::kAlongAzimuth, "en el sentido del acimut"},
    {Text::kAgainstAzimuth, "en sentido contrario al acimut"},
    {Text::kLineStart, "Inicio de la l\u00ednea {1}"},
    {Text::kLineEnd, "Fin de la l\u00ednea {1}"},
    {Text::kLineStartDescription,
     "Inicio de faja: primera foto de la l\u00ednea {1}, {2} de la faja {3}; derrota "
     "{4}\u00b0"},
    {Text::kLineEndDescription,
     "Fin de faja: \u00faltima foto de la l\u00ednea {1}, {2} de la faja {3}; derrota {4}\u00b0"},
    {Text::kDrawnInPlane, "dibujado en un plano local alrededor del punto de inicio, norte arriba"},
    {Text::kPlaneNote, "Plano local alrededor del punto de inicio, norte arriba"},
    {Text::kFootprintLegend, "Foto sobre el terreno, {1} x {2} m"},
    {Text::kStripLegend, "Faja, en el sentido de vuelo"},
    {Text::kCentreLegend, "Centro de foto: \u00d832 es la foto 3 de la faja 2"},
    {Text::kStartLegend, "Punto de inicio"},
    {Text::kLineNumberLegend, "N\u00famero de l\u00ednea, en el orden de vuelo"},
    {Text::kThinnedLegend, "Se omiten las etiquetas que se solapar\u00edan"},
    {Text::kAreaLegend, "Zona de inter\u00e9s (los huecos, en blanco)"},
    {Text::kOutsideLegend, "Fuera: la huella no toca la zona ni su margen"},
    {Text::kColumnLine, "L\u00ednea"},
    {Text::kColumnStrip, "Faja"},
    {Text::kColumnDirection, "Sentido"},
    {Text::kColumnStartLatitude, "Latitud inicio"},
    {Text::kColumnStartLongitude, "Longitud inicio"},
    {Text::kColumnStartLatitudeDms, "Latitud inicio (g m s)"},
    {Text::kColumnStartLongitudeDms, "Longitud inicio (g m s)"},
    {Text::kColumnEndLatitude, "Latitud fin"},
    {Text::kColumnEndLongitude, "Longitud fin"},
    {Text::kColumnEndLatitudeDms, "Latitud fin (g m s)"},
    {Text::kColumnEndLongitudeDms, "Longitud fin (g m s)"},
    {Text::kColumnHeading, "Derrota (\u00b0)"},
    {Text::kColumnLength, "Distancia (m)"},
    {Text::kColumnPhotographs, "Fotos"},
    {Text::kColumnFirstExposure, "Primera foto"},
    {Text::kColumnLastExposure, "\u00daltima foto"},
    {Text::kColumnAltitude, "Altitud (m)"},
    {Text::kColumnEllipsoid, "Elipsoide"},
}};
// The same compile-time check, for the Spanish table.
static_assert(InOrder(kSpanish));

}  // namespace

// Accepts only the exact lowercase codes "en" and "es". Any other string, including "EN" or an
// empty one, gives nullopt and leaves the choice to the caller.
std::optional<Language> LanguageNamed(std::string_view name) {
  if (name == "en")
    return Language::kEnglish;
  if (name == "es")
    return Language::kSpanish;
  return std::nullopt;
}

// Any Language other than kSpanish reads the English table. The text must be one of the real texts
// below Text::kCount, since the index is not checked.
std::string_view TextOf(Language language, Text text) {
  const Table& table = language == Language::kSpanish ? kSpanish : kEnglish;
  return table[static_cast<std::size_t>(text)].words;
}

// A placeholder is a brace, one digit from 1 to 9 and a closing brace, so only the first nine
// arguments can be used. For example, Fill(kEnglish, kOverlap, {"60", "30"}) gives "Overlap 60 %
// forward, 30 % side". Arguments that no placeholder names are ignored.
std::string Fill(Language language, Text text, std::initializer_list<std::string_view> args) {
  const std::string_view words = TextOf(language, text);
  std::string out;
  // Only a size hint that assumes about 16 characters per argument; longer arguments simply grow
  // the string.
  out.reserve(words.size() + 16 * args.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    // The check i + 2 < size keeps the reads of the digit and the closing brace inside the
    // wording. A brace at either of the last two characters, or {0}, is copied as plain text.
    if (words[i] == '{' && i + 2 < words.size() && words[i + 1] >= '1' && words[i + 1] <= '9' &&
        words[i + 2] == '}') {
      // Placeholders are numbered from one, so {3} gives k = 2, the third argument.
      const auto k = static_cast<std::size_t>(words[i + 1] - '1');
      // When the wording names more arguments than were passed, the branch falls through. The
      // brace is then copied here, and the digit and closing brace are copied on the next two
      // passes, so the placeholder shows unchanged.
      if (k < args.size()) {
        out += args.begin()[k];
        // Together with the loop's ++i, this moves past all three characters of the placeholder.
        i += 2;
        continue;
      }
    }
    // Every character that is not part of a filled placeholder is copied one at a time, so
    // multi-byte UTF-8 sequences such as the degree sign stay intact.
    out += words[i];
  }
  // An empty argument list leaves every placeholder in place, so wordings without placeholders
  // come back unchanged.
  return out;
}

}  // namespace fotovuelo::exports
