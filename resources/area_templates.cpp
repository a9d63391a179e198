// Dialog templates 410, "Importar zona", and 420, "Capa de la zona": what
// "Importar &zona..." asks once the file is chosen. 410 asks for the azimuth
// of the lines (the form's own, or the one of least flight time) and the
// margin round the area; 420, shown only when the file holds several layers
// of polygons, which of them is the area. The control numbers are in ids.h.
#include "framework/t_module.h"
#include "resources/ids.h"
#include "resources/module.h"
#include "text/cp1252.h"

namespace fotovuelo::res {

namespace {

using cp1252::operator""_cp1252;
using framework::kNoControlId;
using framework::TControlKind;
namespace st = framework::style;
namespace ds = framework::dialog_style;

// Short names for the framework's control kinds keep each row below to its id, kind, caption,
// rectangle and style. They sit in this file's unnamed namespace, so the same names in other
// template files do not clash.
constexpr auto kEdit = TControlKind::Edit;
constexpr auto kStatic = TControlKind::Static;
constexpr auto kButton = TControlKind::PushButton;
constexpr auto kRadio = TControlKind::RadioButton;
constexpr auto kList = TControlKind::ListBox;
// kField is for the margin edit and kBox for the two radio buttons. Only the first control of a
// run also carries st::kGroup, so kBox alone starts no group.
constexpr std::uint32_t kField = st::kBorder | st::kTabStop;
constexpr std::uint32_t kBox = st::kAuto | st::kTabStop;

// Rectangles are x, y, width and height inside the 240 by 104 template: "Cancelar" runs from x 164
// to 224, and both buttons end at y 96. The first radio button's kGroup and the margin edit's
// kGroup put the two radio buttons alone in one group, so they form an exclusive pair. The
// right-aligned "Margen" label ends at x 54, before the edit at 58, and the units text starts at
// 104.
constexpr framework::TControlTemplate kImportControls[] = {
    {kRadioAzimutActual,
     kRadio,
     "Acimut &actual del formulario"_cp1252,
     {10, 22, 200, 12},
     kBox | st::kGroup},
    {kRadioAzimutOptimo,
     kRadio,
     "Acimut &óptimo: el de menor tiempo de vuelo"_cp1252,
     {10, 36, 220, 12},
     kBox},
    {kEditMargen, kEdit, "", {58, 58, 40, 12}, kField | st::kGroup},
    {framework::IDOK, kButton, "Importar", {96, 82, 60, 14}, st::kDefault | st::kTabStop},
    {framework::IDCANCEL, kButton, "Cancelar", {164, 82, 60, 14}, st::kTabStop},
    {kNoControlId, kStatic, "Acimut de las líneas de vuelo:"_cp1252, {6, 8, 200, 8}, st::kGroup},
    {kNoControlId, kStatic, "Margen", {6, 60, 48, 8}, st::kGroup | st::kRight},
    {kNoControlId, kStatic, "m (vacío: medio fotograma)"_cp1252, {104, 60, 130, 8}, st::kGroup},
};

// Tips are keyed by control number; the statics, which all share kNoControlId, get none.
constexpr framework::TControlTip kImportTips[] = {
    {kRadioAzimutActual, "Las líneas siguen el acimut escrito en el formulario de datos."_cp1252},
    {kRadioAzimutOptimo,
     "Prueba todas las direcciones y elige la de menor tiempo de vuelo del bloque "
     "recortado a la zona."_cp1252},
    {kEditMargen, "Metros añadidos alrededor de la zona. Vacío: medio fotograma."_cp1252},
    {framework::IDOK, "Rellena el área, el punto inicial y el acimut del formulario."_cp1252},
    {framework::IDCANCEL, "Cierra sin cambiar nada."},
};

// It has no sizing border, unlike the analysis dialog, so it keeps its 240 by 104 size; it opens
// at 40, 40, as the layer chooser does.
constexpr framework::TDialogTemplate kImport{
    "Importar zona",
    {40, 40, 240, 104},
    "Courier",
    8,
    ds::kPopup | ds::kCaption | ds::kModalFrame | ds::kSetFont,
    kImportControls,
    kImportTips};

// The list spans x 6 to 214 and y 20 to 84 inside the 222-wide dialog, so the buttons at y 90 sit
// below it.
constexpr framework::TControlTemplate kLayerControls[] = {
    {kListCapas, kList, "", {6, 20, 208, 64}, st::kBorder | st::kTabStop | st::kGroup},
    {framework::IDOK, kButton, "Aceptar", {90, 90, 60, 14}, st::kDefault | st::kTabStop},
    {framework::IDCANCEL, kButton, "Cancelar", {156, 90, 60, 14}, st::kTabStop},
    {kNoControlId,
     kStatic,
     "El archivo tiene varias capas de polígonos; elija la zona:"_cp1252,
     {6, 6, 210, 8},
     st::kGroup},
};

constexpr framework::TControlTip kLayerTips[] = {
    {kListCapas, "Las capas del archivo que tienen polígonos."_cp1252},
    {framework::IDOK, "Importa la capa elegida."},
    {framework::IDCANCEL, "Cierra sin cambiar nada."},
};

constexpr framework::TDialogTemplate kLayer{
    "Capa de la zona",
    {40, 40, 222, 112},
    "Courier",
    8,
    ds::kPopup | ds::kCaption | ds::kModalFrame | ds::kSetFont,
    kLayerControls,
    kLayerTips};

}  // namespace

// Returns a reference to an object with static storage. It stays valid for the whole program, and
// every call gives the same template.
const framework::TDialogTemplate& AreaImportTemplate() {
  return kImport;
}

const framework::TDialogTemplate& AreaLayerTemplate() {
  return kLayer;
}

}  // namespace fotovuelo::res
