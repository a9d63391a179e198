// fotovuelo-calc --format analysis and the planning keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/analysis_text.h"
#include "cli/calc_command.h"
#include "compute/calculo.h"
#include "exports/flight_analysis.h"
#include "text/cp1252.h"

namespace fotovuelo::cli {
namespace {

// Holds what one run leaves behind: the exit status and the full text written to each stream.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the command in-process on string streams, so the tests can read the exact stdout and stderr
// text without starting a process.
Outcome Calc(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunCalc(args, out, err);
  return {status, out.str(), err.str()};
}

// The analysis text computed here from the library, for comparison: the
// geodesy group included, as the exports lay the exact block.
std::string Expected(const analysis::PlanningInputs& in) {
  // The tests compare --example runs against this text, so it matches only while --example stands
  // for the worked flight. EXPECT_FALSE fails the test if ComputeFlight returns a refusal.
  auto flight = std::make_unique<FlightResult>();
  EXPECT_FALSE(ComputeFlight(FormTexts::WorkedFlight(), *flight));
  return analysis::AnalysisText(exports::AnalyseFlight(*flight, in));
}

// Turns the Windows text into the form the default output prints: UTF-8, with each CR dropped when
// an LF follows it. For example, "a\r\nb" becomes "a\nb", while a lone CR stays.
std::string Readable(const std::string& bytes) {
  std::string text = cp1252::ToUtf8(bytes);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
      out.push_back(text[i]);
  }
  return out;
}

// Sets every planning key with a value. PlanningOfTheArguments must hold the same values, with
// "+2" read as 2, for the comparisons to hold; change one and you must change the other.
const std::vector<std::string> kPlanning = {
    "--pixel-size", "9",  "--camera-cycle",      "2",   "--date",       "2026-06-21",
    "--utc-offset", "+2", "--wind-from",         "270", "--wind-speed", "40",
    "--bank-angle", "25", "--sun-min-elevation", "35"};

analysis::PlanningInputs PlanningOfTheArguments() {
  analysis::PlanningInputs in;
  in.pixel_size_um = 9;
  in.camera_cycle_s = 2;
  in.date = analysis::CalendarDate{2026, 6, 21};
  in.utc_offset_h = 2;
  in.wind_from_deg = 270;
  in.wind_speed_kmh = 40;
  in.bank_angle_deg = 25;
  in.sun_min_elevation_deg = 35;
  return in;
}

// Without --raw, the output is the expected Windows text made readable, with no CR left. The spot
// checks search for the µ and ° characters as UTF-8.
TEST(FormatAnalysis, PrintsTheTextAsUtf8) {
  std::vector<std::string> args = {"--example", "--format", "analysis"};
  args.insert(args.end(), kPlanning.begin(), kPlanning.end());
  const Outcome r = Calc(args);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, Readable(Expected(PlanningOfTheArguments())));
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
  EXPECT_NE(r.out.find("\nTamaño del píxel µm = 9\n"), std::string::npos);
  EXPECT_NE(r.out.find("\nAlabeo en los virajes ° = 25\n"), std::string::npos);
  EXPECT_NE(r.out.find("\nElevación mínima para fotografiar ° = 35\n"), std::string::npos);
  EXPECT_NE(r.out.find("\nViento desde ° = 270\n"), std::string::npos);
}

