// The data form driven as a person would: opened from the menu, typed into,
// "Add", "&Calcular", "&Close", Esc, and opened again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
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

bool Checked(TTransferDialog* form, int id) {
  auto* button = qobject_cast<QAbstractButton*>(Control(form, id));
  return button != nullptr && button->isChecked();
}

std::string Text(TTransferDialog* form, int id) {
  auto* edit = qobject_cast<QLineEdit*>(Control(form, id));
  return edit == nullptr ? std::string("?") : edit->text().toStdString();
}

std::vector<std::string> ListLines(TTransferDialog* form) {
  std::vector<std::string> lines;
  for (int i = 0; i < form->ListBox->GetCount(); ++i)
    lines.push_back(form->ListBox->GetString(i));
  return lines;
}

TEST(DataForm, OpensFilledFromTheRecordsDefaultsAndGreysDatos) {
  RunProgram([&](Program& p) {
    EXPECT_TRUE(EnabledOnOpening(p, res::kCmDatos));
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(WidgetOf(*form)->windowTitle(), "Control de Datos");
    EXPECT_FALSE(EnabledOnOpening(p, res::kCmDatos));
    for (const auto& [id, text] : kWorkedFlight)
      EXPECT_EQ(Text(form, id), "") << id;
    EXPECT_EQ(Text(form, res::kEditDato), "");
    EXPECT_TRUE(Checked(form, res::kCheckRural));
    EXPECT_FALSE(Checked(form, res::kCheckUrbano));
    EXPECT_FALSE(Checked(form, res::kCheckMontanoso));
    EXPECT_TRUE(Checked(form, res::kCheckFotogrametria));
    EXPECT_FALSE(Checked(form, res::kCheckFotointerpretacion));
    for (const int radio :
         {res::kRadioWgs84, res::kRadioHayford, res::kRadioAnalogico, res::kRadioDigital})
      EXPECT_FALSE(Checked(form, radio)) << radio;
    // The six default lines, sorted as a Spanish reader expects: the accented
    // "Ampliación" first, "dl=" among the capitals, not after them.
    EXPECT_EQ(ListLines(form),
              (std::vector<std::string>{"Ampliaci\xF3n hasta 5 veces", "dl=0.05mm",
                                        "Eje de toma vertical", "Formato=SR", "Planialtimetria",
                                        "Restituidor dp=0.002mm"}));
    ASSERT_GE(form->ListBox->GetSelIndex(), 0);
    EXPECT_EQ(form->ListBox->GetString(form->ListBox->GetSelIndex()), "Eje de toma vertical");
    fotovuelo::testing::CloseDiscarding(p);
  });
}

TEST(DataForm, FieldsTakeOnlyTheirCharactersUpToTheirLimits) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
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
      const int id = TTransferDialog::ControlIdOf(info.field);
      const std::string full(info.width - 1, info.filter == "S N"   ? 'S'
                                             : info.filter == "E W" ? 'E'
                                                                    : '7');
      QLineEdit* edit = qobject_cast<QLineEdit*>(Control(form, id));
      ASSERT_NE(edit, nullptr);
      edit->clear();
      QTest::keyClicks(edit, QString::fromStdString(full) + "7");
      EXPECT_EQ(edit->text().toStdString(), full) << id;
    }
    // "Dato:" takes anything Windows-1252 holds, 79 characters of it.
    QWidget* dato = Control(form, res::kEditDato);
    fotovuelo::testing::TypeText(dato, QString::fromUtf8("Cámara RC-30, 15/23 € \u2603ok"));
    EXPECT_EQ(form->ListBoxData->GetText(), "C\xE1mara RC-30, 15/23 \x80 ok");
    form->ListBoxData->Clear();
    QTest::keyClicks(dato, QString(85, QLatin1Char('x')));
    EXPECT_EQ(form->ListBoxData->GetText(), std::string(79, 'x'));
    // A paste passes the same filter as typing.
    QApplication::clipboard()->setText("12-3");
    auto* mf = qobject_cast<QLineEdit*>(Control(form, res::kEditMf));
    mf->clear();
    mf->paste();
    EXPECT_EQ(Text(form, res::kEditMf), "");
    QApplication::clipboard()->setText("123");
    mf->paste();
    EXPECT_EQ(Text(form, res::kEditMf), "123");
    fotovuelo::testing::CloseDiscarding(p);
  });
}

