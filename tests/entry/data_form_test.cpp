// The data form driven as a person would: opened from the menu, typed into,
// "Add", "&Calcular", "&Close", Esc, and opened again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "compute/report.h"
#include "entry/t_transfer_dialog.h"
#include "resources/ids.h"
#include "tests/app/program_driver.h"
#include "tests/entry/form_driver.h"
#include "tests/framework/modal.h"

namespace {

using fotovuelo::testing::Click;
using fotovuelo::testing::Control;
using fotovuelo::testing::EnabledOnOpening;
using fotovuelo::testing::Golden;
using fotovuelo::testing::kWorkedFlight;
using fotovuelo::testing::OpenForm;
using fotovuelo::testing::Program;
using fotovuelo::testing::RunProgram;
using fotovuelo::testing::Type;
using fotovuelo::testing::TypeWorkedFlight;
using framework::testing::WidgetOf;
namespace res = fotovuelo::res;

// False both when the box is unchecked and when the id does not name a button, so a missing
// control fails the checks that expect true but passes those that expect false.
bool Checked(TTransferDialog* form, int id) {
  auto* button = qobject_cast<QAbstractButton*>(Control(form, id));
  return button != nullptr && button->isChecked();
}

// "?" stands for a control that is not a line edit, so it can never equal the "" that many checks
// expect of an empty field.
std::string Text(TTransferDialog* form, int id) {
  auto* edit = qobject_cast<QLineEdit*>(Control(form, id));
  return edit == nullptr ? std::string("?") : edit->text().toStdString();
}

// The status line at the form's foot, as the user reads it.
QString Status(TTransferDialog* form) {
  // The fallback text is not empty, so a form without a status line fails every check that expects
  // an empty status.
  auto* line = qobject_cast<QLabel*>(Control(form, res::kStatusLine));
  return line == nullptr ? QStringLiteral("(no status line)") : line->text();
}

// Ctrl+V over the whole text of a field, with clip on the clipboard.
void PasteOver(TTransferDialog* form, int id, const QString& clip) {
  auto* edit = qobject_cast<QLineEdit*>(Control(form, id));
  // An ASSERT in a void helper only returns from the helper; the calling test goes on and fails on
  // its own later checks.
  ASSERT_NE(edit, nullptr);
  // Focus and select-all come first so that Ctrl+V replaces the whole text instead of inserting at
  // the cursor; the clipboard is filled just before the key goes out.
  edit->setFocus();
  edit->selectAll();
  QApplication::clipboard()->setText(clip);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Answers the refusal box that "&Calcular" is about to open.
void AnswerRefusal() {
  // The handler is set up before the click that opens the box. It checks that the box is a
  // QMessageBox and presses Ok, so the click can return.
  fotovuelo::testing::OnNextModal([](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::Ok)->click();
  });
}

// Reads the list box from index 0 to GetCount()-1, in the order shown, so tests compare the sorted
// order the user sees.
std::vector<std::string> ListLines(TTransferDialog* form) {
  std::vector<std::string> lines;
  for (int i = 0; i < form->ListBox->GetCount(); ++i)
    lines.push_back(form->ListBox->GetString(i));
  return lines;
}

TEST(DataForm, OpensFilledFromTheRecordsDefaultsAndGreysDatos) {
  RunProgram([&](Program& p) {
    // The Datos command is enabled before the form opens and disabled once it is open, so the form
    // can be open only once at a time.
    EXPECT_TRUE(EnabledOnOpening(p, res::kCmDatos));
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(WidgetOf(*form)->windowTitle(), "Control de Datos");
    EXPECT_FALSE(EnabledOnOpening(p, res::kCmDatos));
    // Every field of the worked flight starts empty; only the check boxes and the list have
    // defaults.
    for (const auto& [id, text] : kWorkedFlight)
      EXPECT_EQ(Text(form, id), "") << id;
    EXPECT_EQ(Text(form, res::kEditDato), "");
    EXPECT_TRUE(Checked(form, res::kCheckRural));
    EXPECT_FALSE(Checked(form, res::kCheckUrbano));
    EXPECT_FALSE(Checked(form, res::kCheckMontanoso));
    EXPECT_TRUE(Checked(form, res::kCheckFotogrametria));
    EXPECT_FALSE(Checked(form, res::kCheckFotointerpretacion));
    // Neither ellipsoid nor camera is chosen on opening;
    // CalcularWithoutAChoiceNamesThePairToChoose relies on this.
    for (const int radio :
         {res::kRadioWgs84, res::kRadioHayford, res::kRadioAnalogico, res::kRadioDigital})
      EXPECT_FALSE(Checked(form, radio)) << radio;
    // The six default lines, sorted as a Spanish reader expects: the accented
    // "Ampliación" first, "dl=" among the capitals, not after them.
    EXPECT_EQ(ListLines(form),
              (std::vector<std::string>{"Ampliaci\xF3n hasta 5 veces", "dl=0.05mm",
                                        "Eje de toma vertical", "Formato=SR", "Planialtimetria",
                                        "Restituidor dp=0.002mm"}));
    // Asserted first, so a list with no selection stops here instead of reading the string at
    // index -1.
    ASSERT_GE(form->ListBox->GetSelIndex(), 0);
    EXPECT_EQ(form->ListBox->GetString(form->ListBox->GetSelIndex()), "Eje de toma vertical");
    fotovuelo::testing::CloseDiscarding(p);
  });
}

TEST(DataForm, FieldsTakeOnlyTheirCharactersUpToTheirLimits) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    // The cases run in order on the same form, so a case's kept text can depend on the one before:
    // typing "" into Mf leaves the "123456" of the first case.
    const struct {
      int id;
      const char* typed;
      const char* kept;
    } cases[] = {
        {res::kEditMf, "1234567", "123456"},        // six digits
        {res::kEditMf, "", "123456"},               // (unchanged)
        {res::kEditF, "1a5-2,.4x", "152.4"},        // digits and a point, no letter, sign or comma
        {res::kEditVobtu, "0.0000012", "0.00000"},  // seven characters
        {res::kEditP, "123", "12"},                 // two digits
        {res::kEditQ, "6.5", "65"},                 // digits only
        {res::kEditL, "1.55", "1.5"},               // three characters
        {res::kEditLats, "59.999", "59.99"},        // five characters
        {res::kEditEmis, "sSN", "S"},               // a small s is refused; one letter
        {res::kEditGree, " W", " "},                // a blank is a letter of its own
        {res::kEditLatg, "-40", "40"},              // no minus sign anywhere
        {res::kEditCotmin, "-100", "100"},
    };
    for (const auto& c : cases) {
      Type(form, c.id, c.typed);
      EXPECT_EQ(Text(form, c.id), c.kept) << c.id << " typed " << c.typed;
    }
    // Every field holds its whole limit.
    for (const fotovuelo::FormFieldInfo& info : fotovuelo::AllFields()) {
      // `full` is width-1 characters: Mf keeps six of "1234567", so its width counts one more than
      // the characters it holds. It uses 'S' for the N/S filter, 'E' for the E/W filter and '7'
      // for the digit fields.
      const int id = TTransferDialog::ControlIdOf(info.field);
      const std::string full(info.width - 1, info.filter == "S N"   ? 'S'
                                             : info.filter == "E W" ? 'E'
                                                                    : '7');
      QLineEdit* edit = qobject_cast<QLineEdit*>(Control(form, id));
      ASSERT_NE(edit, nullptr);
      // Cleared first, because the cases above left text in some of the fields.
      edit->clear();
      // One more "7" after the limit must be dropped, which the next line checks.
      QTest::keyClicks(edit, QString::fromStdString(full) + "7");
      EXPECT_EQ(edit->text().toStdString(), full) << id;
    }
    // "Dato:" takes anything Windows-1252 holds, 79 characters of it.
    QWidget* dato = Control(form, res::kEditDato);
    fotovuelo::testing::TypeText(dato, QString::fromUtf8("Cámara RC-30, 15/23 € \u2603ok"));
    EXPECT_EQ(form->ListBoxData->GetText(), "C\xE1mara RC-30, 15/23 \x80 ok");
    form->ListBoxData->Clear();
    // 85 characters typed, 79 kept: the limit the Dato tooltip states.
    QTest::keyClicks(dato, QString(85, QLatin1Char('x')));
    EXPECT_EQ(form->ListBoxData->GetText(), std::string(79, 'x'));
    // A paste passes the same filter as typing, and keeps what it lets through.
    QApplication::clipboard()->setText("12-3");
    // The paste of "12-3" drops only the minus sign and keeps "123". The second paste goes in at
    // the cursor, after "123", and brings the field to exactly its six digits.
    auto* mf = qobject_cast<QLineEdit*>(Control(form, res::kEditMf));
    mf->clear();
    mf->paste();
    EXPECT_EQ(Text(form, res::kEditMf), "123");
    QApplication::clipboard()->setText("456");
    mf->paste();
    EXPECT_EQ(Text(form, res::kEditMf), "123456");
    fotovuelo::testing::CloseDiscarding(p);
  });
}

