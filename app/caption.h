// The main frame's caption: the program's own with no file, and with one its
// name in front, marked with '*' while the record differs from it.
#pragma once

#include <string>
#include <string_view>

namespace fotovuelo::app {

// "Programación de un Vuelo Fotogramétrico  -por Brundak", Windows-1252.
std::string_view ProgramCaption();

// fileName (Windows-1252) empty: the program's caption alone; else
// "name.vuelo - " or "name.vuelo* - " in front of it.
std::string FrameCaption(std::string_view fileName, bool unsaved);

}  // namespace fotovuelo::app
