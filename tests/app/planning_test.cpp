// "&Planificación..." and "&Análisis" driven as a person would: the planning
// dialog's fields, filters and refusals, the planning data kept with the
// flight (saved, opened, asked about before they are lost), and the analysis
// window's text, which is what fotovuelo-calc --format analysis prints for the
// same flight.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "analysis/planning_inputs.h"
#include "entry/flight_record.h"
#include "entry/t_planning_dialog.h"
#include "tests/app/file_driver.h"
#include "tests/app/program_driver.h"
#include "tests/entry/form_driver.h"
#include "tests/framework/modal.h"
#include "text/cp1252.h"

namespace {

using fotovuelo::analysis::PlanningField;
using fotovuelo::testing::AnswerFileDialog;
using fotovuelo::testing::AnswerNextBox;
using fotovuelo::testing::Choose;
using fotovuelo::testing::ChooseFile;
using fotovuelo::testing::Click;
using fotovuelo::testing::CloseDiscarding;
using fotovuelo::testing::OnNextModal;
using fotovuelo::testing::OpenCalculo;
using fotovuelo::testing::OpenForm;
using fotovuelo::testing::Program;
using fotovuelo::testing::ReadAll;
using fotovuelo::testing::RunProgram;
using fotovuelo::testing::TypeWorkedFlight;
using framework::testing::ControlIn;
namespace res = fotovuelo::res;

QLineEdit* Field(QWidget* dialog, PlanningField field) {
  return qobject_cast<QLineEdit*>(ControlIn(*dialog, TPlanningDialog::ControlIdOf(field)));
}

QAbstractButton* Button(QWidget* dialog, int id) {
  return qobject_cast<QAbstractButton*>(ControlIn(*dialog, id));
}

// Opens "Planificación", lets `act` work in it; `act` closes it.
void Planificacion(Program& p, const std::function<void(QWidget*)>& act) {
  OnNextModal([act](QWidget* dialog) { act(dialog); });
  Choose(OpenCalculo(p), res::kCmPlanificacion);
}

// Types each text into its field after clearing it.
void Fill(QWidget* dialog, const std::vector<std::pair<PlanningField, const char*>>& texts) {
  for (const auto& [field, text] : texts) {
    QLineEdit* edit = Field(dialog, field);
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(text));
  }
}

// The text the analysis window shows, as Windows-1252 with CR LF; `look` may
// inspect the window before "Ok" closes it.
std::string Analisis(Program& p, const std::function<void(QWidget*)>& look = {}) {
  std::string shown;
  OnNextModal([&](QWidget* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Análisis"));
    auto* field = dialog->findChild<QPlainTextEdit*>();
    ASSERT_NE(field, nullptr);
    QString text = field->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    shown = fotovuelo::cp1252::FromUtf8(text.toStdString()).value_or("");
    if (look)
      look(dialog);
    QTest::mouseClick(Button(dialog, framework::IDOK), Qt::LeftButton);
  });
  Choose(OpenCalculo(p), res::kCmAnalisis);
  return shown;
}

