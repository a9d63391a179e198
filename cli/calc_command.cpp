#include "cli/calc_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/calc_keys.h"
#include "cli/geodesy_options.h"
#include "cli/help_text.h"
#include "compute/calculo.h"
#include "exports/export_format.h"
#include "files/file_writer.h"
#include "flightfile/flight_file.h"
#include "text/quote.h"
#include "text/cp1252.h"

namespace fotovuelo::cli {

namespace {

// Reads a form file, which may be a saved flight, through the flight file's
// reader: "-" is standard input. Only the 27 keys of the form come out; the
// rest of a flight (purpose, zone, information, note) is not computed.
std::optional<std::string> ReadFormFile(const std::string& path,
                                        std::vector<std::pair<const CalcKey*, std::string>>& out) {
  flightfile::Entries entries;
  const auto problem = path == "-" ? flightfile::ReadEntries(stdin, "<stdin>", entries)
                                   : flightfile::ReadEntriesFromPath(path, entries);
  if (problem)
    return (problem->line == 0 ? "--form: " : "") + problem->EnglishMessage();
  for (const flightfile::Entry& entry : entries) {
    if (const CalcKey* key = FindKey(entry.key->name))
      out.emplace_back(key, entry.value);
  }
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

std::string Refused(const Refusal& refusal) {
  return "cannot compute the flight: --" + std::string(KeyOf(refusal.field)) + ": " +
         refusal.EnglishMessage();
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

}  // namespace

int RunCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{
      "Computes a photogrammetric flight and prints its Spanish report, as the data form's "
      "\"Calcular\" does.",
      "fotovuelo-calc"};
  std::string form_path;
  bool raw = false;
  bool example = false;
  app.add_option("--form", form_path, "Read 'key = value' lines (# comments); options override it")
      ->option_text("FILE");
  app.add_flag("--raw", raw, "Write the report's exact bytes: Windows-1252 with CR LF");
  std::string format_name = "report";
  std::string output_path;
  app.add_option("--format", format_name,
                 "report (default), geojson, kml, gpx, csv, svg or json: see the README")
      ->option_text("FORMAT")
      ->check(
          [](const std::string& name) -> std::string {
            for (const char* known : {"report", "geojson", "kml", "gpx", "csv", "svg", "json"}) {
              if (name == known)
                return {};
            }
            return text::Quoted(name) + " is not one of report, geojson, kml, gpx, csv, svg, json";
          },
          "{report,geojson,kml,gpx,csv,svg,json}");
  GeodesyOptions geodesy_options;
  AddGeodesyOptions(app, geodesy_options);
  CLI::Option* output_option =
      app.add_option("--output", output_path,
                     "Write to FILE (whole or not at all) instead of standard output")
          ->option_text("FILE");
  app.add_flag("--example", example,
               "Start from the worked flight (scale 15000, focal 152.4, ..., 40 0 0 N, 3 0 0 W)");

  std::map<const CalcKey*, std::string> given;
  std::map<const CalcKey*, CLI::Option*> options;
  for (const CalcKey* key = KeysBegin(); key != KeysEnd(); ++key) {
    options[key] = app.add_option("--" + std::string(key->name), given[key], KeyHelp(*key))
                       ->option_text("VALUE")
                       ->expected(1);
  }

  // "--lat-sec=" means an empty field, as "--lat-sec ''" does; the parser
  // would take it for a missing value.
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
  // Extras are listed here, in the order given and cut short: the parser's
  // own message lists them backwards, whole.
  app.allow_extras();
  DescribeCommand(app);
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << "\n";
    return kExitOk;
  } catch (const CLI::ConversionError& e) {
    // "Could not convert: --raw = VALUE" would quote the value whole.
    std::string message = e.what();
    if (const auto equals = message.find(" = "); equals != std::string::npos)
      message = message.substr(0, equals + 3) + text::Abridged(message.substr(equals + 3));
    return Say(err, message, kExitUsage);
  } catch (const CLI::ParseError& e) {
    return Say(err, e.what(), kExitUsage);
  }
  if (const std::vector<std::string> extras = app.remaining(); !extras.empty()) {
    std::string listed;
    for (const std::string& extra : extras)
      listed += (listed.empty() ? "" : " ") + extra;
    return Say(err,
               std::string(extras.size() > 1 ? "The following arguments were not expected: "
                                             : "The following argument was not expected: ") +
                   text::Abridged(listed),
               kExitUsage);
  }
  // Checked before anything is read or written: the output would destroy
  // the form file.
  if (!form_path.empty() && !output_path.empty() && output_path != "-" &&
      files::SameFile(output_path, form_path)) {
    return Say(err,
               "--output: " + text::Quoted(output_path) +
                   " is the --form file; writing there would destroy it",
               kExitUsage);
  }

