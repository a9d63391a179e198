// Menu 110 of the main frame.
#include "resources/ids.h"
#include "resources/module.h"
#include "text/cp1252.h"

namespace fotovuelo::res {

using cp1252::operator""_cp1252;
using framework::TMenuItemKind;
using framework::TMenuItemTemplate;

namespace {

// The recent files' texts are given as the menu opens; an item with no file
// is hidden.
constexpr TMenuItemTemplate kArchivo[] = {
    {TMenuItemKind::Command, "&Nuevo", kCmNuevo, {}, false, "Ctrl+N"},
    {TMenuItemKind::Command, "&Abrir...", kCmAbrir, {}, false, "Ctrl+O"},
    {TMenuItemKind::Command, "&Guardar", kCmGuardar, {}, false, "Ctrl+S"},
    {TMenuItemKind::Command, "Guardar &como...", kCmGuardarComo, {}, false, "Ctrl+Shift+S"},
    {TMenuItemKind::Separator, "", 0, {}, false, ""},
    {TMenuItemKind::Command, "Importar &zona...", kCmImportarZona, {}, false, ""},
    {TMenuItemKind::Command, "&Exportar...", kCmExportar, {}, false, "Ctrl+E"},
    {TMenuItemKind::Command, "&Imprimir...", kCmImprimir, {}, false, "Ctrl+P"},
    {TMenuItemKind::Separator, "", 0, {}, false, ""},
    {TMenuItemKind::Command, "", kCmRecentFile1, {}, false, ""},
    {TMenuItemKind::Command, "", kCmRecentFile1 + 1, {}, false, ""},
    {TMenuItemKind::Command, "", kCmRecentFile1 + 2, {}, false, ""},
    {TMenuItemKind::Command, "", kCmRecentFile1 + 3, {}, false, ""},
};
static_assert(kRecentFileCount == 4);

constexpr TMenuItemTemplate kCalculo[] = {
    {TMenuItemKind::Command, "&Datos", kCmDatos, {}, false, ""},
    {TMenuItemKind::Command, "&Resultados", kCmResultados, {}, false, ""},
    {TMenuItemKind::Command, "&Bloque", kCmBloque, {}, false, ""},
    {TMenuItemKind::Command, "&Planificación..."_cp1252, kCmPlanificacion, {}, false, ""},
    {TMenuItemKind::Command, "&Análisis"_cp1252, kCmAnalisis, {}, false, ""},
    {TMenuItemKind::Separator, "", 0, {}, false, ""},
    {TMenuItemKind::Command, "&Exit", kCmExit, {}, false, ""},
};

// "A&rchivo" takes its mnemonic from its second letter: "&About..." keeps
// the A. "&About..." is a command on the bar itself, at the bar's right end.
constexpr TMenuItemTemplate kBar[] = {
    {TMenuItemKind::Popup, "A&rchivo", 0, kArchivo, false, ""},
    {TMenuItemKind::Popup, "&Cálculo"_cp1252, 0, kCalculo, false, ""},
    {TMenuItemKind::Command, "&About...", kCmAcerca, {}, true, ""},
};

constexpr framework::TMenuTemplate kMainMenuTemplate{kBar};

}  // namespace

const framework::TMenuTemplate& MainMenu() {
  return kMainMenuTemplate;
}

}  // namespace fotovuelo::res
