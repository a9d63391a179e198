/*
 * Shows the caller's Choice in the two radio buttons and the margin edit, and writes the person's
 * choice back into it only when "Importar" closes the dialog with a margin it can read. The edit's
 * filter admits only digits and dots, so CloseWindow still parses the whole text and checks its
 * range: "1.2.3" passes the filter but is refused here.
 */
#include "entry/t_area_import_dialog.h"

#include <charconv>
#include <cmath>

#include "framework/t_validator.h"
#include "resources/ids.h"
#include "text/cp1252.h"

namespace res = fotovuelo::res;
using fotovuelo::cp1252::operator""_cp1252;

namespace {

// Up to a thousand kilometres, in the characters a number of metres takes.
constexpr unsigned kMarginWidth = 11;
constexpr double kMaxMarginM = 1e6;

}  // namespace

TAreaImportDialog::TAreaImportDialog(framework::TWindow* parent, framework::TResId resId,
                                     Choice& choice)
    : framework::TDialog(parent, resId),
      choice_(choice),
      actual_(new framework::TRadioButton(this, res::kRadioAzimutActual)),
      optimum_(new framework::TRadioButton(this, res::kRadioAzimutOptimo)),
      margin_(new framework::TEdit(this, res::kEditMargen, kMarginWidth)) {
  margin_->SetValidator(new framework::TFilterValidator("0-9."));
}

TAreaImportDialog::~TAreaImportDialog() = default;

void TAreaImportDialog::SetupWindow() {
  framework::TDialog::SetupWindow();
  actual_->SetCheck(choice_.optimum ? framework::BF_UNCHECKED : framework::BF_CHECKED);
  optimum_->SetCheck(choice_.optimum ? framework::BF_CHECKED : framework::BF_UNCHECKED);
  margin_->SetText(choice_.marginText);
}

void TAreaImportDialog::CloseWindow(int retVal) {
  if (retVal == framework::IDOK) {
    if (!CanClose())
      return;
    const std::string text = margin_->GetText();
    std::optional<double> margin;
    // An empty margin is kept as no value, meaning half a footprint, not zero metres.
    if (!text.empty()) {
      double metres = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), metres);
      // The whole text must be one finite number in range: "12." parses, but "1..2" stops early,
      // so end falls short and it is refused; "2000000" parses but exceeds kMaxMarginM.
      if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(metres) ||
          metres < 0 || metres > kMaxMarginM) {
        MessageBox(
            std::string("Margen: «"_cp1252) + text +
                std::string(
                    "» no es un número de metros entre 0 y 1000000 (vacío: medio fotograma)."_cp1252),
            "Importar zona", framework::MB_OK | framework::MB_ICONEXCLAMATION);
        margin_->SetFocus();
        return;
      }
      margin = metres;
    }
    // Nothing in choice_ changes until the margin has passed, so a refused margin leaves the
    // caller's earlier choice whole; any state of "óptimo" other than unchecked counts as optimum.
    choice_.optimum = optimum_->GetCheck() != framework::BF_UNCHECKED;
    choice_.marginText = text;
    choice_.margin = margin;
  }
  framework::TDialog::CloseWindow(retVal);
}
