// The picture of the block: well-formed XML (xmllint), one footprint, centre
// and label per exposure in the report's order, one line per strip, the
// overlaps drawn to scale and north up, and a PNG (rsvg-convert) with
// something on it. The worked flight's picture stays in the build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "export_harness.h"

namespace fotovuelo::exports_test {
namespace {

struct Picture {
  std::string svg_path;
  std::vector<ReportLine> report;
};

Picture Draw(const std::vector<std::string>& block, const std::string& dir) {
  Picture p;
  const Outcome report = Calc(block);
  EXPECT_EQ(report.status, 0) << report.err;
  p.report = ReportLines(report.out);
  p.svg_path = dir + "/block.svg";
  std::vector<std::string> args = block;
  args.insert(args.end(), {"--format", "svg", "--output", p.svg_path});
  const Outcome run = Calc(args);
  EXPECT_EQ(run.status, 0) << run.err;
  return p;
}

std::string XPath(const std::string& file, const std::string& expression) {
  const Outcome run =
      Shell(Tool("xmllint") + " --xpath " + Quoted(expression) + " " + Quoted(file));
  EXPECT_EQ(run.status, 0) << expression;
  std::string value = run.out;
  while (!value.empty() && value.back() == '\n')
    value.pop_back();
  return value;
}

int Count(const std::string& file, const std::string& element, const std::string& cls) {
  return std::stoi(
      "0" + XPath(file, "count(//*[local-name()='" + element + "' and @class='" + cls + "'])"));
}

// The centres' pixel positions, in the order the picture holds them.
std::vector<std::pair<double, double>> Centres(const std::string& file) {
  const std::string out = XPath(file,
                                "//*[local-name()='circle' and @class='centre']/@cx | "
                                "//*[local-name()='circle' and @class='centre']/@cy");
  static const std::regex attribute(R"#(c[xy]="([-0-9.]+)")#");
  std::vector<double> values;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), attribute);
       it != std::sregex_iterator(); ++it) {
    values.push_back(std::stod((*it)[1]));
  }
  std::vector<std::pair<double, double>> centres;
  for (std::size_t k = 0; k + 1 < values.size(); k += 2)
    centres.emplace_back(values[k], values[k + 1]);
  return centres;
}

double Distance(std::pair<double, double> a, std::pair<double, double> b) {
  return std::hypot(a.first - b.first, a.second - b.second);
}

