// Importing a survey area: opens the importer plugin on first use (it alone
// links GDAL) and reads the file through it.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "area/area_data.h"

namespace fotovuelo::area {

// The polygon of `path` on `datum`, or an English refusal that names the file
// and says why. `layer` empty: the layer that holds polygons.
std::variant<ImportedArea, std::string> ImportArea(const std::string& path,
                                                   const std::string& layer, Datum datum);

// The layers of `path` that hold polygons, in the file's order (none in a
// GPX file, whose tracks or routes are its boundary), or an English refusal.
std::variant<std::vector<std::string>, std::string> PolygonLayers(const std::string& path);

// Where the plugin is looked for, first found wins: $FOTOVUELO_AREA_PLUGIN,
// beside the running program, the installed library folder, the build tree.
std::string PluginFileName();

}  // namespace fotovuelo::area