  FormTexts form = example ? FormTexts::WorkedFlight() : FormTexts{};
  std::vector<std::pair<const CalcKey*, std::string>> settings;
  if (!form_path.empty()) {
    if (auto error = ReadFormFile(form_path, settings))
      return Say(err, *error, kExitUsage);
  }
  for (const auto& [key, option] : options) {
    if (option->count() > 0)
      settings.emplace_back(key, given[key]);
  }
  for (const auto& [key, value] : settings) {
    if (auto error = ApplyKey(*key, value, form))
      return Say(err, *error, kExitUsage);
  }

  const std::optional<exports::Format> format = exports::FormatNamed(format_name);
  if (format && raw)
    return Say(err, "--raw applies to --format report only", kExitUsage);
  if (const auto error = CheckGeodesyOptions(geodesy_options, format.has_value()))
    return Say(err, *error, kExitUsage);

  std::string text;
  bool hayford_warning = false;
  if (!format) {
    static char report[kReportBufferSize];
    if (const auto refusal = Calculo(form, report, sizeof report))
      return Say(err, Refused(*refusal), kExitRefused);
    const std::string_view bytes(report, std::strlen(report));
    text = raw ? std::string(bytes) : ReadableReport(bytes);
  } else {
    // About 40 kB of tables: too much for the stack of a small thread.
    const auto flight = std::make_unique<FlightResult>();
    if (const auto refusal = ComputeFlight(form, *flight)) {
      if (*format == exports::Format::Json)
        WriteJsonRefusal(out, KeyOf(refusal->field), refusal->rule_en, refusal->EnglishMessage());
      return Say(err, Refused(*refusal), kExitRefused);
    }
    auto exported = exports::MakeFlightExport(*flight, ExportOptionsOf(geodesy_options));
    if (const auto* error = std::get_if<std::string>(&exported)) {
      if (*format == exports::Format::Json)
        WriteJsonRefusal(out, std::nullopt, "cannot be exported", *error);
      return Say(err, "cannot export the flight: " + *error, kExitRefused);
    }
    const auto& block = std::get<exports::FlightExport>(exported);
    text = exports::Render(*format, block);
    hayford_warning = !block.Wgs84() && exports::ReadersAssumeWgs84(*format);
  }

  if (output_option->count() > 0 && output_path.empty())
    return Say(err, "--output: the file name is empty (use - for standard output)", kExitUsage);
  if (output_path.empty() || output_path == "-") {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out)
      return Say(err, format ? "cannot write the output" : "cannot write the report", kExitUsage);
  } else if (const auto error = files::WriteFile(output_path, text)) {
    return Say(err, "--output: " + *error, kExitUsage);
  }
  if (hayford_warning) {
    Say(err,
        "warning: the coordinates are on the Hayford ellipsoid, not WGS 84, which " +
            std::string(exports::FormatTitle(*format)) + " readers assume",
        kExitOk);
  }
  return kExitOk;
}

}  // namespace fotovuelo::cli
