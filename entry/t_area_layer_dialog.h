// "Capa de la zona" (dialog template 420): which layer of a file with
// several layers of polygons is the survey area. "Aceptar" takes the line
// selected (the first when none is); "Cancelar" (Esc) takes none.
#pragma once

#include <string>
#include <vector>

#include "framework/t_dialog.h"
#include "framework/t_list_box.h"

class TAreaLayerDialog : public framework::TDialog {
 public:
  // `layers` in Windows-1252, as the list shows them; `chosen` gets the index
  // of the one taken when the dialog closes with IDOK.
  TAreaLayerDialog(framework::TWindow* parent, framework::TResId resId,
                   const std::vector<std::string>& layers, std::size_t& chosen);
  ~TAreaLayerDialog() override;

  void SetupWindow() override;
  void CloseWindow(int retVal = framework::IDOK) override;

 private:
  const std::vector<std::string>& layers_;
  std::size_t& chosen_;
  framework::TListBox* list_;
};
