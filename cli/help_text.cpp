/*
 * Builds the text of fotovuelo-calc's --help and --version output. KeyHelp composes each key's
 * option help from the field's FormFieldInfo (label, filter, width) and the kFieldHelp table.
 * HelpFooter writes the conventions, exit statuses and examples as tagged paragraphs.
 * DescribeCommand, run once every option is on the app, sets the version flag, groups the key
 * options under one heading, wraps every description and installs the footer. Wrapped is the line
 * breaker they all use; it counts UTF-8 characters rather than bytes and keeps words joined by a
 * no-break space together.
 */
#include "cli/help_text.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cctype>
#include <vector>

#include "text/cp1252.h"

#ifndef FOTOVUELO_VERSION
#error "FOTOVUELO_VERSION comes from the CMake project (cli/CMakeLists.txt)"
#endif

namespace fotovuelo::cli {

namespace {

// The help is laid out for a terminal of this many columns.
constexpr std::size_t kColumns = 80;
// Where the options' help starts: "  --forward-overlap VALUE" and two blanks.
constexpr std::size_t kOptionColumn = 27;
// The UTF-8 encoding of U+00A0, two bytes long; Wrapped searches for it as a byte sequence.
constexpr std::string_view kNoBreakSpace = "\u00a0";
constexpr std::string_view kKeysGroup = "Flight keys (one per field of the data form)";

// What each field holds, its unit and what else a newcomer needs to know
// of it, in the order of FormField. The label, the characters and the
// length come from the field's own FormFieldInfo.
struct FieldHelp {
  FormField field;
  std::string_view meaning;
  std::string_view unit;  // empty: a number without unit, or a letter
  std::string_view note = {};
};

// Indexed by the numeric value of FormField, which KeyHelp relies on when it looks an entry up by
// field.
constexpr std::array<FieldHelp, kFormFieldCount> kFieldHelp = {{
    {FormField::Mf, "scale number of the photographs (scale 1:VALUE)", ""},
    {FormField::f, "focal length of the camera", "mm"},
    {FormField::LDIMSR, "side of the frame ALONG the line of flight", "mm", "it sets the base"},
    {FormField::ADIMSR, "side of the frame ACROSS the line of flight", "mm",
     "it sets the strip spacing"},
    {FormField::P, "forward overlap of consecutive photographs", "%"},
    {FormField::Q, "side overlap of neighbouring strips", "%"},
    {FormField::L, "length of the area, along the lines", "km"},
    {FormField::A, "width of the area, across the lines", "km"},
    {FormField::VOBTU, "shutter time", "s"},
    {FormField::Vc, "cruise speed of the aircraft", "km/h"},
    {FormField::Vmi, "minimum speed of the aircraft", "km/h",
     "the report warns when the operating speed is below it"},
    {FormField::Cotmin, "lowest terrain height", "m"},
    {FormField::Cotmax, "highest terrain height", "m"},
    {FormField::Cotmed, "mean terrain height", "m", "the flying height is counted from it"},
    {FormField::Lat_g, "latitude of the start point (exposure 1 of strip 1), whole degrees", ""},
    {FormField::Lat_m, "latitude of the start point, whole minutes", ""},
    {FormField::Lat_s, "latitude of the start point, seconds", ""},
    {FormField::Lon_g, "longitude of the start point, whole degrees", ""},
    {FormField::Lon_m, "longitude of the start point, whole minutes", ""},
    {FormField::Lon_s, "longitude of the start point, seconds", ""},
    {FormField::Az_g, "azimuth of the lines, whole degrees", "",
     "counted from south, clockwise through west: 0 flies south, 90 west"},
    {FormField::Az_m, "azimuth of the lines, whole minutes", ""},
    {FormField::Az_s, "azimuth of the lines, seconds", ""},
    {FormField::Emis, "hemisphere of the start point's latitude", "",
     "S for south, and N, a blank or empty for north"},
    {FormField::Gree, "side of Greenwich of the start point's longitude", "",
     "W for west, and E, a blank or empty for east"},
}};

// Fails the build if an entry sits out of FormField order or has an empty meaning, so reordering
// FormField or this table is caught at compile time.
static_assert([] {
  for (std::size_t i = 0; i < kFieldHelp.size(); ++i) {
    if (static_cast<std::size_t>(kFieldHelp[i].field) != i || kFieldHelp[i].meaning.empty())
      return false;
  }
  return true;
}());

// The characters of a filter ("0-9.", "S N") in words: digits, "." and
// letters; a blank last.
std::string Characters(std::string_view filter, std::string_view last_joiner) {
  // Worked example: the filter "0-9." gives "digits and "."" when joined with " and ". The filter
  // "S N" gives "S, N or a blank" when joined with " or ".
  std::vector<std::string> items;
  bool blank = false;
  for (std::size_t i = 0; i < filter.size(); ++i) {
    // A range is three characters, "X-Y", and needs a character after the '-'; a '-' in the last
    // two positions is taken literally. Only "0-9" is put into words; another range such as "A-Z"
    // is listed as written.
    if (i + 2 < filter.size() && filter[i + 1] == '-') {
      const std::string range = std::string(filter.substr(i, 3));
      items.push_back(range == "0-9" ? "digits" : range);
      i += 2;
    } else if (filter[i] == ' ') {
      // A blank is only remembered, so it is always listed last, wherever it stands in the filter.
      blank = true;
    } else {
      items.push_back(filter[i] == '.' ? "\".\"" : std::string(1, filter[i]));
    }
  }
  if (blank)
    items.emplace_back("a blank");
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // `last_joiner` goes only before the final item; a single item gets no joiner at all.
    if (i > 0)
      out += i + 1 == items.size() ? last_joiner : ", ";
    out += items[i];
  }
  return out;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) {
    // Counts every byte that is not a continuation byte (10xxxxxx), that is one per code point:
    // "ó" is two bytes but counts as one.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++n;
  }
  return n;
}

}  // namespace

