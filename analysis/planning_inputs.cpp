/*
 * Reads the eight planning texts into numbers and a date. Each text first goes through CheckTyped,
 * which applies the field's character filter and length limit from the kFields table. An empty
 * text then takes its default, or is skipped. What remains is parsed and checked against the
 * field's limits or date rules. The first refusal met stops the reading and carries both language
 * rules; PlanningRefusal turns it into a full message naming the field.
 */
#include "analysis/planning_inputs.h"

#include <charconv>

#include "text/char_set.h"
#include "text/cp1252.h"

namespace fotovuelo::analysis {

using cp1252::operator""_cp1252;

namespace {

// A filter in CharSet syntax: the digits and the decimal point, with no sign. The decimal fields,
// apart from the UTC offset, therefore refuse negative values when typed.
constexpr std::string_view kDecimal = "0-9.";

// The entries sit in enum order. Width counts the terminator, and default_text is what an empty
// text reads as.
constexpr std::array<PlanningFieldInfo, kPlanningFieldCount> kFields = {{
    {PlanningField::PixelSize, "pixel-size", "Tamaño del píxel"_cp1252, "pixel size", "µm"_cp1252,
     8, kDecimal, ""},
    {PlanningField::CameraCycle, "camera-cycle", "Ciclo de la cámara"_cp1252, "camera cycle", "sg",
     7, kDecimal, ""},
    {PlanningField::Date, "date", "Fecha", "date", "", 11, "0-9-", ""},
    {PlanningField::UtcOffset, "utc-offset", "Diferencia con UTC", "UTC offset", "h", 7, "0-9.+-",
     ""},
    {PlanningField::SunMinElevation, "sun-min-elevation", "Elevación mínima del sol"_cp1252,
     "lowest sun elevation", "°"_cp1252, 5, kDecimal, "30"},
    {PlanningField::WindFrom, "wind-from", "Viento desde", "wind direction", "°"_cp1252, 6,
     kDecimal, ""},
    {PlanningField::WindSpeed, "wind-speed", "Velocidad del viento", "wind speed", "Km/h", 6,
     kDecimal, "0"},
    {PlanningField::BankAngle, "bank-angle", "Alabeo en los virajes", "bank angle", "°"_cp1252, 5,
     kDecimal, "20"},
}};

// PlanningInfo indexes kFields by the enum's value, so each entry must sit at its own field's
// index. A reordered table fails to compile.
static_assert([] {
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (static_cast<std::size_t>(kFields[i].field) != i)
      return false;
  }
  return true;
}());

PlanningRefusal Refuse(PlanningField field, std::string_view es, std::string_view en) {
  return PlanningRefusal{field, std::string(es), std::string(en)};
}

// One decimal number as the form's fields take it: digits with at most one
// decimal point and at least one digit ("12", "12.", ".5"), after a sign
// where the field admits one. Nothing for anything else ("1.2.", ".", "-").
std::optional<double> DecimalNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Signs after the first character fall to the else branch and refuse the text.
  std::size_t digits = 0, points = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1)
    return std::nullopt;
  // from_chars reads "12." and ".5" only through a copy with the zeros added;
  // it is locale-independent, which strtod is not.
  std::string padded = "0" + std::string(text);
  if (padded.back() == '.')
    padded += '0';
  double value = 0;
  const auto [end, error] = std::from_chars(padded.data(), padded.data() + padded.size(), value);
  // Digit strings too long for a double come back as a from_chars error and are refused as not a
  // number.
  if (error != std::errc() || end != padded.data() + padded.size())
    return std::nullopt;
  return negative ? -value : value;
}

