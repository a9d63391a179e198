// "&Imprimir...": the report as the crew takes it on paper. The data summary
// and the report as "&Resultados" shows them, in monospace; the crew's line
// table; the block's picture on a page of its own. The header names the
// flight's file and the day it was printed; the footer numbers the pages.
#pragma once

#include <optional>
#include <string>

#include "compute/flight_form.h"
#include "exports/export_texts.h"
#include "flightfile/flight.h"
#include "framework/t_print_document.h"

namespace fotovuelo::reports {

// The document of the report held now, computed from `reportFor` (nothing:
// no report, and then only the summary), for the flight `data` whose file is
// `filePath` (empty: none), printed on `date` (Windows-1252, "12/12/2026").
// `language`: the texts around the summary and the report, which are
// Spanish in either (the page numbers, the line table, the block's legend).
framework::TPrintDocument PrintedReport(const std::optional<FormTexts>& reportFor,
                                        const std::string& filePath, const flightfile::Flight& data,
                                        const std::string& date,
                                        exports::Language language = exports::Language::kSpanish);

// Today's date as the header shows it: "12/12/2026".
std::string PrintDate();

}  // namespace fotovuelo::reports
