#include "framework/t_svg_view.h"

#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "framework/detail/text.h"
#include "framework/detail/window_impl.h"

namespace framework {

namespace {

constexpr double kStep = 1.25;
// How far from the fitted zoom the person may go: a quarter of it out, to
// where a single footprint fills a large screen in.
constexpr double kLeastOfFit = 0.25;
constexpr double kMostOfFit = 512;
constexpr int kDefaultWidth = 900;
constexpr int kDefaultHeight = 700;
// The pause after the last zoom step or drag before the sharp rendering.
constexpr int kSettleMs = 150;

}  // namespace

struct TSvgView::State {
  QSvgRenderer renderer;
  bool hasDocument = false;
  std::string message;
  double zoom = 1;
  QPointF centre;
  bool fitted = true;
  // The rendering repaints copy from: the drawing at cacheZoom, covering
  // cacheArea of the drawing scaled to that zoom (pixels from its corner).
  QImage cache;
  QRect cacheArea;
  double cacheZoom = 0;
  int renderings = 0;

  QSizeF DocumentSize() const {
    const QRectF box = renderer.viewBoxF();
    return box.isEmpty() ? QSizeF(renderer.defaultSize()) : box.size();
  }
  double FitZoom(const QSize& view) const {
    const QSizeF doc = DocumentSize();
    if (doc.isEmpty() || view.isEmpty())
      return 1;
    return std::min(view.width() / doc.width(), view.height() / doc.height());
  }
  void FitTo(const QSize& view) {
    zoom = FitZoom(view);
    const QSizeF doc = DocumentSize();
    centre = QPointF(doc.width() / 2, doc.height() / 2);
    fitted = true;
  }
  // Zooms by factor keeping the drawing's point under `at` (pixels from the
  // view's middle) in place.
  void ZoomBy(double factor, const QSize& view, const QPointF& at) {
    if (fitted)
      FitTo(view);
    const double fit = FitZoom(view);
    const double next = std::clamp(zoom * factor, fit * kLeastOfFit, fit * kMostOfFit);
    const QPointF under = centre + at / zoom;
    centre = under - at / next;
    zoom = next;
    fitted = false;
  }
  void Forget() {
    cache = QImage();
    cacheZoom = 0;
  }

  QRect Visible(const QSize& view) const {
    const QPoint corner((centre * zoom - QPointF(view.width(), view.height()) / 2).toPoint());
    return QRect(corner, view);
  }
  bool Fresh(const QRect& visible) const {
    return !cache.isNull() && cacheZoom == zoom && cacheArea.contains(visible);
  }

  // Renders the drawing at the zoom for the view and a margin of half the
  // view on each side, so that a drag goes on copying.
  void Render(const QSize& view) {
    if (fitted)
      FitTo(view);
    const QRect visible = Visible(view);
    cacheArea = visible.adjusted(-view.width() / 2, -view.height() / 2, view.width() / 2,
                                 view.height() / 2);
    cache = QImage(cacheArea.size(), QImage::Format_ARGB32_Premultiplied);
    cache.fill(Qt::white);
    QPainter into(&cache);
    into.setRenderHint(QPainter::Antialiasing);
    into.setRenderHint(QPainter::TextAntialiasing);
    into.translate(-cacheArea.topLeft());
    into.setClipRect(cacheArea);
    const QSizeF doc = DocumentSize();
    renderer.render(&into, QRectF(0, 0, doc.width() * zoom, doc.height() * zoom));
    cacheZoom = zoom;
    ++renderings;
  }

