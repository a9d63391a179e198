// A window of its own that shows one SVG document, or a line of text when
// there is none. The person zooms with the wheel (about the pointer) and with
// Ctrl+= / Ctrl+- (about the middle), fits the whole drawing with Ctrl+0 and
// pans by dragging; Esc closes it. A fitted drawing stays fitted as the
// window is resized.
//
// The drawing is rendered once for a zoom into an image that covers the view
// and a margin around it; repaints and short pans copy from that image. A
// new zoom or a pan beyond the margin shows that image scaled and moved at
// once, and renders the sharp picture when the person pauses. Renderings are
// made in a thread of their own, so the window answers the person all the
// while; a new document shows white until its first rendering comes, never
// the old drawing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/t_window.h"

namespace framework {

class TSvgView : public TWindow {
 public:
  // title is Windows-1252. The window is made by Create, when its owner
  // chooses, not with its parent's.
  TSvgView(TWindow* parent, const char* title);
  ~TSvgView() override;

  // Shows the document (UTF-8 SVG), fitted to the window. False when the
  // toolkit cannot read it: the view is then blank until the next document
  // or message.
  bool SetDocument(std::string_view svg);
  // Shows a text (Windows-1252) in place of any document.
  void SetMessage(std::string_view text);
  bool HasDocument() const;
  // The text shown in place of a document (empty while one is shown).
  const std::string& Message() const;

  // Zooms by one step (a factor of 1.25) about the middle of the view.
  void ZoomIn();
  void ZoomOut();
  // The whole drawing in the window, centred.
  void Fit();
  // Screen pixels per unit of the document's own width and height.
  double Zoom() const;
  // Whether the view shows the whole drawing as Fit leaves it.
  bool Fitted() const;
  // The point of the document at the middle of the view, in the document's
  // own units.
  double CentreX() const;
  double CentreY() const;
  // Renders the sharp picture now if the view shows a scaled or moved one
  // (or none yet), and waits for it.
  void Settle();
  // How many renderings of the drawing the view has taken into the image
  // repaints copy from (for tests and benchmarks of the cache).
  int Renderings() const;

  // Writes what the window shows, sharp, as a PNG file; false when it cannot.
  bool SavePicture(const std::string& path) const;

  // What the view keeps while its window comes and goes (the framework's own).
  struct State;

 protected:
  bool CreateWindowObject() override;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace framework
