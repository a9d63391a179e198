// What fotovuelo-calc adds to the exports beyond the geodesy: the language of
// their texts (--lang), the block's name (--name, else the --form file's
// name), the flight file's information lines and "Dato:" text as the
// block's description, and the bank angle that sets the order the strips are
// flown in (--bank-angle, a planning key).
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analysis/planning_inputs.h"
#include "exports/flight_export.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace fotovuelo::cli {

struct ExportTextOptions {
  std::string lang = "en";  // --lang en|es
  std::string name;         // --name TEXT
  const CLI::Option* name_option = nullptr;
};

// Adds --lang and --name to the command. A language other than en or es is a
// usage error naming the option.
void AddExportTextOptions(CLI::App& app, ExportTextOptions& options);

// An English error when --name cannot name a block (not UTF-8, a control
// character, or empty), or when it is given for an output that has no name
// (the report, the analysis).
std::optional<std::string> CheckExportTextOptions(const ExportTextOptions& options, bool exporting);

// Sets the language, the name and the information of `out`: the name is
// --name, else the name of the --form file (`form_path`, not "-"), else the
// language's default.
void ApplyExportTexts(const ExportTextOptions& options, const std::string& form_path,
                      std::vector<std::string> information, exports::ExportOptions& out);

}  // namespace fotovuelo::cli
