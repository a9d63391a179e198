/*
 * Finds the first character that a filter validator's set refuses and builds the message box that
 * names that character and lists the admitted ones. The Spanish literals are kept in Windows-1252
 * through the _cp1252 literal, matching the text being checked.
 */
#include "framework/t_validator.h"

#include <string>

#include "framework/t_window.h"
#include "text/cp1252.h"

namespace framework {

using fotovuelo::cp1252::operator""_cp1252;

std::optional<std::size_t> TFilterValidator::FirstInvalid(std::string_view text) const {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!set_.Has(text[i]))
      return i;
  }
  return std::nullopt;
}

void TFilterValidator::Error(TWindow& owner, std::string_view text) const {
  std::string message;
  // When every character is admitted, as with an empty text, the message lists only the admitted
  // characters.
  if (const auto bad = FirstInvalid(text)) {
    message += "El carácter «"_cp1252;
    message += text[*bad];
    message += "» no se admite en este campo.\r\n"_cp1252;
  }
  message += "Caracteres admitidos: "_cp1252;
  message += description_;
  owner.MessageBox(message, "Dato no válido"_cp1252, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace framework
