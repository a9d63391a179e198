#include "exports/export_svg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <unordered_map>

#include "exports/export_summary.h"
#include "exports/flight_lines.h"
#include "exports/xml_text.h"

namespace fotovuelo::exports {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadian = kPi / 180.0;

// Room for the block and for the legend, in pixels.
constexpr double kMargin = 30;
constexpr double kMaxDrawingWidth = 820;
constexpr double kMaxDrawingHeight = 700;
constexpr double kLegendWidth = 330;     // at least; wider for longer texts
constexpr double kMaxLegendWidth = 620;  // a longer name is cut short
constexpr double kLegendLine = 18;
// The north arrow, at the legend's top right: its half width and its height
// below the legend's top, beside the title and above everything else.
constexpr double kNorthArrowHalfWidth = 9;
constexpr double kNorthArrowHeight = 44;
// A text's advance is estimated from DejaVu Sans's (the first family the
// picture asks for): digits 0.64 em, "Ø" 0.79 em, capitals about 0.75 em,
// narrow and wide letters apart, other characters about 0.6 em; bold a
// tenth wider. The estimate is a
// little generous, so that what it keeps apart stays apart.
constexpr double kBoldFactor = 1.1;

// One colour per strip, repeating: neighbouring strips differ, so the side
// overlap reads as a band of mixed colour.
constexpr std::array<const char*, 6> kStripColours = {"#1f6fb4", "#d0412a", "#2a9d3a",
                                                      "#8e5bb8", "#e08a00", "#11a0b3"};

// The survey area: a pale ochre fill under a dashed brown outline; the
// photographs outside it in grey.
constexpr const char* kAreaFill = "#f2d98c";
constexpr const char* kAreaStroke = "#8a5a00";
constexpr const char* kOutsideColour = "#8c8c8c";

struct Point {
  double east;   // metres
  double north;  // metres
};

// A plane tangent to the ellipsoid at the start point: east and north in
// metres from the radii of curvature there. Good to a few parts in a
// thousand across a block of twenty photographs, which is all a picture needs.
class LocalPlane {
 public:
  LocalPlane(double latitude, double longitude, double a, double e2)
      : latitude_(latitude), longitude_(longitude) {
    const double s = std::sin(latitude * kRadian);
    const double w = std::sqrt(1 - e2 * s * s);
    meridian_ = a * (1 - e2) / (w * w * w);
    parallel_ = a / w * std::cos(latitude * kRadian);
  }

  Point operator()(double latitude, double longitude) const {
    double dlon = std::fmod(longitude - longitude_ + 540.0, 360.0) - 180.0;
    if (dlon < -180)
      dlon += 360;
    return {dlon * kRadian * parallel_, (latitude - latitude_) * kRadian * meridian_};
  }

 private:
  double latitude_, longitude_;
  double meridian_;  // radius of curvature in the meridian, m
  double parallel_;  // radius of the parallel, m
};

std::string Num(double v) {
  char text[48];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2);
  if (ec != std::errc())
    return "0";
  std::string s(text, end);
  if (s == "-0.00")
    s = "0.00";
  return s;
}

// 1, 2 or 5 times a power of ten, at most `metres`.
double RoundLength(double metres) {
  if (!(metres > 0))
    return 1;
  const double power = std::pow(10.0, std::floor(std::log10(metres)));
  for (const double step : {5.0, 2.0, 1.0}) {
    if (step * power <= metres)
      return step * power;
  }
  return power;
}

// The characters of a UTF-8 text (its code points).
std::size_t Characters(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++n;
  }
  return n;
}

