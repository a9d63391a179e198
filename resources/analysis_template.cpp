// Dialog template 310, "Análisis": the planning analysis of the stored data
// in one read-only multi-line field that wraps its long lines, "&Copiar",
// which copies the whole text, "&Imprimir...", which writes it as a PDF,
// and "Ok".
#include "framework/t_module.h"
#include "resources/ids.h"
#include "resources/module.h"
#include "text/cp1252.h"

namespace fotovuelo::res {

namespace {

using cp1252::operator""_cp1252;
using framework::TControlKind;
namespace st = framework::style;
namespace ds = framework::dialog_style;

constexpr framework::TControlTemplate kControls[] = {
    {kEditAnalysis,
     TControlKind::Edit,
     "",
     {9, 6, 282, 217},
     st::kMultiline | st::kReadOnly | st::kBorder | st::kVScroll | st::kTabStop | st::kGroup},
    {kCmCopiar, TControlKind::PushButton, "&Copiar", {62, 240, 48, 14}, st::kTabStop},
    {kCmImprimirAnalisis,
     TControlKind::PushButton,
     "&Imprimir...",
     {118, 240, 60, 14},
     st::kTabStop},
    {framework::IDOK,
     TControlKind::PushButton,
     "Ok",
     {186, 240, 48, 14},
     st::kDefault | st::kTabStop},
};

constexpr framework::TControlTip kTips[] = {
    {kCmCopiar, "Copia todo el análisis al portapapeles."_cp1252},
    {kCmImprimirAnalisis, "Escribe el análisis en un PDF de páginas A4."_cp1252},
};

// As "Resultados": pop-up with caption, modal frame, sizing border and
// minimize box.
constexpr framework::TDialogTemplate kAnalysis{"Análisis"_cp1252,
                                               {25, 20, 300, 260},
                                               "Courier",
                                               8,
                                               ds::kPopup | ds::kCaption | ds::kModalFrame |
                                                   ds::kSizingBorder | ds::kMinimizeBox |
                                                   ds::kSetFont,
                                               kControls,
                                               kTips};

}  // namespace

const framework::TDialogTemplate& AnalysisTemplate() {
  return kAnalysis;
}

}  // namespace fotovuelo::res
