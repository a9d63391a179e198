// libFuzzer target for the area importer, fed GeoJSON and KML bytes: whatever
// the file holds, the import either refuses it with a message that starts
// with the file's name, or gives polygons of at least three finite points on
// the Earth, which the cover then lays a block over without failing.
//
//   bash scripts/fuzz.sh area [seconds]
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <variant>

#include "area/area_cover.h"
#include "area/area_import.h"

namespace {

using namespace fotovuelo;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "area_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

// GDAL's own readers (its XML drivers through expat, for one) keep a few
// allocations of a malformed file for good; they are GDAL's, not ours, and
// the system library is not built for the fuzzer, so they are not reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgdal.so\nleak:libexpat.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the format, so both readers see every input.
  if (size == 0)
    return 0;
  const char* extension = (data[0] & 1) != 0 ? ".kml" : ".geojson";
  const std::string path = "/tmp/fotovuelo-area-fuzz-" + std::to_string(::getpid()) + extension;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  auto result = area::ImportArea(path, "", area::Datum::kWgs84);
  if (const auto* error = std::get_if<std::string>(&result)) {
    if (error->rfind(path + ": ", 0) != 0)
      Fail("a refusal that does not name the file", *error);
    return 0;
  }
  const auto& imported = std::get<area::ImportedArea>(result);
  if (imported.parts.empty())
    Fail("an import with no polygon", path);
  for (const auto& part : imported.parts) {
    for (const auto& ring : part.rings) {
      if (ring.size() < 3)
        Fail("a ring of fewer than three points", path);
      for (const area::LonLat& p : ring) {
        if (!std::isfinite(p.lon) || !std::isfinite(p.lat) || std::fabs(p.lat) > 90)
          Fail("a point off the Earth", std::to_string(p.lon) + " " + std::to_string(p.lat));
      }
    }
  }
  static const auto steps = std::get<area::BlockSteps>(area::StepsOf(FormTexts::WorkedFlight()));
  const area::LocalArea local(imported, true);
  area::CoverOptions options;
  options.azimuth_deg = 30;
  auto cover = area::CoverArea(local, steps, options);
  (void)cover;
  return 0;
}
