// Dialog template 400, "Planificación": the eight inputs of the planning
// analysis, one line each, the label on the left and the unit on the right,
// then "Aceptar" and "Cancelar". The control numbers are in ids.h; the labels
// are the fields' own names (analysis/planning_inputs.cpp), which the
// dialog's refusals quote.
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

// Short aliases keep each control on one row of the table below.
constexpr auto kEdit = TControlKind::Edit;
constexpr auto kStatic = TControlKind::Static;
constexpr auto kButton = TControlKind::PushButton;
// Every edit has a border and a tab stop. Only the first edit also has kGroup, and every label
// carries kGroup as well.
constexpr std::uint32_t kField = st::kBorder | st::kTabStop;
// Left-hand labels are right-aligned. Their box runs from x 6 to 108, so the text ends 4 units
// before the edits at x 112. The unit labels start at x 170, past the widest edit's end at 164.
constexpr std::uint32_t kRightLabel = st::kGroup | st::kRight;
// Unit labels keep the default left alignment, so each unit starts just right of its edit.
constexpr std::uint32_t kLabel = st::kGroup;

// Row n's top edge, in dialog units.
constexpr int Row(int n) {
  // Rows are 18 units apart below a top margin of 10, so row 7 starts at 136. The buttons sit at
  // Row(8) + 8 = 162 and are 14 high, so they end at 176, the dialog's height.
  return 10 + 18 * n;
}

// Each label is placed at its row plus 2 and is 8 high, which centres it on its 12-high edit. For
// example, row 0's edit spans 10 to 22 and its label spans 12 to 20. The date edit and its
// AAAA-MM-DD hint are wider than the rest.
constexpr framework::TControlTemplate kControls[] = {
    // The edits first: the order of the transfer and of the Tab key.
    {kEditPixelSize, kEdit, "", {112, Row(0), 40, 12}, kField | st::kGroup},
    {kEditCameraCycle, kEdit, "", {112, Row(1), 40, 12}, kField},
    {kEditDate, kEdit, "", {112, Row(2), 52, 12}, kField},
    {kEditUtcOffset, kEdit, "", {112, Row(3), 40, 12}, kField},
    {kEditSunMinElevation, kEdit, "", {112, Row(4), 40, 12}, kField},
    {kEditWindFrom, kEdit, "", {112, Row(5), 40, 12}, kField},
    {kEditWindSpeed, kEdit, "", {112, Row(6), 40, 12}, kField},
    {kEditBankAngle, kEdit, "", {112, Row(7), 40, 12}, kField},
    {framework::IDOK, kButton, "Aceptar", {92, Row(8) + 8, 50, 14}, st::kDefault | st::kTabStop},
    {framework::IDCANCEL, kButton, "Cancelar", {150, Row(8) + 8, 50, 14}, st::kTabStop},
    {kNoControlId, kStatic, "Tamaño del píxel"_cp1252, {6, Row(0) + 2, 102, 8}, kRightLabel},
    {kNoControlId, kStatic, "µm"_cp1252, {170, Row(0) + 2, 40, 8}, kLabel},
    {kNoControlId, kStatic, "Ciclo de la cámara"_cp1252, {6, Row(1) + 2, 102, 8}, kRightLabel},
    {kNoControlId, kStatic, "sg", {170, Row(1) + 2, 40, 8}, kLabel},
    {kNoControlId, kStatic, "Fecha", {6, Row(2) + 2, 102, 8}, kRightLabel},
    {kNoControlId, kStatic, "AAAA-MM-DD", {170, Row(2) + 2, 50, 8}, kLabel},
    {kNoControlId, kStatic, "Diferencia con UTC", {6, Row(3) + 2, 102, 8}, kRightLabel},
    {kNoControlId, kStatic, "h (+1, -3.5)", {170, Row(3) + 2, 60, 8}, kLabel},
    {kNoControlId,
     kStatic,
     "Elevación mínima del sol"_cp1252,
     {6, Row(4) + 2, 102, 8},
     kRightLabel},
    {kNoControlId, kStatic, "° (30)"_cp1252, {170, Row(4) + 2, 40, 8}, kLabel},
    {kNoControlId, kStatic, "Viento desde", {6, Row(5) + 2, 102, 8}, kRightLabel},
    {kNoControlId, kStatic, "° desde el norte"_cp1252, {170, Row(5) + 2, 70, 8}, kLabel},
    {kNoControlId, kStatic, "Velocidad del viento", {6, Row(6) + 2, 102, 8}, kRightLabel},
    {kNoControlId, kStatic, "Km/h (calma)", {170, Row(6) + 2, 60, 8}, kLabel},
    {kNoControlId, kStatic, "Alabeo en los virajes", {6, Row(7) + 2, 102, 8}, kRightLabel},
    {kNoControlId, kStatic, "° (20)"_cp1252, {170, Row(7) + 2, 40, 8}, kLabel},
};

// There are ten tips, one for each of the eight edits and both buttons. They use the same control
// numbers as kControls; the static labels have none.
constexpr framework::TControlTip kTips[] = {
    {kEditPixelSize, "Cámara digital: lado del píxel del sensor, en micras."_cp1252},
    {kEditCameraCycle, "El menor tiempo entre dos disparos de la cámara, en segundos."_cp1252},
    {kEditDate, "Día del vuelo, hora local: AAAA-MM-DD, entre 1900 y 2100."_cp1252},
    {kEditUtcOffset, "Hora local menos UTC, en horas: +1, -3.5. Vacío: horas UTC."_cp1252},
    {kEditSunMinElevation, "Elevación mínima del sol para fotografiar. Vacío: 30°."_cp1252},
    {kEditWindFrom, "De dónde sopla el viento, en grados desde el norte."_cp1252},
    {kEditWindSpeed, "Velocidad del viento. Vacío: calma."_cp1252},
    {kEditBankAngle, "Alabeo en los virajes entre líneas. Vacío: 20°."_cp1252},
    {framework::IDOK, "Guarda los datos de planificación con el vuelo."_cp1252},
    {framework::IDCANCEL, "Cierra sin cambiar nada."},
};

// Pop-up, modal frame, caption, own font.
constexpr framework::TDialogTemplate kPlanning{
    "Planificación"_cp1252,
    {40, 40, 250, 176},
    "Courier",
    8,
    ds::kPopup | ds::kCaption | ds::kModalFrame | ds::kSetFont,
    kControls,
    kTips};

}  // namespace

// The template is a namespace-scope constant, so the returned reference stays valid for the whole
// program.
const framework::TDialogTemplate& PlanningTemplate() {
  return kPlanning;
}

}  // namespace fotovuelo::res
