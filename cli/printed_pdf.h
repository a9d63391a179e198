// --format pdf: the document the desktop program's "&Imprimir..." prints,
// written by the plugin of the desktop program's build (cli/pdf_plugin.h),
// opened only now.
#pragma once

#include <optional>
#include <string>

#include "exports/export_texts.h"
#include "flightfile/flight.h"

namespace fotovuelo::cli {

// The PDF of `flight`, whose file is `filePath` (empty: none), dated today,
// in `pdf`; or why there is none, in English: a build without the desktop
// program, a plugin that cannot be loaded, a flight refused.
std::optional<std::string> WritePrintedPdf(const flightfile::Flight& flight,
                                           const std::string& filePath, exports::Language language,
                                           std::string& pdf);

}  // namespace fotovuelo::cli
