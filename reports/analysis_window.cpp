#include "reports/analysis_window.h"

#include <memory>
#include <string>
#include <variant>

#include "analysis/analysis_text.h"
#include "analysis/planning_inputs.h"
#include "area/area_flight.h"
#include "compute/calculo.h"
#include "entry/flight_record.h"
#include "exports/flight_analysis.h"
#include "files/file_writer.h"
#include "framework/clipboard.h"
#include "framework/file_dialog.h"
#include "framework/t_print_document.h"
#include "reports/printed_report.h"
#include "resources/ids.h"
#include "text/cp1252.h"

using fotovuelo::cp1252::operator""_cp1252;

namespace fotovuelo::reports {

std::optional<std::string> AnalysisTextOf(const flightfile::Flight& flight, std::string& text) {
  // About 40 kB of tables: kept off the stack.
  const auto result = std::make_unique<FlightResult>();
  if (const auto refusal = ComputeFlight(flight.Form(), *result))
    return refusal->SpanishMessage();
  // A flight file's planning texts passed their filters, not their rules
  // (a 30 February reads): the analysis says which field to change.
  const auto inputs = analysis::ReadPlanning(flight.planning);
  if (const auto* refusal = std::get_if<analysis::PlanningRefusal>(&inputs))
    return refusal->SpanishMessage();
  std::optional<area::AreaMarks> marks;
  if (!flight.area.Empty()) {
    auto marked = area::MarkBlock(flight.area, *result);
    if (const auto* refusal = std::get_if<area::AreaRefusal>(&marked))
      return refusal->spanish;
    marks = std::move(std::get<area::AreaMarks>(marked));
  }
  text = analysis::AnalysisText(
      exports::AnalyseFlight(*result, std::get<analysis::PlanningInputs>(inputs),
                             marks ? &flight.area : nullptr, marks ? &*marks : nullptr));
  return std::nullopt;
}

void ShowAnalysis(framework::TWindow* parent, const TTransferStruct& record,
                  const TPlanningStruct& planning, const area::AreaOfInterest& area) {
  std::string text;
  flightfile::Flight flight = FlightOf(record, planning);
  flight.area = area;
  if (const auto refusal = AnalysisTextOf(flight, text)) {
    parent->MessageBox(*refusal, "No se puede analizar el vuelo",
                       framework::MB_OK | framework::MB_ICONEXCLAMATION);
    return;
  }
  // A child of the parent for as long as it runs, as "Resultados" is.
  auto dialog = std::make_unique<TAnalysisDialog>(parent, res::kAnalysisDialog, text);
  dialog->Execute();
}

}  // namespace fotovuelo::reports

// clang-format off
DEFINE_RESPONSE_TABLE1(TAnalysisDialog, framework::TDialog)
  EV_COMMAND(fotovuelo::res::kCmCopiar, CmCopiar),
  EV_COMMAND(fotovuelo::res::kCmImprimirAnalisis, CmImprimir),
END_RESPONSE_TABLE;
// clang-format on

TAnalysisDialog::TAnalysisDialog(framework::TWindow* parent, framework::TResId resId,
                                 const std::string& text)
    : framework::TDialog(parent, resId),
      DisplayAnalysis(new framework::TEdit(this, fotovuelo::res::kEditAnalysis,
                                           static_cast<unsigned>(text.size() + 1))),
      text_(text) {
  // The text is set in SetupWindow; the field takes no part in transfers.
  DisplayAnalysis->DisableTransfer();
}

TAnalysisDialog::~TAnalysisDialog() = default;

void TAnalysisDialog::SetupWindow() {
  framework::TDialog::SetupWindow();
  DisplayAnalysis->SetText(text_);
}

void TAnalysisDialog::CmCopiar() {
  framework::SetClipboardText(text_);
}

// The same pages as "&Imprimir..." of "A&rchivo" (header, date, page
// numbers), holding the analysis alone; written whole or not at all.
void TAnalysisDialog::CmImprimir() {
  const auto path = framework::GetSaveFileName(
      this, {"Imprimir el análisis en PDF"_cp1252, "PDF (*.pdf)", "analisis.pdf", "pdf"});
  if (!path)
    return;
  framework::TPrintDocument document;
  document.title = std::string("Análisis de planificación"_cp1252);
  document.date = fotovuelo::reports::PrintDate();
  document.text = text_;
  if (const auto failure = fotovuelo::files::WriteFile(*path, framework::PdfOf(document))) {
    // The writer's reason is the system's, in English.
    MessageBox(std::string("No se pudo escribir «"_cp1252) + framework::DisplayPath(*path) +
                   std::string("»; el archivo queda como estaba.\r\n\r\n"_cp1252) +
                   fotovuelo::cp1252::FromUtf8(*failure).value_or(*failure),
               "No se puede escribir el archivo", framework::MB_OK | framework::MB_ICONEXCLAMATION);
  }
}
