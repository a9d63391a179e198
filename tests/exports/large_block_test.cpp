// Blocks beyond 20 x 20: the report, every export and --format json hold the
// whole block, and GDAL reads every centre and every strip back. A 60 x 40
// block is read centre by centre; the largest block, 500 x 500, by count.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "export_harness.h"

namespace fotovuelo::exports_test {
namespace {

// 1380 m x 2415 m steps: 55 km is 40 exposures, 144 km 60 strips.
const std::vector<std::string> kSixtyByForty = {"--example", "--area-length", "55", "--area-width",
                                                "144"};
// Steps of 50 m both ways: 25 x 25 km is 500 x 500, the largest block.
const std::vector<std::string> kLargest = {
    "--example", "--scale",           "1000", "--sensor-length", "100", "--sensor-width",
    "100",       "--forward-overlap", "50",   "--side-overlap",  "50",  "--area-length",
    "25",        "--area-width",      "25"};

std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The sum of the "Feature Count" lines of `ogrinfo -so`: every layer asked.
long FeatureCount(const std::string& file, const std::string& options, const std::string& layers) {
  const std::string command = Tool("ogrinfo") + " -ro -so " + options + " " +
                              (layers.empty() ? "-al " : "") + Quoted(file) + " " + layers;
  const Outcome listing = Shell(command);
  EXPECT_EQ(listing.status, 0) << command;
  static const std::regex count(R"(Feature Count: (\d+))");
  long total = 0;
  for (auto it = std::sregex_iterator(listing.out.begin(), listing.out.end(), count);
       it != std::sregex_iterator(); ++it) {
    total += std::stol((*it)[1]);
  }
  return total;
}

// The report holds every centre in order, each label naming its exposure
// and strip apart, and the first and last lines are where they belong.
TEST(LargeBlock, TheReportLabelsEveryCentreUnambiguously) {
  const Outcome report = Calc(kSixtyByForty);
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_NE(report.out.find("Número de fotos por faja = 40\n"), std::string::npos);
  EXPECT_NE(report.out.find("Número de fajas = 60\n"), std::string::npos);
  const std::vector<ReportLine> lines = ReportLines(report.out);
  ASSERT_EQ(lines.size(), 2400u);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string label =
        "Ø[" + std::to_string(k % 40 + 1) + "," + std::to_string(k / 40 + 1) + "]";
    ASSERT_EQ(lines[k].label, label);
  }
  // The line's own "Long" label repeats it.
  EXPECT_NE(report.out.find("      Long[40,60] = "), std::string::npos);
}

// The 60 x 40 block in JSON and SVG (GDAL reads the others centre by centre
// in the readers' test): ids S01E01 to S60E40, strip and exposure apart.
TEST(LargeBlock, JsonAndSvgHoldEveryCentreWithItsIds) {
  const Outcome json = Calc(With(kSixtyByForty, {"--format", "json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  const auto& centres = doc["centres"];
  ASSERT_EQ(centres.size(), 2400u);
  for (std::size_t k = 0; k < centres.size(); ++k) {
    const int strip = static_cast<int>(k / 40) + 1, exposure = static_cast<int>(k % 40) + 1;
    char id[16];
    std::snprintf(id, sizeof id, "S%02dE%02d", strip, exposure);
    ASSERT_EQ(centres[k]["id"], id);
    ASSERT_EQ(centres[k]["strip"], strip);
    ASSERT_EQ(centres[k]["exposure"], exposure);
    ASSERT_EQ(centres[k]["label"],
              "Ø[" + std::to_string(exposure) + "," + std::to_string(strip) + "]");
  }

  const std::string svg = FreshDirectory() + "/block.svg";
  ASSERT_EQ(Calc(With(kSixtyByForty, {"--format", "svg", "--output", svg})).status, 0);
  const Outcome lint = Shell(Tool("xmllint") + " --noout " + Quoted(svg));
  EXPECT_EQ(lint.status, 0);
  const std::string text = ReadFile(svg);
  std::size_t circles = 0;
  for (std::size_t at = text.find("<circle class=\"centre\" id=\"S"); at != std::string::npos;
       at = text.find("<circle class=\"centre\" id=\"S", at + 1)) {
    ++circles;
  }
  EXPECT_EQ(circles, 2400u);
  EXPECT_NE(text.find("id=\"S60E40\""), std::string::npos);
}

// The largest block: 250,000 centres in every format, counted by their readers.
TEST(LargeBlock, TheLargestBlockIsWrittenWholeInEveryFormat) {
  const std::string dir = FreshDirectory();
  const Outcome report = Calc(kLargest);
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(ReportLines(report.out).size(), 250000u);
  EXPECT_NE(report.out.find("\nØ[500,500] = "), std::string::npos);

  const auto write = [&](const char* format) {
    const std::string file = dir + "/block." + format;
    const Outcome run = Calc(With(kLargest, {"--format", format, "--output", file}));
    EXPECT_EQ(run.status, 0) << run.err;
    return file;
  };
  // 250,000 centres, one line per strip and each line's start and end:
  // 250,000 + 500 + 1,000. GPX's points are its waypoints, its lines its
  // routes.
  EXPECT_EQ(FeatureCount(write("geojson"), "", ""), 251500);
  EXPECT_EQ(FeatureCount(write("kml"), "", ""), 251500);
  EXPECT_EQ(FeatureCount(write("gpx"), "", "waypoints routes"), 251500);
  EXPECT_EQ(FeatureCount(write("csv"),
                         "-oo X_POSSIBLE_NAMES=longitude -oo Y_POSSIBLE_NAMES=latitude", ""),
            250000);

  const nlohmann::json doc = nlohmann::json::parse(ReadFile(write("json")));
  ASSERT_EQ(doc["centres"].size(), 250000u);
  // Three digits, those of the largest count.
  EXPECT_EQ(doc["centres"][0]["id"], "S001E001");
  EXPECT_EQ(doc["centres"][249999]["id"], "S500E500");

  const std::string svg = ReadFile(write("svg"));
  std::size_t circles = 0;
  for (std::size_t at = svg.find("<circle class=\"centre\""); at != std::string::npos;
       at = svg.find("<circle class=\"centre\"", at + 1)) {
    ++circles;
  }
  EXPECT_EQ(circles, 250000u);
}

// One more kilometre and the block is beyond the bound: refused with a message.
TEST(LargeBlock, ABlockBeyondTheBoundIsRefused) {
  std::vector<std::string> args = kLargest;
  args.back() = "26";
  const Outcome run = Calc(args);
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("--area-width: area width (A) gives a block of 520 strips of 500 "
                         "photographs, more than 250000 exposure centres"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace fotovuelo::exports_test
