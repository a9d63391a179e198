/*
 * Builds one module on first call, registers the main menu, both icons and the six dialog
 * templates under their identifiers, and returns it by reference.
 */
#include "resources/module.h"

#include "resources/ids.h"

namespace fotovuelo::res {

const framework::TModule& ProgramModule() {
  // A function-local static is built once; later calls return the same module without rebuilding
  // it.
  static const framework::TModule module = [] {
    framework::TModule m;
    m.AddMenu(kMainMenu, MainMenu());
    m.AddIcon(kProgramIcon, ProgramIcon());
    m.AddIcon(kFrameIcon, FrameIcon());
    m.AddDialog(kDataForm, DataFormTemplate());
    m.AddDialog(kResultsDialog, ResultsTemplate());
    m.AddDialog(kAnalysisDialog, AnalysisTemplate());
    m.AddDialog(kPlanningDialog, PlanningTemplate());
    m.AddDialog(kAreaImportDialog, AreaImportTemplate());
    m.AddDialog(kAreaLayerDialog, AreaLayerTemplate());
    return m;
  }();
  return module;
}

}  // namespace fotovuelo::res