TEST(DataForm, AddPutsTheLineInItsSortedPlaceAndCountsIt) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    const int before = n;
    // With "Dato:" empty, "Add" adds nothing, and the list still holds its six default lines.
    Click(form, res::kCmAddListBox);  // nothing in "Dato:"
    EXPECT_EQ(n, before);
    EXPECT_EQ(form->ListBox->GetCount(), 6);

    Type(form, res::kEditDato, "Cobertura total");
    Click(form, res::kCmAddListBox);
    EXPECT_EQ(n, before + 1);
    EXPECT_EQ(Text(form, res::kEditDato), "") << "\"Dato:\" is emptied";
    // The list is sorted without regard to case: "Cobertura total" lands between "Ampliación" (0)
    // and "dl=0.05mm".
    EXPECT_EQ(ListLines(form)[1], "Cobertura total");
    Type(form, res::kEditDato, "Cobertura total");
    Click(form, res::kCmAddListBox);
    EXPECT_EQ(n, before + 2);
    EXPECT_EQ(ListLines(form)[2], "Cobertura total") << "duplicates are kept";
    // Typed as UTF-8 and stored as the Windows-1252 byte 0xC9. After this add the nine lines run
    // Ampliación, Cobertura, Cobertura, dl=, Eje, Época, Formato, Planialtimetria, Restituidor, so
    // the checks put "Época" at index 5, after "Eje" and before "Formato".
    Type(form, res::kEditDato, "\xC3\x89poca: verano");  // "Época" sorts with the E's, before "Eje"
    Click(form, res::kCmAddListBox);
    const std::vector<std::string> lines = ListLines(form);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[4], "Eje de toma vertical");
    EXPECT_EQ(lines[5], "\xC9poca: verano");
    fotovuelo::testing::CloseDiscarding(p);
  });
}