TEST(ExportSvg, TheWorkedFlightIsDrawnToScaleNorthUpWithEverythingALegendNeeds) {
  const std::string dir = FreshDirectory();
  const Picture p = Draw({"--example"}, dir);
  ASSERT_EQ(p.report.size(), 24u);

  const Outcome lint = Shell(Tool("xmllint") + " --noout " + Quoted(p.svg_path));
  EXPECT_EQ(lint.status, 0);

  EXPECT_EQ(Count(p.svg_path, "polygon", "footprint"), 24);
  EXPECT_EQ(Count(p.svg_path, "circle", "centre"), 24);
  EXPECT_EQ(Count(p.svg_path, "polyline", "strip"), 3);
  EXPECT_EQ(Count(p.svg_path, "circle", "start"), 1);
  // Arrows are paths, one per line (Qt SVG draws no markers), and the lines
  // carry their numbers in flight order.
  EXPECT_EQ(Count(p.svg_path, "path", "heading"), 4);  // and the legend's
  EXPECT_EQ(XPath(p.svg_path, "count(//*[local-name()='marker'])"), "0");
  EXPECT_EQ(Count(p.svg_path, "text", "line-number"), 3);
  for (const char* part : {"north-arrow", "scale-bar", "legend"}) {
    EXPECT_EQ(XPath(p.svg_path, std::string("count(//*[@id='") + part + "'])"), "1") << part;
  }
  // Labels in the report's order.
  std::string labels;
  for (const ReportLine& line : p.report)
    labels += line.label + " ";
  std::string drawn;
  for (int k = 1; k <= 24; ++k) {
    drawn += XPath(p.svg_path, "string((//*[local-name()='text' and @class='label'])[" +
                                   std::to_string(k) + "])") +
             " ";
  }
  EXPECT_EQ(drawn, labels);

  // Each line is drawn from its start, in flight order: strip 1 from Ø11
  // down, strip 3 from Ø83 up, strip 2 from Ø12 down (the flight order 1, 3, 2).
  const auto first_point = [&](int k) {
    const std::string points =
        XPath(p.svg_path, "string((//*[local-name()='polyline' and @class='strip'])[" +
                              std::to_string(k) + "]/@points)");
    return points.substr(0, points.find(' '));
  };
  const auto drawn_at = [&](int k) {
    const std::string at =
        XPath(p.svg_path, "string(//*[local-name()='circle' and @class='centre'][" +
                              std::to_string(k) + "]/@cx)");
    return at + "," +
           XPath(p.svg_path, "string(//*[local-name()='circle' and @class='centre'][" +
                                 std::to_string(k) + "]/@cy)");
  };
  EXPECT_EQ(first_point(1), drawn_at(1));   // S01E01
  EXPECT_EQ(first_point(2), drawn_at(24));  // S03E08
  EXPECT_EQ(first_point(3), drawn_at(9));   // S02E01

  // Lines at azimuth 0 run south: the next exposure is drawn below. Strips
  // step towards azimuth 90, west: strip 2 is drawn left of strip 1.
  const auto centres = Centres(p.svg_path);
  ASSERT_EQ(centres.size(), 24u);
  EXPECT_NEAR(centres[1].first, centres[0].first, 0.01);
  EXPECT_GT(centres[1].second, centres[0].second);
  EXPECT_LT(centres[8].first, centres[0].first);
  EXPECT_NEAR(centres[8].second, centres[0].second, 0.5);

  // Footprints of 3450 m (15000 x 230 mm): the base of 1380 m is 0.4 of a
  // photograph (60 % forward overlap), the spacing of 2415 m is 0.7 (30 % side).
  const std::string points =
      XPath(p.svg_path, "string((//*[local-name()='polygon' and @class='footprint'])[1]/@points)");
  std::istringstream corners(std::regex_replace(points, std::regex(","), " "));
  std::vector<std::pair<double, double>> c(4);
  for (auto& corner : c)
    corners >> corner.first >> corner.second;
  ASSERT_TRUE(corners) << points;
  const double side = Distance(c[0], c[1]);
  EXPECT_NEAR(Distance(c[1], c[2]), side, side * 1e-3);  // a square frame stays square
  EXPECT_NEAR(Distance(centres[0], centres[1]) / side, 0.4, 0.004);
  EXPECT_NEAR(Distance(centres[0], centres[8]) / side, 0.7, 0.007);

  // Rendered, the picture is not blank.
  const std::string png = dir + "/block.png";
  ASSERT_EQ(Shell(Tool("rsvg-convert") + " -o " + Quoted(png) + " " + Quoted(p.svg_path)).status,
            0);
  const Outcome stats = Shell(Tool("gdalinfo") + " -stats " + Quoted(png) + " 2>/dev/null");
  ASSERT_EQ(stats.status, 0);
  // The colour bands (the alpha band, if any, may well be uniform).
  static const std::regex stddev(
      R"(ColorInterp=(Red|Green|Blue)[^\n]*\n(?:[^\n]*\n)*?\s*STATISTICS_STDDEV=([0-9.eE+-]+))");
  int bands = 0;
  for (auto it = std::sregex_iterator(stats.out.begin(), stats.out.end(), stddev);
       it != std::sregex_iterator(); ++it) {
    ++bands;
    EXPECT_GT(std::stod((*it)[2]), 10.0) << "the " << (*it)[1] << " band is almost uniform";
  }
  EXPECT_EQ(bands, 3) << stats.out;

  // For people to look at.
  std::filesystem::create_directories(FOTOVUELO_EXPORTS_PICTURES);
  std::filesystem::copy_file(png, std::string(FOTOVUELO_EXPORTS_PICTURES) + "/worked-flight.png",
                             std::filesystem::copy_options::overwrite_existing);
}

