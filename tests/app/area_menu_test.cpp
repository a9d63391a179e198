// "Importar &zona..." through the real menu and dialogs: a form that cannot
// give the photographs and a file that is not an area are refused in a
// Spanish box and change nothing; a KML (written here with ogr2ogr) fills
// the form's fields as fotovuelo-calc --area fills them, goes with the saved
// flight, and the block is drawn and exported as fotovuelo-calc --form draws
// and exports the saved file; a file with two layers of polygons asks which.
// The last test saves screenshots of the block over the area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <string>

#include "reports/block_window.h"
#include "resources/ids.h"
#include "tests/app/file_driver.h"
#include "tests/app/program_driver.h"
#include "tests/entry/form_driver.h"
#include "tests/framework/modal.h"

namespace {

using fotovuelo::testing::AnswerFileDialog;
using fotovuelo::testing::ChooseFile;
using fotovuelo::testing::Click;
using fotovuelo::testing::CloseDiscarding;
using fotovuelo::testing::OnNextModal;
using fotovuelo::testing::OpenForm;
using fotovuelo::testing::Program;
using fotovuelo::testing::ReadAll;
using fotovuelo::testing::RunProgram;
using fotovuelo::testing::TypeWorkedFlight;
using framework::testing::ControlIn;
using framework::testing::WidgetOf;
namespace res = fotovuelo::res;

std::string Calc(const std::string& arguments) {
  return fotovuelo::testing::CommandOutput(std::string(FOTOVUELO_CALC) + " " + arguments +
                                           " 2>/dev/null");
}

int Shell(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

// An L-shaped field with a hole, south of the worked flight's start, as a
// KML file made by ogr2ogr from GeoJSON.
std::string WriteField(const QTemporaryDir& dir) {
  const std::string geojson = dir.filePath("field.geojson").toStdString();
  const std::string kml = dir.filePath("field.kml").toStdString();
  std::FILE* out = std::fopen(geojson.c_str(), "w");
  std::fputs(
      R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{},"geometry":)"
      R"({"type":"Polygon","coordinates":[[[-3.05,40.0],[-2.95,40.0],[-2.95,40.03],[-3.0,40.03],)"
      R"([-3.0,40.07],[-3.05,40.07],[-3.05,40.0]],[[-3.04,40.01],[-3.03,40.01],[-3.03,40.02],)"
      R"([-3.04,40.02],[-3.04,40.01]]]}}]})",
      out);
  std::fclose(out);
  EXPECT_EQ(Shell("ogr2ogr -f KML '" + kml + "' '" + geojson + "'"), 0);
  return kml;
}

// Answers the next message box with "Aceptar", keeping its text.
void AcceptBox(QString* text) {
  OnNextModal([text](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr) << w->metaObject()->className();
    *text = box->text();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
}

// Answers the import dialog: the azimuth's button, the margin typed, then
// `then` (armed before "Importar" is pressed, for the box that follows).
void AnswerImportDialog(int azimuth, const QString& margin, std::function<void()> then) {
  OnNextModal([azimuth, margin, then](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Importar zona");
    auto* button = qobject_cast<QRadioButton*>(ControlIn(*w, azimuth));
    auto* edit = qobject_cast<QLineEdit*>(ControlIn(*w, res::kEditMargen));
    auto* ok = qobject_cast<QPushButton*>(ControlIn(*w, framework::IDOK));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, margin);
    then();
    QTest::mouseClick(ok, Qt::LeftButton);
  });
}

// The form keys fotovuelo-calc fills for the same area, as `key = value`.
std::string FilledByCalc(const std::string& flight, const std::string& area,
                         const std::string& options) {
  return Calc("--form '" + flight + "' --area '" + area + "' " + options + " --fill-form");
}

std::string KeysOf(const std::string& file, const std::string& filled) {
  // Every line of `filled` must stand in `file`.
  std::string missing;
  std::size_t start = 0;
  for (std::size_t end; (end = filled.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = filled.substr(start, end - start + 1);
    if (file.find(line) == std::string::npos)
      missing += line;
  }
  return missing;
}

TEST(AreaMenu, ImportFillsTheFormAndTheSavedFlightDrawsAndExportsAsTheCommandLine) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string kml = WriteField(dir);
  const std::string flight = dir.filePath("Campo.vuelo").toStdString();
  const std::string garbage = dir.filePath("notas.kml").toStdString();
  {
    std::FILE* out = std::fopen(garbage.c_str(), "w");
    std::fputs("esto no es una zona\n", out);
    std::fclose(out);
  }
  RunProgram(
      [&](Program& p) {
        // A new flight has no ellipsoid: refused before any file is asked for.
        QString said;
        AcceptBox(&said);
        ChooseFile(p, res::kCmImportarZona);
        EXPECT_TRUE(said.contains(QString::fromUtf8("elipsoide"))) << said.toStdString();
        EXPECT_TRUE(p.window.Area.Empty());

        // The worked flight, stored and saved: the fields the area will fill.
        TTransferDialog* form = OpenForm(p);
        ASSERT_NE(form, nullptr);
        TypeWorkedFlight(form);
        Click(form, framework::IDOK);
        QApplication::processEvents();
        AnswerFileDialog(flight);
        ChooseFile(p, res::kCmGuardar);
        QApplication::processEvents();
        const auto before = p.window.CurrentData();

        // A file that is not an area: refused, naming it, nothing changed.
        fotovuelo::testing::FileDialogSeen seen;
        AnswerFileDialog(garbage, &seen);
        AcceptBox(&said);
        ChooseFile(p, res::kCmImportarZona);
        EXPECT_EQ(seen.title, "Importar la zona de un archivo");
        EXPECT_TRUE(seen.filters.size() == 7 && seen.filters.front().contains("*.kml") &&
                    seen.filters.front().contains("*.gpkg") && seen.filters.back().contains("(*)"))
            << seen.filters.join("|").toStdString();
        EXPECT_TRUE(said.startsWith("No se puede leer la zona")) << said.toStdString();
        EXPECT_TRUE(said.contains("notas.kml")) << said.toStdString();
        EXPECT_TRUE(p.window.CurrentData() == before);

        // The KML with the form's azimuth and no margin.
        AnswerFileDialog(kml);
        AnswerImportDialog(res::kRadioAzimutActual, "0", [&] { AcceptBox(&said); });
        ChooseFile(p, res::kCmImportarZona);
        QApplication::processEvents();
        EXPECT_TRUE(said.contains(QString::fromUtf8("capa «field»: 10 vértices")))
            << said.toStdString();
        EXPECT_TRUE(said.contains("del formulario")) << said.toStdString();
        EXPECT_FALSE(p.window.Area.Empty());
        EXPECT_TRUE(p.window.RecordUnsaved());

        // Saved, the flight holds the fields and the polygon fotovuelo-calc
        // gives for the same area and options.
        ChooseFile(p, res::kCmGuardar);
        QApplication::processEvents();
        const std::string saved = ReadAll(flight);
        EXPECT_EQ(KeysOf(saved, FilledByCalc(flight, kml, "--azimuth 0 --margin 0")), "");
        EXPECT_NE(saved.find("area-ring = hole\n"), std::string::npos);

        // The block on screen and every export are fotovuelo-calc's for the
        // saved file: the area drawn, the photographs outside greyed.
        QMenu* menu = fotovuelo::testing::OpenCalculo(p);
        ASSERT_NE(menu, nullptr);
        fotovuelo::testing::Choose(menu, res::kCmBloque);
        QApplication::processEvents();
        auto* block = p.window.BlockWindow();
        ASSERT_NE(block, nullptr);
        const std::string svg = Calc("--lang es --form '" + flight + "' --format svg");
        EXPECT_EQ(block->Document(), svg);
        EXPECT_NE(svg.find("class=\"area\""), std::string::npos);
        EXPECT_NE(svg.find("data-in-area=\"false\""), std::string::npos);
        EXPECT_NE(svg.find("Fuera: la huella no toca la zona"), std::string::npos);
        for (const auto& [filter, format] : {std::pair{"CSV, centros de foto (*.csv)", "csv"},
                                             std::pair{"GeoJSON (*.geojson)", "geojson"}}) {
          const std::string out = dir.filePath(QString("area.%1").arg(format)).toStdString();
          OnNextModal([filter = QString(filter), out](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->selectNameFilter(filter);
            dialog->selectFile(QString::fromStdString(out));
            static_cast<QDialog*>(dialog)->accept();
          });
          ChooseFile(p, res::kCmExportar);
          const std::string expected =
              Calc("--lang es --form '" + flight + "' --format " + std::string(format));
          EXPECT_NE(expected.find("in_area"), std::string::npos) << format;
          EXPECT_EQ(ReadAll(out), expected) << format;
        }

        // "&Análisis": the block with and without trimming, the text
        // fotovuelo-calc --format analysis prints for the saved file.
        std::string shown;
        OnNextModal([&](QWidget* dialog) {
          auto* field = dialog->findChild<QPlainTextEdit*>();
          ASSERT_NE(field, nullptr);
          shown = field->toPlainText().toStdString();
          QTest::mouseClick(qobject_cast<QPushButton*>(ControlIn(*dialog, framework::IDOK)),
                            Qt::LeftButton);
        });
        fotovuelo::testing::Choose(fotovuelo::testing::OpenCalculo(p), res::kCmAnalisis);
        EXPECT_NE(shown.find("Fotos del bloque recortado = "), std::string::npos) << shown;
        EXPECT_EQ(shown, Calc("--form '" + flight + "' --format analysis"));
        CloseDiscarding(p);
      },
      60000);
}

TEST(AreaMenu, SeveralLayersAskWhichAndABadMarginIsRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string kml = WriteField(dir);
  const std::string gpkg = dir.filePath("capas.gpkg").toStdString();
  ASSERT_EQ(Shell("ogr2ogr -f GPKG '" + gpkg + "' '" + kml + "' -nln norte"), 0);
  ASSERT_EQ(Shell("ogr2ogr -update -f GPKG '" + gpkg + "' '" + kml + "' -nln sur"), 0);
  RunProgram(
      [&](Program& p) {
        TTransferDialog* form = OpenForm(p);
        ASSERT_NE(form, nullptr);
        TypeWorkedFlight(form);
        Click(form, framework::IDOK);
        QApplication::processEvents();
        const auto before = p.window.CurrentData();

        // A margin that is not a number of metres: said, and the dialog
        // stays until "Cancelar"; nothing changes.
        QString said;
        AnswerFileDialog(kml);
        OnNextModal([&](QWidget* w) {
          auto* edit = qobject_cast<QLineEdit*>(ControlIn(*w, res::kEditMargen));
          ASSERT_NE(edit, nullptr);
          QTest::keyClicks(edit, "1.2.3");
          OnNextModal([&, w](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(message, nullptr);
            said = message->text();
            QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
            OnNextModal([](QWidget* again) {
              auto* cancel = qobject_cast<QPushButton*>(ControlIn(*again, framework::IDCANCEL));
              ASSERT_NE(cancel, nullptr);
              QTest::mouseClick(cancel, Qt::LeftButton);
            });
          });
          QTest::mouseClick(qobject_cast<QPushButton*>(ControlIn(*w, framework::IDOK)),
                            Qt::LeftButton);
        });
        ChooseFile(p, res::kCmImportarZona);
        QApplication::processEvents();
        EXPECT_TRUE(said.startsWith("Margen:")) << said.toStdString();
        EXPECT_TRUE(p.window.CurrentData() == before);

        // Two layers: the chooser lists them in the file's order; the second
        // is taken, with the best azimuth and half a footprint of margin.
        QStringList listed;
        AnswerFileDialog(gpkg);
        OnNextModal([&](QWidget* w) {
          EXPECT_EQ(w->windowTitle(), "Capa de la zona");
          auto* list = qobject_cast<QListWidget*>(ControlIn(*w, res::kListCapas));
          ASSERT_NE(list, nullptr);
          for (int i = 0; i < list->count(); ++i)
            listed.append(list->item(i)->text());
          list->setCurrentRow(1);
          AnswerImportDialog(res::kRadioAzimutOptimo, "", [&] { AcceptBox(&said); });
          QTest::mouseClick(qobject_cast<QPushButton*>(ControlIn(*w, framework::IDOK)),
                            Qt::LeftButton);
        });
        ChooseFile(p, res::kCmImportarZona);
        QApplication::processEvents();
        EXPECT_EQ(listed, (QStringList{"norte", "sur"}));
        EXPECT_TRUE(said.contains(QString::fromUtf8("capa «sur»"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8("menor tiempo de vuelo")))
            << said.toStdString();
        EXPECT_FALSE(p.window.Area.Empty());
        CloseDiscarding(p);
      },
      60000);
}

// The block window over the area, saved as PNG files under the build tree:
// run under Xvfb (QT_QPA_PLATFORM=xcb) by the area_screenshots test, which
// looks at the pixels too.
TEST(AreaMenu, ScreenshotsOfTheBlockOverTheArea) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string kml = WriteField(dir);
  ASSERT_TRUE(QDir().mkpath(QStringLiteral(FOTOVUELO_SCREENSHOT_DIR)));
  const QDir shots(QStringLiteral(FOTOVUELO_SCREENSHOT_DIR));
  RunProgram(
      [&](Program& p) {
        TTransferDialog* form = OpenForm(p);
        ASSERT_NE(form, nullptr);
        TypeWorkedFlight(form);
        QString said;
        AnswerFileDialog(kml);
        AnswerImportDialog(res::kRadioAzimutOptimo, "", [&] { AcceptBox(&said); });
        ChooseFile(p, res::kCmImportarZona);
        QApplication::processEvents();
        // "Calcular" in the form, then "&Bloque".
        Click(form, res::kCmCalcular);
        QApplication::processEvents();
        EXPECT_TRUE(WidgetOf(*form)->grab().save(shots.filePath("area_form.png")));
        QMenu* menu = fotovuelo::testing::OpenCalculo(p);
        ASSERT_NE(menu, nullptr);
        fotovuelo::testing::Choose(menu, res::kCmBloque);
        QApplication::processEvents();
        auto* block = p.window.BlockWindow();
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(block->HasDocument());
        QWidget* view = WidgetOf(*block);
        view->resize(1100, 760);
        QTest::qWait(200);
        const QImage image = view->grab().toImage();
        EXPECT_TRUE(image.save(shots.filePath("area_block.png")));
        // The area's dashed brown outline and the grey of the outside
        // photographs are on screen.
        int brown = 0, grey = 0;
        for (int y = 0; y < image.height(); ++y) {
          for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            brown += c.red() > 110 && c.red() < 170 && c.green() > 70 && c.green() < 120 &&
                     c.blue() < 40;
            grey += c.red() == c.green() && c.green() == c.blue() && c.red() > 150 && c.red() < 235;
          }
        }
        EXPECT_GT(brown, 200);
        EXPECT_GT(grey, 2000);
        CloseDiscarding(p);
      },
      60000);
}

}  // namespace
