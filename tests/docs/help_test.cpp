// fotovuelo-calc --help and --version, and the manual pages: every key with
// its field's label, unit, characters and length; the conventions, each
// checked against what the computation does; pages groff renders without a
// warning.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calc_command.h"
#include "cli/calc_keys.h"
#include "cli/help_text.h"
#include "compute/flight_form.h"
#include "text/cp1252.h"

namespace fotovuelo::cli {
namespace {

// What one in-process run of the command left behind: its exit status and all it wrote to each of
// the two streams.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The arguments exclude the program name; RunCalc writes into string streams, so no process is
// started.
Outcome Calc(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunCalc(args, out, err);
  return {status, out.str(), err.str()};
}

// The EXPECTs leave the text returned even when --help fails, so the checks after it still run and
// report.
std::string Help() {
  const Outcome r = Calc({"--help"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.err, "");
  return r.out;
}

// The help of one option: its line and the lines that go on under it.
std::string OptionHelp(const std::string& help, const std::string& option) {
  // The option must start a line indented by two spaces and be followed by a space, so "--camera
  // VALUE" does not match "--camera VALUES". An empty result means the option is not in the help.
  const std::size_t at = help.find("\n  " + option + " ");
  if (at == std::string::npos)
    return {};
  // The entry ends at the next line starting with "  -" or at the first blank line, whichever
  // comes first; with neither, end stays npos and substr runs to the end of the help.
  std::size_t end = help.find("\n  -", at + 1);
  const std::size_t blank = help.find("\n\n", at + 1);
  if (blank < end)
    end = blank;
  std::string text = help.substr(at + 1, end - at - 1);
  // One line, for the searches.
  std::string joined;
  // Runs of spaces and newlines become one space, so phrases that wrap onto the next line match:
  // "at most\n      8 characters" becomes "at most 8 characters".
  bool blank_run = false;
  for (const char c : text) {
    const bool space = c == ' ' || c == '\n';
    if (space && blank_run)
      continue;
    joined += space ? ' ' : c;
    blank_run = space;
  }
  return joined;
}

// Counts UTF-8 code points by not counting continuation bytes (10xxxxxx): "ó" is two bytes and
// counts once.
std::size_t Utf8Length(std::string_view line) {
  std::size_t n = 0;
  for (const char c : line)
    n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

TEST(Help, EveryKeyWithLabelUnitCharactersAndLength) {
  const std::string help = Help();
  // units.at throws for a field with no entry here, so every field a key names needs one.
  const std::map<FormField, std::string> units = {
      {FormField::f, "in mm"},          {FormField::LDIMSR, "in mm"},
      {FormField::ADIMSR, "in mm"},     {FormField::P, "in %"},
      {FormField::Q, "in %"},           {FormField::L, "in km"},
      {FormField::A, "in km"},          {FormField::VOBTU, "in s"},
      {FormField::Vc, "in km/h"},       {FormField::Vmi, "in km/h"},
      {FormField::Cotmin, "in m"},      {FormField::Cotmax, "in m"},
      {FormField::Cotmed, "in m"},      {FormField::Lat_g, "degrees"},
      {FormField::Lat_m, "minutes"},    {FormField::Lat_s, "seconds"},
      {FormField::Lon_g, "degrees"},    {FormField::Lon_m, "minutes"},
      {FormField::Lon_s, "seconds"},    {FormField::Az_g, "degrees"},
      {FormField::Az_m, "minutes"},     {FormField::Az_s, "seconds"},
      {FormField::Mf, "scale 1:VALUE"}, {FormField::Emis, "S for south"},
      {FormField::Gree, "W for west"}};
  for (const CalcKey* key = KeysBegin(); key != KeysEnd(); ++key) {
    const std::string option = "--" + std::string(key->name) + " VALUE";
    const std::string text = OptionHelp(help, option);
    SCOPED_TRACE(option + ": " + text);
    ASSERT_FALSE(text.empty());
    // A key with no form field must say in its help that it sets none and affects neither.
    if (!key->field) {
      for (const char* word : {"none", "neither"})
        EXPECT_NE(text.find(word), std::string::npos);
      continue;
    }
    const FormFieldInfo& info = FieldInfo(*key->field);
    EXPECT_NE(text.find("\"" + cp1252::ToUtf8(info.label) + "\""), std::string::npos);
    EXPECT_NE(text.find(units.at(*key->field)), std::string::npos);
    // The help gives a field width - 1 characters; a one-character field must be described as a
    // choice of letters or a blank, longer ones by their length.
    const std::size_t length = info.width - 1;
    if (length == 1) {
      EXPECT_NE(text.find("One of"), std::string::npos);
      EXPECT_NE(text.find("a blank"), std::string::npos);
    } else {
      EXPECT_NE(text.find("at most " + std::to_string(length) + " characters"), std::string::npos);
      // The help names "." as allowed exactly when the field's filter accepts it.
      const bool decimals = std::string_view(info.filter).find('.') != std::string_view::npos;
      EXPECT_EQ(text.find("Digits and \".\"") != std::string::npos, decimals);
      EXPECT_NE(text.find("Digits"), std::string::npos);
    }
  }
  // Both options' help must say what the computation assumes whatever value is given.
  EXPECT_NE(OptionHelp(help, "--ellipsoid VALUE").find("computes on Hayford"), std::string::npos);
  EXPECT_NE(OptionHelp(help, "--camera VALUE").find("computes as digital"), std::string::npos);
}

TEST(Help, SaysTheConventions) {
  std::string help = Help();
  // Each pass removes one space after a newline and the loop runs until none is left, so all
  // indentation goes; the newlines then become spaces, so every listed phrase can be found across
  // wrapped lines.
  for (std::size_t at; (at = help.find("\n ")) != std::string::npos;)
    help.replace(at, 2, "\n");
  for (std::size_t at; (at = help.find('\n')) != std::string::npos;)
    help[at] = ' ';
  for (const char* words :
       {"counted from south, clockwise through west: 0 flies south, 90 west, 180 north, 270 east",
        "to the right of the direction of flight", "at azimuth 0 the second strip lies west",
        "\"Sl\" (--sensor-length) is the side of the frame along the line of flight",
        "\"Sa\" (--sensor-width) is the side across it",
        "has a base of 328.32 m; entered the other way round, 499.2 m",
        "--lat-hemisphere S puts it south", "--lon-side W west of Greenwich",
        "N, E, a blank or an empty value mean north and east", "speeds in km/h",
        "terrain heights in m", "the shutter time in s",
        "\"Intervalo entre obturaciones\" is the "
        "time between exposures at that operating speed, not at the cruise speed",
        "Exit status:", "Examples:", "$ fotovuelo-calc --example"}) {
    EXPECT_NE(help.find(words), std::string::npos) << words;
  }
}

// Width is counted in code points, not bytes, so accented labels are not counted twice.
TEST(Help, FitsEightyColumns) {
  std::istringstream lines(Help());
  for (std::string line; std::getline(lines, line);)
    EXPECT_LE(Utf8Length(line), 80u) << line;
}

TEST(Help, VersionIsTheProjects) {
  const Outcome r = Calc({"--version"});
  EXPECT_EQ(r.status, kExitOk);
  // The out line is the program name, the version that FOTOVUELO_VERSION gives, and a newline.
  EXPECT_EQ(r.out, "fotovuelo-calc " FOTOVUELO_VERSION "\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Version(), FOTOVUELO_VERSION);
  // Among other options, too, and before any of them is checked.
  EXPECT_EQ(Calc({"--example", "--scale", "1a", "--version"}).status, kExitOk);
}

// Wrapped takes the width, the indent of later lines and a prefix for the first line; a no-break
// space keeps "10 km" together and comes out as a plain space, a newline in the text starts a new
// indented line, "óóó x" fits 5 columns, and a word longer than the width stays whole.
TEST(Help, WrappedKeepsWordsAndNoBreakSpaces) {
  EXPECT_EQ(Wrapped("aaa bbb ccc", 7), "aaa bbb\nccc");
  EXPECT_EQ(Wrapped("aaa bbb ccc", 7, "  ", "> "), "> aaa\n  bbb\n  ccc");
  EXPECT_EQ(Wrapped("a 10\u00a0km", 5), "a\n10 km");
  EXPECT_EQ(Wrapped("one\ntwo", 80, "  "), "one\n  two");
  EXPECT_EQ(Wrapped("\u00f3\u00f3\u00f3 x", 5), "\u00f3\u00f3\u00f3 x");
  EXPECT_EQ(Wrapped("abcdefgh ij", 4), "abcdefgh\nij");
}

// The conventions the help states, checked against the computation.

std::string Report(std::vector<std::string> args) {
  // Every convention check starts from the worked example and adds its options after it.
  args.insert(args.begin(), "--example");
  const Outcome r = Calc(args);
  EXPECT_EQ(r.status, kExitOk) << r.err;
  return r.out;
}

// std::stod reads the number after "label = " and ignores what follows; a missing label fails the
// expectation and gives NAN, so comparisons on it fail instead of reading past the text.
double Figure(const std::string& report, const std::string& label) {
  const std::size_t at = report.find(label + " = ");
  EXPECT_NE(at, std::string::npos) << label;
  return at == std::string::npos ? NAN : std::stod(report.substr(at + label.size() + 3));
}

TEST(Conventions, FrameSidesAlongAndAcross) {
  const std::vector<std::string> frame = {"--camera",      "digital", "--scale",      "12000",
                                          "--area-length", "3",       "--area-width", "4"};
  auto way = frame;
  way.insert(way.end(), {"--sensor-length", "68.4", "--sensor-width", "104"});
  // Only the side along the flight changes the base: 499.2 / 328.32 = 104 / 68.4.
  EXPECT_DOUBLE_EQ(Figure(Report(way), "Base fotogramétrica m"), 328.32);
  auto other = frame;
  other.insert(other.end(), {"--sensor-length", "104", "--sensor-width", "68.4"});
  EXPECT_DOUBLE_EQ(Figure(Report(other), "Base fotogramétrica m"), 499.2);
}

TEST(Conventions, IntervalBetweenExposuresIsAtTheOperatingSpeed) {
  const std::string report = Report({});
  const double base = Figure(report, "Base fotogramétrica m");
  const double operating = Figure(report, "Velocidad de operación del avión Km/h");
  const double interval = Figure(report, "Intervalo entre obturaciones sg");
  // The speed in km/h over 3.6 is m/s, so base / (speed / 3.6) is the time between exposures in
  // seconds.
  EXPECT_NEAR(interval, base / operating * 3.6, 1e-5);
  EXPECT_GT(std::fabs(interval - base / 250 * 3.6), 1.0);  // not at the cruise speed, 250 km/h
}

// Latitude and longitude of a centre, in signed degrees, from the CSV.
std::map<std::string, std::pair<double, double>> Centres(std::vector<std::string> args) {
  // A 3 x 4 area gives few exposures; the CSV's first line is a header and is read away below.
  args.insert(args.end(), {"--area-length", "3", "--area-width", "4", "--format", "csv"});
  std::istringstream csv(Report(args));
  std::map<std::string, std::pair<double, double>> out;
  std::string line;
  std::getline(csv, line);
  while (std::getline(csv, line)) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');)
      cells.push_back(cell);
    // The key is six characters of the third cell after its first, e.g. S01E02; the tests below
    // use S for strip and E for exposure in it. Cells 4 and 5 are signed latitude and longitude,
    // and at throws if a row has fewer than six cells.
    out[cells.at(2).substr(1, 6)] = {std::stod(cells.at(4)), std::stod(cells.at(5))};
  }
  return out;
}

TEST(Conventions, AzimuthFromSouthClockwiseThroughWestStripsToTheRight) {
  // Azimuth 0 flies south; the second strip lies west, to the right.
  auto c = Centres({});
  // At azimuth 0 the second exposure is further south on the same meridian, and the second strip
  // is further west.
  EXPECT_LT(c["S01E02"].first, c["S01E01"].first);
  EXPECT_DOUBLE_EQ(c["S01E02"].second, c["S01E01"].second);
  EXPECT_LT(c["S02E01"].second, c["S01E01"].second);
  // 90 flies west; the second strip lies north.
  c = Centres({"--az-deg", "90"});
  EXPECT_LT(c["S01E02"].second, c["S01E01"].second);
  EXPECT_GT(c["S02E01"].first, c["S01E01"].first);
  // 180 flies north, the second strip east; 270 flies east, the second strip south.
  c = Centres({"--az-deg", "180"});
  EXPECT_GT(c["S01E02"].first, c["S01E01"].first);
  EXPECT_GT(c["S02E01"].second, c["S01E01"].second);
  c = Centres({"--az-deg", "270"});
  EXPECT_GT(c["S01E02"].second, c["S01E01"].second);
  EXPECT_LT(c["S02E01"].first, c["S01E01"].first);
  // In the other hemispheres too.
  c = Centres({"--lat-hemisphere", "S", "--lon-side", "E"});
  EXPECT_LT(c["S01E01"].first, 0);
  EXPECT_LT(c["S01E02"].first, c["S01E01"].first);
  EXPECT_LT(c["S02E01"].second, c["S01E01"].second);
}

TEST(Conventions, HemisphereLettersBlankAndEmpty) {
  for (const char* north : {"N", " ", ""}) {
    // "N" goes with "E"; a blank and an empty value are given to both hemisphere options alike.
    const auto c =
        Centres({"--lat-hemisphere", north, "--lon-side", north[0] == 'N' ? "E" : north});
    EXPECT_GT(c.at("S01E01").first, 0) << "'" << north << "'";
    EXPECT_GT(c.at("S01E01").second, 0) << "'" << north << "'";
  }
  const auto c = Centres({"--lat-hemisphere", "S", "--lon-side", "W"});
  EXPECT_LT(c.at("S01E01").first, 0);
  EXPECT_LT(c.at("S01E01").second, 0);
}

// The manual pages: each renders without a warning; fotovuelo-calc's lists
// every key.

struct Shell {
  int status;
  std::string output;
};

// Standard error is merged into the output; status is -1 when popen fails or the shell did not
// exit normally.
Shell RunShell(const std::string& command) {
  Shell run{-1, {}};
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr)
    return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    run.output.append(buffer, n);
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// FOTOVUELO_MANUAL_PAGES is a comma-separated list of page paths, each installed beside its own
// ".gz".
std::vector<std::string> ManualPages() {
  std::vector<std::string> pages;
  std::istringstream list(FOTOVUELO_MANUAL_PAGES);
  for (std::string page; std::getline(list, page, ',');)
    pages.push_back(page);
  return pages;
}

TEST(ManualPages, RenderWithoutWarnings) {
  const std::vector<std::string> pages = ManualPages();
  ASSERT_FALSE(pages.empty());
  for (const std::string& page : pages) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(std::filesystem::exists(page)) << "build the target fotovuelo-manual-pages";
    ASSERT_TRUE(std::filesystem::exists(page + ".gz"));
    // -ww turns on all warnings and -z drops the formatted output, so anything printed is a
    // warning or error.
    const Shell groff = RunShell("groff -ww -man -z '" + page + "'");
    EXPECT_EQ(groff.status, 0) << groff.output;
    EXPECT_EQ(groff.output, "") << "groff -ww -man -z warns (groff-base)";
    // Installed compressed as Debian wants: gzip -9n, the same text.
    const Shell same = RunShell("gzip -dc '" + page + ".gz' | cmp - '" + page + "'");
    EXPECT_EQ(same.status, 0) << same.output;
  }
}

TEST(ManualPages, FotovueloCalcPageIsTheHelp) {
  std::string page;
  for (const std::string& path : ManualPages()) {
    // The page is found by its path's ending; with none, page stays empty and the assertion stops
    // the test.
    if (path.ends_with("/fotovuelo-calc.1")) {
      std::ifstream file(path);
      page.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
  }
  ASSERT_FALSE(page.empty());
  EXPECT_NE(page.find(".TH FOTOVUELO-CALC \"1\""), std::string::npos);
  EXPECT_NE(page.find("fotovuelo-calc " FOTOVUELO_VERSION), std::string::npos);
  for (const CalcKey* key = KeysBegin(); key != KeysEnd(); ++key) {
    // The page source writes each hyphen as \-, so a key such as az-deg is looked for as
    // \fB\-\-az\-deg\fR VALUE.
    std::string option = "\\-\\-";
    for (const char c : key->name)
      option += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find("\\fB" + option + "\\fR VALUE"), std::string::npos) << key->name;
  }
  for (const char* words : {".SS \"Conventions:\"", "counted from south", "fotovuelo (1)"})
    EXPECT_NE(page.find(words), std::string::npos) << words;
}

}  // namespace
}  // namespace fotovuelo::cli