TEST(DataForm, CloseStoresEscDoesNotAndReopeningShowsTheLastStore) {
  RunProgram([&](Program& p) {
    // The main window's record, written by Close, read back here after each closing and used to
    // fill the form when it opens again.
    TTransferStruct& record = p.window.TransferStruct;
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    Type(form, res::kEditMf, "15000");
    Type(form, res::kEditDato, "Zona norte");
    Click(form, res::kCmAddListBox);  // added to the list
    // Text left in "Dato:" without "Add" is stored on its own, in LBDataEdit, and is not added to
    // the list.
    Type(form, res::kEditDato, "sin agregar");
    Click(form, res::kRadioHayford);
    Click(form, res::kRadioDigital);
    Click(form, res::kCheckUrbano);
    Click(form, res::kCheckFotogrametria);  // off
    form->ListBox->SetSelIndex(0);
    // Close (IDOK) stores the controls in the record and closes the window.
    Click(form, framework::IDOK);
    EXPECT_FALSE(form->IsWindow());
    EXPECT_STREQ(record.Mf_Edit, "15000");
    EXPECT_STREQ(record.LBDataEdit, "sin agregar");
    // The packed states are read by value: a reference to one may be misaligned.
    const std::vector<std::uint32_t> states = {record.CheckBox2,  record.CheckBox4,
                                               record.WGS84,      record.Hayford,
                                               record.VAnalogico, record.VDigital};
    EXPECT_EQ(states, (std::vector<std::uint32_t>{1, 0, 0, 1, 0, 1}));
    const auto& list = record.ListBoxData.Get();
    // Seven lines: the six defaults and "Zona norte", stored in the sorted order, with "sin
    // agregar" not among them.
    ASSERT_EQ(list.Strings.size(), 7u);
    EXPECT_EQ(list.Strings.front(), "Ampliaci\xF3n hasta 5 veces");
    EXPECT_EQ(list.Strings.back(), "Zona norte");
    // The selection made with SetSelIndex(0) is stored too, as a list of indices.
    EXPECT_EQ(list.SelIndices, (std::vector<int>{0}));
    QApplication::processEvents();  // the form's message reaches the main window
    EXPECT_EQ(p.window.TransferDialog, nullptr);
    EXPECT_TRUE(EnabledOnOpening(p, res::kCmDatos));

    // Esc: nothing is stored, though "Add" still counts.
    form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    // The second opening shows what Close stored: the Mf text, the pending "Dato:" text, both
    // radio buttons and the selected line.
    EXPECT_EQ(Text(form, res::kEditMf), "15000");
    EXPECT_EQ(Text(form, res::kEditDato), "sin agregar");
    EXPECT_TRUE(Checked(form, res::kRadioHayford));
    EXPECT_TRUE(Checked(form, res::kRadioDigital));
    EXPECT_EQ(form->ListBox->GetSelIndex(), 0);
    const int before = n;
    // Empties "Dato:" so that what is typed next is exactly "perdida".
    form->ListBoxData->Clear();
    Type(form, res::kEditDato, "perdida");
    Click(form, res::kCmAddListBox);
    Type(form, res::kEditMf, "9");
    // Esc closes without storing: the record keeps Mf "15000" and seven list lines, though
    // "perdida" was added to the form's list.
    QTest::keyClick(WidgetOf(*form), Qt::Key_Escape);
    EXPECT_FALSE(form->IsWindow());
    EXPECT_EQ(n, before + 1);
    EXPECT_STREQ(record.Mf_Edit, "15000");
    EXPECT_EQ(record.ListBoxData.Get().Strings.size(), 7u);
    QApplication::processEvents();
    EXPECT_TRUE(EnabledOnOpening(p, res::kCmDatos));

    // A third opening confirms that the closing by Esc left the stored data as Close last wrote
    // it.
    form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(ListLines(form).size(), 7u);
    EXPECT_EQ(Text(form, res::kEditMf), "15000");
    fotovuelo::testing::CloseDiscarding(p);
  });
}