// Across the equator and the Greenwich meridian the plane has no seam:
// every exposure lies one base from the one before it.
TEST(ExportSvg, ABlockAcrossTheEquatorAndGreenwichHasNoSeam) {
  const std::string dir = FreshDirectory();
  const Picture p = Draw(
      {"--example", "--lat-deg", "0", "--lat-min", "0", "--lat-sec", "30", "--lat-hemisphere", "N",
       "--lon-deg", "0", "--lon-min", "0", "--lon-sec", "30", "--lon-side", "E", "--az-deg", "37"},
      dir);
  EXPECT_EQ(Shell(Tool("xmllint") + " --noout " + Quoted(p.svg_path)).status, 0);
  const auto centres = Centres(p.svg_path);
  ASSERT_EQ(centres.size(), p.report.size());
  const std::size_t exposures = 8;
  const double base = Distance(centres[0], centres[1]);
  for (std::size_t k = 1; k < centres.size(); ++k) {
    if (k % exposures == 0)
      continue;
    EXPECT_NEAR(Distance(centres[k - 1], centres[k]), base, base * 0.002) << p.report[k].label;
  }
}

// The alpha of every pixel of an SVG document rendered by rsvg-convert (with
// no background: what is not drawn stays transparent).
std::vector<unsigned char> Coverage(const std::string& svg, const std::string& dir,
                                    const std::string& name) {
  const std::string svg_path = dir + "/" + name + ".svg";
  const std::string png = dir + "/" + name + ".png";
  const std::string raw = dir + "/" + name + ".raw";
  std::ofstream(svg_path, std::ios::binary) << svg;
  EXPECT_EQ(Shell(Tool("rsvg-convert") + " -o " + Quoted(png) + " " + Quoted(svg_path)).status, 0);
  EXPECT_EQ(
      Shell(Tool("gdal_translate") + " -q -of ENVI -b 4 " + Quoted(png) + " " + Quoted(raw)).status,
      0);
  const std::string bytes = ReadFile(raw);
  return {bytes.begin(), bytes.end()};
}

// Pixels drawn (more than a faint edge) in both.
int Overlap(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  EXPECT_EQ(a.size(), b.size());
  int both = 0;
  for (std::size_t k = 0; k < a.size() && k < b.size(); ++k)
    both += a[k] > 64 && b[k] > 64;
  return both;
}

int Drawn(const std::vector<unsigned char>& a) {
  int drawn = 0;
  for (const unsigned char alpha : a)
    drawn += alpha > 64;
  return drawn;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    lines.push_back(line);
  return lines;
}

// The document's head (the XML declaration and the <svg> element's opening
// tag), `body`, and the end.
std::string Document(const std::vector<std::string>& lines, const std::string& body) {
  return lines.at(0) + "\n" + lines.at(1) + "\n" + body + "</svg>\n";
}

