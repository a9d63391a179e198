// "A&rchivo" through the real menu: saving and opening flight files (a
// round trip over random records, and the command-line tool on a saved
// file), the caption, the recent files, the question about unsaved changes
// on each of its four paths with each answer, and a report that always
// belongs to the stored data (Esc, "&Close", "&Guardar", opening a file).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "compute/flight_form.h"
#include "compute/report.h"
#include "entry/t_transfer_dialog.h"
#include "flightfile/flight_file.h"
#include "flightfile/flight_keys.h"
#include "resources/ids.h"
#include "tests/app/file_driver.h"
#include "tests/app/program_driver.h"
#include "tests/entry/form_driver.h"
#include "tests/framework/modal.h"
#include "text/char_set.h"

namespace {

using fotovuelo::testing::AnswerFileDialog;
using fotovuelo::testing::AnswerNextBox;
using fotovuelo::testing::Caption;
using fotovuelo::testing::ChooseFile;
using fotovuelo::testing::Click;
using fotovuelo::testing::CloseDiscarding;
using fotovuelo::testing::FileDialogSeen;
using fotovuelo::testing::Golden;
using fotovuelo::testing::kProgramCaption;
using fotovuelo::testing::OnNextModal;
using fotovuelo::testing::OpenForm;
using fotovuelo::testing::Program;
using fotovuelo::testing::ReadAll;
using fotovuelo::testing::RunProgram;
using fotovuelo::testing::TypeWorkedFlight;
using framework::testing::ControlOf;
using framework::testing::WidgetOf;
namespace res = fotovuelo::res;

// Zeroes every byte of the shared report buffer, so `Report()` reads as empty until a computation
// writes one; the tests that compare reports call this first, so a report left by an earlier test
// cannot pass for theirs.
void ClearReport() {
  std::memset(fotovuelo::buffer_Tesmara.data(), 0, fotovuelo::buffer_Tesmara.size());
}

// Reads the buffer as a C string, up to its first zero byte, so a cleared buffer gives "".
std::string Report() {
  return std::string(fotovuelo::buffer_Tesmara.Text());
}

// Clicks into an edit, selects what it holds and types over it.
void Retype(TTransferDialog* form, int id, const std::string& text) {
  // The edit is reached through its resource id; a control that is not a `QLineEdit` fails the
  // test here rather than crashing on the casts below.
  auto* edit = qobject_cast<QLineEdit*>(ControlOf(*form, id));
  ASSERT_NE(edit, nullptr);
  // Selecting all and deleting empties the edit first, so the new text replaces the old instead of
  // being added to it; `keyClicks` then types it key by key, as a person would.
  edit->selectAll();
  edit->del();
  QTest::keyClicks(edit, QString::fromStdString(text));
}

// "&Close", and the form's message delivered.
void CloseForm(TTransferDialog* form) {
  // The checks that follow read the stored data, the caption or the report, so the events posted
  // by "&Close" must be handled before this returns.
  Click(form, framework::IDOK);
  QApplication::processEvents();
}

// Builds a path inside the temporary folder; the name is taken as Latin-1, which suits the plain
// ASCII names used here.
std::string Path(const QTemporaryDir& dir, const char* name) {
  return dir.filePath(QString::fromLatin1(name)).toStdString();
}

// Reads a saved file back through the flight reader and returns its scale field, so the tests
// check what was written to disk rather than what the window holds; a true result from the reader
// is taken as a failure and gives "(unreadable)".
std::string ScaleIn(const std::string& path) {
  fotovuelo::flightfile::Flight flight;
  // For example, after "&Guardar" of the worked flight this gives "15000"; after retyping the
  // scale as 20000 and saving again it gives "20000".
  if (fotovuelo::flightfile::ReadFlightFromPath(path, flight))
    return "(unreadable)";
  return flight[fotovuelo::FormField::Mf];
}

// The caption carries the file's name only once a file exists, and a `*` after the name only when
// stored data differ from that file; typing into the form alone does not mark it.
TEST(FileMenu, SaveNamesTheFileInTheCaptionAndAStoreMarksItUnsaved) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  RunProgram([&](Program& p) {
    EXPECT_EQ(Caption(p), kProgramCaption);
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    CloseForm(form);
    EXPECT_EQ(Caption(p), kProgramCaption) << "no file, no mark";

    // "&Guardar" with no file asks for a name; ".vuelo" is added to one typed without it.
    FileDialogSeen seen;
    // Typed as "bloque" with no extension; the check on `saved` below shows that "bloque.vuelo" is
    // the file actually written.
    AnswerFileDialog(Path(dir, "bloque"), &seen);
    ChooseFile(p, res::kCmGuardar);
    EXPECT_TRUE(seen.saving);
    EXPECT_EQ(seen.filters, QStringList{"Vuelos (*.vuelo)"});
    EXPECT_EQ(seen.title, "Guardar el vuelo");
    const std::string saved = Path(dir, "bloque.vuelo");
    EXPECT_EQ(ReadAll(saved).rfind("# Fotovuelo flight\n", 0), 0u);
    EXPECT_EQ(ScaleIn(saved), "15000");
    EXPECT_EQ(p.window.FilePath, saved);
    EXPECT_EQ(Caption(p), "bloque.vuelo - " + kProgramCaption);

    // A store that changes the data marks the name; "&Guardar" writes the
    // same file again without asking.
    form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    Retype(form, res::kEditMf, "20000");
    EXPECT_EQ(Caption(p), "bloque.vuelo - " + kProgramCaption) << "typed, not stored";
    CloseForm(form);
    // Storing with "&Close" is the step that marks the name, not the typing checked just above.
    EXPECT_EQ(Caption(p), "bloque.vuelo* - " + kProgramCaption);
    ChooseFile(p, res::kCmGuardar);
    EXPECT_EQ(ScaleIn(saved), "20000");
    EXPECT_EQ(Caption(p), "bloque.vuelo - " + kProgramCaption);

    // Ctrl+S in the open form stores the form first, and the form stays.
    form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    Retype(form, res::kEditMf, "25000");
    // Ctrl+S is sent to the scale edit itself, inside the open form, and the file, the stored
    // record and the still-open form are all checked afterwards.
    QTest::keyClick(ControlOf(*form, res::kEditMf), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ScaleIn(saved), "25000");
    EXPECT_STREQ(p.window.TransferStruct.Mf_Edit, "25000");
    EXPECT_TRUE(form->IsWindow());
    Click(form, framework::IDOK);

    // "Guardar &como..." proposes the file's own name and writes another.
    const std::string copy = Path(dir, "copia.vuelo");
    AnswerFileDialog(copy, &seen);
    ChooseFile(p, res::kCmGuardarComo);
    EXPECT_EQ(ScaleIn(copy), "25000");
    EXPECT_EQ(Caption(p), "copia.vuelo - " + kProgramCaption);

    // The recent files, most recent first, each opening its file.
    QMenu* menu = fotovuelo::testing::OpenArchivo(p);
    ASSERT_NE(menu, nullptr);
    // The recent-file entries follow `kCmRecentFile1` in consecutive command ids; with two files
    // saved, entries 1 and 2 show and entry 3 stays hidden.
    QAction* first = fotovuelo::testing::ActionWithCommand(*menu, res::kCmRecentFile1);
    QAction* second = fotovuelo::testing::ActionWithCommand(*menu, res::kCmRecentFile1 + 1);
    QAction* third = fotovuelo::testing::ActionWithCommand(*menu, res::kCmRecentFile1 + 2);
    EXPECT_TRUE(first->isVisible());
    // Each entry reads "&n " followed by the full path, so only its start and its end are checked.
    EXPECT_TRUE(first->text().startsWith("&1 ") && first->text().endsWith("/copia.vuelo"))
        << first->text().toStdString();
    EXPECT_TRUE(second->text().startsWith("&2 ") && second->text().endsWith("/bloque.vuelo"))
        << second->text().toStdString();
    EXPECT_FALSE(third->isVisible());
    // Choosing the second entry opens "bloque.vuelo" again; nothing is unsaved at this point, so
    // no question comes between.
    fotovuelo::testing::Choose(menu, res::kCmRecentFile1 + 1);
    EXPECT_EQ(p.window.FilePath, saved);
    EXPECT_EQ(Caption(p), "bloque.vuelo - " + kProgramCaption);
    CloseDiscarding(p);
  });
}