TEST(DataForm, TabFollowsTheTemplate) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    QWidget* window = WidgetOf(*form);
    // Starts on the first check box and presses Tab 39 times, so `order` holds 40 ids; the last
    // two entries show that the cycle wraps round to where it began.
    Control(form, res::kCheckFotogrametria)->setFocus();
    std::vector<int> order = {res::kCheckFotogrametria};
    for (int k = 0; k < 39; ++k) {
      // Asserted inside the loop, so a lost focus stops the test before the next line calls
      // through a null pointer.
      ASSERT_NE(window->focusWidget(), nullptr);
      QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
      // Each control carries its resource id in the "framework_control_id" property, which is how
      // a focused widget is turned back into an id.
      order.push_back(window->focusWidget()->property("framework_control_id").toInt());
    }
    // Each radio button of a pair gets its own Tab stop, and the status line has none.
    const std::vector<int> expected = {res::kCheckFotogrametria,
                                       res::kCheckFotointerpretacion,
                                       res::kEditMf,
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
                                       res::kEditLatg,
                                       res::kEditLatm,
                                       res::kEditLats,
                                       res::kEditLong,
                                       res::kEditLonm,
                                       res::kEditLons,
                                       res::kEditEmis,
                                       res::kEditGree,
                                       res::kEditAzg,
                                       res::kEditAzm,
                                       res::kEditAzs,
                                       res::kRadioWgs84,
                                       res::kRadioHayford,
                                       res::kCheckRural,
                                       res::kCheckUrbano,
                                       res::kCheckMontanoso,
                                       res::kEditCotmin,
                                       res::kEditCotmax,
                                       res::kEditCotmed,
                                       res::kEditDato,
                                       res::kCmAddListBox,
                                       res::kCmCalcular,
                                       framework::IDOK,
                                       res::kRadioAnalogico,
                                       res::kRadioDigital,
                                       res::kCheckFotogrametria,
                                       res::kCheckFotointerpretacion};
    EXPECT_EQ(order, expected);
    fotovuelo::testing::CloseDiscarding(p);
  });
}

TEST(DataForm, CalcularReportsTheWorkedFlightAndRefusesWithAMessage) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    // The report buffer is zeroed first, so a report left by an earlier calculation cannot pass
    // for this one.
    std::memset(fotovuelo::buffer_Tesmara.data(), 0, fotovuelo::buffer_Tesmara.size());
    Click(form, res::kCmCalcular);
    EXPECT_EQ(std::string(fotovuelo::buffer_Tesmara.Text()),
              Golden("worked_flight_wgs84_analog.txt"));
    // The computation read the controls, not the record.
    EXPECT_STREQ(p.window.TransferStruct.Mf_Edit, "");

    // A copy of every byte of the buffer, to show that a refused calculation leaves it untouched.
    const std::string before(fotovuelo::buffer_Tesmara.data(), fotovuelo::buffer_Tesmara.size());
    auto* focal = qobject_cast<QLineEdit*>(Control(form, res::kEditF));
    focal->clear();
    QTest::keyClicks(focal, "0");
    // The focus is moved away from f, so the later check shows that the refusal put it back on the
    // faulty field.
    Control(form, res::kEditMf)->setFocus();
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The handler records the box's title, text and icon before pressing Ok, for the checks after
    // the click.
    fotovuelo::testing::OnNextModal([&](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      box->button(QMessageBox::Ok)->click();
    });
    Click(form, res::kCmCalcular);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_FALSE(title.isEmpty());
    EXPECT_EQ(text, QString::fromUtf8("El dato «f»: debe ser mayor que 0."));
    EXPECT_EQ(WidgetOf(*form)->focusWidget(), focal);
    EXPECT_EQ(std::string(fotovuelo::buffer_Tesmara.data(), fotovuelo::buffer_Tesmara.size()),
              before);
    fotovuelo::testing::CloseDiscarding(p);
  });
}

