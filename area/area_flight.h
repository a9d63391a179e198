// From a survey area to a marked block, the one path both programs take: the
// area is imported and covered, which fills the form's length, width, start
// point and azimuth as a person would type them; once "Calcular" has laid the
// block, its photographs are marked over the area or outside it, and its
// strips trimmed to the area.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "area/area_cover.h"
#include "area/area_data.h"
#include "compute/calculo.h"

namespace fotovuelo::area {

struct AreaRequest {
  std::string path;                   // the file, as given
  std::string layer;                  // empty: the one layer with polygons
  std::optional<double> azimuth_deg;  // the form's convention; none: the least flight time
  std::optional<double> margin_m;     // metres; none: half a footprint on each side
  double bank_angle_deg = 20;         // for the turns the flight time counts
};

// Why an area cannot be imported or covered: in English for the command
// line, and in Spanish (Windows-1252) for the desktop program. The reasons
// GDAL gives stay in English in both.
struct AreaRefusal {
  // What is refused: the file or the request (false), or the flight's own
  // fields, which give no photo base to cover anything with (true).
  bool flight_refused = false;
  std::string english;
  std::string spanish;
};

struct CoveredArea {
  ImportedArea imported;
  Cover cover;
  AreaOfInterest kept;  // what the flight keeps: the polygons and the margin asked for
};

// Imports the area on the form's ellipsoid, covers it with the form's flight
// and puts the cover's fields into `form`. On a refusal `form` is unchanged.
std::variant<CoveredArea, AreaRefusal> CoverFormArea(const AreaRequest& request, FormTexts& form);

// The photographs of a computed block over `area`, with the margin the area
// keeps (none: half a footprint). A block without centres has no marks.
// Refused when the area was read on the other datum than the flight's: its
// coordinates would be off by the datum shift (100 to 200 m in Spain), and
// the marks with them.
std::variant<AreaMarks, AreaRefusal> MarkBlock(const AreaOfInterest& area,
                                               const FlightResult& flight);

// The import in words, for the person who asked for it: the file's layer,
// its vertices, the coordinate operation and its accuracy ("exact", "1.5 m",
// "unknown").
std::string AccuracyText(const ImportedArea& imported);

}  // namespace fotovuelo::area