// A random record of the widths and characters the form lets through:
// every field sometimes at its limit, accents, empty and full lists.
TTransferStruct RandomRecord(std::mt19937& random) {
  // Gives a uniform index from 0 to n - 1; n must be at least 1, or the distribution's upper bound
  // wraps around.
  const auto pick = [&random](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  // A text of at most `room` characters that `accepts` lets through.
  const auto text = [&](std::size_t room, const std::function<bool(char)>& accepts) {
    std::vector<char> alphabet;
    // The alphabet covers the bytes 0x20 to 0xFF, which includes Latin-1 accents, and leaves out
    // the control characters.
    for (int c = 0x20; c <= 0xFF; ++c) {
      if (accepts(static_cast<char>(c)))
        alphabet.push_back(static_cast<char>(c));
    }
    // One time in four the text fills its room exactly; otherwise its length is uniform from 0 to
    // room. For room 5: a quarter of the time 5 characters, the rest 0 to 5.
    const std::size_t length = pick(4) == 0 ? room : pick(room + 1);
    std::string out;
    // An empty alphabet gives an empty text, whatever length was drawn.
    for (std::size_t i = 0; i < length && !alphabet.empty(); ++i)
      out += alphabet[pick(alphabet.size())];
    return out;
  };
  fotovuelo::flightfile::Flight flight;
  for (const fotovuelo::FormFieldInfo& info : fotovuelo::AllFields()) {
    const fotovuelo::CharSet accepted(info.filter);
    // Each field has room for `width - 1` characters, so with the zeroed record below it always
    // keeps a terminating zero byte.
    flight[info.field] = text(info.width - 1, [&](char c) { return accepted.Has(c); });
  }
  // The characters the key "info" accepts are found by asking the key's own check one character at
  // a time: a character for which `CheckValue` reports nothing is kept.
  const fotovuelo::flightfile::FlightKey* info = fotovuelo::flightfile::FindKey("info");
  const auto freeText = [&](char c) {
    return !fotovuelo::flightfile::CheckValue(*info, std::string(1, c)).has_value();
  };
  // A third of the time the list is empty; otherwise it holds from 0 to 13 lines, each of at most
  // 79 characters.
  const std::size_t lines = pick(3) == 0 ? 0 : pick(14);
  for (std::size_t i = 0; i < lines; ++i)
    flight.info.push_back(text(79, freeText));
  flight.note = text(79, freeText);
  // A value from 0 to 2 is cast to the enum; a value that is neither of the two tested below
  // leaves both of that pair's flags false.
  flight.ellipsoid = static_cast<fotovuelo::flightfile::Ellipsoid>(pick(3));
  flight.camera = static_cast<fotovuelo::flightfile::Camera>(pick(3));
  flight.zone_rural = pick(2) == 0;
  flight.zone_urban = pick(2) == 0;
  flight.zone_mountain = pick(2) == 0;
  flight.purpose_photogrammetry = pick(2) == 0;
  flight.purpose_photointerpretation = pick(2) == 0;

  // Built field by field, not through the conversion under test.
  TTransferStruct r;
  // Everything up to the list member is zeroed, padding and unused field bytes included, so
  // `Bytes` compares records with no leftover garbage and `put` can copy texts without their
  // terminators.
  std::memset(static_cast<void*>(&r), 0, offsetof(TTransferStruct, ListBoxData));
  // The bytes after `LBDataEdit` are zeroed the same way; the list member between them is left
  // alone because it holds live list data, not plain bytes.
  std::memset(reinterpret_cast<char*>(&r) + offsetof(TTransferStruct, LBDataEdit), 0,
              sizeof r - offsetof(TTransferStruct, LBDataEdit));
  // Copies exactly the text's bytes with no terminator; the zero bytes already in place end the
  // string.
  const auto put = [](char* field, const std::string& value) {
    std::memcpy(field, value.data(), value.size());
  };
  using fotovuelo::FormField;
  put(r.Mf_Edit, flight[FormField::Mf]);
  put(r.f_Edit, flight[FormField::f]);
  put(r.LDIMSR_Edit, flight[FormField::LDIMSR]);
  put(r.ADIMSR_Edit, flight[FormField::ADIMSR]);
  put(r.P_Edit, flight[FormField::P]);
  put(r.Q_Edit, flight[FormField::Q]);
  put(r.L_Edit, flight[FormField::L]);
  put(r.A_Edit, flight[FormField::A]);
  put(r.VOBTU_Edit, flight[FormField::VOBTU]);
  put(r.Vc_Edit, flight[FormField::Vc]);
  put(r.Vmi_Edit, flight[FormField::Vmi]);
  put(r.Cotmin_Edit, flight[FormField::Cotmin]);
  put(r.Cotmax_Edit, flight[FormField::Cotmax]);
  put(r.Cotmed_Edit, flight[FormField::Cotmed]);
  put(r.Edit_Latg, flight[FormField::Lat_g]);
  put(r.Edit_Latm, flight[FormField::Lat_m]);
  put(r.Edit_Lats, flight[FormField::Lat_s]);
  put(r.Edit_Long, flight[FormField::Lon_g]);
  put(r.Edit_Lonm, flight[FormField::Lon_m]);
  put(r.Edit_Lons, flight[FormField::Lon_s]);
  put(r.Edit_Azg, flight[FormField::Az_g]);
  put(r.Edit_Azm, flight[FormField::Az_m]);
  put(r.Edit_Azs, flight[FormField::Az_s]);
  put(r.Edit_Emis, flight[FormField::Emis]);
  put(r.Edit_Gree, flight[FormField::Gree]);
  put(r.LBDataEdit, flight.note);
  r.WGS84 = flight.ellipsoid == fotovuelo::flightfile::Ellipsoid::kWgs84;
  r.Hayford = flight.ellipsoid == fotovuelo::flightfile::Ellipsoid::kHayford;
  r.VAnalogico = flight.camera == fotovuelo::flightfile::Camera::kAnalog;
  r.VDigital = flight.camera == fotovuelo::flightfile::Camera::kDigital;
  r.CheckBox1 = flight.zone_rural;
  r.CheckBox2 = flight.zone_urban;
  r.CheckBox3 = flight.zone_mountain;
  r.CheckBox4 = flight.purpose_photogrammetry;
  r.CheckBox5 = flight.purpose_photointerpretation;
  // The list's lines are set through `Get()`, and its selection is emptied so the record does not
  // depend on whatever selection the list held before.
  r.ListBoxData.Get().Strings = flight.info;
  r.ListBoxData.Get().SelIndices.clear();
  return r;
}

// The record's bytes, with its list's lines in place of the list's address.
std::string Bytes(const TTransferStruct& r) {
  // The record is copied as raw bytes, the list member's bytes are zeroed, since they differ from
  // one copy of the record to another, and its lines are appended with a '\n' after each. For the
  // lines "a" and "b", the raw bytes are followed by "a\nb\n".
  std::string bytes(reinterpret_cast<const char*>(&r), sizeof r);
  bytes.replace(offsetof(TTransferStruct, ListBoxData), sizeof(framework::TPackedListBoxData),
                sizeof(framework::TPackedListBoxData), '\0');
  for (const std::string& line : r.ListBoxData.Get().Strings)
    bytes += line + '\n';
  return bytes;
}

// Presses "Ok" on every message box while it lives: a random record may
// have a report or not, and losing one says so.
class BoxAnswerer {
 public:
  BoxAnswerer() {
    // Every 5 ms, whatever modal widget is active is looked at; the timer also fires inside the
    // nested event loop that a message box runs, which is how it reaches boxes opened in the
    // middle of a menu command.
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // Only message boxes are answered; file dialogs are left to the `AnswerFileDialog` handlers.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ++answered;
        box->button(QMessageBox::Ok)->click();
      }
    });
    timer_.start();
  }
  int answered = 0;

 private:
  QTimer timer_;
};

