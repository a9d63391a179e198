/*
 * Reads and writes a button's checked state and copies it to and from a transfer buffer as a
 * 32-bit BF_ value.
 */
#include "framework/t_check_box.h"

#include <QAbstractButton>
#include <cstring>

#include "framework/detail/window_impl.h"

namespace framework {

namespace {
// Null when the window has no widget or its widget is not a button.
QAbstractButton* ButtonOf(const TWindow& w) {
  return qobject_cast<QAbstractButton*>(w.GetImpl().widget.data());
}
}  // namespace

std::uint32_t TCheckBox::GetCheck() const {
  const QAbstractButton* button = ButtonOf(*this);
  // A button that does not exist reads as BF_UNCHECKED.
  return button != nullptr && button->isChecked() ? BF_CHECKED : BF_UNCHECKED;
}

void TCheckBox::SetCheck(std::uint32_t state) {
  if (QAbstractButton* button = ButtonOf(*this))
    button->setChecked(state != BF_UNCHECKED);
}

void TCheckBox::TransferField(void* field, TTransferDirection direction) {
  // The field may sit at any byte of a packed buffer: copy, never cast.
  std::uint32_t state = 0;
  // tdGetData writes the field from the button; the other direction sets the button from the
  // field.
  if (direction == tdGetData) {
    state = GetCheck();
    std::memcpy(field, &state, sizeof state);
  } else {
    std::memcpy(&state, field, sizeof state);
    SetCheck(state);
  }
}

}  // namespace framework
