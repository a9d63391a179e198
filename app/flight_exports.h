// "&Exportar...": the report's flight written to a file in the format the
// person chooses in the save dialog (GeoJSON, KML, GPX, CSV, the crew's line
// table, SVG, the report as UTF-8 text, the printed report as PDF), by the
// writers fotovuelo-calc uses
// and with their Spanish texts, through the careful file writer: the file is
// whole or left as it was. It is the same file `fotovuelo-calc --lang es
// --form FILE --format ...` writes for the saved flight.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "compute/flight_form.h"
#include "flightfile/flight.h"
#include "framework/t_window.h"

namespace fotovuelo::app {

class FlightExports {
 public:
  // `reportFor`: the data the report held now was computed from, nothing
  // when there is no report. `filePath`: the flight's file (empty: none),
  // which names the block and where the dialog opens; `data`: the flight,
  // whose information lines describe the block.
  void Export(framework::TWindow& owner, const std::optional<FormTexts>& reportFor,
              const std::string& filePath, const flightfile::Flight& data);
  // "&Imprimir...": the printed report (reports/printed_report.h) through
  // the print dialog, on the printer chosen there or as a PDF file.
  void Print(framework::TWindow& owner, const std::optional<FormTexts>& reportFor,
             const std::string& filePath, const flightfile::Flight& data);

 private:
  // Through the careful writer; a failure is said in a box.
  void Write(framework::TWindow& owner, const std::string& path, const std::string& bytes);
  // The type chosen last, offered first next time.
  std::size_t lastType_ = 0;
};

}  // namespace fotovuelo::app