TEST(FileMenu, RandomRecordsComeBackByteForByte) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  RunProgram([&](Program& p) {
    // Created inside the program's run, so the timer lives and answers boxes only for this test's
    // loop.
    BoxAnswerer boxes;
    // A fixed seed, so the same 40 records are drawn on every run and a failure can be repeated.
    std::mt19937 random(20240);
    for (int i = 0; i < 40; ++i) {
      SCOPED_TRACE(i);
      const TTransferStruct record = RandomRecord(random);
      // The record is put straight into the window, not typed; saving it is the first conversion
      // the test puts to work.
      p.window.TransferStruct = record;
      const std::string path = Path(dir, ("vuelo" + std::to_string(i) + ".vuelo").c_str());
      AnswerFileDialog(path);
      ChooseFile(p, res::kCmGuardarComo);
      ASSERT_EQ(p.window.FilePath, path);
      // The file has just been saved, so "&Nuevo" empties the record without asking anything,
      // which the empty scale then shows.
      ChooseFile(p, res::kCmNuevo);  // saved: no question
      EXPECT_STREQ(p.window.TransferStruct.Mf_Edit, "");
      AnswerFileDialog(path);
      ChooseFile(p, res::kCmAbrir);
      // After "Abrir..." the record must equal the one drawn, byte for byte and line for line, and
      // must count as saved.
      EXPECT_EQ(Bytes(p.window.TransferStruct), Bytes(record));
      EXPECT_FALSE(p.window.Unsaved());
    }
    CloseDiscarding(p);
  });
}

