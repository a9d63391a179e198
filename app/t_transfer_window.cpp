#include "app/t_transfer_window.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>

#include "app/caption.h"
#include "entry/flight_record.h"
#include "entry/t_planning_dialog.h"
#include "entry/t_transfer_dialog.h"
#include "files/file_writer.h"
#include "flightfile/flight_file.h"
#include "flightfile/spanish.h"
#include "framework/file_dialog.h"
#include "framework/t_dc.h"
#include "reports/analysis_window.h"
#include "reports/block_window.h"
#include "reports/results.h"
#include "resources/ids.h"
#include "resources/module.h"
#include "text/cp1252.h"

using fotovuelo::cp1252::operator""_cp1252;
using fotovuelo::flightfile::Flight;
using fotovuelo::flightfile::operator""_es;
namespace app = fotovuelo::app;
namespace res = fotovuelo::res;

namespace {

constexpr std::size_t kLabelSize = 1024;
constexpr std::string_view kFilter = "Vuelos (*.vuelo)";
constexpr std::string_view kSuffix = "vuelo";

Flight NewFlight() {
  return fotovuelo::FlightOf(TTransferStruct());
}

// A menu text shows '&' as a mnemonic mark: a path's own is doubled.
std::string MenuText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += '&';
    out += c;
  }
  return out;
}

// The folder of a path, where the file dialogs open.
std::string FolderOf(const std::string& path) {
  return path.empty() ? std::string() : std::filesystem::path(path).parent_path().string();
}

}  // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TTransferWindow, framework::TWindow)
  EV_COMMAND(res::kCmDatos, CmDialog),
  EV_COMMAND(res::kCmResultados, CmTransfer),
  EV_COMMAND(res::kCmBloque, CmBloque),
  EV_COMMAND(res::kCmPlanificacion, CmPlanificacion),
  EV_COMMAND(res::kCmAnalisis, CmAnalisis),
  EV_COMMAND_ENABLE(res::kCmDatos, CmDialogEnable),
  EV_COMMAND(res::kCmNuevo, CmNuevo),
  EV_COMMAND(res::kCmAbrir, CmAbrir),
  EV_COMMAND(res::kCmGuardar, CmGuardar),
  EV_COMMAND(res::kCmGuardarComo, CmGuardarComo),
  EV_COMMAND(res::kCmImportarZona, CmImportarZona),
  EV_COMMAND(res::kCmExportar, CmExportar),
  EV_COMMAND(res::kCmImprimir, CmImprimir),
  EV_COMMAND(res::kCmRecentFile1, CmRecentFile1),
  EV_COMMAND(res::kCmRecentFile1 + 1, CmRecentFile2),
  EV_COMMAND(res::kCmRecentFile1 + 2, CmRecentFile3),
  EV_COMMAND(res::kCmRecentFile1 + 3, CmRecentFile4),
  EV_COMMAND_ENABLE(res::kCmRecentFile1, CmRecentFileEnable),
  EV_COMMAND_ENABLE(res::kCmRecentFile1 + 1, CmRecentFileEnable),
  EV_COMMAND_ENABLE(res::kCmRecentFile1 + 2, CmRecentFileEnable),
  EV_COMMAND_ENABLE(res::kCmRecentFile1 + 3, CmRecentFileEnable),
  EV_MESSAGE(res::kWmDialogClosed, EvDialogClosed),
  EV_MESSAGE(res::kWmFormStored, EvFormStored),
  EV_MESSAGE(res::kWmFormCalculated, EvFormCalculated),
  EV_MESSAGE(res::kWmStartUp, EvStartUp),
  EV_COMMAND(res::kCmAcerca, CmAcerca),
  EV_WM_ERASEBKGND,
END_RESPONSE_TABLE;
// clang-format on

TTransferWindow::TTransferWindow(framework::TWindow* parent, std::string startFile)
    : framework::TWindow(parent),
      TransferStruct(),
      PlanningStruct(fotovuelo::PlanningRecordOf(NewFlight())),
      TransferDialog(nullptr),
      Label(std::make_unique<char[]>(kLabelSize)),
      SavedFlight(NewFlight()),
      startFile_(std::move(startFile)),
      recovery_(framework::UserStateDirectory("fotovuelo") + "/recovery"),
      recent_(framework::UserStateDirectory("fotovuelo") + "/recent-files") {
  Label[0] = '\0';
  // The record is new: no report is of it yet.
  app::ClearReport();
}