double TextWidth(std::string_view utf8, double font_size, bool bold = false) {
  double ems = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if ((c & 0xC0) == 0x80)
      continue;  // the rest of a character
    if (c >= '0' && c <= '9')
      ems += 0.64;
    else if (c == 0xC3 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x98)
      ems += 0.79;  // Ø
    else if (c == 'm' || c == 'M' || c == 'W')
      ems += 1.0;
    else if (c == 'w')
      ems += 0.84;
    else if (c >= 'A' && c <= 'Z')
      ems += 0.77;
    else if (std::string_view(" .,:;'!|ijl").find(static_cast<char>(c)) != std::string_view::npos)
      ems += 0.34;
    else if (std::string_view("ftr()[]-").find(static_cast<char>(c)) != std::string_view::npos)
      ems += 0.44;
    else
      ems += 0.63;
  }
  return ems * font_size * (bold ? kBoldFactor : 1.0);
}

// `utf8` cut to at most `characters` code points, with an ellipsis when cut.
std::string CutShort(const std::string& utf8, std::size_t characters) {
  if (Characters(utf8) <= characters)
    return utf8;
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && n++ == characters - 1)
      return utf8.substr(0, i) + "\u2026";
  }
  return utf8;
}

// A rectangle in pixels.
struct Box {
  double left, top, right, bottom;

  bool Overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

// The boxes already drawn, in a grid of cells: whether a new one would
// overlap any of them costs a few comparisons, however many there are.
class Occupancy {
 public:
  explicit Occupancy(double cell) : cell_(std::max(cell, 1.0)) {}

  bool Free(const Box& box) const {
    bool free = true;
    ForCells(box, [&](long long key) {
      const auto it = cells_.find(key);
      if (it == cells_.end())
        return;
      for (const Box& other : it->second)
        free = free && !other.Overlaps(box);
    });
    return free;
  }

  void Take(const Box& box) {
    ForCells(box, [&](long long key) { cells_[key].push_back(box); });
  }

 private:
  template <typename F>
  void ForCells(const Box& box, F f) const {
    const auto first_x = static_cast<long long>(std::floor(box.left / cell_));
    const auto last_x = static_cast<long long>(std::floor(box.right / cell_));
    const auto first_y = static_cast<long long>(std::floor(box.top / cell_));
    const auto last_y = static_cast<long long>(std::floor(box.bottom / cell_));
    for (long long x = first_x; x <= last_x; ++x) {
      for (long long y = first_y; y <= last_y; ++y)
        f(x * 1000003LL + y);
    }
  }

  double cell_;
  std::unordered_map<long long, std::vector<Box>> cells_;
};

std::string LengthText(double metres) {
  char text[32];
  if (metres >= 1000) {
    const auto [end, ec] = std::to_chars(text, text + sizeof text, metres / 1000);
    return std::string(text, end) + " km";
  }
  const auto [end, ec] = std::to_chars(text, text + sizeof text, metres);
  return std::string(text, end) + " m";
}

class Drawing {
 public:
  explicit Drawing(const FlightExport& flight) : flight_(flight) {
    const FlightInputs& in = flight.inputs();
    const FlightParameters& p = flight.parameters();
    const ExportedCentre& start = flight.centres.front();
    const LocalPlane plane(start.latitude, start.longitude, p.a, p.e2);
    for (const ExportedCentre& c : flight.centres)
      centres_.push_back(plane(c.latitude, c.longitude));
    if (flight.area) {
      for (const auto& part : flight.area->parts) {
        for (const auto& ring : part.rings) {
          auto& out = area_.emplace_back();
          out.reserve(ring.size());
          for (const area::LonLat& vertex : ring)
            out.push_back(plane(vertex.lat, vertex.lon));
        }
      }
    }

    // Azimuths run clockwise from south: the lines head towards az, the
    // strips follow one another towards az + 90 (both in east-north terms).
    const double az = p.az * kRadian;
    along_ = {-std::sin(az), -std::cos(az)};
    across_ = {-std::cos(az), std::sin(az)};
    ground_length_ = std::fabs(static_cast<double>(in.Mf) * p.Ldimsr_m);
    ground_width_ = std::fabs(static_cast<double>(in.Mf) * p.Adimsr_m);

    double min_e = 0, max_e = 0, min_n = 0, max_n = 0;
    bool first = true;
    const auto extend = [&](const Point& q) {
      if (first) {
        min_e = max_e = q.east;
        min_n = max_n = q.north;
        first = false;
      }
      min_e = std::min(min_e, q.east);
      max_e = std::max(max_e, q.east);
      min_n = std::min(min_n, q.north);
      max_n = std::max(max_n, q.north);
    };
    for (std::size_t k = 0; k < centres_.size(); ++k) {
      if (flight.centres[k].trimmed)
        continue;
      for (const Point& corner : Footprint(centres_[k]))
        extend(corner);
    }
    for (const auto& ring : area_) {
      for (const Point& vertex : ring)
        extend(vertex);
    }
    const double width = std::max(max_e - min_e, 1.0);
    const double height = std::max(max_n - min_n, 1.0);
    scale_ = std::min(kMaxDrawingWidth / width, kMaxDrawingHeight / height);
    min_e_ = min_e;
    max_n_ = max_n;
    drawing_width_ = width * scale_;
    drawing_height_ = height * scale_;
  }

