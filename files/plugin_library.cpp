/*
 * Finds and opens the program's own plugin library. Candidates lists paths in the order they are
 * tried. OpenPlugin opens each one that exists, hands it to the caller's check and keeps the first
 * handle accepted, gathering every failure into one message.
 */
#include "files/plugin_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fotovuelo::files {

namespace {

std::vector<std::string> Candidates(const PluginPlaces& places) {
  std::vector<std::string> out;
  // A variable that is set and not empty comes first, so it overrides every built-in place.
  if (const char* env = std::getenv(places.environment); env != nullptr && *env != '\0')
    out.emplace_back(env);
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the program's own path cannot be read, the three places relative to it are left out.
  if (!ec) {
    const auto folder = self.parent_path();
    out.push_back((folder / places.file_name).string());
    out.push_back((folder / ".." / places.build_folder / places.file_name).string());
    out.push_back((folder / ".." / places.library_folder / places.file_name).string());
  }
  out.push_back(std::string(places.installed) + "/" + places.file_name);
  out.push_back(std::string(places.built) + "/" + places.file_name);
  return out;
}

}  // namespace

OpenedPlugin OpenPlugin(const PluginPlaces& places, const std::string& what,
                        const std::function<bool(void* handle)>& accept) {
  OpenedPlugin opened;
  std::string tried;
  for (const std::string& candidate : Candidates(places)) {
    std::error_code ec;
    if (!std::filesystem::exists(candidate, ec))
      continue;
    // RTLD_NOW makes a library with unresolved symbols fail here rather than at a later call.
    void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = dlerror();
      tried += (tried.empty() ? "" : "; ") + candidate + ": " + (why ? why : "dlopen failed");
      continue;
    }
    if (!accept(handle)) {
      tried += (tried.empty() ? "" : "; ") + candidate + ": not this program's " + what;
      dlclose(handle);
      continue;
    }
    opened.handle = handle;
    return opened;
  }
  // A place with no file adds nothing to tried, so an empty list means no candidate existed.
  opened.problem = "the " + what + " (" + places.file_name + ") cannot be loaded" +
                   (tried.empty() ? std::string(": it is not installed") : ": " + tried);
  return opened;
}

}  // namespace fotovuelo::files
