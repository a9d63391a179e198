// The main window's client: owns the flight data record for the whole run,
// opens the data form (one at a time), shows the results, the block and the About box
// and paints its area black. It keeps the record as a flight file: "A&rchivo"
// opens and saves it, asks before unsaved data would be lost, keeps a
// recovery copy of every stored record that differs from its file, and keeps
// the report the results show the report of the stored data. Beside the
// record it keeps the planning inputs, which "&Planificación..." changes and
// "&Análisis" reads with the record.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/area_import.h"
#include "app/flight_exports.h"
#include "app/flight_report.h"
#include "app/recent_files.h"
#include "app/recovery.h"
#include "entry/t_planning_struct.h"
#include "entry/t_transfer_struct.h"
#include "flightfile/flight.h"
#include "framework/t_command_enabler.h"
#include "framework/t_window.h"

class TTransferDialog;
namespace fotovuelo::reports {
class TBlockWindow;
}

class TTransferWindow : public framework::TWindow {
 public:
  // startFile, when not empty, is opened once the window is on screen (after
  // a recovery copy, if one is offered).
  explicit TTransferWindow(framework::TWindow* parent, std::string startFile = {});
  ~TTransferWindow() override;

  void Paint(framework::TDC& dc, bool erase, framework::TRect& rect) override;
  // Asks "¿Guardar los cambios del vuelo?" first when the data are unsaved.
  bool CanClose() override;

  DECLARE_RESPONSE_TABLE(TTransferWindow);

  // The flight data record: what the data form shows and stores.
  TTransferStruct TransferStruct;
  // The planning record beside it: what "Planificación" shows and stores.
  // The two are saved, opened, recovered and compared with the file together.
  TPlanningStruct PlanningStruct;
  // The survey area the block was laid over ("Importar &zona..."), kept with
  // the records; empty for a block typed by hand.
  fotovuelo::area::AreaOfInterest Area;
  // The data form open now, or null. Every form object is a child of this
  // window; one whose window has closed is deleted when its message arrives.
  TTransferDialog* TransferDialog;
  // 1024 characters holding the empty string for the window's whole life.
  std::unique_ptr<char[]> Label;

  // The flight file the record belongs to, as the system spells its path;
  // empty for a flight that has none yet.
  std::string FilePath;
  // The data as the file holds them (a flight without a file: a new
  // record's); nothing when they are not known, as for a recovered flight
  // whose file cannot be read.
  std::optional<fotovuelo::flightfile::Flight> SavedFlight;

  // The data the program would lose now: the open form's contents when a
  // form is open, else the record.
  fotovuelo::flightfile::Flight CurrentData();
  bool Unsaved();
  // Whether the stored record differs from its file, as the caption shows.
  bool RecordUnsaved() const;
  // The "&Bloque" window, made the first time it is asked for (for tests).
  fotovuelo::reports::TBlockWindow* BlockWindow() const { return blockWindow_; }
  // This program's recovery copy (for tests).
  std::string RecoveryCopyPath() const { return recovery_.CopyPath(); }

 protected:
  void SetupWindow() override;

  void CmDialog();
  void CmTransfer();
  void CmBloque();
  void CmPlanificacion();
  void CmAnalisis();
  void CmDialogEnable(framework::TCommandEnabler& commandHandler);
  void CmAcerca();
  void CmNuevo();
  void CmAbrir();
  void CmGuardar();
  void CmGuardarComo();
  void CmImportarZona();
  void CmExportar();
  void CmImprimir();
  void CmRecentFile1();
  void CmRecentFile2();
  void CmRecentFile3();
  void CmRecentFile4();
  void CmRecentFileEnable(framework::TCommandEnabler& commandHandler);
  framework::TResult EvDialogClosed(framework::TParam1, framework::TParam2);
  framework::TResult EvFormStored(framework::TParam1, framework::TParam2);
  framework::TResult EvFormCalculated(framework::TParam1, framework::TParam2);
  framework::TResult EvStartUp(framework::TParam1, framework::TParam2);
  bool EvEraseBkgnd(framework::HDC hdc);

 private:
  bool FormOpen() const;
  // What "Sí", "No" and "Cancelar" say to the question; false: stay.
  bool AskToSaveChanges();
  // Saves the record (the open form stored first) under its file, or under
  // a name the user chooses when askName or when it has none. False when
  // nothing was saved.
  bool Save(bool askName);
  bool OpenFile(const std::string& path);
  void OpenRecentFile(std::size_t index);
  // Puts a record in place of the one held, belonging to `path`, and gives
  // it its report; an open form shows it. The report held was of other data
  // and goes, without a word when sayWhy is false (a new or opened flight:
  // the person asked for other data).
  void ReplaceRecord(const fotovuelo::flightfile::Flight& flight, const std::string& path,
                     std::optional<fotovuelo::flightfile::Flight> saved, bool sayWhy);
  // The stored records as a flight.
  fotovuelo::flightfile::Flight StoredFlight() const;
  // The record has just been stored from the form.
  void RecordStored();
  // Makes the report that of the stored record, computing it again when
  // the last computation read other data; a refusal empties it.
  void MatchReportToRecord(bool sayWhy);
  void KeepRecoveryCopy();
  void UpdateCaption();
  // The block window, when it is on screen, draws the report held now.
  void BlockFollowsReport();
  void OfferRecovery();

  std::string startFile_;
  fotovuelo::app::Recovery recovery_;
  fotovuelo::app::RecentFiles recent_;
  // The data the report was written from (or found not computable, the
  // report then empty); nothing before the first computation.
  std::optional<fotovuelo::FormTexts> reportFor_;
  // The report and its data as the open form found them (or as its last
  // store left them): what Esc puts back.
  std::optional<fotovuelo::app::ReportSnapshot> formReport_;
  std::optional<fotovuelo::FormTexts> formReportFor_;
  // A child of this window, so it goes with it.
  fotovuelo::reports::TBlockWindow* blockWindow_ = nullptr;
  fotovuelo::app::FlightExports exports_;
  fotovuelo::app::AreaImport areaImport_;
};
