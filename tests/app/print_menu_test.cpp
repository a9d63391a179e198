// "&Imprimir..." through the real menu and the print dialog, printing to a
// PDF file: a PDF that poppler
// reads back (pdfinfo, pdftotext): A4 pages numbered in their footers, the
// flight's file in every header, the summary and every line of the report
// as `fotovuelo-calc` writes it, the crew's line table, and the block's
// picture on the last page, rendered (pdftoppm) under the build tree's
// screenshots/ for people to see; the same document from
// `fotovuelo-calc --format pdf`.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "resources/ids.h"
#include "tests/app/file_driver.h"
#include "tests/app/program_driver.h"
#include "tests/entry/form_driver.h"

namespace {

using fotovuelo::testing::AnswerFileDialog;
using fotovuelo::testing::AnswerPrintDialog;
using fotovuelo::testing::ChooseFile;
using fotovuelo::testing::Click;
using fotovuelo::testing::CloseDiscarding;
using fotovuelo::testing::OpenForm;
using fotovuelo::testing::Program;
using fotovuelo::testing::RunProgram;
using fotovuelo::testing::TypeWorkedFlight;
namespace res = fotovuelo::res;

std::string Shell(const std::string& command) {
  return fotovuelo::testing::CommandOutput(command + " 2>/dev/null");
}

// Runs of blanks as one: the PDF places text, and pdftotext measures the
// blanks between words back.
std::string Words(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ')
      continue;
    out += c;
  }
  return out;
}

std::string Quoted(const std::string& path) {
  return "'" + path + "'";
}

