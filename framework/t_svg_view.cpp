#include "framework/t_svg_view.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "framework/detail/svg_drawing.h"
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

namespace {

// A rendering for the thread to make.
struct Asked {
  std::shared_ptr<detail::SvgDrawing> drawing;
  QRect area;
  double zoom = 0;
  std::uint64_t generation = 0;
};

// What the thread hands back: the image, what it was asked for, and the
// drawing, which is let go in the window's thread, where it was made.
struct Rendered {
  QImage image;
  Asked asked;
};

// The view's rendering thread: it makes the latest rendering asked of it (a
// new one replaces one not begun), keeps it until the window takes it and
// tells the window. The window says goodbye here as it goes, so that nothing is told
// to a window that is no more.
class RenderingThread {
 public:
  RenderingThread() = default;
  ~RenderingThread() {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
      next_.reset();
    }
    wake_.notify_all();
    if (thread_.joinable())
      thread_.join();
  }
  RenderingThread(const RenderingThread&) = delete;
  RenderingThread& operator=(const RenderingThread&) = delete;

  void Ask(Asked asked) {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      next_ = std::move(asked);
      if (!thread_.joinable())
        thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }
  // Forgets a rendering not begun.
  void Drop() {
    const std::lock_guard<std::mutex> hold(lock_);
    next_.reset();
  }
  // Waits until the thread has nothing to do.
  void Wait() {
    std::unique_lock<std::mutex> hold(lock_);
    idle_.wait(hold, [this] { return !next_ && !busy_; });
  }
  // The latest rendering made and not yet taken, with the drawings the
  // thread has done with.
  std::optional<Rendered> Take(std::vector<std::shared_ptr<detail::SvgDrawing>>& spent) {
    const std::lock_guard<std::mutex> hold(lock_);
    std::optional<Rendered> done;
    done.swap(done_);
    spent.swap(spent_);
    return done;
  }
  // The event the thread posts to tell the window.
  static QEvent::Type RenderedEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  void Tell(QObject* receiver) {
    const std::lock_guard<std::mutex> hold(lock_);
    receiver_ = receiver;
  }
  // A window that goes: told no more, unless another has taken its place.
  void Forget(QObject* receiver) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (receiver_ == receiver)
      receiver_ = nullptr;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
      wake_.wait(hold, [this] { return stop_ || next_.has_value(); });
      if (stop_)
        return;
      Asked asked = std::move(*next_);
      next_.reset();
      busy_ = true;
      hold.unlock();
      QImage image = asked.drawing->Render(asked.zoom, asked.area);
      hold.lock();
      busy_ = false;
      if (done_)
        spent_.push_back(std::move(done_->asked.drawing));
      done_ = Rendered{std::move(image), std::move(asked)};
      if (receiver_ != nullptr)
        QCoreApplication::postEvent(receiver_, new QEvent(RenderedEvent()));
      idle_.notify_all();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<Asked> next_;
  bool busy_ = false;
  bool stop_ = false;
  std::optional<Rendered> done_;
  std::vector<std::shared_ptr<detail::SvgDrawing>> spent_;
  QObject* receiver_ = nullptr;
  std::thread thread_;  // started at the first rendering asked
};

}  // namespace

struct TSvgView::State {
  // Read in the window's thread; rendered in the rendering thread, one
  // rendering at a time. A rendering under way keeps its drawing alive.
  std::shared_ptr<detail::SvgDrawing> drawing;
  // Counts the documents: a rendering of an earlier one is never shown.
  std::uint64_t generation = 0;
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
  // The rendering asked of the thread and not yet taken.
  bool asked = false;
  QRect askedArea;
  double askedZoom = 0;
  // Last, so that it is the first to go: it waits for a rendering under way.
  RenderingThread thread;

  bool HasDocument() const { return drawing != nullptr; }
  QSizeF DocumentSize() const { return drawing ? drawing->Size() : QSizeF(); }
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
  // A new document or none: what was drawn and asked for is of the old one.
  void Replace(std::shared_ptr<detail::SvgDrawing> next) {
    drawing = std::move(next);
    ++generation;
    cache = QImage();
    cacheZoom = 0;
    asked = false;
    thread.Drop();
  }

  QRect Visible(const QSize& view) const {
    const QPoint corner((centre * zoom - QPointF(view.width(), view.height()) / 2).toPoint());
    return QRect(corner, view);
  }
  bool Fresh(const QRect& visible) const {
    return !cache.isNull() && cacheZoom == zoom && cacheArea.contains(visible);
  }

