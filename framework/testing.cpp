/*
 * Exposes the Qt widgets and actions behind framework windows, through the window's implementation
 * or the number properties that widgets and actions carry.
 */
#include "framework/testing.h"

#include "framework/detail/window_impl.h"

namespace framework::testing {

QWidget* WidgetOf(const TWindow& window) {
  return window.GetImpl().widget.data();
}

QWidget* ControlOf(const TWindow& dialog, int id) {
  const auto& controls = dialog.GetImpl().controls;
  const auto found = controls.find(id);
  return found == controls.end() ? nullptr : found->second.data();
}

QWidget* ControlIn(const QWidget& dialog, int id) {
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    // Widgets without the property give an invalid variant and are passed over; the first match in
    // findChildren order is returned.
    const QVariant number = child->property(detail::kControlIdProperty);
    if (number.isValid() && number.toInt() == id)
      return child;
  }
  return nullptr;
}

int CommandOf(const QAction& action) {
  const QVariant command = action.property(detail::kMenuCommandProperty);
  return command.isValid() ? command.toInt() : -1;
}

}  // namespace framework::testing