TEST(PrintMenu, ThePdfHoldsTheReportTheLineTableAndTheBlock) {
  if (Shell("command -v pdftotext").empty())
    GTEST_SKIP() << "poppler-utils is not installed (scripts/install-deps.sh)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string flight = dir.filePath("Bloque norte.vuelo").toStdString();
  const std::string pdf = dir.filePath("informe.pdf").toStdString();
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    Click(form, framework::IDOK);
    QApplication::processEvents();
    AnswerFileDialog(flight);
    ChooseFile(p, res::kCmGuardar);
    QString title;
    QImage dialog;
    AnswerPrintDialog(pdf, &title, &dialog);
    ChooseFile(p, res::kCmImprimir);
    EXPECT_EQ(title, "Imprimir el informe");
    QDir().mkpath(FOTOVUELO_SCREENSHOT_DIR);
    dialog.save(QString(FOTOVUELO_SCREENSHOT_DIR) + "/print_dialog.png");
    CloseDiscarding(p);
  });

  const std::string info = Shell("pdfinfo " + Quoted(pdf));
  EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
  const auto at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  const int pages = std::stoi(info.substr(at + 6));
  EXPECT_GE(pages, 3) << "text, table and picture each begin a page";

  // Every page: the file in the header, its number of all in the footer.
  for (int page = 1; page <= pages; ++page) {
    const std::string text = Shell("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                   std::to_string(page) + " " + Quoted(pdf) + " -");
    EXPECT_NE(text.find("Bloque norte.vuelo"), std::string::npos) << page;
    EXPECT_NE(text.find("P\xC3\xA1gina " + std::to_string(page) + " de " + std::to_string(pages)),
              std::string::npos)
        << page;
  }

  // The command-line tool prints the same document for the file, and its
  // English texts when not asked for the Spanish ones; a terminal gets no
  // PDF.
  const std::string cliPdf = dir.filePath("calc.pdf").toStdString();
  const std::string calc = std::string(FOTOVUELO_CALC) + " --format pdf --form " + Quoted(flight);
  Shell(calc + " --lang es --output " + Quoted(cliPdf));
  EXPECT_EQ(Shell("pdftotext -layout " + Quoted(cliPdf) + " -"),
            Shell("pdftotext -layout " + Quoted(pdf) + " -"));
  const std::string english = Shell(calc + " 2>/dev/null | pdftotext -layout - -");
  EXPECT_NE(english.find("Page 1 of " + std::to_string(pages)), std::string::npos) << english;
  EXPECT_NE(english.find("Line table for the crew: Bloque norte"), std::string::npos);
  EXPECT_NE(english.find("INFORMACION PARA EL VUELO FOTOGRAMETRICO"), std::string::npos)
      << "the report is Spanish in either";
  const std::string onTerminal = fotovuelo::testing::CommandOutput(
      "script -qec '" + std::string(FOTOVUELO_CALC) + " --format pdf --form \"" + flight +
      "\"' /dev/null; echo \"status $?\"");
  EXPECT_NE(onTerminal.find("give --output FILE"), std::string::npos) << onTerminal;
  EXPECT_NE(onTerminal.find("status 2"), std::string::npos) << onTerminal;
  EXPECT_EQ(onTerminal.find("%PDF"), std::string::npos);

  // Every line of the report the command-line tool writes for the file.
  const std::string all = Words(Shell("pdftotext -layout " + Quoted(pdf) + " -"));
  std::istringstream report(Shell(std::string(FOTOVUELO_CALC) + " --form " + Quoted(flight)));
  int lines = 0;
  for (std::string line; std::getline(report, line);) {
    while (!line.empty() && line.back() == ' ')
      line.pop_back();
    if (line.empty())
      continue;
    ++lines;
    EXPECT_NE(all.find(Words(line)), std::string::npos) << line;
  }
  EXPECT_GT(lines, 20);

  // The crew's line table: every line flown, its first and last exposure.
  const std::string table = Shell("pdftotext -layout -f " + std::to_string(pages - 1) + " -l " +
                                  std::to_string(pages - 1) + " " + Quoted(pdf) + " -");
  EXPECT_NE(table.find("Tabla de l\xC3\xADneas para la tripulaci\xC3\xB3n: Bloque norte"),
            std::string::npos)
      << table;
  for (const char* id : {"S01E01", "S01E08", "S03E08", "S03E01", "S02E01", "S02E08"})
    EXPECT_NE(table.find(id), std::string::npos) << id;
  // The last page: the block's picture (its texts drawn as shapes), on a
  // page of its own: no report text, and the strips' colours.
  const std::string picture = Shell("pdftotext -f " + std::to_string(pages) + " -l " +
                                    std::to_string(pages) + " " + Quoted(pdf) + " -");
  EXPECT_EQ(picture.find("Coordenadas Geogr"), std::string::npos) << picture;
  QDir().mkpath(FOTOVUELO_SCREENSHOT_DIR);
  const std::string shown = std::string(FOTOVUELO_SCREENSHOT_DIR) + "/printed";
  Shell("pdftoppm -r 60 -png " + Quoted(pdf) + " " + Quoted(shown));
  const QImage last(QString::fromStdString(shown + "-" + std::to_string(pages) + ".png"));
  ASSERT_FALSE(last.isNull());
  long coloured = 0;
  for (int y = 0; y < last.height(); ++y) {
    for (int x = 0; x < last.width(); ++x) {
      const QColor c = last.pixelColor(x, y);
      coloured +=
          std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40
              ? 1
              : 0;
    }
  }
  EXPECT_GT(coloured, last.width() * last.height() / 50) << "the footprints' colours";
}

TEST(PrintMenu, CancellingThePrintDialogPrintsAndChangesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string flight = dir.filePath("Bloque norte.vuelo").toStdString();
  RunProgram([&](Program& p) {
    TTransferDialog* form = OpenForm(p);
    ASSERT_NE(form, nullptr);
    TypeWorkedFlight(form);
    Click(form, framework::IDOK);
    QApplication::processEvents();
    AnswerFileDialog(flight);
    ChooseFile(p, res::kCmGuardar);
    const std::string caption = fotovuelo::testing::Caption(p);
    const std::string saved = fotovuelo::testing::ReadAll(flight);
    AnswerPrintDialog("");
    ChooseFile(p, res::kCmImprimir);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(fotovuelo::testing::Caption(p), caption);
    EXPECT_EQ(fotovuelo::testing::ReadAll(flight), saved);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Bloque norte.vuelo"});
    CloseDiscarding(p);
  });
}

}  // namespace