  // Asks the rendering thread for the drawing at the zoom for the view and
  // a margin of half the view on each side, so that a drag goes on copying.
  // The window goes on showing what it has meanwhile.
  void Ask(const QSize& view) {
    if (fitted)
      FitTo(view);
    const QRect visible = Visible(view);
    const QRect area = visible.adjusted(-view.width() / 2, -view.height() / 2, view.width() / 2,
                                        view.height() / 2);
    if (asked && askedZoom == zoom && askedArea.contains(visible))
      return;
    asked = true;
    askedArea = area;
    askedZoom = zoom;
    thread.Ask({drawing, area, zoom, generation});
  }
  // Takes what the thread has rendered, if it is of this document; true when
  // the picture changes.
  bool Take() {
    std::vector<std::shared_ptr<detail::SvgDrawing>> spent;
    std::optional<Rendered> done = thread.Take(spent);
    if (!done || done->asked.generation != generation)
      return false;
    if (done->asked.zoom == askedZoom && done->asked.area == askedArea)
      asked = false;
    cache = std::move(done->image);
    cacheArea = done->asked.area;
    cacheZoom = done->asked.zoom;
    ++renderings;
    return true;
  }
  // Renders the picture the view needs and waits for it.
  void Sharpen(const QSize& view) {
    if (!HasDocument())
      return;
    if (fitted)
      FitTo(view);
    if (Fresh(Visible(view)))
      return;
    Ask(view);
    thread.Wait();
    Take();
  }

  // Paints the view from the rendering. A rendering of another zoom or place
  // is shown scaled and moved at once, and true says that the sharp one is
  // still to come: a large block takes longer to render than a person waits
  // between wheel steps, and several steps then cost one rendering. With no
  // rendering of this document yet, the view stays white until it comes.
  bool Paint(QPainter& painter, const QSize& view) {
    painter.fillRect(QRect(QPoint(), view), Qt::white);
    if (!HasDocument()) {
      painter.setPen(Qt::black);
      painter.drawText(QRect(QPoint(), view).adjusted(20, 20, -20, -20),
                       Qt::AlignCenter | Qt::TextWordWrap, detail::ToQt(message));
      return false;
    }
    if (fitted)
      FitTo(view);
    const QRect visible = Visible(view);
    if (cache.isNull()) {
      Ask(view);
      return false;
    }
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
  SvgCanvas(QWidget* parent, std::shared_ptr<TSvgView::State> state)
      : QWidget(parent), state_(std::move(state)) {
    state_->thread.Tell(this);
    sharp_.setSingleShot(true);
    sharp_.setInterval(kSettleMs);
    QObject::connect(&sharp_, &QTimer::timeout, this, [this] {
      if (owner != nullptr && state_->HasDocument() && !state_->Fresh(state_->Visible(size())))
        state_->Ask(size());
    });
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    resize(kDefaultWidth, kDefaultHeight);
  }

  ~SvgCanvas() override { state_->thread.Forget(this); }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != RenderingThread::RenderedEvent())
      return QWidget::event(event);
    if (state_->Take())
      update();
    return true;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (state_->Paint(painter, size()))
      sharp_.start();
  }
  void wheelEvent(QWheelEvent* event) override {
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0 || !state_->HasDocument())
      return;
    const QPointF at = event->position() - QPointF(width(), height()) / 2;
    state_->ZoomBy(std::pow(kStep, steps), size(), at);
    update();
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !state_->HasDocument())
      return;
    if (state_->fitted)
      state_->FitTo(size());
    dragFrom_ = event->position();
    centreAtPress_ = state_->centre;
    dragging_ = true;
    setCursor(Qt::ClosedHandCursor);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!dragging_)
      return;
    const QPointF moved = event->position() - dragFrom_;
    if (moved.isNull())
      return;
    state_->centre = centreAtPress_ - moved / state_->zoom;
    state_->fitted = false;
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
  // Shared with the view: the window's widget may outlive its view a little
  // (it is deleted later, not at once), and the view may make another.
  std::shared_ptr<TSvgView::State> state_;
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
    : TWindow(parent, title), state_(std::make_shared<State>()) {
  GetImpl().autoCreate = false;
}

TSvgView::~TSvgView() = default;

bool TSvgView::CreateWindowObject() {
  QWidget* parentWidget = GetParent() != nullptr ? GetParent()->GetImpl().widget.data() : nullptr;
  auto* canvas = new SvgCanvas(parentWidget, state_);
  canvas->setWindowTitle(detail::ToQt(GetImpl().title));
  canvas->owner = this;
  GetImpl().widget = canvas;
  return true;
}

bool TSvgView::SetDocument(std::string_view svg) {
  std::shared_ptr<detail::SvgDrawing> drawing = detail::SvgDrawing::Read(svg);
  // A document the toolkit cannot read leaves the view blank, not showing
  // the old drawing as if it were the new.
  state_->message.clear();
  state_->fitted = true;
  const bool read = drawing != nullptr;
  state_->Replace(std::move(drawing));
  Repaint(*this);
  return read;
}

void TSvgView::SetMessage(std::string_view text) {
  state_->message = text;
  state_->Replace(nullptr);
  Repaint(*this);
}

bool TSvgView::HasDocument() const {
  return state_->HasDocument();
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
  state_->Sharpen(ViewSize(*this));
  Repaint(*this);
}

int TSvgView::Renderings() const {
  return state_->renderings;
}

bool TSvgView::SavePicture(const std::string& path) const {
  QWidget* widget = GetImpl().widget.data();
  if (widget == nullptr)
    return false;
  state_->Sharpen(widget->size());
  return widget->grab().save(QString::fromLocal8Bit(path.c_str()), "PNG");
}

}  // namespace framework
