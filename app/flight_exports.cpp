/*
 * Writes the computed flight to a file of the type chosen in the save dialog, or prints it. Export
 * offers every entry of kTypes and remembers the chosen index. It makes the bytes by one of three
 * routes: the printed report as PDF, the report text, or the block computed and rendered in a
 * format. Print passes the printed report to the print dialog. Both routes hand a file to Write,
 * which shows any failure in a box.
 */
#include "app/flight_exports.h"

#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

#include "compute/report.h"
#include "exports/export_format.h"
#include "exports/flight_lines.h"
#include "files/file_writer.h"
#include "flightfile/spanish.h"
#include "framework/file_dialog.h"
#include "framework/t_print_document.h"
#include "reports/block_document.h"
#include "reports/printed_report.h"
#include "text/cp1252.h"

namespace fotovuelo::app {

using cp1252::operator""_cp1252;
using flightfile::operator""_es;

namespace {

// One save-dialog entry, with its filter text, its suffix and how its bytes are made.
struct ExportType {
  const char* filter;  // UTF-8
  const char* suffix;
  // The export's format; nothing: the report as text, or as printed.
  std::optional<exports::Format> format;
  bool printed = false;
};

// The dialog's type index is the index into this array, and `lastType_` indexes both. The two
// "csv" entries are told apart only by their position.
const ExportType kTypes[] = {
    {"GeoJSON (*.geojson)", "geojson", exports::Format::GeoJson},
    {"KML (*.kml)", "kml", exports::Format::Kml},
    {"GPX (*.gpx)", "gpx", exports::Format::Gpx},
    {"CSV, centros de foto (*.csv)", "csv", exports::Format::Csv},
    {"CSV, tabla de líneas para la tripulación (*.csv)", "csv", exports::Format::Lines},
    {"SVG, dibujo del bloque (*.svg)", "svg", exports::Format::Svg},
    {"Informe, texto UTF-8 (*.txt)", "txt", std::nullopt},
    {"Informe impreso, PDF (*.pdf)", "pdf", std::nullopt, true},
};

constexpr const char* kCaption = "Exportar el bloque";

// The name the dialog proposes: the flight file's, with the type's suffix,
// beside it.
std::string ProposedPath(const std::string& filePath, const ExportType& type) {
  // With no flight file, the dialog proposes no name.
  if (filePath.empty())
    return {};
  std::filesystem::path path(filePath);
  path.replace_extension(type.suffix);
  return path.string();
}

}  // namespace

void FlightExports::Export(framework::TWindow& owner, const std::optional<FormTexts>& reportFor,
                           const std::string& filePath, const flightfile::Flight& data) {
  // A buffer whose first byte is NUL counts as no report, even when `reportFor` is given.
  if (!reportFor || buffer_Tesmara.data()[0] == '\0') {
    owner.MessageBox(
        "No hay ningún informe calculado que exportar. Escriba los datos del vuelo en «Datos» "
        "y pulse «Calcular»."_cp1252,
        kCaption, framework::MB_OK | framework::MB_ICONEXCLAMATION);
    return;
  }
  std::vector<framework::TFileType> types;
  for (const ExportType& type : kTypes)
    types.push_back({cp1252::FromUtf8(type.filter).value_or(type.filter), type.suffix});
  // Keeps `kTypes[lastType_]` below valid whatever value was left over.
  if (lastType_ >= types.size())
    lastType_ = 0;
  const auto choice = framework::GetSaveFileNameOfType(&owner, kCaption, types, lastType_,
                                                       ProposedPath(filePath, kTypes[lastType_]));
  if (!choice)
    return;
  lastType_ = choice->type;
  const ExportType& type = kTypes[choice->type];

  std::string bytes;
  // When `printed` is set, the PDF route is taken before `format` is looked at. A null format
  // without `printed` means the report text.
  if (type.printed) {
    bytes =
        framework::PdfOf(reports::PrintedReport(reportFor, filePath, data, reports::PrintDate()));
  } else if (!type.format) {
    bytes = exports::ReportText(buffer_Tesmara.Text());
  } else {
    auto computed = reports::ComputeBlock(*reportFor, filePath, data);
    if (const auto* why = std::get_if<std::string>(&computed)) {
      owner.MessageBox("No se puede exportar el bloque.\r\n\r\n"_es + *why, kCaption,
                       framework::MB_OK | framework::MB_ICONEXCLAMATION);
      return;
    }
    const auto& block = std::get<reports::DesktopBlock>(computed).block;
    // Only a warning: the export still goes ahead in the chosen format.
    if (!block.Wgs84() && exports::ReadersAssumeWgs84(*type.format)) {
      owner.MessageBox(
          "Atención: las coordenadas del bloque están sobre el elipsoide de "
          "Hayford, no sobre WGS 84, que los lectores de "_es +
              exports::FormatTitle(*type.format) +
              " suponen: allí el bloque aparecerá desplazado decenas o cientos "
              "de metros."_es,
          kCaption, framework::MB_OK | framework::MB_ICONEXCLAMATION);
    }
    bytes = exports::Render(*type.format, block);
  }
  Write(owner, choice->path, bytes);
}

void FlightExports::Print(framework::TWindow& owner, const std::optional<FormTexts>& reportFor,
                          const std::string& filePath, const flightfile::Flight& data) {
  std::string start;
  if (!filePath.empty())
    start = std::filesystem::path(filePath).replace_extension("pdf").string();
  // Without a report in the buffer, the printed report is made with no data to report, as for no
  // computation.
  const auto computed = reportFor && buffer_Tesmara.data()[0] != '\0' ? reportFor : std::nullopt;
  const framework::TPrintDocument document =
      reports::PrintedReport(computed, filePath, data, reports::PrintDate());
  const framework::TPrintOutcome outcome = framework::PrintWithDialog(&owner, document, start);
  // Only printing to a file and a refusing printer need anything more; printing done or cancelled
  // end silently.
  switch (outcome.kind) {
    case framework::TPrintOutcome::kToFile:
      Write(owner, outcome.path, framework::PdfOf(document));
      break;
    case framework::TPrintOutcome::kFailed:
      owner.MessageBox(
          "No se pudo imprimir el informe: la impresora elegida no lo acepta. Pruebe con otra o "
          "imprima en un archivo PDF."_cp1252,
          "No se puede imprimir", framework::MB_OK | framework::MB_ICONEXCLAMATION);
      break;
    case framework::TPrintOutcome::kCancelled:
    case framework::TPrintOutcome::kPrinted:
      break;
  }
}

void FlightExports::Write(framework::TWindow& owner, const std::string& path,
                          const std::string& bytes) {
  // WriteFile returns the failure's text, and the box tells the person the file is left as it was,
  // as the careful writer keeps it.
  if (const auto failure = files::WriteFile(path, bytes)) {
    // The writer's reason is the system's, in English.
    owner.MessageBox("No se pudo escribir «"_es + framework::DisplayPath(path) +
                         "»; el archivo queda como estaba.\r\n\r\n"_es +
                         cp1252::FromUtf8(*failure).value_or(*failure),
                     "No se puede escribir el archivo",
                     framework::MB_OK | framework::MB_ICONEXCLAMATION);
  }
}

}  // namespace fotovuelo::app
