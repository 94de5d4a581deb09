#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>

#include "common/toast.h"
#include "overlay/worker_window.h"

namespace cvn {

// A short message near the top of a window. Any thread may ask for one; the thread that called
// Create lays it out, draws it and hides it again as it pumps its messages.
class ToastOverlay : public IToastOverlay {
 public:
  ToastOverlay();
  ~ToastOverlay() override;

  // Both on the window's thread. Create logs why it failed, and may follow a Destroy.
  bool Create();
  void Destroy();

  // Replaces the toast that is showing or waiting. Dropped while there is no window.
  void Show(WindowHandle anchor, std::string_view text,
            std::chrono::milliseconds duration) override;

 private:
  struct Request {
    WindowHandle anchor = nullptr;
    std::wstring text;
    UINT duration_ms = 0;
  };

  bool OnMessage(UINT message, WPARAM wparam);
  void ShowPending();
  void Render(std::wstring_view text, PixelSize size);

  std::mutex mutex_;  // Guards the request. Never held while drawing.
  Request pending_;
  WorkerWindow window_;
};

}  // namespace cvn
