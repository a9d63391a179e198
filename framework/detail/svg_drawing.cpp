#include "framework/detail/svg_drawing.h"

#include <QByteArray>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace framework::detail {

namespace {

// A label smaller than this on screen is a grey smudge: at that zoom it is
// not drawn at all.
constexpr double kLeastLabelPixels = 3;

// The style a text inherits from the groups around it.
struct Inherited {
  double fontSize = 16;  // the SVG default, "medium"
  QStringList families;
  bool bold = false;
  QColor fill = Qt::black;
  // False under a group that moves, outlines or fades what it holds: a dot
  // there is left to the toolkit.
  bool plainGroups = true;
};

// Where the start tag beginning at `from` ends ('>' outside quotes), or npos.
std::size_t TagEnd(std::string_view svg, std::size_t from) {
  char quote = 0;
  for (std::size_t i = from; i < svg.size(); ++i) {
    const char c = svg[i];
    if (quote != 0) {
      if (c == quote)
        quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return std::string_view::npos;
}

struct Attribute {
  std::string_view name;
  std::string_view value;
};

// The attributes of a start tag's text (without '<' and '>').
std::vector<Attribute> Attributes(std::string_view tag) {
  std::vector<Attribute> out;
  std::size_t i = tag.find_first_of(" \t\r\n");
  while (i < tag.size()) {
    while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\r' || tag[i] == '\n'))
      ++i;
    const std::size_t eq = tag.find('=', i);
    if (eq == std::string_view::npos || eq + 1 >= tag.size())
      break;
    const char quote = tag[eq + 1];
    const std::size_t close = tag.find(quote, eq + 2);
    if ((quote != '"' && quote != '\'') || close == std::string_view::npos)
      break;
    out.push_back({tag.substr(i, eq - i), tag.substr(eq + 2, close - eq - 2)});
    i = close + 1;
  }
  return out;
}

QString Unescaped(std::string_view text) {
  QString out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (!out.contains(QLatin1Char('&')))
    return out;
  out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  out.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
  out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return out;
}

double Number(std::string_view text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size())).trimmed().toDouble();
}

// Applies the style attributes the labels use; false for any other
// presentation attribute a label carries, which this drawing cannot promise
// to draw as the toolkit would.
bool Apply(const Attribute& a, Inherited& style) {
  if (a.name == "font-size") {
    std::string_view v = a.value;
    if (v.size() > 2 && v.substr(v.size() - 2) == "px")
      v.remove_suffix(2);
    const double size = Number(v);
    if (size > 0)
      style.fontSize = size;
    return size > 0;
  }
  if (a.name == "font-family") {
    style.families.clear();
    for (QString family : QString::fromUtf8(a.value.data(), static_cast<qsizetype>(a.value.size()))
                              .split(QLatin1Char(','))) {
      family = family.trimmed();
      family.remove(QLatin1Char('"'));
      family.remove(QLatin1Char('\''));
      if (!family.isEmpty())
        style.families.append(family);
    }
    return true;
  }
  if (a.name == "font-weight") {
    style.bold = a.value == "bold";
    return a.value == "bold" || a.value == "normal";
  }
  if (a.name == "fill") {
    const QColor colour(QString::fromUtf8(a.value.data(), static_cast<qsizetype>(a.value.size())));
    if (colour.isValid())
      style.fill = colour;
    return colour.isValid();
  }
  return false;
}

// A group attribute that changes how a filled circle inside it looks.
bool ChangesShapes(std::string_view name) {
  for (const std::string_view changing : {"transform", "stroke", "opacity", "fill-opacity", "style",
                                          "clip-path", "mask", "filter", "display", "visibility"}) {
    if (name == changing)
      return true;
  }
  return false;
}

// A centre's dot (class="centre", a filled circle and nothing else), which
// this drawing paints as the toolkit would; none for any other circle.
std::optional<SvgDrawing::Dot> CentreDot(std::string_view tag, const Inherited& style) {
  if (!style.plainGroups)
    return std::nullopt;
  bool centre = false;
  std::optional<double> cx, cy, r;
  std::optional<QColor> fill;
  for (const Attribute& a : Attributes(tag)) {
    if (a.name == "class") {
      centre = a.value == "centre";
    } else if (a.name == "cx") {
      cx = Number(a.value);
    } else if (a.name == "cy") {
      cy = Number(a.value);
    } else if (a.name == "r") {
      r = Number(a.value);
    } else if (a.name == "fill") {
      const QColor colour(
          QString::fromUtf8(a.value.data(), static_cast<qsizetype>(a.value.size())));
      if (!colour.isValid())
        return std::nullopt;
      fill = colour;
    } else if (a.name != "id" && !a.name.starts_with("data-")) {
      return std::nullopt;
    }
  }
  if (!centre || !cx || !cy || !r || !(*r > 0) || !fill)
    return std::nullopt;
  return SvgDrawing::Dot{QPointF(*cx, *cy), *r, *fill};
}

// Where a circle's element ends, when it holds nothing but a title: just
// after its "/>" or its "</circle>"; npos otherwise.
std::size_t CircleEnd(std::string_view svg, std::size_t tagEnd) {
  if (svg[tagEnd - 1] == '/')
    return tagEnd + 1;
  const std::size_t close = svg.find("</circle>", tagEnd);
  if (close == std::string_view::npos)
    return close;
  std::string_view inside = svg.substr(tagEnd + 1, close - tagEnd - 1);
  const std::size_t title = inside.find("<title>");
  if (title != std::string_view::npos) {
    const std::size_t titleEnd = inside.find("</title>", title);
    if (titleEnd == std::string_view::npos)
      return std::string_view::npos;
    if (inside.substr(title + 7, titleEnd - title - 7).find('<') != std::string_view::npos)
      return std::string_view::npos;
    inside = std::string_view(inside.data() + titleEnd + 8, inside.size() - titleEnd - 8);
    if (inside.substr(0, title).find('<') != std::string_view::npos)
      return std::string_view::npos;
  }
  if (inside.find('<') != std::string_view::npos)
    return std::string_view::npos;
  return close + 9;
}

}  // namespace

