/*
 * Holds the description of each of the form's 25 fields, indexed by field so that FieldInfo and
 * AllFields can look it up directly, and implements FormTexts, a form kept as plain strings.
 * FormTexts copies its texts out the way a control's window text is read and reports its four
 * check states. WorkedFlight fills every field of a FormTexts with an example flight.
 */
#include "compute/flight_form.h"

#include <algorithm>
#include <cstring>

#include "text/cp1252.h"

namespace fotovuelo {

using cp1252::operator""_cp1252;

namespace {

// Filters in the filter syntax: whole-number fields take digits only, and decimal fields also take
// the point. The computation tells a decimal field from a whole-number one by looking for '.' in
// its filter.
constexpr std::string_view kDigits = "0-9";
constexpr std::string_view kDecimal = "0-9.";

// In the order the computation reads them. The L and A buffers are one wider
// than their fields; every buffer holds the whole text of its field.
constexpr std::array<FormFieldInfo, kFormFieldCount> kFields = {{
    {FormField::Mf, "Mf", "scale", 7, kDigits, 7},
    {FormField::f, "f", "focal length", 8, kDecimal, 8},
    {FormField::LDIMSR, "Sl", "sensor length", 7, kDecimal, 7},
    {FormField::ADIMSR, "Sa", "sensor width", 7, kDecimal, 7},
    {FormField::P, "p", "forward overlap", 3, kDigits, 3},
    {FormField::Q, "q", "side overlap", 3, kDigits, 3},
    {FormField::L, "L", "area length", 4, kDecimal, 5},
    {FormField::A, "A", "area width", 4, kDecimal, 5},
    {FormField::VOBTU, "T. Obturación"_cp1252, "shutter time", 8, kDecimal, 8},
    {FormField::Vc, "V. Crucero", "cruise speed", 5, kDigits, 5},
    {FormField::Vmi, "V. Mínima"_cp1252, "minimum speed", 5, kDigits, 5},
    {FormField::Cotmin, "Cota min.", "lowest terrain", 5, kDigits, 5},
    {FormField::Cotmax, "Cota max.", "highest terrain", 5, kDigits, 5},
    {FormField::Cotmed, "Cota med.", "mean terrain", 5, kDigits, 5},
    {FormField::Lat_g, "Lat0 (grados)", "start latitude degrees", 4, kDigits, 4},
    {FormField::Lat_m, "Lat0 (minutos)", "start latitude minutes", 3, kDigits, 3},
    {FormField::Lat_s, "Lat0 (segundos)", "start latitude seconds", 6, kDecimal, 6},
    {FormField::Lon_g, "Lon0 (grados)", "start longitude degrees", 4, kDigits, 4},
    {FormField::Lon_m, "Lon0 (minutos)", "start longitude minutes", 3, kDigits, 3},
    {FormField::Lon_s, "Lon0 (segundos)", "start longitude seconds", 6, kDecimal, 6},
    {FormField::Az_g, "Acimut (grados)", "azimuth degrees", 4, kDigits, 4},
    {FormField::Az_m, "Acimut (minutos)", "azimuth minutes", 3, kDigits, 3},
    {FormField::Az_s, "Acimut (segundos)", "azimuth seconds", 6, kDecimal, 6},
    {FormField::Emis, "N/S", "latitude hemisphere", 2, "S N", 2},
    {FormField::Gree, "E/W", "longitude side", 2, "E W", 2},
}};

// Checked at compile time: each entry sits at the index of its enum value, which FieldInfo's
// direct indexing relies on, and no read buffer is narrower than its field's width. Reordering the
// table therefore stops the build instead of silently returning the wrong field.
static_assert([] {
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    if (static_cast<std::size_t>(kFields[i].field) != i)
      return false;
    if (kFields[i].read_capacity < kFields[i].width)
      return false;
  }
  return true;
}());

}  // namespace

// The field must be one of the enum's values, because the index is not checked.
const FormFieldInfo& FieldInfo(FormField field) {
  return kFields[static_cast<std::size_t>(field)];
}

const std::array<FormFieldInfo, kFormFieldCount>& AllFields() {
  return kFields;
}

// With capacity 0 the buffer is left untouched. Otherwise a longer text is cut to capacity - 1
// characters, so "152.4" with capacity 4 gives "152".
void FormTexts::GetFieldText(FormField field, char* buffer, std::size_t capacity) const {
  if (capacity == 0)
    return;
  const std::string& text = (*this)[field];
  const std::size_t n = std::min(text.size(), capacity - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// Each button maps to one stored state. The final return covers a value outside the enum, which
// reads as not checked.
unsigned FormTexts::GetCheck(FormButton button) const {
  switch (button) {
    case FormButton::RButton1:
      return wgs84;
    case FormButton::RButton2:
      return hayford;
    case FormButton::RButton3:
      return analogico;
    case FormButton::RButton4:
      return digital;
  }
  return 0;
}

// Only "WGS 84" and "Analógico" are checked, while Hayford and Digital stay 0, so each pair has
// exactly one choice.
FormTexts FormTexts::WorkedFlight() {
  FormTexts form;
  form[FormField::Mf] = "15000";
  form[FormField::f] = "152.4";
  form[FormField::LDIMSR] = "230";
  form[FormField::ADIMSR] = "230";
  form[FormField::P] = "60";
  form[FormField::Q] = "30";
  form[FormField::L] = "10";
  form[FormField::A] = "5";
  form[FormField::VOBTU] = "0.002";
  form[FormField::Vc] = "250";
  form[FormField::Vmi] = "150";
  form[FormField::Cotmin] = "100";
  form[FormField::Cotmax] = "500";
  form[FormField::Cotmed] = "300";
  form[FormField::Lat_g] = "40";
  form[FormField::Lat_m] = "0";
  form[FormField::Lat_s] = "0";
  form[FormField::Lon_g] = "3";
  form[FormField::Lon_m] = "0";
  form[FormField::Lon_s] = "0";
  form[FormField::Az_g] = "0";
  form[FormField::Az_m] = "0";
  form[FormField::Az_s] = "0";
  // "N" reads as north and "W" as west, because only an 'S' or a 'W' in these texts changes the
  // side.
  form[FormField::Emis] = "N";
  form[FormField::Gree] = "W";
  form.wgs84 = 1;
  form.analogico = 1;
  return form;
}

}  // namespace fotovuelo
