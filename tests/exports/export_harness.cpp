/*
 * Helpers the export tests run on. Calc drives the calculator's entry point inside this process
 * through string streams, while Shell, Quoted and Tool run external readers through the shell on
 * files placed in FreshDirectory. ReportLines and DmsDegrees turn the report's exposure lines into
 * labels and signed degrees, and AgreesWithReport checks a file's number against such a text.
 * ParseOgrinfo turns an ogrinfo listing into features whose fields and positions the reader tests
 * compare with the report.
 */
#include "export_harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "cli/calc_command.h"

namespace fotovuelo::exports_test {

Outcome Calc(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Outcome run;
  // The string streams collect what would go to standard output and standard error, and the status
  // is RunCalc's return value.
  run.status = cli::RunCalc(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

Outcome Shell(const std::string& command) {
  Outcome run;
  FILE* pipe = ::popen(command.c_str(), "r");
  // If the pipe cannot be opened, the Outcome keeps its default status of -1 and an empty output.
  if (pipe == nullptr)
    return run;
  char buffer[4096];
  std::size_t n;
  // Appending exactly n bytes keeps any bytes the command writes, until end of file.
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    run.out.append(buffer, n);
  const int status = ::pclose(pipe);
  // A command ended by a signal has no exit code and is reported as -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    // Each single quote closes the quoting, adds an escaped quote and reopens, so it's becomes
    // 'it'\''s'.
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

std::string FreshDirectory() {
  // The process id keeps test processes apart, and the counter keeps apart two directories made by
  // one test.
  static std::atomic<int> counter{0};
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "fotovuelo-exports-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++) + "-" + (info ? info->name() : "test");
  for (char& c : name) {
    // Every character other than a letter, digit or dash becomes a dash, so a parameterised name
    // such as Blocks/ExportReaders.X/0 cannot add path levels.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
      c = '-';
  }
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
  // Removing first empties a directory left with the same name by an earlier run.
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path.string();
}

std::string ReadFile(const std::string& path) {
  // Binary mode compares the file byte for byte with standard output, with no newline translation.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool Exists(const std::string& path) {
  return std::filesystem::exists(path);
}

std::vector<std::string> DirectoryEntries(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  // Sorted because directory_iterator gives no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

std::string Tool(const char* name) {
  // Found by CMake at configure time; empty when it was not.
  const std::pair<std::string_view, const char*> tools[] = {
      {"ogrinfo", FOTOVUELO_OGRINFO},
      {"gdalinfo", FOTOVUELO_GDALINFO},
      {"xmllint", FOTOVUELO_XMLLINT},
      {"rsvg-convert", FOTOVUELO_RSVG_CONVERT},
      {"gdal_translate", FOTOVUELO_GDAL_TRANSLATE},
  };
  const char* path = "";
  for (const auto& [tool, configured] : tools) {
    // A name not in the table leaves path empty and fails like an unconfigured tool.
    if (tool == name)
      path = configured;
  }
  if (*path == '\0' || !Exists(path)) {
    ADD_FAILURE() << name << " was not found; scripts/install-deps.sh installs it (gdal-bin, "
                  << "libxml2-utils, librsvg2-bin)";
    // "false" is a command that exits nonzero, so a shell line built on it fails instead of
    // silently passing.
    return "false";
  }
  return path;
}

std::vector<ReportLine> ReportLines(const std::string& report) {
  // Ø32, or Ø[3,2] in a block of more than 20 strips or exposures.
  static const std::regex line(
      R"(^(Ø(?:\d+|\[\d+,\d+\])) = (.*)      Long(?:\d+|\[\d+,\d+\]) = (.*)$)");
  std::vector<ReportLine> lines;
  std::istringstream in(report);
  std::string text;
  while (std::getline(in, text)) {
    std::smatch m;
    if (std::regex_match(text, m, line)) {
      ReportLine l;
      l.label = m[1];
      l.latitude_dms = m[2];
      l.longitude_dms = m[3];
      l.latitude = DmsDegrees(l.latitude_dms);
      l.longitude = DmsDegrees(l.longitude_dms);
      lines.push_back(std::move(l));
    }
  }
  return lines;
}

double DmsDegrees(const std::string& text) {
  // Three groups of digits with exactly three decimals on the seconds, then the rest as the
  // letter: 39° 58' 30.501"N gives 39 + 58/60 + 30.501/3600 ≈ 39.975139.
  static const std::regex dms(R"#(^(\d+)° (\d+)' (\d+)\.(\d{3})"(.*)$)#");
  std::smatch m;
  if (!std::regex_match(text, m, dms)) {
    ADD_FAILURE() << "not a coordinate of the report: " << text;
    // NaN makes every comparison false, so AgreesWithReport rejects the value as well.
    return NAN;
  }
  const double value =
      std::stod(m[1]) + std::stod(m[2]) / 60 + (std::stod(m[3]) + std::stod(m[4]) / 1000) / 3600;
  const std::string letter = m[5];
  return letter == "S" || letter == "W" ? -value : value;
}

bool AgreesWithReport(double degrees, const std::string& report_text, bool longitude) {
  const double shown = DmsDegrees(report_text);
  double difference = degrees - shown;
  if (longitude)
    difference = std::remainder(difference, 360.0);
  // Beyond the text's value, away from zero, by at most a thousandth of a second.
  const double outward = shown < 0 || (shown == 0 && degrees < 0) ? -difference : difference;
  const double slack = 1e-5 / 3600;
  // Against 30.501", a file value of 30.5014" is inside the range; 30.5025" or 30.5009" is
  // outside.
  return outward >= -slack && outward <= 0.001 / 3600 + slack;
}

std::string OgrFeature::Field(const std::string& name) const {
  for (const auto& [key, value] : fields) {
    if (key == name)
      return value;
  }
  // An absent field returns a text that matches no real value and names the field in a failed
  // expectation.
  return "(missing field " + name + ")";
}

std::vector<OgrFeature> ParseOgrinfo(const std::string& output) {
  static const std::regex feature(R"(^OGRFeature\((.*)\):\d+$)");
  static const std::regex field(R"(^  ([^ ]+) \([A-Za-z0-9]+\) = (.*)$)");
  static const std::regex geometry(R"(^  (POINT|LINESTRING|MULTILINESTRING)( Z)? \((.*)\)$)");
  std::vector<OgrFeature> features;
  std::istringstream in(output);
  std::string text;
  while (std::getline(in, text)) {
    std::smatch m;
    if (std::regex_match(text, m, feature)) {
      features.emplace_back();
      features.back().layer = m[1];
    } else if (features.empty()) {
      continue;
    } else if (std::regex_match(text, m, field)) {
      features.back().fields.emplace_back(m[1], m[2]);
    } else if (std::regex_match(text, m, geometry)) {
      OgrFeature& f = features.back();
      f.geometry = m[1];
      const bool z = m[2].matched;
      std::string list = m[3];
      for (char& c : list) {
        // Turning brackets and commas into blanks flattens the parts of a MULTILINESTRING into one
        // list of positions, one part after the other.
        if (c == ',' || c == '(' || c == ')')
          c = ' ';
      }
      std::istringstream numbers(list);
      double x, y, altitude = 0;
      // Reading stops at the first failed read. With Z, each position takes three numbers.
      while (numbers >> x >> y && (!z || numbers >> altitude)) {
        f.positions.emplace_back(x, y);
        if (z)
          f.altitudes.push_back(altitude);
      }
    }
  }
  return features;
}

}  // namespace fotovuelo::exports_test