// The form opens with neither ellipsoid nor camera chosen: "&Calcular" then
// says which pair to choose and puts the focus on its first button.
TEST(DataForm, CalcularWithoutAChoiceNamesThePairToChoose) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    // Only the kWorkedFlight fields are typed; the radio buttons stay as the form opened them,
    // with none chosen.
    for (const auto& [id, text] : fotovuelo::testing::kWorkedFlight)
      Type(form, id, text);
    std::memset(fotovuelo::buffer_Tesmara.data(), 0, fotovuelo::buffer_Tesmara.size());
    // Runs "&Calcular" with the box answered, checks that the focus moved to `button` and that no
    // report was written, and returns the box's text.
    const auto refused = [&](int button) {
      QString text;
      fotovuelo::testing::OnNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        text = box->text();
        box->button(QMessageBox::Ok)->click();
      });
      Click(form, res::kCmCalcular);
      EXPECT_EQ(WidgetOf(*form)->focusWidget(), Control(form, button));
      EXPECT_EQ(fotovuelo::buffer_Tesmara.Text(), "");
      return text;
    };
    EXPECT_EQ(refused(res::kRadioWgs84),
              QString::fromUtf8("El dato «WGS 84 / Hayford»: hay que elegir uno de los dos "
                                "elipsoides."));
    // With an ellipsoid chosen, the refusal moves on to the camera pair: the ellipsoid is checked
    // before the camera.
    Click(form, res::kRadioHayford);
    EXPECT_EQ(refused(res::kRadioAnalogico),
              QString::fromUtf8("El dato «Analógico / Digital»: hay que elegir una de las dos "
                                "cámaras."));
    Click(form, res::kRadioDigital);
    // With both pairs chosen, the calculation goes through and writes a report.
    Click(form, res::kCmCalcular);
    EXPECT_NE(fotovuelo::buffer_Tesmara.Text().find("Coordenadas"), std::string_view::npos);
    fotovuelo::testing::CloseDiscarding(p);
  });
}

