// A seeded monkey in the whole program: random menu commands (the flight
// files' among them, in a folder of the run's own), key presses, pastes and
// clicks on the data form's controls, with every message box, file dialog
// and the results dialog answered as they come. After every event the
// program's promises still hold: one form at most, "&Datos" greyed exactly
// while it is open, a record and a form whose texts end inside their fields
// and hold only what their filters let through ("Dato:" no control
// character), a terminated report that, with no form open, is the report of
// the record (or none when the record cannot be computed), a caption that
// names the file and marks it exactly when the record differs from it, a
// recovery copy that holds the record exactly when it does, a record
// that changes only on "&Close", "&Resultados", "&Análisis" or a command of
// "A&rchivo", and planning data that change only when "Planificación" is
// accepted or by a command of "A&rchivo" (the planning dialog is answered with
// random texts in its fields, "Aceptar", "Cancelar" or Esc); the block window
// ("&Bloque"), while open, draws the report's block or says why it cannot,
// and says so when there is no report.
// A paste opens no box, keeps only characters it brought, in their order,
// and when it keeps less than its cleaned text the status line says so; a
// user's change clears that line, "&Calcular" fills it when it computes and
// leaves it empty when it refuses.
//
// FOTOVUELO_MONKEY_SEEDS (e.g. "1,2,3") and FOTOVUELO_MONKEY_EVENTS (events
// per seed) choose the run; a failure names its seed and event, and
// FOTOVUELO_MONKEY_TRACE=1 prints every event on the way.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "compute/calculo.h"
#include "compute/flight_form.h"
#include "compute/report.h"
#include "entry/flight_record.h"
#include "entry/t_planning_dialog.h"
#include "entry/t_transfer_dialog.h"
#include "flightfile/flight_file.h"
#include "reports/block_window.h"
#include "resources/ids.h"
#include "tests/app/file_driver.h"
#include "tests/app/program_driver.h"
#include "tests/entry/form_driver.h"
#include "tests/framework/modal.h"
#include "text/char_set.h"
#include "text/cp1252.h"

namespace {

using fotovuelo::FormField;
using fotovuelo::testing::Program;
using framework::testing::ControlOf;
using framework::testing::WidgetOf;
namespace res = fotovuelo::res;

struct Settings {
  std::vector<unsigned> seeds{1, 2, 3};
  int events = 3000;
};

Settings FromEnvironment() {
  Settings settings;
  if (const char* seeds = std::getenv("FOTOVUELO_MONKEY_SEEDS")) {
    settings.seeds.clear();
    std::stringstream list(seeds);
    for (std::string seed; std::getline(list, seed, ',');)
      settings.seeds.push_back(static_cast<unsigned>(std::stoul(seed)));
  }
  if (const char* events = std::getenv("FOTOVUELO_MONKEY_EVENTS"))
    settings.events = std::stoi(events);
  return settings;
}

// Where each field the computation reads lies in the record.
struct RecordText {
  FormField field;
  std::size_t offset;
};
const RecordText kRecordTexts[] = {
    {FormField::Mf, offsetof(TTransferStruct, Mf_Edit)},
    {FormField::f, offsetof(TTransferStruct, f_Edit)},
    {FormField::LDIMSR, offsetof(TTransferStruct, LDIMSR_Edit)},
    {FormField::ADIMSR, offsetof(TTransferStruct, ADIMSR_Edit)},
    {FormField::P, offsetof(TTransferStruct, P_Edit)},
    {FormField::Q, offsetof(TTransferStruct, Q_Edit)},
    {FormField::L, offsetof(TTransferStruct, L_Edit)},
    {FormField::A, offsetof(TTransferStruct, A_Edit)},
    {FormField::VOBTU, offsetof(TTransferStruct, VOBTU_Edit)},
    {FormField::Vc, offsetof(TTransferStruct, Vc_Edit)},
    {FormField::Vmi, offsetof(TTransferStruct, Vmi_Edit)},
    {FormField::Cotmin, offsetof(TTransferStruct, Cotmin_Edit)},
    {FormField::Cotmax, offsetof(TTransferStruct, Cotmax_Edit)},
    {FormField::Cotmed, offsetof(TTransferStruct, Cotmed_Edit)},
    {FormField::Lat_g, offsetof(TTransferStruct, Edit_Latg)},
    {FormField::Lat_m, offsetof(TTransferStruct, Edit_Latm)},
    {FormField::Lat_s, offsetof(TTransferStruct, Edit_Lats)},
    {FormField::Lon_g, offsetof(TTransferStruct, Edit_Long)},
    {FormField::Lon_m, offsetof(TTransferStruct, Edit_Lonm)},
    {FormField::Lon_s, offsetof(TTransferStruct, Edit_Lons)},
    {FormField::Az_g, offsetof(TTransferStruct, Edit_Azg)},
    {FormField::Az_m, offsetof(TTransferStruct, Edit_Azm)},
    {FormField::Az_s, offsetof(TTransferStruct, Edit_Azs)},
    {FormField::Emis, offsetof(TTransferStruct, Edit_Emis)},
    {FormField::Gree, offsetof(TTransferStruct, Edit_Gree)},
};

// The record as bytes, with the list's data in place of its holder's address.
struct RecordSnapshot {
  std::array<char, sizeof(TTransferStruct)> bytes{};
  framework::TListBoxData list;

