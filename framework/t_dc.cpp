/*
 * Paints through the painter held by the shared handle. SetBkColor stores the fill colour there
 * and ExtTextOut uses it. Nothing is painted while the handle holds no painter.
 */
#include "framework/t_dc.h"

#include <QPainter>

#include "framework/detail/text.h"
#include "framework/detail/window_impl.h"

namespace framework {

void TDC::SetBkColor(TColor color) {
  handle_->background = QColor(color.r, color.g, color.b);
}

bool TDC::ExtTextOut(int x, int y, unsigned options, const TRect* rect, std::string_view text) {
  QPainter* painter = handle_->painter;
  if (painter == nullptr)
    return false;
  const QRect area =
      rect != nullptr ? QRect(rect->left, rect->top, rect->Width(), rect->Height()) : QRect();
  if ((options & ETO_OPAQUE) != 0 && rect != nullptr)
    painter->fillRect(area, handle_->background);
  if (!text.empty()) {
    painter->save();
    painter->setPen(Qt::black);
    if (rect != nullptr)
      painter->setClipRect(area);
    // drawText takes the baseline, so adding the ascent turns the given top into it.
    painter->drawText(QPoint(x, y + painter->fontMetrics().ascent()), detail::ToQt(text));
    painter->restore();
  }
  return true;
}

}  // namespace framework