TEST(DataForm, PastesKeepWhatFitsAndTheStatusLineSaysWhatWasLeftOut) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Status(form), "");
    // Cut at the field's length: what was left out is said.
    PasteOver(form, res::kEditMf, "1234567");
    EXPECT_EQ(Text(form, res::kEditMf), "123456");
    EXPECT_EQ(
        Status(form),
        QString::fromUtf8("Pegado en parte: el campo admite 6 caracteres y quedó fuera «7»."));
    // A number copied with its line end, and blanks about it.
    PasteOver(form, res::kEditMf, "15000\n");
    EXPECT_EQ(Text(form, res::kEditMf), "15000");
    EXPECT_EQ(Status(form), "") << "the new paste clears the old message";
    // Blanks around the number and a CR LF are dropped as well.
    PasteOver(form, res::kEditVc, " 250 \r\n");
    EXPECT_EQ(Text(form, res::kEditVc), "250");
    PasteOver(form, res::kEditEmis, "S\r\n");
    EXPECT_EQ(Text(form, res::kEditEmis), "S");
    // The comma is refused but the other digits are kept, "0002", and the message names the
    // refused character.
    PasteOver(form, res::kEditVobtu, "0,002");
    EXPECT_EQ(Text(form, res::kEditVobtu), "0002");
    EXPECT_EQ(Status(form), QString::fromUtf8("Pegado en parte: no se admite «,»."));
    // 100 kB into "Dato:": its 79 characters, and the rest counted.
    PasteOver(form, res::kEditDato, QString(100000, QLatin1Char('x')));
    EXPECT_EQ(form->ListBoxData->GetText(), std::string(79, 'x'));
    EXPECT_EQ(Status(form), QString::fromUtf8("Pegado en parte: el campo admite 79 caracteres y "
                                              "quedaron fuera otros 99921."));
    // A character Windows-1252 lacks no longer sinks the whole paste.
    PasteOver(form, res::kEditDato, QString::fromUtf8("Cámara Ω RC-30"));
    EXPECT_EQ(form->ListBoxData->GetText(), "C\xE1mara  RC-30");
    EXPECT_EQ(Status(form), QString::fromUtf8("Pegado en parte: no se admite «Ω»."));
    // When nothing can be kept, the field keeps its old text and the message says that nothing was
    // pasted.
    PasteOver(form, res::kEditDato, QString::fromUtf8("Ω"));
    EXPECT_EQ(form->ListBoxData->GetText(), "C\xE1mara  RC-30") << "nothing to keep: unchanged";
    EXPECT_EQ(Status(form), QString::fromUtf8("No se pegó nada: no se admite «Ω»."));
    // Line feeds, tabs and control bytes become blanks; "Add" makes one line.
    PasteOver(form, res::kEditDato, QString::fromUtf8("Zona\tnorte\nRío\x07seco\r\n"));
    EXPECT_EQ(form->ListBoxData->GetText(), "Zona norte R\xEDo seco");
    EXPECT_EQ(Status(form), "");
    Click(form, res::kCmAddListBox);
    const std::vector<std::string> lines = ListLines(form);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Zona norte R\xEDo seco"), lines.end());
    // An inner CR LF becomes a single blank, "uno dos", which Close then stores in LBDataEdit.
    PasteOver(form, res::kEditDato, "uno\r\ndos");
    Click(form, framework::IDOK);
    EXPECT_STREQ(p.window.TransferStruct.LBDataEdit, "uno dos");
    // No stored list line may hold a CR, LF or tab.
    for (const std::string& line : p.window.TransferStruct.ListBoxData.Get().Strings)
      EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos) << line;
    fotovuelo::testing::CloseDiscarding(p);
  });
}

TEST(DataForm, EveryFieldAndRadioButtonHasASpanishTooltipWithItsUnit) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    using fotovuelo::FormField;
    // The field's name as the tip begins, and the unit it names.
    const struct {
      FormField field;
      const char* name;
      const char* unit;
    } fields[] = {
        {FormField::Mf, "Mf:", "sin unidad"},
        {FormField::f, "f:", "milímetros (mm)"},
        {FormField::LDIMSR, "Sl:", "milímetros (mm)"},
        {FormField::ADIMSR, "Sa:", "milímetros (mm)"},
        {FormField::P, "p:", "por ciento (%)"},
        {FormField::Q, "q:", "por ciento (%)"},
        {FormField::L, "L:", "kilómetros (km)"},
        {FormField::A, "A:", "kilómetros (km)"},
        {FormField::VOBTU, "T. Obturación:", "segundos (s)"},
        {FormField::Vc, "V. Crucero:", "kilómetros por hora (km/h)"},
        {FormField::Vmi, "V. Mínima:", "kilómetros por hora (km/h)"},
        {FormField::Cotmin, "Cota min.:", "metros (m)"},
        {FormField::Cotmax, "Cota max.:", "metros (m)"},
        {FormField::Cotmed, "Cota med.:", "metros (m)"},
        {FormField::Lat_g, "Lat0, grados:", "grados (°)"},
        {FormField::Lat_m, "Lat0, minutos:", "minutos de arco (')"},
        {FormField::Lat_s, "Lat0, segundos:", "segundos de arco (\")"},
        {FormField::Lon_g, "Lon0, grados:", "grados (°)"},
        {FormField::Lon_m, "Lon0, minutos:", "minutos de arco (')"},
        {FormField::Lon_s, "Lon0, segundos:", "segundos de arco (\")"},
        {FormField::Az_g, "Acimut, grados:", "grados (°)"},
        {FormField::Az_m, "Acimut, minutos:", "minutos de arco (')"},
        {FormField::Az_s, "Acimut, segundos:", "segundos de arco (\")"},
        {FormField::Emis, "N/S:", "una letra"},
        {FormField::Gree, "E/W:", "una letra"},
    };
    // Ties the table to the number of form fields, so a new field stops the build until it is
    // listed here.
    static_assert(std::size(fields) == fotovuelo::kFormFieldCount);
    auto tip = [&](int id) { return Control(form, id)->toolTip(); };
    for (const auto& f : fields) {
      const QString text = tip(TTransferDialog::ControlIdOf(f.field));
      // The tip must begin with the field's label and name its unit somewhere in its text.
      EXPECT_TRUE(text.startsWith(QString::fromUtf8(f.name)))
          << f.name << ": " << text.toStdString();
      EXPECT_TRUE(text.contains(QString::fromUtf8(f.unit))) << f.name << ": " << text.toStdString();
    }
    // The conventions a newcomer could not guess.
    const QString azimuth = tip(res::kEditAzg);
    // The azimuth's reference and sense are spelled out in its degrees tip; the minutes and
    // seconds tips only need to say that it is counted from the south.
    for (const char* fact : {"desde el sur", "agujas del reloj", "0° vuela al sur", "90° al oeste",
                             "a la derecha del sentido de vuelo"}) {
      EXPECT_TRUE(azimuth.contains(QString::fromUtf8(fact))) << fact;
    }
    for (const int id : {res::kEditAzm, res::kEditAzs})
      EXPECT_TRUE(tip(id).contains(QString::fromUtf8("desde el sur"))) << id;
    EXPECT_TRUE(
        tip(res::kEditLdimsr).contains(QString::fromUtf8("a lo largo de la línea de vuelo")));
    EXPECT_TRUE(
        tip(res::kEditAdimsr).contains(QString::fromUtf8("perpendicular a la línea de vuelo")));
    EXPECT_TRUE(tip(res::kEditEmis).contains(QString::fromUtf8("S: sur")));
    EXPECT_TRUE(tip(res::kEditGree).contains(QString::fromUtf8("W: oeste")));
    // The match includes the tip's line break after "velocidad", so changing where the tip breaks
    // changes this check.
    EXPECT_TRUE(
        tip(res::kEditVc).contains(QString::fromUtf8("velocidad\nde operación, no a esta")));
    // "Dato:" and the four radio buttons.
    EXPECT_TRUE(tip(res::kEditDato).contains(QString::fromUtf8("79 caracteres")));
    // The radio tips give each ellipsoid's semi-major axis and the difference between the two
    // cameras.
    EXPECT_TRUE(tip(res::kRadioWgs84).contains(QString::fromUtf8("a = 6378137 m")));
    EXPECT_TRUE(tip(res::kRadioHayford).contains(QString::fromUtf8("a = 6378388 m")));
    EXPECT_TRUE(tip(res::kRadioAnalogico).contains(QString::fromUtf8("10 km de viraje")));
    EXPECT_TRUE(tip(res::kRadioDigital).contains(QString::fromUtf8("no suma")));
    fotovuelo::testing::CloseDiscarding(p);
  });
}