// The report of "&Calcular" for a flight, and of the command-line tool for
// the file the flight was saved in, are the same bytes.
TEST(FileMenu, TheCommandLineToolComputesASavedFlightAsCalcularDid) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Each set of changes is typed over the flight stored on the previous pass: pass 0 types the
  // worked flight, the next ones change its scale, focal length, overlaps, size, latitude,
  // hemispheres and azimuth, and pass 3 also picks Hayford.
  const std::vector<std::vector<std::pair<int, const char*>>> changes = {
      {},
      {{res::kEditMf, "12000"}, {res::kEditF, "210"}, {res::kEditP, "65"}},
      {{res::kEditL, "8"}, {res::kEditA, "6"}, {res::kEditQ, "35"}, {res::kEditLatg, "12"}},
      {{res::kEditEmis, "S"},
       {res::kEditGree, "E"},
       {res::kEditAzg, "45"},
       {res::kEditAzs, "30.5"}},
  };
  std::vector<std::string> calculated, files;
  RunProgram([&](Program& p) {
    for (std::size_t k = 0; k < changes.size(); ++k) {
      TTransferDialog* form = OpenForm(p);
      ASSERT_NE(form, nullptr);
      if (k == 0)
        TypeWorkedFlight(form);
      for (const auto& [id, text] : changes[k])
        Retype(form, id, text);
      if (k == 3)
        Click(form, res::kRadioHayford);
      // "&Calcular" fills the report buffer; it is read right away, before "&Close" can compute
      // the stored data again.
      Click(form, res::kCmCalcular);
      calculated.push_back(Report());
      CloseForm(form);
      files.push_back(Path(dir, ("calc" + std::to_string(k) + ".vuelo").c_str()));
      AnswerFileDialog(files.back());
      ChooseFile(p, res::kCmGuardarComo);
    }
    CloseDiscarding(p);
  });
  ASSERT_EQ(files.size(), changes.size());
  for (std::size_t k = 0; k < files.size(); ++k) {
    // The text "Altura de vuelo" appears in a report, so its presence shows that each calculation
    // produced one.
    ASSERT_NE(calculated[k].find("Altura de vuelo"), std::string::npos) << k;
    // `--raw` asks the tool for the report itself; the path is quoted because the folder's name
    // may hold spaces.
    const std::string command = std::string(FOTOVUELO_CALC) + " --raw --form '" + files[k] + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
      out.append(chunk, got);
    // The tool's exit status must be 0, so an error that still prints something cannot pass as a
    // report.
    EXPECT_EQ(pclose(pipe), 0) << k;
    EXPECT_EQ(out, calculated[k]) << k;
  }
  // Pass 0 is the worked flight with WGS84 and the analog camera, whose report is kept as a golden
  // file.
  EXPECT_EQ(calculated[0], Golden("worked_flight_wgs84_analog.txt"));
}

