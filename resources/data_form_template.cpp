// Dialog template 200, "Control de Datos": the data form. The order of the
// controls is the tab order; a control marked kGroup starts a group (radio
// buttons are exclusive within one, so "WGS 84"/"Hayford" and
// "Analógico"/"Digital" make two pairs). The control numbers are in ids.h.
// The form's original 82 controls keep their places; the status line
// (83) takes the strip below the buttons, inside the form's 330 x 380 units,
// and every field, radio button, check box and command button has a tooltip.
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

// Short names for the control kinds keep each of the 83 rows to id, kind, caption, rectangle and
// style. They live in this file's unnamed namespace, which is distinct from the one in every other
// translation unit, so the same names declared in area_templates.cpp do not clash with these.
constexpr auto kEdit = TControlKind::Edit;
constexpr auto kCheck = TControlKind::CheckBox;
constexpr auto kRadio = TControlKind::RadioButton;
constexpr auto kButton = TControlKind::PushButton;
constexpr auto kList = TControlKind::ListBox;
constexpr auto kGroupBox = TControlKind::GroupBox;
constexpr auto kStatic = TControlKind::Static;

// Single line, left-aligned, no automatic horizontal scrolling: a field's
// text is bounded by its limit and by its visible width.
constexpr std::uint32_t kField = st::kBorder | st::kTabStop;
// Every check box and radio button uses kBox, and only "Fotogrametría", the first control in the
// array, adds st::kGroup to it. So no radio button begins a group: each pair falls into the group
// opened by whatever kGroup control comes before it. This is why the kGroup carried by the labels
// below decides which radio buttons exclude each other.
constexpr std::uint32_t kBox = st::kAuto | st::kTabStop;
// A label with kLabel begins a group and so closes the one before it. The run opened by
// "Fotogrametría" reaches the black frame, the 37th control, and is closed by "&T. Obturación",
// the 38th, because kRightLabel also holds kGroup. Inside that run the only radio buttons are "WGS
// 84" and "Hayford", which makes them the first pair. Statics styled 0, such as "N", "S", "mm" or
// "Sl", begin no group.
constexpr std::uint32_t kLabel = st::kGroup;
// Labels placed to the left of their field take kRight so their text meets the field. "Mf" spans x
// 10 to 18, before its edit at 20. "Cota min." ends at 292, before its edit at 293. "&V. Crucero"
// and "&T. Obturación" both end at 272, before their edits at 276. Moving a field means moving its
// right-aligned label by the same amount.
constexpr std::uint32_t kRightLabel = st::kGroup | st::kRight;

