// The on-screen side of a TWindow, seen only inside the framework.
#pragma once

#include <QColor>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "framework/t_module.h"
#include "framework/t_window.h"

namespace framework::detail {

// The widgets the framework makes for windows that answer the user (frames,
// dialogs, plain windows, edits) know their window through this link, which
// the window clears when it is destroyed.
struct WindowLink {
  TWindow* owner = nullptr;
};

// The window a widget stands for, or null: a widget without a link, or one
// whose window is destroyed.
TWindow* OwnerOf(const QObject* widget);
// Links a widget to its window; a widget without a link needs none.
void SetOwner(QObject* widget, TWindow* owner);

// Template control data kept on each widget the dialog builder makes.
inline constexpr char kControlIdProperty[] = "framework_control_id";
inline constexpr char kControlKindProperty[] = "framework_control_kind";
inline constexpr char kControlStyleProperty[] = "framework_control_style";
// The command a menu item sends.
inline constexpr char kMenuCommandProperty[] = "framework_command";

// Paints a window: background (erase message, else the palette), then Paint.
void PaintWindow(TWindow& window, QWidget& widget, const QRect& area);

}  // namespace framework::detail

// What an HDC points at while a window paints.
struct framework::TDCHandle {
  QPainter* painter = nullptr;
  QColor background = Qt::white;
};

struct framework::TWindow::Impl {
  TWindow* parent = nullptr;
  std::vector<TWindow*> children;
  std::string title;
  const TModule* module = nullptr;
  int id = 0;
  QPointer<QWidget> widget;
  // Posted messages are queued calls to this object: they go with the window
  // object, and Destroy drops those of a destroyed window.
  QObject target;
  // The widgets of a dialog's template controls, by control number.
  std::map<int, QPointer<QWidget>> controls;
  void* transferBuffer = nullptr;
  std::size_t transferSize = 0;
  bool transferEnabled = true;
  // Dialogs are created by their owners when they choose; controls and
  // client windows are created with their parent.
  bool autoCreate = true;
  bool destroying = false;
};
