#pragma once

#include <chrono>
#include <string_view>

#include "common/target_window.h"

namespace cvn {

// Shows a short message over a window.
class IToastOverlay {
 public:
  virtual ~IToastOverlay() = default;

  // Called from any thread; must not wait for another. The text is UTF-8.
  virtual void Show(WindowHandle anchor, std::string_view text,
                    std::chrono::milliseconds duration) = 0;
};

// Names the overlay that serves ShowToast, or none. Once this returns, no thread is still inside
// the previous overlay, which may then be destroyed.
void PublishToastOverlay(IToastOverlay* overlay);

// Shows a toast over g_target_window, or drops it while no overlay is published. Any thread.
void ShowToast(std::string_view text, std::chrono::milliseconds duration);

}  // namespace cvn
