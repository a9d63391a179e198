// A survey area as the importer hands it over: plain C++ data, rings of
// longitude and latitude on the flight's datum, with what the coordinate
// transformation was and how good it is.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fotovuelo::area {

// The geographic system the flight's coordinates are on.
enum class Datum : int {
  kWgs84 = 0,  // EPSG:4326, the "WGS 84" ellipsoid
  kEd50 = 1,   // EPSG:4230, the Hayford ellipsoid of the ED50 grids
};

struct LonLat {
  double lon = 0;  // degrees, east positive
  double lat = 0;  // degrees, north positive
  friend bool operator==(const LonLat&, const LonLat&) = default;
};

// One polygon: the outer boundary first, then its holes. Rings are closed
// implicitly (the last point is not a copy of the first).
struct AreaPolygon {
  std::vector<std::vector<LonLat>> rings;
  friend bool operator==(const AreaPolygon&, const AreaPolygon&) = default;
};

// The area as a flight keeps it, to mark its block again after every
// computation: the polygons and the margin the block was laid with.
struct AreaOfInterest {
  std::vector<AreaPolygon> parts;  // none: the flight covers no area
  std::optional<double> margin_m;  // metres; none: half a footprint on each side
  // The datum the polygons were read on; none: the file does not say, and
  // they are taken to be on the flight's own.
  std::optional<Datum> datum;

  bool Empty() const { return parts.empty(); }
  friend bool operator==(const AreaOfInterest&, const AreaOfInterest&) = default;
};

// Which photographs of a computed block lie over its area, and what flying
// the block costs with and without the photographs outside.
struct AreaMarks {
  // One per centre, in the report's order (strip by strip, exposure by exposure).
  std::vector<char> in_area;  // the footprint touches the area plus margin
  std::vector<char> kept;     // within its strip's trimmed stretch
  int photos_in_area = 0;
  int photos_kept = 0;
  int strips_kept = 0;
};

struct ImportedArea {
  std::vector<AreaPolygon> parts;  // the union of the layer's polygons
  std::string source;              // the file, as given
  std::string layer;               // the layer read
  std::string source_crs;          // the name of the file's coordinate system
  std::string operation;           // the coordinate operation PROJ chose
  double accuracy_m = -1;          // its accuracy in metres; below 0 when PROJ does not know it

  std::size_t VertexCount() const {
    std::size_t n = 0;
    for (const auto& part : parts)
      for (const auto& ring : part.rings)
        n += ring.size();
    return n;
  }
};

}  // namespace fotovuelo::area
