#include "cli/printed_pdf.h"

#include <dlfcn.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "cli/pdf_plugin.h"

namespace fotovuelo::cli {

namespace {

#ifdef FOTOVUELO_PDF_PLUGIN_BUILT

constexpr const char* kPluginName = "libfotovuelo_pdf.so";

// Beside the program, in the build tree's reports/, in the library folder
// beside the program's bin/ (an installed or packaged program, whatever its
// prefix), where it is installed, where it was built; FOTOVUELO_PDF_PLUGIN
// first.
std::vector<std::string> Candidates() {
  std::vector<std::string> out;
  if (const char* env = std::getenv("FOTOVUELO_PDF_PLUGIN"); env != nullptr && *env != '\0')
    out.emplace_back(env);
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    out.push_back((self.parent_path() / kPluginName).string());
    out.push_back((self.parent_path() / ".." / "reports" / kPluginName).string());
    out.push_back(
        (self.parent_path() / ".." / FOTOVUELO_PDF_PLUGIN_RELATIVE / kPluginName).string());
  }
  out.push_back(std::string(FOTOVUELO_PDF_PLUGIN_INSTALLED) + "/" + kPluginName);
  out.push_back(std::string(FOTOVUELO_PDF_PLUGIN_BUILT) + "/" + kPluginName);
  return out;
}

using VersionFunction = int (*)();
using WriteFunction = int (*)(const flightfile::Flight*, const char*, const char*, int,
                              std::string*, std::string*);

struct Plugin {
  WriteFunction write = nullptr;
  std::string problem;
};

// Opened once and kept: the toolkit it starts stays for the program's life.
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
      auto version = reinterpret_cast<VersionFunction>(dlsym(handle, kPdfPluginVersionSymbol));
      auto write = reinterpret_cast<WriteFunction>(dlsym(handle, kPdfWriteSymbol));
      if (version == nullptr || write == nullptr || version() != kPdfPluginVersion) {
        tried += (tried.empty() ? "" : "; ") + candidate + ": not this program's PDF writer";
        dlclose(handle);
        continue;
      }
      plugin.write = write;
      return;
    }
    plugin.problem = "the PDF writer (" + std::string(kPluginName) + ") cannot be loaded" +
                     (tried.empty() ? std::string(": it is not installed") : ": " + tried);
  });
  return plugin;
}

// The date as the desktop program's header shows it: "12/12/2026".
std::string Today() {
  char when[32] = {};
  const std::time_t now = std::time(nullptr);
  if (const std::tm* local = std::localtime(&now))
    std::strftime(when, sizeof when, "%d/%m/%Y", local);
  return when;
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
  if (plugin.write(&flight, filePath.c_str(), Today().c_str(), static_cast<int>(language), &pdf,
                   &error) == 0)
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
