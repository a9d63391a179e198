// What the computation needs of the data form, and nothing more: the text of
// each of its 25 numeric and hemisphere fields, and the check state of two
// radio buttons. The desktop form, the command-line tool and the tests each
// hand the computation a FlightForm.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace fotovuelo {

// The fields the computation reads, in the order it reads them.
enum class FormField : int {
  Mf,      // scale number, "Mf"
  f,       // focal length in mm, "f"
  LDIMSR,  // frame side along the line in mm, "Sl"
  ADIMSR,  // frame side across the line in mm, "Sa"
  P,       // forward overlap in %, "p"
  Q,       // side overlap in %, "q"
  L,       // area length in km, "L"
  A,       // area width in km, "A"
  VOBTU,   // shutter time in s, "T. Obturación"
  Vc,      // cruise speed in km/h, "V. Crucero"
  Vmi,     // minimum speed in km/h, "V. Mínima"
  Cotmin,  // lowest terrain in m, "Cota min."
  Cotmax,  // highest terrain in m, "Cota max."
  Cotmed,  // mean terrain in m, "Cota med."
  Lat_g,   // start latitude, degrees
  Lat_m,   // minutes
  Lat_s,   // seconds
  Lon_g,   // start longitude, degrees
  Lon_m,   // minutes
  Lon_s,   // seconds
  Az_g,    // azimuth of the lines, degrees
  Az_m,    // minutes
  Az_s,    // seconds
  Emis,    // hemisphere of the latitude, "S" is south
  Gree,    // side of Greenwich, "W" is west
};
inline constexpr std::size_t kFormFieldCount = 25;

// The radio buttons the computation asks, two pairs of which one is to be
// chosen.
enum class FormButton : int {
  RButton1,  // "WGS 84": checked selects WGS 84
  RButton2,  // "Hayford": checked selects Hayford (when "WGS 84" is not)
  RButton3,  // "Analógico": checked selects the analogue camera
  RButton4,  // "Digital": checked selects the digital camera (when "Analógico" is not)
};

// Everything the computation knows of one field: its label, how many
// characters it accepts, which characters, and the buffer it is read into.
// Which control of the desktop form holds it is the form's business (entry/).
struct FormFieldInfo {
  FormField field;
  std::string_view label;     // the form's label, Windows-1252 ("T. Obturación")
  std::string_view english;   // a short English name for messages
  std::size_t width;          // record width: the edit's text limit, terminator included
  std::string_view filter;    // accepted characters, in the filter syntax ("0-9.")
  std::size_t read_capacity;  // buffer the computation reads the text into
};

const FormFieldInfo& FieldInfo(FormField field);
const std::array<FormFieldInfo, kFormFieldCount>& AllFields();

// The data form as the computation sees it.
class FlightForm {
 public:
  virtual ~FlightForm() = default;

  // Copies at most capacity - 1 characters of the field's text into buffer
  // and terminates it, as reading a control's window text does.
  virtual void GetFieldText(FormField field, char* buffer, std::size_t capacity) const = 0;

  // The button's check state: 1 is checked, anything else is not.
  virtual unsigned GetCheck(FormButton button) const = 0;
};

// A form held as plain texts (Windows-1252) and two check states: for the
// command-line tool, the tests and the benchmarks.
class FormTexts final : public FlightForm {
 public:
  std::array<std::string, kFormFieldCount> texts;
  unsigned wgs84 = 0;      // state of "WGS 84"
  unsigned hayford = 0;    // state of "Hayford"
  unsigned analogico = 0;  // state of "Analógico"
  unsigned digital = 0;    // state of "Digital"

  std::string& operator[](FormField field) { return texts[static_cast<std::size_t>(field)]; }
  const std::string& operator[](FormField field) const {
    return texts[static_cast<std::size_t>(field)];
  }

  void GetFieldText(FormField field, char* buffer, std::size_t capacity) const override;
  unsigned GetCheck(FormButton button) const override;

  // The worked flight: scale 15000, focal 152.4 mm, frame 230 x 230 mm,
  // overlaps 60 / 30 %, area 10 x 5 km, shutter 0.002 s, speeds 250 / 150
  // km/h, terrain 100 / 500 / 300 m, analogue camera, WGS 84, start point
  // 40° 0' 0" N, 3° 0' 0" W, azimuth 0° 0' 0".
  static FormTexts WorkedFlight();
};

}  // namespace fotovuelo
