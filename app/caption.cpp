/*
 * Builds the main frame's caption from one fixed Windows-1252 title, with the file's name and an
 * unsaved mark in front when a file is open.
 */
#include "app/caption.h"

#include "text/cp1252.h"

namespace fotovuelo::app {

using cp1252::operator""_cp1252;

namespace {
// Two blanks before the hyphen.
constexpr std::string_view kCaption =
    "Programación de un Vuelo Fotogramétrico  -por Brundak"_cp1252;
}  // namespace

std::string_view ProgramCaption() {
  return kCaption;
}

std::string FrameCaption(std::string_view fileName, bool unsaved) {
  if (fileName.empty())
    return std::string(kCaption);
  // Example: "a.vuelo" unsaved gives "a.vuelo* - " followed by the title.
  return std::string(fileName) + (unsaved ? "* - " : " - ") + std::string(kCaption);
}

}  // namespace fotovuelo::app
