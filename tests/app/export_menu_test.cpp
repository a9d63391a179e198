// "&Exportar..." through the real menu and save dialog: every type the
// dialog offers writes the file `fotovuelo-calc --lang es --form FILE
// --format ...` writes for the same saved flight, byte for byte; the Hayford
// warning, a write that fails and an export with no report each say so in a
// Spanish box.
#include <gtest/gtest.h>
#include <cstring>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <string>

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
namespace res = fotovuelo::res;

std::string Calc(const std::string& arguments) {
  const std::string command = std::string(FOTOVUELO_CALC) + " " + arguments + " 2>/dev/null";
  return fotovuelo::testing::CommandOutput(command);
}

struct ExportSeen {
  QString title;
  QStringList filters;
  QString offered;
};

// Answers the export dialog: the type `filter`, the file `path`.
void AnswerExportDialog(const QString& filter, const std::string& path, ExportSeen* seen) {
  OnNextModal([filter, path, seen](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
    if (seen != nullptr) {
      seen->title = dialog->windowTitle();
      seen->filters = dialog->nameFilters();
      seen->offered = dialog->selectedNameFilter();
    }
    dialog->selectNameFilter(filter);
    dialog->selectFile(QString::fromStdString(path));
    static_cast<QDialog*>(dialog)->accept();
  });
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

void SaveWorkedFlight(Program& p, const std::string& path, bool hayford) {
  TTransferDialog* form = OpenForm(p);
  ASSERT_NE(form, nullptr);
  TypeWorkedFlight(form);
  if (hayford)
    Click(form, res::kRadioHayford);
  Click(form, framework::IDOK);
  QApplication::processEvents();
  AnswerFileDialog(path);
  ChooseFile(p, res::kCmGuardar);
  QApplication::processEvents();
}

const QStringList kFilters = {
    "GeoJSON (*.geojson)",
    "KML (*.kml)",
    "GPX (*.gpx)",
    "CSV, centros de foto (*.csv)",
    QString::fromUtf8("CSV, tabla de l\xC3\xADneas para la tripulaci\xC3\xB3n (*.csv)"),
    "SVG, dibujo del bloque (*.svg)",
    "Informe, texto UTF-8 (*.txt)",
    "Informe impreso, PDF (*.pdf)",
};
// The command-line format of each type, in the dialog's order.
const char* const kFormats[] = {"geojson", "kml", "gpx", "csv", "lines", "svg", "report"};

TEST(ExportMenu, EveryTypeWritesWhatTheCommandLineWritesForTheSameFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string flight = dir.filePath("Bloque norte.vuelo").toStdString();
  RunProgram([&](Program& p) {
    // No report yet: nothing to export, and no dialog.
    QString said;
    AcceptBox(&said);
    ChooseFile(p, res::kCmExportar);
    EXPECT_TRUE(said.startsWith(QString::fromUtf8("No hay ning\xC3\xBAn informe calculado")))
        << said.toStdString();

    // A bank angle of 45 degrees turns in 491 m, so the lines, 2415 m apart,
    // are flown 1, 2, 3 instead of the 1, 3, 2 of 20 degrees: the exports
    // must take the flight's own bank angle, as --form does.
    std::strcpy(p.window.PlanningStruct.BankAngle, "45");
    SaveWorkedFlight(p, flight, false);
    ASSERT_NE(ReadAll(flight).find("bank-angle = 45"), std::string::npos);
    for (std::size_t k = 0; k < std::size(kFormats); ++k) {
      const std::string out = dir.filePath(QString("export-%1.out").arg(k)).toStdString();
      ExportSeen seen;
      AnswerExportDialog(kFilters[static_cast<qsizetype>(k)], out, &seen);
      ChooseFile(p, res::kCmExportar);
      EXPECT_EQ(seen.title, "Exportar el bloque");
      EXPECT_EQ(seen.filters, kFilters);
      if (k > 0) {
        EXPECT_EQ(seen.offered, kFilters[static_cast<qsizetype>(k - 1)]) << "the type chosen last";
      }
      const std::string expected =
          Calc(std::string("--lang es --form '") + flight + "' --format " + kFormats[k]);
      ASSERT_GT(expected.size(), 100u) << kFormats[k];
      EXPECT_EQ(ReadAll(out), expected) << kFormats[k];
    }
    // The printed report as PDF: the same document "&Imprimir..." writes.
    const std::string pdf = dir.filePath("export.pdf").toStdString();
    AnswerExportDialog(kFilters.back(), pdf, nullptr);
    ChooseFile(p, res::kCmExportar);
    EXPECT_EQ(ReadAll(pdf).rfind("%PDF-", 0), 0u);
    // Spanish texts, named after the file.
    EXPECT_NE(ReadAll(dir.filePath("export-1.out").toStdString()).find("<name>Bloque norte</name>"),
              std::string::npos);
    EXPECT_NE(ReadAll(dir.filePath("export-4.out").toStdString()).find("\r\n2,2,"),
              std::string::npos)
        << "line 2 is strip 2 at 45 degrees of bank";

    // A folder that is not there: the write fails and says so.
    const std::string nowhere = dir.filePath("no-such-folder/bloque.kml").toStdString();
    AnswerExportDialog(kFilters[1], nowhere, nullptr);
    AcceptBox(&said);
    ChooseFile(p, res::kCmExportar);
    EXPECT_TRUE(said.startsWith(QString::fromUtf8("No se pudo escribir"))) << said.toStdString();
    CloseDiscarding(p);
  });
}

TEST(ExportMenu, HayfordCoordinatesForWgs84ReadersAreAcceptedInABox) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string flight = dir.filePath("hayford.vuelo").toStdString();
  RunProgram([&](Program& p) {
    SaveWorkedFlight(p, flight, true);
    const std::string kml = dir.filePath("hayford.kml").toStdString();
    AnswerExportDialog(kFilters[1], kml, nullptr);
    QString said;
    AcceptBox(&said);
    ChooseFile(p, res::kCmExportar);
    EXPECT_TRUE(said.startsWith(QString::fromUtf8("Atenci\xC3\xB3n: las coordenadas")))
        << said.toStdString();
    EXPECT_TRUE(said.contains("KML"));
    EXPECT_EQ(ReadAll(kml), Calc("--lang es --form '" + flight + "' --format kml"));

    // The crew's line table says its ellipsoid in a column: no box.
    const std::string lines = dir.filePath("hayford.csv").toStdString();
    AnswerExportDialog(kFilters[4], lines, nullptr);
    ChooseFile(p, res::kCmExportar);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(ReadAll(lines), Calc("--lang es --form '" + flight + "' --format lines"));
    CloseDiscarding(p);
  });
}

