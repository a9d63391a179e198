/*
 * Connects the flight-file key table to the command line. FindKey scans the contiguous range from
 * KeysBegin to KeysEnd by name. ApplyKey checks a value with the flight file's own check and then
 * writes it into the form. RefusalKey and RefusedMessage choose which key a computation refusal is
 * reported under, preferring a field the user actually typed.
 */
#include "cli/calc_keys.h"

namespace fotovuelo::cli {

const CalcKey* KeysBegin() {
  return flightfile::FormKeys().data();
}
const CalcKey* KeysEnd() {
  // The keys form one contiguous array, so data() plus size() is its one-past-the-end pointer.
  return KeysBegin() + flightfile::FormKeys().size();
}

// Linear scan that returns the first key whose name matches exactly; an unknown name gives null.
const CalcKey* FindKey(std::string_view name) {
  for (const CalcKey* key = KeysBegin(); key != KeysEnd(); ++key) {
    if (key->name == name)
      return key;
  }
  return nullptr;
}

std::optional<std::string> ApplyKey(const CalcKey& key, std::string_view value, FormTexts& form) {
  // The value is checked before anything is stored, so a rejected value leaves the form unchanged.
  if (auto reason = flightfile::CheckValue(key, value))
    return "--" + std::string(key.name) + ": " + reason->english;
  switch (key.kind) {
    case flightfile::KeyKind::kText:
      form[*key.field] = std::string(value);
      break;
    case flightfile::KeyKind::kEllipsoid:
      // The two flags are always set as a pair, so any other value (such as "none") clears both.
      form.wgs84 = value == "wgs84" ? 1 : 0;
      form.hayford = value == "hayford" ? 1 : 0;
      break;
    case flightfile::KeyKind::kCamera:
      form.analogico = value == "analog" ? 1 : 0;
      form.digital = value == "digital" ? 1 : 0;
      break;
    default:  // not one of the 27
      break;
  }
  return std::nullopt;
}

std::string_view RefusalKey(const Refusal& refusal, const GivenFields& given) {
  // A choice refusal is named by its button: RButton1 or RButton2 means the ellipsoid, and any
  // other button means the camera.
  if (refusal.choice) {
    return *refusal.choice == FormButton::RButton1 || *refusal.choice == FormButton::RButton2
               ? "ellipsoid"
               : "camera";
  }
  const auto typed = [&](FormField field) { return given[static_cast<std::size_t>(field)]; };
  // The related fields are consulted only when the user left the refused field itself untyped; the
  // first typed one in `related` wins, and otherwise the field's own key is used.
  if (!typed(refusal.field)) {
    for (const FormField field : refusal.related) {
      if (typed(field))
        return KeyOf(field);
    }
  }
  return KeyOf(refusal.field);
}

std::string RefusedMessage(const Refusal& refusal, const GivenFields& given) {
  return "cannot compute the flight: --" + std::string(RefusalKey(refusal, given)) + ": " +
         refusal.EnglishMessage();
}

}  // namespace fotovuelo::cli