  std::string Render() const {
    const std::vector<std::string> summary = SummaryLines(flight_);
    const Legend legend = LayOutLegend(summary);
    const double legend_x = kMargin + drawing_width_ + 2 * kMargin;
    // Whole pixels, so that a rendering has no half-transparent edge.
    const double width = std::ceil(legend_x + legend.width + kMargin);
    const double height =
        std::ceil(std::max(kMargin + drawing_height_ + 90, kMargin + legend.height + kMargin));
    const Labels labels = PlaceLabels();

    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Num(width) +
           "\" height=\"" + Num(height) + "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) +
           "\" font-family=\"DejaVu Sans, Liberation Sans, Arial, sans-serif\">\n";
    out += "  <title>" + XmlEscaped(flight_.name) + "</title>\n";
    out += "  <desc>" + XmlEscaped(DescriptionText(flight_, "; ")) + "; " +
           XmlEscaped(flight_.Say(Text::kDrawnInPlane)) + "</desc>\n";
    out += "  <rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    RenderFootprints(out);
    RenderArea(out, true);
    RenderArea(out, false);
    RenderStrips(out, labels);
    RenderCentres(out, labels);
    RenderScaleBar(out);
    RenderLegend(out, legend_x, legend, summary, labels.thinned);
    out += "</svg>\n";
    return out;
  }

 private:
  std::array<Point, 4> Footprint(const Point& c) const {
    const double l = ground_length_ / 2, w = ground_width_ / 2;
    auto at = [&](double sl, double sw) {
      return Point{c.east + sl * l * along_.east + sw * w * across_.east,
                   c.north + sl * l * along_.north + sw * w * across_.north};
    };
    return {at(-1, -1), at(1, -1), at(1, 1), at(-1, 1)};
  }

  double X(const Point& p) const { return kMargin + (p.east - min_e_) * scale_; }
  double Y(const Point& p) const { return kMargin + (max_n_ - p.north) * scale_; }
  std::string Xy(const Point& p) const { return Num(X(p)) + "," + Num(Y(p)); }

  static const char* Colour(int strip) {
    return kStripColours[static_cast<std::size_t>(strip - 1) % kStripColours.size()];
  }

  // Labels as large as the spacing of the centres allows, within reason.
  double LabelSize() const {
    const FlightParameters& p = flight_.parameters();
    double spacing = std::fabs(static_cast<double>(p.bm)) * scale_;
    if (flight_.strips > 1)
      spacing = std::min(spacing, std::fabs(static_cast<double>(p.am)) * scale_);
    return std::clamp(spacing * 0.3, 7.0, 13.0);
  }

