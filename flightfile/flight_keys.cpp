/*
 * Holds the table of every flight-file key and the rule each key's value must meet. A key's
 * KeyKind chooses, in three switches, how CheckValue judges a Windows-1252 value, how StoreValue
 * puts a checked value into a Flight, and how ValueOf gives it back as text; a flight survives
 * being written and read only while the three agree. The form's keys stand in FormField order
 * right after file-version, and the planning keys in PlanningField order; static_asserts hold
 * those positions at compile time, and FormKeys and KeyOf index by them. Refusals carry an English
 * and a Spanish message.
 */
#include "flightfile/flight_keys.h"

#include <array>
#include <charconv>
#include <cmath>

#include "flightfile/spanish.h"
#include "text/char_set.h"
#include "text/cp1252.h"
#include "text/quote.h"

namespace fotovuelo::flightfile {

namespace {

// The order here is the order WriteFlight writes keys in. The four area keys must stay last, which
// the second static_assert counts on.
constexpr std::array<FlightKey, 47> kKeys = {{
    {"file-version", std::nullopt, KeyKind::kFileVersion},
    {"scale", FormField::Mf},
    {"focal", FormField::f},
    {"sensor-length", FormField::LDIMSR},
    {"sensor-width", FormField::ADIMSR},
    {"forward-overlap", FormField::P},
    {"side-overlap", FormField::Q},
    {"area-length", FormField::L},
    {"area-width", FormField::A},
    {"shutter", FormField::VOBTU},
    {"cruise-speed", FormField::Vc},
    {"min-speed", FormField::Vmi},
    {"terrain-min", FormField::Cotmin},
    {"terrain-max", FormField::Cotmax},
    {"terrain-mean", FormField::Cotmed},
    {"lat-deg", FormField::Lat_g},
    {"lat-min", FormField::Lat_m},
    {"lat-sec", FormField::Lat_s},
    {"lon-deg", FormField::Lon_g},
    {"lon-min", FormField::Lon_m},
    {"lon-sec", FormField::Lon_s},
    {"az-deg", FormField::Az_g},
    {"az-min", FormField::Az_m},
    {"az-sec", FormField::Az_s},
    {"lat-hemisphere", FormField::Emis},
    {"lon-side", FormField::Gree},
    {"ellipsoid", std::nullopt, KeyKind::kEllipsoid},
    {"camera", std::nullopt, KeyKind::kCamera},
    {"purpose-photogrammetry", std::nullopt, KeyKind::kYesNo, &Flight::purpose_photogrammetry},
    {"purpose-photointerpretation", std::nullopt, KeyKind::kYesNo,
     &Flight::purpose_photointerpretation},
    {"zone-rural", std::nullopt, KeyKind::kYesNo, &Flight::zone_rural},
    {"zone-urban", std::nullopt, KeyKind::kYesNo, &Flight::zone_urban},
    {"zone-mountain", std::nullopt, KeyKind::kYesNo, &Flight::zone_mountain},
    {"info", std::nullopt, KeyKind::kInfo},
    {"note", std::nullopt, KeyKind::kNote},
    {"pixel-size", std::nullopt, KeyKind::kPlanning, nullptr, analysis::PlanningField::PixelSize},
    {"camera-cycle", std::nullopt, KeyKind::kPlanning, nullptr,
     analysis::PlanningField::CameraCycle},
    {"date", std::nullopt, KeyKind::kPlanning, nullptr, analysis::PlanningField::Date},
    {"utc-offset", std::nullopt, KeyKind::kPlanning, nullptr, analysis::PlanningField::UtcOffset},
    {"sun-min-elevation", std::nullopt, KeyKind::kPlanning, nullptr,
     analysis::PlanningField::SunMinElevation},
    {"wind-from", std::nullopt, KeyKind::kPlanning, nullptr, analysis::PlanningField::WindFrom},
    {"wind-speed", std::nullopt, KeyKind::kPlanning, nullptr, analysis::PlanningField::WindSpeed},
    {"bank-angle", std::nullopt, KeyKind::kPlanning, nullptr, analysis::PlanningField::BankAngle},
    {"area-datum", std::nullopt, KeyKind::kAreaDatum},
    {"area-margin", std::nullopt, KeyKind::kAreaMargin},
    {"area-ring", std::nullopt, KeyKind::kAreaRing},
    {"area-point", std::nullopt, KeyKind::kAreaPoint},
}};
// Index check: 0 is file-version, 1 to 25 are the 25 text fields, 26 and 27 ellipsoid and camera,
// 28 to 32 the five yes/no boxes, 33 info, 34 note, so the planning keys start at 35.
constexpr std::size_t kFirstPlanningKey = 35;
constexpr std::size_t kFirstFormKey = 1;
// The 25 text fields plus the ellipsoid and camera pairs.
constexpr std::size_t kFormKeyCount = 27;

// Each FormField i must sit at index 1 + i, with ellipsoid at 26 and camera at 27.
static_assert([] {
  for (std::size_t i = 0; i < kFormFieldCount; ++i) {
    if (kKeys[kFirstFormKey + i].field != static_cast<FormField>(i))
      return false;
  }
  return kKeys[kFirstFormKey + kFormKeyCount - 2].kind == KeyKind::kEllipsoid &&
         kKeys[kFirstFormKey + kFormKeyCount - 1].kind == KeyKind::kCamera;
}());

// The planning keys follow the analysis's fields in their order; their names
// are the command line's (analysis/planning_inputs.cpp names them once more
// there, and a test holds the two together).
static_assert([] {
  // With the eight planning texts, 35 + 8 + 4 area keys gives the table's 47.
  if (kFirstPlanningKey + analysis::kPlanningFieldCount + 4 != kKeys.size())
    return false;
  for (std::size_t i = 0; i < analysis::kPlanningFieldCount; ++i) {
    if (kKeys[kFirstPlanningKey + i].planning != static_cast<analysis::PlanningField>(i))
      return false;
  }
  return true;
}());

// The words of a choice: the one that checks the first button, the one that
// checks the second, and the one that checks neither.
struct Words {
  std::string_view first, second, none;
};
constexpr Words kEllipsoidWords = {"wgs84", "hayford", "none"};
constexpr Words kCameraWords = {"analog", "digital", "none"};
// A datum has no "none" word: the empty text takes that place, so CheckValue compares a datum
// against the first two words and emptiness rather than using CheckWords.
constexpr Words kDatumWords = {"wgs84", "ed50", ""};

bool Printable(std::string_view text) {
  for (const char c : text) {
    if (c < 0x20 || c == 0x7F)  // also every byte from 0x80
      return false;
  }
  return true;
}

// A value that is not one of the words: shown when it is plain ASCII, as
// the command line's bytes may be in any encoding.
Reason NotOneOf(std::string_view value, std::string_view words_en, std::string_view words_es) {
  if (!Printable(value)) {
    return {"the value is not one of " + std::string(words_en),
            std::string("el valor no es "_es) + std::string(words_es)};
  }
  return {text::Quoted(value) + " is not one of " + std::string(words_en),
          std::string("«"_es) + text::Abridged(value) + std::string("» no es "_es) +
              std::string(words_es)};
}

// Exact, case-sensitive comparison: "Analog" is refused for the camera.
std::optional<Reason> CheckWords(std::string_view value, const Words& words) {
  if (value == words.first || value == words.second || value == words.none)
    return std::nullopt;
  const std::string list =
      std::string(words.first) + ", " + std::string(words.second) + ", " + std::string(words.none);
  // The Spanish list joins its last word with "ni", as it follows "no es".
  const std::string list_es = std::string(words.first) + ", " + std::string(words.second) + " ni " +
                              std::string(words.none);
  return NotOneOf(value, list, list_es);
}

// Two hex digits after "0x", as in "0x7F".
std::string Hex(unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

// A character a field does not accept, as a message names it.
std::string ShownEnglish(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte == ' ')
    return "' ' (blank)";
  if (byte < 0x20 || byte == 0x7F)
    return "byte " + Hex(byte);
  if (byte >= 0x80)
    return "a non-ASCII character";
  return std::string("'") + c + "'";
}

// The Spanish message is Windows-1252, so a byte from 0x80 that the code page defines is shown as
// itself; an undefined one is shown in hex.
std::string ShownSpanish(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte == ' ')
    return "el blanco";
  if (byte < 0x20 || byte == 0x7F || !cp1252::ToUnicode(byte))
    return "el byte " + Hex(byte);
  return std::string("el carácter «"_es) + c + std::string("»"_es);
}

// Characters are checked before the length, so the first refused character is what is reported;
// the width counts a terminator, so a field of width 10 takes at most 9 characters.
std::optional<Reason> CheckText(const FormFieldInfo& info, std::string_view value) {
  const CharSet accepted(info.filter);
  for (const char c : value) {
    if (!accepted.Has(c)) {
      return Reason{ShownEnglish(c) + " is not accepted (the field takes \"" +
                        std::string(info.filter) + "\")",
                    ShownSpanish(c) + " no se admite (el campo admite «"_es +
                        std::string(info.filter) + std::string("»)"_es)};
    }
  }
  const std::size_t limit = info.width - 1;
  if (value.size() > limit) {
    // Every character passed the filter, so the value is plain ASCII.
    return Reason{text::Quoted(value) + " is " + std::to_string(value.size()) +
                      " characters long; the field takes at most " + std::to_string(limit),
                  std::string("«"_es) + text::Abridged(value) + std::string("» tiene "_es) +
                      std::to_string(value.size()) +
                      " caracteres; el campo admite como máximo "_es + std::to_string(limit)};
  }
  return std::nullopt;
}

// Any character Windows-1252 holds, but no line break and no NUL, which
// neither a line of the file nor a field of the record can hold.
std::optional<Reason> CheckFreeText(std::string_view value) {
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0 || byte == '\r' || byte == '\n' || !cp1252::ToUnicode(byte)) {
      return Reason{"byte " + Hex(byte) + " is not accepted in a text",
                    "el byte " + Hex(byte) + " no se admite en un texto"};
    }
  }
  const std::size_t limit = kFreeTextWidth - 1;
  if (value.size() > limit) {
    return Reason{"the text is " + std::to_string(value.size()) +
                      " characters long; the field takes at most " + std::to_string(limit),
                  "el texto tiene " + std::to_string(value.size()) +
                      " caracteres; el campo admite como máximo "_es + std::to_string(limit)};
  }
  return std::nullopt;
}

