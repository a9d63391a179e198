// fotovuelo-calc --form with saved flights and standard input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/calc_command.h"
#include "compute/calculo.h"
#include "flightfile/flight_file.h"
#include "text/char_set.h"

namespace fotovuelo::cli {
namespace {

using flightfile::Flight;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome Calc(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunCalc(args, out, err);
  return {status, out.str(), err.str()};
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string TempPath(const std::string& name) {
  return (std::filesystem::path(::testing::TempDir()) / name).string();
}

std::string Save(const std::string& name, const std::string& bytes) {
  const std::string path = TempPath(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// WriteFlight gives a variant; the test expects the string alternative, and std::get throws if the
// variant holds something else.
std::string SaveFlight(const std::string& name, const Flight& flight) {
  const auto bytes = flightfile::WriteFlight(flight);
  EXPECT_TRUE(std::holds_alternative<std::string>(bytes));
  return Save(name, std::get<std::string>(bytes));
}

// The same flight as options, one per key of the form.
std::vector<std::string> AsOptions(const Flight& flight) {
  std::vector<std::string> args;
  for (const flightfile::FlightKey& key : flightfile::FormKeys()) {
    args.push_back("--" + std::string(key.name));
    args.push_back(flightfile::ValueOf(key, flight));
  }
  return args;
}

// The southern-western block of tests/data, with the rest of a record around
// it, which the computation does not read.
Flight SouthernWestern() {
  Flight flight;
  flight.texts = FormTexts::WorkedFlight().texts;
  flight[FormField::Lat_g] = "33";
  flight[FormField::Lat_m] = "30";
  flight[FormField::Lat_s] = "12.75";
  flight[FormField::Emis] = "S";
  flight[FormField::Lon_g] = "70";
  flight[FormField::Lon_m] = "15";
  flight[FormField::Lon_s] = "7.125";
  flight[FormField::Gree] = "W";
  flight[FormField::Az_g] = "135";
  flight[FormField::Az_m] = "0";
  flight[FormField::Az_s] = "30";
  flight.ellipsoid = flightfile::Ellipsoid::kHayford;
  flight.camera = flightfile::Camera::kDigital;
  flight.purpose_photointerpretation = true;
  flight.zone_mountain = true;
  // The info lines carry a byte above 0x7F, an equals sign, a hash and quotes, and the note a
  // backslash; the file writer must keep them without changing the report.
  flight.info = {"Formato=SR", "Ampliaci\xF3n hasta 5 veces", "dl=0.05mm # \"exacto\""};
  flight.note = "Cordillera \\ sur";
  return flight;
}

TEST(FlightForm, SavedFlightComputesAsItsKeysGivenAsOptions) {
  const std::string golden =
      ReadBytes(std::string(FOTOVUELO_TEST_DATA) + "/southern_western_hayford_digital.txt");
  const Flight flight = SouthernWestern();
  const Outcome saved = Calc({"--raw", "--form", SaveFlight("southern.vuelo", flight)});
  EXPECT_EQ(saved.status, kExitOk) << saved.err;
  EXPECT_EQ(saved.out, golden);
  // The computation of the flight's own texts and buttons, without a file.
  static char report[kReportBufferSize];
  ASSERT_FALSE(Calculo(flight.Form(), report, sizeof report));
  EXPECT_EQ(std::string(report), golden);

  // Flights the computation takes and flights it refuses alike: the file and
  // the options give the same status, report and message.
  std::mt19937 random(7);
  int computed = 0;
  int refused = 0;
  for (int run = 0; run < 60; ++run) {
    Flight changed = flight;
    for (int k = 0; k < 3; ++k) {
      const FormFieldInfo& info = AllFields()[random() % kFormFieldCount];
      const CharSet accepted(info.filter);
      std::string text;
      // The bound is drawn again on every check, so the text stays shorter than the field width.
      // Only characters the field's filter accepts are added, so every value passes the form and
      // any refusal comes from the computation.
      while (text.size() < random() % info.width) {
        const auto c = static_cast<char>(random() % 128);
        if (accepted.Has(c))
          text.push_back(c);
      }
      changed[info.field] = text;
    }
    // Three random draws pick ellipsoid and camera values, which lets some flights fail because no
    // choice was made.
    changed.ellipsoid = static_cast<flightfile::Ellipsoid>(random() % 3);
    changed.camera = static_cast<flightfile::Camera>(random() % 3);
    const Outcome from_file = Calc({"--form", SaveFlight("changed.vuelo", changed)});
    std::vector<std::string> args = AsOptions(changed);
    const Outcome from_options = Calc(args);
    EXPECT_EQ(from_file.status, from_options.status);
    EXPECT_EQ(from_file.out, from_options.out);
    EXPECT_EQ(from_file.err, from_options.err);
    computed += from_file.status == kExitOk;
    refused += from_file.status == kExitRefused;
  }
  // Both counts must pass 5, so the comparison is known to have covered computed and refused
  // flights alike.
  EXPECT_GT(computed, 5);
  EXPECT_GT(refused, 5);
}

// The program as a shell runs it: `--form -` reads standard input, and reads
// what an editor elsewhere may save (a byte-order mark, CR LF or CR line
// ends, comments after values).
TEST(FlightForm, FormFromStandardInput) {
  const std::string program = FOTOVUELO_CALC;
  const std::string golden =
      ReadBytes(std::string(FOTOVUELO_TEST_DATA) + "/southern_western_hayford_digital.txt");
  const auto run = [&](const std::string& input_path, const std::string& args) {
    const std::string out = TempPath("stdin.out");
    const std::string command =
        "'" + program + "' " + args + " < '" + input_path + "' > '" + out + "' 2>&1";
    const int raw = std::system(command.c_str());
    // With 2>&1, errors land in the same file as the report, so out holds both and err stays
    // empty.
    return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadBytes(out), {}};
  };
  const std::string saved = SaveFlight("stdin.vuelo", SouthernWestern());
  Outcome r = run(saved, "--raw --form -");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, golden);

  // The file opens with a byte-order mark and mixes CR LF, bare CR and LF line ends, with comments
  // after values and a quoted value. It must still give the golden report.
  const std::string edited = Save("edited.form",
                                  "\xEF\xBB\xBF# edited elsewhere\r\n"
                                  "lat-deg = 33 # degrees\r\nlat-min = 30\r\nlat-sec = 12.75\r\n"
                                  "lat-hemisphere = S\rlon-deg = 70\rlon-min = 15\r"
                                  "lon-sec = 7.125\nlon-side = \"W\"\naz-deg = 135\n"
                                  "az-min = 0\naz-sec = 30\nellipsoid = hayford\n"
                                  "camera = digital # no film\n");
  r = run(edited, "--example --raw --form -");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, golden);

  const std::string bad = Save("bad.form", "scale = 15000\n\nfocal = 15,2\n");
  r = run(bad, "--example --form -");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out,
            "fotovuelo-calc: <stdin>:3: focal: ',' is not accepted (the field takes \"0-9.\")\n");
}

}  // namespace
}  // namespace fotovuelo::cli