// A flight that keeps a survey area, opened from its file: every type marks
// its photographs over the area as fotovuelo-calc --form marks them for the
// same file, byte for byte.
TEST(ExportMenu, AFlightOverAnAreaExportsWhatTheCommandLineWrites) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string geojson = dir.filePath("zona.geojson").toStdString();
  {
    std::FILE* out = std::fopen(geojson.c_str(), "w");
    std::fputs(R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{},)"
               R"("geometry":{"type":"Polygon","coordinates":[[[-3.05,40.0],[-2.95,40.0],)"
               R"([-2.95,40.03],[-3.0,40.03],[-3.0,40.07],[-3.05,40.07],[-3.05,40.0]]]}}]})",
               out);
    std::fclose(out);
  }
  // The worked flight's own keys, then what --area fills, as a saved flight.
  const std::string flight = dir.filePath("Zona.vuelo").toStdString();
  {
    std::FILE* out = std::fopen(flight.c_str(), "w");
    std::fputs(
        "scale = 15000\nfocal = 152.4\nsensor-length = 230\nsensor-width = 230\n"
        "forward-overlap = 60\nside-overlap = 30\nshutter = 0.002\ncruise-speed = 250\n"
        "min-speed = 150\nterrain-min = 100\nterrain-max = 500\nterrain-mean = 300\n"
        "ellipsoid = wgs84\ncamera = analog\n",
        out);
    std::fputs(Calc("--example --area '" + geojson + "' --margin 100 --fill-form").c_str(), out);
    std::fclose(out);
  }
  ASSERT_NE(ReadAll(flight).find("area-point = "), std::string::npos);
  RunProgram([&](Program& p) {
    AnswerFileDialog(flight);
    ChooseFile(p, res::kCmAbrir);
    QApplication::processEvents();
    ASSERT_FALSE(p.window.Area.Empty());
    for (std::size_t k = 0; k < std::size(kFormats); ++k) {
      const std::string out = dir.filePath(QString("area-%1.out").arg(k)).toStdString();
      AnswerExportDialog(kFilters[static_cast<qsizetype>(k)], out, nullptr);
      ChooseFile(p, res::kCmExportar);
      const std::string expected =
          Calc(std::string("--lang es --form '") + flight + "' --format " + kFormats[k]);
      ASSERT_GT(expected.size(), 100u) << kFormats[k];
      EXPECT_TRUE(ReadAll(out) == expected) << kFormats[k];
    }
    EXPECT_NE(ReadAll(dir.filePath("area-0.out").toStdString()).find("\"in_area\":false"),
              std::string::npos);
    CloseDiscarding(p);
  });
}

}  // namespace