  // The survey area over the footprints: a light fill, then its outline.
  // Holes are left blank by the even-odd rule, which also reads the
  // rings whatever their direction.
  void RenderArea(std::string& out, bool fill) const {
    if (area_.empty())
      return;
    std::string d;
    for (const auto& ring : area_) {
      for (std::size_t i = 0; i < ring.size(); ++i)
        d += (i == 0 ? "M" : " L") + Xy(ring[i]);
      d += " Z ";
    }
    if (fill) {
      out += "  <g id=\"area\">\n    <path class=\"area\" d=\"" + d + "\" fill=\"" + kAreaFill +
             "\" fill-opacity=\"0.3\" fill-rule=\"evenodd\" stroke=\"none\"/>\n  </g>\n";
    } else {
      out += "  <g id=\"area-outline\">\n    <path class=\"area-outline\" d=\"" + d +
             "\" fill=\"none\" stroke=\"" + kAreaStroke +
             "\" stroke-width=\"2\" stroke-dasharray=\"8,4\"/>\n  </g>\n";
    }
  }

  void RenderFootprints(std::string& out) const {
    out += "  <g id=\"footprints\" stroke-width=\"1\">\n";
    for (std::size_t k = 0; k < centres_.size(); ++k) {
      const ExportedCentre& c = flight_.centres[k];
      if (c.trimmed)
        continue;
      std::string points;
      for (const Point& corner : Footprint(centres_[k])) {
        if (!points.empty())
          points += ' ';
        points += Xy(corner);
      }
      // A photograph outside the area is drawn grey; the attribute says
      // which photographs lie over it for those who read the file.
      const bool outside = c.in_area && !*c.in_area;
      const char* colour = outside ? kOutsideColour : Colour(c.strip);
      out += std::string("    <polygon class=\"") + (outside ? "footprint outside" : "footprint") +
             "\"" + InAreaAttribute(c) + " points=\"" + points + "\" fill=\"" + colour +
             "\" fill-opacity=\"" + (outside ? "0.35" : "0.13") + "\" stroke=\"" + colour +
             "\" stroke-opacity=\"0.55\"/>\n";
    }
    out += "  </g>\n";
  }

  static std::string InAreaAttribute(const ExportedCentre& c) {
    if (!c.in_area)
      return {};
    return *c.in_area ? " data-in-area=\"true\"" : " data-in-area=\"false\"";
  }

  // The direction a line is flown, in pixels (y down), of unit length.
  std::pair<double, double> Direction(const FlightLine& line) const {
    const double sign = line.along_azimuth ? 1 : -1;
    return {sign * along_.east, -sign * along_.north};
  }

  // Where each line's number goes: behind its start, on the line.
  struct Labels {
    std::vector<bool> shown;  // per centre, the report's order: its label is drawn
    std::vector<std::pair<double, double>> numbers;  // per line: the number's centre
    std::vector<bool> numbered;                      // per line: its number is drawn
    double number_size = 11;
    bool thinned = false;  // some label or number is left out
  };

  Box LabelBox(std::size_t k, double size, double r) const {
    const double x = X(centres_[k]) + r + 1, y = Y(centres_[k]) - r - 1;
    // The baseline at y; the descent of these glyphs is small.
    return {x - 1, y - size, x + TextWidth(flight_.centres[k].label, size) + 1, y + 0.25 * size};
  }

  Box NumberBox(const std::pair<double, double>& at, const std::string& number, double size) const {
    const double half = TextWidth(number, size, true) / 2 + 1;
    return {at.first - half, at.second - 0.6 * size, at.first + half, at.second + 0.6 * size};
  }

