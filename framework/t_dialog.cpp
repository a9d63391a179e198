/*
 * Builds a dialog's window from its module's template and runs it modeless or modal.
 * CreateWindowObject makes the Qt dialog, sizes and places it by the template, and builds its
 * controls. It keeps the window only if every control object finds a template control of its kind.
 * SetupWindow then fills the controls from the transfer buffer. Execute blocks in exec, and
 * ReleaseWindowObject records the result and, while modal, ends exec with it. Esc and the close
 * button become the IDCANCEL command and WM_CLOSE, so the response table decides what happens.
 */
#include "framework/t_dialog.h"

#include <QCloseEvent>
#include <QDialog>
#include <cstdio>

#include "framework/detail/dialog_builder.h"
#include "framework/detail/text.h"
#include "framework/detail/window_impl.h"
#include "framework/t_control.h"
#include "text/cp1252.h"

namespace framework {

namespace {

class DialogWidget : public QDialog, public detail::WindowLink {
 public:
  DialogWidget(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

  // The Esc key.
  void reject() override {
    // Esc goes through the command route, so the handler for IDCANCEL (CmCancel here) decides.
    // Without an owner the dialog simply rejects.
    if (owner != nullptr) {
      owner->RouteCommand(IDCANCEL);
    } else {
      QDialog::reject();
    }
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Qt is never allowed to close the window itself. The WM_CLOSE handler (EvClose) destroys it,
    // so the object and its window stay in step.
    event->ignore();
    if (owner != nullptr)
      owner->SendMessage(WM_CLOSE);
  }
};

Qt::WindowFlags FlagsFor(std::uint32_t s) {
  // CustomizeWindowHint drops Qt's default title-bar buttons, so only the hints the template's
  // style asks for appear.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  if ((s & dialog_style::kCaption) != 0)
    flags |= Qt::WindowTitleHint;
  if ((s & dialog_style::kMinimizeBox) != 0)
    flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

}  // namespace

struct TDialog::DialogState {
  TResId resId = 0;
  const TDialogTemplate* used = nullptr;
  // From Execute's start to its end.
  bool modal = false;
  // Execute resets it to IDCANCEL, so a modal run that ends with no other value reports cancel.
  int result = IDCANCEL;
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TDialog, TWindow)
  EV_COMMAND(IDOK, CmOk),
  EV_COMMAND(IDCANCEL, CmCancel),
  EV_WM_CLOSE,
END_RESPONSE_TABLE;
// clang-format on

TDialog::TDialog(TWindow* parent, TResId resId, const TModule* module)
    : TWindow(parent, nullptr, module), state_(std::make_unique<DialogState>()) {
  state_->resId = resId;
  GetImpl().autoCreate = false;
}

TDialog::~TDialog() {
  // While this class's overrides still exist, so a modal loop ends properly.
  Destroy(IDCANCEL);
}

bool TDialog::CreateWindowObject() {
  const TModule* module = GetModule();
  const TDialogTemplate* tmpl = module != nullptr ? module->FindDialog(state_->resId) : nullptr;
  if (tmpl == nullptr) {
    std::fprintf(stderr, "fotovuelo: dialog resource %d not found\n", state_->resId);
    return false;
  }
  QWidget* parentWidget = nullptr;
  // The nearest ancestor that has a widget becomes the Qt parent. With none, the dialog is
  // top-level.
  for (TWindow* p = GetParent(); p != nullptr && parentWidget == nullptr; p = p->GetParent())
    parentWidget = p->GetImpl().widget;
  auto* dialog = new DialogWidget(parentWidget, FlagsFor(tmpl->style));
  dialog->setFont(detail::DialogFont(*tmpl));
  dialog->setWindowTitle(detail::ToQt(tmpl->caption));

  // The template's rectangle is in dialog units of the dialog's font, so the font must be set
  // before converting.
  const QRect area = detail::DialogUnits::Of(dialog->font()).ToPixels(tmpl->rect);
  if ((tmpl->style & dialog_style::kSizingBorder) != 0) {
    dialog->resize(area.size());
  } else {
    dialog->setFixedSize(area.size());
  }
  // A dialog's position is reckoned from its owner's client area.
  const QPoint origin =
      parentWidget != nullptr ? parentWidget->mapToGlobal(QPoint(0, 0)) : QPoint();
  dialog->move(origin + area.topLeft());

  auto& controls = GetImpl().controls;
  controls = detail::BuildControls(*dialog, *tmpl);

  // Every control object must find its template control, of a kind it can
  // stand for, before anything is shown.
  const std::string caption = fotovuelo::cp1252::ToUtf8(tmpl->caption);
  for (TWindow* child : GetChildren()) {
    const auto* control = dynamic_cast<const TControl*>(child);
    if (control == nullptr)
      continue;
    const auto found = controls.find(control->GetId());
    if (found == controls.end() || found->second == nullptr) {
      std::fprintf(stderr, "fotovuelo: dialog \"%s\" has no control %d\n", caption.c_str(),
                   control->GetId());
    } else if (!control->MatchesKind(static_cast<TControlKind>(
                   found->second->property(detail::kControlKindProperty).toInt()))) {
      std::fprintf(stderr,
                   "fotovuelo: control %d of dialog \"%s\" is not of the kind its object expects\n",
                   control->GetId(), caption.c_str());
    } else {
      continue;
    }
    // Any mismatch deletes the half-built dialog and clears the control map, leaving no window and
    // no pointers into deleted controls.
    delete dialog;
    controls.clear();
    return false;
  }

  dialog->owner = this;
  GetImpl().widget = dialog;
  state_->used = tmpl;
  return true;
}

void TDialog::SetupWindow() {
  TWindow::SetupWindow();
  TransferData(tdSetData);
}

bool TDialog::Create() {
  if (IsWindow())
    return true;
  if (!TWindow::Create())
    return false;
  // In a modal run exec shows the window, so the template's visible style applies only to modeless
  // dialogs.
  if (!state_->modal && (state_->used->style & dialog_style::kVisible) != 0)
    ShowWindow(SW_SHOW);
  return true;
}

int TDialog::Execute() {
  if (IsWindow()) {
    std::fprintf(stderr, "fotovuelo: a dialog already open cannot run modally\n");
    return -1;
  }
  // modal is set before Create so that Create skips the visible-style show and ReleaseWindowObject
  // knows to end exec.
  state_->modal = true;
  state_->result = IDCANCEL;
  if (!Create()) {
    state_->modal = false;
    return -1;
  }
  auto* dialog = static_cast<QDialog*>(GetImpl().widget.data());
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->exec();
  // exec can only end through Destroy, but be sure the window is gone.
  if (IsWindow())
    Destroy(state_->result);
  state_->modal = false;
  return state_->result;
}

void TDialog::CloseWindow(int retVal) {
  if (CanClose())
    Destroy(retVal);
}

void TDialog::ReleaseWindowObject(int retVal) {
  state_->result = retVal;
  if (state_->modal) {
    if (auto* dialog = static_cast<QDialog*>(GetImpl().widget.data()))
      dialog->done(retVal);
  }
}

void TDialog::SetStatusText(std::string_view text) {
  if (const QWidget* dialog = GetImpl().widget)
    detail::ShowStatus(*dialog, detail::ToQt(text));
}

std::string TDialog::GetStatusText() const {
  const QWidget* dialog = GetImpl().widget;
  const QLabel* line = dialog != nullptr ? detail::StatusLineOf(*dialog) : nullptr;
  return line != nullptr ? detail::FromQt(line->text()) : std::string();
}

void TDialog::CmOk() {
  CloseWindow(IDOK);
}

void TDialog::CmCancel() {
  // Unlike CmOk this skips CloseWindow, so validators are not asked on cancel.
  Destroy(IDCANCEL);
}

void TDialog::EvClose() {
  Destroy(IDCANCEL);
}

}  // namespace framework
