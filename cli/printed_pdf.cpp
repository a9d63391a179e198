/*
 * Writes the printed PDF through a plugin library opened on first use and called through a
 * function pointer. LoadPlugin runs its search once per process under std::call_once, looking in
 * places set by build-time macros and an environment variable, and keeps the write function only
 * when the plugin's version matches. When it does not, the write pointer stays null beside a
 * problem text. WritePrintedPdf turns a null pointer or a failed write into an English message
 * prefixed with the key. A build without FOTOVUELO_PDF_PLUGIN_BUILT always returns that message.
 */
#include "cli/printed_pdf.h"

#include <dlfcn.h>

#include <mutex>

#include "cli/pdf_plugin.h"
#include "files/plugin_library.h"

namespace fotovuelo::cli {

namespace {

#ifdef FOTOVUELO_PDF_PLUGIN_BUILT

constexpr const char* kPluginName = "libfotovuelo_pdf.so";

using VersionFunction = int (*)();
using WriteFunction = int (*)(const flightfile::Flight*, const char*, int, std::string*,
                              std::string*);

struct Plugin {
  WriteFunction write = nullptr;
  std::string problem;
};

// Opened once and kept: the toolkit it starts stays for the program's life.
const Plugin& LoadPlugin() {
  // Static, so every later call gets the same result; once the lambda has returned, a failed load
  // is not tried again.
  static Plugin plugin;
  static std::once_flag once;
  std::call_once(once, [] {
    files::PluginPlaces places;
    places.file_name = kPluginName;
    places.environment = "FOTOVUELO_PDF_PLUGIN";
    places.build_folder = "reports";
    places.library_folder = FOTOVUELO_PDF_PLUGIN_RELATIVE;
    places.installed = FOTOVUELO_PDF_PLUGIN_INSTALLED;
    places.built = FOTOVUELO_PDF_PLUGIN_BUILT;
    const auto opened = files::OpenPlugin(places, "PDF writer", [](void* handle) {
      auto version = reinterpret_cast<VersionFunction>(dlsym(handle, kPdfPluginVersionSymbol));
      auto write = reinterpret_cast<WriteFunction>(dlsym(handle, kPdfWriteSymbol));
      // Both symbols must resolve and the version must equal kPdfPluginVersion; otherwise write
      // stays null, so a plugin built against another interface is never called.
      if (version == nullptr || write == nullptr || version() != kPdfPluginVersion)
        return false;
      plugin.write = write;
      return true;
    });
    plugin.problem = opened.problem;
  });
  return plugin;
}

#endif

}  // namespace

std::optional<std::string> WritePrintedPdf(const flightfile::Flight& flight,
                                           const std::string& filePath, exports::Language language,
                                           std::string& pdf) {
#ifdef FOTOVUELO_PDF_PLUGIN_BUILT
  const Plugin& plugin = LoadPlugin();
  if (plugin.write == nullptr)
    return "--format pdf: " + plugin.problem;
  std::string error;
  // Zero means the plugin refused and filled `error`; the language crosses the library boundary as
  // its int value.
  if (plugin.write(&flight, filePath.c_str(), static_cast<int>(language), &pdf, &error) == 0)
    return "--format pdf: " + error;
  return std::nullopt;
#else
  (void)flight;
  (void)filePath;
  (void)language;
  (void)pdf;
  return "--format pdf: this build has no desktop program, whose printing writes the PDF "
         "(configure with -DFOTOVUELO_GUI=ON)";
#endif
}

}  // namespace fotovuelo::cli
