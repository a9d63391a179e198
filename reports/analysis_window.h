// "&Análisis": the planning analysis of the stored data in a read-only text
// window like "Resultados" (template 310), the same text
// `fotovuelo-calc --format analysis` prints for the same flight.
#pragma once

#include <optional>
#include <string>

#include "entry/t_planning_struct.h"
#include "entry/t_transfer_struct.h"
#include "flightfile/flight.h"
#include "framework/t_dialog.h"
#include "framework/t_edit.h"

namespace fotovuelo::reports {

// The analysis text of a flight (Windows-1252, CR LF) in `text`; or, when the
// computation refuses the flight or the analysis a planning text, nothing in
// `text` and the Spanish message (Windows-1252) that says why.
std::optional<std::string> AnalysisTextOf(const flightfile::Flight& flight, std::string& text);

// Computes the analysis of the records, over the survey area `area` keeps
// (none: a block typed by hand), and shows it in the modal analysis window,
// owned by parent; a refusal is said in a message box instead.
void ShowAnalysis(framework::TWindow* parent, const TTransferStruct& record,
                  const TPlanningStruct& planning, const area::AreaOfInterest& area = {});

}  // namespace fotovuelo::reports

// The analysis window: the text in one field that can be scrolled, selected
// and copied but not changed, "&Copiar", which copies all of it, and
// "&Imprimir...", which writes it as a PDF of A4 pages.
class TAnalysisDialog : public framework::TDialog {
 public:
  // text must outlive the dialog.
  TAnalysisDialog(framework::TWindow* parent, framework::TResId resId, const std::string& text);
  ~TAnalysisDialog() override;

  framework::TEdit* DisplayAnalysis;  // res::kEditAnalysis, a child of the dialog

  DECLARE_RESPONSE_TABLE(TAnalysisDialog);

 protected:
  void SetupWindow() override;
  void CmCopiar();
  void CmImprimir();

 private:
  const std::string& text_;
};
