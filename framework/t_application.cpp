/*
 * Holds the main window, runs the toolkit's event loop until it is ended, and routes the exit
 * command to the main window. The constructor registers the single current application. RunProgram
 * must have made the toolkit's application before any of this runs.
 */
#include "framework/t_application.h"

#include <QApplication>
#include <cstdio>

#include "framework/detail/icon.h"
#include "framework/detail/text.h"
#include "framework/t_frame_window.h"
#include "framework/t_module.h"

namespace framework {

namespace {
// Set by each constructor; the destructor clears it only while it still points at that object, so
// a newer application stays current.
TApplication* g_current = nullptr;
}  // namespace

struct TApplication::Impl {
  const TModule* module = nullptr;
  std::unique_ptr<TFrameWindow> mainWindow;
  bool quitRequested = false;
  int exitCode = 0;
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TApplication, TEventHandler)
  EV_COMMAND(CM_EXIT, CmExit),
END_RESPONSE_TABLE;
// clang-format on

TApplication::TApplication(const char* name, const TModule* module)
    : impl_(std::make_unique<Impl>()) {
  impl_->module = module;
  // The program ends when its main window is destroyed, not when the last
  // window happens to close (a message box shown before the main window).
  QApplication::setQuitOnLastWindowClosed(false);
  if (name != nullptr && name[0] != '\0')
    QCoreApplication::setApplicationName(detail::ToQt(name));
  g_current = this;
}

TApplication::~TApplication() {
  // The main window goes first; the flush that follows then deletes any widgets it scheduled for
  // deferred deletion.
  impl_->mainWindow.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (g_current == this)
    g_current = nullptr;
}

void TApplication::InitMainWindow() {}

void TApplication::SetMainWindow(TFrameWindow* window) {
  impl_->mainWindow.reset(window);
}

TFrameWindow* TApplication::GetMainWindow() const {
  return impl_->mainWindow.get();
}

int TApplication::Run() {
  // Reset so that a second Run does not inherit an earlier quit.
  impl_->quitRequested = false;
  impl_->exitCode = 0;
  // The program's icon is its module's first icon, as a desktop shows for a program file.
  if (const TIconTemplate* icon = impl_->module != nullptr ? impl_->module->FirstIcon() : nullptr)
    QApplication::setWindowIcon(detail::IconFrom(*icon));
  // InitMainWindow is expected to call SetMainWindow; if it does not, Run fails below.
  if (impl_->mainWindow == nullptr)
    InitMainWindow();
  TFrameWindow* main = impl_->mainWindow.get();
  if (main == nullptr || !main->Create()) {
    std::fprintf(stderr, "fotovuelo: the application has no main window\n");
    return 1;
  }
  main->ShowWindow(SW_SHOW);
  // The toolkit ignores exit when no loop is running, so a quit posted during Create or ShowWindow
  // is honoured here by skipping exec.
  const int status = impl_->quitRequested ? impl_->exitCode : QApplication::exec();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return status;
}

void TApplication::PostQuitMessage(int exitCode) {
  impl_->quitRequested = true;
  impl_->exitCode = exitCode;
  QCoreApplication::exit(exitCode);
}

void TApplication::EnableCtl3d(bool) {}

const TModule* TApplication::GetModule() const {
  return impl_->module;
}

TApplication* TApplication::Current() {
  return g_current;
}

void TApplication::CmExit() {
  // Closes the main window instead of quitting directly, so the close passes through the window's
  // own handling.
  if (impl_->mainWindow != nullptr)
    impl_->mainWindow->CloseWindow();
}

int RunProgram(int argc, char** argv, int (*entry)(int, char**)) {
  // Lives across the whole call to entry, which makes every window and the TApplication inside it.
  QApplication qt(argc, argv);
  return entry(argc, argv);
}

}  // namespace framework
