/*
 * Shows the report's block as the exports' SVG drawing, or a Spanish text when there is nothing to
 * draw. shown_ holds the document on screen, so an unchanged drawing is not reloaded.
 */
#include "reports/block_window.h"

#include <variant>

#include "exports/export_svg.h"
#include "reports/block_document.h"
#include "text/cp1252.h"

namespace fotovuelo::reports {

using cp1252::operator""_cp1252;

TBlockWindow::TBlockWindow(framework::TWindow* parent) : framework::TSvgView(parent, "Bloque") {}

void TBlockWindow::Follow(const std::optional<FormTexts>& form, const std::string& filePath,
                          const flightfile::Flight& data) {
  std::string message;
  if (form) {
    const auto computed = ComputeBlock(*form, filePath, data);
    if (const auto* block = std::get_if<DesktopBlock>(&computed)) {
      std::string svg = exports::Svg(block->block);
      // Same drawing already on screen: nothing is reset, so the zoom and place stay.
      if (svg == shown_ && HasDocument())
        return;
      if (SetDocument(svg)) {
        shown_ = std::move(svg);
        return;
      }
      // SetDocument refused the SVG, so a message takes its place.
      message = "El dibujo del bloque no se puede mostrar."_cp1252;
    } else {
      message = std::string("No se puede dibujar el bloque.\r\n\r\n"_cp1252) +
                std::get<std::string>(computed);
    }
  } else {
    message =
        "No hay ningún bloque calculado. Escriba los datos del vuelo en «Datos» y pulse "
        "«Calcular»: aquí se dibujará el bloque."_cp1252;
  }
  // Cleared so that Document() reads empty while a text is shown, and the next drawing loads even
  // if it equals the last one.
  shown_.clear();
  SetMessage(message);
}

}  // namespace fotovuelo::reports
