// "Planificación" (dialog template 400): the eight inputs of the planning
// analysis, a modal dialog bound to the planning record. Each edit takes the
// characters and the length its field takes (the command line's and the
// flight file's rules); "Aceptar" reads the eight texts as the analysis will
// and refuses the first it cannot take with a Spanish message naming the
// field, puts the focus on it and stores nothing; "Cancelar" (Esc) stores
// nothing.
#pragma once

#include <array>

#include "analysis/planning_inputs.h"
#include "entry/t_planning_struct.h"
#include "framework/t_dialog.h"
#include "framework/t_edit.h"

class TPlanningDialog : public framework::TDialog {
 public:
  TPlanningDialog(framework::TWindow* parent, framework::TResId resId, TPlanningStruct& transfer);
  ~TPlanningDialog() override;

  // "Aceptar": stores the edits into the record and closes when the analysis
  // takes every text; otherwise says why and stays, the record untouched.
  void CloseWindow(int retVal = framework::IDOK) override;

  framework::TEdit* EditOf(fotovuelo::analysis::PlanningField field) const;
  static int ControlIdOf(fotovuelo::analysis::PlanningField field);

 private:
  // The edits, children of the dialog, in the order of PlanningField.
  std::array<framework::TEdit*, fotovuelo::analysis::kPlanningFieldCount> edits_{};
};
