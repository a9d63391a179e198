// The planning keys of fotovuelo-calc (--pixel-size, --camera-cycle, --date,
// --utc-offset, --sun-min-elevation, --wind-from, --wind-speed, --bank-angle)
// and `--format analysis`: the planning analysis of the flight as text.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "analysis/planning_inputs.h"
#include "area/area_data.h"
#include "cli/calc_keys.h"
#include "compute/flight_form.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace fotovuelo::cli {

// The eight options, one per field of the planning analysis, each taking the
// text the field would hold (empty allowed).
class PlanningOptions {
 public:
  // Adds the options to the command's parser; the object must outlive parsing.
  void AddTo(CLI::App& app);

  // Checks every value given as the field would take it as typed (its
  // characters and its length) and stores it. Returns an English error naming
  // the key, for exit status 2; nothing when every value is accepted.
  std::optional<std::string> Apply(analysis::PlanningTexts& texts) const;

 private:
  std::array<std::string, analysis::kPlanningFieldCount> values_;
  std::array<CLI::Option*, analysis::kPlanningFieldCount> options_{};
};

// Computes the flight of `form` and its planning analysis: the text in
// Windows-1252 with CR LF, as the analysis window holds it. When the flight or
// a planning value is refused, nothing is written to `text` and the English
// message (for exit status 3) is returned.
// `given` says which fields the user gave, for the key a refusal names.
// Over a survey area (`area` not null) the analysis also gives the block
// trimmed to it.
std::optional<std::string> AnalyseFlight(const FlightForm& form, const GivenFields& given,
                                         const analysis::PlanningTexts& planning, std::string& text,
                                         const area::AreaOfInterest* area = nullptr);

}  // namespace fotovuelo::cli
