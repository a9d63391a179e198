/*
 * Registers --lang and --name on a CLI11 app, validates them after parsing, and copies them into
 * exports::ExportOptions. AddExportTextOptions keeps a pointer to the --name option so that the
 * later steps can tell a given name from the empty default. CheckExportTextOptions and
 * ApplyExportTexts read that pointer's count(), so they must run after parsing and while the app
 * that owns the option still exists.
 */
#include "cli/export_options.h"

#include <CLI/CLI.hpp>

#include "exports/flight_lines.h"
#include "text/cp1252.h"
#include "text/quote.h"

namespace fotovuelo::cli {

void AddExportTextOptions(CLI::App& app, ExportTextOptions& options) {
  app.add_option("--lang", options.lang,
                 "en (default) or es: the language of the exports' names, descriptions, legend "
                 "and line table (the report and the analysis are Spanish in either)")
      ->option_text("en|es")
      ->check(
          [](const std::string& name) -> std::string {
            // CLI11 treats an empty returned string as acceptance; any other string becomes the
            // usage error.
            if (exports::LanguageNamed(name))
              return {};
            return text::Quoted(name) + " is not a language of the exports: en or es";
          },
          "LANG");
  options.name_option =
      app.add_option("--name", options.name,
                     "The block's name in the exports (default: the --form file's name, else "
                     "\"Fotovuelo flight block\")")
          ->option_text("TEXT");
}

std::optional<std::string> CheckExportTextOptions(const ExportTextOptions& options,
                                                  bool exporting) {
  // Without --name there is nothing to check, whether or not the output is an export.
  if (options.name_option == nullptr || options.name_option->count() == 0)
    return std::nullopt;
  if (!exporting) {
    return "--name applies to the exports (--format geojson, kml, gpx, csv, svg, json or "
           "lines); the report has no name";
  }
  if (options.name.empty())
    return "--name: the name is empty";
  // Walks the name one code point at a time. DecodeUtf8 moves `next` past the decoded character
  // and yields nothing on a malformed sequence.
  for (std::size_t i = 0; i < options.name.size();) {
    std::size_t next = i;
    const auto cp = cp1252::detail::DecodeUtf8(options.name, next);
    if (!cp)
      return "--name: the name is not UTF-8 text";
    // Refuses C0 controls below 0x20, DEL (0x7F) and the C1 range 0x80 to 0x9F; for example, a tab
    // (0x09) is refused.
    if (*cp < 0x20 || (*cp >= 0x7F && *cp < 0xA0))
      return "--name: the name holds a control character (a line break, a tab, ...)";
    i = next;
  }
  return std::nullopt;
}

void ApplyExportTexts(const ExportTextOptions& options, const std::string& form_path,
                      std::vector<std::string> information, exports::ExportOptions& out) {
  // The check added at parse time has already accepted the name; value_or falls back to English if
  // the name is not recognised here.
  out.language = exports::LanguageNamed(options.lang).value_or(exports::Language::kEnglish);
  // Precedence: an explicit --name, else the block name derived from the form file unless the path
  // is empty or "-", else out.name keeps whatever it already held.
  if (options.name_option != nullptr && options.name_option->count() > 0)
    out.name = options.name;
  else if (!form_path.empty() && form_path != "-")
    out.name = exports::BlockNameOfFile(form_path);
  // `information` is taken by value, so the caller's vector is moved in rather than copied again.
  out.information = std::move(information);
}

}  // namespace fotovuelo::cli
