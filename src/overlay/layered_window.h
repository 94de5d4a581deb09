#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

#include "overlay/layout.h"

namespace cvn {

// A top-most window that never takes the focus, lets the mouse through, and shows Frames. It
// belongs to the thread that calls Create; any thread may call Post.
class LayeredWindow {
 public:
  // Returns true for a message that it has dealt with.
  using MessageHandler = std::function<bool(UINT message, WPARAM wparam)>;

  // An exception from the handler is logged under `tag` and goes no further.
  LayeredWindow(const char* tag, MessageHandler handler);
  LayeredWindow(const LayeredWindow&) = delete;
  LayeredWindow& operator=(const LayeredWindow&) = delete;
  ~LayeredWindow();

  // A class that is already there will do. When either fails, GetLastError says why.
  static bool RegisterWindowClass(const wchar_t* class_name);
  bool Create(const wchar_t* class_name, const wchar_t* title, PixelSize size);
  void Destroy();

  // Null while there is no window.
  HWND handle() const { return hwnd_; }

  void Place(const PixelRect& bounds) const;
  void Show() const;
  void Hide() const;
  // Dropped while there is no window.
  void Post(UINT message) const;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  const char* tag_;
  MessageHandler handler_;
  std::atomic<HWND> hwnd_ = nullptr;
};

}  // namespace cvn