// The question, on each path with each answer.
enum class Way { kNuevo, kAbrir, kExit, kCloseFrame };
// One path that meets the question, the answer given to it, and whether the change sits in the
// still-open form.
struct QuestionCase {
  Way way;
  QMessageBox::StandardButton answer;
  bool formOpen;  // the changes only typed into the open form, not stored
};

// Each case of `AllQuestionCases` runs this test once.
class UnsavedQuestion : public testing::TestWithParam<QuestionCase> {};

TEST_P(UnsavedQuestion, AsksAndDoesWhatTheAnswerSays) {
  const QuestionCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Another flight, for "Abrir...".
  const std::string other = Path(dir, "otro.vuelo");
  {
    fotovuelo::flightfile::Flight flight;
    flight[fotovuelo::FormField::Mf] = "20000";
    const auto bytes = fotovuelo::flightfile::WriteFlight(flight);
    std::FILE* f = std::fopen(other.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string& text = std::get<std::string>(bytes);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  const std::string saved = Path(dir, "guardado.vuelo");
  QString question, title;
  QStringList buttons;
  bool ended = false;
  const int status = RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    if (!c.formOpen)
      CloseForm(form);
    // The precondition for every case: there must be something to lose, or no question would be
    // asked.
    ASSERT_TRUE(p.window.Unsaved());

    // The question's handler is registered before the command that raises it; inside, the handlers
    // of the dialogs that follow the answer are queued before the click, because the click opens
    // them at once.
    OnNextModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      question = box->text();
      title = box->windowTitle();
      for (QAbstractButton* b : box->buttons())
        buttons.push_back(b->text());
      buttons.sort();
      // "Sí" saves, here under a name asked for; then "Abrir..." asks its file.
      if (c.answer == QMessageBox::Yes) {
        OnNextModal([&](QWidget* next) {
          auto* dialog = qobject_cast<QFileDialog*>(next);
          ASSERT_NE(dialog, nullptr);
          dialog->selectFile(QString::fromStdString(saved));
          static_cast<QDialog*>(dialog)->accept();
          // Queued only after the save dialog is accepted, so it answers the open dialog that
          // follows and not the save dialog itself.
          if (c.way == Way::kAbrir)
            AnswerFileDialog(other);
        });
      } else if (c.answer == QMessageBox::No && c.way == Way::kAbrir) {
        AnswerFileDialog(other);
      }
      // A real mouse click on the answer's button, so the box gives the command exactly the answer
      // a person would.
      QTest::mouseClick(box->button(c.answer), Qt::LeftButton);
    });
    switch (c.way) {
      case Way::kNuevo:
        ChooseFile(p, res::kCmNuevo);
        break;
      case Way::kAbrir:
        ChooseFile(p, res::kCmAbrir);
        break;
      case Way::kExit:
        fotovuelo::testing::Choose(fotovuelo::testing::OpenCalculo(p), res::kCmExit);
        break;
      case Way::kCloseFrame:
        // Closing the main widget is the frame's own close path, separate from the "Exit" command
        // of the Cálculo menu.
        p.mainWidget.close();
        break;
    }
    // When the answer lets the program end, the frame is gone and no further state can be checked,
    // so the lambda returns without `CloseDiscarding`.
    ended = !p.frame.IsWindow();
    if (ended)
      return;
    const std::string mf = p.window.TransferStruct.Mf_Edit;
    // "Cancelar" leaves everything as it was: still unsaved, the form as it stood, and the stored
    // scale unchanged.
    if (c.answer == QMessageBox::Cancel) {
      EXPECT_TRUE(p.window.Unsaved()) << "nothing happened";
      EXPECT_EQ(c.formOpen, p.window.TransferDialog != nullptr);
      EXPECT_EQ(mf, c.formOpen ? "" : "15000");
    } else if (c.way == Way::kNuevo) {
      EXPECT_EQ(mf, "");
      EXPECT_FALSE(p.window.Unsaved());
      EXPECT_EQ(p.window.FilePath, "");
    } else {
      EXPECT_EQ(mf, "20000");
      EXPECT_FALSE(p.window.Unsaved());
      EXPECT_EQ(p.window.FilePath, other);
    }
    CloseDiscarding(p);
  });
  // The question, its title and its three buttons are checked once for every case; the buttons
  // were sorted, so their order on screen does not matter.
  EXPECT_EQ(question, QString::fromUtf8("\xC2\xBFGuardar los cambios del vuelo?"));
  EXPECT_EQ(buttons, (QStringList{"&Cancelar", "&No", QString::fromUtf8("&S\xC3\xAD")}));
  EXPECT_EQ(title.toStdString(), kProgramCaption);
  const bool leaving = c.way == Way::kExit || c.way == Way::kCloseFrame;
  // The program ends only on the two leaving paths, and only when the answer was not "Cancelar".
  EXPECT_EQ(ended, leaving && c.answer != QMessageBox::Cancel);
  EXPECT_EQ(status, 0);
  // "Sí" saved what the person had, stored or only typed; the others saved nothing.
  if (c.answer == QMessageBox::Yes) {
    // "Sí" writes 15000 even in the open-form case, so the save takes the data typed into the
    // form, not only the stored record.
    EXPECT_EQ(ScaleIn(saved), "15000");
  } else {
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(saved)));
  }
}

