// "Importar &zona...": a survey area read from a GIS file (KML, GeoJSON,
// Shapefile, GeoPackage, GPX) lays the block over it. The form's flight must
// already give the photographs (scale, camera, overlaps, speed) and the
// ellipsoid; then the file is chosen, its layer when it has several with
// polygons, the azimuth (the form's or the best one) and the margin. The
// length, width, start point and azimuth are filled as a person would type
// them, the polygon goes with the flight, and a message says what was done.
// A refusal (a form that cannot give the photographs, a file that cannot be
// read, a layer without a polygon) is said in a Spanish box naming the field
// or the file, and changes nothing.
#pragma once

#include <string>

#include "flightfile/flight.h"
#include "framework/t_window.h"

namespace fotovuelo::app {

class AreaImport {
 public:
  // Changes `flight` and returns true when an area was imported.
  bool Import(framework::TWindow& owner, flightfile::Flight& flight);

 private:
  std::string folder_;  // where the last area was read from
  bool optimum_ = true;
  std::string marginText_;
};

}  // namespace fotovuelo::app
