/*
 * Builds one filtered edit per planning field, binds the planning record as the transfer buffer,
 * and on "Aceptar" lets the record change only after the filters and analysis::ReadPlanning have
 * both accepted every text. Edits are indexed by PlanningField's value in edits_ and kControlIds
 * alike, so EditOf and ControlIdOf agree for each field.
 */
#include "entry/t_planning_dialog.h"

#include <variant>

#include "framework/t_validator.h"
#include "resources/ids.h"
#include "text/cp1252.h"

using fotovuelo::analysis::PlanningField;
namespace analysis = fotovuelo::analysis;
namespace res = fotovuelo::res;
using fotovuelo::cp1252::operator""_cp1252;

namespace {

// Listed in PlanningField order: a control's array index is its field's value, so this order must
// follow the enum.
constexpr std::array<int, analysis::kPlanningFieldCount> kControlIds = {
    res::kEditPixelSize,       res::kEditCameraCycle, res::kEditDate,      res::kEditUtcOffset,
    res::kEditSunMinElevation, res::kEditWindFrom,    res::kEditWindSpeed, res::kEditBankAngle,
};

}  // namespace

TPlanningDialog::TPlanningDialog(framework::TWindow* parent, framework::TResId resId,
                                 TPlanningStruct& transfer)
    : framework::TDialog(parent, resId) {
  // In the order of the record's fields, each as wide as its field.
  for (const analysis::PlanningFieldInfo& info : analysis::AllPlanningFields()) {
    const auto k = static_cast<std::size_t>(info.field);
    edits_[k] = new framework::TEdit(this, kControlIds[k], static_cast<unsigned>(info.width));
    edits_[k]->SetValidator(new framework::TFilterValidator(info.filter));
  }
  // Bound only after every edit exists, in the record's field order.
  SetTransferBuffer(transfer);
}

TPlanningDialog::~TPlanningDialog() = default;

framework::TEdit* TPlanningDialog::EditOf(PlanningField field) const {
  return edits_[static_cast<std::size_t>(field)];
}

int TPlanningDialog::ControlIdOf(PlanningField field) {
  return kControlIds[static_cast<std::size_t>(field)];
}

void TPlanningDialog::CloseWindow(int retVal) {
  if (retVal == framework::IDOK) {
    // Every field's own check first (the filters), so that nothing is stored
    // unless the dialog then closes.
    if (!CanClose())
      return;
    analysis::PlanningTexts texts;
    for (const analysis::PlanningFieldInfo& info : analysis::AllPlanningFields())
      texts[info.field] = EditOf(info.field)->GetText();
    // The texts about to be stored are first read as the analysis reads them, so the record only
    // ever holds texts the analysis takes.
    const auto read = analysis::ReadPlanning(texts);
    if (const auto* refusal = std::get_if<analysis::PlanningRefusal>(&read)) {
      MessageBox(refusal->SpanishMessage(), "Planificación"_cp1252,
                 framework::MB_OK | framework::MB_ICONEXCLAMATION);
      EditOf(refusal->field)->SetFocus();
      return;
    }
    // Reached only with every text accepted; this is the one place where the edits reach the
    // record.
    TransferData(framework::tdGetData);
  }
  framework::TDialog::CloseWindow(retVal);
}
