#pragma once

#include <atomic>

namespace cvn {

// An HWND, for code that passes one along without including Windows' headers.
using WindowHandle = void*;

// Knows the game window that is being mapped to.
class ITargetWindowProvider {
 public:
  virtual ~ITargetWindowProvider() = default;

  // Null when there is none.
  virtual WindowHandle GetTargetWindow() const = 0;
};

// The window over which toasts and the radial menu appear; null means the foreground window.
inline std::atomic<WindowHandle> g_target_window = nullptr;

}  // namespace cvn