  // Which labels and line numbers are drawn: none may overlap another. The
  // line numbers come first, then the labels of each line's start and end,
  // then the rest in the report's order; what would overlap is left out.
  Labels PlaceLabels() const {
    Labels labels;
    const double size = LabelSize();
    const double r = CentreRadius(size);
    labels.number_size = std::clamp(size, 8.0, 12.0);
    labels.shown.assign(centres_.size(), false);
    Occupancy taken(4 * size);
    for (const FlightLine& line : flight_.lines) {
      const auto [dx, dy] = Direction(line);
      const Point& start = centres_[line.first];
      const std::string number = std::to_string(line.line);
      // Clear of the ring round the start point.
      const double back =
          2.5 * r + 4 +
          std::max(0.5 * TextWidth(number, labels.number_size, true), 0.6 * labels.number_size);
      std::pair<double, double> at{X(start) - dx * back, Y(start) - dy * back};
      // Off the start's own label, which stands to its upper right: to the
      // left of it behind a line that runs up or down the picture, below it
      // behind one that runs across.
      const Box label = LabelBox(line.first, size, r);
      Box box = NumberBox(at, number, labels.number_size);
      if (box.Overlaps(label)) {
        if (std::fabs(dy) > std::fabs(dx))
          at.first -= box.right - label.left;
        else
          at.second += label.bottom - box.top;
        box = NumberBox(at, number, labels.number_size);
      }
      const bool free = taken.Free(box);
      if (free)
        taken.Take(box);
      labels.numbers.push_back(at);
      labels.numbered.push_back(free);
      labels.thinned = labels.thinned || !free;
    }
    const auto place = [&](std::size_t k) {
      if (labels.shown[k] || flight_.centres[k].trimmed)
        return;
      const Box box = LabelBox(k, size, r);
      if (taken.Free(box)) {
        taken.Take(box);
        labels.shown[k] = true;
      }
    };
    for (const FlightLine& line : flight_.lines) {
      place(line.first);
      place(line.last);
    }
    for (std::size_t k = 0; k < centres_.size(); ++k)
      place(k);
    labels.thinned = labels.thinned || std::find(labels.shown.begin(), labels.shown.end(), false) !=
                                           labels.shown.end();
    return labels;
  }

  static double CentreRadius(double label_size) { return std::clamp(label_size * 0.3, 2.0, 4.0); }

  // An arrowhead, a path (Qt SVG draws no markers), its tip `ahead` pixels
  // past (x, y) in the direction (dx, dy).
  static std::string Arrowhead(double x, double y, double dx, double dy, double ahead,
                               const char* colour) {
    constexpr double kLength = 11, kHalfWidth = 5;
    const double tx = x + dx * ahead, ty = y + dy * ahead;
    const double bx = tx - dx * kLength, by = ty - dy * kLength;
    return "    <path class=\"heading\" d=\"M" + Num(tx) + "," + Num(ty) + " L" +
           Num(bx - dy * kHalfWidth) + "," + Num(by + dx * kHalfWidth) + " L" +
           Num(bx + dy * kHalfWidth) + "," + Num(by - dx * kHalfWidth) + " z\" fill=\"" + colour +
           "\" stroke=\"none\"/>\n";
  }

  // The strips in flight order, each drawn from its start to its end with an
  // arrowhead where it ends, and its line number behind its start.
  void RenderStrips(std::string& out, const Labels& labels) const {
    out += "  <g id=\"strips\" fill=\"none\" stroke-width=\"2\">\n";
    const std::size_t exposures = static_cast<std::size_t>(flight_.exposures_per_strip);
    for (const FlightLine& line : flight_.lines) {
      if (exposures < 2)
        continue;
      // From the line's start to its end: the whole strip, or its stretch
      // trimmed to the area.
      std::string points;
      const std::size_t first = line.first, last = line.last;
      const std::size_t count = (first < last ? last - first : first - last) + 1;
      for (std::size_t i = 0; i < count; ++i) {
        if (!points.empty())
          points += ' ';
        points += Xy(centres_[first < last ? first + i : first - i]);
      }
      out += "    <polyline class=\"strip\" points=\"" + points + "\" stroke=\"" +
             Colour(line.strip) + "\"/>\n";
      const auto [dx, dy] = Direction(line);
      const Point& end = centres_[line.last];
      out += Arrowhead(X(end), Y(end), dx, dy, 15, Colour(line.strip));
    }
    out += "  </g>\n";
    out += "  <g id=\"line-numbers\" font-size=\"" + Num(labels.number_size) +
           "\" font-weight=\"bold\" text-anchor=\"middle\">\n";
    for (std::size_t k = 0; k < flight_.lines.size(); ++k) {
      if (!labels.numbered[k])
        continue;
      const FlightLine& line = flight_.lines[k];
      out += "    <text class=\"line-number\" x=\"" + Num(labels.numbers[k].first) + "\" y=\"" +
             Num(labels.numbers[k].second + 0.36 * labels.number_size) + "\" fill=\"" +
             Colour(line.strip) + "\">" + std::to_string(line.line) + "</text>\n";
    }
    out += "  </g>\n";
  }

