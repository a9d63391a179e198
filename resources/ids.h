// Numbers of the program's resources, of the commands and messages that the
// main window, the data form and the results dialog share, and of the
// controls of the two dialogs. Every layer names a number through this file.
#pragma once

#include "framework/t_defs.h"

namespace fotovuelo::res {

// Menu 110 and its commands.
inline constexpr int kMainMenu = 110;
inline constexpr int kCmDatos = 111;
inline constexpr int kCmResultados = 112;
inline constexpr int kCmBloque = 113;
inline constexpr int kCmPlanificacion = 114;  // "&Planificación...": the planning inputs
inline constexpr int kCmAnalisis = 115;       // "&Análisis": the planning analysis
inline constexpr int kCmAcerca = 41;
inline constexpr int kCmExit = framework::CM_EXIT;
// "A&rchivo": the flight file, then the four most recent files, most
// recent first.
inline constexpr int kCmNuevo = 120;
inline constexpr int kCmAbrir = 121;
inline constexpr int kCmGuardar = 122;
inline constexpr int kCmGuardarComo = 123;
// The block sent elsewhere: to a file in another format, to the printer.
inline constexpr int kCmExportar = 124;
// A survey area read from a GIS file fills the form's block fields.
inline constexpr int kCmImportarZona = 126;
inline constexpr int kCmImprimir = 125;
inline constexpr int kCmRecentFile1 = 131;
inline constexpr int kRecentFileCount = 4;

// Icon 1 stands for the program; icon 2 is the main frame's.
inline constexpr int kProgramIcon = 1;
inline constexpr int kFrameIcon = 2;

// Dialog templates: the data form and the results dialog.
inline constexpr int kDataForm = 200;
inline constexpr int kResultsDialog = 300;
inline constexpr int kAnalysisDialog = 310;
inline constexpr int kPlanningDialog = 400;
inline constexpr int kAreaImportDialog = 410;
inline constexpr int kAreaLayerDialog = 420;

// Posted by the data form to the main window when the form's window is gone.
inline constexpr framework::TMsgId kWmDialogClosed = framework::WM_USER + 100;
// Sent by the data form to the main window: the form has just been stored
// into the record ("&Close"), or "&Calcular" has just written a report of
// what the form holds.
inline constexpr framework::TMsgId kWmFormStored = framework::WM_USER + 101;
inline constexpr framework::TMsgId kWmFormCalculated = framework::WM_USER + 102;
// Posted by the main window to itself once it is on screen: the work of the
// start (a recovery copy, the file named on the command line).
inline constexpr framework::TMsgId kWmStartUp = framework::WM_USER + 103;

// Controls of the data form (template 200). The edits are named after the
// members that hold them (Mf_Edit, Edit_Latg, ...), the check boxes, the
// radio buttons and the group boxes after their captions. Control numbers
// belong to one dialog: edit 111 is not command 111.
//
// The edits the computation reads.
inline constexpr int kEditMf = 10;       // Mf_Edit, "Mf"
inline constexpr int kEditF = 11;        // f_Edit, "f"
inline constexpr int kEditLdimsr = 111;  // LDIMSR_Edit, "Sl"
inline constexpr int kEditAdimsr = 112;  // ADIMSR_Edit, "Sa"
inline constexpr int kEditP = 12;        // P_Edit, "p"
inline constexpr int kEditQ = 13;        // Q_Edit, "q"
inline constexpr int kEditL = 14;        // L_Edit, "L"
inline constexpr int kEditA = 15;        // A_Edit, "A"
inline constexpr int kEditVobtu = 16;    // VOBTU_Edit, "T. Obturación"
inline constexpr int kEditVc = 17;       // Vc_Edit, "V. Crucero"
inline constexpr int kEditVmi = 38;      // Vmi_Edit, "V. Mínima"
inline constexpr int kEditCotmin = 27;   // Cotmin_Edit, "Cota min."
inline constexpr int kEditCotmax = 28;   // Cotmax_Edit, "Cota max."
inline constexpr int kEditCotmed = 23;   // Cotmed_Edit, "Cota med."
inline constexpr int kEditLatg = 37;     // Edit_Latg, "Lat0" degrees
inline constexpr int kEditLatm = 36;     // Edit_Latm, minutes
inline constexpr int kEditLats = 35;     // Edit_Lats, seconds
inline constexpr int kEditLong = 34;     // Edit_Long, "Lon0" degrees
inline constexpr int kEditLonm = 33;     // Edit_Lonm, minutes
inline constexpr int kEditLons = 32;     // Edit_Lons, seconds
inline constexpr int kEditAzg = 31;      // Edit_Azg, azimuth degrees
inline constexpr int kEditAzm = 30;      // Edit_Azm, minutes
inline constexpr int kEditAzs = 29;      // Edit_Azs, seconds
inline constexpr int kEditEmis = 103;    // Edit_Emis, "N" / "S"
inline constexpr int kEditGree = 104;    // Edit_Gree, "E" / "W"
// The free line "Dato:" and the information list.
inline constexpr int kEditDato = 18;         // ListBoxData, an edit despite its name
inline constexpr int kListInformacion = 26;  // ListBox, "Información:"
// Check boxes: the kind of terrain and the purpose of the flight.
inline constexpr int kCheckRural = 20;
inline constexpr int kCheckUrbano = 21;
inline constexpr int kCheckMontanoso = 22;
inline constexpr int kCheckFotogrametria = 101;
inline constexpr int kCheckFotointerpretacion = 102;
// Radio buttons, two exclusive pairs: the ellipsoid and the camera.
inline constexpr int kRadioWgs84 = 106;      // RButton1
inline constexpr int kRadioHayford = 107;    // RButton2
inline constexpr int kRadioAnalogico = 114;  // RButton3
inline constexpr int kRadioDigital = 115;    // RButton4
// Buttons that issue commands, named after their handlers; "&Close" is
// framework::IDOK.
inline constexpr int kCmAddListBox = 19;  // "Add"
inline constexpr int kCmCalcular = 25;    // "&Calcular"
// Group boxes, which only frame.
inline constexpr int kGroupObjetivo = 105;      // "&Objetivo del Vuelo"
inline constexpr int kGroupLineaDeVuelo = 108;  // "Linea de Vuelo"
inline constexpr int kGroupRecubrimiento = 109;
inline constexpr int kGroupSuperficie = 110;
inline constexpr int kGroupSr = 113;  // "SR"
inline constexpr int kGroupVuelo = 116;
// The status line at the form's foot: what "&Calcular" computed, or what a
// paste left out of a field.
inline constexpr int kStatusLine = 117;

// Controls of the results dialog (template 300); "Ok" is framework::IDOK.
inline constexpr int kEditDisplayInfo = 301;  // DisplayInfo: summary and report

// Controls of the analysis window (template 310): the text, read-only, and
// "&Copiar", which copies it whole; "Ok" is framework::IDOK.
inline constexpr int kEditAnalysis = 311;
inline constexpr int kCmCopiar = 312;
inline constexpr int kCmImprimirAnalisis = 313;  // "&Imprimir...": the analysis as PDF

// Controls of the planning dialog (template 400), one edit per field of the
// analysis in the order of analysis::PlanningField; "Aceptar" is
// framework::IDOK and "Cancelar" framework::IDCANCEL.
inline constexpr int kEditPixelSize = 401;
inline constexpr int kEditCameraCycle = 402;
inline constexpr int kEditDate = 403;
inline constexpr int kEditUtcOffset = 404;
inline constexpr int kEditSunMinElevation = 405;
inline constexpr int kEditWindFrom = 406;
inline constexpr int kEditWindSpeed = 407;
inline constexpr int kEditBankAngle = 408;

// Controls of the area import dialog (template 410): the azimuth of the lines,
// the form's or the one of least flight time, and the margin round the area;
// "Importar" is framework::IDOK and "Cancelar" framework::IDCANCEL.
inline constexpr int kRadioAzimutActual = 411;
inline constexpr int kRadioAzimutOptimo = 412;
inline constexpr int kEditMargen = 413;

// Controls of the layer chooser (template 420): the layers of the file that
// hold polygons; "Aceptar" is framework::IDOK and "Cancelar" framework::IDCANCEL.
inline constexpr int kListCapas = 421;

}  // namespace fotovuelo::res