std::unique_ptr<SvgDrawing> SvgDrawing::Read(std::string_view svg) {
  auto drawing = std::make_unique<SvgDrawing>();
  // The document without its labels, and the labels.
  QByteArray rest;
  rest.reserve(static_cast<qsizetype>(svg.size()));
  std::size_t copied = 0;
  std::vector<Inherited> styles{Inherited{}};
  const bool referenced =
      svg.find("href") != std::string_view::npos || svg.find("url(#") != std::string_view::npos;
  for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
    const std::string_view from = svg.substr(at);
    if (from.substr(0, 4) == "<!--") {
      at = svg.find("-->", at);
      if (at == std::string_view::npos)
        break;
      continue;
    }
    if (from.substr(0, 4) == "</g>") {
      if (styles.size() > 1)
        styles.pop_back();
      continue;
    }
    // Titles and descriptions are never drawn: tooltips and notes for
    // other readers, one on every centre of a large block.
    const bool title = from.substr(0, 7) == "<title>";
    if (title || from.substr(0, 6) == "<desc>") {
      const std::size_t close = svg.find(title ? "</title>" : "</desc>", at);
      if (close == std::string_view::npos)
        break;
      rest.append(svg.data() + copied, static_cast<qsizetype>(at - copied));
      copied = close + (title ? 8 : 7);
      at = copied - 1;
      continue;
    }
    // The centres' dots are drawn here: the toolkit styles every element on
    // its own, and ten thousand of them cost it as much as the rest of a
    // large block.
    if (from.substr(0, 8) == "<circle " && !referenced) {
      const std::size_t end = TagEnd(svg, at);
      if (end == std::string_view::npos)
        break;
      if (const auto dot = CentreDot(svg.substr(at + 1, end - at - 1), styles.back())) {
        const std::size_t after = CircleEnd(svg, end);
        if (after != std::string_view::npos) {
          drawing->dots_.push_back(*dot);
          rest.append(svg.data() + copied, static_cast<qsizetype>(at - copied));
          copied = after;
          at = copied - 1;
          continue;
        }
      }
    }
    const bool group = from.substr(0, 3) == "<g " || from.substr(0, 3) == "<g>";
    const bool root = from.substr(0, 5) == "<svg ";
    const bool text = from.substr(0, 6) == "<text ";
    if (!group && !root && !text) {
      // An element's name, when nothing refers to it, only costs the
      // toolkit's reader an index entry.
      if (!referenced && from.size() > 1 && from[1] != '/' && from[1] != '?' && from[1] != '!') {
        const std::size_t end = TagEnd(svg, at);
        if (end == std::string_view::npos)
          break;
        const std::size_t id = svg.substr(at, end - at).find(" id=\"");
        const std::size_t idEnd = id == std::string_view::npos ? id : svg.find('"', at + id + 5);
        if (idEnd != std::string_view::npos && idEnd < end) {
          rest.append(svg.data() + copied, static_cast<qsizetype>(at + id - copied));
          copied = idEnd + 1;
        }
        at = end;
      }
      continue;
    }
    const std::size_t end = TagEnd(svg, at);
    if (end == std::string_view::npos)
      break;
    const std::string_view tag = svg.substr(at + 1, end - at - 1);
    const bool empty = !tag.empty() && tag.back() == '/';
    if (group || root) {
      Inherited style = styles.back();
      for (const Attribute& a : Attributes(tag)) {
        Apply(a, style);
        if (ChangesShapes(a.name))
          style.plainGroups = false;
      }
      if (!empty)
        styles.push_back(style);
      continue;
    }
    if (empty)
      continue;
    // A label: class="label", its place, and nothing the drawing here could
    // draw otherwise than the toolkit; plain text up to its end tag.
    Inherited style = styles.back();
    bool label = false, plain = true;
    std::optional<double> x, y;
    for (const Attribute& a : Attributes(tag)) {
      if (a.name == "class")
        label = a.value == "label";
      else if (a.name == "x")
        x = Number(a.value);
      else if (a.name == "y")
        y = Number(a.value);
      else if (a.name != "id")
        plain = Apply(a, style) && plain;
    }
    const std::size_t close = svg.find("</text>", end);
    if (!label || !plain || !x || !y || close == std::string_view::npos)
      continue;
    const std::string_view content = svg.substr(end + 1, close - end - 1);
    if (content.find('<') != std::string_view::npos)
      continue;
    Label taken{QPointF(*x, *y), Unescaped(content), QFont(), style.fontSize, style.fill};
    if (!style.families.isEmpty())
      taken.font.setFamilies(style.families);
    taken.font.setBold(style.bold);
    drawing->labels_.push_back(std::move(taken));
    rest.append(svg.data() + copied, static_cast<qsizetype>(at - copied));
    copied = close + 7;
    at = copied - 1;
  }
  rest.append(svg.data() + copied, static_cast<qsizetype>(svg.size() - copied));
  if (!drawing->renderer_.load(rest) || !drawing->renderer_.isValid())
    return nullptr;
  drawing->viewBox_ = drawing->renderer_.viewBoxF();
  if (drawing->viewBox_.isEmpty())
    drawing->viewBox_ = QRectF(QPointF(), QSizeF(drawing->renderer_.defaultSize()));
  drawing->size_ = drawing->viewBox_.size();
  return drawing;
}