  explicit RecordSnapshot(const TTransferStruct& record) : list(record.ListBoxData.Get()) {
    std::memcpy(bytes.data(), &record, sizeof record);
    std::memset(bytes.data() + offsetof(TTransferStruct, ListBoxData), 0,
                sizeof(framework::TPackedListBoxData));
  }
  bool operator==(const RecordSnapshot&) const = default;
};

// The form's controls a person can click: every edit, box and button, with
// "Add" and "&Calcular" listed more than once to be pressed more often.
const int kControls[] = {res::kEditMf,
                         res::kEditF,
                         res::kEditLdimsr,
                         res::kEditAdimsr,
                         res::kEditP,
                         res::kEditQ,
                         res::kEditL,
                         res::kEditA,
                         res::kEditVobtu,
                         res::kEditVc,
                         res::kEditVmi,
                         res::kEditCotmin,
                         res::kEditCotmax,
                         res::kEditCotmed,
                         res::kCheckRural,
                         res::kCheckUrbano,
                         res::kCheckMontanoso,
                         res::kCheckFotogrametria,
                         res::kCheckFotointerpretacion,
                         res::kListInformacion,
                         res::kEditDato,
                         res::kEditLatg,
                         res::kEditLatm,
                         res::kEditLats,
                         res::kEditLong,
                         res::kEditLonm,
                         res::kEditLons,
                         res::kEditAzg,
                         res::kEditAzm,
                         res::kEditAzs,
                         res::kEditEmis,
                         res::kEditGree,
                         res::kRadioWgs84,
                         res::kRadioHayford,
                         res::kRadioAnalogico,
                         res::kRadioDigital,
                         res::kCmAddListBox,
                         res::kCmCalcular,
                         res::kCmCalcular,
                         res::kCmCalcular,
                         res::kCmAddListBox,
                         framework::IDOK};

// Values a person might type, the worked flight's among them, so that
// "&Calcular" both reports and refuses.
const char* const kValues[] = {"0",   "1",     "5",   "10",  "30",      "60",     "99",
                               "150", "152.4", "230", "250", "300",     "15000",  "0.002",
                               "40",  "3",     "89",  "179", "359",     "59.99",  "N",
                               "S",   "E",     "W",   ".",   "9999999", "12.5.3", ""};

bool IsLineEnd(char16_t c) {
  return c == u'\n' || c == u'\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}
bool IsControl(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || IsLineEnd(c);
}

// What a paste should bring into a field, before the field's own limits:
// a filtered field loses the blanks and line ends around the text (unless
// that is all of it); "Dato:" loses its trailing line ends and holds every
// other line end (CR LF being one), tab or control character as a blank.
QString Cleaned(const QString& clip, bool filtered) {
  if (filtered) {
    const QString trimmed = clip.trimmed();
    return trimmed.isEmpty() ? clip : trimmed;
  }
  qsizetype end = clip.size();
  while (end > 0 && IsLineEnd(clip[end - 1].unicode()))
    --end;
  QString out;
  for (qsizetype i = 0; i < end; ++i) {
    if (clip[i] == u'\r' && i + 1 < end && clip[i + 1] == u'\n')
      ++i;
    out.append(IsControl(clip[i].unicode()) ? QChar(u' ') : clip[i]);
  }
  return out;
}

// Whether every character of part appears in whole, in the same order.
bool IsSubsequence(const QString& part, const QString& whole) {
  qsizetype at = 0;
  for (const QChar ch : part) {
    at = whole.indexOf(ch, at);
    if (at < 0)
      return false;
    ++at;
  }
  return true;
}

class Monkey {
 public:
  Monkey(Program& p, unsigned seed) : p_(p), seed_(seed), random_(seed), closer_(seed ^ 0x5eed) {
    // A file that is not a flight, to be refused when chosen.
    std::FILE* bad = std::fopen(FileIn("roto.vuelo").c_str(), "wb");
    if (bad != nullptr) {
      std::fputs("scale = 1x\n", bad);
      std::fclose(bad);
    }
    // Every modal window that comes up is answered, by Esc or by its
    // default button, whichever the dice say.
    modals_.setInterval(1);
    QObject::connect(&modals_, &QTimer::timeout, [this] { AnswerModal(); });
    modals_.start();
  }

  void Run(int events) {
    Check("start");
    for (event_ = 1; event_ <= events && !::testing::Test::HasFatalFailure() && failures_ < 5;
         ++event_) {
      const RecordSnapshot before(p_.window.TransferStruct);
      const fotovuelo::analysis::PlanningTexts planningBefore = Planning();
      planningAccepted_ = false;
      closeClicked_ = false;
      resultsChosen_ = false;
      const int calcularBefore = calcularPressed;
      const int refusalsBefore = refusals;
      fileCommand_ = false;
      const std::string what = Step();
      if (trace_) {
        QWidget* focus = QApplication::focusWidget();
        QWidget* popup = QApplication::activePopupWidget();
        std::cerr << "seed " << seed_ << " event " << event_ << ": " << what << " [form "
                  << (p_.window.TransferDialog != nullptr) << ", focus "
                  << (focus ? focus->metaObject()->className() : "none") << ", popup "
                  << (popup ? popup->metaObject()->className() : "none") << "]\n";
      }
      Settle();
      if (!p_.mainWidget.isVisible()) {
        Fail(what, "the program ended");
        return;
      }
      Check(what);
      CheckPaste(what);
      CheckTyped(what);
      CheckCalcular(what, calcularPressed != calcularBefore, refusals != refusalsBefore);
      if (!(RecordSnapshot(p_.window.TransferStruct) == before) && !closeClicked_ &&
          !resultsChosen_ && !fileCommand_) {
        Fail(what,
             "the record changed without \"&Close\", \"&Resultados\", \"&Análisis\" or "
             "\"A&rchivo\"");
      }
      if (!(Planning() == planningBefore) && !planningAccepted_ && !fileCommand_)
        Fail(what, "the planning data changed without \"Aceptar\" or \"A&rchivo\"");
    }
    // A question or a dialog the last event opened is answered before the
    // program is closed.
    for (int i = 0; i < 500 && QApplication::activeModalWidget() != nullptr; ++i)
      QTest::qWait(10);
  }

  int modalsAnswered = 0;
  int fileCommands = 0;
  int filesChosen = 0;
  int formsOpened = 0;
  int calcularPressed = 0;
  int refusals = 0;
  int reportsWritten = 0;  // distinct reports, one after the other
  int pastesIntoFields = 0;
  int pastesCut = 0;         // pastes that kept less than their cleaned text
  int planningAnswered = 0;  // answers to "Planificación"
  int planningStored = 0;    // of them, the ones that changed the planning data

 private:
  // One random event; says what it was.
  std::string Step() {
    TTransferDialog* form = p_.window.TransferDialog;
    const int roll = Pick(100);
    if (roll < 12 || (form == nullptr && roll < 40))
      return MenuCommand();
    if (roll < 55)
      return KeyPress();
    if (form == nullptr)
      return KeyPress();
    if (roll < 80)
      return ClickControl(form);
    if (roll < 90)
      return TypeValue(form);
    if (roll < 96)
      return PasteValue(form);
    if (roll < 98) {
      for (const auto& [id, text] : fotovuelo::testing::kWorkedFlight)
        Retype(form, id, text);
      fotovuelo::testing::Click(form, res::kRadioWgs84);
      fotovuelo::testing::Click(form, res::kRadioAnalogico);
      return "typed the worked flight";
    }
    WidgetOf(*form)->close();
    return "closed the form's window";
  }

  std::string MenuCommand() {
    const int roll = Pick(28);
    if (roll >= 20)
      return FileCommand();
    if (roll < 2) {
      QAction* about = p_.rightBar->actions().value(0);
      QTest::mouseClick(p_.rightBar, Qt::LeftButton, {},
                        p_.rightBar->actionGeometry(about).center());
      return "About...";
    }
    const int command = roll < 9    ? res::kCmDatos
                        : roll < 12 ? res::kCmResultados
                        : roll < 14 ? res::kCmBloque
                        : roll < 17 ? res::kCmPlanificacion
                                    : res::kCmAnalisis;
    const bool hadForm = p_.window.TransferDialog != nullptr;
    QMenu* menu = fotovuelo::testing::OpenCalculo(p_);
    if (menu == nullptr)
      return "no menu";
    QAction* action = fotovuelo::testing::ActionWithCommand(*menu, command);
    // "&Resultados" and "&Análisis" store an open form first.
    resultsChosen_ =
        (command == res::kCmResultados || command == res::kCmAnalisis) && action->isEnabled();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    if (menu->isVisible())  // a greyed item leaves its menu open
      menu->hide();
    if (command == res::kCmDatos && !hadForm && p_.window.TransferDialog != nullptr)
      ++formsOpened;
    switch (command) {
      case res::kCmDatos:
        return "&Datos";
      case res::kCmResultados:
        return "&Resultados";
      case res::kCmBloque:
        return "&Bloque";
      case res::kCmPlanificacion:
        return "&Planificación...";
    }
    return "&Análisis";
  }

  // A command of "A&rchivo", chosen with the mouse.
  std::string FileCommand() {
    static const int kCommands[] = {
        res::kCmNuevo,           res::kCmAbrir,           res::kCmGuardar,
        res::kCmGuardarComo,     res::kCmImportarZona,    res::kCmRecentFile1,
        res::kCmRecentFile1 + 1, res::kCmRecentFile1 + 2, res::kCmRecentFile1 + 3};
    const int command = kCommands[Pick(std::size(kCommands))];
    QMenu* menu = fotovuelo::testing::OpenArchivo(p_);
    if (menu == nullptr)
      return "no menu";
    QAction* action = fotovuelo::testing::ActionWithCommand(*menu, command);
    if (action == nullptr || !action->isVisible()) {
      menu->hide();
      return "no recent file " + std::to_string(command);
    }
    fileCommand_ = true;
    ++fileCommands;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    if (menu->isVisible())
      menu->hide();
    return "file command " + std::to_string(command);
  }

  std::string FileIn(const char* name) const {
    return QDir(dir_.path()).filePath(QString::fromLatin1(name)).toStdString();
  }

  std::string KeyPress() {
    // The keyboard goes to the focus of the active window. Without a window
    // manager nothing gives the activation back when a pop-up or a box goes
    // away, so the last window the person used is made active again, as a
    // desktop would.
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr || !active->isVisible()) {
      TTransferDialog* form = p_.window.TransferDialog;
      active = form != nullptr ? WidgetOf(*form) : &p_.mainWidget;
      active->activateWindow();
      QApplication::setActiveWindow(active);
    }
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || !target->isVisible() || target->window() != active)
      target = active;
    WatchClose();
    const int roll = Pick(104);
    if (roll >= 100) {
      // The keys of "A&rchivo", wherever the keyboard is.
      static const std::pair<Qt::Key, Qt::KeyboardModifiers> kKeys[] = {
          {Qt::Key_N, Qt::ControlModifier},
          {Qt::Key_O, Qt::ControlModifier},
          {Qt::Key_S, Qt::ControlModifier},
          {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier}};
      const auto& [key, modifiers] = kKeys[roll - 100];
      fileCommand_ = true;
      ++fileCommands;
      QTest::keyClick(target, key, modifiers);
      return "file key " + std::to_string(roll - 100);
    }
    if (roll < 8) {
      QTest::keyClick(target, Qt::Key_Escape);
      return "Esc";
    }
    if (roll < 16) {
      QTest::keyClick(target, Pick(2) == 0 ? Qt::Key_Return : Qt::Key_Enter);
      return "Enter";
    }
    if (roll < 30) {
      QTest::keyClick(target, Qt::Key_Tab, Pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
      return "Tab";
    }
    if (roll < 34) {
      QTest::keyClick(target, Qt::Key_Space);
      return "Space";
    }
    if (roll < 40) {
      QTest::keyClick(target, Qt::Key_Backspace);
      return "Backspace";
    }
    if (roll < 44) {
      const Clip clip = PickClip();
      QApplication::clipboard()->setText(clip.text);
      WatchPaste(target, clip.text);
      QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
      return "pasted '" + clip.shown + "'";
    }
    static const QString kAccented = QString::fromUtf8("áéíóúñÑÁØüç€őł中");
    if (roll < 50) {
      const QString ch = kAccented.mid(Pick(kAccented.size()), 1);
      fotovuelo::testing::TypeText(target, ch);
      return "accented " + ch.toStdString();
    }
    static const char kPlain[] = "0123456789-.SNEWsnewabcxyzABCZ ";
    const char ch = kPlain[Pick(sizeof kPlain - 1)];
    QTest::keyClick(target, ch);
    return std::string("key '") + ch + "'";
  }

  // A text to paste, and how the trace shows it.
  struct Clip {
    QString text;
    std::string shown;
  };
  Clip PickClip() {
    // Pasted text meets the same filter and limit as typed text; what it
    // loses is said in the status line.
    static const char* const kClipboard[] = {
        "123456789012345678901234567890",
        "-40",
        "1e5",
        "40.5.3",
        "S",
        "W",
        "N\nS",
        "\t7",
        "Zona \xC3\xB1\xC3\xA1 \xE4\xB8\xAD",
        "0.002",
        "",
        "1234567",
        "15000\n",
        "152.4\r\n",
        " 250 \r\n",
        "S\r\n",
        "\xCE\xA9",             // a character Windows-1252 lacks
        "Zona \xCE\xA9 norte",  // one such among others
        "a\tb\nc\x01"
        "d\r\ne\x7F"
        "f\n\n",  // line ends, a tab, control bytes
        "\n",
        "\xF0\x9F\x98\x80 ok",  // outside the Basic Multilingual Plane
        "big",                  // 100 kB, made below
    };
    const char* text = kClipboard[Pick(std::size(kClipboard))];
    if (std::string_view(text) == "big")
      return {QString(100000, QLatin1Char('7')), "100 kB of 7"};
    return {QString::fromUtf8(text), text};
  }

  // Clicks into a field, selects all it holds or not, and pastes.
  std::string PasteValue(TTransferDialog* form) {
    const auto& fields = fotovuelo::AllFields();
    const bool dato = Pick(4) == 0;
    const int id =
        dato ? res::kEditDato : TTransferDialog::ControlIdOf(fields[Pick(fields.size())].field);
    auto* edit = qobject_cast<QLineEdit*>(ControlOf(*form, id));
    if (edit == nullptr || !edit->isVisible())
      return "no field " + std::to_string(id);
    WatchClose();
    QTest::mouseClick(edit, Qt::LeftButton);
    if (!edit->isVisible())  // a box about the field left before may have closed the form
      return "clicked " + std::to_string(id) + ", the form went";
    if (Pick(2) == 0)
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    const Clip clip = PickClip();
    QApplication::clipboard()->setText(clip.text);
    WatchPaste(edit, clip.text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    return "pasted '" + clip.shown + "' into " + std::to_string(id);
  }

  std::string ClickControl(TTransferDialog* form) {
    const int id = kControls[Pick(std::size(kControls))];
    QWidget* control = ControlOf(*form, id);
    if (control == nullptr)
      return "no control " + std::to_string(id);
    WatchClose();
    QTest::mouseClick(control, Qt::LeftButton);
    return "click " + std::to_string(id);
  }

  std::string TypeValue(TTransferDialog* form) {
    const auto& fields = fotovuelo::AllFields();
    const bool dato = Pick(10) == 0;
    const int id =
        dato ? res::kEditDato : TTransferDialog::ControlIdOf(fields[Pick(fields.size())].field);
    const char* value = kValues[Pick(std::size(kValues))];
    auto* edit = qobject_cast<QLineEdit*>(ControlOf(*form, id));
    if (edit != nullptr)
      typed_ = TypedWatch{edit, edit->text()};
    Retype(form, id, value);
    return "typed '" + std::string(value) + "' into " + std::to_string(id);
  }

  // Clicks into an edit, selects all it holds and types over it.
  static void Retype(TTransferDialog* form, int id, const char* value) {
    auto* edit = qobject_cast<QLineEdit*>(ControlOf(*form, id));
    if (edit == nullptr || !edit->isVisible())
      return;
    QTest::mouseClick(edit, Qt::LeftButton);
    if (!edit->isVisible())  // a box about the field left before may have closed the form
      return;
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, value);
  }

  // Notes whether "&Close" was pressed, by whatever means, during the event.
  // Also counts the presses of "&Calcular".
  void WatchClose() {
    TTransferDialog* form = p_.window.TransferDialog;
    if (form == nullptr)
      return;
    auto* close = qobject_cast<QAbstractButton*>(ControlOf(*form, framework::IDOK));
    if (close != nullptr && close != watched_) {
      watched_ = close;
      QObject::connect(close, &QAbstractButton::pressed, [this] { closeClicked_ = true; });
      QObject::connect(close, &QAbstractButton::clicked, [this] { closeClicked_ = true; });
      auto* calcular = qobject_cast<QAbstractButton*>(ControlOf(*form, res::kCmCalcular));
      if (calcular != nullptr)
        QObject::connect(calcular, &QAbstractButton::clicked, [this] { ++calcularPressed; });
    }
  }

  // The form's status line as the user reads it; empty without a form.
  QString StatusLine() const {
    TTransferDialog* form = p_.window.TransferDialog;
    const auto* line =
        form != nullptr ? qobject_cast<QLabel*>(ControlOf(*form, res::kStatusLine)) : nullptr;
    return line != nullptr ? line->text() : QString();
  }

  // Notes a paste into one of the form's fields, to be checked once the
  // event is over: the field as it was, and the text a whole paste would leave.
  void WatchPaste(QWidget* target, const QString& clip) {
    TTransferDialog* form = p_.window.TransferDialog;
    auto* edit = qobject_cast<QLineEdit*>(target);
    if (form == nullptr || edit == nullptr || edit->window() != WidgetOf(*form))
      return;
    const int id = edit->property("framework_control_id").toInt();
    const bool filtered = id != res::kEditDato;
    const QString before = edit->text();
    const qsizetype start =
        edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const qsizetype selected = edit->hasSelectedText() ? edit->selectedText().size() : 0;
    const QString cleaned = Cleaned(clip, filtered);
    paste_ = PasteWatch{edit,
                        before,
                        before.left(start),
                        before.mid(start + selected),
                        cleaned,
                        before.left(start) + cleaned + before.mid(start + selected),
                        modalsAnswered,
                        !clip.isEmpty() || selected > 0};
  }

  void CheckPaste(const std::string& what) {
    if (!paste_)
      return;
    const PasteWatch w = *paste_;
    paste_.reset();
    if (modalsAnswered != w.modalsBefore)
      Fail(what, "a paste opened a box");
    if (w.edit == nullptr || !w.happened)
      return;
    ++pastesIntoFields;
    const QString after = w.edit->text();
    const QString status = StatusLine();
    if (after != w.before) {
      // Only characters the paste brought, in their order, between what was
      // before the selection and what was after it.
      const bool framed = after.size() >= w.head.size() + w.tail.size() &&
                          after.startsWith(w.head) && after.endsWith(w.tail);
      if (!framed ||
          !IsSubsequence(after.mid(w.head.size(), after.size() - w.head.size() - w.tail.size()),
                         w.cleaned))
        Fail(what, "a paste left characters it did not bring: '" + after.toStdString() + "'");
    }
    if (after != w.full && w.full != w.before) {
      ++pastesCut;
      if (!status.startsWith(QStringLiteral("Pegado en parte: ")) &&
          !status.startsWith(QStringLiteral("No se pegó nada: ")))
        Fail(what, "a paste kept '" + after.toStdString() + "' of '" + w.full.toStdString() +
                       "' and the status line says '" + status.toStdString() + "'");
    } else if (after == w.full && after != w.before && !status.isEmpty()) {
      Fail(what, "a paste kept whole, yet the status line says '" + status.toStdString() + "'");
    }
  }

  // A field the person's typing changed leaves the status line empty.
  void CheckTyped(const std::string& what) {
    if (!typed_)
      return;
    const TypedWatch w = *typed_;
    typed_.reset();
    if (w.edit != nullptr && w.edit->text() != w.before && !StatusLine().isEmpty())
      Fail(what, "typing changed a field and the status line still says '" +
                     StatusLine().toStdString() + "'");
  }

  // "&Calcular" fills the status line when it computes, and leaves it empty
  // when it refuses.
  void CheckCalcular(const std::string& what, bool pressed, bool refused) {
    if (!pressed || p_.window.TransferDialog == nullptr)
      return;
    const QString status = StatusLine();
    if (refused && !status.isEmpty())
      Fail(what,
           "a refused \"&Calcular\" left the status line saying '" + status.toStdString() + "'");
    if (!refused && !status.startsWith(QStringLiteral("Vuelo calculado: ")))
      Fail(what, "\"&Calcular\" computed and the status line says '" + status.toStdString() + "'");
  }

  // Answers the modal window on top. The answer is queued, not given from
  // the timer's own call: an answer may open another modal window (a
  // question's "Sí" opens the file dialog, the file dialog asks before it
  // replaces a file), whose loop this timer could not reach from inside its
  // own call.
  void AnswerModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || answering_)
      return;
    answering_ = true;
    // Dropped with the monkey (its timer is the call's context).
    QMetaObject::invokeMethod(
        &modals_,
        [this, modal = QPointer<QWidget>(modal)] {
          answering_ = false;
          if (modal != nullptr && modal == QApplication::activeModalWidget())
            Answer(modal);
        },
        Qt::QueuedConnection);
  }

  void Answer(QWidget* modal) {
    ++modalsAnswered;
    // The dialog, not its refusals' boxes, which carry its title.
    if (modal->windowTitle() == QString::fromUtf8("Planificación") &&
        qobject_cast<QMessageBox*>(modal) == nullptr) {
      AnswerPlanning(modal);
      return;
    }
    if (modal->windowTitle() == "No se puede calcular el vuelo")
      ++refusals;
    if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      // A name in the run's folder, the bad file among them, or none. A
      // name the dialog does not take (no such file to open) leaves it open:
      // the next answer comes on a later tick.
      static const char* const kNames[] = {"uno.vuelo", "dos.vuelo", "tres", "roto.vuelo",
                                           "no-existe.vuelo"};
      const auto pick = static_cast<std::size_t>(closer_() % 7);
      if (pick >= std::size(kNames)) {
        static_cast<QDialog*>(files)->reject();
      } else {
        ++filesChosen;
        files->selectFile(QString::fromStdString(FileIn(kNames[pick])));
        static_cast<QDialog*>(files)->accept();  // QFileDialog's own is protected
      }
      return;
    }
    const auto* question = qobject_cast<QMessageBox*>(modal);
    if (question != nullptr && question->buttons().size() > 1 && closer_() % 3 == 0) {
      // Any of the answers, not only the default and Esc.
      const QList<QAbstractButton*> buttons = question->buttons();
      const auto which =
          static_cast<qsizetype>(closer_() % static_cast<std::size_t>(buttons.size()));
      QTest::mouseClick(buttons[which], Qt::LeftButton);
      return;
    }
    if (closer_() % 2 == 0) {
      QTest::keyClick(modal, Qt::Key_Escape);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QAbstractButton* button = box->defaultButton();
      if (button == nullptr && !box->buttons().isEmpty())
        button = box->buttons().front();
      if (button != nullptr)
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
      QWidget* ok = nullptr;
      for (auto* button : modal->findChildren<QAbstractButton*>()) {
        if (button->text() == "Ok")
          ok = button;
      }
      if (ok != nullptr)
        QTest::mouseClick(ok, Qt::LeftButton);
      else
        QTest::keyClick(modal, Qt::Key_Escape);
    }
  }

  // The planning dialog: random texts into random fields (what its filters
  // let through stays), then "Aceptar", which a refusal keeps open for a
  // later tick, or "Cancelar" or Esc, which store nothing.
  void AnswerPlanning(QWidget* dialog) {
    ++planningAnswered;
    const fotovuelo::analysis::PlanningTexts before = Planning();
    static const char* const kTexts[] = {"9",    "4.6", "2026-06-21", "2026-02-30", "+2", "-3.5",
                                         "15",   "270", "40",         "0",          "89", "90",
                                         "1.2.", "",    "x7",         "999999",     "30", "-"};
    // From the answers' own sequence, as every answer is, so that the events'
    // sequence stays that of the seed.
    const auto fields = closer_() % 3;
    for (std::size_t i = 0; i < fields; ++i) {
      const auto field = static_cast<fotovuelo::analysis::PlanningField>(
          closer_() % fotovuelo::analysis::kPlanningFieldCount);
      auto* edit = qobject_cast<QLineEdit*>(
          framework::testing::ControlIn(*dialog, TPlanningDialog::ControlIdOf(field)));
      if (edit == nullptr)
        continue;
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_Delete);
      QTest::keyClicks(edit, kTexts[closer_() % std::size(kTexts)]);
    }
    const int roll = static_cast<int>(closer_() % 4);
    if (roll < 2) {
      planningAccepted_ = true;
      QTest::mouseClick(
          qobject_cast<QAbstractButton*>(framework::testing::ControlIn(*dialog, framework::IDOK)),
          Qt::LeftButton);
    } else if (roll == 2) {
      QTest::mouseClick(qobject_cast<QAbstractButton*>(
                            framework::testing::ControlIn(*dialog, framework::IDCANCEL)),
                        Qt::LeftButton);
    } else {
      QTest::keyClick(dialog, Qt::Key_Escape);
    }
    planningStored += !(Planning() == before);
  }

  fotovuelo::analysis::PlanningTexts Planning() const {
    return fotovuelo::FlightOf(p_.window.TransferStruct, p_.window.PlanningStruct).planning;
  }

  // Lets posted messages and deferred deletions run, as the message loop
  // would between two things a person does.
  static void Settle() {
    for (int i = 0; i < 3; ++i) {
      QApplication::processEvents();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  void Check(const std::string& what) {
    // One form at most, and the window's pointer knows it.
    int forms = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<QDialog*>(w) != nullptr && w->isVisible() &&
          w->windowTitle() == "Control de Datos") {
        ++forms;
      }
    }
    TTransferDialog* form = p_.window.TransferDialog;
    if (forms > 1)
      Fail(what, std::to_string(forms) + " forms are open");
    if ((form != nullptr) != (forms == 1))
      Fail(what, "the window's form pointer and the open forms disagree (" + std::to_string(forms) +
                     " open, pointer " +
                     (form == nullptr    ? "null"
                      : form->IsWindow() ? "to a window"
                                         : "to no window") +
                     ")");

    // "&Datos" as the menu would show it now.
    QMenu* calculo = p_.bar.actions().value(1)->menu();
    emit calculo->aboutToShow();
    const QAction* datos = fotovuelo::testing::ActionWithCommand(*calculo, res::kCmDatos);
    if (datos->isEnabled() != (form == nullptr))
      Fail(what, form == nullptr ? "\"&Datos\" is greyed with no form open"
                                 : "\"&Datos\" is enabled while a form is open");

    // The record's texts.
    const auto* record = reinterpret_cast<const char*>(&p_.window.TransferStruct);
    for (const RecordText& text : kRecordTexts) {
      const fotovuelo::FormFieldInfo& info = fotovuelo::FieldInfo(text.field);
      const char* field = record + text.offset;
      const void* end = std::memchr(field, '\0', info.width);
      if (end == nullptr) {
        Fail(what, "field " + std::string(info.english) + " is not terminated");
        continue;
      }
      const fotovuelo::CharSet accepted(info.filter);
      for (const char* c = field; c != end; ++c) {
        if (!accepted.Has(*c))
          Fail(what,
               "field " + std::string(info.english) + " holds a character its filter refuses");
      }
    }
    if (std::memchr(p_.window.TransferStruct.LBDataEdit, '\0', 80) == nullptr) {
      Fail(what, "\"Dato:\" is not terminated");
    } else {
      for (const char* c = p_.window.TransferStruct.LBDataEdit; *c != '\0'; ++c) {
        if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F)
          Fail(what, "\"Dato:\" holds a control character in the record");
      }
    }
    // The block window, while it is open, draws the report held, says why
    // it cannot, or says there is no report.
    if (const auto* block = p_.window.BlockWindow(); block != nullptr && block->IsWindow()) {
      const bool reported = fotovuelo::buffer_Tesmara.data()[0] != '\0';
      const std::string said = fotovuelo::cp1252::ToUtf8(block->Message());
      if (reported && !block->HasDocument() && said.rfind("No se puede dibujar", 0) != 0)
        Fail(what, "beside a report the block window says: " + said);
      if (!reported && (block->HasDocument() || said.rfind("No hay ning", 0) != 0))
        Fail(what, "with no report the block window shows a block or says: " + said);
    }
    // The form's fields as they stand.
    if (form != nullptr) {
      for (const fotovuelo::FormFieldInfo& info : fotovuelo::AllFields()) {
        const std::string text = form->EditOf(info.field)->GetText();
        const fotovuelo::CharSet accepted(info.filter);
        if (text.size() >= info.width)
          Fail(what, "field " + std::string(info.english) + " holds more than its limit");
        for (const char c : text) {
          if (!accepted.Has(c))
            Fail(what,
                 "field " + std::string(info.english) + " shows a character its filter refuses");
        }
      }
      const std::string dato = form->ListBoxData->GetText();
      if (dato.size() > 79)
        Fail(what, "\"Dato:\" holds more than 79 characters");
      for (const char c : dato) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
          Fail(what, "\"Dato:\" shows a control character");
      }
    }
    const std::uint32_t states[] = {
        p_.window.TransferStruct.CheckBox1, p_.window.TransferStruct.CheckBox2,
        p_.window.TransferStruct.CheckBox3, p_.window.TransferStruct.CheckBox4,
        p_.window.TransferStruct.CheckBox5, p_.window.TransferStruct.WGS84,
        p_.window.TransferStruct.Hayford,   p_.window.TransferStruct.VAnalogico,
        p_.window.TransferStruct.VDigital};
    for (const std::uint32_t state : states) {
      if (state > 1)
        Fail(what, "a check state is neither 0 nor 1");
    }

    // The report: terminated inside the buffer, which grows with the block.
    if (std::memchr(fotovuelo::buffer_Tesmara.data(), '\0', fotovuelo::buffer_Tesmara.size()) ==
        nullptr) {
      Fail(what, "the report is not terminated within its buffer");
    }
    const fotovuelo::flightfile::Flight stored =
        fotovuelo::FlightOf(p_.window.TransferStruct, p_.window.PlanningStruct);
    if (form == nullptr) {
      // The report is that of the record, or none when it cannot be computed.
      const fotovuelo::FormTexts input = stored.Form();
      if (fotovuelo::Calculo(input, ownReport_)) {
        if (!fotovuelo::buffer_Tesmara.Text().empty())
          Fail(what, "a report stands beside a record that cannot be computed");
      } else if (ownReport_.Text() != fotovuelo::buffer_Tesmara.Text()) {
        Fail(what, "the report is not that of the record");
      }
    }

    // The caption and the recovery copy follow the record and its file.
    const bool unsaved = p_.window.RecordUnsaved();
    const std::string name =
        QFileInfo(QString::fromStdString(p_.window.FilePath)).fileName().toStdString();
    const std::string caption =
        p_.window.FilePath.empty()
            ? fotovuelo::testing::kProgramCaption
            : name + (unsaved ? "* - " : " - ") + fotovuelo::testing::kProgramCaption;
    if (fotovuelo::testing::Caption(p_) != caption)
      Fail(what, "the caption is '" + fotovuelo::testing::Caption(p_) + "', not '" + caption + "'");
    fotovuelo::flightfile::Flight copy;
    const bool copied =
        !fotovuelo::flightfile::ReadFlightFromPath(p_.window.RecoveryCopyPath(), copy);
    if (copied != unsaved)
      Fail(what,
           unsaved ? "no recovery copy of an unsaved record" : "a recovery copy of a saved record");
    else if (copied && !fotovuelo::SameData(copy, stored))
      Fail(what, "the recovery copy is not the record");
    if (fotovuelo::buffer_Tesmara.Text() != report_) {
      ++reportsWritten;
      report_ = fotovuelo::buffer_Tesmara.Text();
    }
  }

  void Fail(const std::string& what, const std::string& broken) {
    ++failures_;
    ADD_FAILURE() << "seed " << seed_ << ", event " << event_ << " (" << what << "): " << broken;
  }

  std::size_t Pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }
  int Pick(int n) { return static_cast<int>(Pick(static_cast<std::size_t>(n))); }
  int Pick(qsizetype n) { return static_cast<int>(Pick(static_cast<std::size_t>(n))); }

  Program& p_;
  unsigned seed_;
  std::mt19937 random_;
  std::mt19937 closer_;
  QTimer modals_;
  bool answering_ = false;
  bool trace_ = std::getenv("FOTOVUELO_MONKEY_TRACE") != nullptr;
  int event_ = 0;
  int failures_ = 0;
  bool closeClicked_ = false;
  bool resultsChosen_ = false;
  bool planningAccepted_ = false;  // "Aceptar" pressed in "Planificación"
  bool fileCommand_ = false;
  QTemporaryDir dir_;
  fotovuelo::ReportBuffer ownReport_;
  QPointer<QAbstractButton> watched_;
  std::string report_;

  struct PasteWatch {
    QPointer<QLineEdit> edit;
    QString before;
    QString head;     // the text before the selection (or the caret)
    QString tail;     // the text after it
    QString cleaned;  // the pasted text as the field should take it
    QString full;     // head + cleaned + tail: the paste kept whole
    int modalsBefore = 0;
    bool happened = false;  // the toolkit pastes nothing empty over no selection
  };
  std::optional<PasteWatch> paste_;
  struct TypedWatch {
    QPointer<QLineEdit> edit;
    QString before;
  };
  std::optional<TypedWatch> typed_;
};