// Four ways times the three answers with the form closed, plus "Sí" with the form open on each
// way: 16 cases in all.
std::vector<QuestionCase> AllQuestionCases() {
  std::vector<QuestionCase> cases;
  for (const Way way : {Way::kNuevo, Way::kAbrir, Way::kExit, Way::kCloseFrame}) {
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
      cases.push_back({way, answer, false});
    cases.push_back({way, QMessageBox::Yes, true});
  }
  return cases;
}

std::string CaseName(const testing::TestParamInfo<QuestionCase>& param) {
  static const char* const kWays[] = {"Nuevo", "Abrir", "Exit", "CloseFrame"};
  // The name is built as way, answer and an optional suffix; for example, "Abrir" with "Sí" and
  // the form open gives "Abrir_Si_FormOpen". `kWays` follows the order the enum is declared in.
  const char* answer = param.param.answer == QMessageBox::Yes  ? "Si"
                       : param.param.answer == QMessageBox::No ? "No"
                                                               : "Cancelar";
  return std::string(kWays[static_cast<int>(param.param.way)]) + "_" + answer +
         (param.param.formOpen ? "_FormOpen" : "");
}

INSTANTIATE_TEST_SUITE_P(Paths, UnsavedQuestion, testing::ValuesIn(AllQuestionCases()), CaseName);

