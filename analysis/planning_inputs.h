// The inputs of the planning analysis: eight texts, each optional, read and
// checked the way the data form's fields are (a character filter and a length
// limit as typed, then the rules of the quantity), with a Spanish and an
// English message naming the field when a text is refused.
//
// An empty field leaves the figures that need it out of the analysis (the
// text then says what to enter to get them), or reads as its default: the
// lowest sun elevation 30 degrees, the wind calm, the bank angle 20 degrees.
// So a flight saved before the analysis existed gives an analysis at once.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "analysis/sun.h"

namespace fotovuelo::analysis {

enum class PlanningField : int {
  PixelSize,        // µm, digital camera
  CameraCycle,      // s, the shortest time between two exposures
  Date,             // YYYY-MM-DD, the local calendar date of the flight
  UtcOffset,        // hours, local time less UTC (+1, -3.5)
  SunMinElevation,  // degrees, the lowest sun for the photographs
  WindFrom,         // degrees from true north, where the wind blows from
  WindSpeed,        // km/h
  BankAngle,        // degrees, in the turns between lines
};
inline constexpr std::size_t kPlanningFieldCount = 8;

// Everything known about one field. The key names the field on the command
// line (--pixel-size) and in the flight file (pixel-size = 9).
struct PlanningFieldInfo {
  PlanningField field;
  std::string_view key;      // "pixel-size"
  std::string_view label;    // the Spanish name, Windows-1252: "Tamaño del píxel"
  std::string_view english;  // "pixel size"
  std::string_view unit;     // Windows-1252: "µm", "sg", "h", "°", "Km/h"; empty for the date
  std::size_t width;         // text limit, terminator included, as the form's fields
  std::string_view filter;   // accepted characters, in the filter syntax ("0-9.")
  std::string_view default_text;  // what an empty field reads as ("30"); empty: no default
};

const PlanningFieldInfo& PlanningInfo(PlanningField field);
const std::array<PlanningFieldInfo, kPlanningFieldCount>& AllPlanningFields();
const PlanningFieldInfo* FindPlanningKey(std::string_view key);

// The eight texts as typed (Windows-1252; every accepted character is ASCII).
struct PlanningTexts {
  std::array<std::string, kPlanningFieldCount> texts;

  std::string& operator[](PlanningField field) { return texts[static_cast<std::size_t>(field)]; }
  const std::string& operator[](PlanningField field) const {
    return texts[static_cast<std::size_t>(field)];
  }

  friend bool operator==(const PlanningTexts&, const PlanningTexts&) = default;
};

// The texts read. Nothing stands for an empty field without a default.
struct PlanningInputs {
  std::optional<double> pixel_size_um;
  std::optional<double> camera_cycle_s;
  std::optional<CalendarDate> date;
  std::optional<double> utc_offset_h;
  double sun_min_elevation_deg = 30;
  std::optional<double> wind_from_deg;
  double wind_speed_kmh = 0;
  double bank_angle_deg = 20;
};

// A text the analysis cannot take, with the rule it breaks.
struct PlanningRefusal {
  PlanningField field;
  std::string rule_es;  // Windows-1252: "debe ser mayor que 0"
  std::string rule_en;  // "must be greater than 0"

  // "El dato «Tamaño del píxel»: debe ser mayor que 0." in Windows-1252, as
  // the data form's refusals read.
  std::string SpanishMessage() const;
  // "pixel size (Tamaño del píxel) must be greater than 0", UTF-8.
  std::string EnglishMessage() const;
};

// Whether `text` passes the field's filter and length limit, as typing it
// into the field would: the first character it refuses, or the limit.
std::optional<PlanningRefusal> CheckTyped(PlanningField field, std::string_view text);

// Reads and checks all eight texts, in the order of the fields; the first
// refusal stops the reading.
std::variant<PlanningInputs, PlanningRefusal> ReadPlanning(const PlanningTexts& texts);

// The bank angle, degrees, that orders the strips of the exports: the
// "bank-angle" text read as ReadPlanning reads it (20 when empty), or its
// refusal. The other planning texts do not touch the exports and are not read.
std::variant<double, PlanningRefusal> BankAngleOf(const PlanningTexts& planning);

}  // namespace fotovuelo::analysis
