/*
 * Registers one command-line option per analysis planning field, checks and copies the given ones
 * into PlanningTexts, and runs the flight analysis. PlanningOptions::AddTo stores each option
 * pointer and bound value at the index of its PlanningField. Apply reads both back, so it must run
 * after parsing and while the CLI11 app is alive. AnalyseFlight computes the flight, reads the
 * planning inputs, optionally marks the block against an area, and writes the analysis text, or
 * returns an English message naming the refusing step's key.
 */
#include "cli/planning_keys.h"

#include <CLI/CLI.hpp>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/analysis_text.h"
#include "area/area_flight.h"
#include "cli/calc_keys.h"
#include "compute/calculo.h"
#include "exports/flight_analysis.h"
#include "text/cp1252.h"

namespace fotovuelo::cli {

namespace {

// What each option is for, in the help.
std::string_view Purpose(analysis::PlanningField field) {
  using analysis::PlanningField;
  // Every PlanningField has its own case; a value outside the enumeration gets an empty purpose.
  switch (field) {
    case PlanningField::PixelSize:
      return "Analysis: pixel size of a digital camera, um";
    case PlanningField::CameraCycle:
      return "Analysis: shortest time between two exposures, s";
    case PlanningField::Date:
      return "Analysis: local date of the flight, YYYY-MM-DD";
    case PlanningField::UtcOffset:
      return "Analysis: local time less UTC, hours (+1, -3.5)";
    case PlanningField::SunMinElevation:
      return "Analysis: lowest sun elevation, degrees (30)";
    case PlanningField::WindFrom:
      return "Analysis: wind direction, degrees from north it blows from";
    case PlanningField::WindSpeed:
      return "Analysis: wind speed, km/h (calm)";
    case PlanningField::BankAngle:
      return "Analysis and the exports' flight order: bank angle in the turns, degrees (20)";
  }
  return {};
}

}  // namespace

void PlanningOptions::AddTo(CLI::App& app) {
  for (const analysis::PlanningFieldInfo& info : analysis::AllPlanningFields()) {
    const auto k = static_cast<std::size_t>(info.field);
    // The field's width is one more than the characters it accepts: a width of 6 gives "at most 5
    // of" followed by the field's filter in quotes.
    const std::string help = std::string(Purpose(info.field)) + "; at most " +
                             std::to_string(info.width - 1) + " of \"" + std::string(info.filter) +
                             "\"";
    // Each option takes exactly one value, which CLI11 writes into values_[k]; the option pointer
    // is kept so Apply can see whether the option was given.
    options_[k] = app.add_option("--" + std::string(info.key), values_[k], help)
                      ->option_text("VALUE")
                      ->expected(1);
  }
}

std::optional<std::string> PlanningOptions::Apply(analysis::PlanningTexts& texts) const {
  for (const analysis::PlanningFieldInfo& info : analysis::AllPlanningFields()) {
    const auto k = static_cast<std::size_t>(info.field);
    // Options the user did not give leave their entry in `texts` untouched, so whatever it already
    // held is kept.
    if (options_[k] == nullptr || options_[k]->count() == 0)
      continue;
    // Stops at the first refused field. Fields earlier in AllPlanningFields order have already
    // been written to `texts`, and later ones are not.
    if (const auto refusal = analysis::CheckTyped(info.field, values_[k]))
      return "--" + std::string(info.key) + ": " + refusal->EnglishMessage();
    texts[info.field] = values_[k];
  }
  return std::nullopt;
}

std::optional<std::string> AnalyseFlight(const FlightForm& form, const GivenFields& given,
                                         const analysis::PlanningTexts& planning, std::string& text,
                                         const area::AreaOfInterest* area) {
  // About 40 kB of tables: too much for the stack of a small thread.
  const auto flight = std::make_unique<FlightResult>();
  if (const auto refusal = ComputeFlight(form, *flight))
    return RefusedMessage(*refusal, given);
  const auto inputs = analysis::ReadPlanning(planning);
  // Once ReadPlanning has returned something other than a PlanningRefusal, the std::get in the
  // call below reads its PlanningInputs.
  if (const auto* refusal = std::get_if<analysis::PlanningRefusal>(&inputs)) {
    return "cannot analyse the flight: --" +
           std::string(analysis::PlanningInfo(refusal->field).key) + ": " +
           refusal->EnglishMessage();
  }
  std::optional<area::AreaMarks> marks;
  // A null or empty area skips the marking; `marks` then stays empty and the analysis receives
  // neither area nor marks.
  if (area != nullptr && !area->Empty()) {
    auto marked = area::MarkBlock(*area, *flight);
    if (const auto* refusal = std::get_if<area::AreaRefusal>(&marked))
      return "cannot analyse the flight: " + refusal->english;
    marks = std::move(std::get<area::AreaMarks>(marked));
  }
  const analysis::Analysis result =
      exports::AnalyseFlight(*flight, std::get<analysis::PlanningInputs>(inputs),
                             marks ? area : nullptr, marks ? &*marks : nullptr);
  // `text` is written only on success; every refusal returns before this point and leaves it as it
  // was.
  text = analysis::AnalysisText(result);
  return std::nullopt;
}

}  // namespace fotovuelo::cli
