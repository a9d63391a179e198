#include "cli/calc_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>
#include <variant>

#include "cli/calc_keys.h"
#include "cli/export_options.h"
#include "cli/geodesy_options.h"
#include "cli/help_text.h"
#include "cli/planning_keys.h"
#include "compute/calculo.h"
#include "exports/export_format.h"
#include "exports/flight_analysis.h"
#include "files/file_writer.h"
#include "flightfile/flight_file.h"
#include "text/cp1252.h"
#include "text/quote.h"

namespace fotovuelo::cli {

namespace {

// Reads a form file, which may be a saved flight, through the flight file's
// reader: "-" is standard input. The 27 keys of the form are computed; the
// information lines and the "Dato:" text describe the block in the exports;
// the planning keys feed the analysis and the flight order; the rest of a
// flight (purpose, zone) is not used.
std::optional<std::string> ReadFormFile(const std::string& path,
                                        std::vector<std::pair<const CalcKey*, std::string>>& out,
                                        std::vector<std::string>& information,
                                        analysis::PlanningTexts& planning) {
  flightfile::Entries entries;
  const auto problem = path == "-" ? flightfile::ReadEntries(stdin, "<stdin>", entries)
                                   : flightfile::ReadEntriesFromPath(path, entries);
  if (problem)
    return (problem->line == 0 ? "--form: " : "") + problem->EnglishMessage();
  std::vector<std::string> info;
  std::string note;
  for (const flightfile::Entry& entry : entries) {
    if (const CalcKey* key = FindKey(entry.key->name))
      out.emplace_back(key, entry.value);
    else if (entry.key->kind == flightfile::KeyKind::kInfo)
      info.push_back(entry.value);
    else if (entry.key->kind == flightfile::KeyKind::kNote)
      note = entry.value;
    else if (entry.key->kind == flightfile::KeyKind::kPlanning)
      planning[*entry.key->planning] = entry.value;
  }
  information = InformationOf(info, note);
  return std::nullopt;
}

// A message as one line of valid UTF-8: control bytes, including line ends,
// and bytes that are not UTF-8 are written as \xNN.
std::string Printable(std::string_view message) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(message.size());
  for (std::size_t i = 0; i < message.size();) {
    std::size_t next = i;
    const auto cp = cp1252::detail::DecodeUtf8(message, next);
    if (cp && *cp >= 0x20 && !(*cp >= 0x7F && *cp < 0xA0)) {
      out.append(message.substr(i, next - i));
      i = next;
    } else {
      const auto byte = static_cast<unsigned char>(message[i++]);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

// Says one line on the error stream and gives the status to exit with.
int Say(std::ostream& err, std::string_view message, int status) {
  err << "fotovuelo-calc: " << Printable(message) << "\n";
  return status;
}

// The report as a UTF-8 text with LF line ends.
std::string ReadableReport(std::string_view bytes) {
  std::string text = cp1252::ToUtf8(bytes);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      continue;
    out.push_back(text[i]);
  }
  return out;
}

// Where a stage ends the command early: the line to say (none after the
// help) and the status to exit with.
struct Stop {
  std::string message;
  int status;
  std::string document = {};  // written to standard output first: the JSON refusal
  std::string usage = {};     // written to the error stream first: the options
};

// What the command line asks for.
struct CalcRequest {
  FormTexts form;
  GivenFields given{};                    // the fields given a value, which a refusal names first
  std::optional<exports::Format> format;  // none: the Spanish report or the analysis
  bool analysis = false;                  // --format analysis
  analysis::PlanningTexts planning;
  exports::ExportOptions export_options;  // geodesy, language, name, description
  bool raw = false;                       // the report's exact bytes
  bool output_given = false;              // --output was given, maybe empty
  std::string output_path;
};

// What the command writes: the text, and a warning for standard error.
struct CalcOutput {
  std::string text;
  std::optional<std::string> warning;
};

// The options of the form's keys, and the values given for them.
struct KeyOptions {
  std::map<const CalcKey*, std::string> given;
  std::map<const CalcKey*, CLI::Option*> options;
};

void AddKeyOptions(CLI::App& app, KeyOptions& keys) {
  for (const CalcKey* key = KeysBegin(); key != KeysEnd(); ++key) {
    keys.options[key] =
        app.add_option("--" + std::string(key->name), keys.given[key], KeyHelp(*key))
            ->option_text("VALUE")
            ->expected(1);
  }
}

// The arguments in the reversed order the parser takes them. "--lat-sec="
// means an empty field, as "--lat-sec ''" does; the parser would take it for
// a missing value.
std::vector<std::string> ParserArguments(const std::vector<std::string>& args) {
  std::vector<std::string> reversed;
  for (auto it = args.rbegin(); it != args.rend(); ++it) {
    if (it->size() > 3 && it->starts_with("--") && it->back() == '=' &&
        it->find('=') == it->size() - 1) {
      reversed.emplace_back();
      reversed.push_back(it->substr(0, it->size() - 1));
    } else {
      reversed.push_back(*it);
    }
  }
  return reversed;
}

// The form: empty or the worked flight, then the form file's settings, then
// the options'. The form file's planning texts go to `planning`, which the
// planning options override later.
std::variant<FormTexts, Stop> BuildForm(bool example, const std::string& form_path,
                                        const KeyOptions& keys, GivenFields& given,
                                        std::vector<std::string>& information,
                                        analysis::PlanningTexts& planning) {
  FormTexts form = example ? FormTexts::WorkedFlight() : FormTexts{};
  std::vector<std::pair<const CalcKey*, std::string>> settings;
  if (!form_path.empty()) {
    if (auto error = ReadFormFile(form_path, settings, information, planning))
      return Stop{*error, kExitUsage};
  }
  for (const auto& [key, option] : keys.options) {
    if (option->count() > 0)
      settings.emplace_back(key, keys.given.at(key));
  }
  for (const auto& [key, value] : settings) {
    if (auto error = ApplyKey(*key, value, form))
      return Stop{*error, kExitUsage};
    if (key->field)
      given[static_cast<std::size_t>(*key->field)] = true;
  }
  return form;
}

// Parse: the options and the form file into a request. The help goes to `out`.
std::variant<CalcRequest, Stop> ParseCalc(const std::vector<std::string>& args, std::ostream& out) {
  CLI::App app{
      "Computes a photogrammetric flight and prints its Spanish report, as the data form's "
      "\"Calcular\" does.",
      "fotovuelo-calc"};
  CalcRequest request;
  std::string form_path;
  bool example = false;
  app.add_option("--form", form_path,
                 "Read a flight or form file ('key = value' lines; - is standard input); options "
                 "override it")
      ->option_text("FILE");
  app.add_flag("--raw", request.raw, "Write the report's exact bytes: Windows-1252 with CR LF");
  std::string format_name = "report";
  app.add_option("--format", format_name,
                 "report (default), geojson, kml, gpx, csv, svg, json, lines (the crew's line "
                 "table) or analysis: see the README")
      ->option_text("FORMAT")
      ->check(
          [](const std::string& name) -> std::string {
            if (name == "report" || name == "analysis" || exports::FormatNamed(name))
              return {};
            return text::Quoted(name) +
                   " is not one of report, geojson, kml, gpx, csv, svg, json, lines, analysis";
          },
          "{report,geojson,kml,gpx,csv,svg,json,lines,analysis}");
  // Its options live as long as the parser: read them before it goes.
  GeodesyOptions geodesy;
  AddGeodesyOptions(app, geodesy);
  ExportTextOptions export_texts;
  AddExportTextOptions(app, export_texts);
  CLI::Option* output_option =
      app.add_option("--output", request.output_path,
                     "Write to FILE (whole or not at all) instead of standard output")
          ->option_text("FILE");
  app.add_flag("--example", example,
               "Start from the worked flight (scale 15000, focal 152.4, ..., 40 0 0 N, 3 0 0 W)");
  KeyOptions keys;
  AddKeyOptions(app, keys);
  PlanningOptions planning;
  planning.AddTo(app);

  // Without a single argument there is nothing to compute: that is a call for
  // the options, not a flight to refuse.
  if (args.empty())
    return Stop{"", kExitUsage, "", app.help()};

  // Extras are listed here, in the order given and cut short: the parser's
  // own message lists them backwards, whole.
  app.allow_extras();
  DescribeCommand(app);
  try {
    app.parse(ParserArguments(args));
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return Stop{"", kExitOk};
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return Stop{"", kExitOk};
  } catch (const CLI::ConversionError& e) {
    // "Could not convert: --raw = VALUE" would quote the value whole.
    std::string message = e.what();
    if (const auto equals = message.find(" = "); equals != std::string::npos)
      message = message.substr(0, equals + 3) + text::Abridged(message.substr(equals + 3));
    return Stop{message, kExitUsage};
  } catch (const CLI::ParseError& e) {
    return Stop{e.what(), kExitUsage};
  }
  if (const std::vector<std::string> extras = app.remaining(); !extras.empty()) {
    std::string listed;
    for (const std::string& extra : extras)
      listed += (listed.empty() ? "" : " ") + extra;
    return Stop{std::string(extras.size() > 1 ? "The following arguments were not expected: "
                                              : "The following argument was not expected: ") +
                    text::Abridged(listed),
                kExitUsage};
  }
  request.output_given = output_option->count() > 0;
  GivenGeodesyOptions(geodesy);
  // Checked before anything is read or written: the output would destroy
  // the form file.
  if (!form_path.empty() && !request.output_path.empty() && request.output_path != "-" &&
      files::SameFile(request.output_path, form_path)) {
    return Stop{"--output: " + text::Quoted(request.output_path) +
                    " is the --form file; writing there would destroy it",
                kExitUsage};
  }

  std::vector<std::string> information;
  auto form = BuildForm(example, form_path, keys, request.given, information, request.planning);
  if (auto* stop = std::get_if<Stop>(&form))
    return std::move(*stop);
  request.form = std::move(std::get<FormTexts>(form));

  if (auto error = planning.Apply(request.planning))
    return Stop{*error, kExitUsage};

  request.format = exports::FormatNamed(format_name);
  request.analysis = format_name == "analysis";
  if (request.format && request.raw)
    return Stop{"--raw applies to --format report only", kExitUsage};
  if (const auto error = CheckGeodesyOptions(geodesy, request.format.has_value()))
    return Stop{*error, kExitUsage};
  if (const auto error = CheckExportTextOptions(export_texts, request.format.has_value()))
    return Stop{*error, kExitUsage};
  request.export_options = ExportOptionsOf(geodesy);
  ApplyExportTexts(export_texts, form_path, std::move(information), request.export_options);
  return request;
}

// Compute: the report, or the export of the flight in the chosen format.
std::variant<CalcOutput, Stop> ComputeCalc(const CalcRequest& request) {
  CalcOutput output;
  if (request.analysis) {
    std::string bytes;
    if (const auto refused = AnalyseFlight(request.form, request.given, request.planning, bytes))
      return Stop{*refused, kExitRefused};
    output.text = request.raw ? bytes : ReadableReport(bytes);
    return output;
  }
  if (!request.format) {
    ReportBuffer report;
    if (const auto refusal = Calculo(request.form, report))
      return Stop{RefusedMessage(*refusal, request.given), kExitRefused};
    const std::string_view bytes = report.Text();
    output.text = request.raw ? std::string(bytes) : ReadableReport(bytes);
    return output;
  }
  const auto flight = std::make_unique<FlightResult>();
  const bool json = *request.format == exports::Format::Json;
  if (const auto refusal = ComputeFlight(request.form, *flight)) {
    Stop stop{RefusedMessage(*refusal, request.given), kExitRefused};
    if (json) {
      std::ostringstream document;
      WriteJsonRefusal(document, RefusalKey(*refusal, request.given), refusal->rule_en,
                       refusal->EnglishMessage());
      stop.document = document.str();
    }
    return stop;
  }
  // The bank angle orders the strips (analysis/block_flight.h); JSON also
  // carries the whole analysis, so it reads every planning text.
  exports::ExportOptions options = request.export_options;
  std::variant<double, analysis::PlanningRefusal> bank = 0.0;
  std::optional<analysis::PlanningInputs> planning;
  if (json) {
    auto inputs = analysis::ReadPlanning(request.planning);
    if (auto* refusal = std::get_if<analysis::PlanningRefusal>(&inputs)) {
      bank = std::move(*refusal);
    } else {
      planning = std::get<analysis::PlanningInputs>(inputs);
      bank = planning->bank_angle_deg;
    }
  } else {
    bank = BankAngleOf(request.planning);
  }
  if (const auto* refusal = std::get_if<analysis::PlanningRefusal>(&bank)) {
    const std::string key(analysis::PlanningInfo(refusal->field).key);
    Stop stop{(json ? "cannot analyse the flight: --" : "cannot order the flight lines: --") + key +
                  ": " + refusal->EnglishMessage(),
              kExitRefused};
    if (json) {
      std::ostringstream document;
      WriteJsonRefusal(document, key, refusal->rule_en, refusal->EnglishMessage());
      stop.document = document.str();
    }
    return stop;
  }
  options.bank_angle_deg = std::get<double>(bank);
  auto exported = exports::MakeFlightExport(*flight, options);
  if (const auto* error = std::get_if<std::string>(&exported)) {
    Stop stop{"cannot export the flight: " + *error, kExitRefused};
    if (json) {
      std::ostringstream document;
      WriteJsonRefusal(document, std::nullopt, "cannot be exported", *error);
      stop.document = document.str();
    }
    return stop;
  }
  auto& block = std::get<exports::FlightExport>(exported);
  if (planning)
    block.analysis = exports::AnalyseFlight(block, *planning);
  output.text = exports::Render(*request.format, block);
  if (!block.Wgs84() && exports::ReadersAssumeWgs84(*request.format)) {
    output.warning = "warning: the coordinates are on the Hayford ellipsoid, not WGS 84, which " +
                     std::string(exports::FormatTitle(*request.format)) + " readers assume";
  }
  return output;
}

// Write: to standard output, or to the --output file whole or not at all.
std::optional<Stop> WriteCalc(const CalcRequest& request, const std::string& text,
                              std::ostream& out) {
  if (request.output_given && request.output_path.empty())
    return Stop{"--output: the file name is empty (use - for standard output)", kExitUsage};
  if (request.output_path.empty() || request.output_path == "-") {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      return Stop{request.format ? "cannot write the output" : "cannot write the report",
                  kExitUsage};
    }
  } else if (const auto error = files::WriteFile(request.output_path, text)) {
    return Stop{"--output: " + *error, kExitUsage};
  }
  return std::nullopt;
}

// Writes the stop's document, says its line, if it has one, and gives its status.
int Stopped(std::ostream& out, std::ostream& err, const Stop& stop) {
  if (!stop.usage.empty()) {
    err << stop.usage;
    err.flush();
  }
  if (!stop.document.empty()) {
    out << stop.document;
    out.flush();
  }
  return stop.message.empty() ? stop.status : Say(err, stop.message, stop.status);
}

}  // namespace

int RunCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = ParseCalc(args, out);
  if (const auto* stop = std::get_if<Stop>(&parsed))
    return Stopped(out, err, *stop);
  const auto& request = std::get<CalcRequest>(parsed);

  const auto computed = ComputeCalc(request);
  if (const auto* stop = std::get_if<Stop>(&computed))
    return Stopped(out, err, *stop);
  const auto& output = std::get<CalcOutput>(computed);

  if (const auto stop = WriteCalc(request, output.text, out))
    return Stopped(out, err, *stop);
  if (output.warning)
    Say(err, *output.warning, kExitOk);
  return kExitOk;
}

}  // namespace fotovuelo::cli