TEST(DataForm, AddPutsTheLineInItsSortedPlaceAndCountsIt) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    const int before = n;
    Click(form, res::kCmAddListBox);  // nothing in "Dato:"
    EXPECT_EQ(n, before);
    EXPECT_EQ(form->ListBox->GetCount(), 6);

    Type(form, res::kEditDato, "Cobertura total");
    Click(form, res::kCmAddListBox);
    EXPECT_EQ(n, before + 1);
    EXPECT_EQ(Text(form, res::kEditDato), "") << "\"Dato:\" is emptied";
    EXPECT_EQ(ListLines(form)[1], "Cobertura total");
    Type(form, res::kEditDato, "Cobertura total");
    Click(form, res::kCmAddListBox);
    EXPECT_EQ(n, before + 2);
    EXPECT_EQ(ListLines(form)[2], "Cobertura total") << "duplicates are kept";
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
    TTransferStruct& record = p.window.TransferStruct;
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    Type(form, res::kEditMf, "15000");
    Type(form, res::kEditDato, "Zona norte");
    Click(form, res::kCmAddListBox);  // added to the list
    Type(form, res::kEditDato, "sin agregar");
    Click(form, res::kRadioHayford);
    Click(form, res::kRadioDigital);
    Click(form, res::kCheckUrbano);
    Click(form, res::kCheckFotogrametria);  // off
    form->ListBox->SetSelIndex(0);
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
    ASSERT_EQ(list.Strings.size(), 7u);
    EXPECT_EQ(list.Strings.front(), "Ampliaci\xF3n hasta 5 veces");
    EXPECT_EQ(list.Strings.back(), "Zona norte");
    EXPECT_EQ(list.SelIndices, (std::vector<int>{0}));
    QApplication::processEvents();  // the form's message reaches the main window
    EXPECT_EQ(p.window.TransferDialog, nullptr);
    EXPECT_TRUE(EnabledOnOpening(p, res::kCmDatos));

    // Esc: nothing is stored, though "Add" still counts.
    form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text(form, res::kEditMf), "15000");
    EXPECT_EQ(Text(form, res::kEditDato), "sin agregar");
    EXPECT_TRUE(Checked(form, res::kRadioHayford));
    EXPECT_TRUE(Checked(form, res::kRadioDigital));
    EXPECT_EQ(form->ListBox->GetSelIndex(), 0);
    const int before = n;
    form->ListBoxData->Clear();
    Type(form, res::kEditDato, "perdida");
    Click(form, res::kCmAddListBox);
    Type(form, res::kEditMf, "9");
    QTest::keyClick(WidgetOf(*form), Qt::Key_Escape);
    EXPECT_FALSE(form->IsWindow());
    EXPECT_EQ(n, before + 1);
    EXPECT_STREQ(record.Mf_Edit, "15000");
    EXPECT_EQ(record.ListBoxData.Get().Strings.size(), 7u);
    QApplication::processEvents();
    EXPECT_TRUE(EnabledOnOpening(p, res::kCmDatos));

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
    Control(form, res::kCheckFotogrametria)->setFocus();
    std::vector<int> order = {res::kCheckFotogrametria};
    for (int k = 0; k < 39; ++k) {
      ASSERT_NE(window->focusWidget(), nullptr);
      QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
      order.push_back(window->focusWidget()->property("framework_control_id").toInt());
    }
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
    std::memset(fotovuelo::buffer_Tesmara, 0, sizeof fotovuelo::buffer_Tesmara);
    Click(form, res::kCmCalcular);
    EXPECT_EQ(std::string(fotovuelo::buffer_Tesmara), Golden("worked_flight_wgs84_analog.txt"));
    // The computation read the controls, not the record.
    EXPECT_STREQ(p.window.TransferStruct.Mf_Edit, "");

    const std::string before(fotovuelo::buffer_Tesmara, sizeof fotovuelo::buffer_Tesmara);
    auto* focal = qobject_cast<QLineEdit*>(Control(form, res::kEditF));
    focal->clear();
    QTest::keyClicks(focal, "0");
    Control(form, res::kEditMf)->setFocus();
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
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
    EXPECT_EQ(std::string(fotovuelo::buffer_Tesmara, sizeof fotovuelo::buffer_Tesmara), before);
    fotovuelo::testing::CloseDiscarding(p);
  });
}

TEST(DataForm, ScreenshotOfTheWorkedFlight) {
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    QWidget* window = WidgetOf(*form);
    EXPECT_LE(window->frameGeometry().width(), 1366);
    EXPECT_LE(window->frameGeometry().height(), 768);
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(FOTOVUELO_SCREENSHOT_DIR)));
    EXPECT_TRUE(window->grab().save(QStringLiteral(FOTOVUELO_SCREENSHOT_DIR "/data_form.png")));
    fotovuelo::testing::CloseDiscarding(p);
  });
}

}  // namespace