// "YYYY-MM-DD" and a day of the Gregorian calendar.
std::variant<CalendarDate, PlanningRefusal> ReadDate(std::string_view text) {
  const auto digits = [&](std::size_t from, std::size_t n, int& out) {
    out = 0;
    for (std::size_t i = from; i < from + n; ++i) {
      if (text[i] < '0' || text[i] > '9')
        return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  CalendarDate date;
  // The size test runs first, so the digit reads below never index past the text. "2024-2-29" has
  // nine characters and is refused here.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digits(0, 4, date.year) ||
      !digits(5, 2, date.month) || !digits(8, 2, date.day)) {
    return Refuse(PlanningField::Date, "no es una fecha AAAA-MM-DD", "is not a date YYYY-MM-DD");
  }
  // A well-formed but impossible day, such as 2023-02-29, passes the format check and is refused
  // here.
  if (!IsCalendarDate(date.year, date.month, date.day)) {
    return Refuse(PlanningField::Date, "no es un día del calendario"_cp1252,
                  "is not a day of the calendar");
  }
  // The span over which NOAA's equations hold their stated accuracy.
  if (date.year < 1900 || date.year > 2100) {
    return Refuse(PlanningField::Date,
                  "debe caer entre los años 1900 y 2100 (el cálculo del sol no vale fuera)"_cp1252,
                  "must fall in the years 1900 to 2100 (the sun's equations hold there only)");
  }
  return date;
}

// A number and the limits of its quantity.
struct Limits {
  // A limit left empty is not checked. ReadNumber tries the four in declaration order and reports
  // the first one broken.
  std::optional<double> above;     // strictly greater than
  std::optional<double> below;     // strictly less than
  std::optional<double> at_least;  // greater than or equal
  std::optional<double> at_most;   // less than or equal
};

// to_chars writes the shortest form that reads back to the same double, so the limits show as "0",
// "90", "-12". A failed conversion shows "?".
std::string Shown(double limit) {
  char digits[32];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, limit);
  return error == std::errc() ? std::string(digits, end) : std::string("?");
}

std::variant<double, PlanningRefusal> ReadNumber(PlanningField field, std::string_view text,
                                                 const Limits& limits) {
  const auto value = DecimalNumber(text);
  if (!value)
    return Refuse(field, "no es un número"_cp1252, "is not a number");
  // Each test is written as the negation of the rule, so the message states the rule that was
  // broken.
  if (limits.above && !(*value > *limits.above)) {
    return Refuse(field, "debe ser mayor que " + Shown(*limits.above),
                  "must be greater than " + Shown(*limits.above));
  }
  if (limits.below && !(*value < *limits.below)) {
    return Refuse(field, "debe ser menor que " + Shown(*limits.below),
                  "must be less than " + Shown(*limits.below));
  }
  if (limits.at_least && !(*value >= *limits.at_least)) {
    return Refuse(field, "no puede ser menor que " + Shown(*limits.at_least),
                  "must not be less than " + Shown(*limits.at_least));
  }
  if (limits.at_most && !(*value <= *limits.at_most)) {
    return Refuse(field, "no puede ser mayor que " + Shown(*limits.at_most),
                  "must not be greater than " + Shown(*limits.at_most));
  }
  return *value;
}

// WindSpeed has no numeric limits, since its filter already excludes a sign. Date is read by
// ReadDate and never reaches ReadNumber.
Limits LimitsOf(PlanningField field) {
  Limits limits;
  switch (field) {
    case PlanningField::PixelSize:
    case PlanningField::CameraCycle:
      limits.above = 0.0;
      break;
    case PlanningField::UtcOffset:
      // The offsets in use run from UTC-12 to UTC+14.
      limits.at_least = -12.0;
      limits.at_most = 14.0;
      break;
    case PlanningField::SunMinElevation:
      limits.below = 90.0;
      break;
    case PlanningField::WindFrom:
      // North is accepted as 0 only; 360 is refused.
      limits.below = 360.0;
      break;
    case PlanningField::BankAngle:
      limits.above = 0.0;
      limits.below = 90.0;
      break;
    case PlanningField::WindSpeed:
    case PlanningField::Date:
      break;
  }
  return limits;
}

}  // namespace

const PlanningFieldInfo& PlanningInfo(PlanningField field) {
  return kFields[static_cast<std::size_t>(field)];
}

const std::array<PlanningFieldInfo, kPlanningFieldCount>& AllPlanningFields() {
  return kFields;
}

// A linear search over the eight keys; an unknown key gives nullptr.
const PlanningFieldInfo* FindPlanningKey(std::string_view key) {
  for (const PlanningFieldInfo& info : kFields) {
    if (info.key == key)
      return &info;
  }
  return nullptr;
}

std::string PlanningRefusal::SpanishMessage() const {
  // (Declared empty and appended to: clang 14 crashes on a string declared
  // from a converted literal.)
  std::string message;
  message += "El dato «"_cp1252;
  message += PlanningInfo(field).label;
  message += "»: "_cp1252;
  message += rule_es;
  message += '.';
  return message;
}

