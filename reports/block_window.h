// "&Bloque": the block of the current report in a window of its own, drawn
// from the same SVG document the exports write (in Spanish), so the screen,
// the file and the printed page show one drawing. It follows the report:
// each new report redraws it, and with no report it says so.
#pragma once

#include <optional>
#include <string>

#include "compute/flight_form.h"
#include "flightfile/flight.h"
#include "framework/t_svg_view.h"

namespace fotovuelo::reports {

class TBlockWindow : public framework::TSvgView {
 public:
  explicit TBlockWindow(framework::TWindow* parent);

  // Draws the block computed from `form`, named after `filePath` and
  // described by `data` (see block_document.h); no form: there is no report
  // to draw. The same drawing again keeps the person's zoom and place.
  void Follow(const std::optional<FormTexts>& form, const std::string& filePath,
              const flightfile::Flight& data);
  // The SVG document drawn now; empty while a text stands in its place.
  const std::string& Document() const { return shown_; }

 private:
  std::string shown_;
};

}  // namespace fotovuelo::reports