  void RenderCentres(std::string& out, const Labels& labels) const {
    const double size = LabelSize();
    const double r = CentreRadius(size);
    out += "  <g id=\"centres\" font-size=\"" + Num(size) + "\">\n";
    for (std::size_t k = 0; k < centres_.size(); ++k) {
      const ExportedCentre& c = flight_.centres[k];
      if (c.trimmed)
        continue;
      const double x = X(centres_[k]), y = Y(centres_[k]);
      const bool outside = c.in_area && !*c.in_area;
      out += std::string("    <circle class=\"") + (outside ? "centre outside" : "centre") +
             "\" id=\"" + c.id + "\"" + InAreaAttribute(c) + " cx=\"" + Num(x) + "\" cy=\"" +
             Num(y) + "\" r=\"" + Num(r) + "\" fill=\"" + (outside ? "#777" : "#222") +
             "\"><title>" +
             XmlEscaped(c.label + " (" + c.id + "): " + c.latitude_dms + " " + c.longitude_dms) +
             "</title></circle>\n";
      if (labels.shown[k]) {
        out += "    <text class=\"label\" id=\"label-" + c.id + "\" x=\"" + Num(x + r + 1) +
               "\" y=\"" + Num(y - r - 1) + "\" fill=\"#111\">" + XmlEscaped(c.label) + "</text>\n";
      }
    }
    const Point& start = centres_.front();
    out += "    <circle class=\"start\" cx=\"" + Num(X(start)) + "\" cy=\"" + Num(Y(start)) +
           "\" r=\"" + Num(r * 2.5) + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\"/>\n";
    out += "  </g>\n";
  }

  void RenderScaleBar(std::string& out) const {
    const double metres = RoundLength(drawing_width_ / 3 / scale_);
    const double length = metres * scale_;
    const double x = kMargin, y = kMargin + drawing_height_ + 30;
    out += "  <g id=\"scale-bar\" font-size=\"12\">\n";
    for (int k = 0; k < 4; ++k) {
      out += "    <rect x=\"" + Num(x + k * length / 4) + "\" y=\"" + Num(y) + "\" width=\"" +
             Num(length / 4) + "\" height=\"6\" fill=\"" + (k % 2 ? "white" : "black") +
             "\" stroke=\"black\"/>\n";
    }
    out += "    <text x=\"" + Num(x) + "\" y=\"" + Num(y + 20) +
           "\" text-anchor=\"middle\">0</text>\n";
    out += "    <text x=\"" + Num(x + length) + "\" y=\"" + Num(y + 20) +
           "\" text-anchor=\"middle\">" + LengthText(metres) + "</text>\n";
    out += "    <text x=\"" + Num(x) + "\" y=\"" + Num(y + 40) + "\" fill=\"#555\">" +
           XmlEscaped(flight_.Say(Text::kPlaneNote)) + "</text>\n";
    out += "  </g>\n";
  }

  // The legend's size, and its title cut to fit beside the north arrow.
  struct Legend {
    double width = kLegendWidth;
    double height = 0;
    std::string title;
    double first_line = 0;  // the baseline of the first summary line, below the arrow
  };

  std::string FootprintText() const {
    const FlightInputs& in = flight_.inputs();
    const FlightParameters& p = flight_.parameters();
    return flight_.Say(Text::kFootprintLegend,
                       {ReportNumber(static_cast<float>(static_cast<double>(in.Mf) * p.Ldimsr_m)),
                        ReportNumber(static_cast<float>(static_cast<double>(in.Mf) * p.Adimsr_m))});
  }