std::string_view Version() {
  // The #error above guarantees the macro is defined; it must expand to a string literal.
  return FOTOVUELO_VERSION;
}

std::string VersionLine() {
  return "fotovuelo-calc " + std::string(Version());
}

std::string KeyHelp(const CalcKey& key) {
  // The two choice keys have fixed texts. Text keys fall through to be built from their field, and
  // any other kind gets an empty help.
  switch (key.kind) {
    case flightfile::KeyKind::kEllipsoid:
      return "The radio buttons \"WGS 84\" and \"Hayford\": wgs84, hayford or none (neither "
             "button checked, which computes on Hayford).";
    case flightfile::KeyKind::kCamera:
      return "The radio buttons \"Anal\u00f3gico\" and \"Digital\": analog, digital or none "
             "(neither checked, which computes as digital). An analogue flight adds 10\u00a0km to "
             "the flight length for each turn between strips, and gives the film length.";
    case flightfile::KeyKind::kText:
      break;
    default:
      return {};
  }
  // Only kText keys reach this point, and their `field` is dereferenced as present, as ApplyKey
  // also does.
  const FormFieldInfo& info = FieldInfo(*key.field);
  const FieldHelp& help = kFieldHelp[static_cast<std::size_t>(*key.field)];
  // The label goes through cp1252::ToUtf8 so it can be joined to the UTF-8 help text.
  std::string text = "\"" + cp1252::ToUtf8(info.label) + "\": " + std::string(help.meaning);
  if (!help.unit.empty())
    text += ", in " + std::string(help.unit);
  if (!help.note.empty())
    text += "; " + std::string(help.note);
  // The accepted length is one less than the field's width: a width of 6 gives "at most 5
  // characters".
  const std::size_t length = info.width - 1;
  // Single-character fields are phrased as a choice: the filter "S N" gives ". One of S, N or a
  // blank, or empty."
  if (length == 1)
    return text + ". One of " + Characters(info.filter, " or ") + ", or empty.";
  std::string characters = Characters(info.filter, " and ");
  // Capitalises the first letter so the list can open a sentence: "digits and ..." becomes "Digits
  // and ...".
  characters[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(characters[0])));
  return text + ". " + characters + ", at most " + std::to_string(length) + " characters.";
}

