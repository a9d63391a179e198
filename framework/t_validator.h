// Validators check what a user types into an edit control: IsValidInput as
// each keystroke would change the text (a refused keystroke leaves the text as
// it was), IsValid over a whole text when the field is left or its dialog
// closes. Texts are Windows-1252.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/char_set.h"

namespace framework {

class TWindow;

class TValidator {
 public:
  virtual ~TValidator() = default;
  virtual bool IsValidInput(std::string_view text) const = 0;
  virtual bool IsValid(std::string_view text) const = 0;
  // Tells the user why text is not valid, in a message box owned by owner.
  virtual void Error(TWindow& owner, std::string_view text) const = 0;
};

// Admits only texts made of the characters of a set in the filter syntax
// ("0-9.", "S N"); see fotovuelo::CharSet.
class TFilterValidator : public TValidator {
 public:
  explicit TFilterValidator(std::string_view charSet) : description_(charSet), set_(charSet) {}
  bool IsValidInput(std::string_view text) const override { return !FirstInvalid(text); }
  bool IsValid(std::string_view text) const override { return !FirstInvalid(text); }
  void Error(TWindow& owner, std::string_view text) const override;

  // Position of the first character outside the set, if any.
  std::optional<std::size_t> FirstInvalid(std::string_view text) const;

 private:
  std::string description_;
  fotovuelo::CharSet set_;
};

}  // namespace framework