  Legend LayOutLegend(const std::vector<std::string>& summary) const {
    Legend legend;
    double widest = 0;
    for (const std::string& line : summary)
      widest = std::max(widest, TextWidth(line, 12));
    for (const Text text : {Text::kStripLegend, Text::kCentreLegend, Text::kStartLegend,
                            Text::kLineNumberLegend, Text::kThinnedLegend})
      widest = std::max(widest, 34 + TextWidth(flight_.Say(text), 12));
    widest = std::max(widest, 34 + TextWidth(FootprintText(), 12));
    if (flight_.area) {
      for (const Text text : {Text::kAreaLegend, Text::kOutsideLegend})
        widest = std::max(widest, 34 + TextWidth(flight_.Say(text), 12));
    }
    // The title stands left of the arrow, with a gap of 12 pixels.
    const double arrow_room = 30 + kNorthArrowHalfWidth + 12;
    legend.width = std::clamp(std::max(widest + 10, TextWidth(flight_.name, 16, true) + arrow_room),
                              kLegendWidth, kMaxLegendWidth);
    const double title_room = legend.width - arrow_room;
    legend.title = CutShort(flight_.name, 120);
    while (Characters(legend.title) > 1 && TextWidth(legend.title, 16, true) > title_room)
      legend.title = CutShort(flight_.name, Characters(legend.title) - 1);
    legend.first_line = kMargin + kNorthArrowHeight + kLegendLine;
    // The summary, a blank line, five symbols (and the note on thinned labels).
    legend.height = legend.first_line - kMargin +
                    kLegendLine * static_cast<double>(summary.size() + 1) +
                    (kLegendLine + 4) * (flight_.area ? 8 : 6) + 10;
    return legend;
  }