TEST(DataForm, TheStatusLineSaysWhatCalcularComputedUntilAFieldChanges) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    // Below the buttons, inside the form's own size: nothing of the template moved.
    QWidget* line = Control(form, res::kStatusLine);
    // The status line lies wholly below the Close button and inside the form's height.
    const QRect close = Control(form, framework::IDOK)->geometry();
    EXPECT_GT(line->geometry().top(), close.bottom());
    EXPECT_LE(line->geometry().bottom(), WidgetOf(*form)->height());
    const QString computed =
        QStringLiteral("Vuelo calculado: 24 fotogramas en 3 fajas, altura 2286 m");

    // Typing the fields leaves the status line empty; only a successful "&Calcular" fills it.
    TypeWorkedFlight(form);
    EXPECT_EQ(Status(form), "");
    Click(form, res::kCmCalcular);
    EXPECT_EQ(Status(form), computed);
    // A field changes: the line clears. Typing, a radio button, a paste.
    Type(form, res::kEditDato, "x");
    EXPECT_EQ(Status(form), "");
    Click(form, res::kCmCalcular);
    EXPECT_EQ(Status(form), computed);
    Click(form, res::kRadioHayford);
    EXPECT_EQ(Status(form), "");
    Click(form, res::kCmCalcular);
    // Hayford changes the report, but not the counts or height shown here, so the same sentence
    // comes back.
    EXPECT_EQ(Status(form), computed) << "Hayford: the same counts and height";
    // A 2.5 in A gives 16 photographs in 2 strips at the same height.
    PasteOver(form, res::kEditA, "2.5");
    EXPECT_EQ(Status(form), "");
    Click(form, res::kCmCalcular);
    EXPECT_EQ(Status(form),
              QStringLiteral("Vuelo calculado: 16 fotogramas en 2 fajas, altura 2286 m"));
    Click(form, res::kCmCalcular);  // again, nothing changed: still said
    EXPECT_EQ(Status(form),
              QStringLiteral("Vuelo calculado: 16 fotogramas en 2 fajas, altura 2286 m"));
    // One strip of one photograph, at a height with decimals.
    PasteOver(form, res::kEditMf, "15500");
    PasteOver(form, res::kEditL, "1");
    PasteOver(form, res::kEditA, "1");
    Click(form, res::kCmCalcular);
    EXPECT_EQ(Status(form),
              QStringLiteral("Vuelo calculado: 1 fotograma en 1 faja, altura 2362.2 m"));

    // A refused "&Calcular" says nothing there.
    PasteOver(form, res::kEditF, "0");
    EXPECT_EQ(Status(form), "");
    AnswerRefusal();
    Click(form, res::kCmCalcular);
    EXPECT_EQ(Status(form), "");
    fotovuelo::testing::CloseDiscarding(p);
  });
}

