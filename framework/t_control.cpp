#include "framework/t_control.h"

#include <cstdio>

#include "framework/detail/window_impl.h"

namespace framework {

TControl::TControl(TWindow* parent, int resourceId) : TWindow(parent) {
  GetImpl().id = resourceId;
}

// The dialog has already checked that its template has a control of a
// matching kind for every control object.
bool TControl::CreateWindowObject() {
  QWidget* widget = nullptr;
  if (TWindow* parent = GetParent()) {
    const auto& controls = parent->GetImpl().controls;
    if (const auto found = controls.find(GetId()); found != controls.end())
      widget = found->second;
  }
  if (widget == nullptr) {
    std::fprintf(stderr, "fotovuelo: the dialog has no control %d\n", GetId());
    return false;
  }
  detail::SetOwner(widget, this);
  GetImpl().widget = widget;
  return true;
}

}  // namespace framework