std::string PlanningRefusal::EnglishMessage() const {
  const PlanningFieldInfo& info = PlanningInfo(field);
  // The English name is plain ASCII, so only the label and the rule need converting from
  // Windows-1252.
  return std::string(info.english) + " (" + cp1252::ToUtf8(info.label) + ") " +
         cp1252::ToUtf8(rule_en);
}

std::optional<PlanningRefusal> CheckTyped(PlanningField field, std::string_view text) {
  const PlanningFieldInfo& info = PlanningInfo(field);
  const CharSet accepted(info.filter);
  for (const char c : text) {
    if (!accepted.Has(c)) {
      const auto byte = static_cast<unsigned char>(c);
      std::string shown;
      // Printable ASCII other than space is shown quoted. Any other byte is shown in hex: byte
      // 0xE9 gives kHex[14] and kHex[9], "0xE9".
      if (byte >= 0x21 && byte < 0x7F) {
        shown = std::string("'") + c + "'";
      } else {
        static constexpr char kHex[] = "0123456789ABCDEF";
        shown = std::string("0x") + kHex[byte >> 4] + kHex[byte & 0xF];
      }
      return Refuse(field,
                    std::string("no admite el carácter "_cp1252) + shown + " (admite \"" +
                        std::string(info.filter) + "\")",
                    "does not take the character " + shown + " (it takes \"" +
                        std::string(info.filter) + "\")");
    }
  }
  // The width counts the terminator, so pixel size, width 8, takes at most 7 characters.
  const std::size_t limit = info.width - 1;
  if (text.size() > limit) {
    return Refuse(field, "admite " + std::to_string(limit) + " caracteres como mucho",
                  "takes at most " + std::to_string(limit) + " characters");
  }
  return std::nullopt;
}

std::variant<PlanningInputs, PlanningRefusal> ReadPlanning(const PlanningTexts& texts) {
  PlanningInputs in;
  for (const PlanningFieldInfo& info : kFields) {
    // The typed text is checked before any default applies, so a default never goes through the
    // filter.
    std::string_view text = texts[info.field];
    if (auto refusal = CheckTyped(info.field, text))
      return *std::move(refusal);
    if (text.empty())
      text = info.default_text;
    // A field empty with no default leaves its PlanningInputs member at its initial value:
    // nothing, or the member's own default.
    if (text.empty())
      continue;
    if (info.field == PlanningField::Date) {
      auto date = ReadDate(text);
      if (auto* refusal = std::get_if<PlanningRefusal>(&date))
        return *std::move(refusal);
      in.date = std::get<CalendarDate>(date);
      continue;
    }
    auto number = ReadNumber(info.field, text, LimitsOf(info.field));
    if (auto* refusal = std::get_if<PlanningRefusal>(&number))
      return *std::move(refusal);
    const double value = std::get<double>(number);
    switch (info.field) {
      case PlanningField::PixelSize:
        in.pixel_size_um = value;
        break;
      case PlanningField::CameraCycle:
        in.camera_cycle_s = value;
        break;
      case PlanningField::UtcOffset:
        in.utc_offset_h = value;
        break;
      case PlanningField::SunMinElevation:
        in.sun_min_elevation_deg = value;
        break;
      case PlanningField::WindFrom:
        in.wind_from_deg = value;
        break;
      case PlanningField::WindSpeed:
        in.wind_speed_kmh = value;
        break;
      case PlanningField::BankAngle:
        in.bank_angle_deg = value;
        break;
      // Date never reaches this switch, because the branch above continues first. The case only
      // keeps the switch complete.
      case PlanningField::Date:
        break;
    }
  }
  return in;
}

std::variant<double, PlanningRefusal> BankAngleOf(const PlanningTexts& planning) {
  // Only the bank text is copied. The other seven stay empty, so they pass CheckTyped and read as
  // their defaults or are skipped, and a bad text in another field cannot refuse the bank angle.
  PlanningTexts bank;
  bank[PlanningField::BankAngle] = planning[PlanningField::BankAngle];
  auto inputs = ReadPlanning(bank);
  if (auto* refusal = std::get_if<PlanningRefusal>(&inputs))
    return std::move(*refusal);
  return std::get<PlanningInputs>(inputs).bank_angle_deg;
}

}  // namespace fotovuelo::analysis
