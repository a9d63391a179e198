#include "framework/detail/svg_drawing.h"

#include <QByteArray>
#include <QPainter>
#include <QStringList>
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
      for (const Attribute& a : Attributes(tag))
        Apply(a, style);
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
