// "Importar zona" (dialog template 410): how the block is laid over the
// area. The azimuth of the lines is the form's own ("actual") or the one whose
// block, trimmed to the area, is flown in the least time ("óptimo"); the
// margin is metres round the area, empty for half a footprint. "Importar"
// refuses a margin that is not a number of metres with a Spanish message
// naming the field, and stays; "Cancelar" (Esc) chooses nothing.
#pragma once

#include <optional>
#include <string>

#include "framework/t_check_box.h"
#include "framework/t_dialog.h"
#include "framework/t_edit.h"

class TAreaImportDialog : public framework::TDialog {
 public:
  // The choice the dialog opens with, and, once it closes with IDOK, the
  // person's: `optimum` the best azimuth, `margin` the metres (none: half a
  // footprint) and `marginText` as typed.
  struct Choice {
    bool optimum = true;
    std::string marginText;
    std::optional<double> margin;
  };

  TAreaImportDialog(framework::TWindow* parent, framework::TResId resId, Choice& choice);
  ~TAreaImportDialog() override;

  void SetupWindow() override;
  void CloseWindow(int retVal = framework::IDOK) override;

 private:
  Choice& choice_;
  framework::TRadioButton* actual_;
  framework::TRadioButton* optimum_;
  framework::TEdit* margin_;
};