std::string HelpFooter() {
  // Tagged paragraphs, which help2man turns into the manual page's lists.
  constexpr std::size_t kTagColumn = 16;
  // Pads the tag after two leading blanks up to column 16: "Azimuth" (7 characters) gets 7 blanks.
  // The body then starts on the same line, and its later lines are indented 16 blanks.
  const auto tagged = [](std::string_view tag, std::string_view body) {
    const std::string first =
        "  " + std::string(tag) + std::string(kTagColumn - 2 - Utf8Length(tag), ' ');
    return Wrapped(body, kColumns, std::string(kTagColumn, ' '), first) + "\n";
  };
  std::string out = "Conventions:\n";
  out += tagged(
      "Azimuth",
      "The azimuth of the lines (--az-deg, --az-min, --az-sec) is counted from south, "
      "clockwise through west: 0 flies south, 90 west, 180 north, 270 east, in either "
      "hemisphere. The strips follow one another to the right of the direction of flight: at "
      "azimuth 0 the second strip lies west of the first.");
  out += tagged("Frame sides",
                "\"Sl\" (--sensor-length) is the side of the frame along the line of flight and "
                "sets the base; \"Sa\" (--sensor-width) is the side across it and sets the "
                "strip spacing. A 68.4\u00a0x\u00a0104\u00a0mm frame at scale 12000 with a "
                "60\u00a0% forward overlap has a base of 328.32\u00a0m; entered the other way "
                "round, 499.2\u00a0m.");
  out += tagged("Start point",
                "Exposure 1 of strip 1, in degrees, minutes and seconds without sign. "
                "--lat-hemisphere S puts it south of the equator and --lon-side W west of "
                "Greenwich; N, E, a blank or an empty value mean north and east (the report "
                "repeats the letter as given).");
  out += tagged("Units",
                "Focal length and frame sides in mm, overlaps in %, the area in km, the shutter "
                "time in s, speeds in km/h, terrain heights in m. The report gives heights, "
                "base, spacing and film in m, the flight length in km, the useful area of a "
                "photograph in km2 and times in s.");
  out += tagged(
      "Speeds",
      "The operating speed (\"Velocidad de operaci\u00f3n del avi\u00f3n\") is the highest ground "
      "speed at which the image moves at most 0.05\u00a0mm during the shutter time. "
      "\"Intervalo entre obturaciones\" is the time between exposures at that operating speed, "
      "not at the cruise speed; only \"Tiempo de obturaci\u00f3n para velocidad crucero\" uses "
      "the cruise speed: the longest shutter time that keeps that image motion.");
  out += tagged(
      "Values",
      "Each VALUE is the text the form's field would hold: only the characters listed, at most "
      "the length given. An empty value (--lat-sec '' or --lat-sec=) is an empty field, which "
      "counts as 0.");
  out += tagged(
      "--example",
      "Fills every field with the worked flight first: scale 15000, focal 152.4\u00a0mm, frame "
      "230\u00a0x\u00a0230\u00a0mm, overlaps 60 and 30\u00a0%, area 10\u00a0x\u00a05\u00a0km, "
      "shutter 0.002\u00a0s, speeds 250 and 150\u00a0km/h, terrain 100, 500 and 300\u00a0m, "
      "analogue camera, WGS\u00a084, start 40\u00b0\u00a00'\u00a00\"\u00a0N, "
      "3\u00b0\u00a00'\u00a00\"\u00a0W, azimuth 0\u00b0\u00a00'\u00a00\". Other options "
      "override it.");
  out += "\nExit status:\n";
  out += tagged("0", "Success.");
  out += tagged("2", "A bad option, value or form file; nothing is written.");
  out += tagged("3", "The computation refuses the input (see the message).");
  out += "\nExamples:\n";
  // The command goes on its own line after "  $ "; the description is wrapped beneath it with a
  // four-blank indent on every line.
  const auto example = [](std::string_view command, std::string_view what) {
    return "  $ " + std::string(command) + "\n" + Wrapped(what, kColumns, "    ", "    ") + "\n";
  };
  // Short enough for a line of the manual page.
  out += example("fotovuelo-calc --example", "The worked flight's report.");
  out += example("fotovuelo-calc --example --az-deg 90 --lat-hemisphere S",
                 "The same flight from 40\u00b0 S, its lines flying west.");
  out += example("fotovuelo-calc --example --area-length 3 --format csv",
                 "A block 3 km long: its nine exposure centres as CSV.");
  out += example("fotovuelo-calc --example --format svg --output block.svg",
                 "The worked flight's block drawn, north up.");
  out += example("fotovuelo-calc --form vuelo.vuelo --format kml > vuelo.kml",
                 "The exposure centres of the flight file vuelo.vuelo as KML.");
  out += example("fotovuelo-calc --form vuelo.vuelo --lang es --format pdf --output v.pdf",
                 "The flight's printed report, as the desktop program prints it (in builds "
                 "that have it).");
  return out;
}

