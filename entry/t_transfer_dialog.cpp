#include "entry/t_transfer_dialog.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "compute/c_numbers.h"
#include "compute/calculo.h"
#include "entry/t_information_list.h"
#include "framework/t_validator.h"
#include "resources/ids.h"

using fotovuelo::FormField;
namespace res = fotovuelo::res;

int n = 0;

namespace {

// Where each field the computation reads sits on the form: its control and
// the member that holds the control. Indexed by FormField, whose order is
// also the order in which the form creates these edits.
struct FieldControl {
  FormField field;
  int id;
  framework::TEdit* TTransferDialog::*edit;
};

constexpr std::array<FieldControl, fotovuelo::kFormFieldCount> kFieldControls = {{
    {FormField::Mf, res::kEditMf, &TTransferDialog::Mf_Edit},
    {FormField::f, res::kEditF, &TTransferDialog::f_Edit},
    {FormField::LDIMSR, res::kEditLdimsr, &TTransferDialog::LDIMSR_Edit},
    {FormField::ADIMSR, res::kEditAdimsr, &TTransferDialog::ADIMSR_Edit},
    {FormField::P, res::kEditP, &TTransferDialog::P_Edit},
    {FormField::Q, res::kEditQ, &TTransferDialog::Q_Edit},
    {FormField::L, res::kEditL, &TTransferDialog::L_Edit},
    {FormField::A, res::kEditA, &TTransferDialog::A_Edit},
    {FormField::VOBTU, res::kEditVobtu, &TTransferDialog::VOBTU_Edit},
    {FormField::Vc, res::kEditVc, &TTransferDialog::Vc_Edit},
    {FormField::Vmi, res::kEditVmi, &TTransferDialog::Vmi_Edit},
    {FormField::Cotmin, res::kEditCotmin, &TTransferDialog::Cotmin_Edit},
    {FormField::Cotmax, res::kEditCotmax, &TTransferDialog::Cotmax_Edit},
    {FormField::Cotmed, res::kEditCotmed, &TTransferDialog::Cotmed_Edit},
    {FormField::Lat_g, res::kEditLatg, &TTransferDialog::Edit_Latg},
    {FormField::Lat_m, res::kEditLatm, &TTransferDialog::Edit_Latm},
    {FormField::Lat_s, res::kEditLats, &TTransferDialog::Edit_Lats},
    {FormField::Lon_g, res::kEditLong, &TTransferDialog::Edit_Long},
    {FormField::Lon_m, res::kEditLonm, &TTransferDialog::Edit_Lonm},
    {FormField::Lon_s, res::kEditLons, &TTransferDialog::Edit_Lons},
    {FormField::Az_g, res::kEditAzg, &TTransferDialog::Edit_Azg},
    {FormField::Az_m, res::kEditAzm, &TTransferDialog::Edit_Azm},
    {FormField::Az_s, res::kEditAzs, &TTransferDialog::Edit_Azs},
    {FormField::Emis, res::kEditEmis, &TTransferDialog::Edit_Emis},
    {FormField::Gree, res::kEditGree, &TTransferDialog::Edit_Gree},
}};

static_assert([] {
  for (std::size_t i = 0; i < kFieldControls.size(); ++i) {
    if (static_cast<std::size_t>(kFieldControls[i].field) != i)
      return false;
  }
  return true;
}());

const FieldControl& FieldControlOf(FormField field) {
  return kFieldControls[static_cast<std::size_t>(field)];
}

// An edit with the text limit of its record field and, unless it is the
// free "Dato:" line, the character filter of its field.
framework::TEdit* FieldEdit(framework::TWindow* form, int id, std::size_t width,
                            std::string_view filter) {
  auto* edit = new framework::TEdit(form, id, static_cast<unsigned>(width));
  if (!filter.empty())
    edit->SetValidator(new framework::TFilterValidator(filter));
  return edit;
}

// The edits of the fields first to last, in FormField order, each with the
// limit and filter the computation gives its field.
void CreateFieldEdits(TTransferDialog& form, FormField first, FormField last) {
  for (auto i = static_cast<std::size_t>(first); i <= static_cast<std::size_t>(last); ++i) {
    const FieldControl& control = kFieldControls[i];
    const fotovuelo::FormFieldInfo& info = fotovuelo::FieldInfo(control.field);
    form.*control.edit = FieldEdit(&form, control.id, info.width, info.filter);
  }
}

// What "&Calcular" reads: the live controls of the form, not the record.
class LiveForm final : public fotovuelo::FlightForm {
 public:
  explicit LiveForm(const TTransferDialog& form) : form_(form) {}
  void GetFieldText(FormField field, char* buffer, std::size_t capacity) const override {
    form_.EditOf(field)->GetText(buffer, static_cast<int>(capacity));
  }
  unsigned GetCheck(fotovuelo::FormButton button) const override {
    return form_.ButtonOf(button)->GetCheck();
  }