QImage SvgDrawing::Render(double zoom, const QRect& area) {
  QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.translate(-area.topLeft());
  painter.setClipRect(area);
  renderer_.render(&painter, QRectF(0, 0, size_.width() * zoom, size_.height() * zoom));

  painter.scale(zoom, zoom);
  painter.translate(-viewBox_.topLeft());
  const QRectF shown(viewBox_.topLeft() + QPointF(area.topLeft()) / zoom,
                     QSizeF(area.size()) / zoom);
  // Every dot of one colour and size is the same few pixels: painted once,
  // antialiased, for each quarter-pixel offset, and copied to each place, an
  // eighth of a pixel from where the toolkit would paint it at most.
  constexpr int kPhases = 4;
  QImage sprites[kPhases][kPhases];
  QColor spriteFill;
  double spriteR = -1;
  double half = 0;
  const QTransform toPixels = painter.transform();
  painter.save();
  painter.resetTransform();
  painter.setClipping(false);
  for (const Dot& dot : dots_) {
    const QRectF bounds(dot.at.x() - dot.r, dot.at.y() - dot.r, 2 * dot.r, 2 * dot.r);
    if (!shown.intersects(bounds))
      continue;
    if (dot.fill != spriteFill || dot.r != spriteR) {
      spriteFill = dot.fill;
      spriteR = dot.r;
      for (auto& row : sprites) {
        for (QImage& sprite : row)
          sprite = QImage();
      }
      half = std::ceil(dot.r * zoom) + 1;
    }
    const QPointF at = toPixels.map(dot.at);
    const double left = std::floor(at.x()), top = std::floor(at.y());
    const int px = std::clamp(static_cast<int>(std::lround((at.x() - left) * kPhases)), 0, kPhases);
    const int py = std::clamp(static_cast<int>(std::lround((at.y() - top) * kPhases)), 0, kPhases);
    // A phase of a whole pixel is the next pixel's phase 0.
    const double x = left + (px == kPhases ? 1 : 0), y = top + (py == kPhases ? 1 : 0);
    QImage& sprite = sprites[px % kPhases][py % kPhases];
    if (sprite.isNull()) {
      const int side = static_cast<int>(2 * half) + 1;
      sprite = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
      sprite.fill(Qt::transparent);
      QPainter into(&sprite);
      into.setRenderHint(QPainter::Antialiasing);
      into.setPen(Qt::NoPen);
      into.setBrush(dot.fill);
      into.drawEllipse(QPointF(half + static_cast<double>(px % kPhases) / kPhases,
                               half + static_cast<double>(py % kPhases) / kPhases),
                       dot.r * zoom, dot.r * zoom);
    }
    painter.drawImage(QPointF(x - half, y - half), sprite);
  }
  painter.restore();
  // The size in the drawing's units is a size in pixels under the painter's
  // scale, as the toolkit's renderer takes it, whatever the image's
  // resolution.
  const double pointsPerPixel = 72.0 / image.logicalDpiY();
  const Label* last = nullptr;
  for (const Label& label : labels_) {
    const double size = label.size;
    if (size * zoom < kLeastLabelPixels)
      continue;
    // Generous bounds: no glyph is wider than its size, none reaches more
    // than half its size below the baseline.
    const QRectF bounds(label.at.x(), label.at.y() - size,
                        size * static_cast<double>(label.text.size()), size * 1.5);
    if (!shown.intersects(bounds))
      continue;
    if (last == nullptr || last->size != size || last->font != label.font) {
      QFont font = label.font;
      font.setPointSizeF(size * pointsPerPixel);
      painter.setFont(font);
      last = &label;
    }
    painter.setPen(label.colour);
    painter.drawText(label.at, label.text);
  }
  return image;
}

}  // namespace framework::detail