TTransferWindow::~TTransferWindow() = default;

void TTransferWindow::SetupWindow() {
  framework::TWindow::SetupWindow();
  PostMessage(res::kWmStartUp);
}

void TTransferWindow::Paint(framework::TDC&, bool, framework::TRect&) {}

bool TTransferWindow::FormOpen() const {
  return TransferDialog != nullptr && TransferDialog->IsWindow();
}

Flight TTransferWindow::StoredFlight() const {
  Flight flight = fotovuelo::FlightOf(TransferStruct, PlanningStruct);
  flight.area = Area;
  return flight;
}

Flight TTransferWindow::CurrentData() {
  if (!FormOpen())
    return StoredFlight();
  TTransferStruct shown = TransferStruct;
  TransferDialog->Transfer(shown, framework::tdGetData);
  Flight flight = fotovuelo::FlightOf(shown, PlanningStruct);
  flight.area = Area;
  return flight;
}

bool TTransferWindow::Unsaved() {
  return !SavedFlight || !fotovuelo::SameData(CurrentData(), *SavedFlight);
}

bool TTransferWindow::RecordUnsaved() const {
  return !SavedFlight || !fotovuelo::SameData(StoredFlight(), *SavedFlight);
}

bool TTransferWindow::CanClose() {
  return AskToSaveChanges() && framework::TWindow::CanClose();
}

void TTransferWindow::CmDialog() {
  TransferDialog = new TTransferDialog(this, res::kDataForm, TransferStruct);
  if (!TransferDialog->Create()) {
    // No window, so no message will come to clear it: forget the form now,
    // or "&Datos" would stay greyed for good.
    delete TransferDialog;
    TransferDialog = nullptr;
    MessageBox("No se pudo abrir el formulario de datos."_cp1252, "Control de Datos",
               framework::MB_OK | framework::MB_ICONEXCLAMATION);
    return;
  }
  formReport_ = app::ReportSnapshot::Take();
  formReportFor_ = reportFor_;
  TransferDialog->ShowWindow(framework::SW_SHOW);
}

// "&Resultados": an open form is stored into the record first, as "&Close"
// stores it, so the report is that of the data beside it; then the reports
// layer shows the data summary and the report in the modal results dialog.
void TTransferWindow::CmTransfer() {
  if (FormOpen()) {
    TransferDialog->TransferData(framework::tdGetData);
    RecordStored();
  }
  fotovuelo::reports::ShowResults(this, TransferStruct, nullptr);
}

// "&Bloque": the window of the block opens (or comes to the front) showing
// the report held now, and from then on follows it.
void TTransferWindow::CmBloque() {
  if (blockWindow_ == nullptr)
    blockWindow_ = new fotovuelo::reports::TBlockWindow(this);
  if (!blockWindow_->IsWindow() && !blockWindow_->Create()) {
    MessageBox("No se pudo abrir la ventana del bloque."_cp1252, "Bloque",
               framework::MB_OK | framework::MB_ICONEXCLAMATION);
    return;
  }
  BlockFollowsReport();
  blockWindow_->ShowWindow(framework::SW_SHOW);
}

void TTransferWindow::BlockFollowsReport() {
  if (blockWindow_ == nullptr || !blockWindow_->IsWindow())
    return;
  std::optional<fotovuelo::FormTexts> computed;
  if (!app::ReportIsEmpty())
    computed = reportFor_;
  blockWindow_->Follow(computed, FilePath, CurrentData());
}

// "&Planificación...": the planning inputs in their modal dialog; what it
// stores belongs to the flight as the form's data do (the caption, the
// recovery copy and the question before data are lost all see it).
void TTransferWindow::CmPlanificacion() {
  auto dialog = std::make_unique<TPlanningDialog>(this, res::kPlanningDialog, PlanningStruct);
  if (dialog->Execute() == framework::IDOK) {
    KeepRecoveryCopy();
    UpdateCaption();
  }
}