 private:
  const TTransferDialog& form_;
};

// "Vuelo calculado: 24 fotogramas en 3 fajas, altura 2286 m": what
// "&Calcular" computed from the form, the flying height written as the
// report writes it. Only for a form the computation accepts.
std::string ComputedSummary(const fotovuelo::FlightForm& form) {
  fotovuelo::FlightParameters p;
  fotovuelo::ComputeFlightParameters(fotovuelo::ReadForm(form), p);
  char height[32];
  const std::size_t length =
      fotovuelo::FormatGeneral(static_cast<long double>(p.Hm), 7, height, sizeof height);
  return "Vuelo calculado: " + std::to_string(p.N) +
         (p.N == 1 ? " fotograma en " : " fotogramas en ") + std::to_string(p.nfajas) +
         (p.nfajas == 1 ? " faja" : " fajas") + ", altura " + std::string(height, length) + " m";
}

}  // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TTransferDialog, framework::TDialog)
  EV_COMMAND(res::kCmCalcular, Calculo),
  EV_COMMAND(res::kCmAddListBox, CmAddListBox),
  EV_WM_DESTROY,
END_RESPONSE_TABLE;
// clang-format on

TTransferDialog::TTransferDialog(framework::TWindow* parent, framework::TResId resId,
                                 TTransferStruct& transfer)
    : framework::TDialog(parent, resId) {
  // Created in the order of the record's fields: the order of the transfer.
  // The fields the computation reads come in two runs, with the check boxes,
  // the information list and "Dato:" between them.
  CreateFieldEdits(*this, FormField::Mf, FormField::Cotmed);
  new framework::TCheckBox(this, res::kCheckRural);
  new framework::TCheckBox(this, res::kCheckUrbano);
  new framework::TCheckBox(this, res::kCheckMontanoso);
  new framework::TCheckBox(this, res::kCheckFotogrametria);
  new framework::TCheckBox(this, res::kCheckFotointerpretacion);
  ListBox = new TInformationList(this, res::kListInformacion);
  ListBoxData = FieldEdit(this, res::kEditDato, sizeof transfer.LBDataEdit, {});
  CreateFieldEdits(*this, FormField::Lat_g, FormField::Gree);
  RButton1 = new framework::TRadioButton(this, res::kRadioWgs84);
  RButton2 = new framework::TRadioButton(this, res::kRadioHayford);
  RButton3 = new framework::TRadioButton(this, res::kRadioAnalogico);
  RButton4 = new framework::TRadioButton(this, res::kRadioDigital);
  SetTransferBuffer(transfer);
}

TTransferDialog::~TTransferDialog() {
  // While this class's table is still the one found, so a form deleted with
  // its window open still tells its parent.
  Destroy(framework::IDCANCEL);
}

framework::TEdit* TTransferDialog::EditOf(FormField field) const {
  return this->*FieldControlOf(field).edit;
}

framework::TRadioButton* TTransferDialog::ButtonOf(fotovuelo::FormButton button) const {
  switch (button) {
    case fotovuelo::FormButton::RButton1:
      return RButton1;
    case fotovuelo::FormButton::RButton2:
      return RButton2;
    case fotovuelo::FormButton::RButton3:
      return RButton3;
    case fotovuelo::FormButton::RButton4:
      break;
  }
  return RButton4;
}

int TTransferDialog::ControlIdOf(FormField field) {
  return FieldControlOf(field).id;
}

void TTransferDialog::CloseWindow(int retVal) {
  // The record is written first and unconditionally, even when a field then
  // keeps the form open; the main window hears of it at once.
  TransferData(framework::tdGetData);
  if (framework::TWindow* parent = GetParent())
    parent->SendMessage(res::kWmFormStored);
  framework::TDialog::CloseWindow(retVal);
}

void TTransferDialog::Calculo() {
  const LiveForm form(*this);
  if (const auto refusal = fotovuelo::Calculo(form)) {
    // The last report stays in place; the user is told which field to change.
    SetStatusText({});
    MessageBox(refusal->SpanishMessage(), "No se puede calcular el vuelo",
               framework::MB_OK | framework::MB_ICONEXCLAMATION);
    if (refusal->choice)
      ButtonOf(*refusal->choice)->SetFocus();
    else
      EditOf(refusal->field)->SetFocus();
    return;
  }
  if (framework::TWindow* parent = GetParent()) {
    // The report now belongs to what the form holds: the main window notes it.
    parent->SendMessage(res::kWmFormCalculated);
  }
  // Until the user changes a field.
  SetStatusText(ComputedSummary(form));
}

void TTransferDialog::CmAddListBox() {
  char line[80] = {};
  ListBoxData->GetLine(line, sizeof line, 0);
  if (line[0] != '\0') {
    ListBox->AddString(line);
    ++n;
  }
  ListBoxData->DeleteLine(0);
}

void TTransferDialog::EvDestroy() {
  // Posted, not sent: the main window forgets the form only after the
  // form's destruction has finished.
  if (framework::TWindow* parent = GetParent()) {
    parent->PostMessage(res::kWmDialogClosed, 0, 0);
  }
  framework::TDialog::EvDestroy();
}
