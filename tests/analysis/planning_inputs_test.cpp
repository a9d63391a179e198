// Reading the planning texts: defaults, the filters and limits as typed, the
// rules of each quantity, and the messages that name the field.
#include <gtest/gtest.h>

#include "analysis/planning_inputs.h"
#include "text/cp1252.h"

namespace fotovuelo::analysis {
namespace {

// Reads texts that must be accepted: a refusal is reported through its English message, and
// std::get on the refusal alternative then throws std::bad_variant_access, so the test stops there
// instead of going on with empty inputs.
PlanningInputs Read(const PlanningTexts& texts) {
  auto read = ReadPlanning(texts);
  if (const auto* refusal = std::get_if<PlanningRefusal>(&read))
    ADD_FAILURE() << refusal->EnglishMessage();
  return std::get<PlanningInputs>(read);
}

// Types one field and leaves every other field empty, which reads as its default, so any refusal
// can come only from that field; gives nothing when the texts are accepted.
std::optional<PlanningRefusal> Refusal(PlanningField field, const std::string& text) {
  PlanningTexts texts;
  texts[field] = text;
  auto read = ReadPlanning(texts);
  if (auto* refusal = std::get_if<PlanningRefusal>(&read))
    return *refusal;
  return std::nullopt;
}

// An empty PlanningTexts gives nothing for the optional fields and the defaults for the rest: sun
// elevation 30, wind speed 0 and bank angle 20.
TEST(PlanningInputs, EmptyFieldsReadAsDefaultsOrNothing) {
  const PlanningInputs in = Read(PlanningTexts{});
  EXPECT_FALSE(in.pixel_size_um);
  EXPECT_FALSE(in.camera_cycle_s);
  EXPECT_FALSE(in.date);
  EXPECT_FALSE(in.utc_offset_h);
  EXPECT_EQ(in.sun_min_elevation_deg, 30);
  EXPECT_FALSE(in.wind_from_deg);
  EXPECT_EQ(in.wind_speed_kmh, 0);
  EXPECT_EQ(in.bank_angle_deg, 20);
}

// "25." reads as 25, so a trailing dot is allowed; the second set of reads shows a leading plus
// sign, a leading dot (".5" is 0.5) and a zero sun elevation are all accepted.
TEST(PlanningInputs, EveryFieldRead) {
  PlanningTexts texts;
  texts[PlanningField::PixelSize] = "4.6";
  texts[PlanningField::CameraCycle] = "1.5";
  texts[PlanningField::Date] = "2024-02-29";
  texts[PlanningField::UtcOffset] = "-3.5";
  texts[PlanningField::SunMinElevation] = "25";
  texts[PlanningField::WindFrom] = "359.9";
  texts[PlanningField::WindSpeed] = "40";
  texts[PlanningField::BankAngle] = "25.";
  const PlanningInputs in = Read(texts);
  EXPECT_EQ(in.pixel_size_um, 4.6);
  EXPECT_EQ(in.camera_cycle_s, 1.5);
  EXPECT_EQ(in.date, (CalendarDate{2024, 2, 29}));
  EXPECT_EQ(in.utc_offset_h, -3.5);
  EXPECT_EQ(in.sun_min_elevation_deg, 25);
  EXPECT_EQ(in.wind_from_deg, 359.9);
  EXPECT_EQ(in.wind_speed_kmh, 40);
  EXPECT_EQ(in.bank_angle_deg, 25);
  texts[PlanningField::UtcOffset] = "+5.75";
  texts[PlanningField::PixelSize] = ".5";
  texts[PlanningField::SunMinElevation] = "0";
  EXPECT_EQ(Read(texts).utc_offset_h, 5.75);
  EXPECT_EQ(Read(texts).pixel_size_um, 0.5);
  EXPECT_EQ(Read(texts).sun_min_elevation_deg, 0);
}

TEST(PlanningInputs, RulesOfEachQuantity) {
  struct Case {
    PlanningField field;
    const char* text;
    const char* rule;  // English
  };
  // Zero is refused for pixel size, camera cycle and bank angle, but not for wind direction or sun
  // elevation; the dates cover a bad layout, a day that is not on the calendar and years outside
  // 1900 to 2100.
  const Case cases[] = {
      {PlanningField::PixelSize, "0", "must be greater than 0"},
      {PlanningField::PixelSize, "0.000", "must be greater than 0"},
      {PlanningField::PixelSize, "1.2.", "is not a number"},
      {PlanningField::PixelSize, ".", "is not a number"},
      {PlanningField::CameraCycle, "0", "must be greater than 0"},
      {PlanningField::Date, "2026-6-21", "is not a date YYYY-MM-DD"},
      {PlanningField::Date, "2026-06-2-", "is not a date YYYY-MM-DD"},
      {PlanningField::Date, "2026-02-29", "is not a day of the calendar"},
      {PlanningField::Date, "2026-13-01", "is not a day of the calendar"},
      {PlanningField::Date, "1899-12-31",
       "must fall in the years 1900 to 2100 (the sun's equations hold there only)"},
      {PlanningField::Date, "2101-01-01",
       "must fall in the years 1900 to 2100 (the sun's equations hold there only)"},
      {PlanningField::UtcOffset, "-12.5", "must not be less than -12"},
      {PlanningField::UtcOffset, "14.25", "must not be greater than 14"},
      {PlanningField::UtcOffset, "1-", "is not a number"},
      {PlanningField::UtcOffset, "+-1", "is not a number"},
      {PlanningField::UtcOffset, "-", "is not a number"},
      {PlanningField::SunMinElevation, "90", "must be less than 90"},
      {PlanningField::WindFrom, "360", "must be less than 360"},
      {PlanningField::BankAngle, "0", "must be greater than 0"},
      {PlanningField::BankAngle, "90", "must be less than 90"},
      // As typed: a character the field's filter refuses, a text too long.
      {PlanningField::WindSpeed, "-5", "does not take the character '-' (it takes \"0-9.\")"},
      {PlanningField::PixelSize, "9 ", "does not take the character 0x20 (it takes \"0-9.\")"},
      {PlanningField::Date, "2026-06-210", "takes at most 10 characters"},
  };
  // Each case must be refused, name the field that was typed and give exactly the English rule
  // text, so these strings are part of what the code promises.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto refusal = Refusal(c.field, c.text);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, c.field);
    EXPECT_EQ(refusal->rule_en, c.rule);
  }
  // The limits themselves are accepted.
  for (const auto& [field, text] : {std::pair{PlanningField::UtcOffset, "-12"},
                                    {PlanningField::UtcOffset, "14"},
                                    {PlanningField::SunMinElevation, "89.9"},
                                    {PlanningField::WindFrom, "0"},
                                    {PlanningField::BankAngle, "89.9"},
                                    {PlanningField::Date, "1900-01-01"},
                                    {PlanningField::Date, "2100-12-31"}}) {
    // Each limit of a range is accepted: -12 and 14 hours, wind from 0, and the first and last
    // days of 1900 and 2100; 89.9 sits just under the excluded 90.
    SCOPED_TRACE(text);
    EXPECT_FALSE(Refusal(field, text));
  }
}

TEST(PlanningInputs, MessagesNameTheField) {
  const auto refusal = Refusal(PlanningField::PixelSize, "0");
  ASSERT_TRUE(refusal);
  // SpanishMessage is in cp1252, so it is converted to UTF-8 before it is compared with this
  // source's literal.
  EXPECT_EQ(cp1252::ToUtf8(refusal->SpanishMessage()),
            "El dato «Tamaño del píxel»: debe ser mayor que 0.");
  EXPECT_EQ(refusal->EnglishMessage(), "pixel size (Tamaño del píxel) must be greater than 0");
  const auto date = Refusal(PlanningField::Date, "2026-02-30");
  EXPECT_EQ(cp1252::ToUtf8(date->SpanishMessage()),
            "El dato «Fecha»: no es un día del calendario.");
}

TEST(PlanningInputs, TheTableOfFields) {
  // Keys, as the command line and the flight file name them.
  const char* keys[] = {"pixel-size",        "camera-cycle", "date",       "utc-offset",
                        "sun-min-elevation", "wind-from",    "wind-speed", "bank-angle"};
  // The keys array must hold kPlanningFieldCount names in field order, because index k is checked
  // against the numeric value of the field that each key finds.
  for (std::size_t k = 0; k < kPlanningFieldCount; ++k) {
    const PlanningFieldInfo* info = FindPlanningKey(keys[k]);
    ASSERT_NE(info, nullptr) << keys[k];
    EXPECT_EQ(static_cast<std::size_t>(info->field), k);
    // PlanningInfo must return the same table entry, by address, that FindPlanningKey found.
    EXPECT_EQ(&PlanningInfo(info->field), info);
    // Every default passes its own field's rules.
    PlanningTexts texts;
    // Only this one field gets its default text, so a default that broke its own rules would
    // surface here as a refusal.
    texts[info->field] = std::string(info->default_text);
    EXPECT_TRUE(std::holds_alternative<PlanningInputs>(ReadPlanning(texts)));
  }
  EXPECT_EQ(FindPlanningKey("scale"), nullptr);
  // Both texts hold the value -3.5, so refusing "-3.5000" comes from the check as typed and not
  // from the value; CheckTyped gives nothing for text it accepts.
  EXPECT_FALSE(CheckTyped(PlanningField::UtcOffset, "-3.5"));
  EXPECT_TRUE(CheckTyped(PlanningField::UtcOffset, "-3.5000"));
}

}  // namespace
}  // namespace fotovuelo::analysis
