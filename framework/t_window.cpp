/*
 * Implements TWindow on Qt widgets. Each object keeps its parent, its children and its widget
 * pointer in Impl, and the ClientWidget links back to its owner so that painting reaches the erase
 * message and Paint. Create builds the widget and then SetupWindow creates the children marked for
 * auto-creation. DestroyTree sends WM_DESTROY, recurses into the children, detaches the widget and
 * defers its deletion. Posted messages travel as queued calls on Impl's target object, so dropping
 * those calls cancels them. Transfer walks the children in order, bounded by the buffer, and
 * MessageBox maps MB_ flags to Qt buttons and icons and back to ID answers.
 */
#include "framework/t_window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <span>

#include "framework/detail/text.h"
#include "framework/detail/window_impl.h"
#include "framework/t_application.h"
#include "framework/t_command_enabler.h"
#include "framework/t_dc.h"
#include "framework/t_frame_window.h"

namespace framework {

namespace detail {

// Gives null for a widget that is not a WindowLink, and also after DestroyTree has cleared the
// link while the widget waits to be deleted.
TWindow* OwnerOf(const QObject* widget) {
  const auto* link = dynamic_cast<const WindowLink*>(widget);
  return link != nullptr ? link->owner : nullptr;
}

void SetOwner(QObject* widget, TWindow* owner) {
  if (auto* link = dynamic_cast<WindowLink*>(widget))
    link->owner = owner;
}

void PaintWindow(TWindow& window, QWidget& widget, const QRect& area) {
  QPainter painter(&widget);
  TDCHandle handle{&painter};
  TResult erased = 0;
  // The erase message carries the painter's handle. If no handler answers, or the handler returns
  // 0, the palette's window colour fills the whole widget before Paint runs.
  const bool handled = window.Dispatch(TEventKind::Message, WM_ERASEBKGND,
                                       TEventArgs{reinterpret_cast<TParam1>(&handle)}, &erased);
  if (!handled || erased == 0)
    painter.fillRect(widget.rect(), widget.palette().window());
  TDC dc(&handle);
  // Qt's right and bottom edges are inclusive but TRect's are exclusive, so a 10×5 area at (0,0)
  // becomes {0, 0, 10, 5}.
  TRect rect{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
  window.Paint(dc, true, rect);
}

}  // namespace detail

namespace {

// The plain window, a frame's client: all its drawing goes through the erase
// message and Paint.
class ClientWidget : public QWidget, public detail::WindowLink {
 public:
  explicit ClientWidget(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the widget before paintEvent, because PaintWindow itself either fills the
    // background or leaves it to the erase handler.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The owner is null once DestroyTree has detached the widget; nothing is painted in the time
    // before the deferred deletion.
    if (owner != nullptr)
      detail::PaintWindow(*owner, *this, event->rect());
  }
};

}  // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TWindow, TEventHandler)
  EV_WM_CLOSE,
  EV_WM_DESTROY,
END_RESPONSE_TABLE;
// clang-format on

TWindow::TWindow(TWindow* parent, const char* title, const TModule* module)
    : impl_(std::make_unique<Impl>()) {
  impl_->module = module;
  if (title != nullptr)
    impl_->title = title;
  SetParent(parent);
}

TWindow::~TWindow() {
  // Virtual calls reach only this class from here on, so a derived class's
  // EvDestroy is not called; derived classes that care destroy first.
  DestroyTree(0, true);
  // Each child's parent is cleared before it is deleted, so the child's own SetParent(nullptr)
  // returns early and does not erase from a list being walked.
  std::vector<TWindow*> children = std::move(impl_->children);
  impl_->children.clear();
  for (TWindow* child : children) {
    child->impl_->parent = nullptr;
    delete child;
  }
  // Takes this object out of its parent's children, so the parent never deletes it a second time.
  SetParent(nullptr);
}

TWindow* TWindow::GetParent() const {
  return impl_->parent;
}

void TWindow::SetParent(TWindow* newParent) {
  // Returning early on the same parent keeps the object from being listed twice in that parent's
  // children.
  if (newParent == impl_->parent)
    return;
  if (impl_->parent != nullptr)
    std::erase(impl_->parent->impl_->children, this);
  impl_->parent = newParent;
  if (newParent != nullptr)
    newParent->impl_->children.push_back(this);
}

const std::vector<TWindow*>& TWindow::GetChildren() const {
  return impl_->children;
}

int TWindow::GetId() const {
  return impl_->id;
}

const TModule* TWindow::GetModule() const {
  if (impl_->module != nullptr)
    return impl_->module;
  if (impl_->parent != nullptr)
    return impl_->parent->GetModule();
  if (TApplication* app = TApplication::Current())
    return app->GetModule();
  return nullptr;
}

bool TWindow::Create() {
  // A window that already exists is not rebuilt, and Create reports success.
  if (IsWindow())
    return true;
  if (!CreateWindowObject())
    return false;
  SetupWindow();
  // If SetupWindow ends the window, Create reports failure.
  return IsWindow();
}

bool TWindow::CreateWindowObject() {
  QWidget* parentWidget = impl_->parent != nullptr ? impl_->parent->impl_->widget.data() : nullptr;
  auto* widget = new ClientWidget(parentWidget);
  widget->setWindowTitle(detail::ToQt(impl_->title));
  widget->owner = this;
  impl_->widget = widget;
  return true;
}

void TWindow::SetupWindow() {
  // The loop walks a copy of the children. A child that fails is reported but does not make the
  // parent fail.
  for (TWindow* child : std::vector<TWindow*>(impl_->children)) {
    if (child->impl_->autoCreate && !child->IsWindow() && !child->Create()) {
      std::fprintf(stderr, "fotovuelo: a child window (id %d) could not be created\n",
                   child->GetId());
    }
  }
}

bool TWindow::IsWindow() const {
  return !impl_->widget.isNull();
}

void TWindow::ShowWindow(int) {
  QWidget* w = impl_->widget;
  if (w == nullptr)
    return;
  w->show();
  // Only a top-level widget is raised and activated; a child widget is just shown.
  if (w->isWindow()) {
    w->raise();
    w->activateWindow();
  }
}

void TWindow::SetFocus() {
  if (IsWindow())
    impl_->widget->setFocus(Qt::OtherFocusReason);
}

void TWindow::CloseWindow(int retVal) {
  if (CanClose())
    Destroy(retVal);
}

bool TWindow::CanClose() {
  for (TWindow* child : std::vector<TWindow*>(impl_->children)) {
    if (child->IsWindow() && !child->CanClose())
      return false;
  }
  return true;
}

void TWindow::Destroy(int retVal) {
  DestroyTree(retVal, true);
}

void TWindow::DestroyTree(int retVal, bool releaseOnScreen) {
  // The destroying flag stops reentry, for instance from a WM_DESTROY handler that calls Destroy.
  if (!IsWindow() || impl_->destroying)
    return;
  impl_->destroying = true;
  // This window gets WM_DESTROY first, while its widget and its children's widgets still exist.
  SendMessage(WM_DESTROY);
  for (TWindow* child : std::vector<TWindow*>(impl_->children)) {
    // A child's widget goes with this one unless it is a top-level window of
    // its own (a dialog), which is released by itself.
    child->DestroyTree(retVal, false);
  }
  ReleaseWindowObject(retVal);
  // The pointer is copied before Impl's is cleared, so IsWindow is already false for everything
  // that follows. Removing MetaCall events drops the calls that PostMessage queued.
  QPointer<QWidget> widget = impl_->widget;
  impl_->widget = nullptr;
  QCoreApplication::removePostedEvents(&impl_->target, QEvent::MetaCall);
  if (widget != nullptr) {
    detail::SetOwner(widget, nullptr);
    // A non-top-level child widget is left for Qt to delete along with its parent's widget. A
    // top-level one, such as a dialog, is hidden and deleted here.
    if (releaseOnScreen || widget->isWindow()) {
      widget->hide();
      // Later, not now: the widget may be in the middle of delivering the
      // click that closes it.
      widget->deleteLater();
    }
  }
  // Clearing the flag lets the object be created and destroyed again.
  impl_->destroying = false;
  // Destroying the main window's on-screen window ends the application's message loop.
  if (TApplication* app = TApplication::Current();
      app != nullptr && static_cast<TWindow*>(app->GetMainWindow()) == this) {
    app->PostQuitMessage(0);
  }
}

void TWindow::ReleaseWindowObject(int) {}

TResult TWindow::SendMessage(TMsgId msg, TParam1 p1, TParam2 p2) {
  TResult result = 0;
  Dispatch(TEventKind::Message, msg, TEventArgs{p1, p2}, &result);
  return result;
}

bool TWindow::PostMessage(TMsgId msg, TParam1 p1, TParam2 p2) {
  if (!IsWindow())
    return false;
  QMetaObject::invokeMethod(
      &impl_->target, [this, msg, p1, p2] { SendMessage(msg, p1, p2); }, Qt::QueuedConnection);
  return true;
}

bool TWindow::RouteCommand(unsigned id) {
  return Dispatch(TEventKind::Command, id, TEventArgs{});
}

void TWindow::RouteCommandEnable(TCommandEnabler& enabler) {
  TEventArgs args;
  args.enabler = &enabler;
  // Without an enable handler, a command is enabled exactly when something in its route handles
  // the command id.
  if (!Dispatch(TEventKind::CommandEnable, enabler.GetId(), args))
    enabler.Enable(Find(TEventKind::Command, enabler.GetId()) != nullptr);
}

void TWindow::Paint(TDC&, bool, TRect&) {}

TRect TWindow::GetClientRect() const {
  if (!IsWindow())
    return {};
  const QRect r = impl_->widget->rect();
  return TRect{0, 0, r.width(), r.height()};
}

void TWindow::SetTransferBuffer(void* buffer, std::size_t size) {
  impl_->transferBuffer = buffer;
  // A null buffer always records a size of zero.
  impl_->transferSize = buffer != nullptr ? size : 0;
}

std::size_t TWindow::Transfer(void* buffer, std::size_t size, TTransferDirection direction) {
  if (buffer == nullptr)
    return 0;
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t offset = 0;
  for (TWindow* child : impl_->children) {
    // Disabled children, and children whose TransferSize is 0, take no space in the buffer.
    const std::size_t need = child->impl_->transferEnabled ? child->TransferSize() : 0;
    if (need == 0)
      continue;
    // offset never exceeds size, so the subtraction cannot wrap. Example: with size 8, offset 6
    // and need 4, the test 4 > 2 stops the walk and returns 6.
    if (need > size - offset) {
      std::fprintf(stderr,
                   "fotovuelo: transfer buffer of %zu bytes ends before the field of control %d "
                   "(%zu bytes at offset %zu); transfer stopped\n",
                   size, child->GetId(), need, offset);
      return offset;
    }
    // A control without a window has nothing to give or show: its field stays.
    if (child->IsWindow())
      child->TransferField(bytes + offset, direction);
    offset += need;
  }
  return offset;
}

void TWindow::TransferData(TTransferDirection direction) {
  if (impl_->transferBuffer == nullptr)
    return;
  const std::size_t walked = Transfer(impl_->transferBuffer, impl_->transferSize, direction);
  // A mismatch is only reported; the fields have already been transferred.
  if (walked != impl_->transferSize) {
    std::fprintf(stderr,
                 "fotovuelo: the controls take %zu bytes of a %zu-byte transfer buffer; the record "
                 "and the controls do not match\n",
                 walked, impl_->transferSize);
  }
}

void TWindow::DisableTransfer() {
  impl_->transferEnabled = false;
}

std::size_t TWindow::TransferSize() const {
  return 0;
}

void TWindow::TransferField(void*, TTransferDirection) {}

int TWindow::MessageBox(std::string_view text, std::string_view caption, unsigned type) {
  QMessageBox box(impl_->widget.data());
  box.setWindowTitle(detail::ToQt(caption));
  box.setText(detail::ToQtLines(text));
  box.setTextFormat(Qt::PlainText);
  // The icon is the second nibble of type and the button set is the low nibble; any unknown value
  // gives no icon.
  const unsigned icon = type & 0xF0;
  box.setIcon(icon == MB_ICONEXCLAMATION   ? QMessageBox::Warning
              : icon == MB_ICONINFORMATION ? QMessageBox::Information
              : icon == MB_ICONQUESTION    ? QMessageBox::Question
                                           : QMessageBox::NoIcon);
  // The button, its Spanish text (none: the toolkit's own) and its answer.
  struct Button {
    QMessageBox::StandardButton standard;
    const char* text;
    int answer;
  };
  // A null text keeps the toolkit's own label for that button.
  static constexpr Button kOk[] = {{QMessageBox::Ok, nullptr, IDOK}};
  static constexpr Button kYesNo[] = {{QMessageBox::Yes, "&S\xC3\xAD", IDYES},
                                      {QMessageBox::No, "&No", IDNO}};
  static constexpr Button kYesNoCancel[] = {{QMessageBox::Yes, "&S\xC3\xAD", IDYES},
                                            {QMessageBox::No, "&No", IDNO},
                                            {QMessageBox::Cancel, "&Cancelar", IDCANCEL}};
  const unsigned buttonsFlag = type & 0x0F;
  using Buttons = std::span<const Button>;
  // Any button flag other than Yes/No or Yes/No/Cancel falls back to OK alone.
  const Buttons buttons = buttonsFlag == MB_YESNOCANCEL ? Buttons(kYesNoCancel)
                          : buttonsFlag == MB_YESNO     ? Buttons(kYesNo)
                                                        : Buttons(kOk);
  QMessageBox::StandardButtons standard;
  for (const Button& b : buttons)
    standard |= b.standard;
  box.setStandardButtons(standard);
  for (const Button& b : buttons) {
    if (b.text != nullptr)
      box.button(b.standard)->setText(QString::fromUtf8(b.text));
  }
  // The first button is the default and the last is the escape: with Yes/No/Cancel, Enter gives
  // Yes and Esc gives Cancel.
  box.setDefaultButton(buttons.front().standard);
  box.setEscapeButton(buttons.back().standard);
  const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const Button& b : buttons) {
    if (b.standard == pressed)
      return b.answer;
  }
  // A result that matches none of the buttons, such as closing the box, answers as the last
  // button.
  return buttons.back().answer;
}

void TWindow::SetCaption(std::string_view title) {
  impl_->title = std::string(title);
  // The title is stored first, so a widget made later by CreateWindowObject takes it.
  if (QWidget* w = impl_->widget)
    w->setWindowTitle(detail::ToQt(impl_->title));
}

void TWindow::EvClose() {
  // A close event takes the polite path, so CanClose can refuse it.
  CloseWindow();
}

void TWindow::EvDestroy() {}

}  // namespace framework
