#include "reports/printed_report.h"

#include <ctime>
#include <variant>

#include "compute/report.h"
#include "entry/flight_record.h"
#include "exports/export_lines.h"
#include "exports/export_svg.h"
#include "framework/file_dialog.h"
#include "reports/block_document.h"
#include "reports/data_summary.h"
#include "text/cp1252.h"

namespace fotovuelo::reports {

using cp1252::operator""_cp1252;

namespace {

// The columns the page has room for: the line, its strip and direction, its
// start and end in degrees, minutes and seconds, heading, length,
// photographs and the first and last exposure (the decimal degrees, the
// altitude and the ellipsoid stay in the CSV table).
constexpr std::size_t kPrintedColumns[] = {0, 1, 2, 5, 6, 9, 10, 11, 12, 13, 14, 15};

}  // namespace

framework::TPrintDocument PrintedReport(const std::optional<FormTexts>& reportFor,
                                        const std::string& filePath, const flightfile::Flight& data,
                                        const std::string& date, exports::Language language) {
  const bool english = language == exports::Language::kEnglish;
  framework::TPrintDocument document;
  document.title = !filePath.empty() ? framework::DisplayFileName(filePath)
                   : english         ? std::string("Flight without a file")
                                     : std::string("Vuelo sin archivo");
  document.pageOf = english ? "Page %1 of %2" : "Página %1 de %2"_cp1252;
  document.date = date;
  document.text = DataSummary(RecordOf(data));
  if (!reportFor || buffer_Tesmara.data()[0] == '\0')
    return document;
  document.text += "\r\n";
  document.text += buffer_Tesmara.Text();
  const auto computed = ComputeBlock(*reportFor, filePath, data, language);
  const auto* block = std::get_if<DesktopBlock>(&computed);
  if (block == nullptr) {
    // The report is printed; why the line table and the picture are not is
    // said under it rather than left for the reader to wonder.
    document.text += english ? "\r\nNote: the block is not printed. "
                             : "\r\nAtención: el bloque no se imprime. "_cp1252;
    document.text += std::get<std::string>(computed);
    document.text += "\r\n";
    return document;
  }
  const exports::LineTable lines = exports::MakeLineTable(block->block);
  document.table.title = std::string(english ? "Line table for the crew: "
                                             : "Tabla de líneas para la tripulación: "_cp1252) +
                         cp1252::FromUtf8(block->block.name).value_or("?");
  for (const std::size_t c : kPrintedColumns) {
    if (c < lines.header.size())
      document.table.header.push_back(lines.header[c]);
  }
  for (const auto& row : lines.rows) {
    std::vector<std::string> printed;
    for (const std::size_t c : kPrintedColumns) {
      if (c < row.size())
        printed.push_back(row[c]);
    }
    document.table.rows.push_back(std::move(printed));
  }
  document.svg = exports::Svg(block->block);
  return document;
}

std::string PrintDate() {
  char when[32] = {};
  const std::time_t now = std::time(nullptr);
  if (const std::tm* local = std::localtime(&now))
    std::strftime(when, sizeof when, "%d/%m/%Y", local);
  return when;
}

}  // namespace fotovuelo::reports
