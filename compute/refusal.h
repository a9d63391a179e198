// Input the computation has no result for. The run stops before it writes
// anything and says which field to change and why, in Spanish for the form
// and in English for the command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compute/flight_form.h"

namespace fotovuelo {

struct Refusal {
  FormField field;
  std::string rule_es;  // Windows-1252, e.g. "debe ser mayor que 0"
  std::string rule_en;  // e.g. "must be greater than 0"
  // A rule about one of the two choices (the ellipsoid: RButton1, the camera:
  // RButton3) names that pair of buttons instead of `field`.
  std::optional<FormButton> choice = std::nullopt;
  // The other fields whose values the rule weighs, most telling first: a
  // count of photographs depends on the area length and on the base, and
  // the user may have changed either. The form names `field`; the command
  // line names whichever of them the user gave.
  std::vector<FormField> related = {};

  // "El dato «f»: debe ser mayor que 0." in Windows-1252.
  std::string SpanishMessage() const;
  // "focal length (f) must be greater than 0"
  std::string EnglishMessage() const;
};

// The pair of radio buttons a choice names: its label on the form
// (Windows-1252) and a short English name.
struct FormChoiceInfo {
  std::string_view label;    // "WGS 84 / Hayford"
  std::string_view english;  // "ellipsoid"
};
const FormChoiceInfo& ChoiceInfo(FormButton button);

}  // namespace fotovuelo
