#include "entry/t_area_layer_dialog.h"

#include "resources/ids.h"

TAreaLayerDialog::TAreaLayerDialog(framework::TWindow* parent, framework::TResId resId,
                                   const std::vector<std::string>& layers, std::size_t& chosen)
    : framework::TDialog(parent, resId),
      layers_(layers),
      chosen_(chosen),
      list_(new framework::TListBox(this, fotovuelo::res::kListCapas)) {}

TAreaLayerDialog::~TAreaLayerDialog() = default;

void TAreaLayerDialog::SetupWindow() {
  framework::TDialog::SetupWindow();
  // The list is not sorted: its lines stand in the file's order, so a
  // position is a layer.
  for (const std::string& layer : layers_)
    list_->AddString(layer);
  list_->SetSelIndex(0);
}

void TAreaLayerDialog::CloseWindow(int retVal) {
  if (retVal == framework::IDOK) {
    const int selected = list_->GetSelIndex();
    chosen_ = selected < 0 ? 0 : static_cast<std::size_t>(selected);
  }
  framework::TDialog::CloseWindow(retVal);
}