  void RenderLegend(std::string& out, double x, const Legend& legend,
                    const std::vector<std::string>& summary, bool thinned) const {
    out += "  <g id=\"legend\" font-size=\"12\">\n";
    out += "    <text class=\"title\" x=\"" + Num(x) + "\" y=\"" + Num(kMargin + 16) +
           "\" font-size=\"16\" font-weight=\"bold\">" + XmlEscaped(legend.title) + "</text>\n";
    // North arrow, at the legend's top right: the title is cut to stay left
    // of it, and every other line of the legend starts below it.
    const double nx = x + legend.width - 30, ny = kMargin;
    out += "    <g id=\"north-arrow\"><path d=\"M" + Num(nx) + "," + Num(ny + 8) + " L" +
           Num(nx + kNorthArrowHalfWidth) + "," + Num(ny + kNorthArrowHeight) + " L" + Num(nx) +
           "," + Num(ny + 36) + " L" + Num(nx - kNorthArrowHalfWidth) + "," +
           Num(ny + kNorthArrowHeight) + " z\" fill=\"#000\"/><text x=\"" + Num(nx) + "\" y=\"" +
           Num(ny + 4) +
           "\" text-anchor=\"middle\" font-size=\"14\" font-weight=\"bold\">N</text></g>\n";
    double y = legend.first_line;
    for (const std::string& line : summary) {
      out +=
          "    <text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\">" + XmlEscaped(line) + "</text>\n";
      y += kLegendLine;
    }
    y += kLegendLine;
    // Symbols.
    out += "    <rect x=\"" + Num(x) + "\" y=\"" + Num(y - 11) +
           "\" width=\"24\" height=\"14\" fill=\"" + Colour(1) +
           "\" fill-opacity=\"0.13\" stroke=\"" + Colour(1) + "\" stroke-opacity=\"0.55\"/>\n";
    out += "    <text x=\"" + Num(x + 34) + "\" y=\"" + Num(y) + "\">" +
           XmlEscaped(FootprintText()) + "</text>\n";
    y += kLegendLine + 4;
    out += "    <line x1=\"" + Num(x) + "\" y1=\"" + Num(y - 4) + "\" x2=\"" + Num(x + 16) +
           "\" y2=\"" + Num(y - 4) + "\" stroke=\"" + Colour(1) + "\" stroke-width=\"2\"/>\n";
    out += Arrowhead(x + 14, y - 4, 1, 0, 10, Colour(1));
    out += "    <text x=\"" + Num(x + 34) + "\" y=\"" + Num(y) + "\">" +
           XmlEscaped(flight_.Say(Text::kStripLegend)) + "</text>\n";
    y += kLegendLine + 4;
    out += "    <text x=\"" + Num(x + 12) + "\" y=\"" + Num(y) +
           "\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"" + Colour(1) + "\">1</text>\n";
    out += "    <text x=\"" + Num(x + 34) + "\" y=\"" + Num(y) + "\">" +
           XmlEscaped(flight_.Say(Text::kLineNumberLegend)) + "</text>\n";
    y += kLegendLine + 4;
    out += "    <circle cx=\"" + Num(x + 12) + "\" cy=\"" + Num(y - 4) +
           "\" r=\"3\" fill=\"#222\"/>\n";
    out += "    <text x=\"" + Num(x + 34) + "\" y=\"" + Num(y) + "\">" +
           XmlEscaped(flight_.Say(Text::kCentreLegend)) + "</text>\n";
    y += kLegendLine + 4;
    out += "    <circle cx=\"" + Num(x + 12) + "\" cy=\"" + Num(y - 4) +
           "\" r=\"7\" fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\"/>\n";
    out += "    <text x=\"" + Num(x + 34) + "\" y=\"" + Num(y) + "\">" +
           XmlEscaped(flight_.Say(Text::kStartLegend)) + "</text>\n";
    if (flight_.area) {
      y += kLegendLine + 4;
      out += "    <rect x=\"" + Num(x) + "\" y=\"" + Num(y - 11) +
             "\" width=\"24\" height=\"14\" fill=\"" + kAreaFill +
             "\" fill-opacity=\"0.3\" stroke=\"" + kAreaStroke +
             "\" stroke-width=\"2\" stroke-dasharray=\"8,4\"/>\n";
      out += "    <text x=\"" + Num(x + 34) + "\" y=\"" + Num(y) + "\">" +
             XmlEscaped(flight_.Say(Text::kAreaLegend)) + "</text>\n";
      y += kLegendLine + 4;
      out += "    <rect x=\"" + Num(x) + "\" y=\"" + Num(y - 11) +
             "\" width=\"24\" height=\"14\" fill=\"" + kOutsideColour +
             "\" fill-opacity=\"0.35\" stroke=\"" + kOutsideColour +
             "\" stroke-opacity=\"0.55\"/>\n";
      out += "    <text x=\"" + Num(x + 34) + "\" y=\"" + Num(y) + "\">" +
             XmlEscaped(flight_.Say(Text::kOutsideLegend)) + "</text>\n";
    }
    if (thinned) {
      y += kLegendLine + 4;
      out += "    <text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" fill=\"#555\">" +
             XmlEscaped(flight_.Say(Text::kThinnedLegend)) + "</text>\n";
    }
    out += "  </g>\n";
  }

  const FlightExport& flight_;
  std::vector<Point> centres_;            // in the report's order
  std::vector<std::vector<Point>> area_;  // the survey area's rings, if any
  Point along_{}, across_{};              // unit vectors: direction of flight, next strip
  double ground_length_ = 0;              // footprint along the line, m
  double ground_width_ = 0;               // footprint across the line, m
  double scale_ = 1;                      // pixels per metre
  double min_e_ = 0, max_n_ = 0;
  double drawing_width_ = 0, drawing_height_ = 0;
};

}  // namespace

std::string Svg(const FlightExport& flight) {
  if (flight.centres.empty())
    return {};
  return Drawing(flight).Render();
}

}  // namespace fotovuelo::exports