TEST(Monkey, RandomEventsKeepTheProgramsPromises) {
  const Settings settings = FromEnvironment();
  for (const unsigned seed : settings.seeds) {
    std::ostringstream summary;
    const int status = fotovuelo::testing::RunProgram(
        [&](Program& p) {
          {
            // Gone before the end, so that its answers do not meet the last question.
            Monkey monkey(p, seed);
            monkey.Run(settings.events);
            summary << "seed " << seed << ": " << settings.events << " events, "
                    << monkey.formsOpened << " forms opened, " << monkey.calcularPressed
                    << " \"&Calcular\" (" << monkey.refusals << " refused, "
                    << monkey.reportsWritten << " new reports), " << monkey.fileCommands
                    << " file commands (" << monkey.filesChosen << " files chosen), "
                    << monkey.modalsAnswered << " modal windows answered, "
                    << monkey.pastesIntoFields << " pastes into fields (" << monkey.pastesCut
                    << " cut and said), " << monkey.planningAnswered << " planning dialogs ("
                    << monkey.planningStored << " stored)";
          }
          fotovuelo::testing::CloseDiscarding(p);
        },
        0);
    EXPECT_EQ(status, 0) << "seed " << seed;
    std::cout << summary.str() << std::endl;
  }
}

}  // namespace
