// One SVG document read once and rendered into images at any zoom, from any
// thread (one at a time). The toolkit's SVG renderer lays out every text
// element on every rendering, inside the view or not, and the centres'
// labels of a large block are most of its time; so the texts marked
// class="label" are taken out of the document as it is read and drawn here,
// only those inside the image and only when they are large enough to read.
// They keep their place, font, size and colour. What is never drawn (titles,
// descriptions, names nothing refers to) is left out of what the toolkit
// reads.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QSvgRenderer>
#include <memory>
#include <string_view>
#include <vector>

namespace framework::detail {

class SvgDrawing {
 public:
  // Null when the toolkit cannot read the document (UTF-8 SVG).
  static std::unique_ptr<SvgDrawing> Read(std::string_view svg);

  // The drawing's size in its own units.
  QSizeF Size() const { return size_; }
  // The part `area` (pixels from the drawing's corner) of the drawing
  // scaled by zoom, on white.
  QImage Render(double zoom, const QRect& area);
  // How many labels Read took out of the document to draw itself.
  std::size_t Labels() const { return labels_.size(); }
  // How many centres' dots it took out likewise.
  std::size_t Dots() const { return dots_.size(); }

  struct Dot {
    QPointF at;  // the centre, in the drawing's units
    double r;
    QColor fill;
  };

 private:
  struct Label {
    QPointF at;  // the start of its baseline, in the drawing's units
    QString text;
    QFont font;   // without its size
    double size;  // in the drawing's units
    QColor colour;
  };

  QSvgRenderer renderer_;
  QRectF viewBox_;
  QSizeF size_;
  std::vector<Label> labels_;
  std::vector<Dot> dots_;  // painted after the toolkit's rendering, before the labels
};

}  // namespace framework::detail
