// A library of the program's own that is opened only when it is needed (the
// area importer, the PDF writer), so that a start that does not need it never
// loads what it links. It is looked for where a build, an installation or a
// package puts it, whatever the prefix the program was built for.
#pragma once

#include <functional>
#include <string>

namespace fotovuelo::files {

struct PluginPlaces {
  const char* file_name = "";    // "libfotovuelo_pdf.so"
  const char* environment = "";  // a variable whose path is tried first: "FOTOVUELO_PDF_PLUGIN"
  // The folder beside the program's own folder in the build tree: "reports".
  const char* build_folder = "";
  // The library folder under the prefix, looked for beside the program's
  // bin/ (a package installs under /usr what a build would under /usr/local):
  // "lib/fotovuelo".
  const char* library_folder = "";
  const char* installed = "";  // the folder the build installs it in
  const char* built = "";      // the folder it is built in
};

struct OpenedPlugin {
  void* handle = nullptr;  // stays open for the program's life
  std::string problem;     // why none could be opened, when handle is null
};

// Opens the first library found that `accept` takes as this program's (it
// looks its symbols and version up in the handle); one it refuses is closed
// again. The problem names `what` ("the PDF writer"), the file, and what each
// place that held one said.
OpenedPlugin OpenPlugin(const PluginPlaces& places, const std::string& what,
                        const std::function<bool(void* handle)>& accept);

}  // namespace fotovuelo::files
