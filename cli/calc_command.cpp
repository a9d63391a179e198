#include "cli/calc_command.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>
#include <variant>

#include <unistd.h>

#include "area/area_flight.h"
#include "cli/calc_keys.h"
#include "cli/export_options.h"
#include "cli/geodesy_options.h"
#include "cli/help_text.h"
#include "cli/planning_keys.h"
#include "cli/printed_pdf.h"
#include "compute/calculo.h"
#include "exports/export_format.h"
#include "exports/flight_analysis.h"
#include "exports/flight_lines.h"
#include "files/file_writer.h"
#include "flightfile/flight_file.h"
#include "text/cp1252.h"
#include "text/quote.h"

namespace fotovuelo::cli {

namespace {

// Reads a form file, which may be a saved flight, through the flight file's
// reader: "-" is standard input. The 27 keys of the form are computed; the
// information lines and the "Dato:" text describe the block in the exports;
// the planning keys feed the analysis and the flight order; the area's
// polygon marks the block as --area does; the rest of a flight (purpose,
// zone) is not used.
std::optional<std::string> ReadFormFile(const std::string& path,
                                        std::vector<std::pair<const CalcKey*, std::string>>& out,
                                        std::vector<std::string>& information,
                                        analysis::PlanningTexts& planning,
                                        flightfile::Flight& whole) {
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
  information = exports::InformationOf(info, note);
  whole = flightfile::FlightOf(entries);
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

// A whole decimal number, nothing else.
std::optional<double> NumberOf(const std::string& text) {
  if (text.empty())
    return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Says one line on the error stream and gives the status to exit with.
int Say(std::ostream& err, std::string_view message, int status) {
  err << "fotovuelo-calc: " << Printable(message) << "\n";
  return status;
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
  bool pdf = false;                       // --format pdf: the printed report
  // The --form file's whole flight: its survey area marks the block as --area
  // does, and --format pdf prints the rest of it.
  flightfile::Flight flight;
  std::string form_path;
  analysis::PlanningTexts planning;
  exports::ExportOptions export_options;  // geodesy, language, name, description
  bool raw = false;                       // the report's exact bytes
  bool output_given = false;              // --output was given, maybe empty
  std::string output_path;
  // --area and its options: the block's fields come from the polygon.
  std::string area_path;
  std::string area_layer;
  std::optional<double> area_azimuth;  // none: auto
  std::optional<double> area_margin;   // none: half a footprint
  bool trim_to_area = false;
  bool fill_form = false;
};

// What the command writes: the text, and a warning for standard error.
struct CalcOutput {
  std::string text;
  std::optional<std::string> warning;
  std::vector<std::string> notes;  // for the error stream: what the area import did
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
                                        analysis::PlanningTexts& planning,
                                        flightfile::Flight& whole) {
  FormTexts form = example ? FormTexts::WorkedFlight() : FormTexts{};
  std::vector<std::pair<const CalcKey*, std::string>> settings;
  if (!form_path.empty()) {
    if (auto error = ReadFormFile(form_path, settings, information, planning, whole))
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
                 "table), analysis or pdf (the printed report): see the README")
      ->option_text("FORMAT")
      ->check(
          [](const std::string& name) -> std::string {
            if (name == "report" || name == "analysis" || name == "pdf" ||
                exports::FormatNamed(name))
              return {};
            return text::Quoted(name) +
                   " is not one of report, geojson, kml, gpx, csv, svg, json, lines, analysis, pdf";
          },
          "{report,geojson,kml,gpx,csv,svg,json,lines,analysis,pdf}");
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
  std::string area_azimuth;
  std::string area_margin;
  app.add_option("--area", request.area_path,
                 "Cover the survey area of FILE (KML, GeoJSON, Shapefile, GeoPackage, GPX): "
                 "fills the length, width, start point and azimuth")
      ->option_text("FILE");
  app.add_option("--area-layer", request.area_layer, "The layer of the --area file to read")
      ->option_text("NAME");
  app.add_option("--azimuth", area_azimuth,
                 "With --area: the line azimuth in degrees from south, clockwise through west, "
                 "or auto (default) for the least flight time")
      ->option_text("auto|DEG");
  app.add_option("--margin", area_margin,
                 "With --area: metres added round the area (default half a footprint)")
      ->option_text("METRES");
  app.add_flag("--trim-to-area", request.trim_to_area,
               "With --area, or a --form flight that keeps an area: leave out of the exports the "
               "photographs outside the trimmed strips");
  app.add_flag("--fill-form", request.fill_form,
               "With --area: print the form keys and the area, as a flight file holds them");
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

  if (request.area_path.empty()) {
    for (const auto& [given, name] : {std::pair{!request.area_layer.empty(), "--area-layer"},
                                      std::pair{!area_azimuth.empty(), "--azimuth"},
                                      std::pair{!area_margin.empty(), "--margin"},
                                      std::pair{request.fill_form, "--fill-form"}}) {
      if (given)
        return Stop{std::string(name) + " needs --area", kExitUsage};
    }
  }
  if (!area_azimuth.empty() && area_azimuth != "auto") {
    const auto value = NumberOf(area_azimuth);
    if (!value || *value < 0 || *value >= 360)
      return Stop{"--azimuth: " + text::Quoted(area_azimuth) +
                      " is not auto or a number of degrees from 0 to below 360",
                  kExitUsage};
    request.area_azimuth = *value;
  }
  if (!area_margin.empty()) {
    const auto value = NumberOf(area_margin);
    if (!value || *value < 0)
      return Stop{
          "--margin: " + text::Quoted(area_margin) + " is not a number of metres, 0 or more",
          kExitUsage};
    request.area_margin = *value;
  }

  std::vector<std::string> information;
  auto form = BuildForm(example, form_path, keys, request.given, information, request.planning,
                        request.flight);
  if (auto* stop = std::get_if<Stop>(&form))
    return std::move(*stop);
  request.form = std::move(std::get<FormTexts>(form));
  if (request.trim_to_area && request.area_path.empty() && request.flight.area.Empty())
    return Stop{"--trim-to-area needs --area or a --form flight that keeps an area", kExitUsage};

  if (auto error = planning.Apply(request.planning))
    return Stop{*error, kExitUsage};

  request.format = exports::FormatNamed(format_name);
  request.analysis = format_name == "analysis";
  request.pdf = format_name == "pdf";
  request.form_path = form_path == "-" ? std::string() : form_path;
  if ((request.format || request.pdf) && request.raw)
    return Stop{"--raw applies to --format report only", kExitUsage};
  if (const auto error = CheckGeodesyOptions(geodesy, request.format.has_value()))
    return Stop{*error, kExitUsage};
  if (const auto error = CheckExportTextOptions(export_texts, request.format.has_value()))
    return Stop{*error, kExitUsage};
  request.export_options = ExportOptionsOf(geodesy);
  ApplyExportTexts(export_texts, form_path, std::move(information), request.export_options);
  return request;
}

// --area: imports the polygon, lays the block over it and fills the form's
// length, width, start point and azimuth; the area goes with the flight.
std::variant<area::AreaOfInterest, Stop> CoverTheArea(const CalcRequest& request, FormTexts& form,
                                                      CalcOutput& output) {
  area::AreaRequest asked;
  asked.path = request.area_path;
  asked.layer = request.area_layer;
  asked.azimuth_deg = request.area_azimuth;
  asked.margin_m = request.area_margin;
  const auto bank = analysis::BankAngleOf(request.planning);
  if (const auto* bank_angle = std::get_if<double>(&bank))
    asked.bank_angle_deg = *bank_angle;
  auto covered = area::CoverFormArea(asked, form);
  if (const auto* refused = std::get_if<area::AreaRefusal>(&covered))
    return Stop{"--area: " + refused->english, refused->flight_refused ? kExitRefused : kExitUsage};
  const auto& done = std::get<area::CoveredArea>(covered);
  const area::ImportedArea& polygon = done.imported;
  output.notes.push_back("area: " + request.area_path + ", layer " + polygon.layer + ", " +
                         std::to_string(polygon.VertexCount()) + " vertices, from " +
                         polygon.source_crs + " by " + polygon.operation + " (accuracy " +
                         area::AccuracyText(polygon) + ")");
  return done.kept;
}

// The form keys the area gave, and the area itself, as a flight file holds
// them.
std::string FilledKeys(const FormTexts& form, const area::AreaOfInterest& polygon) {
  std::string out;
  for (const FormField field :
       {FormField::L, FormField::A, FormField::Lat_g, FormField::Lat_m, FormField::Lat_s,
        FormField::Emis, FormField::Lon_g, FormField::Lon_m, FormField::Lon_s, FormField::Gree,
        FormField::Az_g, FormField::Az_m, FormField::Az_s}) {
    for (const CalcKey* key = KeysBegin(); key != KeysEnd(); ++key) {
      if (key->field && *key->field == field)
        out += std::string(key->name) + " = " + form[field] + "\n";
    }
  }
  return out + flightfile::AreaLines(polygon);
}

// Compute: the report, or the export of the flight in the chosen format.
std::variant<CalcOutput, Stop> ComputeCalc(const CalcRequest& original) {
  CalcOutput output;
  CalcRequest request_with_area;
  std::optional<area::AreaOfInterest> area_of_block;
  if (!original.area_path.empty()) {
    request_with_area = original;
    auto covered = CoverTheArea(original, request_with_area.form, output);
    if (auto* stop = std::get_if<Stop>(&covered))
      return std::move(*stop);
    area_of_block = std::move(std::get<area::AreaOfInterest>(covered));
    for (const FormField f :
         {FormField::L, FormField::A, FormField::Lat_g, FormField::Lon_g, FormField::Az_g})
      request_with_area.given[static_cast<std::size_t>(f)] = false;
    if (original.fill_form) {
      output.text = FilledKeys(request_with_area.form, *area_of_block);
      return output;
    }
  } else if (!original.flight.area.Empty()) {
    area_of_block = original.flight.area;
  }
  const CalcRequest& request = original.area_path.empty() ? original : request_with_area;
  if (request.pdf) {
    ReportBuffer report;
    if (const auto refusal = Calculo(request.form, report))
      return Stop{RefusedMessage(*refusal, request.given), kExitRefused};
    // The flight as the desktop program would hold it: the file's, with the
    // form as the options leave it.
    flightfile::Flight flight = request.flight;
    flight.area = area_of_block ? *area_of_block : area::AreaOfInterest{};
    flight.texts = request.form.texts;
    flight.ellipsoid = request.form.wgs84 != 0     ? flightfile::Ellipsoid::kWgs84
                       : request.form.hayford != 0 ? flightfile::Ellipsoid::kHayford
                                                   : flightfile::Ellipsoid::kNone;
    flight.camera = request.form.analogico != 0 ? flightfile::Camera::kAnalog
                    : request.form.digital != 0 ? flightfile::Camera::kDigital
                                                : flightfile::Camera::kNone;
    flight.planning = request.planning;
    if (const auto error = WritePrintedPdf(flight, request.form_path,
                                           request.export_options.language, output.text))
      return Stop{*error, kExitUsage};
    return output;
  }
  if (request.analysis) {
    std::string bytes;
    if (const auto refused = AnalyseFlight(request.form, request.given, request.planning, bytes,
                                           area_of_block ? &*area_of_block : nullptr))
      return Stop{*refused, kExitRefused};
    output.text = request.raw ? bytes : exports::ReportText(bytes);
    return output;
  }
  if (!request.format) {
    ReportBuffer report;
    if (const auto refusal = Calculo(request.form, report))
      return Stop{RefusedMessage(*refusal, request.given), kExitRefused};
    const std::string_view bytes = report.Text();
    output.text = request.raw ? std::string(bytes) : exports::ReportText(bytes);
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
    bank = analysis::BankAngleOf(request.planning);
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
  if (area_of_block) {
    auto marked = area::MarkBlock(*area_of_block, *flight);
    if (const auto* refusal = std::get_if<area::AreaRefusal>(&marked)) {
      Stop stop{"cannot mark the block: " + refusal->english, kExitRefused};
      if (json) {
        std::ostringstream document;
        WriteJsonRefusal(document, std::nullopt, "cannot be marked", refusal->english);
        stop.document = document.str();
      }
      return stop;
    }
    const auto& marks = std::get<area::AreaMarks>(marked);
    exports::MarkArea(block, *area_of_block, marks, request.trim_to_area);
    output.notes.push_back(
        "area: " + std::to_string(marks.photos_in_area) + " of " +
        std::to_string(block.centres.size()) + " photographs over the area; trimmed strips keep " +
        std::to_string(marks.photos_kept) + " in " + std::to_string(marks.strips_kept) + " strips");
  }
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
  // A PDF is bytes no terminal can show: it goes to a file or a pipe.
  if (request.pdf && (request.output_path.empty() || request.output_path == "-") &&
      &out == &std::cout && isatty(STDOUT_FILENO) != 0) {
    return Stopped(out, err,
                   Stop{"--format pdf writes a binary file: give --output FILE, or redirect "
                        "standard output to a file or a pipe",
                        kExitUsage});
  }

  const auto computed = ComputeCalc(request);
  if (const auto* stop = std::get_if<Stop>(&computed))
    return Stopped(out, err, *stop);
  const auto& output = std::get<CalcOutput>(computed);

  if (const auto stop = WriteCalc(request, output.text, out))
    return Stopped(out, err, *stop);
  if (output.warning)
    Say(err, *output.warning, kExitOk);
  for (const std::string& note : output.notes)
    Say(err, note, kExitOk);
  return kExitOk;
}

}  // namespace fotovuelo::cli