TEST(FileMenu, NoQuestionWhenTheDataAreTheFilesOrANewRecords) {
  ClearReport();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const int status = RunProgram([&](Program& p) {
    // Opened and closed without a change: the list comes back in the
    // form's own order, and that is no change.
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    CloseForm(form);
    EXPECT_FALSE(p.window.Unsaved());
    // Opening and closing the form without a change must leave nothing unsaved, so "&Nuevo" asks
    // no question here.
    ChooseFile(p, res::kCmNuevo);  // a question here would stop the test
    form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    // The form is still open when "&Guardar" is chosen, and afterwards nothing is left unsaved.
    AnswerFileDialog(Path(dir, "a.vuelo"));
    ChooseFile(p, res::kCmGuardar);
    EXPECT_FALSE(p.window.Unsaved());
    // "Exit" with nothing unsaved ends the program without a question, and `status` must then be
    // 0.
    fotovuelo::testing::Choose(fotovuelo::testing::OpenCalculo(p), res::kCmExit);
  });
  EXPECT_EQ(status, 0);
}

// The reproduction: Datos, a flight, Calcular, Close; Datos, Mf 10000 and
// f 152.4, Calcular, Esc; Resultados.
TEST(ReportFollowsTheData, EscPutsBackTheReportTheFormFound) {
  ClearReport();
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    Click(form, res::kCmCalcular);
    CloseForm(form);
    const std::string stored = Report();
    EXPECT_EQ(stored, Golden("worked_flight_wgs84_analog.txt"));

    form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    Retype(form, res::kEditMf, "10000");
    Retype(form, res::kEditF, "152.4");
    // 1/10000 with f = 152.4 mm gives 10000 × 0.1524 m = 1524 m; this is the report of the typed
    // data, not of the stored ones.
    Click(form, res::kCmCalcular);
    // 1/10000 with f = 152.4 mm: 1524 m above the terrain.
    EXPECT_NE(Report().find("Altura de vuelo sobre el terreno m = 1524\r\n"), std::string::npos);
    // Esc drops the form's changes: both the report and the stored scale must go back to what they
    // were when the form opened.
    QTest::keyClick(WidgetOf(*form), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Report(), stored);
    EXPECT_STREQ(p.window.TransferStruct.Mf_Edit, "15000");
    // "&Close" now, with nothing changed since: the report stays that of the record.
    form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    // Closing with nothing changed must not replace the report of the stored record.
    CloseForm(form);
    EXPECT_EQ(Report(), stored);
    CloseDiscarding(p);
  });
}

