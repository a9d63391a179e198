#include "area/area_import.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "area/area_plugin.h"

namespace fotovuelo::area {

namespace {

constexpr const char* kPluginName = "libfotovuelo_area_gdal.so";

std::vector<std::string> Candidates() {
  std::vector<std::string> out;
  if (const char* env = std::getenv("FOTOVUELO_AREA_PLUGIN"); env != nullptr && *env != '\0')
    out.emplace_back(env);
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    out.push_back((self.parent_path() / kPluginName).string());
    out.push_back((self.parent_path() / ".." / "area" / kPluginName).string());
  }
  out.push_back(std::string(FOTOVUELO_AREA_PLUGIN_INSTALLED) + "/" + kPluginName);
  out.push_back(std::string(FOTOVUELO_AREA_PLUGIN_BUILT) + "/" + kPluginName);
  return out;
}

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
  static Plugin plugin;
  static std::once_flag once;
  std::call_once(once, [] {
    std::string tried;
    for (const std::string& candidate : Candidates()) {
      std::error_code ec;
      if (!std::filesystem::exists(candidate, ec))
        continue;
      void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle == nullptr) {
        const char* why = dlerror();
        tried += (tried.empty() ? "" : "; ") + candidate + ": " + (why ? why : "dlopen failed");
        continue;
      }
      auto version = reinterpret_cast<VersionFunction>(dlsym(handle, kAreaPluginVersionSymbol));
      auto import = reinterpret_cast<ImportFunction>(dlsym(handle, kAreaImportSymbol));
      auto layers = reinterpret_cast<LayersFunction>(dlsym(handle, kAreaLayersSymbol));
      if (version == nullptr || import == nullptr || layers == nullptr ||
          version() != kAreaPluginVersion) {
        tried += (tried.empty() ? "" : "; ") + candidate + ": not this program's area importer";
        dlclose(handle);
        continue;
      }
      plugin.import = import;
      plugin.layers = layers;
      return;
    }
    plugin.problem = "the area importer (" + std::string(kPluginName) + ") cannot be loaded" +
                     (tried.empty() ? std::string(": it is not installed") : ": " + tried);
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