TEST(DataForm, ScreenshotOfTheWorkedFlight) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    QWidget* window = WidgetOf(*form);
    // The window's frame must fit a 1366 by 768 screen.
    EXPECT_LE(window->frameGeometry().width(), 1366);
    EXPECT_LE(window->frameGeometry().height(), 768);
    // The folder is made first, since QImage::save does not create folders.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(FOTOVUELO_SCREENSHOT_DIR)));
    EXPECT_TRUE(window->grab().save(QStringLiteral(FOTOVUELO_SCREENSHOT_DIR "/data_form.png")));
    fotovuelo::testing::CloseDiscarding(p);
  });
}

// The form with the azimuth's tooltip shown, composed from the form and the
// tooltip's own window as they stand on the screen; the form with the status
// line after "&Calcular"; and with a paste's message.
TEST(DataForm, ScreenshotsOfATooltipAndTheStatusLine) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    QWidget* window = WidgetOf(*form);
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(FOTOVUELO_SCREENSHOT_DIR)));

    QWidget* azimuth = Control(form, res::kEditAzg);
    const QPoint at = azimuth->rect().center();
    // The tooltip is asked for with a ToolTip help event at the field's centre, in local and
    // global coordinates, instead of by hovering the mouse.
    QHelpEvent help(QEvent::ToolTip, at, azimuth->mapToGlobal(at));
    QApplication::sendEvent(azimuth, &help);
    QWidget* tip = nullptr;
    // Polls up to 100 times, 10 ms apart, for a visible top-level widget of class QTipLabel, the
    // class Qt uses for tooltip windows.
    for (int i = 0; i < 100 && tip == nullptr; ++i) {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("QTipLabel") && w->isVisible())
          tip = w;
      }
      if (tip == nullptr)
        QTest::qWait(10);
    }
    ASSERT_NE(tip, nullptr) << "no tooltip came up";
    // Both rectangles are in screen coordinates. Example: a form of 800x600 at (100,100) and a tip
    // of 200x40 at (850,300) give a canvas of 950x600 at (100,100), the form drawn at (0,0) and
    // the tip at (750,200).
    const QRect formRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect tipRect = tip->geometry();
    const QRect canvas = formRect.united(tipRect);
    QImage picture(canvas.size(), QImage::Format_RGB32);
    // The dark grey fills the part of the canvas that neither the form nor the tip covers.
    picture.fill(Qt::darkGray);
    {
      // The braces end the painter before the image is saved.
      QPainter painter(&picture);
      painter.drawPixmap(formRect.topLeft() - canvas.topLeft(), window->grab());
      painter.drawPixmap(tipRect.topLeft() - canvas.topLeft(), tip->grab());
    }
    EXPECT_TRUE(picture.save(QStringLiteral(FOTOVUELO_SCREENSHOT_DIR "/data_form_tooltip.png")));
    tip->hide();

    // Two more pictures of the same form: the status line after "&Calcular" and then the message
    // of a paste cut at Mf's six characters.
    Click(form, res::kCmCalcular);
    EXPECT_TRUE(Status(form).startsWith(QStringLiteral("Vuelo calculado: ")));
    EXPECT_TRUE(
        window->grab().save(QStringLiteral(FOTOVUELO_SCREENSHOT_DIR "/data_form_status.png")));
    PasteOver(form, res::kEditMf, "1234567");
    EXPECT_TRUE(Status(form).startsWith(QStringLiteral("Pegado en parte: ")));
    EXPECT_TRUE(
        window->grab().save(QStringLiteral(FOTOVUELO_SCREENSHOT_DIR "/data_form_paste.png")));
    fotovuelo::testing::CloseDiscarding(p);
  });
}

}  // namespace
