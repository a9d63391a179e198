// The printed report's plugin (cli/pdf_plugin.h): the document the desktop
// program prints, laid out by the toolkit on its offscreen platform.
#include "cli/pdf_plugin.h"

#include <optional>

#include "compute/calculo.h"
#include "compute/report.h"
#include "exports/export_texts.h"
#include "framework/t_print_document.h"
#include "reports/printed_report.h"

#define FOTOVUELO_PDF_EXPORT extern "C" __attribute__((visibility("default")))

FOTOVUELO_PDF_EXPORT int fotovuelo_pdf_plugin_version() {
  return kPdfPluginVersion;
}

FOTOVUELO_PDF_EXPORT int fotovuelo_pdf_write(const fotovuelo::flightfile::Flight* flight,
                                             const char* file_path, int language, std::string* pdf,
                                             std::string* error) {
  using namespace fotovuelo;
  const FormTexts form = flight->Form();
  // The report the desktop program would hold after "Calcular".
  if (const auto refusal = Calculo(form)) {
    *error = refusal->EnglishMessage();
    return 0;
  }
  const framework::TToolkitWithoutWindows toolkit;
  const auto english = static_cast<exports::Language>(language);
  *pdf = framework::PdfOf(reports::PrintedReport(std::optional<FormTexts>(form), file_path, *flight,
                                                 reports::PrintDate(), english));
  return 1;
}
