/*
 * Converts between the dialog's transfer records and a Flight. FlightOf copies the 25 form texts,
 * the radio and check states, the list box lines and the note out of a record. RecordOf and
 * PlanningRecordOf write them back into fixed-width character fields, cutting any text that does
 * not fit. Reading and writing walk the same field lists, so a field added to one list is handled
 * in both directions. SameData compares two flights while ignoring the order of their info lines.
 */
#include "entry/flight_record.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/t_defs.h"

namespace fotovuelo {

using flightfile::Camera;
using flightfile::Ellipsoid;
using flightfile::Flight;

namespace {

template <std::size_t N>
std::string_view TextOf(const char (&field)[N]) {
  // strnlen stops at the array's end, so a field filled with no NUL gives its N characters and is
  // not read past.
  return std::string_view(field, strnlen(field, N));
}

template <std::size_t N>
void Fill(char (&field)[N], std::string_view text) {
  // Clearing first pads the field with NULs, and copying at most N - 1 characters keeps the last
  // byte NUL: a 12-character text put into char[8] keeps its first 7.
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Calls f(FormField, record field) for the 25 texts, in FormField order.
template <class Record, class F>
void ForEachText(Record& r, F f) {
  // Record is deduced const in FlightOf and mutable in RecordOf, so reading and writing share this
  // one list of pairs.
  f(FormField::Mf, r.Mf_Edit);
  f(FormField::f, r.f_Edit);
  f(FormField::LDIMSR, r.LDIMSR_Edit);
  f(FormField::ADIMSR, r.ADIMSR_Edit);
  f(FormField::P, r.P_Edit);
  f(FormField::Q, r.Q_Edit);
  f(FormField::L, r.L_Edit);
  f(FormField::A, r.A_Edit);
  f(FormField::VOBTU, r.VOBTU_Edit);
  f(FormField::Vc, r.Vc_Edit);
  f(FormField::Vmi, r.Vmi_Edit);
  f(FormField::Cotmin, r.Cotmin_Edit);
  f(FormField::Cotmax, r.Cotmax_Edit);
  f(FormField::Cotmed, r.Cotmed_Edit);
  f(FormField::Lat_g, r.Edit_Latg);
  f(FormField::Lat_m, r.Edit_Latm);
  f(FormField::Lat_s, r.Edit_Lats);
  f(FormField::Lon_g, r.Edit_Long);
  f(FormField::Lon_m, r.Edit_Lonm);
  f(FormField::Lon_s, r.Edit_Lons);
  f(FormField::Az_g, r.Edit_Azg);
  f(FormField::Az_m, r.Edit_Azm);
  f(FormField::Az_s, r.Edit_Azs);
  f(FormField::Emis, r.Edit_Emis);
  f(FormField::Gree, r.Edit_Gree);
}

// Calls f(PlanningField, record field) for the eight planning texts.
template <class Record, class F>
void ForEachPlanningText(Record& r, F f) {
  using analysis::PlanningField;
  f(PlanningField::PixelSize, r.PixelSize);
  f(PlanningField::CameraCycle, r.CameraCycle);
  f(PlanningField::Date, r.Date);
  f(PlanningField::UtcOffset, r.UtcOffset);
  f(PlanningField::SunMinElevation, r.SunMinElevation);
  f(PlanningField::WindFrom, r.WindFrom);
  f(PlanningField::WindSpeed, r.WindSpeed);
  f(PlanningField::BankAngle, r.BankAngle);
}

std::uint32_t State(bool checked) {
  return checked ? framework::BF_CHECKED : framework::BF_UNCHECKED;
}

}  // namespace

Flight FlightOf(const TTransferStruct& r) {
  Flight flight;
  ForEachText(r, [&flight](FormField field, const auto& text) {
    flight[field] = std::string(TextOf(text));
  });
  // By value: the packed states may lie at odd addresses.
  const std::uint32_t wgs84 = r.WGS84, hayford = r.Hayford;
  const std::uint32_t analog = r.VAnalogico, digital = r.VDigital;
  // WGS 84 is tested first, so with both buttons checked the flight takes WGS 84, and with neither
  // checked it takes kNone; the camera below favours analog in the same way.
  flight.ellipsoid = wgs84 == framework::BF_CHECKED     ? Ellipsoid::kWgs84
                     : hayford == framework::BF_CHECKED ? Ellipsoid::kHayford
                                                        : Ellipsoid::kNone;
  flight.camera = analog == framework::BF_CHECKED    ? Camera::kAnalog
                  : digital == framework::BF_CHECKED ? Camera::kDigital
                                                     : Camera::kNone;
  const std::uint32_t rural = r.CheckBox1, urban = r.CheckBox2, mountain = r.CheckBox3;
  const std::uint32_t photogrammetry = r.CheckBox4, interpretation = r.CheckBox5;
  // Any state other than BF_UNCHECKED reads as true, whereas the radio buttons above count only
  // when they equal BF_CHECKED.
  flight.zone_rural = rural != framework::BF_UNCHECKED;
  flight.zone_urban = urban != framework::BF_UNCHECKED;
  flight.zone_mountain = mountain != framework::BF_UNCHECKED;
  flight.purpose_photogrammetry = photogrammetry != framework::BF_UNCHECKED;
  flight.purpose_photointerpretation = interpretation != framework::BF_UNCHECKED;
  flight.info = r.ListBoxData.Get().Strings;
  flight.note = std::string(TextOf(r.LBDataEdit));
  return flight;
}

Flight FlightOf(const TTransferStruct& record, const TPlanningStruct& planning) {
  Flight flight = FlightOf(record);
  ForEachPlanningText(planning, [&flight](analysis::PlanningField field, const auto& text) {
    flight.planning[field] = std::string(TextOf(text));
  });
  return flight;
}

TPlanningStruct PlanningRecordOf(const Flight& flight) {
  TPlanningStruct r;
  ForEachPlanningText(r, [&flight](analysis::PlanningField field, auto& text) {
    Fill(text, flight.planning[field]);
  });
  return r;
}

TTransferStruct RecordOf(const Flight& flight) {
  TTransferStruct r;
  ForEachText(r, [&flight](FormField field, auto& text) { Fill(text, flight[field]); });
  // Each radio pair gets at most one checked button; a kNone ellipsoid or camera leaves both
  // buttons unchecked.
  r.WGS84 = State(flight.ellipsoid == Ellipsoid::kWgs84);
  r.Hayford = State(flight.ellipsoid == Ellipsoid::kHayford);
  r.VAnalogico = State(flight.camera == Camera::kAnalog);
  r.VDigital = State(flight.camera == Camera::kDigital);
  r.CheckBox1 = State(flight.zone_rural);
  r.CheckBox2 = State(flight.zone_urban);
  r.CheckBox3 = State(flight.zone_mountain);
  r.CheckBox4 = State(flight.purpose_photogrammetry);
  r.CheckBox5 = State(flight.purpose_photointerpretation);
  framework::TListBoxData& list = r.ListBoxData.Get();
  // Each line is cut to kFreeTextWidth - 1 characters before it is added.
  list.Clear();
  for (const std::string& line : flight.info)
    list.AddString(line.substr(0, flightfile::kFreeTextWidth - 1));
  Fill(r.LBDataEdit, flight.note);
  return r;
}

bool SameData(const Flight& a, const Flight& b) {
  if (a.info.size() != b.info.size())
    return false;
  // Sorted copies let the comparison ignore the order of the info lines, so [b, a] equals [a, b],
  // while every other member must still match.
  Flight sortedA = a, sortedB = b;
  std::sort(sortedA.info.begin(), sortedA.info.end());
  std::sort(sortedB.info.begin(), sortedB.info.end());
  return sortedA == sortedB;
}

}  // namespace fotovuelo
