// A flight as its file holds it: everything typed into the data form, as
// plain data. Texts are Windows-1252, exactly as the form's fields hold them
// (numbers are not parsed here). The desktop program copies a flight to and
// from its record; the command-line tool hands its form texts to the
// computation.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/planning_inputs.h"
#include "area/area_data.h"
#include "compute/flight_form.h"

namespace fotovuelo::flightfile {

// The "WGS 84" / "Hayford" radio pair; neither checked is kNone.
enum class Ellipsoid { kNone, kWgs84, kHayford };
// The "Analógico" / "Digital" radio pair; neither checked is kNone.
enum class Camera { kNone, kAnalog, kDigital };

// Width of the "Dato:" field, terminator included: the longest line of the
// information list and the longest "Dato:" text are one less.
inline constexpr std::size_t kFreeTextWidth = 80;

struct Flight {
  // The 25 text fields the computation reads, indexed by FormField.
  std::array<std::string, kFormFieldCount> texts;
  Ellipsoid ellipsoid = Ellipsoid::kNone;
  Camera camera = Camera::kNone;
  // The purpose and terrain check boxes.
  bool purpose_photogrammetry = false;
  bool purpose_photointerpretation = false;
  bool zone_rural = false;
  bool zone_urban = false;
  bool zone_mountain = false;
  // The information list, its lines in the order the list holds them.
  std::vector<std::string> info;
  // The text standing in "Dato:", not yet added to the list.
  std::string note;
  // The eight texts of the planning analysis, as typed; a file written before
  // the analysis existed leaves them empty.
  analysis::PlanningTexts planning;
  // The survey area the block was laid over, to mark its photographs after
  // every computation; none for a block typed by hand.
  area::AreaOfInterest area;

  std::string& operator[](FormField field) { return texts[static_cast<std::size_t>(field)]; }
  const std::string& operator[](FormField field) const {
    return texts[static_cast<std::size_t>(field)];
  }

  // What the computation reads of this flight: the texts and the two buttons
  // it asks ("WGS 84" and "Analógico" checked or not).
  FormTexts Form() const;

  friend bool operator==(const Flight&, const Flight&) = default;
};

}  // namespace fotovuelo::flightfile
