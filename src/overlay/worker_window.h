#pragma once

#include <cstdint>

#include "overlay/factories.h"
#include "overlay/frame.h"
#include "overlay/layered_window.h"

namespace cvn {

// The window of an overlay that lives on the mapping worker, with what it needs to draw. It comes
// and goes with the worker, and so does its window class.
class WorkerWindow : private LayeredWindow {
 public:
  struct Description {
    const char* tag;  // For the log.
    const char* ready_line;
    const wchar_t* class_name;
    const wchar_t* title;
    PixelSize size;
    TextStyle text_style;
  };

  explicit WorkerWindow(const Description& description, MessageHandler handler = {});

  // Does nothing when the window exists. A failure is logged and leaves no window.
  bool Create();
  void Destroy();

  // False for good, until the next Create, once a lost device could not be replaced.
  bool CanRender() const { return handle() && render_target_; }
  IDWriteTextFormat* text_format() const { return text_format_.Get(); }

  // Draws a new picture of the window's size, to be blended at `alpha`.
  void Render(const Painter& paint, std::uint8_t alpha = 255);

  using LayeredWindow::handle;
  using LayeredWindow::Hide;
  using LayeredWindow::Place;
  using LayeredWindow::Post;
  using LayeredWindow::Show;

 private:
  bool CreateResources();
  void ReleaseResources();

  Description description_;
  bool class_registered_ = false;
  ComPtr<ID2D1DCRenderTarget> render_target_;
  ComPtr<IDWriteTextFormat> text_format_;
};

}  // namespace cvn
