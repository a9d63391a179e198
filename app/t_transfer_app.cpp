/*
 * Builds the main window: the constructor keeps the start file, and InitMainWindow gives it to a
 * TTransferWindow client set in a frame with the program's caption, menu and icon.
 */
#include "app/t_transfer_app.h"

#include <utility>

#include "app/caption.h"
#include "app/t_transfer_window.h"
#include "framework/t_frame_window.h"
#include "resources/ids.h"
#include "resources/module.h"

namespace res = fotovuelo::res;

TTransferApp::TTransferApp(std::string startFile)
    : framework::TApplication("", &res::ProgramModule()), startFile_(std::move(startFile)) {}

TTransferApp::~TTransferApp() = default;

void TTransferApp::InitMainWindow() {
  auto* client = new TTransferWindow(nullptr, startFile_);
  // Held in a named string so the pointer from c_str() stays valid while the frame is constructed.
  const std::string caption(fotovuelo::app::ProgramCaption());
  auto* frame = new framework::TFrameWindow(nullptr, caption.c_str(), client, false);
  frame->AssignMenu(res::kMainMenu);
  frame->SetIcon(GetModule(), res::kFrameIcon);
  SetMainWindow(frame);
  EnableCtl3d(true);
}