  // Paints the view from the rendering. A rendering of another zoom or place
  // is shown scaled and moved at once, and true says that the sharp one is
  // still to come: a large block takes longer to render than a person waits
  // between wheel steps, and several steps then cost one rendering.
  bool Paint(QPainter& painter, const QSize& view) {
    painter.fillRect(QRect(QPoint(), view), Qt::white);
    if (!hasDocument) {
      painter.setPen(Qt::black);
      painter.drawText(QRect(QPoint(), view).adjusted(20, 20, -20, -20),
                       Qt::AlignCenter | Qt::TextWordWrap, detail::ToQt(message));
      return false;
    }
    if (fitted)
      FitTo(view);
    const QRect visible = Visible(view);
    if (cache.isNull())
      Render(view);
    if (Fresh(visible)) {
      painter.drawImage(QPoint(), cache, visible.translated(-cacheArea.topLeft()));
      return false;
    }
    painter.save();
    painter.translate(-QPointF(visible.topLeft()));
    painter.scale(zoom / cacheZoom, zoom / cacheZoom);
    painter.drawImage(cacheArea.topLeft(), cache);
    painter.restore();
    return true;
  }
};

namespace {

class SvgCanvas : public QWidget, public detail::WindowLink {
 public:
  SvgCanvas(QWidget* parent, TSvgView::State& state) : QWidget(parent), state_(state) {
    sharp_.setSingleShot(true);
    sharp_.setInterval(kSettleMs);
    QObject::connect(&sharp_, &QTimer::timeout, this, [this] {
      if (state_.hasDocument && !state_.Fresh(state_.Visible(size()))) {
        state_.Render(size());
        update();
      }
    });
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    resize(kDefaultWidth, kDefaultHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (state_.Paint(painter, size()))
      sharp_.start();
  }
  void wheelEvent(QWheelEvent* event) override {
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0 || !state_.hasDocument)
      return;
    const QPointF at = event->position() - QPointF(width(), height()) / 2;
    state_.ZoomBy(std::pow(kStep, steps), size(), at);
    update();
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !state_.hasDocument)
      return;
    if (state_.fitted)
      state_.FitTo(size());
    dragFrom_ = event->position();
    centreAtPress_ = state_.centre;
    dragging_ = true;
    setCursor(Qt::ClosedHandCursor);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!dragging_)
      return;
    const QPointF moved = event->position() - dragFrom_;
    if (moved.isNull())
      return;
    state_.centre = centreAtPress_ - moved / state_.zoom;
    state_.fitted = false;
    update();
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
  }
  void keyPressEvent(QKeyEvent* event) override {
    auto* view = static_cast<TSvgView*>(owner);
    if (view == nullptr)
      return;
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    if (control && (event->key() == Qt::Key_Equal || event->key() == Qt::Key_Plus)) {
      view->ZoomIn();
    } else if (control && event->key() == Qt::Key_Minus) {
      view->ZoomOut();
    } else if (control && event->key() == Qt::Key_0) {
      view->Fit();
    } else if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      view->SendMessage(WM_CLOSE);
    } else {
      QWidget::keyPressEvent(event);
    }
  }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (owner != nullptr)
      owner->SendMessage(WM_CLOSE);
  }

 private:
  TSvgView::State& state_;
  QTimer sharp_;
  bool dragging_ = false;
  QPointF dragFrom_;
  QPointF centreAtPress_;
};

QSize ViewSize(const TWindow& window) {
  const QWidget* widget = window.GetImpl().widget.data();
  return widget != nullptr ? widget->size() : QSize(kDefaultWidth, kDefaultHeight);
}

void Repaint(const TWindow& window) {
  if (QWidget* widget = window.GetImpl().widget.data())
    widget->update();
}

}  // namespace

TSvgView::TSvgView(TWindow* parent, const char* title)
    : TWindow(parent, title), state_(std::make_unique<State>()) {
  GetImpl().autoCreate = false;
}

TSvgView::~TSvgView() = default;

bool TSvgView::CreateWindowObject() {
  QWidget* parentWidget = GetParent() != nullptr ? GetParent()->GetImpl().widget.data() : nullptr;
  auto* canvas = new SvgCanvas(parentWidget, *state_);
  canvas->setWindowTitle(detail::ToQt(GetImpl().title));
  canvas->owner = this;
  GetImpl().widget = canvas;
  return true;
}

bool TSvgView::SetDocument(std::string_view svg) {
  const QByteArray bytes(svg.data(), static_cast<qsizetype>(svg.size()));
  if (!state_->renderer.load(bytes) || !state_->renderer.isValid()) {
    // The renderer forgets the old drawing as it fails to read the new.
    state_->hasDocument = false;
    state_->message.clear();
    state_->Forget();
    Repaint(*this);
    return false;
  }
  state_->hasDocument = true;
  state_->message.clear();
  state_->fitted = true;
  state_->Forget();
  Repaint(*this);
  return true;
}

void TSvgView::SetMessage(std::string_view text) {
  state_->hasDocument = false;
  state_->message = text;
  state_->renderer.load(QByteArray());
  state_->Forget();
  Repaint(*this);
}

bool TSvgView::HasDocument() const {
  return state_->hasDocument;
}

const std::string& TSvgView::Message() const {
  return state_->message;
}

void TSvgView::ZoomIn() {
  state_->ZoomBy(kStep, ViewSize(*this), QPointF());
  Repaint(*this);
}

void TSvgView::ZoomOut() {
  state_->ZoomBy(1 / kStep, ViewSize(*this), QPointF());
  Repaint(*this);
}

void TSvgView::Fit() {
  state_->FitTo(ViewSize(*this));
  Repaint(*this);
}

double TSvgView::Zoom() const {
  if (state_->fitted)
    return state_->FitZoom(ViewSize(*this));
  return state_->zoom;
}

bool TSvgView::Fitted() const {
  return state_->fitted;
}

double TSvgView::CentreX() const {
  if (state_->fitted)
    return state_->DocumentSize().width() / 2;
  return state_->centre.x();
}

double TSvgView::CentreY() const {
  if (state_->fitted)
    return state_->DocumentSize().height() / 2;
  return state_->centre.y();
}

void TSvgView::Settle() {
  if (!state_->hasDocument)
    return;
  const QSize view = ViewSize(*this);
  if (state_->fitted)
    state_->FitTo(view);
  if (!state_->Fresh(state_->Visible(view)))
    state_->Render(view);
  Repaint(*this);
}

int TSvgView::Renderings() const {
  return state_->renderings;
}

bool TSvgView::SavePicture(const std::string& path) const {
  QWidget* widget = GetImpl().widget.data();
  if (widget == nullptr)
    return false;
  return widget->grab().save(QString::fromLocal8Bit(path.c_str()), "PNG");
}

}  // namespace framework
