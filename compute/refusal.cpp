/*
 * Builds a Refusal's two messages: the Spanish one quotes the form label in Windows-1252, and the
 * English one gives the English name and then that label converted to UTF-8. A refusal that names
 * a choice takes its label from the pair of radio buttons instead of from its field.
 */
#include "compute/refusal.h"

#include "text/cp1252.h"

namespace fotovuelo {

using cp1252::operator""_cp1252;

namespace {
constexpr std::string_view kOpenQuote = "El dato «"_cp1252;
constexpr std::string_view kCloseQuote = "»: "_cp1252;

constexpr FormChoiceInfo kEllipsoid{"WGS 84 / Hayford", "ellipsoid"};
constexpr FormChoiceInfo kCamera{"Analógico / Digital"_cp1252, "camera"};
}  // namespace

const FormChoiceInfo& ChoiceInfo(FormButton button) {
  // RButton1 and RButton2 map to the ellipsoid pair; any other button, RButton3 included, maps to
  // the camera pair.
  return button == FormButton::RButton1 || button == FormButton::RButton2 ? kEllipsoid : kCamera;
}

std::string Refusal::SpanishMessage() const {
  std::string message(kOpenQuote);
  message += choice ? ChoiceInfo(*choice).label : FieldInfo(field).label;
  message += kCloseQuote;
  message += rule_es;
  message += '.';
  return message;
}

std::string Refusal::EnglishMessage() const {
  if (choice) {
    const FormChoiceInfo& info = ChoiceInfo(*choice);
    return std::string(info.english) + " (" + cp1252::ToUtf8(info.label) + ") " + rule_en;
  }
  const FormFieldInfo& info = FieldInfo(field);
  return std::string(info.english) + " (" + cp1252::ToUtf8(info.label) + ") " + rule_en;
}

}  // namespace fotovuelo
