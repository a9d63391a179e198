// Asked of the response tables before a command is offered (a menu opening):
// a handler registered with EV_COMMAND_ENABLE decides whether the command is
// available now, and may give the item its text. The framework applies the
// answer to the menu item; when no handler answers, the command is available
// exactly when some handler would receive it.
#pragma once

#include <string_view>

namespace framework {

class TCommandEnabler {
 public:
  explicit TCommandEnabler(unsigned id) : id_(id) {}
  virtual ~TCommandEnabler() = default;

  unsigned GetId() const { return id_; }
  virtual void Enable(bool enable = true) { enabled_ = enable; }
  bool IsEnabled() const { return enabled_; }
  // The item's text (Windows-1252, with its mnemonic); an empty text hides
  // the item, and a separator with nothing shown after it goes with it.
  virtual void SetText(std::string_view) {}

 private:
  unsigned id_;
  bool enabled_ = true;
};

}  // namespace framework