// Rectangles are x, y, width and height inside the 330 by 380 form. The bottom row is tight:
// "&Calcular" spans x 212 to 262 and "&Close" 272 to 322, both from y 355 to 369, and the status
// line fills y 370 to 380. "Analógico" and "Digital", the 80th and 81st controls, sit between the
// "SR" and "Vuelo" group boxes, which both carry kGroup. That makes them a pair of their own,
// although they are drawn inside "Vuelo" (x 60 to 120, y 7 to 47) at the top.
constexpr framework::TControlTemplate kControls[] = {
    // 1-36: the controls the form binds, its command buttons.
    {kCheckFotogrametria, kCheck, "Fotogrametría"_cp1252, {165, 21, 62, 12}, kBox | st::kGroup},
    {kCheckFotointerpretacion, kCheck, "Fotointerpretación"_cp1252, {234, 21, 84, 12}, kBox},
    {kEditMf, kEdit, "", {20, 32, 28, 12}, kField},
    {kEditF, kEdit, "", {24, 63, 31, 12}, kField},
    {kEditLdimsr, kEdit, "", {24, 86, 31, 12}, kField},
    {kEditAdimsr, kEdit, "", {24, 103, 31, 12}, kField},
    {kEditP, kEdit, "", {126, 63, 13, 12}, kField},
    {kEditQ, kEdit, "", {164, 63, 13, 12}, kField},
    {kEditL, kEdit, "", {126, 97, 16, 12}, kField},
    {kEditA, kEdit, "", {174, 97, 16, 12}, kField},
    {kEditVobtu, kEdit, "", {276, 70, 31, 12}, kField},
    {kEditVc, kEdit, "", {276, 90, 20, 12}, kField},
    {kEditVmi, kEdit, "", {276, 105, 20, 12}, kField},
    {kEditLatg, kEdit, "", {32, 160, 16, 12}, kField},
    {kEditLatm, kEdit, "", {51, 160, 13, 12}, kField},
    {kEditLats, kEdit, "", {67, 160, 24, 12}, kField},
    {kEditLong, kEdit, "", {32, 177, 16, 12}, kField},
    {kEditLonm, kEdit, "", {51, 177, 13, 12}, kField},
    {kEditLons, kEdit, "", {67, 177, 24, 12}, kField},
    {kEditEmis, kEdit, "", {34, 198, 10, 12}, kField},
    {kEditGree, kEdit, "", {73, 198, 10, 12}, kField},
    {kEditAzg, kEdit, "", {116, 169, 16, 12}, kField},
    {kEditAzm, kEdit, "", {135, 169, 13, 12}, kField},
    {kEditAzs, kEdit, "", {151, 169, 24, 12}, kField},
    {kRadioWgs84, kRadio, "WGS 84", {220, 161, 40, 12}, kBox},
    {kRadioHayford, kRadio, "Hayford", {220, 181, 40, 12}, kBox},
    {kCheckRural, kCheck, "Rural", {195, 249, 31, 12}, kBox},
    {kCheckUrbano, kCheck, "Urbano", {195, 265, 40, 12}, kBox},
    {kCheckMontanoso, kCheck, "Montañoso"_cp1252, {195, 281, 48, 12}, kBox},
    {kEditCotmin, kEdit, "", {293, 251, 20, 12}, kField},
    {kEditCotmax, kEdit, "", {293, 269, 20, 12}, kField},
    {kEditCotmed, kEdit, "", {293, 288, 20, 12}, kField},
    // "Dato:" scrolls, so its 79 characters can all be typed.
    {kEditDato, kEdit, "", {28, 326, 100, 14}, kField | st::kAutoHScroll},
    {kCmAddListBox, kButton, "Add", {136, 326, 33, 14}, st::kTabStop},
    {kCmCalcular,
     kButton,
     "&Calcular",
     {212, 355, 50, 14},
     st::kDefault | st::kCenter | st::kTabStop},
    {framework::IDOK, kButton, "&Close", {272, 355, 50, 14}, st::kDefault | st::kTabStop},
    // 37-82: labels, frames and group boxes.
    {kNoControlId, kStatic, "", {7, 3, 316, 123}, st::kBlackFrame},
    {kNoControlId, kStatic, "&T. Obturación"_cp1252, {217, 73, 55, 8}, kRightLabel},
    {kNoControlId, kStatic, "Mf", {10, 35, 8, 8}, kRightLabel},
    {kGroupObjetivo, kGroupBox, "&Objetivo del Vuelo", {162, 7, 157, 33}, st::kGroup},
    {kNoControlId, kStatic, "f", {14, 66, 8, 8}, kRightLabel},
    {kNoControlId, kStatic, "", {192, 247, 129, 57}, st::kBlackFrame},
    {kNoControlId, kStatic, "Tipo de zona:", {191, 236, 52, 9}, kLabel},
    {kListInformacion, kList, "", {8, 239, 156, 80}, st::kBorder | st::kNotify | st::kSort},
    {kNoControlId, kStatic, "Información:"_cp1252, {8, 228, 47, 9}, kLabel},
    {kNoControlId, kStatic, "Dato:", {4, 329, 20, 9}, kLabel},
    {kNoControlId, kStatic, "Km", {144, 101, 8, 8}, kLabel},
    {kNoControlId, kStatic, "Km", {192, 101, 8, 8}, kLabel},
    {kNoControlId, kStatic, "L", {117, 101, 8, 8}, kLabel},
    {kNoControlId, kStatic, "A", {165, 101, 8, 8}, kLabel},
    {kNoControlId, kStatic, "p", {117, 65, 8, 8}, kLabel},
    {kNoControlId, kStatic, "%", {141, 65, 8, 8}, kLabel},
    {kNoControlId, kStatic, "q", {155, 65, 8, 8}, kLabel},
    {kNoControlId, kStatic, "%", {179, 65, 8, 8}, kLabel},
    {kNoControlId, kStatic, "&sg", {310, 73, 8, 8}, kLabel},
    {kNoControlId, kStatic, "mm", {58, 66, 10, 8}, kLabel},
    {kNoControlId, kStatic, "&V. Crucero", {232, 93, 40, 8}, kRightLabel},
    {kNoControlId, kStatic, "&Km/h", {298, 93, 17, 8}, kLabel},
    {kNoControlId, kStatic, "Cota min.", {252, 253, 40, 8}, kRightLabel},
    {kNoControlId, kStatic, "Cota max.", {252, 271, 40, 8}, kRightLabel},
    {kNoControlId, kStatic, "Lat0", {14, 162, 17, 8}, kLabel},
    {kNoControlId, kStatic, "Lon0", {14, 178, 17, 8}, kLabel},
    {kNoControlId, kStatic, "", {109, 165, 73, 20}, st::kEtchedFrame},
    {kNoControlId, kStatic, "Acimut Lineas de Vuelo", {102, 154, 91, 9}, kLabel},
    {kNoControlId, kStatic, "&V. Mínima"_cp1252, {232, 108, 40, 8}, kRightLabel},
    {kNoControlId, kStatic, "&Km/h", {298, 108, 17, 8}, kLabel},
    {kNoControlId, kStatic, "N", {25, 195, 5, 8}, 0},
    {kNoControlId, kStatic, "S", {25, 204, 5, 8}, 0},
    {kNoControlId, kStatic, "E", {64, 195, 5, 8}, 0},
    {kNoControlId, kStatic, "W", {64, 204, 5, 8}, 0},
    {kNoControlId, kStatic, "Cota med.", {252, 289, 40, 8}, kRightLabel},
    {kGroupLineaDeVuelo, kGroupBox, "Linea de Vuelo", {8, 138, 260, 82}, st::kGroup},
    {kGroupRecubrimiento, kGroupBox, "Recubrimiento", {109, 51, 84, 28}, st::kGroup},
    {kGroupSuperficie, kGroupBox, "Superficie", {109, 87, 100, 28}, st::kGroup},
    {kNoControlId, kStatic, "mm", {58, 89, 10, 8}, 0},
    {kNoControlId, kStatic, "mm", {58, 105, 10, 8}, 0},
    {kNoControlId, kStatic, "Sl", {14, 89, 8, 8}, 0},
    {kNoControlId, kStatic, "Sa", {14, 105, 8, 8}, 0},
    {kGroupSr, kGroupBox, "SR", {12, 51, 60, 70}, st::kGroup},
    {kRadioAnalogico, kRadio, "Analógico"_cp1252, {67, 17, 50, 12}, kBox},
    {kRadioDigital, kRadio, "Digital", {67, 31, 42, 12}, kBox},
    {kGroupVuelo, kGroupBox, "Vuelo", {60, 7, 60, 40}, st::kGroup},
    // 83: the status line, in the strip below the buttons; nothing above moves.
    {kStatusLine, kStatic, "", {2, 370, 326, 10}, st::kStatusLine},
};
// std::size of a constexpr array is known at compile time, so adding or dropping a row without
// updating this count stops the build. The 83 are 36 bound controls and buttons, 46 labels, frames
// and group boxes, and the status line. The check covers only the count. It does not check the
// order, which is also the tab order and decides the groups, or the ids.
static_assert(std::size(kControls) == 83);

