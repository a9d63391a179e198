/*
 * Loads the GDAL importer library on first use, checks its version, and forwards area imports and
 * polygon-layer listings to it. Loading happens once per process; a failure is stored as text, and
 * every later call reports it after the path. The library's functions signal failure by returning
 * 0 and filling the error string, which is also returned after the path.
 */
#include "area/area_import.h"

#include <dlfcn.h>

#include <mutex>
#include <vector>

#include "area/area_plugin.h"
#include "files/plugin_library.h"

namespace fotovuelo::area {

namespace {

constexpr const char* kPluginName = "libfotovuelo_area_gdal.so";

using VersionFunction = int (*)();
using ImportFunction = int (*)(const char*, const char*, int, ImportedArea*, std::string*);
using LayersFunction = int (*)(const char*, std::vector<std::string>*, std::string*);

struct Plugin {
  ImportFunction import = nullptr;
  LayersFunction layers = nullptr;
  std::string problem;
};

// Opened once, kept for the life of the program: GDAL's drivers stay
// registered in it.
const Plugin& LoadPlugin() {
  // Function-local statics with call_once make the load run once even when several threads call
  // it.
  static Plugin plugin;
  static std::once_flag once;
  std::call_once(once, [] {
    files::PluginPlaces places;
    places.file_name = kPluginName;
    places.environment = "FOTOVUELO_AREA_PLUGIN";
    places.build_folder = "area";
    places.library_folder = FOTOVUELO_AREA_PLUGIN_RELATIVE;
    places.installed = FOTOVUELO_AREA_PLUGIN_INSTALLED;
    places.built = FOTOVUELO_AREA_PLUGIN_BUILT;
    const auto opened = files::OpenPlugin(places, "area importer", [](void* handle) {
      auto version = reinterpret_cast<VersionFunction>(dlsym(handle, kAreaPluginVersionSymbol));
      auto import = reinterpret_cast<ImportFunction>(dlsym(handle, kAreaImportSymbol));
      auto layers = reinterpret_cast<LayersFunction>(dlsym(handle, kAreaLayersSymbol));
      // All three symbols must resolve and the version must match. Otherwise both pointers stay
      // null, and ImportArea and PolygonLayers refuse.
      if (version == nullptr || import == nullptr || layers == nullptr ||
          version() != kAreaPluginVersion)
        return false;
      plugin.import = import;
      plugin.layers = layers;
      return true;
    });
    // Stored whatever the outcome; callers read it only when a function pointer is null.
    plugin.problem = opened.problem;
  });
  return plugin;
}

}  // namespace

std::string PluginFileName() {
  return kPluginName;
}

std::variant<ImportedArea, std::string> ImportArea(const std::string& path,
                                                   const std::string& layer, Datum datum) {
  const Plugin& plugin = LoadPlugin();
  if (plugin.import == nullptr)
    return path + ": " + plugin.problem;
  ImportedArea area;
  std::string error;
  // The datum is passed as its enum value, 0 for WGS 84 and 1 for ED50.
  if (plugin.import(path.c_str(), layer.c_str(), static_cast<int>(datum), &area, &error) == 0)
    return path + ": " + error;
  return area;
}

std::variant<std::vector<std::string>, std::string> PolygonLayers(const std::string& path) {
  const Plugin& plugin = LoadPlugin();
  if (plugin.layers == nullptr)
    return path + ": " + plugin.problem;
  std::vector<std::string> names;
  std::string error;
  if (plugin.layers(path.c_str(), &names, &error) == 0)
    return path + ": " + error;
  return names;
}

}  // namespace fotovuelo::area
