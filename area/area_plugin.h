// The entry points of the importer plugin, the one library that links GDAL.
// Both programs open it with dlopen only when an area is imported, so that
// neither pays for GDAL's shared libraries at start-up. The symbols are plain
// C names; the data crosses as the C++ types of area_data.h, which the plugin
// and the programs are built with from the same sources.
#pragma once

#include <string>
#include <vector>

#include "area/area_data.h"

// Raised whenever the data crossing the interface changes shape.
inline constexpr int kAreaPluginVersion = 2;

extern "C" {
// The version the plugin was built with.
int fotovuelo_area_plugin_version();

// Reads the polygon of `path` (layer `layer`, or the one layer with polygons
// when it is empty or null) on `datum` (an area::Datum). Returns 1 and fills
// `area`, or returns 0 and puts the English reason in `error`.
int fotovuelo_area_import(const char* path, const char* layer, int datum,
                          fotovuelo::area::ImportedArea* area, std::string* error);

// The names of the layers of `path` that hold polygons, in the file's order
// (none in a GPX file, whose tracks or routes are read). Returns 1 and fills
// `names`, or returns 0 and puts the English reason in `error`.
int fotovuelo_area_polygon_layers(const char* path, std::vector<std::string>* names,
                                  std::string* error);
}

// The names dlsym looks up.
inline constexpr const char* kAreaPluginVersionSymbol = "fotovuelo_area_plugin_version";
inline constexpr const char* kAreaImportSymbol = "fotovuelo_area_import";
inline constexpr const char* kAreaLayersSymbol = "fotovuelo_area_polygon_layers";
