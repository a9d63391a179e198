// Check boxes and radio buttons, two-state. In a transfer buffer each takes
// an unsigned 32-bit field holding BF_UNCHECKED or BF_CHECKED.
#pragma once

#include <cstdint>

#include "framework/t_control.h"

namespace framework {

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  bool MatchesKind(TControlKind kind) const override { return kind == TControlKind::CheckBox; }

  std::uint32_t GetCheck() const;
  // Any state other than BF_UNCHECKED checks the button. Setting a state
  // touches only this button, as clicking does not.
  void SetCheck(std::uint32_t state);

 protected:
  std::size_t TransferSize() const override { return sizeof(std::uint32_t); }
  void TransferField(void* field, TTransferDirection direction) override;
};

// Choosing a radio button clears the other radio buttons of its group; a
// group runs from a template control marked as a group start to the next one.
class TRadioButton : public TCheckBox {
 public:
  using TCheckBox::TCheckBox;
  bool MatchesKind(TControlKind kind) const override { return kind == TControlKind::RadioButton; }
};

}  // namespace framework