TEST(ReportFollowsTheData, CloseComputesTheStoredDataAgainAndARefusalEmptiesTheReport) {
  ClearReport();
  RunProgram([&](Program& p) {
    // Stored without "&Calcular": computed on the store.
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    CloseForm(form);
    // Storing without "&Calcular" still computes, so the report matches the golden one.
    EXPECT_EQ(Report(), Golden("worked_flight_wgs84_analog.txt"));

    // "&Calcular" of other data, then those stored: no second computation
    // is needed, and the report is theirs.
    form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    Retype(form, res::kEditMf, "10000");
    Click(form, res::kCmCalcular);
    const std::string tenThousand = Report();
    EXPECT_NE(tenThousand.find("= 1524\r\n"), std::string::npos);
    // Changed again after "&Calcular": the store computes what it stores.
    Retype(form, res::kEditMf, "20000");
    CloseForm(form);
    // The scale typed after "&Calcular" is the one stored and computed: 20000 × 0.1524 m = 3048 m,
    // not the 1524 m of the calculation.
    EXPECT_NE(Report().find("Altura de vuelo sobre el terreno m = 3048\r\n"), std::string::npos);

    // Data the computation refuses: the report goes, and the person is told why.
    form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    // A focal length of 0 is refused by the computation; the box that says so is queued before
    // "&Close", which raises it.
    Retype(form, res::kEditF, "0");
    QString title, text;
    OnNextModal([&](QWidget* w) {
      title = w->windowTitle();
      text = qobject_cast<QMessageBox*>(w)->text();
      qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    CloseForm(form);
    EXPECT_EQ(title, "Resultados");
    EXPECT_TRUE(text.contains(QString::fromUtf8("El dato «f»: debe ser mayor que 0.")))
        << text.toStdString();
    // After a refusal no report stays behind, so no report can describe data that were not
    // computed.
    EXPECT_EQ(Report(), "");
    // Nothing more to say the next time: there is no report to lose.
    form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    // The report is already empty, so storing data that are still refused has no report to lose,
    // and no box is queued for it.
    Retype(form, res::kEditF, "");
    CloseForm(form);
    EXPECT_EQ(Report(), "");
    CloseDiscarding(p);
  });
}

TEST(ReportFollowsTheData, OpeningAFileComputesItsReportAndNuevoEmptiesIt) {
  ClearReport();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    CloseForm(form);
    const std::string path = Path(dir, "trabajo.vuelo");
    AnswerFileDialog(path);
    ChooseFile(p, res::kCmGuardar);
    // "&Nuevo" empties the report together with the record; "Abrir..." then computes the file's
    // report from its data.
    ChooseFile(p, res::kCmNuevo);
    EXPECT_EQ(Report(), "");
    AnswerFileDialog(path);
    ChooseFile(p, res::kCmAbrir);
    EXPECT_EQ(Report(), Golden("worked_flight_wgs84_analog.txt"));
    CloseDiscarding(p);
  });
}

TEST(FileMenu, AFileThatIsNotAFlightIsRefusedWithItsLineAndNothingChanges) {
  ClearReport();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string bad = Path(dir, "malo.vuelo");
  {
    std::FILE* f = std::fopen(bad.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("scale = 15000\nfocal = 15x\n", f);
    std::fclose(f);
  }
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    CloseForm(form);
    const std::string before = Bytes(p.window.TransferStruct);
    QString title, text;
    // "No" to keeping the typed flight, the bad file chosen, its refusal read.
    OnNextModal([&](QWidget* w) {
      // Three handlers, one inside the other, in the order their windows appear: the question
      // about the typed flight, answered "No"; the open dialog, given the bad file; and the
      // refusal, whose text is kept.
      OnNextModal([&](QWidget* dialog) {
        OnNextModal([&](QWidget* refusal) {
          title = refusal->windowTitle();
          text = qobject_cast<QMessageBox*>(refusal)->text();
          qobject_cast<QMessageBox*>(refusal)->button(QMessageBox::Ok)->click();
        });
        qobject_cast<QFileDialog*>(dialog)->selectFile(QString::fromStdString(bad));
        static_cast<QDialog*>(qobject_cast<QFileDialog*>(dialog))->accept();
      });
      QTest::mouseClick(qobject_cast<QMessageBox*>(w)->button(QMessageBox::No), Qt::LeftButton);
    });
    ChooseFile(p, res::kCmAbrir);
    EXPECT_EQ(title, "No se puede abrir el vuelo");
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("malo.vuelo, l\xC3\xADnea 2: focal: ")))
        << text.toStdString();
    // After the refusal the record is byte for byte the one typed before, and no file name has
    // been taken.
    EXPECT_EQ(Bytes(p.window.TransferStruct), before);
    EXPECT_EQ(p.window.FilePath, "");
    CloseDiscarding(p);
  });
}

}  // namespace
