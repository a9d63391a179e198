/*
 * Builds the main window around its client and turns a menu template into a Qt menu bar. The menu
 * and icon are looked up before Create, and CreateWindowObject makes the window. SetupWindow
 * installs the client as the central widget and builds the menu, whose actions carry their command
 * number. Availability is asked through MenuItemEnabler, which mirrors each answer onto its
 * action: once at setup for bar commands, each time a pop-up opens for its items, and just before
 * a triggered command is routed. Commands and questions go to the client, the frame's table, then
 * the application.
 */
#include "framework/t_frame_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>

#include "framework/detail/icon.h"
#include "framework/detail/text.h"
#include "framework/detail/window_impl.h"
#include "framework/t_application.h"
#include "framework/t_command_enabler.h"
#include "framework/t_module.h"

namespace framework {

namespace {

// The size a frame gets when the program sets none, like a desktop's default
// placement of a new main window.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

class FrameWidget : public QMainWindow, public detail::WindowLink {
 protected:
  void closeEvent(QCloseEvent* event) override {
    // The close button is turned into WM_CLOSE, so the frame's handlers decide whether and how the
    // window goes.
    event->ignore();
    if (owner != nullptr)
      owner->SendMessage(WM_CLOSE);
  }
};

// Answers the enabling question for one menu item.
class MenuItemEnabler : public TCommandEnabler {
 public:
  MenuItemEnabler(unsigned id, QAction* action) : TCommandEnabler(id), action_(action) {}
  void Enable(bool enable) override {
    TCommandEnabler::Enable(enable);
    // The state is kept on the action too, so a disabled item cannot be chosen from the menu.
    action_->setEnabled(enable);
  }
  void SetText(std::string_view text) override {
    action_->setText(detail::ToQt(text));
    // An empty text hides the action. With separators collapsible, a separator left with nothing
    // after it is hidden too.
    action_->setVisible(!text.empty());
  }

 private:
  QAction* action_;
};

}  // namespace

struct TFrameWindow::FrameState {
  TWindow* client = nullptr;
  bool shrinkToClient = false;
  const TMenuTemplate* menu = nullptr;
  QIcon icon;
};

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* clientWnd,
                           bool shrinkToClient)
    : TWindow(parent, title), state_(std::make_unique<FrameState>()) {
  state_->client = clientWnd;
  state_->shrinkToClient = shrinkToClient;
  if (clientWnd != nullptr)
    clientWnd->SetParent(this);
}

TFrameWindow::~TFrameWindow() = default;

TWindow* TFrameWindow::GetClientWindow() const {
  return state_->client;
}

bool TFrameWindow::AssignMenu(TResId menuId) {
  const TModule* module = GetModule();
  state_->menu = module != nullptr ? module->FindMenu(menuId) : nullptr;
  if (state_->menu == nullptr)
    std::fprintf(stderr, "fotovuelo: menu resource %d not found\n", menuId);
  return state_->menu != nullptr;
}

bool TFrameWindow::SetIcon(const TModule* module, TResId iconId) {
  const TIconTemplate* icon = module != nullptr ? module->FindIcon(iconId) : nullptr;
  if (icon == nullptr) {
    std::fprintf(stderr, "fotovuelo: icon resource %d not found\n", iconId);
    return false;
  }
  state_->icon = detail::IconFrom(*icon);
  return !state_->icon.isNull();
}

bool TFrameWindow::CreateWindowObject() {
  auto* frame = new FrameWidget();
  frame->setWindowTitle(detail::ToQt(GetImpl().title));
  if (!state_->icon.isNull())
    frame->setWindowIcon(state_->icon);
  frame->owner = this;
  GetImpl().widget = frame;
  if (!state_->shrinkToClient)
    frame->resize(kDefaultWidth, kDefaultHeight);
  return true;
}