// "&Análisis": an open form is stored into the record first, as for
// "&Resultados", so the analysis is that of the data beside it.
void TTransferWindow::CmAnalisis() {
  if (FormOpen()) {
    TransferDialog->TransferData(framework::tdGetData);
    RecordStored();
  }
  fotovuelo::reports::ShowAnalysis(this, TransferStruct, PlanningStruct, Area);
}

void TTransferWindow::CmDialogEnable(framework::TCommandEnabler& commandHandler) {
  commandHandler.Enable(TransferDialog == nullptr);
}

void TTransferWindow::CmAcerca() {
  MessageBox(res::AboutText(), "  Información"_cp1252,
             framework::MB_OK | framework::MB_ICONINFORMATION);
}

void TTransferWindow::CmNuevo() {
  if (AskToSaveChanges())
    ReplaceRecord(NewFlight(), {}, NewFlight(), false);
}

void TTransferWindow::CmAbrir() {
  if (!AskToSaveChanges())
    return;
  const auto path =
      framework::GetOpenFileName(this, {"Abrir un vuelo", kFilter, FolderOf(FilePath), {}});
  if (path)
    OpenFile(*path);
}

// "Importar &zona...": the data as the person sees them (the open form's)
// get the area's block fields and the area, and become the record, as if
// typed and stored: the report is then that of the block over the area.
void TTransferWindow::CmImportarZona() {
  Flight flight = CurrentData();
  if (!areaImport_.Import(*this, flight))
    return;
  ReplaceRecord(flight, FilePath, SavedFlight, true);
}

void TTransferWindow::CmGuardar() {
  Save(false);
}

void TTransferWindow::CmGuardarComo() {
  Save(true);
}

// "&Exportar...": the report held now, as "&Bloque" draws it. An open form
// is not stored first: the report is what "Calcular" last computed.
void TTransferWindow::CmExportar() {
  std::optional<fotovuelo::FormTexts> computed;
  if (!app::ReportIsEmpty())
    computed = reportFor_;
  exports_.Export(*this, computed, FilePath, CurrentData());
}

// "&Imprimir...": the data summary, the report, the crew's line table and
// the block's picture, on a printer or as a PDF file.
void TTransferWindow::CmImprimir() {
  std::optional<fotovuelo::FormTexts> computed;
  if (!app::ReportIsEmpty())
    computed = reportFor_;
  exports_.Print(*this, computed, FilePath, CurrentData());
}

void TTransferWindow::CmRecentFile1() {
  OpenRecentFile(0);
}
void TTransferWindow::CmRecentFile2() {
  OpenRecentFile(1);
}
void TTransferWindow::CmRecentFile3() {
  OpenRecentFile(2);
}
void TTransferWindow::CmRecentFile4() {
  OpenRecentFile(3);
}

void TTransferWindow::CmRecentFileEnable(framework::TCommandEnabler& commandHandler) {
  const auto index = static_cast<std::size_t>(commandHandler.GetId() - res::kCmRecentFile1);
  const auto& paths = recent_.Paths();
  if (index >= paths.size()) {
    commandHandler.SetText({});
    commandHandler.Enable(false);
    return;
  }
  commandHandler.SetText("&" + std::to_string(index + 1) + " " +
                         MenuText(framework::DisplayPath(paths[index])));
  commandHandler.Enable(true);
}

void TTransferWindow::OpenRecentFile(std::size_t index) {
  if (index >= recent_.Paths().size())
    return;
  const std::string path = recent_.Paths()[index];
  if (!AskToSaveChanges())
    return;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    recent_.Remove(path);
    MessageBox("El archivo «"_es + framework::DisplayPath(path) +
                   "» ya no existe; se quita de la lista."_es,
               "No se puede abrir el vuelo", framework::MB_OK | framework::MB_ICONEXCLAMATION);
    return;
  }
  OpenFile(path);
}

bool TTransferWindow::AskToSaveChanges() {
  if (!Unsaved())
    return true;
  switch (MessageBox("¿Guardar los cambios del vuelo?"_cp1252, fotovuelo::app::ProgramCaption(),
                     framework::MB_YESNOCANCEL | framework::MB_ICONQUESTION)) {
    case framework::IDYES:
      return Save(false);
    case framework::IDNO:
      return true;
    default:
      return false;
  }
}