void DescribeCommand(CLI::App& app) {
  // CLI11 prints VersionLine() for --version and exits.
  app.set_version_flag("--version", VersionLine(), "Print the version and exit");
  // Descriptions start at column 27, which is why they are wrapped to 80 - 27 = 53 columns below.
  app.get_formatter()->column_width(kOptionColumn);
  for (CLI::Option* option : app.get_options()) {
    // Each option is compared with every key's long name (given without dashes); the matching
    // options are moved under the keys' heading.
    for (const CalcKey* key = KeysBegin(); key != KeysEnd(); ++key) {
      if (option->check_lname(std::string(key->name)))
        option->group(std::string(kKeysGroup));
    }
    // Wrapping is applied here, after every option exists, so the options' help strings can be
    // written as single long lines.
    option->description(Wrapped(option->get_description(), kColumns - kOptionColumn));
  }
  app.description(Wrapped(app.get_description(), kColumns));
  app.footer(HelpFooter());
}

std::string Wrapped(std::string_view text, std::size_t width, std::string_view indent,
                    std::string_view first_indent) {
  // The first line's length starts at the width of `first_indent`, so the indent counts toward
  // `width`.
  std::string out(first_indent);
  std::size_t line_length = Utf8Length(first_indent);  // characters on the current line
  bool line_has_word = false;
  std::size_t i = 0;
  while (i < text.size()) {
    // An explicit line break starts the next line with `indent`; two breaks in a row leave an
    // indented empty line.
    if (text[i] == '\n') {
      out += '\n';
      out += indent;
      line_length = Utf8Length(indent);
      line_has_word = false;
      ++i;
      continue;
    }
    // Runs of blanks collapse into the single blank written between words, and blanks at the start
    // of a line are dropped.
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n')
      ++end;
    // A no-break space joins its neighbours into one word and is written as
    // a blank.
    std::string word(text.substr(i, end - i));
    for (std::size_t at; (at = word.find(kNoBreakSpace)) != std::string::npos;)
      word.replace(at, kNoBreakSpace.size(), " ");
    const std::size_t length = Utf8Length(word);
    // A line breaks only if it already holds a word, so a word longer than the width stands alone.
    // Example: with a width of 53, a line of 50 and a 3-character word need 50 + 1 + 3 = 54, so
    // the word moves down.
    if (line_has_word && line_length + 1 + length > width) {
      out += '\n';
      out += indent;
      line_length = Utf8Length(indent);
      line_has_word = false;
    }
    if (line_has_word) {
      out += ' ';
      ++line_length;
    }
    out += word;
    line_length += length;
    line_has_word = true;
    i = end;
  }
  return out;
}

}  // namespace fotovuelo::cli
