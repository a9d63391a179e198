#include "reports/analysis_window.h"

#include <memory>
#include <variant>

#include "analysis/analysis_text.h"
#include "analysis/planning_inputs.h"
#include "compute/calculo.h"
#include "entry/flight_record.h"
#include "exports/flight_analysis.h"
#include "framework/clipboard.h"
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
  text = analysis::AnalysisText(
      exports::AnalyseFlight(*result, std::get<analysis::PlanningInputs>(inputs)));
  return std::nullopt;
}

void ShowAnalysis(framework::TWindow* parent, const TTransferStruct& record,
                  const TPlanningStruct& planning) {
  std::string text;
  if (const auto refusal = AnalysisTextOf(FlightOf(record, planning), text)) {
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