// A number as the area's keys write it: plain decimal, no blanks.
std::optional<double> AreaNumber(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

// to_chars with no format writes the shortest text that reads back as the same double, so
// AreaNumber gives the written number back exactly; 32 bytes hold that form for any double.
std::string NumberText(double value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

// "LON LAT": the two numbers, one or more blanks between them.
std::optional<area::LonLat> ParsePoint(std::string_view value) {
  const std::size_t blank = value.find_first_of(" \t");
  if (blank == std::string_view::npos)
    return std::nullopt;
  const std::size_t second = value.find_first_not_of(" \t", blank);
  if (second == std::string_view::npos)
    return std::nullopt;
  const auto lon = AreaNumber(value.substr(0, blank));
  const auto lat = AreaNumber(value.substr(second));
  if (!lon || !lat)
    return std::nullopt;
  return area::LonLat{*lon, *lat};
}

std::optional<Reason> CheckAreaPoint(std::string_view value) {
  const auto point = ParsePoint(value);
  if (!point) {
    return Reason{"expected the longitude and the latitude in degrees, as \"-3.5 40.25\"",
                  "se esperaban la longitud y la latitud en grados, como «-3.5 40.25»"_es};
  }
  // Both bounds are inclusive: 180 and -90 pass.
  if (std::fabs(point->lon) > 180 || std::fabs(point->lat) > 90) {
    return Reason{"the longitude must lie from -180 to 180 and the latitude from -90 to 90",
                  "la longitud debe estar entre -180 y 180, y la latitud entre -90 y 90"_es};
  }
  return std::nullopt;
}

}  // namespace

// One blank between the numbers, the form ParsePoint reads.
std::string AreaPointText(const area::LonLat& point) {
  return NumberText(point.lon) + " " + NumberText(point.lat);
}

std::span<const FlightKey> AllKeys() {
  return kKeys;
}

// The 27 keys from index 1: the 25 text fields, then ellipsoid and camera.
std::span<const FlightKey> FormKeys() {
  return std::span(kKeys).subspan(kFirstFormKey, kFormKeyCount);
}

// A linear search through the 47 keys; nullptr for an unknown name, which Parser::Line reports.
const FlightKey* FindKey(std::string_view name) {
  for (const FlightKey& key : kKeys) {
    if (key.name == name)
      return &key;
  }
  return nullptr;
}

// Sound only because the first static_assert holds form field i at index 1 + i.
std::string_view KeyOf(FormField field) {
  return kKeys[kFirstFormKey + static_cast<std::size_t>(field)].name;
}

std::optional<Reason> CheckValue(const FlightKey& key, std::string_view value) {
  switch (key.kind) {
    // Only "1" is read.
    case KeyKind::kFileVersion:
      if (value == "1")
        return std::nullopt;
      return NotOneOf(value, "the versions this program reads: 1",
                      "una de las versiones que este programa lee: 1");
    case KeyKind::kText:
      // Dereferences key.field, so a text key must carry its form field.
      return CheckText(FieldInfo(*key.field), value);
    case KeyKind::kEllipsoid:
      return CheckWords(value, kEllipsoidWords);
    case KeyKind::kCamera:
      return CheckWords(value, kCameraWords);
    case KeyKind::kYesNo:
      if (value == "yes" || value == "no")
        return std::nullopt;
      return NotOneOf(value, "yes, no", "yes ni no");
    case KeyKind::kInfo:
    case KeyKind::kNote:
      return CheckFreeText(value);
    case KeyKind::kPlanning:
      // As typed into the field: its characters and its length. The rules of
      // the quantity (a date of the calendar, a bank below 90) are the
      // analysis's to check, as they are for the form's numbers.
      if (const auto refusal = analysis::CheckTyped(*key.planning, value))
        return Reason{refusal->rule_en, refusal->rule_es};
      return std::nullopt;
    case KeyKind::kAreaMargin:
      // An empty margin is stored as no margin at all.
      if (value.empty())
        return std::nullopt;
      if (const auto metres = AreaNumber(value); metres && *metres >= 0 && *metres <= 1e6)
        return std::nullopt;
      return Reason{"expected metres from 0 to 1000000, or nothing for half a footprint",
                    "se esperaban metros de 0 a 1000000, o nada para medio fotograma"_es};
    case KeyKind::kAreaDatum:
      // An empty datum is stored as no datum.
      if (value.empty() || value == kDatumWords.first || value == kDatumWords.second)
        return std::nullopt;
      return NotOneOf(value, "wgs84, ed50 or nothing", "wgs84, ed50 ni vacío"_es);
    case KeyKind::kAreaRing:
      if (value == "outer" || value == "hole")
        return std::nullopt;
      return NotOneOf(value, "outer, hole", "outer ni hole");
    case KeyKind::kAreaPoint:
      return CheckAreaPoint(value);
  }
  return std::nullopt;
}

// Expects a value that passed CheckValue: an unknown word would fall to none, and an area point's
// ParsePoint result is dereferenced without a test. file-version is stored nowhere.
void StoreValue(const FlightKey& key, std::string_view value, Flight& flight) {
  switch (key.kind) {
    case KeyKind::kFileVersion:
      break;
    case KeyKind::kText:
      flight[*key.field] = std::string(value);
      break;
    case KeyKind::kEllipsoid:
      flight.ellipsoid = value == kEllipsoidWords.first    ? Ellipsoid::kWgs84
                         : value == kEllipsoidWords.second ? Ellipsoid::kHayford
                                                           : Ellipsoid::kNone;
      break;
    case KeyKind::kCamera:
      flight.camera = value == kCameraWords.first    ? Camera::kAnalog
                      : value == kCameraWords.second ? Camera::kDigital
                                                     : Camera::kNone;
      break;
    case KeyKind::kYesNo:
      // The key's pointer to member picks which of the five check boxes is set.
      flight.*key.check = value == "yes";
      break;
    case KeyKind::kInfo:
      // Appended, so the info lines keep their file order.
      flight.info.emplace_back(value);
      break;
    case KeyKind::kNote:
      flight.note = std::string(value);
      break;
    case KeyKind::kPlanning:
      flight.planning[*key.planning] = std::string(value);
      break;
    case KeyKind::kAreaDatum:
      flight.area.datum = value == kDatumWords.first    ? std::optional(area::Datum::kWgs84)
                          : value == kDatumWords.second ? std::optional(area::Datum::kEd50)
                                                        : std::nullopt;
      break;
    case KeyKind::kAreaMargin:
      flight.area.margin_m = value.empty() ? std::nullopt : AreaNumber(value);
      break;
    case KeyKind::kAreaRing:
      // "outer" starts a new part and "hole" adds a ring to the last one; a hole with no part yet
      // still gets one, so back() below never meets an empty list.
      if (value == "outer" || flight.area.parts.empty())
        flight.area.parts.emplace_back();
      flight.area.parts.back().rings.emplace_back();
      break;
    case KeyKind::kAreaPoint:
      // Points before any ring line start the first part and its first ring, the form RingLines
      // writes; a part always gets a ring when it is made, so rings.back() has one.
      if (flight.area.parts.empty())
        flight.area.parts.emplace_back().rings.emplace_back();
      flight.area.parts.back().rings.back().push_back(*ParsePoint(value));
      break;
  }
}

// Gives the text that StoreValue turns back into the same state; info and the rings give nothing
// because WriteFlight writes those lines itself.
std::string ValueOf(const FlightKey& key, const Flight& flight) {
  switch (key.kind) {
    case KeyKind::kFileVersion:
      return "1";
    case KeyKind::kText:
      return flight[*key.field];
    case KeyKind::kEllipsoid:
      return std::string(flight.ellipsoid == Ellipsoid::kWgs84     ? kEllipsoidWords.first
                         : flight.ellipsoid == Ellipsoid::kHayford ? kEllipsoidWords.second
                                                                   : kEllipsoidWords.none);
    case KeyKind::kCamera:
      return std::string(flight.camera == Camera::kAnalog    ? kCameraWords.first
                         : flight.camera == Camera::kDigital ? kCameraWords.second
                                                             : kCameraWords.none);
    case KeyKind::kYesNo:
      return flight.*key.check ? "yes" : "no";
    case KeyKind::kInfo:
      return {};
    case KeyKind::kNote:
      return flight.note;
    case KeyKind::kPlanning:
      return flight.planning[*key.planning];
    case KeyKind::kAreaDatum:
      if (!flight.area.datum)
        return {};
      return std::string(*flight.area.datum == area::Datum::kWgs84 ? kDatumWords.first
                                                                   : kDatumWords.second);
    case KeyKind::kAreaMargin:
      // Through NumberText, so AreaNumber reads back the same margin.
      return flight.area.margin_m ? NumberText(*flight.area.margin_m) : std::string();
    case KeyKind::kAreaRing:
    case KeyKind::kAreaPoint:
      return {};
  }
  return {};
}

}  // namespace fotovuelo::flightfile