// What each field means, its unit, its range and its convention; checked
// against the computation (compute/) and the report it writes.
constexpr framework::TControlTip kTips[] = {
    {kEditMf,
     "Mf: número de escala de los fotogramas (escala 1:Mf),\n"
     "sin unidad: solo cifras, hasta 6 (p. ej. 15000).\n"
     "Altura de vuelo sobre el terreno = Mf × f."_cp1252},
    {kEditF,
     "f: distancia focal de la cámara, en milímetros (mm).\n"
     "Mayor que 0; cifras y un punto, hasta 7 caracteres\n"
     "(p. ej. 152.4)."_cp1252},
    {kEditLdimsr,
     "Sl: lado del fotograma a lo largo de la línea de vuelo\n"
     "(en el sentido del avance), en milímetros (mm).\n"
     "Con p da la base entre fotos consecutivas.\n"
     "Mayor que 0; hasta 6 caracteres (p. ej. 230)."_cp1252},
    {kEditAdimsr,
     "Sa: lado del fotograma perpendicular a la línea de vuelo,\n"
     "en milímetros (mm). Con q da la separación entre fajas.\n"
     "Mayor que 0; hasta 6 caracteres (p. ej. 230)."_cp1252},
    {kEditP,
     "p: recubrimiento longitudinal entre fotos consecutivas\n"
     "de una faja, en por ciento (%). De 0 a 99 (p. ej. 60)."_cp1252},
    {kEditQ,
     "q: recubrimiento lateral entre fajas vecinas,\n"
     "en por ciento (%). De 0 a 99 (p. ej. 30)."_cp1252},
    {kEditL,
     "L: longitud de la zona, a lo largo de las líneas de vuelo,\n"
     "en kilómetros (km). Hasta 3 caracteres (p. ej. 10 o 2.5)."_cp1252},
    {kEditA,
     "A: anchura de la zona, perpendicular a las líneas de vuelo,\n"
     "en kilómetros (km). Hasta 3 caracteres (p. ej. 5)."_cp1252},
    {kEditVobtu,
     "T. Obturación: tiempo de exposición de la cámara,\n"
     "en segundos (s). Mayor que 0 (p. ej. 0.002).\n"
     "Da la velocidad de operación: la mayor a la que la imagen\n"
     "se mueve como mucho 0.05 mm durante la exposición."_cp1252},
    {kEditVc,
     "V. Crucero: velocidad de crucero del avión,\n"
     "en kilómetros por hora (km/h). Mayor que 0 (p. ej. 250).\n"
     "Da el tiempo de obturación que conviene a esa velocidad;\n"
     "el intervalo entre obturaciones se calcula a la velocidad\n"
     "de operación, no a esta."_cp1252},
    {kEditVmi,
     "V. Mínima: velocidad mínima de sustentación del avión,\n"
     "en kilómetros por hora (km/h) (p. ej. 150). Si la velocidad\n"
     "de operación queda por debajo, el informe lo advierte."_cp1252},
    {kEditCotmin,
     "Cota min.: altitud del punto más bajo del terreno sobre\n"
     "el nivel del mar, en metros (m), de 0 a 9999.\n"
     "Da la escala mínima (la más pequeña) de las fotos."_cp1252},
    {kEditCotmax,
     "Cota max.: altitud del punto más alto del terreno,\n"
     "en metros (m), de 0 a 9999; no menor que la mínima.\n"
     "Da la escala máxima (la más grande) de las fotos."_cp1252},
    {kEditCotmed,
     "Cota med.: altitud media del terreno, en metros (m),\n"
     "entre la mínima y la máxima. La altura de vuelo se cuenta\n"
     "desde ella: altitud de vuelo = Cota med. + Mf × f."_cp1252},
    {kEditLatg,
     "Lat0, grados: latitud del punto de partida (el primer centro\n"
     "de toma de la primera faja), en grados (°), de 0 a 90,\n"
     "sin signo: el hemisferio lo da la casilla N/S."_cp1252},
    {kEditLatm,
     "Lat0, minutos: minutos de arco (') de la latitud\n"
     "del punto de partida, de 0 a 59."_cp1252},
    {kEditLats,
     "Lat0, segundos: segundos de arco (\") de la latitud\n"
     "del punto de partida, de 0 a menos de 60;\n"
     "admite decimales (p. ej. 12.5)."_cp1252},
    {kEditLong,
     "Lon0, grados: longitud del punto de partida desde el\n"
     "meridiano de Greenwich, en grados (°), de 0 a 180,\n"
     "sin signo: el lado lo da la casilla E/W."_cp1252},
    {kEditLonm,
     "Lon0, minutos: minutos de arco (') de la longitud\n"
     "del punto de partida, de 0 a 59."_cp1252},
    {kEditLons,
     "Lon0, segundos: segundos de arco (\") de la longitud\n"
     "del punto de partida, de 0 a menos de 60;\n"
     "admite decimales (p. ej. 12.5)."_cp1252},
    {kEditEmis,
     "N/S: hemisferio de la latitud, una letra mayúscula.\n"
     "S: sur. N, un blanco o nada: norte."_cp1252},
    {kEditGree,
     "E/W: lado del meridiano de Greenwich, una letra mayúscula.\n"
     "W: oeste. E, un blanco o nada: este."_cp1252},
    {kEditAzg,
     "Acimut, grados: dirección de las líneas de vuelo, en grados (°),\n"
     "de 0 a 359. Se mide desde el sur, en el sentido de las\n"
     "agujas del reloj, pasando por el oeste: 0° vuela al sur,\n"
     "90° al oeste, 180° al norte y 270° al este.\n"
     "Las fajas se suceden a la derecha del sentido de vuelo."_cp1252},
    {kEditAzm,
     "Acimut, minutos: minutos de arco (') del acimut de las\n"
     "líneas de vuelo, de 0 a 59. El acimut se mide desde el sur,\n"
     "en el sentido de las agujas del reloj (90° vuela al oeste)."_cp1252},
    {kEditAzs,
     "Acimut, segundos: segundos de arco (\") del acimut, de 0 a\n"
     "menos de 60; admite decimales. El acimut se mide desde el sur,\n"
     "en el sentido de las agujas del reloj (90° vuela al oeste)."_cp1252},
    {kEditDato,
     "Dato: una línea de texto libre, hasta 79 caracteres;\n"
     "«Add» la pasa a la lista Información. No entra en el cálculo."_cp1252},
    {kRadioWgs84,
     "WGS 84: elipsoide de las coordenadas de los centros de toma\n"
     "(a = 6378137 m, e² = 0.00669437999016)."_cp1252},
    {kRadioHayford,
     "Hayford: elipsoide internacional de 1924 (el de ED50) para las\n"
     "coordenadas de los centros de toma\n"
     "(a = 6378388 m, e² = 0.00672265318721)."_cp1252},
    {kRadioAnalogico,
     "Analógico: cámara de película. La longitud del vuelo suma\n"
     "10 km de viraje por cada cambio de faja, y el informe da\n"
     "la película: 0.27 m por foto y 5 m más."_cp1252},
    {kRadioDigital,
     "Digital: cámara digital. La longitud del vuelo no suma\n"
     "virajes y el informe no da película."_cp1252},
    {kCheckFotogrametria,
     "Objetivo del vuelo: se guarda con los datos; no entra en el cálculo."_cp1252},
    {kCheckFotointerpretacion,
     "Objetivo del vuelo: se guarda con los datos; no entra en el cálculo."_cp1252},
    {kCheckRural, "Tipo de zona: se guarda con los datos; no entra en el cálculo."_cp1252},
    {kCheckUrbano, "Tipo de zona: se guarda con los datos; no entra en el cálculo."_cp1252},
    {kCheckMontanoso, "Tipo de zona: se guarda con los datos; no entra en el cálculo."_cp1252},
    {kCmAddListBox, "Pasa la línea de «Dato:» a la lista Información."_cp1252},
    {kCmCalcular,
     "Calcula el vuelo con lo que muestra el formulario; la línea de\n"
     "abajo dice el resultado y «Resultados» muestra el informe."_cp1252},
    {framework::IDOK, "Guarda los datos del formulario y lo cierra."_cp1252},
};

// Pop-up, visible, clip siblings, caption, sizing border, minimize box, 3-D
// look, own font; no system menu, so the caption has no close box.
constexpr framework::TDialogTemplate kForm{"Control de Datos",
                                           {20, 26, 330, 380},
                                           "Courier",
                                           8,
                                           ds::kPopup | ds::kVisible | ds::kClipSiblings |
                                               ds::kCaption | ds::kSizingBorder | ds::kMinimizeBox |
                                               ds::k3DLook | ds::kSetFont,
                                           kControls,
                                           kTips};

}  // namespace

// Returns a reference to kForm, a constexpr object with static storage. It stays valid for the
// program's life, and every call gives the same template, with kControls as its controls and kTips
// as their tooltips.
const framework::TDialogTemplate& DataFormTemplate() {
  return kForm;
}

}  // namespace fotovuelo::res