// --raw writes the Windows-1252 bytes and CR LF line ends unchanged. With no planning keys given,
// the expected inputs are all empty.
TEST(FormatAnalysis, RawIsTheWindowsText) {
  const Outcome r = Calc({"--example", "--format", "analysis", "--raw"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, Expected(analysis::PlanningInputs{}));
}

// A flight with no planning keys still gets an analysis. It contains a line asking for the pixel
// size, plus figures such as the turn radius that need none of the keys.
TEST(FormatAnalysis, AnOldFlightGivesAnAnalysisAtOnce) {
  const Outcome r = Calc({"--example", "--format", "analysis"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_NE(r.out.find("\nIndique «Tamaño del píxel» (µm)"), std::string::npos);
  EXPECT_NE(r.out.find("\nRadio de viraje m = 1351\n"), std::string::npos);
  // Empty values are empty fields.
  const Outcome empty = Calc({"--example", "--format", "analysis", "--pixel-size=", "--date", ""});
  // An empty value can be spelled two ways: --pixel-size= or --date followed by an empty argument.
  // Both must give the same text as leaving the keys out.
  EXPECT_EQ(empty.status, kExitOk) << empty.err;
  EXPECT_EQ(empty.out, r.out);
}

// The planning keys are parsed with any format, but only the analysis reads them, so the default
// output is the same with or without them.
TEST(FormatAnalysis, PlanningKeysAreAcceptedWithOtherFormats) {
  const Outcome plain = Calc({"--example"});
  const Outcome with = Calc({"--example", "--pixel-size", "9", "--date", "2026-06-21"});
  EXPECT_EQ(with.status, kExitOk);
  EXPECT_EQ(with.out, plain.out);
}

// Values the field would refuse as typed stop at parsing: a character outside the field's set, or
// more than 6 characters. These exit with kExitUsage, print nothing on stdout, and write one
// stderr line naming the option.
TEST(FormatAnalysis, ValuesAsTypedAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--pixel-size", "9um"},
       "fotovuelo-calc: --pixel-size: pixel size (Tamaño del píxel) does not take the character "
       "'u' (it takes \"0-9.\")\n"},
      {{"--wind-speed", "-4"},
       "fotovuelo-calc: --wind-speed: wind speed (Velocidad del viento) does not take the "
       "character '-' (it takes \"0-9.\")\n"},
      {{"--date", "2026-06-21T"},
       "fotovuelo-calc: --date: date (Fecha) does not take the character 'T' (it takes "
       "\"0-9-\")\n"},
      {{"--camera-cycle", "1234567"},
       "fotovuelo-calc: --camera-cycle: camera cycle (Ciclo de la cámara) takes at most 6 "
       "characters\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--example", "--format", "analysis"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome r = Calc(args);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.message);
  }
}

// Values that pass as typed but fail the analysis's checks exit with kExitRefused and a "cannot
// analyse" message. The cases are a zero size, 29 February in a year that is not a leap year, an
// offset above 14, and a second decimal point.
TEST(FormatAnalysis, RefusedValuesExitThree) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--pixel-size", "0"},
       "fotovuelo-calc: cannot analyse the flight: --pixel-size: pixel size (Tamaño del píxel) "
       "must be greater than 0\n"},
      {{"--date", "2026-02-29"},
       "fotovuelo-calc: cannot analyse the flight: --date: date (Fecha) is not a day of the "
       "calendar\n"},
      {{"--utc-offset", "15"},
       "fotovuelo-calc: cannot analyse the flight: --utc-offset: UTC offset (Diferencia con UTC) "
       "must not be greater than 14\n"},
      {{"--bank-angle", "1.2."},
       "fotovuelo-calc: cannot analyse the flight: --bank-angle: bank angle (Alabeo en los "
       "virajes) is not a number\n"},
      // The flight's own refusals come first.
      {{"--focal", "0", "--pixel-size", "0"},
       "fotovuelo-calc: cannot compute the flight: --focal: focal length (f) must be greater "
       "than 0\n"},
  };
  // Each case runs separately with the worked flight and the analysis format. It must leave stdout
  // empty and produce exactly its message on stderr.
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--example", "--format", "analysis"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome r = Calc(args);
    EXPECT_EQ(r.status, kExitRefused);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.message);
  }
}

// A saved flight's planning keys feed the analysis; the options override
// them one by one, and an old flight without them reads as empty fields.
TEST(FormatAnalysis, TheFormFileCarriesThePlanningKeys) {
  // The file lives in gtest's temporary directory and is rewritten further down before being
  // removed.
  const std::string path = ::testing::TempDir() + "/planned.vuelo";
  {
    // Binary mode keeps each "\n" as a single LF on every platform.
    std::ofstream file(path, std::ios::binary);
    file << "# Fotovuelo flight\nfile-version = 1\n"
            "pixel-size = 9\ncamera-cycle = 2\ndate = 2026-06-21\nutc-offset = +2\n"
            "sun-min-elevation = 35\nwind-from = 90\nwind-speed = 40\nbank-angle = 25\n";
  }
  // The file gives an east wind; the option turns it to the west.
  const Outcome r =
      Calc({"--example", "--form", path, "--format", "analysis", "--wind-from", "270"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, Readable(Expected(PlanningOfTheArguments())));

  // Without the option, the file's east wind stands, so the expected inputs differ from the
  // arguments only in wind_from_deg.
  const Outcome from_file = Calc({"--example", "--form", path, "--format", "analysis"});
  analysis::PlanningInputs east = PlanningOfTheArguments();
  east.wind_from_deg = 90;
  EXPECT_EQ(from_file.out, Readable(Expected(east)));

  // An option given empty empties the file's field.
  const Outcome emptied =
      Calc({"--example", "--form", path, "--format", "analysis", "--pixel-size="});
  // The expected pixel size is reset to no value rather than zero, because a zero would be
  // refused, as RefusedValuesExitThree shows.
  analysis::PlanningInputs no_pixel = east;
  no_pixel.pixel_size_um.reset();
  EXPECT_EQ(emptied.out, Readable(Expected(no_pixel)));

  // A value the field would not take as typed is refused with the file's line.
  {
    std::ofstream file(path, std::ios::binary);
    file << "scale = 15000\nbank-angle = 2O\n";
  }
  const Outcome bad = Calc({"--example", "--form", path, "--format", "analysis"});
  EXPECT_EQ(bad.status, kExitUsage);
  EXPECT_EQ(bad.err, "fotovuelo-calc: " + path +
                         ":2: bank-angle: does not take the character 'O' (it takes \"0-9.\")\n");
  std::remove(path.c_str());
}

// --help must name each planning key and the analysis format.
TEST(FormatAnalysis, HelpListsThePlanningKeys) {
  const Outcome r = Calc({"--help"});
  EXPECT_EQ(r.status, kExitOk);
  for (const char* key : {"--pixel-size", "--camera-cycle", "--date", "--utc-offset",
                          "--sun-min-elevation", "--wind-from", "--wind-speed", "--bank-angle"}) {
    EXPECT_NE(r.out.find(key), std::string::npos) << key;
  }
  EXPECT_NE(r.out.find("analysis"), std::string::npos);
}

}  // namespace
}  // namespace fotovuelo::cli