bool TTransferWindow::Save(bool askName) {
  if (FormOpen()) {
    // "&Guardar" stores the form as "&Close" does, and the form stays open.
    TransferDialog->TransferData(framework::tdGetData);
    RecordStored();
  }
  std::string path = FilePath;
  if (askName || path.empty()) {
    const auto chosen =
        framework::GetSaveFileName(this, {"Guardar el vuelo", kFilter, path, kSuffix});
    if (!chosen)
      return false;
    path = *chosen;
  }
  const Flight flight = StoredFlight();
  auto written = fotovuelo::flightfile::WriteFlight(flight);
  if (auto* problem = std::get_if<fotovuelo::flightfile::FileProblem>(&written)) {
    problem->file = framework::DisplayFileName(path);
    MessageBox(problem->SpanishMessage(), "No se puede guardar el vuelo",
               framework::MB_OK | framework::MB_ICONEXCLAMATION);
    return false;
  }
  if (const auto failure = fotovuelo::files::WriteFile(path, std::get<std::string>(written))) {
    // The writer's reason is the system's, in English.
    MessageBox("No se pudo guardar el vuelo en «"_es + framework::DisplayPath(path) +
                   "»; el archivo queda como estaba.\r\n\r\n"_es +
                   fotovuelo::cp1252::FromUtf8(*failure).value_or(*failure),
               "No se puede guardar el vuelo", framework::MB_OK | framework::MB_ICONEXCLAMATION);
    return false;
  }
  FilePath = path;
  SavedFlight = flight;
  // The block is named after its file.
  BlockFollowsReport();
  recent_.Add(path);
  recovery_.Remove();
  UpdateCaption();
  return true;
}

bool TTransferWindow::OpenFile(const std::string& path) {
  Flight flight;
  if (auto problem = fotovuelo::flightfile::ReadFlightFromPath(path, flight)) {
    problem->file = framework::DisplayFileName(path);
    MessageBox(problem->SpanishMessage(), "No se puede abrir el vuelo",
               framework::MB_OK | framework::MB_ICONEXCLAMATION);
    return false;
  }
  std::error_code error;
  std::string absolute = std::filesystem::absolute(path, error).lexically_normal().string();
  ReplaceRecord(flight, error ? path : absolute, flight, false);
  recent_.Add(FilePath);
  return true;
}

void TTransferWindow::ReplaceRecord(const Flight& flight, const std::string& path,
                                    std::optional<Flight> saved, bool sayWhy) {
  TransferStruct = fotovuelo::RecordOf(flight);
  PlanningStruct = fotovuelo::PlanningRecordOf(flight);
  Area = flight.area;
  FilePath = path;
  SavedFlight = std::move(saved);
  // The report held was of other data.
  reportFor_.reset();
  MatchReportToRecord(sayWhy);
  if (FormOpen()) {
    TransferDialog->TransferData(framework::tdSetData);
    formReport_ = app::ReportSnapshot::Take();
    formReportFor_ = reportFor_;
  }
  KeepRecoveryCopy();
  UpdateCaption();
}

void TTransferWindow::RecordStored() {
  MatchReportToRecord(true);
  if (FormOpen()) {
    // Esc from now on goes back to what was stored, not to older data.
    formReport_ = app::ReportSnapshot::Take();
    formReportFor_ = reportFor_;
  }
  KeepRecoveryCopy();
  UpdateCaption();
}

void TTransferWindow::MatchReportToRecord(bool sayWhy) {
  const fotovuelo::FormTexts input = fotovuelo::FlightOf(TransferStruct).Form();
  if (reportFor_ && app::SameInput(*reportFor_, input))
    return;
  reportFor_ = input;
  const bool hadReport = !app::ReportIsEmpty();
  const auto refusal = app::ComputeReport(input);
  if (!refusal) {
    BlockFollowsReport();
    return;
  }
  app::ClearReport();
  BlockFollowsReport();
  if (hadReport && sayWhy) {
    MessageBox(
        "Con los datos del vuelo no se puede calcular, y el informe que había era de "
        "otros datos: se ha quitado.\r\n\r\n"_es +
            refusal->SpanishMessage(),
        "Resultados", framework::MB_OK | framework::MB_ICONEXCLAMATION);
  }
}