// Rendered apart, the north arrow and the rest of the legend share no pixel:
// long texts and long names in either language keep clear of the arrow.
TEST(ExportSvg, TheLegendNeverRunsIntoTheNorthArrow) {
  const std::string dir = FreshDirectory();
  const std::vector<std::vector<std::string>> cases = {
      {"--example"},
      {"--example", "--lang", "es"},
      {"--example", "--lang", "es", "--ellipsoid", "hayford", "--geodesy", "exact", "--name",
       "Mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm"},
      {"--example", "--name", "WWW WWW WWW WWW WWW WWW WWW WWW WWW WWW WWW WWW WWW WWW WWW WWW"},
      {"--example", "--area-length", "0.5", "--area-width", "0.5", "--name", "N"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    std::vector<std::string> run_args = args;
    run_args.insert(run_args.end(), {"--format", "svg"});
    const Outcome run = Calc(run_args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = SplitLines(run.out);
    std::string arrow, legend;
    bool in_legend = false;
    for (const std::string& line : lines) {
      if (line.starts_with("  <g id=\"legend\"")) {
        in_legend = true;
      } else if (in_legend && line == "  </g>") {
        in_legend = false;
      } else if (in_legend) {
        (line.find("id=\"north-arrow\"") != std::string::npos ? arrow : legend) += line + "\n";
      }
    }
    ASSERT_FALSE(arrow.empty());
    ASSERT_FALSE(legend.empty());
    const auto a =
        Coverage(Document(lines, "<g font-size=\"12\">\n" + arrow + "</g>\n"), dir, "arrow");
    const auto b =
        Coverage(Document(lines, "<g font-size=\"12\">\n" + legend + "</g>\n"), dir, "legend");
    EXPECT_GT(Drawn(a), 100);
    EXPECT_GT(Drawn(b), 1000);
    EXPECT_EQ(Overlap(a, b), 0);
  }
}

// A dense block: 20 photographs a strip at 97 % forward overlap and strips
// at 92 or 95 % side overlap, so that every label cannot have its place. The labels
// drawn and the line numbers, rendered in five sets (neighbouring centres in
// different sets), share no pixel; what is left out is said in the legend,
// and the start and end of every line keep their labels.
TEST(ExportSvg, LabelsOfDenseStripsAreThinnedSoThatNoneOverlap) {
  const std::string dir = FreshDirectory();
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--example", "--forward-overlap", "97", "--side-overlap", "95", "--az-deg", "90",
            "--area-length", "2", "--area-width", "2"},
           {"--example", "--forward-overlap", "97", "--side-overlap", "92", "--az-deg", "120",
            "--area-length", "2", "--area-width", "2"},
           {"--example"}}) {
    SCOPED_TRACE(args.size() > 1 ? "--az-deg " + args[6] : "the worked flight");
    std::vector<std::string> run_args = args;
    run_args.insert(run_args.end(), {"--format", "svg"});
    const Outcome run = Calc(run_args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = SplitLines(run.out);
    static const std::regex label(R"#(^    <text class="label" id="label-S(\d+)E(\d+)")#");
    std::string centres_group, numbers_group;
    std::vector<std::string> sets(5);
    int labels = 0, centres = 0;
    std::vector<std::string> ids;
    for (const std::string& line : lines) {
      std::smatch m;
      if (line.starts_with("  <g id=\"centres\""))
        centres_group = line;
      else if (line.starts_with("  <g id=\"line-numbers\""))
        numbers_group = line;
      else if (line.find("class=\"line-number\"") != std::string::npos)
        sets[4] += line + "\n";
      else if (line.find("class=\"centre\"") != std::string::npos)
        ++centres;
      if (std::regex_search(line, m, label)) {
        ++labels;
        ids.push_back("S" + m[1].str() + "E" + m[2].str());
        sets[static_cast<std::size_t>(std::stoi(m[1]) % 2 * 2 + std::stoi(m[2]) % 2)] +=
            line + "\n";
      }
    }
    ASSERT_FALSE(centres_group.empty());
    ASSERT_FALSE(numbers_group.empty());
    std::vector<std::vector<unsigned char>> coverage;
    for (std::size_t k = 0; k < sets.size(); ++k) {
      coverage.push_back(Coverage(
          Document(lines, (k < 4 ? centres_group : numbers_group) + "\n" + sets[k] + "</g>\n"), dir,
          "set" + std::to_string(k)));
    }
    for (std::size_t a = 0; a < sets.size(); ++a) {
      for (std::size_t b = a + 1; b < sets.size(); ++b)
        EXPECT_EQ(Overlap(coverage[a], coverage[b]), 0) << "sets " << a << " and " << b;
    }
    const bool thinned = labels < centres;
    EXPECT_EQ(run.out.find("Labels that would overlap are left out") != std::string::npos, thinned);
    if (args.size() == 1) {
      EXPECT_FALSE(thinned);  // the worked flight keeps every label
      continue;
    }
    EXPECT_TRUE(thinned) << labels << " of " << centres;
    // Every line's first and last exposure (E01 and the last) keep their labels.
    const Outcome table = Calc([&] {
      auto a = args;
      a.insert(a.end(), {"--format", "lines"});
      return a;
    }());
    static const std::regex ends(R"#("(S\d+E\d+)","(S\d+E\d+)",\d+,")#");
    int checked = 0;
    for (auto it = std::sregex_iterator(table.out.begin(), table.out.end(), ends);
         it != std::sregex_iterator(); ++it) {
      for (const std::size_t k : {1u, 2u}) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), (*it)[k].str()), ids.end()) << (*it)[k];
        ++checked;
      }
    }
    EXPECT_GT(checked, 2);
  }
}

}  // namespace
}  // namespace fotovuelo::exports_test