// fotovuelo-calc's output for these arguments.
std::string Output(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  if (pipe == nullptr)
    return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

std::string Calc(const std::string& arguments) {
  return Output(std::string(FOTOVUELO_CALC) + " " + arguments);
}

// The dialog's transfer walks the planning record field by field, each as
// wide as its edit's limit: the record's widths are the fields' own.
TEST(Planificacion, TheRecordsFieldsAreAsWideAsTheFields) {
  const std::size_t widths[] = {sizeof TPlanningStruct::PixelSize,
                                sizeof TPlanningStruct::CameraCycle,
                                sizeof TPlanningStruct::Date,
                                sizeof TPlanningStruct::UtcOffset,
                                sizeof TPlanningStruct::SunMinElevation,
                                sizeof TPlanningStruct::WindFrom,
                                sizeof TPlanningStruct::WindSpeed,
                                sizeof TPlanningStruct::BankAngle};
  std::size_t offset = 0;
  for (const auto& info : fotovuelo::analysis::AllPlanningFields()) {
    const auto k = static_cast<std::size_t>(info.field);
    EXPECT_EQ(widths[k], info.width) << info.key;
    offset += widths[k];
  }
  EXPECT_EQ(offset, sizeof(TPlanningStruct));
  // A flight's texts go into the record and come back as they were.
  fotovuelo::flightfile::Flight flight;
  flight.planning[PlanningField::PixelSize] = "1234.67";
  flight.planning[PlanningField::Date] = "2026-06-21";
  flight.planning[PlanningField::BankAngle] = "89.9";
  EXPECT_EQ(fotovuelo::FlightOf(TTransferStruct(), fotovuelo::PlanningRecordOf(flight)).planning,
            flight.planning);
}

TEST(Planificacion, FieldsTakeWhatTheirFieldsTakeAndARefusalChangesNothing) {
  RunProgram([&](Program& p) {
    // The labels name each field with its unit.
    Planificacion(p, [](QWidget* dialog) {
      EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Planificación"));
      QStringList labels;
      for (const QLabel* label : dialog->findChildren<QLabel*>())
        labels << label->text();
      for (const char* text : {"Tamaño del píxel", "µm", "Ciclo de la cámara", "sg", "Fecha",
                               "Diferencia con UTC", "Elevación mínima del sol", "Viento desde",
                               "Velocidad del viento", "Km/h (calma)", "Alabeo en los virajes"}) {
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
      }
      // Filters as typed: no letters, no sign where the field takes none; the
      // length limits of the command line's keys.
      Fill(dialog, {{PlanningField::PixelSize, "4,6um"},
                    {PlanningField::WindSpeed, "-40"},
                    {PlanningField::UtcOffset, "-3.5"},
                    {PlanningField::Date, "2026-06-21T10"},
                    {PlanningField::BankAngle, "25.555"}});
      EXPECT_EQ(Field(dialog, PlanningField::PixelSize)->text(), "46");
      EXPECT_EQ(Field(dialog, PlanningField::WindSpeed)->text(), "40");
      EXPECT_EQ(Field(dialog, PlanningField::UtcOffset)->text(), "-3.5");
      EXPECT_EQ(Field(dialog, PlanningField::Date)->text(), "2026-06-21");
      Fill(dialog, {{PlanningField::Date, "2026-6-21"}});
      EXPECT_EQ(Field(dialog, PlanningField::BankAngle)->text(), "25.5");
      // A refusal names the field, puts the focus on it and keeps the dialog.
      QString said;
      OnNextModal([&said](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        said = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
      });
      QTest::mouseClick(Button(dialog, framework::IDOK), Qt::LeftButton);
      EXPECT_EQ(said, QString::fromUtf8("El dato «Fecha»: no es una fecha AAAA-MM-DD."));
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_EQ(dialog->focusWidget(), Field(dialog, PlanningField::Date));
      Fill(dialog, {{PlanningField::Date, "2026-02-30"}});
      OnNextModal([&said](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        said = box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
      });
      QTest::mouseClick(Button(dialog, framework::IDOK), Qt::LeftButton);
      EXPECT_EQ(said, QString::fromUtf8("El dato «Fecha»: no es un día del calendario."));
      EXPECT_EQ(dialog->focusWidget(), Field(dialog, PlanningField::Date));
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Nothing was stored: the flight is as new.
    EXPECT_EQ(fotovuelo::FlightOf(p.window.TransferStruct, p.window.PlanningStruct).planning,
              fotovuelo::analysis::PlanningTexts{});
    EXPECT_FALSE(p.window.Unsaved());

    // Accepted, the texts are stored as typed and belong to the flight.
    Planificacion(p, [](QWidget* dialog) {
      Fill(dialog, {{PlanningField::PixelSize, "9"},
                    {PlanningField::Date, "2026-06-21"},
                    {PlanningField::UtcOffset, "+2"},
                    {PlanningField::BankAngle, "25"}});
      QTest::mouseClick(Button(dialog, framework::IDOK), Qt::LeftButton);
    });
    fotovuelo::analysis::PlanningTexts expected;
    expected[PlanningField::PixelSize] = "9";
    expected[PlanningField::Date] = "2026-06-21";
    expected[PlanningField::UtcOffset] = "+2";
    expected[PlanningField::BankAngle] = "25";
    EXPECT_EQ(fotovuelo::FlightOf(p.window.TransferStruct, p.window.PlanningStruct).planning,
              expected);
    EXPECT_TRUE(p.window.Unsaved());
    // Opened again, the dialog shows them; "Cancelar" keeps them.
    Planificacion(p, [](QWidget* dialog) {
      EXPECT_EQ(Field(dialog, PlanningField::PixelSize)->text(), "9");
      EXPECT_EQ(Field(dialog, PlanningField::Date)->text(), "2026-06-21");
      EXPECT_EQ(Field(dialog, PlanningField::WindFrom)->text(), "");
      ASSERT_TRUE(QDir().mkpath(QStringLiteral(FOTOVUELO_SCREENSHOT_DIR)));
      EXPECT_TRUE(dialog->grab().save(QStringLiteral(FOTOVUELO_SCREENSHOT_DIR "/planning.png")));
      Fill(dialog, {{PlanningField::PixelSize, "12"}});
      QTest::mouseClick(Button(dialog, framework::IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(fotovuelo::FlightOf(p.window.TransferStruct, p.window.PlanningStruct).planning,
              expected);
    CloseDiscarding(p);
  });
}

// Saved with the flight, read back by "&Abrir...", gone with "&Nuevo", and
// asked about before they would be lost.
TEST(Planificacion, TheFlightFileKeepsThePlanningData) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath("planned.vuelo").toStdString();
  RunProgram([&](Program& p) {
    Planificacion(p, [](QWidget* dialog) {
      Fill(dialog, {{PlanningField::WindFrom, "270"}, {PlanningField::WindSpeed, "40"}});
      QTest::mouseClick(Button(dialog, framework::IDOK), Qt::LeftButton);
    });
    AnswerFileDialog(path);
    ChooseFile(p, res::kCmGuardar);
    const std::string file = ReadAll(path);
    EXPECT_NE(file.find("\nwind-from = 270\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\nwind-speed = 40\n"), std::string::npos) << file;
    EXPECT_FALSE(p.window.Unsaved());

    // A change of the planning data alone is a change of the flight.
    Planificacion(p, [](QWidget* dialog) {
      Fill(dialog, {{PlanningField::WindSpeed, "50"}});
      QTest::mouseClick(Button(dialog, framework::IDOK), Qt::LeftButton);
    });
    EXPECT_TRUE(p.window.Unsaved());
    EXPECT_EQ(fotovuelo::testing::Caption(p).rfind("planned.vuelo* - ", 0), 0u)
        << fotovuelo::testing::Caption(p);
    AnswerNextBox(QMessageBox::No);
    ChooseFile(p, res::kCmNuevo);
    EXPECT_EQ(fotovuelo::FlightOf(p.window.TransferStruct, p.window.PlanningStruct).planning,
              fotovuelo::analysis::PlanningTexts{});

    AnswerFileDialog(path);
    ChooseFile(p, res::kCmAbrir);
    const auto planning =
        fotovuelo::FlightOf(p.window.TransferStruct, p.window.PlanningStruct).planning;
    EXPECT_EQ(planning[PlanningField::WindFrom], "270");
    EXPECT_EQ(planning[PlanningField::WindSpeed], "40");
    EXPECT_FALSE(p.window.Unsaved());
    CloseDiscarding(p);
  });
}

// The worked flight typed into the form and a date entered: the window shows
// byte for byte what fotovuelo-calc --format analysis --raw prints.
TEST(Analisis, TheWindowShowsTheCommandLinesText) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string pdf = dir.filePath("analisis.pdf").toStdString();
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    Click(form, framework::IDOK);  // "&Close"
    QApplication::processEvents();
    Planificacion(p, [](QWidget* dialog) {
      Fill(dialog, {{PlanningField::PixelSize, "9"},
                    {PlanningField::CameraCycle, "2"},
                    {PlanningField::Date, "2026-06-21"},
                    {PlanningField::UtcOffset, "+2"},
                    {PlanningField::WindFrom, "270"},
                    {PlanningField::WindSpeed, "40"}});
      QTest::mouseClick(Button(dialog, framework::IDOK), Qt::LeftButton);
    });
    const std::string expected = Calc(
        "--example --format analysis --raw --pixel-size 9 --camera-cycle 2 --date "
        "2026-06-21 --utc-offset +2 --wind-from 270 --wind-speed 40");
    ASSERT_NE(expected.find("Salida del sol"), std::string::npos);
    const std::string shown = Analisis(p, [&pdf](QWidget* dialog) {
      auto* field = dialog->findChild<QPlainTextEdit*>();
      // Read-only: typing changes nothing; "&Copiar" copies the whole text.
      EXPECT_TRUE(field->isReadOnly());
      const QString before = field->toPlainText();
      field->setFocus();
      QTest::keyClicks(field, "xyz");
      QTest::keyClick(field, Qt::Key_Backspace);
      EXPECT_EQ(field->toPlainText(), before);
      QApplication::clipboard()->clear();
      QTest::mouseClick(Button(dialog, res::kCmCopiar), Qt::LeftButton);
      EXPECT_EQ(QApplication::clipboard()->text(), before);
      ASSERT_TRUE(QDir().mkpath(QStringLiteral(FOTOVUELO_SCREENSHOT_DIR)));
      EXPECT_TRUE(dialog->grab().save(QStringLiteral(FOTOVUELO_SCREENSHOT_DIR "/analysis.png")));
      // "&Imprimir...": the text as a PDF.
      AnswerFileDialog(pdf);
      QTest::mouseClick(Button(dialog, res::kCmImprimirAnalisis), Qt::LeftButton);
    });
    EXPECT_EQ(shown, expected);
    // Its pages hold the analysis line by line, under the title and over the
    // page numbers (blanks as pdftotext sets them aside).
    std::string read = Output("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    std::string words;
    for (const char c : read) {
      if (c == ' ' && !words.empty() && words.back() == ' ')
        continue;
      words += c;
    }
    for (const char* line :
         {"An\xC3\xA1lisis de planificaci\xC3\xB3n", "GSD sobre la cota media cm = 13.50",
          "Salida del sol = 06:44", "Fin de la ventana = 18:53", "P\xC3\xA1gina 1 de "})
      EXPECT_NE(words.find(line), std::string::npos) << line << " in\n" << words;
    CloseDiscarding(p);
  });
}

// With the form open, "&Análisis" stores it first (as "&Resultados" does);
// a flight the computation refuses is said, and no window opens.
TEST(Analisis, ReadsTheOpenFormAndSaysARefusal) {
  RunProgram([&](Program& p) {
    QString said;
    OnNextModal([&said](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr) << w->metaObject()->className();
      said = box->windowTitle() + "|" + box->text();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    Choose(OpenCalculo(p), res::kCmAnalisis);
    EXPECT_TRUE(said.startsWith("No se puede analizar el vuelo|")) << said.toStdString();

    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    const std::string shown = Analisis(p);
    EXPECT_EQ(shown, Calc("--example --format analysis --raw"));
    CloseDiscarding(p);
  });
}

}  // namespace