void TTransferWindow::KeepRecoveryCopy() {
  if (!RecordUnsaved()) {
    recovery_.Remove();
    return;
  }
  const auto written = fotovuelo::flightfile::WriteFlight(StoredFlight());
  if (const auto* bytes = std::get_if<std::string>(&written))
    recovery_.Write(*bytes, FilePath);
}

void TTransferWindow::UpdateCaption() {
  if (framework::TWindow* frame = GetParent()) {
    frame->SetCaption(fotovuelo::app::FrameCaption(
        FilePath.empty() ? std::string() : framework::DisplayFileName(FilePath), RecordUnsaved()));
  }
}

framework::TResult TTransferWindow::EvFormStored(framework::TParam1, framework::TParam2) {
  RecordStored();
  return 1;
}

framework::TResult TTransferWindow::EvFormCalculated(framework::TParam1, framework::TParam2) {
  if (FormOpen()) {
    TTransferStruct shown = TransferStruct;
    TransferDialog->Transfer(shown, framework::tdGetData);
    reportFor_ = fotovuelo::FlightOf(shown).Form();
  }
  BlockFollowsReport();
  return 1;
}

framework::TResult TTransferWindow::EvStartUp(framework::TParam1, framework::TParam2) {
  OfferRecovery();
  if (!startFile_.empty() && AskToSaveChanges())
    OpenFile(startFile_);
  startFile_.clear();
  return 1;
}

void TTransferWindow::OfferRecovery() {
  for (const auto& orphan : recovery_.Orphans()) {
    const std::string origin = orphan->Origin();
    char when[64] = {};
    const std::time_t written = static_cast<std::time_t>(orphan->WrittenAt());
    if (const std::tm* local = std::localtime(&written))
      std::strftime(when, sizeof when, "%d/%m/%Y %H:%M", local);
    const std::string what = origin.empty()
                                 ? std::string("un vuelo nuevo, sin archivo")
                                 : "el vuelo de «"_es + framework::DisplayPath(origin) + "»"_es;
    const int answer = MessageBox(
        "El programa no terminó bien la última vez y dejó sin guardar "_es + what +
            ", tal como estaba el " + when + ".\r\n\r\n¿Recuperar el vuelo no guardado?"_es,
        "Recuperar el vuelo no guardado", framework::MB_YESNO | framework::MB_ICONQUESTION);
    if (answer != framework::IDYES) {
      orphan->Discard();
      continue;
    }
    Flight flight;
    if (auto problem = fotovuelo::flightfile::ReadFlightFromPath(orphan->CopyPath(), flight)) {
      MessageBox(problem->SpanishMessage(), "No se puede recuperar el vuelo",
                 framework::MB_OK | framework::MB_ICONEXCLAMATION);
      orphan->Discard();
      continue;
    }
    // What the file holds now is what the recovered data are compared with.
    std::optional<Flight> saved = NewFlight();
    if (!origin.empty()) {
      Flight inFile;
      saved.reset();
      if (!fotovuelo::flightfile::ReadFlightFromPath(origin, inFile))
        saved = inFile;
    }
    ReplaceRecord(flight, origin, std::move(saved), false);
    orphan->Discard();
    return;
  }
}

framework::TResult TTransferWindow::EvDialogClosed(framework::TParam1, framework::TParam2) {
  // The form's window is gone and its destruction has finished, so the
  // object goes too: kept as a child until the program ends, every opening
  // would leave about 20 kB behind for the rest of the run.
  if (TransferDialog != nullptr && !TransferDialog->IsWindow())
    delete TransferDialog;
  TransferDialog = nullptr;
  // Esc leaves the report as the form found it ("&Close" stored, and the
  // report then already is that of what it stored).
  if (formReport_) {
    formReport_->Restore();
    reportFor_ = formReportFor_;
  }
  formReport_.reset();
  BlockFollowsReport();
  return 1;
}

bool TTransferWindow::EvEraseBkgnd(framework::HDC hdc) {
  framework::TDC dc(hdc);
  dc.SetBkColor(framework::TColor{0, 0, 0});
  const framework::TRect client = GetClientRect();
  dc.ExtTextOut(0, 0, framework::ETO_OPAQUE, &client, "");
  return true;
}