void TFrameWindow::SetupWindow() {
  TWindow::SetupWindow();
  auto* frame = static_cast<QMainWindow*>(GetImpl().widget.data());
  if (state_->client != nullptr && state_->client->IsWindow())
    frame->setCentralWidget(state_->client->GetImpl().widget);
  if (state_->menu == nullptr)
    return;

  QObject* target = &GetImpl().target;
  // A command item sends its command; whether it is available is asked as
  // its pop-up opens, and for the bar's own commands now.
  auto command = [this, target](QWidget* into, const TMenuItemTemplate& item) {
    auto* action = new QAction(detail::ToQt(item.text), into);
    // The number is stored on the action so ask can rebuild the enabler from the action alone.
    action->setProperty(detail::kMenuCommandProperty, item.id);
    if (!item.shortcut.empty()) {
      action->setShortcut(QKeySequence(detail::ToQt(item.shortcut), QKeySequence::PortableText));
      // Application-wide, so the shortcut works while any window of the program is active, a
      // dialog included.
      action->setShortcutContext(Qt::ApplicationShortcut);
    }
    into->addAction(action);
    // A key reaches the command without its pop-up opening: ask first.
    QObject::connect(action, &QAction::triggered, target,
                     [this, action, id = static_cast<unsigned>(item.id)] {
                       // Without this check a shortcut could run a command the menu shows
                       // disabled; the enabler also refreshes the action's state.
                       MenuItemEnabler enabler(id, action);
                       RouteCommandEnable(enabler);
                       if (enabler.IsEnabled())
                         RouteCommand(id);
                     });
    return action;
  };
  auto ask = [this](QAction* action) {
    MenuItemEnabler enabler(
        static_cast<unsigned>(action->property(detail::kMenuCommandProperty).toInt()), action);
    RouteCommandEnable(enabler);
  };

  QMenuBar* bar = frame->menuBar();
  // The menu bar is kept inside the window rather than in a platform's global menu bar, so the
  // corner bar below can be used.
  bar->setNativeMenuBar(false);
  QMenuBar* into = bar;
  for (const TMenuItemTemplate& item : state_->menu->bar) {
    // Only the first right-justified item opens the corner bar, and every item after it, justified
    // or not, goes there too.
    if (item.rightJustify && into == bar) {
      // Items at the right end of the bar live in a second bar in its corner.
      into = new QMenuBar(bar);
      into->setNativeMenuBar(false);
      bar->setCornerWidget(into, Qt::TopRightCorner);
    }
    if (item.kind == TMenuItemKind::Command) {
      ask(command(into, item));
    } else if (item.kind == TMenuItemKind::Separator) {
      into->addSeparator();
    } else {
      QMenu* menu = into->addMenu(detail::ToQt(item.text));
      menu->setSeparatorsCollapsible(true);
      for (const TMenuItemTemplate& sub : item.items) {
        if (sub.kind == TMenuItemKind::Separator) {
          menu->addSeparator();
        } else {
          command(menu, sub);
        }
      }
      // Pop-up items are asked each time the pop-up opens, so their state follows the program
      // without polling.
      QObject::connect(menu, &QMenu::aboutToShow, target, [menu, ask] {
        for (QAction* action : menu->actions()) {
          if (!action->isSeparator())
            ask(action);
        }
      });
    }
  }
}

bool TFrameWindow::RouteCommand(unsigned id) {
  // The client gets the first chance, and true from any stage stops the route.
  if (state_->client != nullptr && state_->client->RouteCommand(id))
    return true;
  if (TWindow::RouteCommand(id))
    return true;
  TApplication* app = TApplication::Current();
  return app != nullptr && app->Dispatch(TEventKind::Command, id, TEventArgs{});
}

void TFrameWindow::RouteCommandEnable(TCommandEnabler& enabler) {
  TEventArgs args;
  args.enabler = &enabler;
  const unsigned id = enabler.GetId();
  TEventHandler* const route[] = {state_->client, this, TApplication::Current()};
  for (TEventHandler* handler : route) {
    if (handler != nullptr && handler->Dispatch(TEventKind::CommandEnable, id, args))
      return;
  }
  // No handler answered, so the command is available exactly when a handler on the route would
  // receive it. For example, a command only the application handles stays enabled.
  bool handled = false;
  for (TEventHandler* handler : route)
    handled = handled || (handler != nullptr && handler->Find(TEventKind::Command, id) != nullptr);
  enabler.Enable(handled);
}

}  // namespace framework
